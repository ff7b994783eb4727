// Site and analysis options typed in English units: the surcharge at each
// layer's top, the settlement options and resistances, the p-multipliers,
// the analysis setting, the special analyses' ranges and the mesh's depths.
#include <gtest/gtest.h>

#include <vector>

#include "app/english_units_field_list.h"
#include "input/options/analysis_options_dialog.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"

namespace quelmar {
namespace {

using app_test::Quantity;
using app_test::TypedCase;

// Opens the mesh dialog by two routes, one for typing a depth and one for reading it back; the
// other option dialogs open the base class's way.
class EnglishOptionFieldsTest : public app_test::EnglishUnitsTest {
 protected:
  void OpenDialog(const TypedCase& c) override {
    // Run clears reopened_ before a case's first opening and sets it once the value has been
    // stored and checked, so this branch serves only the reading back.
    if (c.dialog == kMeshEditDialog && reopened_) {
      // The options would space the nodes evenly again as they open: the
      // depths stored are read where the 3D model view shows them.
      ASSERT_TRUE(OpenDialogModule(c.dialog, kMeshEditFromModelView));
      Dispatch();
      ASSERT_TRUE(KitTest::DialogShown(c.dialog));
      return;
    }
    // Both mesh branches return before the base class is reached, so each checks for itself that
    // the mesh dialog came up. Here that also shows that the button in the analysis options led to
    // it.
    if (c.dialog == kMeshEditDialog) {
      // From the analysis options, where the depths can be edited.
      ASSERT_TRUE(OpenDialogModule(kAnalysisOptionsDialog));
      Dispatch();
      PressRouted(kAnalysisOptionsDialog, kEditNodePositionButton);
      Dispatch();
      ASSERT_TRUE(KitTest::DialogShown(c.dialog));
      return;
    }
    EnglishUnitsTest::OpenDialog(c);
  }
};

// Node depths are edited in a mesh of the user's element count.
void ManualMesh(ModelStore& s) { s.Options.MeshGenerationMode = kMeshManual; }

// Set before the group effect dialog opens, so that the p-multiplier typed is the user's own. The
// option stays in the store, so the reopened dialog sees it too.
void UserMultipliers(ModelStore& s) { s.Site.GroupEffectOption = 0; }

std::vector<TypedCase> Cases() {
  using Q = Quantity;
  const auto field = [](int dialog, int control, Q q, const char* typed,
                        std::function<double(const ModelStore&)> stored) {
    return TypedCase{dialog, 0, control, 0, 0, q, "", typed, stored};
  };
  const auto cell = [](int dialog, int grid, int column, Q q, const char* typed,
                       std::function<double(const ModelStore&)> stored) {
    // The row is fixed at 1, the first layer, so the lambdas passed in must read Layers(1).
    return TypedCase{dialog, 0, grid, column, 1, q, "", typed, stored};
  };
  // Typed values have to be ones the dialogs accept, since Run reports any message box raised
  // while storing as a failure. Values also stay in the store from case to case: the length
  // variation's maximum, "80.5", is typed after its minimum has been stored from "30.5". The mesh
  // case differs from the layer grids in its index, as grid row 3 is read from NodeDepths(2), and
  // it names its own OK button instead of relying on the close-box table.
  return {
      cell(kSurchargeDialog, 1358, 3, Q::kStress, "100",
           [](const ModelStore& s) { return s.Layers(1).Surcharge; }),
      field(kSettlementDialog, 1524, Q::kNone, "0.55",
            [](const ModelStore& s) { return s.Settlement.FlexibilityFactorMs; }),
      field(kSettlementDialog, 1525, Q::kNone, "0.85",
            [](const ModelStore& s) { return s.Settlement.EffectiveLengthCoefficientKe; }),
      field(kSettlementDialog, 1526, Q::kStress, "250000",
            [](const ModelStore& s) { return s.Settlement.BaseStiffnessEb; }),
      cell(kSettlementDialog, 1527, 2, Q::kStress, "1250",
           [](const ModelStore& s) { return s.Layers(1).UltimateShaftResistance; }),
      cell(kSettlementDialog, 1527, 3, Q::kStress, "25000",
           [](const ModelStore& s) { return s.Layers(1).UltimateEndBearingResistance; }),
      field(kSlopeBatterDialog, 1075, Q::kNone, "12.5",
            [](const ModelStore& s) { return s.Site.PileBatter; }),
      field(kSlopeBatterDialog, 1078, Q::kNone, "7.5",
            [](const ModelStore& s) { return s.Site.GroundSlope; }),
      TypedCase{kGroupEffectDialog, 0, 1117, 2, 1, Q::kNone, "", "0.75",
                [](const ModelStore& s) { return s.Layers(1).PMultiplier; }, UserMultipliers},
      field(kAnalysisSettingDialog, 1158, Q::kLength, "12.5",
            [](const ModelStore& s) { return s.Options.MaxDeflection; }),
      field(kAnalysisSettingDialog, 1159, Q::kNone, "0.0002",
            [](const ModelStore& s) { return s.Options.ConvergenceTolerance; }),
      field(kSraOptionDialog, 1591, Q::kNone, "0.75",
            [](const ModelStore& s) { return s.Special.StrengthReductionMinimum; }),
      field(kSraOptionDialog, 1592, Q::kNone, "2.5",
            [](const ModelStore& s) { return s.Special.StrengthReductionMaximum; }),
      field(kPushoverOptionDialog, 1601, Q::kNone, "0.75",
            [](const ModelStore& s) { return s.Special.PushoverMinimum; }),
      field(kPushoverOptionDialog, 1602, Q::kNone, "2.5",
            [](const ModelStore& s) { return s.Special.PushoverMaximum; }),
      field(kLengthVariationOptionDialog, 1618, Q::kLength, "30.5",
            [](const ModelStore& s) { return s.Special.LengthVariationMinimum; }),
      field(kLengthVariationOptionDialog, 1619, Q::kLength, "80.5",
            [](const ModelStore& s) { return s.Special.LengthVariationMaximum; }),
      TypedCase{kMeshEditDialog, 0, kMeshEditGrid, 2, 3, Q::kLength, "", "1.25",
                [](const ModelStore& s) { return s.NodeDepths(2); }, ManualMesh, kMeshEditOkButton},
  };
}

TEST_F(EnglishOptionFieldsTest, EveryListedOptionFieldIsTyped) {
  // The dialogs named here limit only the search for listed fields without a case; the check that
  // a case is listed with the same quantity runs over all the cases.
  ExpectListedAndTyped(
      Cases(), app_test::EnglishUnitFields(),
      {kSurchargeDialog, kSettlementDialog, kGroupEffectDialog, kAnalysisSettingDialog,
       kSraOptionDialog, kPushoverOptionDialog, kLengthVariationOptionDialog, kMeshEditDialog});
}

TEST_F(EnglishOptionFieldsTest, ATypedValueIsStoredByTheUnitTableAndShownAgain) {
  // Run compares the stored number exactly to double precision, but the number shown again only to
  // a relative 1e-9, because it has been through the conversion back and the dialog's text. For
  // the mesh case, NodeDepths(2) must hold 1.25 times LengthFromDisplay.
  for (const TypedCase& c : Cases()) Run(c);
}

}  // namespace
}  // namespace quelmar
