/*
 * Drives the p-y tool dialogs offscreen and checks what they show, what they store and when they
 * refuse to open. Input given through KitTest waits as an event until Route passes it to the
 * dialog's module, so checks on its effect come after Route. Answers to message boxes, file
 * choosers and print options are set before the action that asks for them. The store keeps SI
 * values while the dialogs show the chosen units, so many expected texts are recomputed from the
 * store or the core functions and converted. Tests that loop over cases close their dialogs to
 * start the next one afresh.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/base/field_states.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/gui/windows.h"
#include "model/project_file.h"
#include "pytools/core/py_chart_texts.h"
#include "pytools/core/py_tool_curves.h"
#include "py_tools_dialog_fixture.h"
#include "pytools/py_compare_dialog.h"
#include "pytools/py_tool_dialog.h"
#include "pytools/py_tools_state.h"
#include "runs/recording_observer.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"

namespace quelmar {
namespace {

// Builds the expected cell text with the edit descriptor of the column and without its leading
// blanks: 0.5 under (F13.6) becomes 0.500000.
std::string Shown(double v, const char* descriptor) {
  return std::string(TrimBlanks(FormatRealField(v, descriptor)));
}

class PyCurveTestDialogTest : public PyToolsDialogTest {
 protected:
  // The list keeps its "Test" button hidden; the test is reached as the
  // button, shown, would reach it.
  void PressTest() {
    WDialogSelect(kMaterialSetsDialogId);
    // The call names just the field and acts on the selected dialog, which is why the select comes
    // first.
    WDialogFieldState(kMaterialSetsTest, kFieldEnabled);
    Press(kMaterialSetsDialogId, kMaterialSetsTest);
  }
  // Set 2 on the elastic subgrade, chosen in 171, its test opened.
  void OpenTest() {
    Store().MaterialSets(2).Parameters = {18.0, 0.0, 0.0, 20000.0, 0.0, 21.0, 0.0, 0.0};
    Open(kMaterialSetsDialogId);
    // The choice has to be routed before the press, so that the list dialog knows which set is
    // meant when Test arrives.
    ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, 2));
    Route();
    PressTest();
    ASSERT_TRUE(KitTest::DialogShown(kPyTestDialog));
  }
  std::string Cell(int col, int row) {
    return KitTest::CellText(kPyTestDialog, kPyTestGrid, col, row);
  }
};

// The expected curve is computed apart from the dialog, from the same typed numbers. A wrong unit
// conversion on the way in or out, or a table not recomputed after typing, shows up as different
// cells.
TEST_F(PyCurveTestDialogTest, ShowsTheSetsCurveInBothUnitSystemsAndRecomputesOnTyping) {
  struct Case {
    int units;
    const char* depth;
    const char* surcharge;
    const char* yHeading;
    const char* pHeading;
    const char* depthUnit;
    const char* surchargeUnit;
  } cases[] = {
      {1, "7.5", "4", "y (m)", "P (kN/m)", "(m)", "(kPa)"},
      {2, "16.404", "100", "y (ft)", "P (lbf/ft)", "(ft)", "(psf)"},
  };
  for (const Case& c : cases) {
    UseUnits(c.units);
    OpenTest();
    EXPECT_EQ(KitTest::DialogTitle(kPyTestDialog), Store().MaterialSets(2).Name.Trimmed());
    EXPECT_EQ(KitTest::FieldText(kPyTestDialog, kPyTestDepthUnit), c.depthUnit);
    EXPECT_EQ(KitTest::FieldText(kPyTestDialog, kPyTestSurchargeUnit), c.surchargeUnit);
    EXPECT_EQ(KitTest::ColumnHeading(kPyTestDialog, kPyTestGrid, 2), c.yHeading);
    EXPECT_EQ(KitTest::ColumnHeading(kPyTestDialog, kPyTestGrid, 3), c.pHeading);
    EXPECT_EQ(KitTest::FieldState(kPyTestDialog, kPyTestCompare), 1);
    ASSERT_TRUE(KitTest::Type(kPyTestDialog, kPyTestDepth, c.depth));
    ASSERT_TRUE(KitTest::Type(kPyTestDialog, kPyTestSurcharge, c.surcharge));
    Route();
    const bool english = c.units == 2;
    PyTestCurve expected;
    ComputePyTestCurve(
        Store(), 2,
        PyTestInputsFromDisplay(std::stod(c.depth), 0.0, std::stod(c.surcharge), 1, english),
        SetUnitsFor(c.units), expected);
    // The computed curve is in metres and kN/m; dividing by these factors gives the feet and
    // lbf/ft of the English table.
    const double ly = english ? kPyFootInMetres : 1.0;
    const double lp = english ? kPyLbfPerFootInKnPerMetre : 1.0;
    // First, second, middle and last point stand for the whole table. Rows count from 1 and the
    // curve's arrays from 0, hence i - 1.
    for (int i : {1, 2, 13, 25}) {
      EXPECT_EQ(Cell(1, i), std::to_string(i));
      EXPECT_EQ(Cell(2, i), Shown(expected.Y[static_cast<std::size_t>(i - 1)] / ly, "(F13.6)"));
      EXPECT_EQ(Cell(3, i), Shown(expected.P[static_cast<std::size_t>(i - 1)] / lp, "(F13.2)"));
    }
    // Guards against a match of zeros: a dialog and a computation that both did nothing would
    // otherwise agree.
    EXPECT_GT(expected.P[24], 0.0);
    Press(kPyTestDialog, kPyTestOk);
    EXPECT_FALSE(KitTest::DialogShown(kPyTestDialog));
  }
}

// A right release over the test chart pops up its menu "Copy" at the
// cursor; the other buttons pop up nothing.
TEST_F(PyCurveTestDialogTest, RightClickOnTheChartShowsItsMenu) {
  // Releases are reported to the program after this kind of event is switched on, so it precedes
  // the clicks.
  EnableEventKind(kEventMouseRelease, 1);
  OpenTest();
  for (int button : {1, 2}) {
    ASSERT_TRUE(KitTest::MouseRelease(kPyTestDialog, kPyTestChart, button, 40, 40));
    Route();
  }
  EXPECT_TRUE(KitTest::FloatingMenus().empty());
  // The answer is set after the first two buttons have been tried, since they must not bring up a
  // menu that would use it.
  KitTest::AnswerFloatingMenu(0);  // closed without a choice
  ASSERT_TRUE(KitTest::MouseRelease(kPyTestDialog, kPyTestChart, 3, 40, 40));
  Route();
  EXPECT_EQ(KitTest::FloatingMenus(), std::vector<int>{kPyTestMenu});
}

TEST_F(PyCurveTestDialogTest, SummaryShowsTheTraceOfTheLastComputation) {
  OpenTest();
  Press(kPyTestDialog, kPyTestSummary);
  ASSERT_TRUE(KitTest::DialogShown(kPySummaryDialog));
  const std::string trace = Settings().Get<PyToolsState>().SummaryText.Trimmed();
  ASSERT_FALSE(trace.empty());
  // Just the first line is compared, which keeps the way the field stores line breaks out of the
  // check. If the trace has no carriage return, find gives npos and the whole text is taken.
  const std::string firstLine = trace.substr(0, trace.find('\r'));
  EXPECT_NE(KitTest::FieldText(kPySummaryDialog, kPySummaryText).find(firstLine),
            std::string::npos);
  ASSERT_TRUE(KitTest::CloseBox(kPySummaryDialog));
  Route();
  EXPECT_FALSE(KitTest::DialogShown(kPySummaryDialog));
}

TEST_F(PyCurveTestDialogTest, EquivalentDepthSummaryShowsEveryLayer) {
  DialogContext ctx = Ctx();
  // The summary is filled through its function and not by a button; the function also opens the
  // dialog, as the next check shows.
  FillPyCalculationSummary(ctx);
  ASSERT_TRUE(KitTest::DialogShown(kPySummaryDialog));
  const std::string shown = KitTest::FieldText(kPySummaryDialog, kPySummaryText);
  // The line break belongs to the searched text, so that layer 1 is not found in the line of layer
  // 10.
  for (int l = 1; l <= Store().Layers.Count; ++l)
    EXPECT_NE(shown.find("Layer No: " + std::to_string(l) + "\r\n"), std::string::npos) << l;
}

TEST_F(PyCurveTestDialogTest, WithoutASelectedSetTestOnlyTellsSo) {
  // With no sets there can be no chosen row, yet PressTest still sends the button, so the refusal
  // has to come from the handler itself.
  Store().MaterialSets.Count = 0;
  Open(kMaterialSetsDialogId);
  KitTest::AnswerMessageBox(1);
  PressTest();
  EXPECT_FALSE(KitTest::DialogShown(kPyTestDialog));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, "Please select a material set in the list first.");
}

class PyCurvesOutputDialogTest : public PyToolsDialogTest {
 protected:
  void RunDefaultModel() { RunModel(Store()); }
  // The model is a parameter, but the run state is the session's own. Running a second model
  // therefore leaves that model's run behind in the session, which the p-multiplier test makes use
  // of.
  void RunModel(ModelStore& store) {
    RunState& state = Run();
    state.Project = {folder_.path / "p.kvx", folder_.path / "p.kvx"};
    runs_test::RecordingObserver observer;
    RunStandardAnalysis(store, state, observer);
    // The dialog opens on results alone, so a run that produced none ends here and is not mistaken
    // for a fault of the dialog.
    ASSERT_EQ(store.ResultsAvailable, 1);
  }
  // A pile of n elements has n + 1 nodes, and the grid has a row for each of them.
  int Nodes() { return Store().Options.PileElementCount + 1; }
  int Ticked(int row) {
    WDialogSelect(kPyOutputDialog);
    // The value starts at 0, so a cell that could not be read counts as not ticked.
    int on = 0;
    WGridGetCellCheckBox(kPyOutputGrid, 3, row, on);
    return on;
  }

 private:
  runs_test::TempFolder folder_{"pytools_output"};
};

TEST_F(PyCurvesOutputDialogTest, ListsEveryNodeWithTheStoredSelectionTicked) {
  for (int units : {1, 2}) {
    UseUnits(units);
    RunDefaultModel();
    Open(kPyOutputDialog);
    ASSERT_TRUE(KitTest::DialogShown(kPyOutputDialog));
    EXPECT_EQ(WInfoGrid(kPyOutputGrid, 3), Nodes());
    EXPECT_EQ(KitTest::ColumnHeading(kPyOutputDialog, kPyOutputGrid, 1),
              units == 1 ? "Depth (m)" : "Depth (ft)");
    // In the default model just node 2 is selected, which tells the stored selection from both an
    // empty and a full one.
    for (int k = 1; k <= Nodes(); ++k) EXPECT_EQ(Ticked(k), k == 2 ? 1 : 0) << k;
    // Row 3 is node 3, whose depth is NodeDepths(2) because depths are indexed from 0.
    EXPECT_EQ(KitTest::CellText(kPyOutputDialog, kPyOutputGrid, 1, 3),
              Shown(Store().NodeDepths(2) * (units == 1 ? 1.0 : 1.0 / 0.3048), "(F15.3)"));
    // The stored curves are the node curves of the run.
    std::vector<NodePyCurve> nodes;
    // The node curves are computed again from the same store and must agree exactly, without a
    // tolerance: the dialog is expected to keep what this function returns.
    ComputeNodePyCurves(Store(), SetUnitsFor(units), nodes);
    for (int j = 1; j <= kPyCurveOutputPoints; ++j)
      EXPECT_EQ(Store().PyOutput.Resistance(3, j), nodes[2].P[static_cast<std::size_t>(j - 1)]);
    EXPECT_EQ(KitTest::CellText(kPyOutputDialog, kPyOutputGrid, 2, 3), nodes[2].ModelName);
  }
}

TEST_F(PyCurvesOutputDialogTest, NodeGridShowsEveryColumnAtTheDefaultSize) {
  RunDefaultModel();
  Open(kPyOutputDialog);
  // The grid is looked up as a Qt widget because its viewport and scroll bar are needed. Hidden
  // widgets are passed over.
  QAbstractScrollArea* grid = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == "kitgrid" + QString::number(kPyOutputGrid) && w->isVisible())
      grid = qobject_cast<QAbstractScrollArea*>(w);
  ASSERT_NE(grid, nullptr);
  // Pending layout events are handled first, since the sizes measured below may not be final
  // before that.
  QApplication::processEvents();
  // Node, depth, material, select and the View button side by side: no
  // sideways scrolling to reach View.
  int columns = 0;
  for (int c = 1; c <= 4; ++c) columns += KitTest::ColumnWidth(kPyOutputDialog, kPyOutputGrid, c);
  // The viewport leaves out the room taken by headers and scroll bars, so this is the width the
  // columns really have. A scroll bar maximum of 0 confirms that nothing is left to scroll to.
  EXPECT_LE(columns, grid->viewport()->width());
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
}

// The read-out under the cursor speaks of the chart on show: drawn anew in
// other units, it is written again in them without a move of the mouse
// (the same text a move to that spot gives); opened again, before the
// mouse is over the new chart, it is blank.
TEST_F(PyCurvesOutputDialogTest, ReadoutIsWrittenAgainWithTheChart) {
  EnableEventKind(kEventMouseMove, 1);
  RunDefaultModel();
  Open(kPyOutputDialog);
  WDialogSelect(kPyOutputDialog);
  int x = 0, y = 0, w = 0, h = 0;
  WDialogFieldPos(kPyOutputChart, x, y, w, h);
  // Inside the plot area, which spans 10 % .. 75 % across and 15 % .. 85 % up.
  const int px = w / 2, py = h / 2;
  const auto readout = [] { return KitTest::FieldText(kPyOutputDialog, kPyOutputReadout); };
  ASSERT_TRUE(KitTest::MouseMove(kPyOutputDialog, kPyOutputChart, 0, px, py));
  Route();
  ASSERT_NE(readout().find("(m), p = "), std::string::npos) << readout();
  ASSERT_NE(readout().find("(kN/m) ]"), std::string::npos) << readout();
  // Changing the units alone does not redraw the chart; the press on Plot does, and the read-out
  // has to follow without a mouse event.
  UseUnits(2);
  Press(kPyOutputDialog, kPyOutputPlot);
  const std::string redrawn = readout();
  EXPECT_NE(redrawn.find("(ft), p = "), std::string::npos) << redrawn;
  // Moving to the same spot works the text out from the mouse again. Equal texts show that the
  // redraw used the last position together with the new range.
  ASSERT_TRUE(KitTest::MouseMove(kPyOutputDialog, kPyOutputChart, 0, px, py));
  Route();
  EXPECT_EQ(readout(), redrawn);
  // The dialog is closed with a point still in the read-out, so a text left over from this opening
  // would be seen in the next one.
  Press(kPyOutputDialog, kPyOutputClose);
  UseUnits(1);
  Open(kPyOutputDialog);
  EXPECT_EQ(readout().find("p = "), std::string::npos) << readout();
}

TEST_F(PyCurvesOutputDialogTest, UnselectingEverythingDrawsNodeOne) {
  RunDefaultModel();
  Open(kPyOutputDialog);
  Press(kPyOutputDialog, kPyOutputSelectAll);
  for (int k = 1; k <= Nodes(); ++k) EXPECT_EQ(Ticked(k), 1);
  Press(kPyOutputDialog, kPyOutputUnselectAll);
  // With nothing ticked Plot falls back to node 1 and also stores and ticks it, so the grid, the
  // store and the chart agree on what is shown.
  Press(kPyOutputDialog, kPyOutputPlot);
  EXPECT_EQ(Store().PyOutputNodes.Count, 1);
  EXPECT_EQ(Store().PyOutputNodes.Nodes(1), 1);
  EXPECT_EQ(Ticked(1), 1);
}

TEST_F(PyCurvesOutputDialogTest, CopyPutsAFixedSizeImageOnTheClipboard) {
  RunDefaultModel();
  Open(kPyOutputDialog);
  // The clipboard record keeps earlier images, so the test counts from here.
  const std::size_t before = KitTest::ClipboardImages().size();
  DialogContext ctx = Ctx();
  // The copy has its own size, 1800 by 1350, whatever the size of the picture in the dialog. The
  // wait recorded along with it adds up to 30 centiseconds.
  CopySelectedPyCurves(ctx, 0);
  ASSERT_EQ(KitTest::ClipboardImages().size(), before + 1);
  EXPECT_EQ(KitTest::ClipboardImages().back().width, 1800);
  EXPECT_EQ(KitTest::ClipboardImages().back().height, 1350);
  EXPECT_EQ(KitTest::WaitedCentiseconds(), 30);
}

TEST_F(PyCurvesOutputDialogTest, ViewCellsOpenTheNodeDetails) {
  RunDefaultModel();
  Open(kPyOutputDialog);
  // Column 4 holds the View buttons and row 3 belongs to node 3.
  ASSERT_TRUE(KitTest::ClickCell(kPyOutputDialog, kPyOutputGrid, 4, 3));
  Route();
  ASSERT_TRUE(KitTest::DialogShown(kPyDetailsDialog));
  EXPECT_EQ(KitTest::DialogTitle(kPyDetailsDialog), "Detailed P-Y Curve Information for Node 3");
  EXPECT_EQ(KitTest::ColumnHeading(kPyDetailsDialog, kPyDetailsGrid, 1), "Y (m)");
  EXPECT_EQ(KitTest::ColumnHeading(kPyDetailsDialog, kPyDetailsGrid, 2), "Pu (kN/m)");
  // Row 2 of the details is the node's second point. The first one may be zero for every node and
  // would not tell them apart.
  EXPECT_EQ(KitTest::CellText(kPyDetailsDialog, kPyDetailsGrid, 1, 2),
            Shown(Store().PyOutput.Deflection(3, 2), "(F11.7)"));
  // The texts are held from index 0, so node 3 is entry 2.
  const std::string text = Settings().Get<PyToolsState>().NodeTexts[2];
  EXPECT_NE(text.find("\r\r"), std::string::npos);
  ASSERT_TRUE(KitTest::CloseBox(kPyDetailsDialog));
  Route();

  // Any grid event of a node's row shows that node (a row label, another
  // column); a column heading (row 0) and rows past the tip show nothing.
  const DialogModule* output = FindDialogModule(Modules(), kPyOutputDialog);
  ASSERT_NE(output, nullptr);
  struct Case {
    int column, row;
    const char* title;  // nullptr: the details stay hidden
  };
  const Case cases[] = {{0, 5, "Detailed P-Y Curve Information for Node 5"},
                        {2, 4, "Detailed P-Y Curve Information for Node 4"},
                        {3, 0, nullptr},
                        {1, Nodes() + 1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " row " << c.row);
    WindowMessage msg;
    msg.win = kPyOutputDialog;
    msg.value1 = kPyOutputGrid;
    msg.x = c.column;
    msg.y = c.row;
    DialogContext ctx = Ctx(kEventGrid);
    // The event counts as handled in the refused cases too; what differs is whether the details
    // are shown after routing.
    EXPECT_TRUE(output->Grid(ctx, msg).Handled);
    Route();
    EXPECT_EQ(KitTest::DialogShown(kPyDetailsDialog), c.title != nullptr);
    if (c.title != nullptr) {
      EXPECT_EQ(KitTest::DialogTitle(kPyDetailsDialog), c.title);
      // Closing the details between the cases matters: left open, they would make the following
      // refused case look like a success.
      ASSERT_TRUE(KitTest::CloseBox(kPyDetailsDialog));
      Route();
    }
  }
}

// The node curves carry the p-multipliers of the project whose results they
// show: after its run, read back from its file in a session where another
// project with another multiplier was run since, and read back in a
// session where nothing was run yet.
TEST_F(PyCurvesOutputDialogTest, NodeCurvesTakeTheProjectsPMultipliers) {
  // Gives every layer the same p-multiplier, so that its effect on a node curve is one plain
  // factor, whichever layer the node lies in.
  const auto multiplyLayers = [](ModelStore& store, double m) {
    store.Site.GroupEffectOption = 0;
    for (int l = 1; l <= store.Layers.Count; ++l) store.Layers(l).PMultiplier = m;
  };
  // Lays the curves out node after node: point j of node k is entry (k - 1) * kPyCurveOutputPoints
  // + j - 1.
  const auto curves = [this] {
    std::vector<double> p;
    for (int k = 1; k <= Nodes(); ++k)
      for (int j = 1; j <= kPyCurveOutputPoints; ++j)
        p.push_back(Store().PyOutput.Resistance(k, j));
    return p;
  };
  multiplyLayers(Store(), 0.8);
  RunDefaultModel();
  Open(kPyOutputDialog);
  ASSERT_TRUE(KitTest::DialogShown(kPyOutputDialog));
  const std::vector<double> run = curves();
  Press(kPyOutputDialog, kPyOutputClose);
  // The project is encoded after its run, so the bytes carry its results along; ResultsAvailable
  // is 1 again after reading them back.
  const std::vector<unsigned char> file = EncodeProjectFile(Store());

  // The same pile without the group effect: node 3's curve is 1 / 0.8 times
  // as high at every point.
  auto plain = std::make_unique<ModelStore>(Store());
  // The changes go into a copy, so Store() keeps its 0.8.
  multiplyLayers(*plain, 1.0);
  RunModel(*plain);
  std::vector<NodePyCurve> unscaled;
  ASSERT_EQ(ComputeNodePyCurves(*plain, SetUnitsFor(1), unscaled), NodePyCurvesStatus::Computed);
  int compared = 0;
  for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
    const double p = unscaled[2].P[static_cast<std::size_t>(j - 1)];
    // Node 3 starts at entry 2 * kPyCurveOutputPoints. The tolerance is relative to p, so a point
    // where p is 0 must be 0 in both curves.
    EXPECT_NEAR(run[static_cast<std::size_t>(kPyCurveOutputPoints * 2 + j - 1)], 0.8 * p, 1e-12 * p)
        << "node 3 point " << j;
    if (p != 0.0) ++compared;
  }
  // Makes sure that the factor was tested on more than ten points with a load, as zeros agree
  // under any multiplier.
  EXPECT_GT(compared, 10);

  // Another project, its layers at 0.5, run in this session.
  multiplyLayers(*plain, 0.5);
  // The session's run state now comes from a model with 0.5. If the curves took their multipliers
  // from there, the project read back below would show 0.5 in place of its own 0.8.
  RunModel(*plain);
  const struct {
    const char* session;
    bool fresh;
  } cases[] = {{"after another project's run", false}, {"before any run", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.session);
    // An empty run state stands for a session in which nothing was run, so there are no
    // multipliers to be found in it.
    if (c.fresh) Run() = RunState{};
    ASSERT_EQ(ReadProjectFileBytes(file, Store()).Status, ProjectReadStatus::kDone);
    ASSERT_EQ(Store().ResultsAvailable, 1);
    // The stored curves are wiped after reading, so that values from the file cannot pass for
    // curves computed on opening.
    Store().PyOutput.Resistance.Fill(0.0);
    Open(kPyOutputDialog);
    ASSERT_TRUE(KitTest::DialogShown(kPyOutputDialog));
    const std::vector<double> read = curves();
    ASSERT_EQ(read.size(), run.size());
    // No tolerance is allowed: with the same project the same numbers must come out, whatever the
    // session did before.
    for (std::size_t i = 0; i < run.size(); ++i) ASSERT_EQ(read[i], run[i]) << "entry " << i;
    Press(kPyOutputDialog, kPyOutputClose);
  }
}

// A move over the chart inside its axes reads the point off under the
// crosshair; outside them the read-out is blanked and the arrow comes back.
TEST_F(PyCurvesOutputDialogTest, TheReadoutShowsThePointUnderTheCrosshair) {
  EnableEventKind(kEventMouseMove, 1);
  WindowOpen(0, -1, -1, 800, 600, 0, 0, "Frame", -1);  // the window the cursor is set for
  RunDefaultModel();
  Open(kPyOutputDialog);
  WDialogSelect(kPyOutputDialog);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  WDialogFieldPos(kPyOutputChart, cx, cy, cw, ch);
  ASSERT_GT(cw, 10);
  ASSERT_GT(ch, 10);
  struct Row {
    int px, py;
    bool inside;
  };
  // Inside, outside, inside: the last move shows that the read-out and the crosshair come back
  // after having been cleared. The point (1, ch - 2) lies in the lower left corner of the field,
  // beyond both axes.
  const Row rows[] = {{cw / 2, ch / 2, true}, {1, ch - 2, false}, {cw / 2, ch / 2, true}};
  for (const Row& r : rows) {
    ASSERT_TRUE(KitTest::MouseMove(kPyOutputDialog, kPyOutputChart, 0, r.px, r.py));
    Route();
    ASSERT_FALSE(KitTest::Cursors().empty());
    // Cursor 2 is the crosshair and 0 the arrow.
    EXPECT_EQ(KitTest::Cursors().back().second, r.inside ? 2 : 0) << r.px << ", " << r.py;
    const std::string text = KitTest::FieldText(kPyOutputDialog, kPyOutputReadout);
    // rfind with position 0 looks at the beginning of the text alone, so this asks whether the
    // read-out starts with these words.
    EXPECT_EQ(text.rfind("Point coordinates on p-y curves: [ y = ", 0) == 0, r.inside) << text;
    EXPECT_EQ(text.find("(m), p = ") != std::string::npos, r.inside) << text;
  }
}

TEST_F(PyCurvesOutputDialogTest, WithoutResultsNothingIsComputed) {
  Store().ResultsAvailable = 0;
  // The 7.0 is a marker: any computation of the node curves would overwrite it, so finding it
  // unchanged at the end shows that none took place.
  Store().PyOutput.Resistance(2, 5) = 7.0;
  KitTest::AnswerMessageBox(1);
  Open(kPyOutputDialog);
  EXPECT_FALSE(KitTest::DialogShown(kPyOutputDialog));
  EXPECT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(Store().PyOutput.Resistance(2, 5), 7.0);
}

TEST_F(PyCurvesOutputDialogTest, TablesOfOneNodeAndOfAllNodes) {
  UseUnits(2);
  RunDefaultModel();
  Open(kPyOutputDialog);
  Open(kPyResultTableDialog);
  const std::vector<std::string> entries =
      KitTest::MenuItems(kPyResultTableDialog, kPyResultTableCombo);
  ASSERT_EQ(static_cast<int>(entries.size()), Nodes());
  // The list counts from 0, so entry 2 is node 3; its depth is stored in metres and shown in feet.
  EXPECT_EQ(entries[2], PyNodeComboEntry(3, Store().NodeDepths(2) / 0.3048, "ft"));
  ASSERT_TRUE(KitTest::Choose(kPyResultTableDialog, kPyResultTableCombo, 3));
  Route();
  // Row 25 is the curve's last point, so the conversion is checked on the end of the table.
  EXPECT_EQ(KitTest::CellText(kPyResultTableDialog, kPyResultTableGrid, 1, 25),
            Shown(Store().PyOutput.Deflection(3, 25) / 0.3048, "(F15.5)"));

  Open(kPyAllNodesDialog);
  // One depth column and 25 pairs make 51 columns. Yj stands in column 2j and Pj in 2j + 1, so P1
  // is column 3, Y25 column 50 and P25 column 51.
  EXPECT_EQ(KitTest::GridColumnCount(kPyAllNodesDialog, kPyAllNodesGrid), 51);
  EXPECT_EQ(WInfoGrid(kPyAllNodesGrid, 3), Nodes());
  EXPECT_EQ(KitTest::ColumnHeading(kPyAllNodesDialog, kPyAllNodesGrid, 1), "Depth (ft)");
  EXPECT_EQ(KitTest::ColumnHeading(kPyAllNodesDialog, kPyAllNodesGrid, 3), "P1 (kip/ft)");
  EXPECT_EQ(KitTest::ColumnHeading(kPyAllNodesDialog, kPyAllNodesGrid, 50), "Y25 (ft)");
  // One kip/ft is 14.5939 kN/m. This table shows kip/ft where the curve test dialog shows lbf/ft,
  // so the two need different factors.
  EXPECT_EQ(KitTest::CellText(kPyAllNodesDialog, kPyAllNodesGrid, 51, 3),
            Shown(Store().PyOutput.Resistance(3, 25) / 14.593902937206362, "(F15.4)"));
}

TEST_F(PyCurvesOutputDialogTest, CsvExportWritesTheGridOrNamesTheFailure) {
  RunDefaultModel();
  Open(kPyOutputDialog);
  Open(kPyAllNodesDialog);
  const auto file = std::filesystem::temp_directory_path() /
                    ("quelmar_pytools_all_" + std::to_string(::getpid()) + ".CSV");
  KitTest::AnswerFile(file.string());
  Press(kPyAllNodesDialog, kPyAllNodesExport);
  std::ifstream in(file);
  std::string heading;
  std::getline(in, heading);
  // The first 32 characters cover the three headings with their quotes and commas, which also
  // fixes the order of depth, Y and P.
  EXPECT_EQ(heading.substr(0, 32), "\"Depth (m)\",\"Y1 (m)\",\"P1 (kN/m)\"");
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  EXPECT_EQ(KitTest::Opened()[0].target, file.string());

  // The folder does not exist, so the file cannot be created and the export has to report it.
  const std::string bad = "/nonexistent_quelmar_folder/x.CSV";
  KitTest::AnswerFile(bad);
  KitTest::AnswerMessageBox(1);
  Press(kPyAllNodesDialog, kPyAllNodesExport);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find(bad), std::string::npos);
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find("could not be written"), std::string::npos);
  // Still the one file from before: a failed export is not handed over for opening.
  EXPECT_EQ(KitTest::Opened().size(), 1u);
  // The next save offers the name last chosen.
  KitTest::CancelFile();
  Press(kPyAllNodesDialog, kPyAllNodesExport);
  ASSERT_FALSE(KitTest::FileChoosers().empty());
  // The name is remembered although its file could not be written, so the user can correct it and
  // need not type it again.
  EXPECT_EQ(TrimBlanks(KitTest::FileChoosers().back().name), bad);
  EXPECT_EQ(KitTest::FileChoosers().back().title, "Save file");
  std::filesystem::remove(file);
}

class PyCompareDialogTest : public PyToolsDialogTest {
 protected:
  std::string Cell(int col, int row) {
    return KitTest::CellText(kPyCompareDialogId, kPyCompareGrid, col, row);
  }
};

TEST_F(PyCompareDialogTest, EnglishPointsRoundTripThroughSi) {
  UseUnits(2);
  Open(kPyCompareDialogId);
  ASSERT_TRUE(KitTest::DialogShown(kPyCompareDialogId));
  EXPECT_EQ(WInfoGrid(kPyCompareGrid, 3), 7);
  EXPECT_EQ(KitTest::FieldText(kPyCompareDialogId, kPyCompareCount), "7");
  EXPECT_EQ(KitTest::ColumnHeading(kPyCompareDialogId, kPyCompareGrid, 2), "y (ft)");
  EXPECT_EQ(KitTest::ColumnHeading(kPyCompareDialogId, kPyCompareGrid, 3), "P (kip/ft)");
  // One foot and one kip/ft are typed because the stored numbers are then the conversion factors
  // themselves, 0.3048 and 14.5939.
  ASSERT_TRUE(KitTest::EditCell(kPyCompareDialogId, kPyCompareGrid, 2, 2, "1"));
  ASSERT_TRUE(KitTest::EditCell(kPyCompareDialogId, kPyCompareGrid, 3, 2, "1"));
  ASSERT_TRUE(KitTest::Click(kPyCompareDialogId, kPyCompareDisplay));
  Route();
  Press(kPyCompareDialogId, kPyCompareApply);
  EXPECT_DOUBLE_EQ(Store().PyCompare.Deflection(2), 0.3048);
  EXPECT_DOUBLE_EQ(Store().PyCompare.Resistance(2), 14.593902937206362);
  EXPECT_EQ(Store().PyCompare.DisplayInPlots, 1);
  // After Apply the cells are shown from the stored SI values; 1.0000 and 1.000 show that the way
  // there and back loses nothing visible.
  EXPECT_EQ(Cell(2, 2), "1.0000");
  EXPECT_EQ(Cell(3, 2), "1.000");
}

TEST_F(PyCompareDialogTest, SpinnerKeepsTypedRowsAndStoresOnlyOnApply) {
  Open(kPyCompareDialogId);
  ASSERT_TRUE(KitTest::EditCell(kPyCompareDialogId, kPyCompareGrid, 2, 3, "0.25"));
  Route();
  auto value = [](int col, int row) {
    WDialogSelect(kPyCompareDialogId);
    // The value starts at -1, so a cell that was not read cannot pass for the 0 of a new row.
    double v = -1.0;
    WGridGetCellDouble(kPyCompareGrid, col, row, v);
    return v;
  };
  const double stored6 = Store().PyCompare.Deflection(6);
  struct Step {
    const char* count;
    int rows;
    int firstNewRow;  // rows from here on start at 0
  } steps[] = {{"9", 9, 8}, {"6", 6, 7}, {"8", 8, 7}};
  // From 7 rows the count goes to 9, so rows 8 and 9 are new; then to 6, where the inner loop has
  // no row to check; then to 8, where 7 and 8 start at 0 again. Rows that were cut off do not
  // bring their old values back.
  for (const Step& s : steps) {
    ASSERT_TRUE(KitTest::Type(kPyCompareDialogId, kPyCompareCount, s.count));
    Route();
    EXPECT_EQ(WInfoGrid(kPyCompareGrid, 3), s.rows) << s.count;
    EXPECT_EQ(value(2, 3), 0.25) << s.count;
    EXPECT_EQ(value(2, 6), stored6) << s.count;
    for (int r = s.firstNewRow; r <= s.rows; ++r) {
      EXPECT_EQ(Cell(1, r), std::to_string(r)) << s.count;
      EXPECT_EQ(value(2, r), 0.0) << s.count << " row " << r;
    }
    // Changing the count touches the grid alone: the store keeps its 7 points through all three
    // steps.
    EXPECT_EQ(Store().PyCompare.PointCount, 7) << s.count;
  }
  // The close box takes the table over as well: afterwards the store has 8 points, with the typed
  // 0.25 in row 3.
  ASSERT_TRUE(KitTest::CloseBox(kPyCompareDialogId));
  Route();
  EXPECT_FALSE(KitTest::DialogShown(kPyCompareDialogId));
  EXPECT_EQ(Store().PyCompare.PointCount, 8);
  EXPECT_DOUBLE_EQ(Store().PyCompare.Deflection(3), 0.25);
  EXPECT_EQ(Store().PyCompare.Deflection(8), 0.0);
}

class PyToolDialogTest : public PyToolsDialogTest {
 protected:
  std::vector<std::string> Entries() { return KitTest::MenuItems(kPyToolDialog, kPyToolList); }
  int Selected() {
    WDialogSelect(kPyToolDialog);
    int s = 0;
    WDialogGetMenu(kPyToolList, s);
    return s;
  }
  // Gives the model name a list entry should carry at a depth in metres. The soil is prepared anew
  // for each call, so the name follows the store as it is at that moment.
  std::string Name(double metres) {
    PyToolSoil soil;
    PreparePyToolSoil(Store(), soil);
    return FindSoilLayerAtDepth(metres, soil.Profile).ModelName;
  }
};

TEST_F(PyToolDialogTest, AddDeleteAndApplyEditTheDepthList) {
  for (int units : {1, 2}) {
    UseUnits(units);
    // Display units per metre: depths are multiplied by it for showing and typed ones divided by
    // it for storing.
    const double f = units == 1 ? 1.0 : 1.0 / 0.3048;
    // Three depths are stored but one is listed after opening: the tool starts with the first
    // depth and drops the others.
    Store().PyToolDepths.Count = 3;
    Store().PyToolDepths.Depths(1) = 3.0;
    Open(kPyToolDialog);
    ASSERT_TRUE(KitTest::DialogShown(kPyToolDialog));
    EXPECT_EQ(KitTest::FieldText(kPyToolDialog, kPyToolDepthLabel),
              units == 1 ? "Depth (m)" : "Depth (ft)");
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0], PyToolListEntry(1, 3.0 * f, 3.0, Name(3.0), true));
    // The state is 2 while a single depth is left and 1 as soon as there are two, so the list
    // cannot be emptied through this button.
    EXPECT_EQ(KitTest::FieldState(kPyToolDialog, kPyToolDelete), 2);

    Press(kPyToolDialog, kPyToolAdd);
    ASSERT_EQ(Entries().size(), 2u);
    // The new depth lies one metre below the one before, in English units too, so 3 is followed by
    // 4 and the next press gives 5.
    EXPECT_EQ(Entries()[1], PyToolListEntry(2, 4.0 * f, 4.0, Name(4.0), false));
    EXPECT_EQ(Selected(), 2);
    EXPECT_DOUBLE_EQ(Store().PyToolDepths.Depths(2), 4.0);
    EXPECT_EQ(KitTest::FieldState(kPyToolDialog, kPyToolDelete), 1);

    Press(kPyToolDialog, kPyToolAdd);
    ASSERT_TRUE(KitTest::Choose(kPyToolDialog, kPyToolList, 2));
    Route();
    ASSERT_TRUE(KitTest::Type(kPyToolDialog, kPyToolDepth, "7.5"));
    Route();
    // The typed number is in display units: 7.5 m is stored as it is, 7.5 ft as 2.286 m.
    EXPECT_NEAR(Store().PyToolDepths.Depths(2), 7.5 / f, 1e-12);
    EXPECT_EQ(Selected(), 2);

    Press(kPyToolDialog, kPyToolDelete);
    ASSERT_EQ(Store().PyToolDepths.Count, 2);
    // Deleting the second of 3, 7.5 and 5 moves the 5 up into its place, and the selection stays
    // on entry 2.
    EXPECT_DOUBLE_EQ(Store().PyToolDepths.Depths(2), 5.0);
    EXPECT_EQ(Selected(), 2);

    Press(kPyToolDialog, kPyToolResults);
    ASSERT_TRUE(KitTest::DialogShown(kPyDetailsDialog));
    EXPECT_EQ(KitTest::ColumnHeading(kPyDetailsDialog, kPyDetailsGrid, 1),
              units == 1 ? "y (m)" : "y (ft)");
    EXPECT_EQ(KitTest::CellText(kPyDetailsDialog, kPyDetailsGrid, 1, 1), "0.0000000");
    ASSERT_TRUE(KitTest::CloseBox(kPyDetailsDialog));
    Route();
    ASSERT_TRUE(KitTest::CloseBox(kPyToolDialog));
    Route();
    EXPECT_FALSE(KitTest::DialogShown(kPyToolDialog));
  }
}

std::vector<std::string> TraceSince(std::size_t from) {
  const std::vector<std::string>& all = KitTest::TraceLines();
  // Limiting the start to the present size gives an empty list, not an invalid range, should the
  // trace have become shorter than the mark.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  // rfind from position 0 matches at the beginning of a line alone, so a word further along in a
  // trace line is not counted.
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

TEST_F(PyToolDialogTest, ProgressOpeningShowsEachStepThenTheToolsFirstCurve) {
  auto range = [](int from, int to, int step) {
    std::vector<int> v;
    for (int p = from; p <= to; p += step) v.push_back(p);
    return v;
  };
  // Reading the CPT points takes the bar from 30 to 50, a share of 20 / n for each of n points.
  // Ten points give steps of 2 and two points give 40 and 50; a hundred points would move it by
  // 0.2 each, and whole percentages appear once, from 31 to 50.
  struct Case {
    int units;
    int cptPoints;
    std::vector<int> reading;  // the percentages while the CPT points are read
  } cases[] = {
      {1, 100, range(31, 50, 1)},
      {2, 10, range(32, 50, 2)},
      {1, 2, {40, 50}},
      {2, 1, {50}},
      {1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cptPoints);
    UseUnits(c.units);
    const bool english = c.units == 2;
    CptAnalysisProfile& cpt = Store().CptProfile;
    cpt.PointCount = c.cptPoints;
    for (int i = 1; i <= c.cptPoints; ++i) {
      cpt.Depth(i) = 0.2 * i;
      cpt.Qc(i) = 4.0 + 0.1 * i;
    }
    Store().PyToolDepths.Count = 3;
    Store().PyToolDepths.Depths(1) = 4.0;
    // A click that arrives while the tool opens waits for it.
    WindowMessage add;
    add.win = kPyToolDialog;
    add.value1 = kPyToolAdd;
    // The click is posted before the tool exists, and the opening must leave it in the queue.
    KitTest::Post(kEventButton, add);
    // The trace runs on over the cases, so this mark separates the lines of one opening from the
    // earlier ones.
    const std::size_t before = KitTest::TraceLines().size();
    Open(kPyToolProgressDialog);

    const std::vector<std::string> trace = TraceSince(before);
    std::vector<int> percents;
    // The number follows the eight characters of the prefix.
    for (const std::string& l : trace)
      if (l.rfind("Percent=", 0) == 0) percents.push_back(std::stoi(l.substr(8)));
    // The fixed steps surround the reading. The 50 after it is reported even when reading has
    // already ended there, so it appears twice in a row; with 100 points 4 + 20 + 5 = 29 steps are
    // expected.
    std::vector<int> want{0, 10, 15, 20};
    want.insert(want.end(), c.reading.begin(), c.reading.end());
    want.insert(want.end(), {50, 55, 60, 85, 100});
    EXPECT_EQ(percents, want);
    EXPECT_EQ(CountStarting(trace, "t1="), static_cast<int>(want.size()));
    EXPECT_EQ(CountStarting(trace, "t2-t1 - get edepth="), 1);
    EXPECT_EQ(CountStarting(trace, "t2-t1 - get pu multiply layers="), 1);
    // These lines come once for each of the 25 points of the curve, and in English units alone.
    EXPECT_EQ(CountStarting(trace, "PVal ="), english ? 25 : 0);
    EXPECT_EQ(CountStarting(trace, "US2ISLBF$FtToKN$M ="), english ? 25 : 0);

    EXPECT_FALSE(KitTest::DialogShown(kPyToolProgressDialog));
    // The dialog is hidden by now, but its fields still hold what they showed last.
    EXPECT_EQ(KitTest::ProgressValue(kPyToolProgressDialog, kPyToolProgressBar), 100);
    EXPECT_EQ(KitTest::FieldText(kPyToolProgressDialog, kPyToolProgressPercent), "100");
    EXPECT_EQ(KitTest::FieldText(kPyToolProgressDialog, kPyToolProgressText),
              "Opening p-y curve tool");
    ASSERT_TRUE(KitTest::DialogShown(kPyToolDialog));
    // The three stored depths have been cut to the first one, as when the tool is opened directly.
    EXPECT_EQ(Store().PyToolDepths.Count, 1);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0], PyToolListEntry(1, english ? 4.0 / 0.3048 : 4.0, 4.0, Name(4.0), true));
    EXPECT_EQ(Settings().Get<PyToolsState>().DialogMode, 1);
    // The table holds the curve the tool computes at that depth.
    PyToolSoil soil;
    // The soil is prepared from the same store the tool used, so the comparison covers the layers
    // and the CPT points of this case.
    ASSERT_TRUE(PreparePyToolSoil(Store(), soil));
    PyToolCurve curve;
    ComputePyToolCurve(Store(), soil, 4.0, 1.0, SetUnitsFor(c.units), curve);
    EXPECT_GT(curve.P[24], 0.0);
    for (int i : {1, 2, 13, 25})
      EXPECT_EQ(KitTest::CellText(kPyDetailsDialog, kPyDetailsGrid, 2, i),
                Shown(english ? curve.P[static_cast<std::size_t>(i - 1)] / kPyLbfPerFootInKnPerMetre
                              : curve.P[static_cast<std::size_t>(i - 1)],
                      "(F15.3)"))
          << i;
    EXPECT_EQ(Settings().Get<PyToolsState>().SummaryText.Trimmed(), curve.Trace.Trimmed());

    // The waiting click is the tool's next action.
    Route();
    // The posted Add was not lost and not handled too early: the list had one entry before this
    // Route and has two after it.
    EXPECT_EQ(Entries().size(), 2u);
    ASSERT_TRUE(KitTest::CloseBox(kPyToolDialog));
    Route();
  }
}

TEST_F(PyToolDialogTest, PrintPrintsTheChartUnderItsTitleOrSaysWhyNot) {
  Open(kPyToolDialog);
  const auto folder = std::filesystem::temp_directory_path() /
                      ("quelmar_pytool_print_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The three cases are a print that succeeds, one that is cancelled and one whose file cannot be
  // written. Cancelling is the user's own choice and stays without a message; the failure has to
  // name the file.
  struct Case {
    bool confirm;
    std::string file;
    bool printed;  // the file written
    bool message;
  } cases[] = {
      {true, (folder / "chart.png").string(), true, false},
      {false, (folder / "cancelled.png").string(), false, false},
      {true, "/nonexistent_quelmar_folder/chart.png", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Message boxes stay on record from case to case, so the new ones are counted from here.
    const std::size_t boxes = KitTest::MessageBoxes().size();
    if (c.confirm)
      KitTest::AnswerPrintOptions(kDriverPng, c.file);
    else
      KitTest::CancelPrintOptions();
    if (c.message) KitTest::AnswerMessageBox(1);
    Press(kPyToolDialog, kPyToolPrint);
    EXPECT_EQ(std::filesystem::exists(c.file), c.printed);
    // After a cancelled print LastHardcopy still tells of the job before it, so it is looked at
    // just where printing went ahead. A failed write leaves a complete record too.
    if (c.confirm) {
      EXPECT_EQ(LastHardcopy().title, "P-y curve plot for the selected points - Quelmar");
      ASSERT_EQ(LastHardcopy().pages.size(), 1u);
      // The chart goes onto the page as a single image and not as separate lines and texts.
      ASSERT_EQ(LastHardcopy().pages[0].items.size(), 1u);
      EXPECT_EQ(LastHardcopy().pages[0].items[0].kind, GrKind::kImage);
    }
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + (c.message ? 1u : 0u));
    if (c.message) {
      EXPECT_NE(KitTest::MessageBoxes().back().text.find(c.file), std::string::npos);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST_F(PyToolDialogTest, WithoutSoilLayersNothingIsComputed) {
  Store().Layers.Count = 0;
  // Both ways into the tool have to refuse, directly and through the progress dialog, with one
  // message each and no window left open.
  for (int dialog : {kPyToolDialog, kPyToolProgressDialog}) {
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerMessageBox(1);
    Open(dialog);
    EXPECT_FALSE(KitTest::DialogShown(kPyToolDialog)) << dialog;
    EXPECT_FALSE(KitTest::DialogShown(kPyToolProgressDialog)) << dialog;
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 1) << dialog;
  }
}

// The opening computes the equivalent depths under the busy notice, which
// the chart copies share: it says what is computed while it is up, and the
// next copy's notice says "Copying" again.
TEST_F(PyToolDialogTest, OpeningShowsTheBusyNoticeWhileTheDepthsAreComputed) {
  constexpr int kBusy = 162;
  bool shown = false;
  std::string title, text;
  // The notice is up just while the given function runs, so its state is copied inside the call
  // and compared after it.
  WithPyCurveBusyNotice([&] {
    shown = KitTest::DialogShown(kBusy);
    title = KitTest::DialogTitle(kBusy);
    text = KitTest::FieldText(kBusy, 1778);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(title, "p-y curve calculation");
  EXPECT_EQ(text, "Please wait. It is generating p-y curves .............");
  EXPECT_EQ(text.size(), 54u);
  EXPECT_FALSE(KitTest::DialogShown(kBusy));

  // The entry of layer 1 is set back to flag 0, so a flag other than 0 after opening can come from
  // nothing but the new computation.
  Store().ToolEquivalentDepths(1) = {-1.0, -1.0, 0};
  Open(kPyToolDialog);
  ASSERT_TRUE(KitTest::DialogShown(kPyToolDialog));
  EXPECT_FALSE(KitTest::DialogShown(kBusy));
  EXPECT_NE(Store().ToolEquivalentDepths(1).CorrectionFlag, 0);  // computed on opening
  // The copy follows an opening that used the same dialog with another title and text, so both
  // have to be set again for each use. They can still be read once the notice is gone.
  Press(kPyToolDialog, kPyToolCopy);
  EXPECT_EQ(KitTest::DialogTitle(kBusy), "Copying");
  EXPECT_EQ(KitTest::FieldText(kBusy, 1778), "Please wait. It is copying ...................");
  EXPECT_FALSE(KitTest::DialogShown(kBusy));
}

// "OK" of the compare dialog opened from the tool opens the tool afresh (its
// list cut to the first depth); the close box only redraws the tool's
// curve; after the node curves' output neither touches the tool.
TEST_F(PyToolDialogTest, CompareOkReopensTheToolAndItsCloseBoxRedraws) {
  struct Case {
    // The value 2 stands for the close box in this table and is sent through CloseBox, not pressed
    // as a button.
    int button;      // of the compare dialog
    int mode;        // the p-y window opened last
    size_t entries;  // of the tool's list afterwards
  };
  const Case cases[] = {{kPyCompareOk, 1, 1}, {2, 1, 2}, {kPyCompareOk, 0, 2}, {2, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button << " mode " << c.mode);
    Store().PyToolDepths.Count = 1;
    Store().PyToolDepths.Depths(1) = 3.0;
    Open(kPyToolDialog);
    // The second depth is what tells the outcomes apart: reopening cuts the list to one entry,
    // while redrawing leaves two.
    Press(kPyToolDialog, kPyToolAdd);
    ASSERT_EQ(Entries().size(), 2u);
    // Opening the tool sets the mode itself, so the value of the case is written after that and
    // before the compare dialog opens.
    Settings().Get<PyToolsState>().DialogMode = c.mode;
    Press(kPyToolDialog, kPyToolTest);
    ASSERT_TRUE(KitTest::DialogShown(kPyCompareDialogId));
    if (c.button == 2)
      ASSERT_TRUE(KitTest::CloseBox(kPyCompareDialogId));
    else
      ASSERT_TRUE(KitTest::Press(kPyCompareDialogId, c.button));
    Route();
    EXPECT_FALSE(KitTest::DialogShown(kPyCompareDialogId));
    EXPECT_TRUE(KitTest::DialogShown(kPyToolDialog));
    // One entry is expected for OK with mode 1 and two in the other three cases. The store must
    // agree, as the list could otherwise have been refilled without the depths being cut.
    EXPECT_EQ(Entries().size(), c.entries);
    EXPECT_EQ(Store().PyToolDepths.Count, static_cast<int>(c.entries));
    ASSERT_TRUE(KitTest::CloseBox(kPyToolDialog));
    Route();
  }
}

}  // namespace
}  // namespace quelmar
