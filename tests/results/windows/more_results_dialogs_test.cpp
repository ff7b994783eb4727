// The More Results dialogs opened offscreen on the six-load-case project:
// the multiple-load-case plots with Format Axis, plot settings and the CSV
// table; the special-analysis, pile-head, stiffness, load-settlement and
// tabulated results; the "Color" of "Plot Selection".
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "solver/run_status.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/plots_test_support.h"
#include "results/windows/results_window_test.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/special_results_rows.h"
#include "results/windows/more_results_dialogs.h"
#include "results/windows/multiple_load_case_dialog.h"
#include "results/windows/output_window.h"
#include "results/windows/plot_selection_dialog.h"
#include "results/windows/result_table_dialog.h"
#include "results/windows/tabulated_results_dialog.h"
#include "results/windows/user_data_dialog.h"

namespace quelmar::testing {
namespace {

// Base of the tests below. It raises the fixture's project to twelve load cases, all ticked for
// plotting, and calls a dialog module's Button, Field and Open handlers directly with a message
// filled in by hand, so a test gets the handler's outcome without an event loop. Each call makes
// its own context.
class MoreResultsTest : public ResultsWindowTest {
 protected:
  void SetUp() override {
    ResultsWindowTest::SetUp();
    store->LoadCases.Count = 12;
    for (int k = 1; k <= 12; ++k) store->PlotSelection.Selected(k) = 1;
  }
  // The button's id travels in value1, next to the dialog it belongs to; the outcome is returned
  // for tests that need to check it.
  DialogOutcome PressIn(const DialogModule& m, int button) {
    WindowMessage msg;
    msg.win = m.Dialog;
    msg.value1 = button;
    DialogContext ctx = Context();
    return m.Button(ctx, msg);
  }
  // A changed control travels in value2 and what happened to it in value3; the tests leave that at
  // 0 for a combo and pass 1 for a tick in the load-case grid.
  DialogOutcome Changed(const DialogModule& m, int control, int subCode = 0) {
    WindowMessage msg;
    msg.win = m.Dialog;
    msg.value2 = control;
    msg.value3 = subCode;
    DialogContext ctx = Context();
    return m.Field(ctx, msg);
  }
  // The meaning of mode is the module's own: the plot-setting dialog, for one, takes the load case
  // number there.
  void OpenModule(const DialogModule& m, int mode = 0) {
    DialogContext ctx = Context();
    m.Open(ctx, mode);
  }
  // Reads the check box in column 2 of a row. The start value of -1 keeps a read that fills in
  // nothing from passing for an unticked box. The multiple-load-case dialog stays selected
  // afterwards.
  int Tick(int row) {
    int on = -1;
    WDialogSelect(kMultipleLoadCaseDialog);
    WGridGetCellCheckBox(kMultipleLoadCaseGrid, 2, row, on);
    return on;
  }
};

TEST_F(MoreResultsTest, MultipleLoadCasePlotsOpenOnTheRememberedQuantity) {
  // Set before the dialog opens, since it is on opening that the remembered quantity is read.
  settings.Get<MultipleLoadCasePlotChoice>().Quantity = 9;
  store->PlotSelection.Selected(3) = 0;
  OpenModule(MultipleLoadCaseDialog());
  ASSERT_TRUE(KitTest::DialogShown(kMultipleLoadCaseDialog));
  const auto items = KitTest::MenuItems(kMultipleLoadCaseDialog, kMultipleQuantityCombo);
  ASSERT_EQ(items.size(), 11u);
  // The list is indexed from 0 and the quantities from 1, so items[8] is quantity 9.
  EXPECT_EQ(items[8], "9. Total Vertical Stress, SigmaV");
  std::string label;
  WDialogSelect(kMultipleLoadCaseDialog);
  WGridGetCellString(kMultipleLoadCaseGrid, 1, 12, label);
  EXPECT_EQ(label, "Load Case 12");  // the "Load Case" button of row 12
  EXPECT_EQ(KitTest::RowLabel(kMultipleLoadCaseDialog, kMultipleLoadCaseGrid, 12), "12");
  EXPECT_EQ(KitTest::ColumnHeading(kMultipleLoadCaseDialog, kMultipleLoadCaseGrid, 0), "No");
  EXPECT_EQ(Tick(3), 0);
  EXPECT_EQ(Tick(4), 1);
  EXPECT_EQ(KitTest::FieldText(kMultipleLoadCaseDialog, kMultipleMinLabel), "Min, SigmaV");
  EXPECT_EQ(KitTest::FieldText(kMultipleLoadCaseDialog, kMultipleMaxLabel), "Max, SigmaV");
  // The first drawing shows every load case, the unticked one too.
  const DisplayList& plot = PictureList(kMultipleLoadCaseDialog, kMultiplePicture);
  EXPECT_FALSE(plot.items.empty());

  // A new quantity: stored, drawn for the ticked rows, captions follow.
  KitTest::Choose(kMultipleLoadCaseDialog, kMultipleQuantityCombo, 3);
  // Choose picks the item and Changed passes the event to the handler, the pair used for combos
  // throughout these tests.
  EXPECT_TRUE(Changed(MultipleLoadCaseDialog(), kMultipleQuantityCombo).Handled);
  EXPECT_EQ(settings.Get<MultipleLoadCasePlotChoice>().Quantity, 3);
  EXPECT_EQ(KitTest::FieldText(kMultipleLoadCaseDialog, kMultipleMinLabel), "Min, BM");
  // The redraw copies the grid's ticks into the flags, and row 3 was unticked from the start, so
  // its flag has to stay 0.
  EXPECT_EQ(store->PlotSelection.Selected(3), 0);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
}

TEST_F(MoreResultsTest, SelectButtonsTickWithoutDrawingAndATickRedraws) {
  OpenModule(MultipleLoadCaseDialog());
  PressIn(MultipleLoadCaseDialog(), kMultipleSelectNoneButton);
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(Tick(r), 0) << r;
  EXPECT_EQ(store->PlotSelection.Selected(1), 1);  // the flags wait for a redraw
  // The answer has to be waiting before the press, because the warning is shown and answered
  // inside the handler.
  KitTest::AnswerMessageBox(1);
  PressIn(MultipleLoadCaseDialog(), kMultipleApplyButton);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "No load case has been selected for the plot. Please select at least one load case "
            "to continue.");
  // The ticks are stored before the empty selection is refused, so the flag is 0 even though the
  // plot was turned down.
  EXPECT_EQ(store->PlotSelection.Selected(1), 0);

  WDialogSelect(kMultipleLoadCaseDialog);
  WGridPutCellCheckBox(kMultipleLoadCaseGrid, 2, 5, 1);
  // Ticking row 5 alone redraws at once and stores the grid as it now stands: flag 5 is set, flag
  // 4 stays 0, and one ticked row is enough to keep the warning away.
  Changed(MultipleLoadCaseDialog(), kMultipleLoadCaseGrid, 1);
  EXPECT_EQ(store->PlotSelection.Selected(5), 1);
  EXPECT_EQ(store->PlotSelection.Selected(4), 0);
  EXPECT_EQ(KitTest::MessageBoxes().size(), 1u);

  PressIn(MultipleLoadCaseDialog(), kMultipleSelectAllButton);
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(Tick(r), 1) << r;
}

TEST_F(MoreResultsTest, LoadCaseButtonOpensItsPlotSetting) {
  OpenModule(MultipleLoadCaseDialog());
  struct Case {
    int column;
    int row;
    int opens;
  };
  // Rows past the twelve load cases, and before the first, are ignored.
  for (const Case& c :
       {Case{1, 12, kEditPlotSettingDialog}, Case{1, 1, kEditPlotSettingDialog}, Case{1, 13, 0},
        Case{1, 101, 0}, Case{1, 10000, 0}, Case{1, 0, 0}, Case{1, -1, 0}, Case{2, 4, 0}}) {
    WindowMessage msg;
    msg.win = kMultipleLoadCaseDialog;
    msg.value1 = kMultipleLoadCaseGrid;
    // A grid message gives the column in x and the row in y. Column 1 holds the "Load Case"
    // buttons, so a press in column 2, the tick, opens nothing.
    msg.x = c.column;
    msg.y = c.row;
    DialogContext ctx = Context();
    // The handler's outcome names the dialog to open and the mode to open it with, here the row's
    // load case; the test opens it by hand further down.
    const DialogOutcome o = MultipleLoadCaseDialog().Grid(ctx, msg);
    EXPECT_EQ(o.OpenDialog, c.opens) << c.row;
    if (o.OpenDialog != 0) {
      EXPECT_EQ(o.OpenMode, c.row);
    }
  }
  store->LineStyles.LineType(12) = 1;
  store->LineStyles.Thickness(12) = 4;
  OpenModule(EditPlotSettingDialog(), 12);
  EXPECT_EQ(KitTest::DialogTitle(kEditPlotSettingDialog), "Edit Plot Setting - Load Case 12");
  EXPECT_EQ(KitTest::FieldText(kEditPlotSettingDialog, kEditPlotThicknessSpin), "4");
  // Combo items count from 1 and line types from 0, so the first item stores 0. The type was set
  // to 1 above to make that change visible.
  KitTest::Choose(kEditPlotSettingDialog, kEditPlotLineTypeCombo, 1);
  Changed(EditPlotSettingDialog(), kEditPlotLineTypeCombo);
  EXPECT_EQ(store->LineStyles.LineType(12), 0);
  KitTest::AnswerColour(0x123456);
  PressIn(EditPlotSettingDialog(), kEditPlotColourButton);
  EXPECT_EQ(store->LineStyles.Colour(12), 0x123456);
}

TEST_F(MoreResultsTest, FormatAxisAppliesRoundedLevelsAndRefusesAnEmptyRange) {
  // The quantity picks the row of AxisLevels that Format Axis edits, which is why the checks below
  // read row 3.
  settings.Get<MultipleLoadCasePlotChoice>().Quantity = 3;
  OpenModule(MultipleLoadCaseDialog());
  OpenModule(FormatAxisDialog());
  ASSERT_TRUE(KitTest::DialogShown(kFormatAxisDialog));
  WDialogSelect(kFormatAxisDialog);
  WDialogPutDouble(kFormatAxisMinField, 0.0);
  WDialogPutDouble(kFormatAxisMaxField, 10.0);
  PressIn(FormatAxisDialog(), kFormatAxisApplyButton);
  // Column 1 holds the lowest level and column 7 the highest, six intervals apart. A maximum of 10
  // is raised to 12, which makes six intervals of 2 from 0.
  EXPECT_EQ(store->AxisLevels(0)(3, 7), 12.0);
  // The field is rewritten with the level in use, so the dialog does not go on showing the 10 that
  // was typed.
  EXPECT_EQ(KitTest::FieldText(kFormatAxisDialog, kFormatAxisMaxField), "12.000");

  WDialogSelect(kFormatAxisDialog);
  // Equal ends leave no range to divide. OK then warns, keeps the dialog open and leaves the
  // levels of the last good Apply, 0 and 12, in place.
  WDialogPutDouble(kFormatAxisMinField, 5.0);
  WDialogPutDouble(kFormatAxisMaxField, 5.0);
  KitTest::AnswerMessageBox(1);
  PressIn(FormatAxisDialog(), kFormatAxisOkButton);
  EXPECT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_TRUE(KitTest::DialogShown(kFormatAxisDialog));
  EXPECT_EQ(store->AxisLevels(0)(3, 1), 0.0);
  EXPECT_EQ(store->AxisLevels(0)(3, 7), 12.0);

  WDialogSelect(kFormatAxisDialog);
  // A range wholly below zero is accepted: from -40 to -10 is 30, or six intervals of 5, so the
  // minimum stays as typed. OK also closes the dialog.
  WDialogPutDouble(kFormatAxisMinField, -40.0);
  WDialogPutDouble(kFormatAxisMaxField, -10.0);
  PressIn(FormatAxisDialog(), kFormatAxisOkButton);
  EXPECT_FALSE(KitTest::DialogShown(kFormatAxisDialog));
  EXPECT_EQ(store->AxisLevels(0)(3, 1), -40.0);
}

// Cuts the project down to two load cases and three nodes with known moments, so that the whole
// text of the saved file can be compared, and opens the result table after the multiple-load-case
// dialog. Every test gets an empty folder of its own, removed again at the end.
class CsvTest : public MoreResultsTest {
 protected:
  void SetUp() override {
    MoreResultsTest::SetUp();
    // Overrides the twelve load cases set by the base class, so it has to come after its SetUp.
    store->LoadCases.Count = 2;
    // Two elements have three nodes, 0 to 2, here at depths 0, 5 and 10.
    store->Options.PileElementCount = 2;
    for (int i = 0; i <= 2; ++i) store->NodeDepths(i) = 5.0 * i;
    // Each moment tells its origin: 100 * c + i gives 201 for node 1 of load case 2.
    for (int c = 1; c <= 2; ++c)
      for (int i = 0; i <= 2; ++i) store->Results.BendingMoment(c)(i) = 100.0 * c + i;
    settings.Get<MultipleLoadCasePlotChoice>().Quantity = 3;
    // The folder is named after the running test, so two tests of this class do not share one;
    // what an earlier run left there is cleared first.
    folder = std::filesystem::temp_directory_path() /
             (std::string("quelmar_results_csv_") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    OpenModule(MultipleLoadCaseDialog());
    DialogContext ctx = Context();
    ShowMultipleLoadCaseTableCommand(ctx, 0);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    MoreResultsTest::TearDown();
  }
  std::filesystem::path folder;
};

// The unit row carries no label; the node rows count from 1 at the head.
TEST_F(CsvTest, UnitRowHasNoLabelAndNodeRowsCountFromOne) {
  const std::string unitRow = KitTest::RowLabel(kResultTableDialog, kResultTableGrid, 1);
  EXPECT_TRUE(std::none_of(unitRow.begin(), unitRow.end(), [](char c) {
    return c >= '0' && c <= '9';
  })) << unitRow;
  EXPECT_EQ(KitTest::RowLabel(kResultTableDialog, kResultTableGrid, 2), "1");
  // Grid row 4 is the third node, because row 1 is taken by the units.
  EXPECT_EQ(KitTest::RowLabel(kResultTableDialog, kResultTableGrid, 4), "3");
}

TEST_F(CsvTest, SavesTheTableAndOpensIt) {
  ASSERT_TRUE(KitTest::DialogShown(kResultTableDialog));
  EXPECT_EQ(KitTest::DialogTitle(kResultTableDialog), "Tabulated results for multiple load cases");
  const std::string file = (folder / "moments.csv").string();
  KitTest::AnswerFile(file);
  PressIn(ResultTableDialog(), kResultTableCsvButton);
  ASSERT_EQ(KitTest::FileChoosers().size(), 1u);
  EXPECT_EQ(KitTest::FileChoosers()[0].flags, 43);
  // Read as binary so that the carriage returns and line feeds are compared as they were written,
  // on platforms that would translate them too.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "\"Depth\",\"Load Case 1\",\"Load Case 2\"\r\n"
            "\"(m)\",\"BM (kN.m)\",\"BM (kN.m)\"\r\n"
            "\"0.000\",\"100.000\",\"200.000\"\r\n"
            "\"5.000\",\"101.000\",\"201.000\"\r\n"
            "\"10.000\",\"102.000\",\"202.000\"\r\n");
  // A saved file is handed on to be opened, once, under the name chosen.
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  EXPECT_EQ(KitTest::Opened()[0].target, file);
}

TEST_F(CsvTest, CancelledOrUnwritableSavesNothingAndOpensNothing) {
  KitTest::CancelFile();
  PressIn(ResultTableDialog(), kResultTableCsvButton);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // The subfolder is not created, so the file cannot be opened for writing there.
  const std::string bad = (folder / "missing" / "t.csv").string();
  KitTest::AnswerFile(bad);
  KitTest::AnswerMessageBox(1);
  PressIn(ResultTableDialog(), kResultTableCsvButton);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find(bad), std::string::npos);
  EXPECT_TRUE(KitTest::Opened().empty());
}

TEST_F(MoreResultsTest, SpecialResultsListConvergedStepsOrSayThereAreNone) {
  // Three steps from 0 to 3, so step k stands at k. Status 107 marks a converged step; step 2 gets
  // 104 and must be left out.
  store->SpecialResults.Pushover.Range = {3, 0.0, 3.0};
  for (int k = 1; k <= 3; ++k) {
    store->SpecialResults.Pushover.Status(k) = k == 2 ? 104 : 107;
    store->SpecialResults.Pushover.TopUx(k) = 0.01 * k;
    store->SpecialResults.Pushover.MaxBM(k) = 100.0 * k;
  }
  DialogContext ctx = Context();
  ShowSpecialResultsCommand(ctx, kPushoverResultsKind);
  ASSERT_TRUE(KitTest::DialogShown(kSpecialResultsDialog));
  EXPECT_EQ(KitTest::DialogTitle(kSpecialResultsDialog), "Pushover Analysis Results");
  // Row 2 holds step 3, not step 2: 0 + 3 * 3 / 3 = 3.0.
  EXPECT_EQ(KitTest::CellText(kSpecialResultsDialog, kSpecialResultsGrid, 1, 2), "3.00000");
  EXPECT_EQ(KitTest::ColumnHeading(kSpecialResultsDialog, kSpecialResultsGrid, 2), "Top Ux (m)");
  KitTest::Choose(kSpecialResultsDialog, kSpecialResultsCombo, 2);
  Changed(SpecialResultsDialog(), kSpecialResultsCombo);
  EXPECT_EQ(KitTest::ColumnHeading(kSpecialResultsDialog, kSpecialResultsGrid, 2), "Max BM (kN.m)");
  EXPECT_EQ(KitTest::CellText(kSpecialResultsDialog, kSpecialResultsGrid, 2, 2), "300.000");
  PressIn(SpecialResultsDialog(), 2);
  EXPECT_FALSE(KitTest::DialogShown(kSpecialResultsDialog));

  KitTest::AnswerMessageBox(1);
  // No table was filled in for this kind, so the command gives a message and opens no window.
  ShowSpecialResultsCommand(ctx, kSraResultsKind);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Information");
  EXPECT_FALSE(KitTest::DialogShown(kSpecialResultsDialog));
  // The length variation without a table says so in the same words.
  KitTest::AnswerMessageBox(1);
  ShowSpecialResultsCommand(ctx, kLengthVariationResultsKind);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  EXPECT_EQ(KitTest::MessageBoxes()[1].title, "Information");
  EXPECT_EQ(KitTest::MessageBoxes()[1].text,
            "No pile length variation analysis results are available for displaying. Please "
            "check the input files.");
  EXPECT_FALSE(KitTest::DialogShown(kSpecialResultsDialog));
}

// A pushover whose steps from 2.0 on went past the deflection limit: the
// grid lists the nine converged steps and the note beside it names the six
// that are not there, whole at the window's size; after a run whose every
// step converged the note is empty.
TEST_F(MoreResultsTest, SpecialResultsNameTheFailedStepsBesideTheGrid) {
  PushoverResults& p = store->SpecialResults.Pushover;
  // Fifteen steps of 0.1 from 1.0 to 2.5; step k stands at 1.0 + 0.1 * k, so step 9 is 1.9 and
  // step 10, the first that failed, 2.0.
  p.Range = {15, 1.0, 2.5};
  for (int k = 1; k <= 15; ++k) {
    p.Status(k) = k <= 9 ? 107 : 106;
    // Failed steps repeat the last converged displacement, so only the status tells them apart
    // from converged ones.
    p.TopUx(k) = 0.001 * (k <= 9 ? k : 9);
  }
  DialogContext ctx = Context();
  ShowSpecialResultsCommand(ctx, kPushoverResultsKind);
  ASSERT_TRUE(KitTest::DialogShown(kSpecialResultsDialog));
  EXPECT_EQ(KitTest::GridRowCount(kSpecialResultsDialog, kSpecialResultsGrid), 9);
  EXPECT_EQ(KitTest::CellText(kSpecialResultsDialog, kSpecialResultsGrid, 1, 9), "1.90000");
  EXPECT_EQ(KitTest::FieldText(kSpecialResultsDialog, kSpecialResultsFailedNote),
            "Not converged, not listed: steps 10 to 15 of 15.");
  // CutTexts returns the texts that do not fit their controls; empty means the note shows whole.
  EXPECT_TRUE(KitTest::CutTexts(kSpecialResultsDialog).empty());
  // Another plot choice keeps the note.
  KitTest::Choose(kSpecialResultsDialog, kSpecialResultsCombo, 3);
  Changed(SpecialResultsDialog(), kSpecialResultsCombo);
  EXPECT_EQ(KitTest::FieldText(kSpecialResultsDialog, kSpecialResultsFailedNote),
            "Not converged, not listed: steps 10 to 15 of 15.");
  PressIn(SpecialResultsDialog(), 2);

  // Many ranges of 1000 steps (100, 102..199, 300, 302..399, ... 900,
  // 902..999): four are named, the rest counted, and the note still fits.
  p.Range = {1000, 1.0, 2.0};
  // A step fails when its hundreds are odd and its last two digits are not 01. That is 99 steps in
  // each of five hundreds, 495 in all; the four ranges named hold 2 * 99 = 198, which leaves 495 -
  // 198 = 297.
  for (int k = 1; k <= 1000; ++k) p.Status(k) = (k / 100) % 2 == 1 && k % 100 != 1 ? 106 : 107;
  ShowSpecialResultsCommand(ctx, kPushoverResultsKind);
  EXPECT_EQ(KitTest::FieldText(kSpecialResultsDialog, kSpecialResultsFailedNote),
            "Not converged, not listed: steps 100, 102 to 199, 300, 302 to 399 and 297 more of "
            "1000.");
  EXPECT_TRUE(KitTest::CutTexts(kSpecialResultsDialog).empty());
  PressIn(SpecialResultsDialog(), 2);

  p.Range = {15, 1.0, 2.5};
  // Steps 1 to 9 are converged already, because k / 100 is 0 for them in the loop above.
  for (int k = 10; k <= 15; ++k) p.Status(k) = 107;
  ShowSpecialResultsCommand(ctx, kPushoverResultsKind);
  EXPECT_EQ(KitTest::GridRowCount(kSpecialResultsDialog, kSpecialResultsGrid), 15);
  EXPECT_EQ(KitTest::FieldText(kSpecialResultsDialog, kSpecialResultsFailedNote), "");
  PressIn(SpecialResultsDialog(), 2);
}

// A length variation whose first three lengths did not converge: the grid
// lists steps 4 to 8, each row labelled with its step, under the note that
// names steps 1 to 3, so no row reads as a step that failed.
TEST_F(MoreResultsTest, SpecialResultRowsAreLabelledWithTheirSteps) {
  LengthVariationResults& t = store->SpecialResults.LengthVariation;
  // Seven increments make eight lengths, 10 to 24 in steps of 2, so this table has one row more
  // than the count in Range.
  t.Range = {7, 10.0, 24.0};
  for (int k = 1; k <= 8; ++k) {
    t.Status(k) = k <= 3 ? 104 : 107;
    t.Length(k) = 8.0 + 2.0 * k;
    t.MaxUx(k) = 0.001 * k;
  }
  DialogContext ctx = Context();
  ShowSpecialResultsCommand(ctx, kLengthVariationResultsKind);
  ASSERT_TRUE(KitTest::DialogShown(kSpecialResultsDialog));
  EXPECT_EQ(KitTest::FieldText(kSpecialResultsDialog, kSpecialResultsFailedNote),
            "Not converged, not listed: steps 1 to 3 of 8.");
  ASSERT_EQ(KitTest::GridRowCount(kSpecialResultsDialog, kSpecialResultsGrid), 5);
  for (int r = 1; r <= 5; ++r) {
    // Row 1 is step 4, of length 8 + 2 * 4 = 16, shown as "16.00000".
    const int step = r + 3;
    EXPECT_EQ(KitTest::RowLabel(kSpecialResultsDialog, kSpecialResultsGrid, r),
              std::to_string(step));
    EXPECT_EQ(KitTest::CellText(kSpecialResultsDialog, kSpecialResultsGrid, 1, r),
              std::to_string(8 + 2 * step) + ".00000");
  }
  PressIn(SpecialResultsDialog(), 2);
  // A later run that converged throughout numbers its rows from 1 again.
  for (int k = 1; k <= 3; ++k) t.Status(k) = 107;
  ShowSpecialResultsCommand(ctx, kLengthVariationResultsKind);
  // The labels 4 to 8 of the first showing must not linger in the grid.
  EXPECT_EQ(KitTest::RowLabel(kSpecialResultsDialog, kSpecialResultsGrid, 1), "1");
  EXPECT_EQ(KitTest::RowLabel(kSpecialResultsDialog, kSpecialResultsGrid, 8), "8");
  PressIn(SpecialResultsDialog(), 2);
}

TEST_F(MoreResultsTest, PileHeadResultsAndStiffnessFillTheirGrids) {
  store->Special.PileHeadStiffnessSteps = 10;
  for (int k = 1; k <= 10; ++k) {
    store->SpecialResults.PileHeadStiffness.Status(k) = kRunStatusSuccessful;
    store->SpecialResults.PileHeadStiffness.HeadShear(k) = 10.0 * k;
    store->SpecialResults.PileHeadStiffness.HeadMoment(k) = 5.0 * k;
    store->SpecialResults.PileHeadStiffness.HeadDeflection(k) = 0.001 * k;
    store->SpecialResults.PileHeadStiffness.HeadRotation(k) = 0.0001 * k;
  }
  DialogContext ctx = Context();
  ShowPileHeadResultsCommand(ctx, 0);
  ASSERT_TRUE(KitTest::DialogShown(kPileHeadResultsDialog));
  // Each row is labelled with the increment it holds: row 1 is the origin.
  EXPECT_EQ(KitTest::RowLabel(kPileHeadResultsDialog, kPileHeadResultsGrid, 1), "0");
  // Ten increments and the origin make eleven rows, and the label is the row number less 1.
  EXPECT_EQ(KitTest::RowLabel(kPileHeadResultsDialog, kPileHeadResultsGrid, 11), "10");
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 1, 1), "0.00000");
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 2, 11), "100.000");
  KitTest::Choose(kPileHeadResultsDialog, kPileHeadResultsCombo, 4);
  Changed(PileHeadResultsDialog(), kPileHeadResultsCombo);
  EXPECT_EQ(KitTest::ColumnHeading(kPileHeadResultsDialog, kPileHeadResultsGrid, 1),
            "Rotation (rad)");
  // The moment is shown with its sign turned: 5.0 * 10 is stored and -50 appears.
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 2, 11), "-50.000");
  // The traced count includes the origin row: 10 + 1.
  EXPECT_EQ(KitTest::TraceLines().front(), "FStep ==11");
  // Whichever pair is chosen, both columns show whole at the dialog's size.
  for (int choice = 1; choice <= 4; ++choice) {
    KitTest::Choose(kPileHeadResultsDialog, kPileHeadResultsCombo, choice);
    Changed(PileHeadResultsDialog(), kPileHeadResultsCombo);
    KitTest::Drain();
    EXPECT_EQ(KitTest::GridScrollRange(kPileHeadResultsDialog, kPileHeadResultsGrid, true), 0)
        << choice;
  }

  ShowEquivalentStiffnessCommand(ctx, 0);
  ASSERT_TRUE(KitTest::DialogShown(kEquivalentStiffnessDialog));
  EXPECT_EQ(KitTest::MenuItems(kEquivalentStiffnessDialog, kEquivalentStiffnessCombo).size(), 10u);
}

// A pile-head table not carried out (its count refused at 0, or no
// increment with a status: a refused or switched-off analysis, a project
// opened or made without one) shows no row in either window, not even the
// origin, and the note says why the windows are empty.
TEST_F(MoreResultsTest, PileHeadWindowsOfATableNotCarriedOutShowNoRowsAndSayWhy) {
  const std::string why =
      "The pile-head stiffness matrix analysis was not carried out in the last run.";
  PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  // The two ways to have no table: a count of 0, and a count of 4 whose increments have no status.
  for (int steps : {0, 4}) {
    SCOPED_TRACE(std::to_string(steps) + " increments");
    store->Special.PileHeadStiffnessSteps = steps;
    DialogContext ctx = Context();
    ShowPileHeadResultsCommand(ctx, 0);
    ASSERT_TRUE(KitTest::DialogShown(kPileHeadResultsDialog));
    EXPECT_EQ(KitTest::GridRowCount(kPileHeadResultsDialog, kPileHeadResultsGrid), 0);
    EXPECT_EQ(KitTest::FieldText(kPileHeadResultsDialog, kPileHeadResultsFailedNote), why);
    PressIn(PileHeadResultsDialog(), 2);

    ShowEquivalentStiffnessCommand(ctx, 0);
    ASSERT_TRUE(KitTest::DialogShown(kEquivalentStiffnessDialog));
    for (int option : {2, 7, 10}) {
      EXPECT_TRUE(KitTest::Choose(kEquivalentStiffnessDialog, kEquivalentStiffnessCombo, option));
      Changed(EquivalentStiffnessDialog(), kEquivalentStiffnessCombo);
      EXPECT_EQ(KitTest::GridRowCount(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid), 0)
          << option;
    }
    EXPECT_EQ(KitTest::FieldText(kEquivalentStiffnessDialog, kEquivalentStiffnessFailedNote), why);
    PressIn(EquivalentStiffnessDialog(), 2);
  }
  // One increment with a status is a table carried out: the origin and
  // its four rows.
  t.Status(2) = 106;
  // The count is still 4 from the second pass of the loop, so the grid gets 4 + 1 rows. Status 106
  // is not a converged one, and it is enough to show that the analysis ran.
  DialogContext ctx = Context();
  ShowPileHeadResultsCommand(ctx, 0);
  EXPECT_EQ(KitTest::GridRowCount(kPileHeadResultsDialog, kPileHeadResultsGrid), 5);
  EXPECT_NE(KitTest::FieldText(kPileHeadResultsDialog, kPileHeadResultsFailedNote), why);
}

// An English run of a specified head deflection (condition 4) of 0.01 m:
// both pile-head windows show it as 0.03281 ft (every value with four
// significant digits at least) and head its column as the
// deflection it is, in the grid and on the chart's axis, and a specified
// rotation (condition 5) as a rotation; once the table's condition is not
// known (0), the same value is shown as the file would hold it, as a shear
// force in kip.
TEST_F(MoreResultsTest, PileHeadWindowsNameTheHeadValueByTheTablesCondition) {
  store->Options.UnitSystem = kUnitsEnglish;
  // The project's unit system and the units used for display are held apart, so both are switched.
  units = UnitsOf(kUnitsEnglish);
  store->Special.PileHeadStiffnessSteps = 1;
  PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  t.Status(1) = 107;
  // Stored in SI whatever the display shows: 0.01 m / 0.3048 = 0.03281 ft. HeadShear holds the
  // specified deflection while the condition is a deflection, which is why it equals
  // HeadDeflection here.
  t.HeadShear(1) = 0.01;
  t.HeadDeflection(1) = 0.01;
  t.HeadRotation(1) = 0.001;
  DialogContext ctx = Context();
  // Sets the condition and the head moment, shows the window again and picks a pair of columns.
  // Each text that does not fit is reported as a failure by itself, so every call checks the
  // layout too.
  auto pileHeadResults = [&](int condition, double moment, int choice) {
    t.Condition = condition;
    t.HeadMoment(1) = moment;
    ShowPileHeadResultsCommand(ctx, 0);
    EXPECT_TRUE(KitTest::Choose(kPileHeadResultsDialog, kPileHeadResultsCombo, choice));
    Changed(PileHeadResultsDialog(), kPileHeadResultsCombo);
    for (const std::string& cut : KitTest::CutTexts(kPileHeadResultsDialog)) ADD_FAILURE() << cut;
  };
  pileHeadResults(kHeadDeflectionAndMoment, -50.0, 1);
  EXPECT_EQ(KitTest::ColumnHeading(kPileHeadResultsDialog, kPileHeadResultsGrid, 2),
            "Specified Ux (ft)");
  // One value, the specified deflection and the deflection it gave, is
  // written one way in both columns, with four significant digits.
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 2, 2), "0.03281");
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 1, 2), "0.03281");
  EXPECT_NE(
      TextNamed(PictureList(kPileHeadResultsDialog, kPileHeadResultsPicture), "Specified Ux (ft)"),
      nullptr);
  // Under this condition HeadMoment holds the specified rotation, and it is shown with its sign
  // turned: -0.002 becomes 2.0000E-03.
  pileHeadResults(kHeadDeflectionAndRotation, -0.002, 4);
  EXPECT_EQ(KitTest::ColumnHeading(kPileHeadResultsDialog, kPileHeadResultsGrid, 2),
            "Spec. Rot (rad)");
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 2, 2), "2.0000E-03");
  // A specified rotation of 0.0002 rad is no "0.000", nor a head rotation
  // of 1e-7 rad "0.00000": both in the exponent form.
  t.HeadRotation(1) = 1.0e-7;
  pileHeadResults(kHeadDeflectionAndRotation, -0.0002, 4);
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 2, 2), "2.0000E-04");
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 1, 2), "1.0000E-07");
  // The origin is a true zero, so it keeps the plain form while the tiny value in the same column
  // does not.
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 1, 1), "0.00000");
  // Put back for the stiffness checks, where K33 is 0.002 / 0.001.
  t.HeadRotation(1) = 0.001;
  // With condition 0 the stored 0.01 is read as a force in kN: 0.01 * 0.22481 = 0.0022481 kip.
  pileHeadResults(0, -50.0, 1);
  EXPECT_EQ(KitTest::ColumnHeading(kPileHeadResultsDialog, kPileHeadResultsGrid, 2),
            "Shear Force (kip)");
  EXPECT_EQ(KitTest::CellText(kPileHeadResultsDialog, kPileHeadResultsGrid, 2, 2), "2.2481E-03");

  auto equivalentStiffness = [&](int condition, double moment, int option) {
    t.Condition = condition;
    t.HeadMoment(1) = moment;
    ShowEquivalentStiffnessCommand(ctx, 0);
    EXPECT_TRUE(KitTest::Choose(kEquivalentStiffnessDialog, kEquivalentStiffnessCombo, option));
    Changed(EquivalentStiffnessDialog(), kEquivalentStiffnessCombo);
    for (const std::string& cut : KitTest::CutTexts(kEquivalentStiffnessDialog))
      ADD_FAILURE() << cut;
  };
  equivalentStiffness(kHeadDeflectionAndMoment, -50.0, 7);
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1),
            "Specified Ux (ft)");
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2),
            "K22 (ft/ft)");
  // This grid has no origin row, so increment 1 is in row 1, where the pile-head grid had it in
  // row 2.
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1, 1),
            "0.03281");
  // K22 is the specified deflection over the deflection it gave, 0.01 / 0.01 = 1, whatever the
  // unit system.
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2, 1), "1.000");
  EXPECT_NE(TextNamed(PictureList(kEquivalentStiffnessDialog, kEquivalentStiffnessPicture),
                      "K22 (ft/ft)"),
            nullptr);
  equivalentStiffness(kHeadDeflectionAndRotation, -0.002, 10);
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1),
            "Specified Rot (rad)");
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2),
            "K33 (rad/rad)");
  // 0.002 / 0.001 = 2: the sign of the stored moment is turned here as well.
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2, 1), "2.000");
  // A rotation too small for five decimals, and its stiffness term.
  t.HeadRotation(1) = 1.0e-7;
  equivalentStiffness(kHeadDeflectionAndRotation, -2.0e-8, 5);
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1, 1),
            "1.0000E-07");
  // 2.0e-8 / 1.0e-7 = 0.2; with the larger rotation below it is 2.0e-8 / 1.0e-4 = 0.0002, which
  // three decimals would show as 0.000.
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2, 1),
            "2.0000E-01");
  t.HeadRotation(1) = 1.0e-4;
  equivalentStiffness(kHeadDeflectionAndRotation, -2.0e-8, 5);
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2, 1),
            "2.0000E-04");
}

// Increments 3 and 4 of 10 did not converge: both pile-head windows keep
// their points at no displacement, and the note beside each grid says which
// they are, whole at the window's size; once all converged it is empty.
TEST_F(MoreResultsTest, PileHeadWindowsNameTheIncrementsThatFailed) {
  store->Special.PileHeadStiffnessSteps = 10;
  PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  for (int k = 1; k <= 10; ++k) {
    const bool failed = k == 3 || k == 4;
    t.Status(k) = failed ? 105 : 107;
    t.HeadShear(k) = 10.0 * k;
    t.HeadMoment(k) = 5.0 * k;
    // A failed increment keeps its shear and moment and has zero displacements, the state the note
    // describes.
    t.HeadDeflection(k) = failed ? 0.0 : 0.001 * k;
    t.HeadRotation(k) = failed ? 0.0 : 0.0001 * k;
  }
  const std::string note = "Not converged, shown with no displacement: increments 3 to 4 of 10.";
  DialogContext ctx = Context();
  ShowPileHeadResultsCommand(ctx, 0);
  ASSERT_TRUE(KitTest::DialogShown(kPileHeadResultsDialog));
  EXPECT_EQ(KitTest::FieldText(kPileHeadResultsDialog, kPileHeadResultsFailedNote), note);
  EXPECT_TRUE(KitTest::CutTexts(kPileHeadResultsDialog).empty());
  KitTest::Choose(kPileHeadResultsDialog, kPileHeadResultsCombo, 2);
  Changed(PileHeadResultsDialog(), kPileHeadResultsCombo);
  EXPECT_EQ(KitTest::FieldText(kPileHeadResultsDialog, kPileHeadResultsFailedNote), note);
  ShowEquivalentStiffnessCommand(ctx, 0);
  ASSERT_TRUE(KitTest::DialogShown(kEquivalentStiffnessDialog));
  EXPECT_EQ(KitTest::FieldText(kEquivalentStiffnessDialog, kEquivalentStiffnessFailedNote), note);
  EXPECT_TRUE(KitTest::CutTexts(kEquivalentStiffnessDialog).empty());

  // The displacements of these two stay 0, so the empty notes show that the status alone decides.
  t.Status(3) = t.Status(4) = 107;
  // Neither window has been closed, so the commands must also refresh one that is already open.
  ShowPileHeadResultsCommand(ctx, 0);
  EXPECT_EQ(KitTest::FieldText(kPileHeadResultsDialog, kPileHeadResultsFailedNote), "");
  ShowEquivalentStiffnessCommand(ctx, 0);
  EXPECT_EQ(KitTest::FieldText(kEquivalentStiffnessDialog, kEquivalentStiffnessFailedNote), "");

  // A table read from a file that could not tell its head values apart, no
  // increment converged: both notes, whole at the windows' size.
  for (int k = 1; k <= 10; ++k) t.Status(k) = 105;
  // Adds the second note after the first: the failed increments come first, then the doubt about
  // the head values.
  t.Doubtful = true;
  const std::string both =
      "Not converged, shown with no displacement: increments 1 to 10 of 10. Shown as forces: the "
      "file does not tell them from specified displacements. Run again to be sure.";
  ShowPileHeadResultsCommand(ctx, 0);
  EXPECT_EQ(KitTest::FieldText(kPileHeadResultsDialog, kPileHeadResultsFailedNote), both);
  EXPECT_TRUE(KitTest::CutTexts(kPileHeadResultsDialog).empty());
  ShowEquivalentStiffnessCommand(ctx, 0);
  EXPECT_EQ(KitTest::FieldText(kEquivalentStiffnessDialog, kEquivalentStiffnessFailedNote), both);
  EXPECT_TRUE(KitTest::CutTexts(kEquivalentStiffnessDialog).empty());
}

TEST_F(MoreResultsTest, LoadSettlementCurveDrawsTheCapacityAndItsTable) {
  store->SettlementCurve.PointCount = 3;
  for (int i = 1; i <= 3; ++i) {
    // The loads are 0, 500 and 1000 and the settlements 0, 0.002 and 0.004, so the curve starts at
    // the origin.
    store->SettlementCurve.Load(i) = 500.0 * (i - 1);
    store->SettlementCurve.Settlement(i) = 0.002 * (i - 1);
  }
  // The capacity in the chart is the sum of the two: 1000.0 + 234.5 = 1234.50.
  store->SettlementCurve.UltimateShaftResistance = 1000.0;
  store->SettlementCurve.UltimateEndBearingResistance = 234.5;
  DialogContext ctx = Context();
  ShowLoadSettlementCurveCommand(ctx, 0);
  ASSERT_TRUE(KitTest::DialogShown(kLoadSettlementDialog));
  const DisplayList& chart = PictureList(kLoadSettlementDialog, kLoadSettlementPicture);
  EXPECT_NE(TextNamed(chart, "Ultimate Axial Pile Capacity (kN)           =         1234.50"),
            nullptr);
  EXPECT_NE(TextNamed(chart, "Axial Load at Pile Head (kN)"), nullptr);
  ShowLoadSettlementTableCommand(ctx, 0);
  EXPECT_EQ(KitTest::DialogTitle(kResultTableDialog), "Pile load settlement result table");
  EXPECT_EQ(KitTest::CellText(kResultTableDialog, kResultTableGrid, 2, 3), "1.0000E+03");
}

TEST_F(MoreResultsTest, TabulatedResultsOfTheChosenLoadCase) {
  DialogContext ctx = Context();
  ShowTabulatedResults(ctx, 3);
  ASSERT_TRUE(KitTest::DialogShown(kTabulatedResultsDialog));
  EXPECT_EQ(KitTest::GridColumnCount(kTabulatedResultsDialog, kTabulatedResultsGrid), 14);
  EXPECT_EQ(KitTest::ColumnHeading(kTabulatedResultsDialog, kTabulatedResultsGrid, 0),
            "Load Case 3");
  EXPECT_EQ(KitTest::ColumnHeading(kTabulatedResultsDialog, kTabulatedResultsGrid, 6), "BM (kN.m)");
  // Column 1 numbers the nodes from 1, so row 2 shows 2.
  EXPECT_EQ(KitTest::CellText(kTabulatedResultsDialog, kTabulatedResultsGrid, 1, 2), "2");
  EXPECT_EQ(KitTest::CellText(kTabulatedResultsDialog, kTabulatedResultsGrid, 6, 1), "300.0000");
  // Without the 3D results window the route shows load case 1.
  InfoError();
  // The window still shows load case 3 from above, so the new heading proves that the command
  // fills it again.
  TabulatedResultsCommand(ctx, 0);
  EXPECT_EQ(KitTest::ColumnHeading(kTabulatedResultsDialog, kTabulatedResultsGrid, 0),
            "Load Case 1");
}

TEST_F(MoreResultsTest, UserDataApplyGrowsTheSeriesAndBoundsItsRows) {
  OpenModule(UserAnalysisDataDialog());
  ASSERT_TRUE(KitTest::DialogShown(kUserAnalysisDataDialog));
  EXPECT_EQ(KitTest::ColumnHeading(kUserAnalysisDataDialog, kUserDataGrid, 1), "Depth (m)");
  WDialogSelect(kUserAnalysisDataDialog);
  // Only typed in so far: the spin and the cell reach the series when Apply is pressed.
  WDialogPutInteger(kUserDataRowsSpin, 5);
  WGridPutCellDouble(kUserDataGrid, 2, 1, 7.5);
  PressIn(UserAnalysisDataDialog(), kUserDataApplyButton);
  const UserDataSet& s = UserData(settings).Sets[0];
  EXPECT_EQ(s.PointCount, 5);
  EXPECT_EQ(s.Value[0], 7.5);
  // The rows added beyond the first ones come out as zeros, and the grid on screen grows with the
  // series.
  EXPECT_EQ(s.Value[4], 0.0);
  EXPECT_EQ(WInfoGrid(kUserDataGrid, 3), 5);
}

TEST_F(MoreResultsTest, PlotSelectionColourIsStoredForTheChosenLoadCase) {
  DialogContext ctx = Context();
  ViewAnalysisResultsCommand(ctx, 0);
  OpenModule(PlotSelectionDialog());
  KitTest::Choose(kPlotSelectionDialog, kPlotLoadCaseList, 4);
  KitTest::AnswerColour(0x00AA00);
  PressIn(PlotSelectionDialog(), kPlotColourButton);
  EXPECT_EQ(store->LineStyles.Colour(4), 0x00AA00);
  // A cancelled chooser must leave the stored colour as it was.
  KitTest::CancelColour();
  PressIn(PlotSelectionDialog(), kPlotColourButton);
  EXPECT_EQ(store->LineStyles.Colour(4), 0x00AA00);
  CloseOutputWindow(ctx);
}

}  // namespace
}  // namespace quelmar::testing
