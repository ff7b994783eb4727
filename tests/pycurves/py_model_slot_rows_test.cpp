// Every value a p-y curve reads is one row of the p-y model table: a slot
// whose change moves a model's curve has exactly one parameter of that model
// (or is a constant the model stores), and no model names a slot or a dialog
// row twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "model/unit_table.h"
#include "pycurves/node_setup.h"
#include "pycurves/py_curve_evaluation.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {
namespace {

// A valid set per model, every value its curve may read non-zero where the
// model allows: [0] unit weight, [1]..[4], [5] the id, [6] and [7] the
// rates; [8] the user curve's second p value (model 16's Poisson's ratio).
struct Baseline {
  int Model;
  std::array<double, 9> Values;
};

const Baseline kBaselines[] = {
    {1, {19, 0, 0, 0, 0, 1, 0, 0, 0}},
    {2, {17, 30, 0.01, 0.5, 0, 2, 2, 0, 0}},
    {3, {17, 30, 0.01, 0.5, 0, 3, 2, 0, 0}},
    {4, {19, 100, 0.005, 0.5, 0, 4, 5, 0, 0}},
    {5, {19, 100, 0.005, 0.5, 5.0e4, 5, 5, 0, 0}},
    {6, {19, 100, 0.005, 0.5, 1.0e5, 6, 5, 0, 0}},
    {7, {18, 50, 0.5, 2.0e4, 0.4, 7, 2, 1000, 0}},
    {8, {19, 32, 0, 0, 2.0e4, 8, 0, 0, 0}},
    {9, {19, 32, 0, 0, 2.0e4, 9, 0, 0, 0}},
    {10, {19, 0, 0, 0, 0, 10, 0, 0, 0}},
    {11, {19, 32, 0, 3.0e4, 0.3, 11, 0, 1000, 0}},
    {12, {19, 5000, 0, 0, 0, 12, 200, 0, 0}},
    {13, {19, 5000, 2.7, 0.72, 0.54, 13, 200, 0, 0}},
    {14, {22, 5000, 0.0005, 5.0e5, 50, 14, 100, 1.0e4, 0}},
    {15, {24, 5.0e4, 0, 0, 0, 15, 100, 0, 0}},
    {16, {24, 2.0e4, 10, 5.0e6, 50, 16, 100, 1.0e4, 0.25}},
    {17, {22, 5000, 0, 5.0e5, 0.3, 17, 100, 1.0e4, 0}},
    {18, {20, 3000, 30, 0.005, 1.0e7, 18, 100, 0, 0}},
    {19, {22, 5000, 0, 1.0e6, 0.3, 19, 100, 1.0e4, 0}},
    {20, {18, 10, 30, 2.0e4, 0, 20, 0, 0, 0}},
    {21, {18, 0, 0, 1.0e4, 0, 21, 0, 500, 0}},
    {22, {18, 0, 0, 0, 0, 22, 0, 0, 0}},
    {23, {17, 30, 0.01, 0.5, 0, 23, 2, 0, 0}},
    {24, {18, 50, 0, 3.0e4, 0, 24, 2, 500, 0}},
    {25, {18, 32, 1.0, 3.0e4, 0, 25, 0, 500, 0}},
    {26, {18, 20, 0.5, 1.0e4, 0.5, 26, 1, 200, 0}},
    {27, {19, 32, 0, 0, 2.0e4, 27, 0, 0, 0}},
    {28, {19, 35, 0, 0, 5.0e4, 28, 0, 0, 0}},
    {29, {19, 5000, 0, 0, 0, 29, 200, 0, 0}},
    {30, {19, 35, 0.5, 5.0e4, 0.5, 30, 0, 5000, 0}},
    {31, {18, 0, 0, 2.0e4, 0, 31, 0, 1000, 0}},
    {32, {19, 5000, 0, 0, 0, 32, 200, 0, 0}},
    {33, {18, 10, 0.02, 0, 0, 33, 1, 0, 0}},
};

// The node's p at a few deflections, static and cyclic, above and below the
// water table, for nodes 1 m and 5 m into a 20 m layer whose cone resistance
// comes from its own values.
std::vector<double> Curve(const std::array<double, 9>& v) {
  PySoilProfile layers;
  layers.LayerCount = 1;
  for (int k = 0; k < 8; ++k) layers.Parameters(1)[static_cast<std::size_t>(k)] = v[k];
  layers.Thickness(1) = 20.0;
  LayerUserPyCurveTable user;
  LayerUserPyCurve& curve = user(1);
  curve.Points.Count = 3;
  curve.Points.Deflection(1) = 0.0;
  curve.Points.Deflection(2) = 0.01;
  curve.Points.Deflection(3) = 0.1;
  curve.Points.Resistance(1) = 0.0;
  curve.Points.Resistance(2) = v[8] != 0.0 ? v[8] : 0.5;
  curve.Points.Resistance(3) = 1.0;
  curve.PuTop = 100.0;
  curve.PuRate = 5.0;
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  const EquivalentDepthTable depths;
  const double D = 1.0;
  const double EI = 1.0e6;
  std::vector<double> p;
  for (double z : {1.0, 5.0})
    for (int cycles : {1, 100})
      for (double waterTable : {0.0, 100.0}) {
        NodePyCurveSet set;
        SetUpNodePyCurve(z, depths, layers, D, 0.0, 0.0, cycles, waterTable, user, 1, 1.0, 0.0,
                         units, set);
        for (double y : {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 5e-3, 0.02, 0.1, 0.5})
          p.push_back(EvaluateNodePyCurve(cycles, D, EI, set, 1.0, y));
      }
  return p;
}

bool Differs(const std::vector<double>& a, const std::vector<double>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-9 * std::max(1.0, std::fabs(a[i]))) return true;
  return false;
}

// The parameters of a model, the unit weight first.
std::vector<const PyModelParameter*> ParametersOf(const PyModelDescriptor& m) {
  std::vector<const PyModelParameter*> all;
  if (m.Id != 1) all.push_back(&kPyUnitWeightParameter);
  for (const PyModelParameter& p : m.Parameters) all.push_back(&p);
  return all;
}

TEST(PyModelSlotRows, EverySlotACurveReadsHasOneRow) {
  for (const Baseline& b : kBaselines) {
    const PyModelDescriptor* m = FindPyModel(b.Model);
    ASSERT_NE(m, nullptr) << b.Model;
    const std::vector<double> base = Curve(b.Values);
    if (b.Model != 1) {
      bool any = false;
      for (double p : base) any = any || p > 0.0;
      EXPECT_TRUE(any) << "model " << b.Model << ": the baseline curve is flat";
    }
    for (int slot = 0; slot <= kSlotUserResistance2; ++slot) {
      if (slot == 5) continue;  // the model id itself
      std::array<double, 9> v = b.Values;
      v[slot] = v[slot] == 0.0 ? 1.0 : v[slot] * 1.2;
      if (!Differs(base, Curve(v))) continue;
      int rows = 0;
      bool shown = false;
      for (const PyModelParameter* p : ParametersOf(*m))
        if (p->Slot == slot) {
          ++rows;
          shown = shown || p->Row != PyDialogRow::None;
        }
      bool constant = false;
      for (const PyModelConstant& c : m->Constants) constant = constant || c.Slot == slot;
      // The user curve model's curve is edited through its own dialog.
      if (b.Model == 22 && slot == kSlotUserResistance2) continue;
      EXPECT_TRUE(constant || (rows == 1 && shown))
          << "model " << b.Model << " reads slot " << slot << ": " << rows << " rows"
          << (rows == 1 && !shown ? " (not in the dialog)" : "");
    }
  }
}

TEST(PyModelSlotRows, NoModelNamesASlotOrARowTwice) {
  for (int id = 1; id <= kPyModelCatalogueSize; ++id) {
    std::set<int> slots;
    std::set<PyDialogRow> rows;
    for (const PyModelParameter* p : ParametersOf(*FindPyModel(id))) {
      EXPECT_TRUE(slots.insert(p->Slot).second) << "model " << id << " slot " << p->Slot;
      if (p->Row != PyDialogRow::None) {
        EXPECT_TRUE(rows.insert(p->Row).second)
            << "model " << id << " row " << static_cast<int>(p->Row);
      }
      EXPECT_TRUE(p->Label != nullptr || p->Row != PyDialogRow::None || p->ReportLabel != nullptr ||
                  p->EditorLabel != nullptr)
          << "model " << id << " slot " << p->Slot << " is shown nowhere";
      // Only the advanced rows have a "..." button.
      if (p->TypicalButton || p->TypicalTable != PyTypicalTable::None) {
        EXPECT_TRUE(p->Row >= PyDialogRow::A1 && p->Row <= PyDialogRow::A4)
            << "model " << id << " slot " << p->Slot;
      }
    }
    // Each report's order names each parameter it lists once, and nothing else.
    const PyModelDescriptor& m = *FindPyModel(id);
    const auto coversOnce = [&](std::span<const int> order, auto listed, const char* report) {
      if (order.empty()) return;
      std::multiset<int> ordered(order.begin(), order.end());
      for (const PyModelParameter& p : m.Parameters)
        EXPECT_EQ(ordered.count(p.Slot), listed(p) ? 1u : 0u)
            << report << " model " << id << " slot " << p.Slot;
      EXPECT_EQ(ordered.size(),
                static_cast<std::size_t>(std::count_if(m.Parameters.begin(), m.Parameters.end(),
                                                       [&](const auto& p) { return listed(p); })))
          << report << " model " << id;
    };
    coversOnce(
        m.ReportOrder, [](const PyModelParameter& p) { return p.ReportLabel != nullptr; },
        "printed");
    coversOnce(
        m.EditorOrder, [](const PyModelParameter& p) { return p.EditorLabel != nullptr; },
        "on-screen");
    // A value the dialog stores as a constant is no row it would overwrite.
    for (const PyModelConstant& c : FindPyModel(id)->Constants)
      for (const PyModelParameter* p : ParametersOf(*FindPyModel(id)))
        EXPECT_FALSE(p->Slot == c.Slot && p->Row != PyDialogRow::None)
            << "model " << id << " constant " << c.Slot;
  }
}

}  // namespace
}  // namespace quelmar
