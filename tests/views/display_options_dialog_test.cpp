// The "Display Options" dialog, built from a test template with its
// controls: filling it from the options, Select All and Clear All, the
// load case and largest qc read back, and the colour chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "views/display_options_dialog.h"
#include "views/views_test_support.h"

namespace quelmar {
namespace {

int Box(int control) {
  WDialogSelect(kDisplayOptionsDialog);
  int on = -1;
  WDialogGetCheckBox(control, on);
  return on;
}

class DisplayOptionsDialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/views/data");
    store->LoadCases.Count = 3;
    for (int c = 2; c <= 3; ++c) {
      store->LoadCases(c) = store->LoadCases(1);
      store->LoadCases(c).AxialLoad = 100.0 * c;
      store->LoadCases(c).ShearOrDeflection = 10.0 * c;
      store->LoadCases(c).MomentOrRotation = c;
    }
    store->CptProfile.MaxQc = 50.0;
  }
  std::unique_ptr<ModelStore> store = testing::NewProjectModel();
  UnitTable units = testing::UnitsOf(kUnitsSI);
  ModelViewDisplayOptions options;
};

TEST_F(DisplayOptionsDialogTest, FirstOpeningShowsTheStartUpOptions) {
  OpenDisplayOptionsDialog(options, *store, units);
  EXPECT_TRUE(KitTest::DialogShown(kDisplayOptionsDialog));
  EXPECT_EQ(Box(1324), 0);  // Pile Mesh
  EXPECT_EQ(Box(1183), 0);  // Soil Spring
  for (int control : {1399, 1393, 1400, 1394, 1391, 1395, 1392, 1401, 1405, 1406, 1186, 1195, 1196,
                      1531, 1532, 1679, 1298, 1299, 1300})
    EXPECT_EQ(Box(control), 1) << control;
  int selected = 0;
  WDialogGetMenu(kDisplayOptionsLoadCaseCombo, selected);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsLoadCaseCombo), "Load Case 1");
  // No CPT chosen for the analysis: the largest qc cannot be edited.
  EXPECT_NE(KitTest::FieldState(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), kFieldEnabled);
  EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), "50.00");
  EXPECT_EQ(KitTest::FieldColour(kDisplayOptionsDialog, kDisplayOptionsColourField, 2),
            options.CptProfileColour);
}

TEST_F(DisplayOptionsDialogTest, ClearAllThenApplyTurnsOffTheTextsOnly) {
  options.ShowPileMesh = 1;
  OpenDisplayOptionsDialog(options, *store, units);
  SetDisplayOptionsTextBoxes(0);
  ApplyDisplayOptionsDialog(options, *store, units);
  EXPECT_EQ(options.ShowLayerName, 0);
  EXPECT_EQ(options.ShowPileLoading, 0);
  EXPECT_EQ(options.ShowResultShearForce, 0);
  EXPECT_EQ(options.ShowPileMesh, 1);       // the symbol boxes keep their state
  EXPECT_EQ(options.ShowSoilSpring, 0);
  EXPECT_EQ(options.ShowPointLoad, 1);
  EXPECT_EQ(options.ShowCptProfile, 1);
  SetDisplayOptionsTextBoxes(1);
  ApplyDisplayOptionsDialog(options, *store, units);
  EXPECT_EQ(options.ShowLayerName, 1);
  EXPECT_EQ(options.ShowResultDeflection, 1);
}

TEST_F(DisplayOptionsDialogTest, LoadCaseAndLargestQcInEnglishUnits) {
  units = testing::UnitsOf(kUnitsEnglish);
  store->CptProfile.Selection = 1;
  OpenDisplayOptionsDialog(options, *store, units);
  // 50 MPa / 0.09576 = 522.14 tsf, editable with a CPT chosen.
  EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), "522.14");
  EXPECT_EQ(KitTest::FieldState(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), kFieldEnabled);
  EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsMaxQcLabel), "Maximum Qc value (tsf)");
  WDialogSelect(kDisplayOptionsDialog);
  WDialogPutDouble(kDisplayOptionsMaxQcField, 100.0);
  const std::vector<std::string> items = {"Load Case 1", "Load Case 2", "Load Case 3"};
  WDialogPutMenu(kDisplayOptionsLoadCaseCombo, items, 3, 3);
  ApplyDisplayOptionsDialog(options, *store, units);
  EXPECT_NEAR(store->CptProfile.MaxQc, 9.576, 1e-12);  // 100 tsf x 0.09576
  EXPECT_EQ(options.ViewLoadCase, 3);
  EXPECT_EQ(store->NewLoadCase.AxialLoad, 300.0);
  EXPECT_EQ(store->NewLoadCase.ShearForce, 30.0);
  EXPECT_EQ(store->NewLoadCase.Moment, 3.0);
}

TEST_F(DisplayOptionsDialogTest, ColourChosenOrCancelled) {
  OpenDisplayOptionsDialog(options, *store, units);
  const int before = options.CptProfileColour;
  KitTest::CancelColour();
  EXPECT_FALSE(ChooseCptProfileColour(options));
  EXPECT_EQ(options.CptProfileColour, before);
  KitTest::AnswerColour(KitRgb(10, 200, 30));
  EXPECT_TRUE(ChooseCptProfileColour(options));
  EXPECT_EQ(options.CptProfileColour, KitRgb(10, 200, 30));
  EXPECT_EQ(KitTest::FieldColour(kDisplayOptionsDialog, kDisplayOptionsColourField, 2), KitRgb(10, 200, 30));
  ASSERT_EQ(KitTest::ColourChoosers().size(), 2u);
  EXPECT_EQ(KitTest::ColourChoosers()[1], "CPT Profile Color");
}

}  // namespace
}  // namespace quelmar
