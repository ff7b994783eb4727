/*
 * Computes the resistance curve of the current soil at depths the user lists, and keeps the list,
 * summary grid, calculation text and chart in step with it. An opening collects the soil into
 * PyToolDialogState, works out its equivalent depths and cuts the list to one entry; the later
 * handlers reuse that soil. Adding, deleting, applying or selecting a depth ends in
 * ComputeAndDraw, which computes the curve, keeps it and draws it. Depths are held in metres and
 * resistances in kN/m, and are converted only where they are shown or read. Helpers change the
 * current dialog, so the code reselects its own before touching fields.
 */
#include "pytools/py_tool_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/cpu_time.h"
#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "ui/chart_picture.h"
#include "pytools/core/py_chart_texts.h"
#include "pytools/core/py_tool_curves.h"
#include "pytools/py_curve_chart.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_tools_state.h"
#include "ui/picture_menu.h"

namespace quelmar {

namespace {

// 192 in each of the three low bytes, 12632256 in all: equal parts of the three colours, a light
// grey.
constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;
constexpr int kSummaryIcon = 2014;
constexpr int kCompareDialog = 181;
constexpr double kAddStep = 1.0;  // m
constexpr int kBusyDialog = 162;  // shared with the chart copies' notice
constexpr int kBusyText = 1778;

// Kept in the settings, so the soil of the last opening and the last curve outlive a single
// message. CurveDepth must belong to Curve, because the chart's legend is made from it; KeepCurve
// sets it after each computation.
struct PyToolDialogState {
  PyToolSoil Soil;
  PyToolCurve Curve;
  double CurveDepth = 0.0;  // m
};

// Every unit system other than SI counts as English here.
bool English(const DialogContext& ctx) { return ctx.Store.Options.UnitSystem != kUnitsSI; }

// Divides on the way to the screen, as Metres multiplies on the way back: with a foot of 0.3048 m,
// 3.048 m is shown as 10, and 10 is read as 3.048 m. In SI both return their argument unchanged.
double Shown(const DialogContext& ctx, double metres) {
  return English(ctx) ? metres / kPyFootInMetres : metres;
}
double Metres(const DialogContext& ctx, double shown) {
  return English(ctx) ? shown * kPyFootInMetres : shown;
}

PyToolDepthList& Depths(DialogContext& ctx) { return ctx.Store.PyToolDepths; }

// Rebuilds the whole list from the stored depths, because an entry's text depends on its number,
// its depth and the soil layer found there. The tool dialog must be current. Add and Delete get
// state 2 at the list's limits and 1 otherwise; their handlers test the same limits again.
void PutList(DialogContext& ctx, int selected, bool opening) {
  const PyToolDepthList& d = Depths(ctx);
  const PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  std::vector<std::string> entries;
  for (int i = 1; i <= d.Count; ++i) {
    const double z = d.Depths(i);
    entries.push_back(PyToolListEntry(
        i, Shown(ctx, z), z, FindSoilLayerAtDepth(z, state.Soil.Profile).ModelName, opening));
  }
  WDialogPutMenu(kPyToolList, entries, d.Count, selected);
  WDialogFieldState(kPyToolAdd, d.Count >= kMaxPyToolDepths ? 2 : 1);
  WDialogFieldState(kPyToolDelete, d.Count <= 1 ? 2 : 1);
}

// The selected entry; the last when none is selected.
int Selected(DialogContext& ctx) {
  // An empty list gives 0, which UpdatePyToolCurve turns away.
  int s = 0;
  WDialogGetMenu(kPyToolList, s);
  const int n = Depths(ctx).Count;
  return s >= 1 && s <= n ? s : n;
}

// "label" and a real as the trace writes it, blanks removed.
void TraceReal(std::string_view label, double x) {
  std::string line(label);
  for (const char c : FormatRealField(x, "(G15.5E2)"))
    if (c != ' ') line.push_back(c);
  WDebugText(line);
}

// `traced`: each English row's resistance and its conversion go to the trace.
void PutSummaryGrid(const DialogContext& ctx, const PyToolCurve& curve, bool traced = false) {
  const bool english = English(ctx);
  // Dialog 183 is filled while the tool's own dialog is in use and is left current, so callers
  // must select dialog 151 again before they touch its fields.
  WDialogLoad(kPyDetailsDialog);
  WDialogSelect(kPyDetailsDialog);
  WGridRows(kPyDetailsGrid, kPyCurveOutputPoints);
  WGridColourLines(kPyDetailsGrid, kGridLines);
  WGridLabelColumn(kPyDetailsGrid, 1, english ? "y (ft)" : "y (m)");
  WGridLabelColumn(kPyDetailsGrid, 2, english ? "P (lbf/ft)" : "P (kN/m)");
  // Grid rows count from 1 and the curve's points from 0, so row 1 shows point 0.
  for (int i = 1; i <= kPyCurveOutputPoints; ++i) {
    const double y = curve.Y[static_cast<std::size_t>(i - 1)];
    const double p = curve.P[static_cast<std::size_t>(i - 1)];
    WGridPutCellDouble(kPyDetailsGrid, 1, i, english ? y / kPyFootInMetres : y);
    WGridPutCellDouble(kPyDetailsGrid, 2, i, english ? p / kPyLbfPerFootInKnPerMetre : p);
    if (traced && english) {
      TraceReal("PVal =", p);
      TraceReal("US2ISLBF$FtToKN$M =", kPyLbfPerFootInKnPerMetre);
      TraceReal("AY =", p / kPyLbfPerFootInKnPerMetre);
    }
  }
}

// Draws the kept curve without computing anything, so KeepCurve must have run for it first. The
// points are converted here, and the compare overlay is fetched for the same units so that both
// fit the same axes.
void DrawChart(DialogContext& ctx) {
  const PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  const bool english = English(ctx);
  PyCurveChart chart;
  chart.Kind = PyCurveChartKind::Tool;
  for (std::size_t i = 0; i < state.Curve.Y.size(); ++i) {
    chart.X.push_back(
        static_cast<float>(english ? state.Curve.Y[i] / kPyFootInMetres : state.Curve.Y[i]));
    chart.Y.push_back(static_cast<float>(english ? state.Curve.P[i] / kPyLbfPerFootInKnPerMetre
                                                 : state.Curve.P[i]));
  }
  chart.XTitle = english ? "y (ft)" : "y (m)";
  chart.YTitle = english ? "P (lbf/ft)" : "P (kN/m)";
  chart.Legend = PyCurveLegendText(state.CurveDepth, english);
  PyCompareOverlay(ctx.Store.PyCompare, english, chart.OverlayX, chart.OverlayY);
  // The picture belongs to the tool's dialog, which has to be current before the picture is chosen
  // as the drawing target.
  WDialogSelect(kPyToolDialog);
  IGrSelect(kTargetPicture, kPyToolChart);
  DrawPyCurveChart(chart);
  WDialogSelect(kPyToolDialog);
}

// What a curve just computed at z (m) leaves behind, and its summary grid.
void KeepCurve(DialogContext& ctx, double z, bool traced = false) {
  // Needs state.Curve to hold the finished curve of depth z. The text is copied to PyToolsState,
  // where ShowResults finds it later without computing again.
  PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  state.CurveDepth = z;
  ctx.Store.ModelPileDiameter = state.Soil.Width;
  ctx.Settings.Get<PyToolsState>().SummaryText = state.Curve.Trace;
  PutSummaryGrid(ctx, state.Curve, traced);
}

// The curve of depth z (m), its summary grid and its chart.
void ComputeAndDraw(DialogContext& ctx, double z) {
  PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  ComputePyToolCurve(ctx.Store, state.Soil, z, 1.0, ctx.Units, state.Curve);
  KeepCurve(ctx, z);
  DrawChart(ctx);
}

void RefuseWithoutLayers() {
  WMessageBox(kMessageOk, kMessageExclamation, 1,
              "The p-y curve tool needs at least one soil layer.", "Inspect P-Y Curves");
}

// The opening's fill of dialog 151 once the soil is prepared: the equivalent
// depths kept, the heads, the list cut to its first depth and the spin.
void FillOpenedTool(DialogContext& ctx) {
  const PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  ctx.Settings.Get<PyToolsState>().DialogMode = 1;
  // Copies what ComputePyToolEquivalentDepths left in the soil, so that call must come before this
  // function. Only the profile's layers are written; entries beyond LayerCount keep their values.
  for (int l = 1; l <= state.Soil.Profile.LayerCount; ++l)
    ctx.Store.ToolEquivalentDepths(l) = state.Soil.Depths(l);
  WDialogLoad(kPyToolDialog);
  WDialogSelect(kPyToolDialog);
  const char* depthHead = English(ctx) ? "Depth (ft)" : "Depth (m)";
  WDialogPutString(kPyToolDepthLabel, depthHead);
  WDialogPutString(kPyToolDepthHead, depthHead);
  PyToolDepthList& d = Depths(ctx);
  // Only the count is cut: the first depth survives from the last use of the tool, and
  // AddPyToolDepth overwrites the entries behind it.
  d.Count = 1;
  PutList(ctx, 1, true);
  WDialogFieldState(kPyToolDepth, 1);
  WDialogFieldState(kPyToolApply, 1);
  WDialogPutDouble(kPyToolDepth, Shown(ctx, d.Depths(1)));
}

// The soil is collected before any dialog is loaded, so a model without layers gets only the
// message. The equivalent depths come next because FillOpenedTool copies them to the store, and
// the first curve is ready before the dialog appears.
DialogOutcome Open(DialogContext& ctx, int) {
  PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  if (!CollectPyToolSoil(ctx.Store, state.Soil)) {
    RefuseWithoutLayers();
    return DialogOutcome::Done();
  }
  WithPyCurveBusyNotice([&] { ComputePyToolEquivalentDepths(ctx.Store, state.Soil); });
  FillOpenedTool(ctx);
  const double z = Depths(ctx).Depths(1);
  ComputePyToolCurve(ctx.Store, state.Soil, z, 1.0, ctx.Units, state.Curve);
  KeepCurve(ctx, z);
  // KeepCurve left dialog 183 current; without this selection the show would apply to the summary
  // instead of the tool.
  WDialogSelect(kPyToolDialog);
  WDialogShow(kDialogSemiModeless);
  DrawChart(ctx);
  return DialogOutcome::Done();
}

// The same opening, each step shown in dialog 280 and timed in the trace.
DialogOutcome OpenWithProgress(DialogContext& ctx, int) {
  PyToolDialogState& state = ctx.Settings.Get<PyToolDialogState>();
  if (!CollectPyToolSoil(ctx.Store, state.Soil)) {
    RefuseWithoutLayers();
    return DialogOutcome::Done();
  }
  // Each UpdatePyToolProgress call sets t1 anew, so the "t2-t1" lines give the processor time
  // since the latest step, not since the opening began.
  double t1 = 0.0;
  WDialogLoad(kPyToolProgressDialog);
  WDialogSelect(kPyToolProgressDialog);
  // From 0, so that the bar shows the first step as its percentage field does.
  WDialogRangeProgressBar(kPyToolProgressBar, 0, 100);
  UpdatePyToolProgress(t1, 0, "Start preparing p-y curves");
  ComputePyToolEquivalentDepths(ctx.Store, state.Soil);
  WDebugReal("t2-t1 - get edepth", CpuTimeSeconds() - t1);
  UpdatePyToolProgress(t1, 10, "Calculating p-y curves");
  FillOpenedTool(ctx);
  UpdatePyToolProgress(t1, 15, "Loading p-y curve inputs");
  UpdatePyToolProgress(t1, 20, "Loading soil layer data");
  const CptAnalysisProfile& cpt = ctx.Store.CptProfile;
  // The count is clamped to 0..kMaxCptReadings before it is turned into steps, so a count outside
  // that range cannot drive the loop.
  for (int percentage : PyToolCptReadingSteps(std::clamp(cpt.PointCount, 0, kMaxCptReadings)))
    UpdatePyToolProgress(t1, percentage, "Reading CPT data");
  const double z = Depths(ctx).Depths(1);
  const double qc = InterpolateCptQcAtDepth(z, cpt);
  UpdatePyToolProgress(t1, 50, "Loading CPT data");
  UpdatePyToolProgress(t1, 55, "Calculating lateral resistance");
  NodePyCurveSet set;
  // The set-up and the evaluation of the points are called separately here, so that the trace line
  // and the 60 percent step can come between them. The evaluation needs the set filled by the
  // first call.
  SetUpPyToolCurve(ctx.Store, state.Soil, z, 1.0, qc, ctx.Units, set, state.Curve);
  WDebugReal("t2-t1 - get pu multiply layers", CpuTimeSeconds() - t1);
  UpdatePyToolProgress(t1, 60, "Preparing curve points");
  EvaluatePyToolCurve(state.Soil, z, set, state.Curve);
  UpdatePyToolProgress(t1, 85, "Updating results table");
  KeepCurve(ctx, z, true);
  UpdatePyToolProgress(t1, 100, "Opening p-y curve tool");
  // The progress dialog is hidden before the tool is shown, and each needs its own selection
  // because show and hide act on the current dialog.
  WDialogSelect(kPyToolProgressDialog);
  WDialogHide();
  WDialogSelect(kPyToolDialog);
  WDialogShow(kDialogSemiModeless);
  DrawChart(ctx);
  return DialogOutcome::Done();
}

// The new depth lies one metre below the last entry, whichever is selected and whichever units are
// shown: after 2 m and 5 m comes 6 m. Reading the last entry needs a count of at least 1, which
// the opening sets and DeletePyToolDepth preserves.
void AddPyToolDepth(DialogContext& ctx) {
  PyToolDepthList& d = Depths(ctx);
  if (d.Count >= kMaxPyToolDepths) return;
  d.Depths(d.Count + 1) = d.Depths(d.Count) + kAddStep;
  d.Count += 1;
  WDialogSelect(kPyToolDialog);
  PutList(ctx, d.Count, false);
  WDialogPutDouble(kPyToolDepth, Shown(ctx, d.Depths(d.Count)));
  ComputeAndDraw(ctx, d.Depths(d.Count));
}

// Closes the gap by moving the later depths up: with 1, 3 and 5 m and the second selected, 1 and 5
// m remain and the freed third place becomes 0. The last remaining entry is then selected and
// drawn, not the neighbour of the deleted one. A single entry cannot be deleted.
void DeletePyToolDepth(DialogContext& ctx) {
  PyToolDepthList& d = Depths(ctx);
  WDialogSelect(kPyToolDialog);
  if (d.Count <= 1) return;
  const int s = Selected(ctx);
  for (int i = s; i < d.Count; ++i) d.Depths(i) = d.Depths(i + 1);
  d.Depths(d.Count) = 0.0;
  d.Count -= 1;
  PutList(ctx, d.Count, false);
  WDialogPutDouble(kPyToolDepth, Shown(ctx, d.Depths(d.Count)));
  ComputeAndDraw(ctx, d.Depths(d.Count));
}

// The spin's depth into the selected entry; false when it cannot be read.
bool StoreSpinDepth(DialogContext& ctx, int s) {
  // The start value fails the test below, so a read that leaves v untouched stores nothing.
  // Written as a negation, the test also turns away a NaN; a depth of 0 is accepted.
  double v = -1.0;
  WDialogGetDouble(kPyToolDepth, v);
  if (!(v >= 0.0)) return false;
  Depths(ctx).Depths(s) = Metres(ctx, v);
  return true;
}

// Goes from list to spin, the reverse of UpdatePyToolCurve: the spin takes the stored depth of the
// chosen entry, and a value typed there but not stored is replaced.
void ShowPyToolDepthCurve(DialogContext& ctx) {
  WDialogSelect(kPyToolDialog);
  const int s = Selected(ctx);
  WDialogPutDouble(kPyToolDepth, Shown(ctx, Depths(ctx).Depths(s)));
  ComputeAndDraw(ctx, Depths(ctx).Depths(s));
}

// Only the text is put in here; the grid already holds the last curve, because KeepCurve fills it
// after each computation.
DialogOutcome ShowResults(DialogContext& ctx) {
  WDialogLoad(kPyDetailsDialog);
  WDialogSelect(kPyDetailsDialog);
  WDialogTitle(kSummaryIcon);
  WDialogPutString(kPyDetailsText,
                   TrimTrailingBlanks(ctx.Settings.Get<PyToolsState>().SummaryText.View()));
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// "Print": the chart's image under the title the dialog shows above it.
DialogOutcome PrintChart() {
  WDialogSelect(kPyToolDialog);
  std::string title;
  WDialogGetString(kPyToolTitle, title);
  PrintChartPicture(kPyToolDialog, kPyToolChart, title);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kPyToolAdd: AddPyToolDepth(ctx); return DialogOutcome::Done();
    case kPyToolDelete: DeletePyToolDepth(ctx); return DialogOutcome::Done();
    case kPyToolApply: UpdatePyToolCurve(ctx); return DialogOutcome::Done();
    case kPyToolResults: return ShowResults(ctx);
    case kPyToolCopy: return CopyPyToolChart(ctx, 0);
    case kPyToolTest: return DialogOutcome::Open(kCompareDialog);
    case kPyToolPrint: return PrintChart();
    case 2:
      WDialogSelect(kPyToolDialog);
      WDialogHide();
      // Keeps the spin's depth without recomputing. As the next opening retains only the first
      // entry, a depth stored here carries over only when that entry is selected.
      if (ctx.Settings.Get<PyToolsState>().DialogMode == 1) StoreSpinDepth(ctx, Selected(ctx));
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// A change of the spin acts just like the Apply button. The list responds only while DialogMode is
// 1, the value an opening of this tool sets.
DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value2) {
    case kPyToolDepth: UpdatePyToolCurve(ctx); return DialogOutcome::Done();
    case kPyToolList:
      if (ctx.Settings.Get<PyToolsState>().DialogMode == 1) ShowPyToolDepthCurve(ctx);
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kPyToolDialog, kPyToolChart, kPyToolMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

}  // namespace

// Selects the dialog itself because the compare dialog calls it too. An unreadable or negative
// depth leaves list, curve and chart as they were. Otherwise the list is rebuilt before drawing,
// since the new depth changes the entry's text and may lie in another layer.
void UpdatePyToolCurve(DialogContext& ctx) {
  WDialogSelect(kPyToolDialog);
  const int s = Selected(ctx);
  if (s < 1 || !StoreSpinDepth(ctx, s)) return;
  PutList(ctx, s, false);
  ComputeAndDraw(ctx, Depths(ctx).Depths(s));
}

DialogOutcome CopyPyToolChart(DialogContext&, int) {
  CopyChartPicture(kPyToolDialog, kPyToolChart);
  return DialogOutcome::Done();
}

void WithPyCurveBusyNotice(const std::function<void()>& work) {
  WDialogLoad(kBusyDialog);
  WDialogSelect(kBusyDialog);
  WDialogTitle("p-y curve calculation");
  WDialogShow(kDialogSemiModeless);
  WDialogPutString(kBusyText, "Please wait. It is generating p-y curves .............");
  work();
  // The work may have made another dialog current, and the hide and unload below must reach the
  // notice.
  WDialogSelect(kBusyDialog);
  WDialogHide();
  // Built afresh by its next user, so that the copies' notice says
  // "Copying" again.
  WDialogUnload();
}

void UpdatePyToolProgress(double& cpuTime, int percentage, std::string_view text) {
  WDialogLoad(kPyToolProgressDialog);
  WDialogSelect(kPyToolProgressDialog);
  WDialogShow(kDialogSemiModeless);
  WDialogPutProgressBar(kPyToolProgressBar, percentage);
  WDialogPutString(kPyToolProgressText, text);
  WDialogPutInteger(kPyToolProgressPercent, percentage);
  // Taken after the fields are set, so that setting them is not counted in the step that follows;
  // the trace lines and the repaint below are.
  cpuTime = CpuTimeSeconds();
  WDebugText("");
  WDebugTrace("Percent", percentage);
  WDebugReal("t1", cpuTime);
  // Repaints only: what the user does meanwhile waits in the queue.
  IOsWait(0);
}

const DialogModule& PyToolProgressDialog() {
  static const DialogModule module{
      .Dialog = kPyToolProgressDialog,
      .Name = "Progress",
      .Controls = {kPyToolProgressBar, kPyToolProgressText, kPyToolProgressPercent},
      .Open = OpenWithProgress,
  };
  return module;
}

// The handlers are matched by position: the empty entries after Field keep Mouse in its place, so
// none may be dropped or moved.
const DialogModule& PyToolDialog() {
  static const DialogModule module{
      kPyToolDialog,
      "Ostrival",
      {kPyToolChart, kPyToolTitle, kPyToolDepthHead, kPyToolList, kPyToolDepthLabel, kPyToolDepth,
       kPyToolAdd, kPyToolDelete, kPyToolApply, kPyToolCopy, kPyToolPrint, kPyToolResults,
       kPyToolTest},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      nullptr,
      Mouse,
      nullptr};
  return module;
}

}  // namespace quelmar
