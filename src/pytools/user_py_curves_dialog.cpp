/*
 * Edits the normalised curve and the two resistance values of the material set selected in the
 * sets list. The grid is a working copy: adding a row or importing a file changes only the grid,
 * while Delete, Plot, Apply and OK go through ApplyUserPyCurves, which checks everything and then
 * writes to the set. The chart is drawn from the set, so it shows rows only once they are stored.
 * The selected set is looked up anew for each button and each expose, and without one nothing is
 * stored.
 */
#include "pytools/user_py_curves_dialog.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/soil/core/shown_value.h"
#include "input/soil/core/user_py_curve.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "pytools/py_curve_chart.h"
#include "pytools/py_tools_state.h"
#include "ui/close_box.h"
#include "ui/grid_csv_save.h"
#include "ui/number_field_check.h"

namespace quelmar {

namespace {

constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;
constexpr const char* kCsvFilter = "CSV file|*.CSV|";

// The set selected in the material sets list; 0 when none.
int CurrentSet(const ModelStore& store) {
  const int s = SelectedPyMaterialSet(store);
  // The lookup leaves the material sets dialog current; without this line the caller's field and
  // grid calls would go there.
  WDialogSelect(kUserPyCurvesDialog);
  return s;
}

// Takes the number of rows in the grid, which can differ from the number of points stored in the
// set.
void PutButtonStates(int n) {
  const UserPyButtonStates s = GetUserPyButtonStates(n);
  WDialogFieldState(kUserPyCurvesAdd, s.Add);
  WDialogFieldState(kUserPyCurvesDelete, s.Delete);
}

// Replaces the grid's whole content. Row numbers and the first point get state 2 and the other
// values state 1, since the first row is the curve's fixed start point. The last row becomes the
// current one; with no points, no cell is selected.
void PutRows(const std::vector<UserPyPoint>& points) {
  const int n = static_cast<int>(points.size());
  WGridRows(kUserPyCurvesGrid, n);
  WGridColourLines(kUserPyCurvesGrid, kGridLines);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellInteger(kUserPyCurvesGrid, 1, i, i);
    WGridStateCell(kUserPyCurvesGrid, 1, i, 2);
    WGridPutCellDouble(kUserPyCurvesGrid, 2, i, points[static_cast<std::size_t>(i - 1)].YOverD);
    WGridPutCellDouble(kUserPyCurvesGrid, 3, i, points[static_cast<std::size_t>(i - 1)].POverPu);
    WGridStateCell(kUserPyCurvesGrid, 2, i, i == 1 ? 2 : 1);
    WGridStateCell(kUserPyCurvesGrid, 3, i, i == 1 ? 2 : 1);
  }
  if (n >= 1) WGridSetCell(kUserPyCurvesGrid, 2, n);
  PutButtonStates(n);
}

// Returns the points in row order, neither sorted nor checked, so CellsPass should have accepted
// the grid first. The number column is not read, as it only repeats the position.
std::vector<UserPyPoint> ReadRows() {
  std::vector<UserPyPoint> points;
  const int n = WInfoGrid(kUserPyCurvesGrid, 3);
  for (int i = 1; i <= n; ++i) {
    UserPyPoint p;
    WGridGetCellDouble(kUserPyCurvesGrid, 2, i, p.YOverD);
    WGridGetCellDouble(kUserPyCurvesGrid, 3, i, p.POverPu);
    points.push_back(p);
  }
  return points;
}

// Draws what the set holds, not what the grid shows: after an import the chart keeps the stored
// curve until the rows are applied.
void Redraw(const ModelStore& store, int set) {
  WDialogSelect(kUserPyCurvesDialog);
  DrawUserPyCurve(store, set);
  WDialogSelect(kUserPyCurvesDialog);
}

void Refuse(const std::string& message) {
  ShowRefusal(message, "User Defined P-Y Curves", kMessageExclamation);
}

// Every row of the grid is a point, an added one left as shown included:
// each cell must hold a number from 0 up; the refusal names the row.
bool CellsPass(const UnitTable& units) {
  // Both bounds are included, so 0 passes, as the start point (0, 0) needs. The order of the
  // points is left to CheckUserPyPoints.
  const NumberFieldRule columns[] = {{2, "Y/D", 0.0, kLargestInput, kBothIncluded, kNoUnits},
                                     {3, "P/Pu", 0.0, kLargestInput, kBothIncluded, kNoUnits}};
  WDialogSelect(kUserPyCurvesDialog);
  const FieldRefusal r =
      CheckGridNumbers(kUserPyCurvesGrid, WInfoGrid(kUserPyCurvesGrid, 3), columns, units, "point");
  return PassOrShowRefusal(r, kUserPyCurvesDialog, "User Defined P-Y Curves");
}

// The resistance and its rate are numbers the set can hold: an overflow
// in SI is refused, naming the field.
std::array<NumberFieldRule, 2> ResistanceRules() {
  return {RuleField(kUserPyCurvesPuTop, "Ultimate resistance at the layer top",
                    input_rules::kAnyFiniteValue, kLineLoadUnits),
          RuleField(kUserPyCurvesRate, "Rate of change of the ultimate resistance",
                    input_rules::kAnyFiniteValue, kSpringModulusUnits)};
}

// The grid and the two fields into the set, sorted; a curve the model
// cannot use is refused with its message and nothing is stored.
bool ApplyUserPyCurves(DialogContext& ctx, int set) {
  // The three checks run before the first write, so a refusal by any of them leaves the set as it
  // was: first the cells, then the points as a curve, then the two resistance fields. A false
  // result tells the caller to report no model change and to keep the dialog open.
  if (!CellsPass(ctx.Units)) return false;
  WDialogSelect(kUserPyCurvesDialog);
  std::vector<UserPyPoint> points = ReadRows();
  std::string message;
  if (!CheckUserPyPoints(points, message)) {
    Refuse(message);
    return false;
  }
  if (!NumberFieldsPass(ResistanceRules(), ctx.Units, kUserPyCurvesDialog,
                        "User Defined P-Y Curves"))
    return false;
  WDialogSelect(kUserPyCurvesDialog);
  PyMaterialSet& s = ctx.Store.MaterialSets(set);
  const UnitTable& u = ctx.Units;
  double top = 0.0;
  double rate = 0.0;
  WDialogGetDouble(kUserPyCurvesPuTop, top);
  WDialogGetDouble(kUserPyCurvesRate, rate);
  // The fields hold values in display units, while the set keeps model units; the set's present
  // value and both conversion factors go into the conversion.
  top = StoredFromShownValue(top, s.UserUltimateResistanceTop, u.LineLoadToDisplay,
                             u.LineLoadFromDisplay);
  rate = StoredFromShownValue(rate, s.UserUltimateResistanceRate, u.SpringModulusToDisplay,
                              u.SpringModulusFromDisplay);
  StoreUserPyCurve(s, points, top, rate);
  // The grid is refilled from the set rather than from the typed rows, so it shows the stored
  // order, with row numbers and button states to match.
  PutRows(StoredUserPyPoints(s));
  Redraw(ctx.Store, set);
  return true;
}

DialogOutcome Open(DialogContext& ctx, int) {
  // Asked here because OpenUserPyCurvesDialog returns without a word when no set is selected.
  if (SelectedPyMaterialSet(ctx.Store) == 0) {
    Refuse("Please select a material set in the list first.");
    return DialogOutcome::Done();
  }
  OpenUserPyCurvesDialog(ctx);
  return DialogOutcome::Done();
}

DialogOutcome Import(DialogContext& ctx, int set) {
  std::string path;
  WSelectFile(kCsvFilter, 0, path, "Import file");
  WDialogSelect(kUserPyCurvesDialog);
  // Anything but 1 means that no file was chosen; the grid stays as it is.
  if (WInfoDialog(15) != 1) return DialogOutcome::Done();
  // Binary mode hands the line ends to the parser as they stand in the file.
  std::ifstream in(std::string(TrimBlanks(path)), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<UserPyPoint> points;
  std::string message;
  // The stream is tested first, so text from a failed read is not parsed. The same test picks the
  // message below: one naming the file when it could not be read, otherwise the parser's own.
  if (!in || !ParseUserPyCurveCsv(text.str(), points, message)) {
    Refuse(in ? message : "The file " + std::string(TrimBlanks(path)) + " cannot be read.");
    return DialogOutcome::Done();
  }
  WDialogSelect(kUserPyCurvesDialog);
  // The points go into the grid only, and the outcome reports no model change; one of the applying
  // buttons has to store them.
  PutRows(points);
  Redraw(ctx.Store, set);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  WDialogSelect(kUserPyCurvesDialog);
  const int set = CurrentSet(ctx.Store);
  // Without a set there is nothing to edit or store, so only OK and the close box do anything, and
  // they just hide the dialog.
  if (set == 0) {
    if (msg.value1 == kUserPyCurvesOk || msg.value1 == kCloseBoxButton) WDialogHide();
    return DialogOutcome::Done();
  }
  switch (msg.value1) {
    case kUserPyCurvesAdd: {
      // A row below what the grid holds (typed values not yet applied
      // kept), showing what the set holds at that position: the point last
      // stored there, or (0, 0). The set changes when the rows are applied.
      if (!CellsPass(ctx.Units)) return DialogOutcome::Done();
      std::vector<UserPyPoint> rows = ReadRows();
      if (static_cast<int>(rows.size()) >= kMaxUserPyPoints) return DialogOutcome::Done();
      // Positions count from 1: with three rows in the grid, the set is asked for its point 4.
      rows.push_back(UserPyPointAt(ctx.Store.MaterialSets(set), static_cast<int>(rows.size()) + 1));
      PutRows(rows);
      return DialogOutcome::Done();
    }
    case kUserPyCurvesDelete: {
      // The current row, counted from 1. Row 1 is the start point and cannot be deleted; row 3 is
      // element 2 of the points.
      const int r = WInfoGrid(kUserPyCurvesGrid, 1);
      if (r <= 1) {
        WMessageBox(kMessageOk, kMessageStop, 1, kUserPyStartPointText, kUserPyStartPointTitle);
        return DialogOutcome::Done();
      }
      if (!CellsPass(ctx.Units)) return DialogOutcome::Done();
      std::vector<UserPyPoint> points = ReadRows();
      if (r > static_cast<int>(points.size())) return DialogOutcome::Done();
      points.erase(points.begin() + (r - 1));
      std::string message;
      // The remaining points are tried out on a copy, so a curve that would become unusable is
      // refused while the row is still in the grid.
      if (!CheckUserPyPoints(points, message)) {
        Refuse(message);
        return DialogOutcome::Done();
      }
      WGridDeleteRows(kUserPyCurvesGrid, r, 1);
      return DialogOutcome::Done(ApplyUserPyCurves(ctx, set) ? kRefreshModelChanged : kRefreshNone);
    }
    case kUserPyCurvesPlot:
      return DialogOutcome::Done(ApplyUserPyCurves(ctx, set) ? kRefreshModelChanged : kRefreshNone);
    case kUserPyCurvesApply:
      if (!ApplyUserPyCurves(ctx, set)) return DialogOutcome::Done();
      // Opening again reloads the resistance fields from the set as well as the grid, which Plot
      // does not do.
      OpenUserPyCurvesDialog(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kCloseBoxButton: return CloseBox(ctx, msg, Button);
    case kUserPyCurvesOk:
      // A refusal leaves the dialog open with the typed values, so they can be corrected.
      if (!ApplyUserPyCurves(ctx, set)) return DialogOutcome::Done();
      WDialogSelect(kUserPyCurvesDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged);
    case kUserPyCurvesExport:
      // Saves the rows as the grid shows them, including ones not yet applied. The file name is
      // kept in PyToolsState for the next save.
      SaveGridAsCsv(kUserPyCurvesDialog, kUserPyCurvesGrid,
                    ctx.Settings.Get<PyToolsState>().CsvFileName);
      return DialogOutcome::Done();
    case kUserPyCurvesImport: return Import(ctx, set);
    default: return DialogOutcome::NotHandled();
  }
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  return RefuseEntryLeftOutOfRange(msg, ResistanceRules(), ctx.Units, "User Defined P-Y Curves")
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

// Restores the chart from the set when the window is uncovered; rows not yet applied are left
// alone.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage&) {
  const int set = CurrentSet(ctx.Store);
  if (set != 0) Redraw(ctx.Store, set);
  return DialogOutcome::Done();
}

}  // namespace

// Refills everything from the set, so rows and values that were not applied are lost when it is
// called on an open dialog. The resistances are multiplied by the display factors here, the
// reverse of what ApplyUserPyCurves does.
void OpenUserPyCurvesDialog(const DialogContext& ctx) {
  WDialogLoad(kUserPyCurvesDialog);
  const int set = CurrentSet(ctx.Store);
  if (set == 0) return;
  const PyMaterialSet& s = ctx.Store.MaterialSets(set);
  const UnitTable& u = ctx.Units;
  WDialogSelect(kUserPyCurvesDialog);
  PutRows(StoredUserPyPoints(s));
  WDialogPutString(kUserPyCurvesPuTopUnit, "(" + u.LineLoadLabel.Trimmed() + ")");
  WDialogPutString(kUserPyCurvesRateUnit, "(" + u.SpringModulusLabel.Trimmed() + ")");
  WDialogPutDouble(kUserPyCurvesPuTop, s.UserUltimateResistanceTop * u.LineLoadToDisplay);
  WDialogPutDouble(kUserPyCurvesRate, s.UserUltimateResistanceRate * u.SpringModulusToDisplay);
  WDialogTitle(kUserPyCurvesIcon);
  WDialogShow(kDialogSemiModeless);
  Redraw(ctx.Store, set);
}

// Draws into the chart picture of the current dialog, so the caller must select that dialog first,
// as Redraw does. A set number outside 1..Count draws nothing. Both axes are ratios, so no units
// are converted.
void DrawUserPyCurve(const ModelStore& store, int set) {
  if (set < 1 || set > store.MaterialSets.Count) return;
  const PyMaterialSet& s = store.MaterialSets(set);
  PyCurveChart chart;
  chart.Kind = PyCurveChartKind::UserCurve;
  for (const UserPyPoint& p : StoredUserPyPoints(s)) {
    chart.X.push_back(static_cast<float>(p.YOverD));
    chart.Y.push_back(static_cast<float>(p.POverPu));
  }
  chart.Title = UserPyCurveChartTitle(set);
  chart.XTitle = "y/D";
  chart.YTitle = "p/Pu";
  IGrSelect(kTargetPicture, kUserPyCurvesChart);
  DrawPyCurveChart(chart);
}

// The handlers are matched by position, so the empty entries between Field and Expose must stay.
const DialogModule& UserPyCurvesDialog() {
  static const DialogModule module{
      kUserPyCurvesDialog,
      "User Defined P-Y Curves",
      {kUserPyCurvesGroup, kUserPyCurvesGrid, kUserPyCurvesChart, kUserPyCurvesPuTopLabel,
       kUserPyCurvesPuTop, kUserPyCurvesPuTopUnit, kUserPyCurvesRateLabel, kUserPyCurvesRate,
       kUserPyCurvesRateUnit, kUserPyCurvesAdd, kUserPyCurvesDelete, kUserPyCurvesPlot,
       kUserPyCurvesApply, kUserPyCurvesOk, kUserPyCurvesExport, kUserPyCurvesImport},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      Expose,
      nullptr,
      nullptr};
  return module;
}

}  // namespace quelmar
