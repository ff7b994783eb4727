// A value typed into a cell of an input grid reaches the model when the
// dialog's next button is pressed: after Enter, and also when the button is
// pressed with the cell's editor still open. Each case starts the program,
// reaches its dialog as a user does and routes every event through the
// program's router. The headings the dialogs give their row labels are
// drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/end_to_end/end_to_end_steps.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "app/start_dialog.h"
#include "input/loads/load_case_page.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "input/options/analysis_options_dialog.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/pile/moment_curvature_import_dialog.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "pytools/user_py_curves_dialog.h"
#include "kit/gui/windows.h"
#include "model/codes.h"

namespace quelmar::e2e {
namespace {

// Drives input grids from a table: each row says how to open a dialog, which cell to edit, what to
// press next, and which model value must then hold what number. Params turns the rows into pairs
// of row index and Enter flag, and the single parameterized test runs one pair from a fresh
// project through to the comparison. The rows' lambdas call back into the fixture, so the fixture
// is declared before the row type. A second fixture opens two dialogs and checks the heading above
// their row labels.
class GridCommitTest;

// One row of the table. `typed` decides the path: with a text, `item` is ignored; with nullptr,
// the combo item `item` is chosen. `stored` reads the result back from the model after the button,
// and `want` is compared with it exactly, without tolerance.
struct GridCase {
  const char* name;
  // Runs on a new project with the start dialog closed, and must leave `dialog` shown. A failed
  // ASSERT inside a helper ends only that helper, so the test body checks for the dialog again
  // before it edits.
  std::function<void(GridCommitTest&)> reach;  // opens the dialog as a user does
  int dialog, grid, col, row;
  const char* typed;  // a text typed, or nullptr for a combo item chosen
  int item;
  int next;  // the button pressed next; 2 the close box
  std::function<double(const ModelStore&)> stored;
  double want;
};

// The inherited steps are protected and the table's lambdas are not members, so the steps they
// need are offered again here as public methods. The parameter is the index into Cases() and
// whether Enter follows the typed text.
class GridCommitTest : public EndToEndTest,
                       public ::testing::WithParamInterface<std::tuple<int, bool>> {
 public:
  void StartNew() {
    StartProgram("");
    Press(kStartDialog, kStartNewButton);
    ASSERT_FALSE(KitTest::DialogShown(kStartDialog));
  }
  void MenuCommand(int command) { Menu(command); }
  // Clicks a grid cell; the overload with two arguments clicks a plain control. Both pump
  // afterwards, so a dialog the click opens is there for the next step.
  void Click(int dialog, int grid, int col, int row) {
    ASSERT_TRUE(KitTest::ClickCell(dialog, grid, col, row));
    Pump();
  }
  void ChooseCell(int dialog, int grid, int col, int row, int item) {
    ASSERT_TRUE(KitTest::ChooseCell(dialog, grid, col, row, item));
    Pump();
  }
  void PressButton(int dialog, int button) { Press(dialog, button); }
  // Hides the inherited method of the same name, so the call must name the base class; unqualified
  // it would call itself without end.
  void Choose(int dialog, int control, int item) { EndToEndTest::Choose(dialog, control, item); }
  void Click(int dialog, int control) {
    ASSERT_TRUE(KitTest::Click(dialog, control));
    Pump();
  }
  void TypeField(int dialog, int control, const std::string& text) { Type(dialog, control, text); }
  void ShowLoadPage() {
    ASSERT_TRUE(KitTest::ChooseTab(kInputListTabs, kInputListTabControl, kLoadCaseListPage));
    Pump();
  }
};

const std::vector<GridCase>& Cases() {
  // Built at the first call and kept, so an index made by Params means the same row in the test
  // body. The first two rows make the same edit but read different layers: the bottom of layer 1,
  // and the top that Add gives the new layer 2, which shows whether -3 was taken before the layer
  // was made.
  static const std::vector<GridCase> cases = {
      {"soil layer bottom, then Add",
       [](GridCommitTest& t) { t.MenuCommand(kCmdDefineSoilLayers); }, kSoilLayersDialogId,
       kSoilLayersGrid, 4, 1, "-3", 0, kSoilLayersAdd,
       [](const ModelStore& s) { return s.Layers(1).BottomLevel; }, -3.0},
      {"the new layer starts at the typed bottom",
       [](GridCommitTest& t) { t.MenuCommand(kCmdDefineSoilLayers); }, kSoilLayersDialogId,
       kSoilLayersGrid, 4, 1, "-3", 0, kSoilLayersAdd,
       [](const ModelStore& s) { return s.Layers(2).TopLevel; }, -3.0},
      {"soil layer material set, then Add",
       [](GridCommitTest& t) { t.MenuCommand(kCmdDefineSoilLayers); }, kSoilLayersDialogId,
       kSoilLayersGrid, 2, 1, nullptr, 2, kSoilLayersAdd,
       [](const ModelStore& s) { return s.Layers(1).MaterialSet; }, 2.0},
      {"bending stiffness option, then OK",
       [](GridCommitTest& t) { t.MenuCommand(kCmdDefineBendingStiffness); },
       kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingOptionColumn, 1, nullptr,
       kBendingPlasticMoment, kBendingStiffnessOk,
       [](const ModelStore& s) { return s.Sections(1).BendingStiffnessOption; },
       double{kBendingPlasticMoment}},
      {"moment-curvature moment, then Apply",
       [](GridCommitTest& t) {
         // The row's option is set to moment-curvature before its action cell is clicked, as that
         // click is what opens the pairs dialog here.
         t.MenuCommand(kCmdDefineBendingStiffness);
         t.ChooseCell(kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingOptionColumn, 1,
                      kBendingMomentCurvature);
         t.Click(kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingActionColumn, 1);
       },
       kMomentCurvatureDialog, kMomentCurvatureGrid, 2, 2, "123.5", 0, kApplyPairsButton,
       [](const ModelStore& s) { return s.Sections(1).MomentCurvatureMoment(2); }, 123.5},
      {"pile-head axial load, then Apply",
       [](GridCommitTest& t) {
         t.ShowLoadPage();
         t.PressButton(kLoadCasePage, kLoadCaseTableButton);
       },
       kPileHeadLoadTableDialog, kPileHeadLoadGrid, 2, 1, "250", 0, kTableApplyButton,
       [](const ModelStore& s) { return s.LoadCases(1).AxialLoad; }, 250.0},
      {"point load force, then Add", [](GridCommitTest& t) { t.MenuCommand(kCmdDefinePointLoads); },
       154, 1130, 3, 1, "7", 0, 1335, [](const ModelStore& s) { return s.PointLoads(1).Force; },
       7.0},
      {"strut spring, then Apply", [](GridCommitTest& t) { t.MenuCommand(kCmdDefineStruts); }, 168,
       1345, 4, 1, "5", 0, 1341,
       [](const ModelStore& s) { return s.Restraints(1).RotationalStiffness; }, 5.0},
      {"node depth in the mesh editor, then OK",
       [](GridCommitTest& t) {
         // The manual mesh is chosen and given its element count before the node editor opens. The
         // grid row and the model index differ by one: the depth typed in row 2 is read back as
         // NodeDepths(1).
         t.MenuCommand(kCmdAnalysisOptions);
         t.Click(kAnalysisOptionsDialog, kManualMeshRadio);
         t.TypeField(kAnalysisOptionsDialog, kManualElementCountField, "5");
         t.PressButton(kAnalysisOptionsDialog, kEditNodePositionButton);
       },
       kMeshEditDialog, kMeshEditGrid, 2, 2, "0.5", 0, kMeshEditOkButton,
       [](const ModelStore& s) { return s.NodeDepths(1); }, 0.5},
      {"user p-y curve point, then Apply",
       [](GridCommitTest& t) {
         // The curve is put straight into the store before the dialog opens, so the grid has three
         // points to show. The edit then moves the second deflection from 0.05 to 0.07, still
         // between its neighbours 0.0 and 0.1.
         PyMaterialSet& set = App().Store->MaterialSets(2);
         set.Parameters = {18, 0, 0, 0, 0, 22, 0, 0};  // the user-defined curve
         set.SoilCategory = 3;
         set.UserPointCount = 3;
         const double y[] = {0.0, 0.05, 0.1}, p[] = {0.0, 0.8, 1.0};
         for (int i = 1; i <= 3; ++i) {
           // The model's points count from 1 and the arrays from 0.
           set.UserDeflection(i) = y[i - 1];
           set.UserResistance(i) = p[i - 1];
         }
         t.MenuCommand(kCmdDefineSoilMaterials);
         t.Choose(kMaterialSetsDialogId, kMaterialSetsList, 2);
         t.PressButton(kMaterialSetsDialogId, kMaterialSetsEdit);
         t.PressButton(kSoilMaterialDialogId, kSoilMaterialUserCurves);
       },
       kUserPyCurvesDialog, kUserPyCurvesGrid, 2, 2, "0.07", 0, kUserPyCurvesApply,
       [](const ModelStore& s) { return s.MaterialSets(2).UserDeflection(2); }, 0.07},
      {"CPT reading, then the close box",
       [](GridCommitTest& t) {
         // A sounding with three readings is placed in the store first. Reading 2 starts with Qc
         // 2.0 * 2 = 4, so finding 20 afterwards can only come from the edit.
         ModelStore& s = *App().Store;
         s.CptSoundings.Count = 1;
         CptSounding& c = s.CptSoundings(1);
         c.FileName = "Quay";
         c.ReadingCount = 3;
         for (int i = 1; i <= 3; ++i) {
           c.Depth(i) = 0.5 * i;
           c.Qc(i) = 2.0 * i;
           c.Fs(i) = 10.0 * i;
           c.U2(i) = 0.0;
         }
         t.MenuCommand(kCmdCptManager);
         t.Choose(kCptManagerDialog, kCptManagerList, 1);
         t.PressButton(kCptManagerDialog, kCptManagerEdit);
       },
       kCptEditDialog, kCptEditGrid, 3, 2, "20", 0, 2,
       [](const ModelStore& s) { return s.CptSoundings(1).Qc(2); }, 20.0},
  };
  return cases;
}

TEST_P(GridCommitTest, TypedValueIsInTheModelAfterTheNextButton) {
  const auto [index, enter] = GetParam();
  const GridCase& c = Cases()[static_cast<std::size_t>(index)];
  SCOPED_TRACE(std::string(c.name) + (enter ? ", after Enter" : ", the editor open"));
  StartNew();
  c.reach(*this);
  ASSERT_TRUE(KitTest::DialogShown(c.dialog));
  if (c.typed != nullptr) {
    // Without Enter nothing is pumped here, so the button press meets the cell's editor still
    // open.
    ASSERT_TRUE(KitTest::EditCell(c.dialog, c.grid, c.col, c.row, c.typed, enter));
    if (enter) Pump();
  } else {
    ChooseCell(c.dialog, c.grid, c.col, c.row, c.item);
  }
  // The value 2 is a marker in the table and is not passed to Press; the window's close box is
  // used instead.
  if (c.next == 2) {  // the close box
    ASSERT_TRUE(KitTest::CloseBox(c.dialog));
    Pump();
  } else {
    Press(c.dialog, c.next);
  }
  // Exact equality: a text such as "0.07" must reach the store as the same double as the literal
  // in the table.
  EXPECT_EQ(c.stored(*App().Store), c.want);
  // A value that was stored but raised a message on the way also fails.
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
}

// Every case after Enter; a typed one also with its editor left open (a
// combo item is taken as it is chosen).
std::vector<std::tuple<int, bool>> Params() {
  std::vector<std::tuple<int, bool>> params;
  for (int i = 0; i < static_cast<int>(Cases().size()); ++i) {
    params.emplace_back(i, true);
    if (Cases()[static_cast<std::size_t>(i)].typed != nullptr) params.emplace_back(i, false);
  }
  return params;
}

// The eleven rows give 20 tests: nine typed rows run twice, and the two combo rows once.
INSTANTIATE_TEST_SUITE_P(InputGrids, GridCommitTest, ::testing::ValuesIn(Params()));

class RowLabelHeadingTest : public EndToEndTest {
 protected:
  // The heading shows whole above the row labels.
  static void ExpectDrawn(int dialog, int grid, const std::string& heading) {
    EXPECT_EQ(KitTest::ColumnHeading(dialog, grid, 0), heading) << dialog;
    // The 6 is a margin beyond the text's own width, so a column that only just holds the heading
    // fails.
    EXPECT_GE(KitTest::ColumnWidth(dialog, grid, 0),
              KitTest::GridTextWidth(dialog, grid, heading, true) + 6)
        << dialog;
    // Text and width can both be right with nothing painted, so the drawn heading is checked as
    // well.
    EXPECT_GT(KitTest::HeadingInk(dialog, grid, 0), 0) << dialog;
  }
};

TEST_F(RowLabelHeadingTest, MomentCurvatureRowsAndTheImportPreviewNameTheirRows) {
  StartProgram("");
  Press(kStartDialog, kStartNewButton);
  Menu(kCmdDefineBendingStiffness);
  ASSERT_TRUE(KitTest::ChooseCell(kBendingStiffnessDialog, kBendingStiffnessGrid,
                                  kBendingOptionColumn, 1, kBendingMomentCurvature));
  Pump();
  ASSERT_TRUE(
      KitTest::ClickCell(kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingActionColumn, 1));
  Pump();
  ASSERT_TRUE(KitTest::DialogShown(kMomentCurvatureDialog));
  ExpectDrawn(kMomentCurvatureDialog, kMomentCurvatureGrid, "No");

  const std::filesystem::path file = folder_ / "curve.csv";
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the import reads it.
  std::ofstream(file) << "Curvature,Moment\n0,0\n0.01,100\n0.02,150\n";
  // The file chooser's answer is set before the press, because the chooser opens while the press
  // is being handled.
  KitTest::AnswerFile(file.string());
  Press(kMomentCurvatureDialog, kImportFileButton);
  ASSERT_TRUE(KitTest::DialogShown(kMomentCurvatureImportDialog));
  ExpectDrawn(kMomentCurvatureImportDialog, kImportPreviewGrid, "Line");
}

}  // namespace
}  // namespace quelmar::e2e
