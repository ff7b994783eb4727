// Soil input typed in English units: the soil layers, the soil material rows
// of models whose rows hold every kind of quantity, the intact rock modulus,
// the user-defined p-y curve, the p-y curve tool's depth and the p-y curve
// to compare.
#include <gtest/gtest.h>

#include <vector>

#include "app/english_units_field_list.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "input/soil/typical_values_dialog.h"
#include "model/code_tables.h"
#include "pytools/py_compare_dialog.h"
#include "pytools/py_tool_dialog.h"
#include "pytools/user_py_curves_dialog.h"

namespace quelmar {
namespace {

using app_test::Quantity;
using app_test::TypedCase;

// The same number serves as the row chosen in the list of material sets, the mode the set's own
// dialogs are opened with and the index the readers use. All three have to agree, or a case would
// type into one set and read another.
constexpr int kSet = 6;  // a sand of the example

// The set's model becomes `model`, with values every check takes.
std::function<void(ModelStore&)> Model(int model) {
  return [model](ModelStore& s) {
    PyMaterialSet& set = s.MaterialSets(kSet);
    // The p-y model's number is kept among the parameters as a double, in slot 5 counted from 0:
    // `Model(16)` puts 16.0 there. No case types into that slot, so the model stays as set here.
    set.Parameters = {18.0, 30.0, 2.0, 5.0e4, 0.3, static_cast<double>(model), 1.5, 100.0};
    // The category is stored apart from the model number, so it is derived again whenever the
    // model changes.
    set.SoilCategory = GetSoilCategoryOfPyModel(model);
    // For massive rock, row 1376 is read back from this element and not from a parameter slot. It
    // starts at 0.25, so the typed 0.35 shows as a change.
    set.UserResistance(2) = 0.25;
  };
}

class EnglishSoilFieldsTest : public app_test::EnglishUnitsTest {
 protected:
  void OpenDialog(const TypedCase& c) override {
    // These three dialogs work on one material set, so a set has to be chosen in the list of
    // material sets before they open.
    if (c.dialog == kSoilMaterialDialogId || c.dialog == kUserPyCurvesDialog ||
        c.dialog == kIntactRockDialogId) {
      ASSERT_TRUE(OpenDialogModule(kMaterialSetsDialogId));
      ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, kSet));
      // Choosing in the list only queues an event. It has to be dispatched before the next step,
      // so that the program has handled the choice by the time "Edit" is pressed.
      Dispatch();
      // The soil material dialog is reached by the "Edit" button, which goes by the chosen row.
      // The other two are opened directly, with the set's number as their mode.
      if (c.dialog == kSoilMaterialDialogId)
        PressRouted(kMaterialSetsDialogId, kMaterialSetsEdit);
      else
        ASSERT_TRUE(OpenDialogModule(c.dialog, kSet));
      Dispatch();
      // A fatal assertion returns from this method alone, which is why the method must stay void.
      ASSERT_TRUE(KitTest::DialogShown(c.dialog));
      return;
    }
    // The soil layers, the p-y curve tool and the curve to compare need no material set and take
    // the common way.
    EnglishUnitsTest::OpenDialog(c);
  }
};

// Three points of a user-defined curve, rising.
void UserCurve(ModelStore& s) {
  PyMaterialSet& set = s.MaterialSets(kSet);
  set.UserPointCount = 3;
  // The cases replace point 2 only, and the curve still rises afterwards: a deflection of 0.05
  // lies between 0.0 and 0.2, a resistance of 0.75 between 0.0 and 1.0.
  const double y[] = {0.0, 0.01, 0.2}, p[] = {0.0, 0.5, 1.0};
  for (int i = 1; i <= 3; ++i) {
    set.UserDeflection(i) = y[i - 1];
    set.UserResistance(i) = p[i - 1];
  }
}

// One depth in the p-y curve tool's list.
void ToolDepth(ModelStore& s) {
  // The count goes with the entry: the case types over depth 1, so the list must already hold one.
  s.PyToolDepths.Count = 1;
  s.PyToolDepths.Depths(1) = 3.0;
}

// Fills two points of the curve to compare. The cases type over the first, its deflection in
// column 2 and its resistance in column 3.
void ComparePoints(ModelStore& s) {
  s.PyCompare.PointCount = 2;
  s.PyCompare.Deflection(1) = 0.01;
  s.PyCompare.Deflection(2) = 0.05;
  s.PyCompare.Resistance(1) = 10.0;
  s.PyCompare.Resistance(2) = 20.0;
}

// Slots count from 0, unlike the sets, layers and curve points, which count from 1.
double Slot(const ModelStore& s, int slot) { return s.MaterialSets(kSet).Parameters[slot]; }

std::vector<TypedCase> Cases() {
  using Q = Quantity;
  // Both soil layer cases are lengths and run without a setup, on the layers already in the model.
  // The water depth is a plain field and passes 0 for column and row, while the bottom level is
  // the grid cell in column 4, row 1.
  const auto layers = [](int control, int column, int row, const char* typed,
                         std::function<double(const ModelStore&)> stored) {
    return TypedCase{kSoilLayersDialogId, 0, control, column, row, Q::kLength, "", typed, stored};
  };
  // Model 0 means no setup: the set keeps the model it already has. Only the first soil material
  // row, 1369, uses this.
  const auto row = [](int control, Q q, const char* variant, int model, const char* typed,
                      std::function<double(const ModelStore&)> stored) {
    return TypedCase{kSoilMaterialDialogId,
                     0,
                     control,
                     0,
                     0,
                     q,
                     variant,
                     typed,
                     stored,
                     model != 0 ? Model(model) : nullptr};
  };
  constexpr int kElasticPlasticClay = 7, kMassiveRock = 16, kElasticSubgrade = 21;
  // What a row's control holds depends on the p-y model, so each case names the model and reads
  // the slot that goes with it. Control 1370 is a stress in slot 1 for elastic-plastic clay and
  // massive rock, but for an elastic subgrade it is a unit weight quantity in slot 3. The cases of
  // the p-y curve tool and of the curve to compare also name a button, Apply or OK, after their
  // setup.
  return {
      layers(kSoilLayersWaterDepth, 0, 0, "12.5",
             [](const ModelStore& s) { return s.Site.WaterTableDepth; }),
      layers(kSoilLayersGrid, 4, 1, "-7.5",
             [](const ModelStore& s) { return s.Layers(1).BottomLevel; }),
      row(1369, Q::kUnitWeight, "", 0, "118.5", [](const ModelStore& s) { return Slot(s, 0); }),
      row(1370, Q::kStress, "elastic-plastic clay", kElasticPlasticClay, "1250",
          [](const ModelStore& s) { return Slot(s, 1); }),
      row(1371, Q::kUnitWeight, "elastic-plastic clay", kElasticPlasticClay, "12.5",
          [](const ModelStore& s) { return Slot(s, 6); }),
      row(1372, Q::kStress, "elastic-plastic clay", kElasticPlasticClay, "250000",
          [](const ModelStore& s) { return Slot(s, 3); }),
      row(1375, Q::kUnitWeight, "elastic-plastic clay", kElasticPlasticClay, "750",
          [](const ModelStore& s) { return Slot(s, 7); }),
      row(1376, Q::kNone, "elastic-plastic clay", kElasticPlasticClay, "0.35",
          [](const ModelStore& s) { return Slot(s, 4); }),
      row(1370, Q::kStress, "massive rock", kMassiveRock, "2500000",
          [](const ModelStore& s) { return Slot(s, 1); }),
      row(1371, Q::kUnitWeight, "massive rock", kMassiveRock, "1250",
          [](const ModelStore& s) { return Slot(s, 6); }),
      row(1376, Q::kNone, "massive rock", kMassiveRock, "0.35",
          [](const ModelStore& s) { return s.MaterialSets(kSet).UserResistance(2); }),
      row(1398, Q::kNone, "massive rock", kMassiveRock, "12.5",
          [](const ModelStore& s) { return Slot(s, 2); }),
      row(1404, Q::kStress, "massive rock", kMassiveRock, "25000000",
          [](const ModelStore& s) { return Slot(s, 3); }),
      row(1407, Q::kUnitWeight, "massive rock", kMassiveRock, "1500",
          [](const ModelStore& s) { return Slot(s, 7); }),
      row(1408, Q::kNone, "massive rock", kMassiveRock, "55",
          [](const ModelStore& s) { return Slot(s, 4); }),
      row(1370, Q::kUnitWeight, "elastic subgrade", kElasticSubgrade, "2500",
          [](const ModelStore& s) { return Slot(s, 3); }),
      row(1371, Q::kUnitWeightGradient, "elastic subgrade", kElasticSubgrade, "125",
          [](const ModelStore& s) { return Slot(s, 7); }),
      {kIntactRockDialogId, 0, kIntactRockModulus, 0, 0, Q::kStress, "", "2500000",
       [](const ModelStore& s) { return s.IntactRockModuli(kSet).Modulus; }},
      {kIntactRockDialogId, 0, kIntactRockRate, 0, 0, Q::kUnitWeight, "", "1250",
       [](const ModelStore& s) { return s.IntactRockModuli(kSet).Rate; }},
      {kIntactRockDialogId, 0, kIntactRockGsi, 0, 0, Q::kNone, "", "45",
       [](const ModelStore& s) { return s.IntactRockModuli(kSet).Gsi; }},
      {kUserPyCurvesDialog, 0, kUserPyCurvesPuTop, 0, 0, Q::kLineLoad, "", "12.5",
       [](const ModelStore& s) { return s.MaterialSets(kSet).UserUltimateResistanceTop; }},
      {kUserPyCurvesDialog, 0, kUserPyCurvesRate, 0, 0, Q::kSpringModulus, "", "2.5",
       [](const ModelStore& s) { return s.MaterialSets(kSet).UserUltimateResistanceRate; }},
      {kUserPyCurvesDialog, 0, kUserPyCurvesGrid, 2, 2, Q::kNone, "", "0.05",
       [](const ModelStore& s) { return s.MaterialSets(kSet).UserDeflection(2); }, UserCurve},
      {kUserPyCurvesDialog, 0, kUserPyCurvesGrid, 3, 2, Q::kNone, "", "0.75",
       [](const ModelStore& s) { return s.MaterialSets(kSet).UserResistance(2); }, UserCurve},
      {kPyToolDialog, 0, kPyToolDepth, 0, 0, Q::kLength, "", "12.5",
       [](const ModelStore& s) { return s.PyToolDepths.Depths(1); }, ToolDepth, kPyToolApply},
      {kPyCompareDialogId, 0, kPyCompareGrid, 2, 1, Q::kLength, "", "0.125",
       [](const ModelStore& s) { return s.PyCompare.Deflection(1); }, ComparePoints, kPyCompareOk},
      {kPyCompareDialogId, 0, kPyCompareGrid, 3, 1, Q::kLineLoad, "", "2.5",
       [](const ModelStore& s) { return s.PyCompare.Resistance(1); }, ComparePoints, kPyCompareOk},
  };
}

TEST_F(EnglishSoilFieldsTest, EveryListedSoilFieldIsTyped) {
  // Each of these six dialogs has at least one case above. A case for a further dialog needs its
  // id here too.
  ExpectListedAndTyped(Cases(), app_test::EnglishUnitFields(),
                       {kSoilLayersDialogId, kSoilMaterialDialogId, kIntactRockDialogId,
                        kUserPyCurvesDialog, kPyToolDialog, kPyCompareDialogId});
}

TEST_F(EnglishSoilFieldsTest, ATypedValueIsStoredByTheUnitTableAndShownAgain) {
  // The cases run one after another within a single test, so each setup writes the values its own
  // case relies on and does not count on what an earlier case left.
  for (const TypedCase& c : Cases()) Run(c);
}

}  // namespace
}  // namespace quelmar
