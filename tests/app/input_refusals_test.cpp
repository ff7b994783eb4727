// What the input dialogs refuse, on the example project through the
// program's routers: a value that overflows once turned into SI, a value no
// real project holds, an emptied field or cell; each refusal names what it
// refuses and leaves the model as it was; the zero-thickness refusal of the
// soil layers names the layer and its levels. (What the close box does is
// close_box_test's.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/example_dialog_fixture.h"
#include "input/loads/design_approach_dialog.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "input/pile/pile_section_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "kit/gui/grids.h"
#include "model/codes.h"

namespace quelmar {
namespace {

constexpr int kPointLoadDialog = 154, kPointLoadGrid = 1130, kPointLoadAdd = 1335,
              kPointLoadOk = 1338;
constexpr int kStrutDialog = 168, kStrutGrid = 1345, kStrutAdd = 1339, kStrutOk = 1342;
constexpr int kGroupUserRadio = 1114, kGroupGrid = 1117, kGroupOk = 1251;
constexpr int kSettlementKe = 1525, kSettlementGrid = 1527, kSettlementOk = 1529;
constexpr int kLengthMinField = 1618, kLengthOk = 1616;
constexpr int kSandSet = 6, kUnitWeightField = 1369, kFrictionField = 1370;
constexpr int kSoilMaterialApply = 1422, kEditMaterialSet = 1412;

class InputRefusalsTest : public app_test::ExampleDialogTest {
 protected:
  // What a case does before it types: open the dialog, and any row it needs.
  void Open(int dialog, int mode = 0) {
    if (dialog == kCptOptionDialog || dialog == kCptEditDialog) {
      ImportSounding();
      HideDialogs();
      const DialogModule* m = nullptr;
      for (const DialogModule* d : ProgramDialogs())
        if (d->Dialog == dialog) m = d;
      ASSERT_NE(m, nullptr);
      ASSERT_TRUE(OpenForTest(*m));
      return;
    }
    if (dialog == kSoilMaterialDialogId) {
      // The set chosen in the list of material sets, then "Edit".
      ASSERT_TRUE(OpenDialogModule(kMaterialSetsDialogId));
      ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, mode));
      Dispatch();
      PressRouted(kMaterialSetsDialogId, kEditMaterialSet);
    } else {
      ASSERT_TRUE(OpenDialogModule(dialog, mode));
    }
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(dialog));
    if (dialog == kPointLoadDialog || dialog == kStrutDialog) {
      PressRouted(dialog, dialog == kPointLoadDialog ? kPointLoadAdd : kStrutAdd);
      Dispatch();
    }
    if (dialog == kGroupEffectDialog) {
      ASSERT_TRUE(KitTest::Click(dialog, kGroupUserRadio));
      Dispatch();
    }
  }
  bool Type(int dialog, int ctl, int column, int row, const std::string& text) {
    const bool typed = column == 0 ? KitTest::Type(dialog, ctl, text)
                                   : KitTest::EditCell(dialog, ctl, column, row, text);
    Dispatch();
    return typed;
  }
};

TEST_F(InputRefusalsTest, RefusalsNameTheFieldAndLeaveTheModelAsItWas) {
  struct Case {
    int units;
    int dialog, mode;
    int control, column, row;  // column 0: a field
    const char* text;
    int button;
    const char* message;
  };
  const Case cases[] = {
      // Values that overflow once turned into SI.
      {kUnitsEnglish, kPileHeadLoadDialog, 0, kPileHeadFields[0], 0, 0, "1e308", kPileHeadOkButton,
       "Axial Load is too large."},
      {kUnitsEnglish, kPileHeadLoadDialog, 0, kPileHeadFields[1], 0, 0, "-1e308",
       kPileHeadApplyButton, "Shear Force is too large."},
      {kUnitsEnglish, kPointLoadDialog, 0, kPointLoadGrid, 3, 1, "1e308", kPointLoadOk,
       "Force of row 1 is too large."},
      {kUnitsEnglish, kStrutDialog, 0, kStrutGrid, 3, 1, "1e308", kStrutOk,
       "Strut Spring of row 1 is too large."},
      // Values no real project holds (a refusal of a limit ends with a full stop).
      {kUnitsSI, kSoilMaterialDialogId, kSandSet, kFrictionField, 0, 0, "90", kSoilMaterialApply,
       "Effective Friction Angle (Deg) must be at least 0 and less than 90."},
      {kUnitsSI, kSoilMaterialDialogId, kSandSet, kUnitWeightField, 0, 0, "1e308",
       kSoilMaterialApply, "Total Unit Weight is too large."},
      {kUnitsSI, kPileSectionDialog, 0, kPoissonsRatioField, 0, 0, "0.6", kSectionOkButton,
       "Poisson's Ratio must be greater than -1 and at most 0.5."},
      {kUnitsSI, kPileSectionDialog, 0, kModulusField, 0, 0, "1e308", kApplySectionButton,
       "Young's Modulus, E is too large."},
      {kUnitsSI, kGroupEffectDialog, 0, kGroupGrid, 2, 1, "1e308", kGroupOk,
       "P-multiplier of layer 1 is too large."},
      {kUnitsSI, kCptOptionDialog, 0, 1049, 0, 0, "1e308", kCptOptionOk,
       "Soil Unit Weight is too large."},
      // Emptied fields and cells.
      {kUnitsSI, kSoilLayersDialogId, 0, kSoilLayersWaterDepth, 0, 0, "", kSoilLayersOk,
       "Depth of water table below pile head must not be empty."},
      {kUnitsSI, kSettlementDialog, 0, kSettlementKe, 0, 0, "", kSettlementOk,
       "Effective length coefficient, Ke must not be empty."},
      {kUnitsSI, kSettlementDialog, 0, kSettlementGrid, 2, 1, "", kSettlementOk,
       "Ultimate shaft resistance of layer 1 must not be empty."},
      {kUnitsSI, kPileHeadLoadDialog, 0, kPileHeadFields[2], 0, 0, "", kPileHeadOkButton,
       "Moment must not be empty."},
      {kUnitsSI, kEditDesignApproachDialog, 1, kMaterialFactorGrid, 2, 3, "", kEditApproachOkButton,
       "Material partial factor of row 3 must not be empty."},
      {kUnitsSI, kLengthVariationOptionDialog, 0, kLengthMinField, 0, 0, "1e308", kLengthOk,
       "Minimum Pile Length is too large."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dialog) + " " + std::to_string(c.control) + " \"" + c.text +
                 "\"");
    UseUnits(c.units);
    Open(c.dialog, c.mode);
    const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    ASSERT_TRUE(Type(c.dialog, c.control, c.column, c.row, c.text));
    KitTest::AnswerMessageBox(1);
    PressRouted(c.dialog, c.button);
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    EXPECT_NE(KitTest::MessageBoxes().back().text.find(c.message), std::string::npos)
        << KitTest::MessageBoxes().back().text;
    EXPECT_TRUE(EncodeProjectFile(*App().Store) == before);
    EXPECT_TRUE(KitTest::DialogShown(c.dialog));
    HideDialogs();
  }
}

// A cone-resistance set takes qc from the sounding chosen for the analysis:
// the dialog then hides the qc rows and OK stores the set; with no sounding
// chosen the rows show and an emptied qc is refused.
TEST_F(InputRefusalsTest, ACptBasedSetIsCheckedOnTheFieldsItShows) {
  constexpr int kQcField = 1370, kQcRateField = 1371, kSuryasentanaLehane = 29;
  ImportSounding();
  HideDialogs();
  struct Case {
    int analysisEntry;  // of the Manager's combo: 1 "None", 2 the sounding
    bool qcShown;
  };
  for (const Case c : {Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(c.analysisEntry);
    ASSERT_TRUE(OpenDialogModule(kCptManagerDialog));
    Dispatch();
    ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerAnalysisCombo, c.analysisEntry));
    Dispatch();
    PressRouted(kCptManagerDialog, kCptManagerOk);
    Dispatch();
    ASSERT_EQ(App().Store->CptProfile.Selection, c.analysisEntry - 1);
    PyMaterialSet& set = App().Store->MaterialSets(kSandSet);
    set.Parameters = {18.0, 5000.0, 0.0, 0.0, 0.0, kSuryasentanaLehane, 100.0, 0.0};
    Open(kSoilMaterialDialogId, kSandSet);
    EXPECT_EQ(KitTest::FieldState(kSoilMaterialDialogId, kQcRateField) != 3, c.qcShown);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    // Hidden, the rows hold nothing (the dialog puts no value there);
    // shown, the user empties them.
    if (c.qcShown) {
      ASSERT_TRUE(Type(kSoilMaterialDialogId, kQcField, 0, 0, ""));
      ASSERT_TRUE(Type(kSoilMaterialDialogId, kQcRateField, 0, 0, ""));
      KitTest::AnswerMessageBox(1);
    }
    PressRouted(kSoilMaterialDialogId, kSoilMaterialOk);
    Dispatch();
    if (c.qcShown) {
      ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
      EXPECT_NE(KitTest::MessageBoxes().back().text.find("must not be empty"), std::string::npos)
          << KitTest::MessageBoxes().back().text;
      EXPECT_TRUE(KitTest::DialogShown(kSoilMaterialDialogId));
    } else {
      EXPECT_EQ(KitTest::MessageBoxes().size(), boxes);
      EXPECT_FALSE(KitTest::DialogShown(kSoilMaterialDialogId));
      EXPECT_EQ(PyModelIdOf(set.Parameters), kSuryasentanaLehane);
      EXPECT_EQ(set.Parameters[0], 18.0);
    }
    HideDialogs();
  }
}

TEST_F(InputRefusalsTest, ZeroThicknessRefusalNamesTheLayerAndItsLevels) {
  Open(kSoilLayersDialogId);
  // Layer 1's bottom on its top (0 m): no thickness.
  ASSERT_TRUE(Type(kSoilLayersDialogId, kSoilLayersGrid, 4, 1, "0"));
  KitTest::AnswerMessageBox(1);
  PressRouted(kSoilLayersDialogId, kSoilLayersOk);
  Dispatch();
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  const std::string text = KitTest::MessageBoxes().back().text;
  EXPECT_EQ(text.rfind("Soil layer with zero thickness is found. Please check the top and bottom "
                       "levels of soil layers.",
                       0),
            0u);
  EXPECT_NE(text.find("Layer 1: top 0.000 m, bottom 0.000 m"), std::string::npos) << text;
  EXPECT_TRUE(KitTest::DialogShown(kSoilLayersDialogId));
}

}  // namespace
}  // namespace quelmar
