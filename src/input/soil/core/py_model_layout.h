#pragma once
// The soil material dialog's side of the p-y model table: the controls of
// each abstract row, the rows of a model in the order the dialog shows and
// OK tests them, the two model lists and the unit labels and factors of a
// row.
#include <string>
#include <vector>

#include "model/input_value_rules.h"
#include "model/unit_table.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {

// Rows of the dialog: label, number field, "..." button (0 none).
using MaterialRow = PyDialogRow;
inline constexpr int kMaterialRowCount = kPyDialogRowCount;
struct MaterialRowControls {
  int Label;
  int Field;
  int TypicalButton;
};
const MaterialRowControls& RowControls(MaterialRow row);
// The row of a number field, false when the id is no row's field.
bool RowOfField(int field, MaterialRow& row);

using UnitKind = PyParameterUnit;

// A model as the dialog lays it out, read from the p-y model table.
struct PyModelLayout {
  const PyModelDescriptor* Model = nullptr;
  std::vector<const PyModelParameter*> Rows;    // in row order, G first for every model but 1
  std::vector<const PyModelParameter*> Checks;  // the order in which OK reads the rows
};

// The layout of a model id; model 1's for 1 and any id outside 2..33.
const PyModelLayout& GetPyModelLayout(int model);

// Items of the material type combo (category codes 1..4) and of the model
// combo for a category (the null list for anything but 2..4).
const std::vector<std::string>& MaterialTypeItems();
std::vector<std::string> PyModelListItems(int category);

// The position of a model in its category's list: the inverse of
// GetPyModelIdFromList; 1 for model 1 and any id outside the lists.
int GetPyModelInputLayout(int model, int category);

// Label, display factor and reverse factor of a unit kind.
std::string UnitKindLabel(UnitKind kind, const UnitTable& units);
double UnitKindToDisplay(UnitKind kind, const UnitTable& units);
double UnitKindFromDisplay(UnitKind kind, const UnitTable& units);

// "Text (unit)" for a row with a unit, the text alone for kind None.
std::string MaterialRowLabel(const PyModelParameter& row, const UnitTable& units);

// Smallest value a tested field may show.
inline constexpr double kMaterialCheckMinimum = input_rules::kMaterialValueAboveZero.Low;

}  // namespace quelmar
