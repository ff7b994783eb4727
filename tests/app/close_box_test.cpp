// The close box of the input dialogs, on the example project through the
// program's routers, for every dialog of the close-box table that a user can
// type into without a run: a valid change then the close box is stored (the
// dialog opened again shows it); an invalid change then the close box offers
// to stay (the dialog stays up, nothing stored) or to leave (the dialog goes,
// the model is byte for byte what it was before the typing).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/example_dialog_fixture.h"
#include "app/ground_profile_labels.h"
#include "app/model_finite.h"
#include "input/loads/core/node_load_tables.h"
#include "input/loads/design_approach_dialog.h"
#include "input/loads/node_load_dialogs.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "input/options/core/special_analysis_forms.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "app/main_window.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/grids.h"
#include "ui/close_box.h"
#include "views/ground_profile.h"

namespace quelmar {
namespace {

constexpr int kStay = 1;   // OK of the refusal: correct the value
constexpr int kLeave = 0;  // Cancel of the refusal: leave without storing

// Rows of the table this test does not reach, with the reason.
const std::map<int, const char*> kNotTyped = {
    {101, "text fields only: nothing refuses"},
    {104, "options the kit ranges: nothing refuses"},
    {161, "display options: settings of the view, not the model"},
    {165, "user p-y curve: its own test (user_py_curves_dialog_test)"},
    {168, "same rows as the other node-load dialogs"},
    {205, "mesh depths: refusals are the mesh editor's own"},
    {216, "a combo per section: nothing typed"},
    {219, "opens only for a section with moment-curvature pairs"},
    {230, "opens only from the result charts, after a run"},
    {231, "stores into the soil material dialog's field"},
    {239, "never shown"},
    {243, "stores into the soil material dialog's field"},
    {245, "a combo per load case: nothing typed"},
    {249, "opens only from the CPT plots"},
    {254, "opens only from the 3D results window, after a run"},
    {267, "opens only from the result charts, after a run"},
    {268, "check boxes and a ranged spin: nothing refuses"},
    {269, "opens only from the result charts, after a run"},
    {272, "opens only from the result charts, after a run"},
    {273, "stores into the soil material dialog's field"},
};

struct Case {
  int dialog, mode;
  int control, column, row;  // column 0: a field
  const char* valid;
  double shown;         // what the valid text reads back as
  const char* invalid;  // nullptr: the kit's range takes back anything invalid
};

class CloseBoxTest : public app_test::ExampleDialogTest {
 protected:
  void Open(const Case& c, bool first) {
    if (c.dialog == kCptManagerDialog || c.dialog == kCptOptionDialog ||
        c.dialog == kCptEditDialog) {
      if (App().Store->CptSoundings.Count == 0) {
        ImportSounding();
        HideDialogs();
      }
    }
    if (c.dialog == kCptOptionDialog || c.dialog == kCptEditDialog) {
      for (const DialogModule* d : ProgramDialogs()) {
        if (d->Dialog == c.dialog) ASSERT_TRUE(OpenForTest(*d));
      }
      return;
    }
    if (c.dialog == kSoilMaterialDialogId) {
      ASSERT_TRUE(OpenDialogModule(kMaterialSetsDialogId));
      ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, c.mode));
      Dispatch();
      PressRouted(kMaterialSetsDialogId, app_test::kEditMaterialSetButton);
    } else {
      ASSERT_TRUE(OpenDialogModule(c.dialog, c.mode));
    }
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(c.dialog));
    if (const NodeLoadFamily* f = NodeLoadFamilyOfDialog(c.dialog); f != nullptr && first) {
      PressRouted(c.dialog, f->Add);  // a row to type into
      Dispatch();
    }
    if (c.dialog == kGroupEffectDialog) {
      ASSERT_TRUE(KitTest::Click(c.dialog, 1114));  // user-defined p-multipliers
      Dispatch();
    }
  }
  bool Type(const Case& c, const std::string& text) {
    const bool typed = c.column == 0
                           ? KitTest::Type(c.dialog, c.control, text)
                           : KitTest::EditCell(c.dialog, c.control, c.column, c.row, text);
    Dispatch();
    return typed;
  }
  double Shown(const Case& c) {
    WDialogSelect(c.dialog);
    double v = 0.0;
    if (c.column == 0)
      WDialogGetDouble(c.control, v);
    else
      WGridGetCellDouble(c.control, c.column, c.row, v);
    return v;
  }
  void Close(int dialog) {
    ASSERT_TRUE(KitTest::CloseBox(dialog));
    Dispatch();
  }
};

std::vector<Case> Cases() {
  const auto family = [](SpecialAnalysisKind k) { return SpecialAnalysisFamilyOf(k); };
  std::vector<Case> cases = {
      {kPileSectionDialog, 0, kDimensionFields[0], 0, 0, "1.5", 1.5, ""},
      {kPileHeadLoadDialog, 0, kPileHeadFields[0], 0, 0, "1234", 1234, ""},
      {kPileHeadLoadTableDialog, 0, kPileHeadLoadGrid, 2, 1, "1234", 1234, "1e308"},
      {kGroupEffectDialog, 0, 1117, 2, 1, "0.8", 0.8, ""},
      {kSlopeBatterDialog, 0, 1075, 0, 0, "1", 1, nullptr},
      {kSurchargeDialog, 0, 1358, 3, 1, "12", 12, "1e308"},
      {kSettlementDialog, 0, 1525, 0, 0, "0.7", 0.7, ""},
      {kAnalysisSettingDialog, 0, 1159, 0, 0, "0.0002", 0.0002, nullptr},
      {kEditDesignApproachDialog, 1, kMaterialFactorGrid, 2, 3, "1.3", 1.3, ""},
      {kSoilLayersDialogId, 0, kSoilLayersWaterDepth, 0, 0, "2.5", 2.5, ""},
      {kSoilMaterialDialogId, 6, 1370, 0, 0, "33", 33, "90"},
      {kPlasticMomentDialog, 0, kPlasticMomentField, 0, 0, "500", 500, ""},
      {kCptManagerDialog, 0, kCptManagerOffset, 0, 0, "1.5", 1.5, ""},
      {kCptOptionDialog, 0, 1051, 0, 0, "0.7", 0.7, ""},
      {kCptEditDialog, 0, kCptEditGrid, 3, 2, "1.25", 1.25, "-0.5"},
  };
  for (NodeLoadKind k : {NodeLoadKind::Point, NodeLoadKind::Displacement, NodeLoadKind::Line}) {
    const NodeLoadFamily& f = NodeLoadFamilyOf(k);
    cases.push_back({f.Dialog, 0, f.Grid, 3, 1, "0.25", 0.25, "1e308"});
  }
  for (SpecialAnalysisKind k :
       {SpecialAnalysisKind::StrengthReduction, SpecialAnalysisKind::Pushover,
        SpecialAnalysisKind::LengthVariation, SpecialAnalysisKind::StiffnessMatrix})
    cases.push_back({family(k).Dialog, 0, family(k).Increments, 0, 0, "7", 7, nullptr});
  return cases;
}

TEST_F(CloseBoxTest, EveryRowOfTheTableIsReachedOrSaysWhyNot) {
  std::set<int> reached;
  for (const Case& c : Cases()) reached.insert(c.dialog);
  for (const CloseBoxRow& row : CloseBoxTable()) {
    EXPECT_TRUE(reached.count(row.Dialog) + kNotTyped.count(row.Dialog) == 1)
        << row.Dialog << " " << row.Caption;
    // The close box stands for a button of the dialog.
    const DialogModule* m = FindDialogModule(ProgramDialogs(), row.Dialog);
    ASSERT_NE(m, nullptr) << row.Dialog;
    ASSERT_NE(m->Button, nullptr) << row.Dialog;
    if (row.StoreButton != kCloseBoxButton) {
      bool listed = false;
      for (int ctl : m->Controls) listed |= ctl == row.StoreButton;
      EXPECT_TRUE(listed) << row.Dialog << " has no button " << row.StoreButton;
    }
  }
  for (const Case& c : Cases()) EXPECT_NE(FindCloseBoxRow(c.dialog), nullptr) << c.dialog;
}

TEST_F(CloseBoxTest, AValidChangeIsStoredAnInvalidOneOffersToStayOrToLeave) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::to_string(c.dialog) + " \"" + c.valid + "\"");
    const std::size_t boxes = KitTest::MessageBoxes().size();
    Open(c, true);
    ASSERT_TRUE(Type(c, c.valid));
    Close(c.dialog);
    EXPECT_FALSE(KitTest::DialogShown(c.dialog));
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes);
    Open(c, false);
    EXPECT_NEAR(Shown(c), c.shown, 1e-9 * std::fabs(c.shown)) << "not stored";

    if (c.invalid == nullptr) {
      HideDialogs();
      continue;
    }
    const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
    ASSERT_TRUE(Type(c, c.invalid));
    const std::string typed = c.column == 0
                                  ? KitTest::FieldText(c.dialog, c.control)
                                  : KitTest::CellText(c.dialog, c.control, c.column, c.row);
    if (typed != c.invalid) {  // the kit's own range took the typing back
      ADD_FAILURE() << "\"" << c.invalid << "\" shows as \"" << typed << "\"";
      HideDialogs();
      continue;
    }
    KitTest::AnswerMessageBox(kStay);
    Close(c.dialog);
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    if (KitTest::MessageBoxes().size() != boxes + 1) {
      HideDialogs();
      continue;
    }
    // The material set's own warning says it in its words ("Press Cancel to
    // exit").
    EXPECT_NE(KitTest::MessageBoxes().back().text.find("Cancel to"), std::string::npos)
        << KitTest::MessageBoxes().back().text;
    // Where the row buttons stored rows at once, leaving cannot take them
    // back, and the words say so.
    const bool rowsStay =
        NodeLoadFamilyOfDialog(c.dialog) != nullptr || c.dialog == kPileHeadLoadTableDialog;
    // Leaving the soil layers takes them back to the opening, and says so.
    const std::string leaveWords = rowsStay                          ? kLeaveKeepingRows
                                   : c.dialog == kSoilLayersDialogId ? kSoilLayersLeaveWords
                                                                     : "leave without storing";
    if (c.dialog != kSoilMaterialDialogId) {
      EXPECT_NE(KitTest::MessageBoxes().back().text.find("Cancel to " + leaveWords + "."),
                std::string::npos)
          << KitTest::MessageBoxes().back().text;
    }
    EXPECT_TRUE(KitTest::DialogShown(c.dialog));
    EXPECT_TRUE(EncodeProjectFile(*App().Store) == before);

    KitTest::AnswerMessageBox(kLeave);
    Close(c.dialog);
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 2);
    EXPECT_FALSE(KitTest::DialogShown(c.dialog));
    EXPECT_TRUE(EncodeProjectFile(*App().Store) == before);
    EXPECT_TRUE(app_test::NonFiniteInputs(*App().Store).empty());
    HideDialogs();
  }
}

// The angle is typed and the close box pressed at once: the field commits
// only as the dialog hides, and that late commit must not bring it back.
TEST_F(CloseBoxTest, OnePressClosesTheSlopeDialogWhateverWasTyped) {
  constexpr int kBatterField = 1075, kSlopeField = 1078;
  for (const int field : {kBatterField, kSlopeField}) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(app_test::RunCommand(kCmdDefineSlopeAndBatter));
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(kSlopeBatterDialog));
    ASSERT_TRUE(KitTest::Type(kSlopeBatterDialog, field, "2.5", false));
    Close(kSlopeBatterDialog);
    Dispatch();
    EXPECT_FALSE(KitTest::DialogShown(kSlopeBatterDialog));
    const SiteData& site = App().Store->Site;
    EXPECT_EQ(field == kBatterField ? site.PileBatter : site.GroundSlope, 2.5);
  }
}

std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The soil layers' grid and row buttons write the store at once. Leaving the
// zero-thickness refusal of the close box takes the profile back to what the
// dialog opened with, the saved file included, and the ground profile is
// drawn again from it.
TEST_F(CloseBoxTest, LeavingTheZeroThicknessRefusalTakesTheLayersBack) {
  const std::filesystem::path project = folder_ / "example.kvx";
  ASSERT_TRUE(app_test::RunCommand(kCmdSave));
  Dispatch();
  const std::vector<char> saved = FileBytes(project);
  const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
  const int layers = App().Store->Layers.Count;
  ASSERT_GE(layers, 1);

  ASSERT_TRUE(OpenDialogModule(kSoilLayersDialogId));
  Dispatch();
  PressRouted(kSoilLayersDialogId, kSoilLayersAdd);
  Dispatch();
  ASSERT_EQ(App().Store->Layers.Count, layers + 1);
  // The bottom of layer 2 typed at its top: layer 2 (and all below) collapse.
  const double top2 = App().Store->Layers(2).TopLevel;
  ASSERT_TRUE(KitTest::EditCell(kSoilLayersDialogId, kSoilLayersGrid, 4, 2,
                                std::to_string(top2 * App().Units.LengthToDisplay)));
  Dispatch();
  ASSERT_TRUE(KitTest::ClickCell(kSoilLayersDialogId, kSoilLayersGrid, 2, 1));
  Dispatch();
  ASSERT_EQ(App().Store->Layers(2).Thickness, 0.0);

  // The picture is cleared, so only a new drawing shows layers in it.
  WDialogSelect(kGroundProfilePane);
  IGrSelect(kTargetPicture, kGroundProfilePicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
  ASSERT_EQ(app_test::GroundProfileLayerLabels(), 0);

  const std::size_t boxes = KitTest::MessageBoxes().size();
  KitTest::AnswerMessageBox(kLeave);
  Close(kSoilLayersDialogId);
  ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_NE(KitTest::MessageBoxes().back().text.find("zero thickness"), std::string::npos);
  // Leaving takes back more than what was typed since: the words say so.
  EXPECT_NE(KitTest::MessageBoxes().back().text.find(std::string("Cancel to ") +
                                                     kSoilLayersLeaveWords + "."),
            std::string::npos)
      << KitTest::MessageBoxes().back().text;
  EXPECT_FALSE(KitTest::DialogShown(kSoilLayersDialogId));
  EXPECT_TRUE(EncodeProjectFile(*App().Store) == before);
  EXPECT_EQ(app_test::GroundProfileLayerLabels(), layers);

  ASSERT_TRUE(app_test::RunCommand(kCmdSave));
  Dispatch();
  EXPECT_TRUE(FileBytes(project) == saved);
}

// After "stay" the refused entry is still in its field, selected for the
// correction, and stays there when the focus leaves, though the field's own
// range would take it back (it used to show the stored value again).
TEST_F(CloseBoxTest, AfterStayTheRefusedEntryStaysInItsFieldSelected) {
  const double stored = App().Store->Site.WaterTableDepth;
  ASSERT_TRUE(OpenDialogModule(kSoilLayersDialogId));
  Dispatch();
  for (const bool byCloseBox : {true, false}) {
    SCOPED_TRACE(byCloseBox ? "close box" : "OK");
    ASSERT_TRUE(KitTest::Type(kSoilLayersDialogId, kSoilLayersWaterDepth, "-2.5", false));
    KitTest::AnswerMessageBox(kStay);
    if (byCloseBox)
      Close(kSoilLayersDialogId);
    else
      PressRouted(kSoilLayersDialogId, kSoilLayersOk);
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(kSoilLayersDialogId));
    EXPECT_EQ(KitTest::FieldText(kSoilLayersDialogId, kSoilLayersWaterDepth), "-2.5");
    EXPECT_EQ(KitTest::SelectedText(kSoilLayersDialogId, kSoilLayersWaterDepth), "-2.5");
    EXPECT_EQ(KitTest::FocusField(kSoilLayersDialogId), kSoilLayersWaterDepth);
    ASSERT_TRUE(KitTest::FocusLeaves(kSoilLayersDialogId, kSoilLayersWaterDepth));
    Dispatch();
    EXPECT_EQ(KitTest::FieldText(kSoilLayersDialogId, kSoilLayersWaterDepth), "-2.5");
    EXPECT_EQ(App().Store->Site.WaterTableDepth, stored);
  }
  // Corrected, it is stored.
  ASSERT_TRUE(KitTest::Type(kSoilLayersDialogId, kSoilLayersWaterDepth, "2.5"));
  Dispatch();
  Close(kSoilLayersDialogId);
  EXPECT_FALSE(KitTest::DialogShown(kSoilLayersDialogId));
  EXPECT_EQ(App().Store->Site.WaterTableDepth, 2.5);
}

}  // namespace
}  // namespace quelmar
