/*
 * Turns the p-y model table into what the material dialog needs: sorted rows, the order of the
 * checks, control ids, list texts and unit conversions. The layouts of all catalogue models are
 * built together on first use and then only read. They hold pointers to the table's parameters,
 * not copies, so label, unit and check text come straight from the table. Model ids, categories
 * and list positions count from 1, while the arrays behind them count from 0.
 */
#include "input/soil/core/py_model_layout.h"

#include <algorithm>
#include <array>

#include "model/code_tables.h"

namespace quelmar {

namespace {

using K = UnitKind;

// Indexed by the numeric value of MaterialRow, so the entries must stand in the order of that
// enumeration.
constexpr std::array<MaterialRowControls, kMaterialRowCount> kRowControls = {{
    {1377, 1369, 0},
    {1378, 1370, 0},
    {1379, 1371, 0},
    {1380, 1372, 0},
    {1381, 1375, 0},
    {1382, 1376, 0},
    {1396, 1398, 1606},
    {1409, 1404, 1607},
    {1411, 1407, 1608},
    {1414, 1408, 1609},
}};

PyModelLayout BuildLayout(const PyModelDescriptor& model) {
  PyModelLayout l;
  l.Model = &model;
  // The unit weight is one shared parameter outside the models' own lists, so it is added here for
  // every model but 1.
  if (model.Id != 1) l.Rows.push_back(&kPyUnitWeightParameter);
  for (const PyModelParameter& p : model.Parameters)
    if (p.Row != PyDialogRow::None) l.Rows.push_back(&p);
  // Stable, so parameters with the same row keep their table order.
  std::stable_sort(
      l.Rows.begin(), l.Rows.end(),
      [](const PyModelParameter* a, const PyModelParameter* b) { return a->Row < b->Row; });
  // Checks holds the same rows as Rows; those marked CheckedLast move to the end, and both groups
  // keep their row order. Rows A, B, C with B marked are tested as A, C, B.
  l.Checks = l.Rows;
  std::stable_partition(l.Checks.begin(), l.Checks.end(),
                        [](const PyModelParameter* p) { return !p->CheckedLast; });
  return l;
}

const std::array<PyModelLayout, kPyModelCatalogueSize>& Layouts() {
  // The static is initialised once, so references returned by GetPyModelLayout stay valid. Every
  // id from 1 to the catalogue size must be found, because the result of FindPyModel is
  // dereferenced untested.
  static const std::array<PyModelLayout, kPyModelCatalogueSize> layouts = [] {
    std::array<PyModelLayout, kPyModelCatalogueSize> all;
    for (int id = 1; id <= kPyModelCatalogueSize; ++id)
      all[static_cast<std::size_t>(id - 1)] = BuildLayout(*FindPyModel(id));
    return all;
  }();
  return layouts;
}

}  // namespace

const MaterialRowControls& RowControls(MaterialRow row) {
  return kRowControls[static_cast<std::size_t>(row)];
}

// On false, row is left as the caller passed it.
bool RowOfField(int field, MaterialRow& row) {
  for (int i = 0; i < kMaterialRowCount; ++i)
    if (kRowControls[static_cast<std::size_t>(i)].Field == field) {
      row = static_cast<MaterialRow>(i);
      return true;
    }
  return false;
}

const PyModelLayout& GetPyModelLayout(int model) {
  if (model < 1 || model > kPyModelCatalogueSize) model = 1;
  return Layouts()[static_cast<std::size_t>(model - 1)];
}

const std::vector<std::string>& MaterialTypeItems() {
  static const std::vector<std::string> items = {"Null", "Cohesionless", "Cohesive", "Rock"};
  return items;
}

std::vector<std::string> PyModelListItems(int category) {
  if (category < 2 || category > 4) return {"Null Material"};
  std::vector<std::string> items;
  int position = 0;
  for (int model : PyModelsOfCategory(category))
    items.push_back(std::to_string(++position) + ". " + std::string(FindPyModel(model)->Name));
  return items;
}

int GetPyModelInputLayout(int model, int category) {
  // The shown category's list first; a model it does not offer takes its
  // place in the first list that does (the rock list for the models every
  // list offers).
  for (int c : {category, 4, 3, 2}) {
    const std::span<const int> list = PyModelsOfCategory(c);
    const auto it = std::find(list.begin(), list.end(), model);
    // The iterator distance counts from 0 and list positions from 1, so the first entry gives 1.
    if (it != list.end()) return static_cast<int>(it - list.begin()) + 1;
  }
  return 1;
}

std::string UnitKindLabel(UnitKind kind, const UnitTable& units) {
  switch (kind) {
    case K::UnitWeight: return units.UnitWeightLabel.Trimmed();
    case K::Stress: return units.StressLabel.Trimmed();
    case K::StressGradient: return units.StressGradientLabel.Trimmed();
    case K::SubgradeGradient: return units.UnitWeightGradientLabel.Trimmed();
    case K::None: break;
  }
  return {};
}

double UnitKindToDisplay(UnitKind kind, const UnitTable& units) {
  switch (kind) {
    case K::UnitWeight: return units.UnitWeightToDisplay;
    case K::Stress: return units.StressToDisplay;
    // Stress per length has the dimension of a unit weight (kPa/m equals kN/m3), so this kind
    // shares the unit weight factor and differs only in its label.
    case K::StressGradient: return units.UnitWeightToDisplay;
    case K::SubgradeGradient: return units.UnitWeightGradientToDisplay;
    case K::None: break;
  }
  return 1.0;
}

double UnitKindFromDisplay(UnitKind kind, const UnitTable& units) {
  switch (kind) {
    case K::UnitWeight: return units.UnitWeightFromDisplay;
    case K::Stress: return units.StressFromDisplay;
    case K::StressGradient: return units.UnitWeightFromDisplay;
    case K::SubgradeGradient: return units.UnitWeightGradientFromDisplay;
    case K::None: break;
  }
  return 1.0;
}

std::string MaterialRowLabel(const PyModelParameter& row, const UnitTable& units) {
  if (row.RowUnit == K::None) return row.RowLabel;
  return std::string(row.RowLabel) + " (" + UnitKindLabel(row.RowUnit, units) + ")";
}

}  // namespace quelmar
