// An entry typed outside a field's own range, in the dialogs that store or
// compute from their fields: leaving the field shows the field's refusal,
// and so does the button that would store it; the typed text stays in the
// field, selected, and the model is as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/example_dialog_fixture.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "input/pile/pile_section_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "model/codes.h"
#include "pytools/py_curve_test_dialog.h"
#include "pytools/user_py_curves_dialog.h"
#include "input/soil/typical_values_dialog.h"
#include "views/display_options_dialog.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kSandSet = 6, kUnitWeightField = 1369;
constexpr int kEditMaterialSet = 1412;
constexpr int kCptOptionNkt = 1156;

class RangedFieldsTest : public app_test::ExampleDialogTest {
 protected:
  void Open(int dialog) {
    if (dialog == kDisplayOptionsDialog) {
      // The largest qc is typed only with a sounding chosen and its profile shown.
      if (App().Store->CptSoundings.Count == 0) ImportSounding();
      HideDialogs();
      App().Store->CptProfile.Selection = 1;
      App().ViewOptions.ShowCptProfile = 1;
      ASSERT_TRUE(OpenDialogModule(dialog));
    } else if (dialog == kCptOptionDialog || dialog == kCptManagerDialog) {
      if (App().Store->CptSoundings.Count == 0) ImportSounding();
      HideDialogs();
      if (dialog == kCptManagerDialog) {
        ASSERT_TRUE(OpenDialogModule(dialog));
      } else {
        const DialogModule* m = nullptr;
        for (const DialogModule* d : ProgramDialogs())
          if (d->Dialog == dialog) m = d;
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(OpenForTest(*m));
      }
    } else if (dialog == kUserPyCurvesDialog || dialog == kIntactRockDialogId) {
      ASSERT_TRUE(OpenDialogModule(kMaterialSetsDialogId));
      ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, kSandSet));
      Dispatch();
      ASSERT_TRUE(OpenDialogModule(dialog, kSandSet));
    } else if (dialog == kSoilMaterialDialogId || dialog == kPyTestDialog) {
      ASSERT_TRUE(OpenDialogModule(kMaterialSetsDialogId));
      ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, kSandSet));
      Dispatch();
      PressRouted(kMaterialSetsDialogId,
                  dialog == kPyTestDialog ? kMaterialSetsTest : kEditMaterialSet);
    } else {
      ASSERT_TRUE(OpenDialogModule(dialog));
    }
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(dialog));
  }
};

TEST_F(RangedFieldsTest, AnEntryOutsideTheRangeIsRefusedOnLeavingAndOnStoring) {
  struct Case {
    int dialog, field;
    const char* typed;
    int button;  // Apply or OK
    const char* message;
  };
  const Case cases[] = {
      // Within what a section may hold, below the field's own range.
      {kPileSectionDialog, kPoissonsRatioField, "0.005", kSectionOkButton,
       "Poisson's Ratio must be at least 0.01."},
      {kPileHeadLoadDialog, kPileHeadFields[0], "-5", kPileHeadOkButton,
       "Axial Load must be at least 0."},
      {kSoilMaterialDialogId, kUnitWeightField, "-1", kSoilMaterialApply,
       "Total Unit Weight must be at least 0 and at most 1000."},
      {kCptManagerDialog, kCptManagerOffset, "-1", kCptManagerOk,
       "Distance of CPT testing top from pile head must be at least 0 m."},
      {kCptOptionDialog, kCptOptionNkt, "0.5", kCptOptionOk,
       "Cone Factor, Nkt must be at least 1 and at most 50."},
      {kUserPyCurvesDialog, kUserPyCurvesPuTop, "-1", kUserPyCurvesOk,
       "Ultimate resistance at the layer top must be at least 0 kN/m."},
      // Any rate is a number the set can hold; the field's range keeps it from zero up.
      {kIntactRockDialogId, kIntactRockRate, "-1", kIntactRockOk,
       "Intact Rock Modulus - Rate of Change must be at least 0 kN/m\u00b3."},
      {kDisplayOptionsDialog, kDisplayOptionsMaxQcField, "-3", kDisplayOptionsOk,
       "Maximum Qc value must be at least 0 MPa."},
      {kPyTestDialog, kPyTestDepth, "-2", kPyTestApply, "Calculation Depth must be at least 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dialog) + " " + std::to_string(c.field) + " \"" + c.typed + "\"");
    UseUnits(kUnitsSI);
    Open(c.dialog);
    const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    // Typed, then the focus leaves the field.
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::Type(c.dialog, c.field, c.typed));
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    KitTest::AnswerMessageBox(1);
    PressRouted(c.dialog, c.button);
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 2);
    for (std::size_t i = boxes; i < boxes + 2; ++i)
      EXPECT_EQ(KitTest::MessageBoxes()[i].text, c.message);
    EXPECT_TRUE(KitTest::DialogShown(c.dialog));
    EXPECT_EQ(KitTest::FieldText(c.dialog, c.field), c.typed);
    EXPECT_EQ(KitTest::SelectedText(c.dialog, c.field), c.typed);
    EXPECT_TRUE(EncodeProjectFile(*App().Store) == before);
    HideDialogs();
  }
}

// Select All and Clear All rewrite the boxes, not the largest qc as typed:
// OK then refuses the entry the user sees.
TEST_F(RangedFieldsTest, DisplayOptionsBoxButtonsKeepTheTypedQc) {
  UseUnits(kUnitsSI);
  Open(kDisplayOptionsDialog);
  struct Case {
    int button;
    const char* typed;
  };
  for (const Case c : {Case{kDisplayOptionsClearAll, "-3"}, Case{kDisplayOptionsSelectAll, "-4"}}) {
    SCOPED_TRACE(c.button);
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::Type(kDisplayOptionsDialog, kDisplayOptionsMaxQcField, c.typed));
    Dispatch();
    PressRouted(kDisplayOptionsDialog, c.button);
    Dispatch();
    EXPECT_EQ(KitTest::FieldText(kDisplayOptionsDialog, kDisplayOptionsMaxQcField), c.typed);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerMessageBox(1);
    PressRouted(kDisplayOptionsDialog, kDisplayOptionsOk);
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitTest::MessageBoxes().back().text, "Maximum Qc value must be at least 0 MPa.");
    EXPECT_TRUE(KitTest::DialogShown(kDisplayOptionsDialog));
  }
}

// Every template's edit fields with a range of their own (spins keep their
// own behaviour; a read-only field takes no typing), by dialog.
std::map<int, std::set<int>> RangedEditFields() {
  const fs::path folder = fs::path(QUELMAR_SOURCE_DIR) / "src/resources/dialogs";
  const std::regex rangeLine(R"(^\s*(\d+)\s+range\s)");
  const std::regex editWidget(R"re(<widget class="QLineEdit"[^>]*>([\s\S]*?)</widget>)re");
  const std::regex kitId(R"(<number>(\d+)</number>)");
  std::map<int, std::set<int>> fields;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".ext") continue;
    const int dialog = std::stoi(e.path().stem().string().substr(3));
    std::set<int> ranged;
    std::ifstream ext(e.path());
    for (std::string line; std::getline(ext, line);) {
      std::smatch m;
      if (std::regex_search(line, m, rangeLine)) ranged.insert(std::stoi(m[1]));
    }
    if (ranged.empty()) continue;
    std::ifstream ui(fs::path(e.path()).replace_extension(".ui"));
    const std::string text((std::istreambuf_iterator<char>(ui)), {});
    for (auto it = std::sregex_iterator(text.begin(), text.end(), editWidget);
         it != std::sregex_iterator(); ++it) {
      const std::string body = (*it)[1];
      std::smatch id;
      if (!std::regex_search(body, id, kitId)) continue;
      if (body.find(R"(name="readOnly"><bool>true)") != std::string::npos) continue;
      if (ranged.count(std::stoi(id[1])) != 0) fields[dialog].insert(std::stoi(id[1]));
    }
  }
  return fields;
}

// A dialog given a ranged edit field must refuse an entry outside it; each
// such dialog is one whose refusal is tried (here or in the option dialogs'
// tests), or one the user never types into.
TEST_F(RangedFieldsTest, EveryDialogWithARangedEditFieldIsKnownToRefuse) {
  const std::set<int> refusing = {kPileSectionDialog, kPileHeadLoadDialog, kSoilMaterialDialogId,
                                  kCptManagerDialog, kCptOptionDialog, kUserPyCurvesDialog,
                                  kIntactRockDialogId, kDisplayOptionsDialog, kPyTestDialog,
                                  // Tried by the option dialogs' and the soil layers' tests.
                                  kSettlementDialog, kAnalysisSettingDialog, kSraOptionDialog,
                                  kPushoverOptionDialog, kLengthVariationOptionDialog,
                                  kSoilLayersDialogId};
  // Column templates of grids, and a dialog the program never shows.
  const std::set<int> untyped = {164, 218, 246, 248, 239};
  const std::map<int, std::set<int>> fields = RangedEditFields();
  EXPECT_GE(fields.size(), 15u);
  for (const auto& [dialog, ids] : fields) {
    EXPECT_TRUE(refusing.count(dialog) != 0 || untyped.count(dialog) != 0)
        << "dialog " << dialog << " has ranged edit fields, " << *ids.begin() << " first";
  }
}

}  // namespace
}  // namespace quelmar
