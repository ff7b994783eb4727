/*
 * Builds the results child window and connects its panes, menus and printing to the plot and grid
 * code. OpenOutputWindow splits the frame, fills the load-case list and the tree and draws the
 * first plot. Afterwards handlers such as PlotQuantityCommand and PlotExpose change the shared
 * ResultChartSettings and finish in RedrawResultsPlot, which draws from a fresh Sources bundle.
 * The Open flag of OutputWindowState lets the redraw, retitle and close paths return early while
 * there is no window. Dialog calls act on the current dialog, so a pane is selected before its
 * fields are used.
 */
#include "results/windows/output_window.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "ui/command_ids.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "kit/gui/window_icon.h"
#include "kit/gui/windows.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/results_plot.h"
#include "results/windows/chart_copy.h"
#include "results/windows/core/output_window_texts.h"
#include "results/windows/picture_area.h"

namespace quelmar {

namespace {

constexpr int kWindowStyle = 295;
// Three 8-bit colour channels packed in one integer; 239 in each gives a light grey, 15724527.
constexpr int kWindowBackground = 239 + 256 * 239 + 65536 * 239;
constexpr int kPaneStyle = 0;
constexpr int kRightButton = 3;
constexpr int kOutputWindowIcon = 2016;
constexpr int kCopyBitmapHeight = 1250;
constexpr int kPrintMarginPt = 20;
constexpr int kGridPrintOrientation = 5;
constexpr int kGridPrintLandscape = 1;

// Built anew for each drawing, because the foot line is worked out from the project paths at the
// moment of the call and would otherwise still name the old project after Save As.
ResultsPlotSources Sources(DialogContext& ctx) {
  OutputWindowState& w = OutputWindow(ctx.Settings);
  return ResultsPlotSources{
      ctx.Store,     ctx.Units,        ResultChart(ctx.Settings),
      w.ProgramName, w.ProgramVersion, ResultsPlotFootLine(ctx.ProjectPath, ctx.OpenedProjectPath)};
}

// Turns the stored selection, numbered from 1, into one flag per list line: three load cases with
// only the second selected give {0, 1, 0}. The clamp keeps a negative or oversized stored count
// from reaching the loop or the kit.
void FillLoadCaseList(const ModelStore& store) {
  const int count = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  const std::vector<std::string> lines = LoadCaseListLines(count);
  std::vector<int> chosen;
  for (int k = 1; k <= count; ++k) chosen.push_back(store.PlotSelection.Selected(k) != 0 ? 1 : 0);
  WDialogSelect(kResultLoadCaseListPane);
  WDialogPutMenu(kResultLoadCaseList, lines, count, std::span<const int>(chosen));
}

// Clears the tree before filling it, so a repeated call does not double the items. A child is
// attached by its parent's id, so ResultTreeItems has to list a parent ahead of its children.
void FillResultTree() {
  WDialogSelect(kResultTreePane);
  WDialogClearField(kResultTree);
  for (const ResultTreeItem& item : ResultTreeItems()) {
    if (item.Parent == 0)
      WDialogInsertTreeviewItem(kResultTree, 0, kTreeFirst, item.Id, item.Text);
    else
      WDialogInsertTreeviewItem(kResultTree, item.Parent, kTreeLastChild, item.Id, item.Text);
  }
  WDialogSetTreeviewState(kResultTree, kResultTreeRoot, 2);
}

// The first plot shows every load case, whatever the list holds.
void DrawFirstPlot(DialogContext& ctx) {
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  // Comes before the grid is filled, because FillResultGrid below reads the TabulatedLoadCase that
  // this call settles.
  HoldTabulatedLoadCase(chart, ctx.Store.LoadCases.Count);
  WDialogSelect(kResultPlotPane);
  IGrSelect(3, kResultPlotPicture);
  // The picture selected above is the one measured. PlotExpose later hands this size to
  // ResizeTextScale as the base for scaling the texts.
  chart.SavedPlotPaneWidth = IGrInfo(4);
  chart.SavedPlotPaneHeight = IGrInfo(5);
  // The chart settings outlive the window, so the scale is set back here; otherwise a reopened
  // window would start with the one its last resize left.
  chart.ResultPlotTextScale = 10;
  std::vector<int> all;
  for (int k = 1; k <= std::clamp(ctx.Store.LoadCases.Count, 0, kMaxLoadCases); ++k)
    all.push_back(k);
  // The load cases are passed in explicitly here, unlike in RedrawResultsPlot, so the first plot
  // does not depend on the flags FillLoadCaseList set. The grid needs its own call after it.
  ResultsPlotSources src = Sources(ctx);
  DrawResultsPlotOf(src, all, false);
  FillResultGrid(ctx.Store, ctx.Units, chart.TabulatedLoadCase);
}

}  // namespace

void RetitleOutputWindow(ProgramSettings& settings, const std::filesystem::path& projectFile) {
  const OutputWindowState& state = OutputWindow(settings);
  if (state.Open == 0) return;
  // WindowTitle acts on the current window, so the child is selected first. It stays selected on
  // return.
  SelectWindow(state.Handle);
  WindowTitle(OutputWindowTitle(projectFile.string()));
}

void OpenOutputWindow(DialogContext& ctx) {
  OutputWindowState& state = OutputWindow(ctx.Settings);
  // The fixed size is used on screens at least 1366 wide. On a narrower one both sides become 80
  // per cent of the screen in whole numbers: 1280 by 1024 gives 1024 by 819.
  int width = 1366;
  int height = 768;
  const int screenWidth = WInfoScreen(1);
  if (screenWidth < 1366) {
    width = 8 * screenWidth / 10;
    height = 8 * WInfoScreen(2) / 10;
  }
  WindowOpenChild(state.Handle, kWindowStyle, width, height,
                  OutputWindowTitle(ctx.ProjectPath.string()), kOutputMenu, kOutputToolbar,
                  kWindowBackground);
  // The size is the whole window's, menus, toolbars and status bar
  // included, as the main window's is: it fits the screen it is made for.
  WindowSize(width, height);
  WMenuItemDelete(kCmdCalculationInformation);
  // Set before the panes are filled, since PlotExpose and RedrawResultsPlot do nothing while it is
  // 0.
  state.Open = 1;
  SelectWindow(state.Handle);
  WindowTitle(kOutputWindowIcon);
  for (const CommandState& c : OutputCommandStates(ctx.Store))
    WMenuSetState(c.Command, kMenuEnable, c.Enabled ? 1 : 0);

  const std::array<int, 3> parts = {2250, 2250, -1};
  WindowStatusBarParts(3, parts);
  const std::vector<std::string> status = OutputWindowStatusTexts(ctx.Store.TitleBlock);
  // Status bar parts are numbered from 1 and the texts from 0, so OutputWindowStatusTexts must
  // return at least three entries.
  for (int p = 1; p <= 3; ++p) WindowOutStatusBar(p, status[p - 1]);

  // A dialog is loaded before the split that places it. This first split puts the tabs on the
  // right and leaves the left side empty; its handle is split again below for the list and the
  // tree.
  WDialogLoad(kResultTabsPane);
  int left = 0;
  int right = 0;
  WindowSplit(1, 1500, kPaneStyle, kPaneStyle, 0, kResultTabsPane, left, right);
  WindowSize(2040);

  // The split deals with other windows, and the toolbar goes to the current one, so the frame is
  // selected again first.
  SelectWindow(state.Handle);
  WMenuToolbar(kOutputSummaryToolbar);
  SelectWindow(state.Handle);

  SelectWindow(left);
  WDialogLoad(kResultListTabsPane);
  WDialogLoad(kResultTreePane);
  int upper = 0;
  int lower = 0;
  WindowSplit(2, -1, kPaneStyle, kPaneStyle, kResultListTabsPane, kResultTreePane, upper, lower);

  // Filling waits until the splits are done, because the list, tree and picture must exist before
  // they can be selected. The frame is made current again at the end.
  FillLoadCaseList(ctx.Store);
  FillResultTree();
  DrawFirstPlot(ctx);
  SelectWindow(state.Handle);
}

// OutputWindowState holds a single handle, and a second opening would overwrite it. An open window
// therefore gets a message and is left as it is.
DialogOutcome ViewAnalysisResultsCommand(DialogContext& ctx, int) {
  if (OutputWindow(ctx.Settings).Open != 0) {
    WMessageBox(kMessageOk, kMessageInformation, 1, kOutputWindowAlreadyOpen, "Information");
    return DialogOutcome::Done();
  }
  OpenOutputWindow(ctx);
  return DialogOutcome::Done();
}

void CloseOutputWindow(DialogContext& ctx) {
  OutputWindowState& state = OutputWindow(ctx.Settings);
  if (state.Open == 0) return;
  // The child is closed while its handle is still in use, then the flag is cleared so later
  // redraws return early. The main window is selected last, so that following window calls do not
  // aim at the closed child.
  WindowCloseChild(state.Handle);
  state.Open = 0;
  SelectWindow(kMainWindow);
  WCursorShape(0);
}

DialogOutcome ExitOutputWindowCommand(DialogContext& ctx, int) {
  CloseOutputWindow(ctx);
  return DialogOutcome::Done();
}

// The shared last step after a change of settings. The plot dialogs may call it whether or not the
// window exists, since it returns at once when closed.
void RedrawResultsPlot(DialogContext& ctx) {
  if (OutputWindow(ctx.Settings).Open == 0) return;
  ResultsPlotSources src = Sources(ctx);
  DrawResultsPlot(src);
}

void RefreshOutputWindow(DialogContext& ctx) {
  if (OutputWindow(ctx.Settings).Open == 0) return;
  const int count = std::clamp(ctx.Store.LoadCases.Count, 0, kMaxLoadCases);
  // Holds at least one entry even without load cases. With a count of 0 the list is not read, the
  // single 0 counts as nothing chosen, and only the grid is refilled.
  std::vector<int> chosen(static_cast<std::size_t>(std::max(count, 1)), 0);
  WDialogSelect(kResultLoadCaseListPane);
  if (count > 0) WDialogGetMenu(kResultLoadCaseList, std::span<int>(chosen.data(), count));
  // Flags {0, 0, 0} end here with the grid alone; {0, 1, 0} goes on to the full redraw.
  if (std::find_if(chosen.begin(), chosen.end(), [](int f) { return f > 0; }) == chosen.end()) {
    ResultChartSettings& chart = ResultChart(ctx.Settings);
    HoldTabulatedLoadCase(chart, ctx.Store.LoadCases.Count);
    FillResultGrid(ctx.Store, ctx.Units, chart.TabulatedLoadCase);
    return;
  }
  RedrawResultsPlot(ctx);
}

DialogOutcome PlotQuantityCommand(DialogContext& ctx, int quantity) {
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  // Charts count from 1 and the array from 0, so chart 2 writes ChartQuantity[1]. Both clamps keep
  // the index and the quantity within range whatever the caller or the last click left.
  const int c = std::clamp(chart.ClickedChart(), 1, kChartSlots);
  chart.ChartQuantity[c - 1] = std::clamp(quantity, 1, 11);
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done();
}

DialogOutcome CopyResultPlotCommand(DialogContext& ctx, int) {
  ResultsPlotSources src = Sources(ctx);
  // The lambda holds src by reference, so the drawing has to take place before
  // CopyChartToClipboard returns.
  CopyChartToClipboard(kCopyBitmapHeight, [&] {
    CopyResultsPlot(src);
    return true;  // the clipboard still takes only a bitmap with something drawn
  });
  return DialogOutcome::Done();
}

DialogOutcome PrintResultPlotCommand(DialogContext& ctx, int) {
  // Any answer but 1 from the options dialog returns before the graphics output is switched. After
  // that the order matters: choose the device, set the margins, start the job, draw, end the page,
  // close the job, and only then switch back so that later plots appear in the window again.
  if (WHardcopyOptions() != 1) return DialogOutcome::Done();
  IGrInit("HP");
  for (int margin : {34, 36, 35, 37}) IGrHardcopyOption(margin, kPrintMarginPt);
  IGrHardcopy("Quelmar Analysis Results");
  ResultsPlotSources src = Sources(ctx);
  DrawResultsPlot(src);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  return DialogOutcome::Done();
}

DialogOutcome PrintResultTableCommand(const std::filesystem::path& openedProject) {
  // Any answer but 1 returns before a print option is set. The grid's pane is selected after the
  // options dialog, so the print calls below find the grid.
  if (WPrintGridOptions() != 1) return DialogOutcome::Done();
  WDialogSelect(kResultGridPane);
  WGridPrintOption(kGridPrintOrientation, kGridPrintLandscape);
  WGridPrintOption(42, 2);
  WGridPrintOption(43, 3);
  WGridPrint(kResultGrid, KitTextFromPath(openedProject),
             "Tabulated results for the selected load case");
  return DialogOutcome::Done();
}

namespace {

// Expose and resize of picture 1030; a resize first rescales the texts. An
// empty picture is left alone.
DialogOutcome PlotExpose(DialogContext& ctx, const WindowMessage& msg) {
  // Messages for other pictures are reported as not handled; so are those that arrive while the
  // window is closed.
  if (msg.value4 != kResultPlotPicture || OutputWindow(ctx.Settings).Open == 0)
    return DialogOutcome::NotHandled();
  if (!RedrawsPicture(ctx, msg, kResultPlotPane, kResultPlotPicture)) return DialogOutcome::Done();
  // RedrawsPicture has already turned away a resize to zero or less, so the new size in msg.x and
  // msg.y is positive here.
  if (ctx.EventKind == kEventResize) {
    ResultChartSettings& chart = ResultChart(ctx.Settings);
    chart.ResultPlotTextScale = ResizeTextScale(chart.SavedPlotPaneWidth, chart.SavedPlotPaneHeight,
                                                msg.x, msg.y, chart.ResultPlotTextScale);
  }
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done();
}

// A right click picks the chart under the cursor and pops up the plot's menu.
DialogOutcome PlotMouse(DialogContext& ctx, const WindowMessage& msg) {
  if (ctx.EventKind != kEventMouseRelease || msg.value1 != kRightButton ||
      msg.value4 != kResultPlotPicture)
    return DialogOutcome::NotHandled();
  WDialogSelect(kResultPlotPane);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  WDialogFieldPos(kResultPlotPicture, cx, cy, cw, ch);
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  // The click's position as a share of the picture's width: 450 pixels into a picture 600 wide
  // gives 0.75. A picture without width gives 0.0 instead of a division by zero.
  const double fraction = cw > 0 ? static_cast<double>(msg.px) / cw : 0.0;
  // The charts as drawn: the plot shows at most three.
  const int c = ChartUnderClick(fraction, std::clamp(chart.ChartCount, 1, kMaxChartCount));
  // Both fields are set because they have different readers: the plot style dialog stores to
  // ClickedChartPanel, while the plot selection dialog opens on CurrentChart.
  chart.ClickedChartPanel = c;
  chart.CurrentChart = c;
  // The click is measured from the picture's corner, so the offsets of the pane and of the picture
  // are added to bring the menu up under the cursor.
  WMenuFloating(kResultPlotMenu, WInfoDialog(6) + cx + msg.px, WInfoDialog(7) + cy + msg.py);
  return DialogOutcome::Done();
}

DialogOutcome ListChanged(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kResultLoadCaseList) return DialogOutcome::NotHandled();
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done();
}

DialogOutcome TabChanged(DialogContext& ctx, const WindowMessage& msg) {
  // The table tab needs no work, because each redraw of the plot refills the grid as well.
  if (msg.value2 == kResultPlotPane) RedrawResultsPlot(ctx);
  return DialogOutcome::Done();
}

DialogOutcome TreeButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kOpenSelectedResultsButton) return DialogOutcome::NotHandled();
  int item = 0;
  WDialogSelect(kResultTreePane);
  WDialogGetTreeview(kResultTree, item);
  // The quantity is stored before the dialog is asked for, so that it can open with the tree's
  // choice. The item stays 0 if the tree reports none, and QuantityOfTreeItem has to cope with
  // that.
  ctx.Settings.Get<MultipleLoadCasePlotChoice>().Quantity = QuantityOfTreeItem(item);
  return DialogOutcome::Open(kMultipleLoadCaseDialog);
}

}  // namespace

const DialogModule& ResultPlotPaneModule() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The other module functions below work the same way.
  static const DialogModule module{
      .Dialog = kResultPlotPane,
      .Name = "Results plot pane",
      .Controls = {kResultPlotPicture},
      .Expose = PlotExpose,
      .Mouse = PlotMouse,
  };
  return module;
}

const DialogModule& ResultLoadCaseListModule() {
  static const DialogModule module{
      .Dialog = kResultLoadCaseListPane,
      .Name = "Results load-case list",
      .Controls = {kResultLoadCaseList},
      .Field = ListChanged,
  };
  return module;
}

const DialogModule& ResultTabsModule() {
  static const DialogModule module{
      .Dialog = kResultTabsPane,
      .Name = "Results tabs",
      .Controls = {kResultTabControl},
      .Tab = TabChanged,
  };
  return module;
}

const DialogModule& ResultTreeModule() {
  static const DialogModule module{
      .Dialog = kResultTreePane,
      .Name = "Results tree",
      .Controls = {kResultTree, kOpenSelectedResultsButton},
      .Button = TreeButton,
  };
  return module;
}

}  // namespace quelmar
