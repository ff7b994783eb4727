// The "Display Options" dialog module on a test template with its controls:
// the fill, Select All and Clear All, OK and the close box, the load case
// and largest qc read back (exactly as stored when unedited), and the
// colour chooser.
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
  DialogContext Context() {
    return DialogContext{.Store = *store,
                         .Units = units,
                         .ViewOptions = options,
                         .Settings = settings,
                         .Run = run,
                         .ProjectPath = {}};
  }
  void Open() {
    DialogContext ctx = Context();
    ASSERT_TRUE(DisplayOptionsDialog().Open(ctx, 0).Handled);
  }
  DialogOutcome Press(int button) {
    DialogContext ctx = Context();
    WindowMessage msg;
    msg.win = kDisplayOptionsDialog;
    msg.value1 = button;
    return DisplayOptionsDialog().Button(ctx, msg);
  }
  std::unique_ptr<ModelStore> store = testing::NewProjectModel();
  UnitTable units = testing::UnitsOf(kUnitsSI);
  ModelViewDisplayOptions options;
  ProgramSettings settings;
  RunState run;
};

TEST_F(DisplayOptionsDialogTest, FirstOpeningShowsTheStartUpOptions) {
  Open();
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

TEST_F(DisplayOptionsDialogTest, ClearAllThenOkTurnsOffTheTextsOnly) {
  options.ShowPileMesh = 1;
  Open();
  EXPECT_TRUE(Press(kDisplayOptionsClearAll).Handled);
  EXPECT_EQ(options.ShowLayerName, 1);  // not before OK
  const DialogOutcome ok = Press(kDisplayOptionsOk);
  EXPECT_TRUE(ok.Handled);
  // OK redraws what the pane shows: the results view when it is on.
  EXPECT_EQ(ok.Refreshes, static_cast<unsigned>(kRefreshMainPane));
  EXPECT_FALSE(KitTest::DialogShown(kDisplayOptionsDialog));
  EXPECT_EQ(options.ShowLayerName, 0);
  EXPECT_EQ(options.ShowPileLoading, 0);
  EXPECT_EQ(options.ShowResultShearForce, 0);
  EXPECT_EQ(options.ShowPileMesh, 1);  // the symbol boxes keep their state
  EXPECT_EQ(options.ShowSoilSpring, 0);
  EXPECT_EQ(options.ShowPointLoad, 1);
  EXPECT_EQ(options.ShowCptProfile, 1);
  Open();
  Press(kDisplayOptionsSelectAll);
  // The close box applies the dialog as OK does, then draws the ground
  // profile.
  EXPECT_EQ(Press(2).Refreshes, static_cast<unsigned>(kRefreshGroundProfile));
  EXPECT_FALSE(KitTest::DialogShown(kDisplayOptionsDialog));
  EXPECT_EQ(options.ShowLayerName, 1);
  EXPECT_EQ(options.ShowResultDeflection, 1);
}

TEST_F(DisplayOptionsDialogTest, LoadCaseAndLargestQcInEnglishUnits) {
  units = testing::UnitsOf(kUnitsEnglish);
  store->CptProfile.Selection = 1;
  Open();
  // 50 MPa / 0.09576 = 522.14 tsf, editable with a CPT chosen.
  EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), "522.14");
  EXPECT_EQ(KitTest::FieldState(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), kFieldEnabled);
  EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsMaxQcLabel),
            "Maximum Qc value (tsf)");
  ASSERT_TRUE(KitTest::Type(kDisplayOptionsDialog, kDisplayOptionsMaxQcField, "100"));
  ASSERT_TRUE(KitTest::Choose(kDisplayOptionsDialog, kDisplayOptionsLoadCaseCombo, 3));
  Press(kDisplayOptionsOk);
  EXPECT_NEAR(store->CptProfile.MaxQc, 9.576, 1e-12);  // 100 tsf x 0.09576
  EXPECT_EQ(options.ViewLoadCase, 3);
  EXPECT_EQ(store->NewLoadCase.AxialLoad, 300.0);
  EXPECT_EQ(store->NewLoadCase.ShearForce, 30.0);
  EXPECT_EQ(store->NewLoadCase.Moment, 3.0);
}

// The field shows two decimals of a converted value; OK without an edit
// must leave the stored value as it was, to the last bit.
TEST_F(DisplayOptionsDialogTest, UneditedLargestQcStaysExact) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    units = testing::UnitsOf(system);
    store->CptProfile.Selection = 1;
    store->CptProfile.MaxQc = 12.3456789012345;
    Open();
    Press(kDisplayOptionsClearAll);  // a get and put of the whole form on the way
    Press(kDisplayOptionsOk);
    EXPECT_EQ(store->CptProfile.MaxQc, 12.3456789012345) << system;
  }
}

TEST_F(DisplayOptionsDialogTest, ColourChosenOrCancelled) {
  Open();
  const int before = options.CptProfileColour;
  KitTest::CancelColour();
  EXPECT_EQ(Press(kDisplayOptionsColour).Refreshes, static_cast<unsigned>(kRefreshNone));
  EXPECT_EQ(options.CptProfileColour, before);
  KitTest::AnswerColour(KitRgb(10, 200, 30));
  EXPECT_EQ(Press(kDisplayOptionsColour).Refreshes, static_cast<unsigned>(kRefreshGroundProfile));
  EXPECT_EQ(options.CptProfileColour, KitRgb(10, 200, 30));
  EXPECT_EQ(KitTest::FieldColour(kDisplayOptionsDialog, kDisplayOptionsColourField, 2),
            KitRgb(10, 200, 30));
  ASSERT_EQ(KitTest::ColourChoosers().size(), 2u);
  EXPECT_EQ(KitTest::ColourChoosers()[1], "CPT Profile Color");
  // The colour chosen stays when OK applies the rest.
  Press(kDisplayOptionsOk);
  EXPECT_EQ(options.CptProfileColour, KitRgb(10, 200, 30));
}

}  // namespace
}  // namespace quelmar
