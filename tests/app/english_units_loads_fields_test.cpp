// Loads typed in English units: the pile-head loads of a load case, in its
// dialog and in the table, under each pile-head condition that changes what
// a field holds (a shear or a head deflection, a moment or a rotation); and
// the point loads, soil displacements, line loads, struts and springs at
// the nodes.
#include <gtest/gtest.h>

#include <vector>

#include "app/english_units_field_list.h"
#include "input/loads/core/node_load_tables.h"
#include "input/loads/node_load_dialogs.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/loads/pile_head_load_table_dialog.h"

namespace quelmar {
namespace {

using app_test::Quantity;
using app_test::TypedCase;

// Load case 1 under pile-head condition `condition`, with values each
// condition takes.
std::function<void(ModelStore&)> Condition(int condition) {
  // The condition is captured by value because the returned function is kept in the TypedCase and
  // called later. Run calls it once, before the first opening, so the reopened dialog shows what
  // was stored and not these starting values.
  return [condition](ModelStore& s) {
    LoadCase& c = s.LoadCases(1);
    c.Condition = condition;
    c.AxialLoad = 100.0;
    // Relies on the conditions with a given head deflection being numbered from
    // kHeadDeflectionAndMoment up: those start from a deflection of 0.01, the others from a shear
    // of 50.0.
    c.ShearOrDeflection = condition >= kHeadDeflectionAndMoment ? 0.01 : 50.0;
    // An equality test here, because a head with a given deflection and moment still takes a
    // moment (20.0); only the deflection-and-rotation condition starts from a rotation of 0.001.
    c.MomentOrRotation = condition == kHeadDeflectionAndRotation ? 0.001 : 20.0;
    c.RotationalSpring = 1000.0;
  };
}

// One row of each node-load table, at node 5.
void NodeLoads(ModelStore& s) {
  // All four tables get their single row at once, so one function prepares every kind of node load
  // and row 1 is there whichever grid the case types into.
  s.PointLoads.Count = s.LineLoads.Count = s.DisplacementLoads.Count = s.Restraints.Count = 1;
  s.PointLoads(1) = {5, 10.0, 5.0};
  s.LineLoads(1) = {5, 2.0};
  s.DisplacementLoads(1) = {5, 0.01};
  s.Restraints(1) = {5, 100.0, 50.0};
}

std::vector<TypedCase> Cases() {
  using Q = Quantity;
  const auto head = [](int field, Q q, const char* variant, int condition, const char* typed,
                       std::function<double(const ModelStore&)> stored) {
    // The variant and the condition are passed separately and must agree: the text picks the entry
    // in the field list, while the condition decides what the field holds when the dialog opens.
    return TypedCase{kPileHeadLoadDialog, 0, field, 0, 0, q, variant, typed, stored,
                     Condition(condition)};
  };
  const auto table = [](int column, Q q, const char* variant, int condition, const char* typed,
                        std::function<double(const ModelStore&)> stored) {
    // Row 1 is load case 1, the one Condition fills. Here a shear is typed in column 3 and a
    // deflection in column 5, where the dialog uses one field for both.
    return TypedCase{
        kPileHeadLoadTableDialog, 0, kPileHeadLoadGrid, column, 1, q, variant, typed, stored,
        Condition(condition)};
  };
  const auto node = [](NodeLoadKind kind, int column, Q q, const char* typed,
                       std::function<double(const ModelStore&)> stored) {
    const NodeLoadFamily& f = NodeLoadFamilyOf(kind);
    return TypedCase{f.Dialog, 0, f.Grid, column, 1, q, "", typed, stored, NodeLoads};
  };
  const auto axial = [](const ModelStore& s) { return s.LoadCases(1).AxialLoad; };
  // Shear and deflection share this member, so the case's quantity decides the factor: "22.5" is
  // expected as 22.5 times ForceFromDisplay under condition 1, "0.1" as 0.1 times
  // LengthFromDisplay under conditions 4 and 5.
  const auto second = [](const ModelStore& s) { return s.LoadCases(1).ShearOrDeflection; };
  const auto third = [](const ModelStore& s) { return s.LoadCases(1).MomentOrRotation; };
  const auto spring = [](const ModelStore& s) { return s.LoadCases(1).RotationalSpring; };
  constexpr int kFree = kHeadFree, kSpring = kHeadRotationalSpring;
  constexpr int kDeflection = kHeadDeflectionAndMoment, kFixed = kHeadDeflectionAndRotation;
  return {
      head(kPileHeadFields[0], Q::kForce, "", kFree, "125.5", axial),
      head(kPileHeadFields[1], Q::kForce, "condition 1", kFree, "22.5", second),
      head(kPileHeadFields[2], Q::kMoment, "condition 1", kFree, "37.5", third),
      head(kPileHeadFields[3], Q::kMoment, "condition 3", kSpring, "2500", spring),
      head(kPileHeadFields[1], Q::kLength, "condition 4", kDeflection, "0.1", second),
      head(kPileHeadFields[1], Q::kLength, "condition 5", kFixed, "0.1", second),
      head(kPileHeadFields[2], Q::kNone, "condition 5", kFixed, "0.002", third),
      table(2, Q::kForce, "", kFree, "125.5", axial),
      table(3, Q::kForce, "condition 1", kFree, "22.5", second),
      table(4, Q::kMoment, "condition 1", kFree, "37.5", third),
      table(7, Q::kMoment, "condition 3", kSpring, "2500", spring),
      table(5, Q::kLength, "condition 4", kDeflection, "0.1", second),
      table(5, Q::kLength, "condition 5", kFixed, "0.1", second),
      table(6, Q::kNone, "condition 5", kFixed, "0.002", third),
      node(NodeLoadKind::Point, 3, Q::kForce, "12.5",
           [](const ModelStore& s) { return s.PointLoads(1).Force; }),
      node(NodeLoadKind::Point, 4, Q::kMoment, "7.5",
           [](const ModelStore& s) { return s.PointLoads(1).Moment; }),
      node(NodeLoadKind::Displacement, 3, Q::kLength, "0.05",
           [](const ModelStore& s) { return s.DisplacementLoads(1).Displacement; }),
      node(NodeLoadKind::Line, 3, Q::kLineLoad, "1.5",
           [](const ModelStore& s) { return s.LineLoads(1).Intensity; }),
      node(NodeLoadKind::Strut, 3, Q::kLineLoad, "25.5",
           [](const ModelStore& s) { return s.Restraints(1).StrutStiffness; }),
      node(NodeLoadKind::Strut, 4, Q::kMoment, "75.5",
           [](const ModelStore& s) { return s.Restraints(1).RotationalStiffness; }),
  };
}

using EnglishLoadFieldsTest = app_test::EnglishUnitsTest;

TEST_F(EnglishLoadFieldsTest, EveryListedLoadFieldIsTyped) {
  // The variant is part of the match, so kPileHeadFields[1] needs three cases, one each for
  // conditions 1, 4 and 5.
  ExpectListedAndTyped(Cases(), app_test::EnglishUnitFields(),
                       {kPileHeadLoadDialog, kPileHeadLoadTableDialog, kPointLoadDialog,
                        kDisplacementLoadDialog, kLineLoadDialog, kStrutSpringDialog});
}

TEST_F(EnglishLoadFieldsTest, ATypedValueIsStoredByTheUnitTableAndShownAgain) {
  // The cases share one store, and each case's preparation undoes what an earlier one typed. The
  // dialog and the table both type "125.5" as the axial load: without the reset to 100.0 the table
  // would already show that number, and Run's check that the shown text differs from the typed one
  // would fail.
  for (const TypedCase& c : Cases()) Run(c);
}

}  // namespace
}  // namespace quelmar
