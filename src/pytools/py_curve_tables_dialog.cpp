/*
 * Fills three dialogs from the p-y curves already held in the store; nothing is computed here. The
 * open handlers load and select a dialog, size its grid, write the cells through ShownY and
 * ShownP, which convert to display units, and then show it. The single-node table is refilled when
 * another list entry is chosen, and the all-nodes grid is also the source for the CSV export and
 * the printout. The curves and the node texts must have been stored beforehand, which the opening
 * of the p-y output dialog does.
 */
#include "pytools/py_curve_tables_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "pytools/core/py_chart_texts.h"
#include "pytools/py_tools_state.h"
#include "ui/grid_csv_save.h"

namespace quelmar {

namespace {

// Colours are packed into one integer, a component per byte: 192 + 256 * 192 + 65536 * 192 =
// 12632256. Three equal components make a grey.
constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;
constexpr int kYColour = 210 + 256 * 233 + 65536 * 255;
constexpr int kPColour = 255 + 256 * 255 + 65536 * 223;
constexpr int kTableIcon = 2014;

// A pile of n elements has n + 1 nodes, so 50 elements give 51. The clamp turns a negative count
// into 0, which makes the loops over nodes run zero times, and keeps node numbers within
// kMaxNodes.
int NodeCount(const ModelStore& store) {
  return std::clamp(store.Options.PileElementCount + 1, 0, kMaxNodes);
}

std::string Length(const DialogContext& ctx) { return ctx.Units.LengthLabel.Trimmed(); }
std::string Force(const DialogContext& ctx) { return ctx.Units.LineLoadLabel.Trimmed(); }

// Node and point both count from 1. The conversion happens on each read, so the stored curve keeps
// its own units and a table filled after a change of units uses the new factor.
double ShownY(const DialogContext& ctx, int node, int j) {
  return ctx.Store.PyOutput.Deflection(node, j) * ctx.Units.LengthToDisplay;
}
double ShownP(const DialogContext& ctx, int node, int j) {
  return ctx.Store.PyOutput.Resistance(node, j) * ctx.Units.LineLoadToDisplay;
}

// --------------------------------------------------------------- one node

void FillPyResultTable(const DialogContext& ctx) {
  WDialogSelect(kPyResultTableDialog);
  int node = 1;
  WDialogGetMenu(kPyResultTableCombo, node);
  // With no nodes in the model NodeCount is 0, so even the default node 1 is turned away and the
  // grid is left as it was.
  if (node < 1 || node > NodeCount(ctx.Store)) return;
  for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
    WGridPutCellDouble(kPyResultTableGrid, 1, j, ShownY(ctx, node, j), "(F15.5)");
    WGridPutCellDouble(kPyResultTableGrid, 2, j, ShownP(ctx, node, j));
  }
}

DialogOutcome OpenResultTable(DialogContext& ctx, int) {
  WDialogLoad(kPyResultTableDialog);
  WDialogSelect(kPyResultTableDialog);
  WDialogTitle(kTableIcon);
  WGridRows(kPyResultTableGrid, kPyCurveOutputPoints);
  WGridColourLines(kPyResultTableGrid, kGridLines);
  std::vector<std::string> entries;
  // Entry k describes node k, so the option number that FillPyResultTable reads back serves
  // directly as the node number. NodeDepths counts from 0, unlike the curve arrays, hence k - 1.
  for (int k = 1; k <= NodeCount(ctx.Store); ++k)
    entries.push_back(
        PyNodeComboEntry(k, ctx.Store.NodeDepths(k - 1) * ctx.Units.LengthToDisplay, Length(ctx)));
  WDialogPutMenu(kPyResultTableCombo, entries, static_cast<int>(entries.size()), 1);
  // The list has to be filled before this call, since the node to show is read from it.
  FillPyResultTable(ctx);
  WGridLabelColumn(kPyResultTableGrid, 1, "Y (" + Length(ctx) + ")");
  WGridLabelColumn(kPyResultTableGrid, 2, "Pu (" + Force(ctx) + ")");
  WGridLabelColumn(kPyResultTableGrid, 0, "No");
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// Choosing another node changes only the cells; the row count and the column labels from the
// opening stay valid. Messages of other fields are passed on as not handled.
DialogOutcome ResultTableField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kPyResultTableCombo) return DialogOutcome::NotHandled();
  FillPyResultTable(ctx);
  return DialogOutcome::Done();
}

// --------------------------------------------------------------- details

DialogOutcome OpenDetails(DialogContext& ctx, int node) {
  // An argument below 1 stands for the first node, so opening with 0 shows node 1. The upper limit
  // is checked in ShowNodePyCurveDetails, which shows nothing above kMaxNodes.
  ShowNodePyCurveDetails(ctx, node < 1 ? 1 : node);
  return DialogOutcome::Done();
}

// --------------------------------------------------------------- all nodes

DialogOutcome OpenAllNodes(DialogContext& ctx, int) {
  // The titles decide how many columns the grid gets: one for the depth and two for each curve
  // point. The list must therefore hold at least 1 + 2 * kPyCurveOutputPoints entries, or the
  // indexing below runs past its end.
  const std::vector<std::string> titles = PyAllNodesColumnTitles(Length(ctx), Force(ctx));
  const int rows = NodeCount(ctx.Store);
  WDialogLoad(kPyAllNodesDialog);
  WDialogSelect(kPyAllNodesDialog);
  WDialogTitle(kTableIcon);
  WGridRows(kPyAllNodesGrid, rows);
  const int columns = static_cast<int>(titles.size());
  const std::vector<int> types(static_cast<std::size_t>(columns), 3);
  const std::vector<int> widths(static_cast<std::size_t>(columns), 95);
  // The type and width lists need one element per column, which is why both are built from the
  // same column count.
  WGridColumns(kPyAllNodesGrid, columns, types, widths);
  WGridColourLines(kPyAllNodesGrid, kGridLines);
  WGridLabelColumn(kPyAllNodesGrid, 1, titles[0]);
  for (int k = 1; k <= rows; ++k)
    WGridPutCellDouble(kPyAllNodesGrid, 1, k,
                       ctx.Store.NodeDepths(k - 1) * ctx.Units.LengthToDisplay, "(F15.3)");
  for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
    // Column 1 holds the depth, so point j takes columns 2j and 2j + 1: point 1 uses 2 and 3,
    // point 2 uses 4 and 5. The titles count from 0, so the title of column 4 is titles[3].
    const int cy = 2 * j;
    const int cp = 2 * j + 1;
    WGridLabelColumn(kPyAllNodesGrid, cy, titles[static_cast<std::size_t>(cy - 1)]);
    WGridLabelColumn(kPyAllNodesGrid, cp, titles[static_cast<std::size_t>(cp - 1)]);
    WGridColourColumn(kPyAllNodesGrid, cy, -1, kYColour);
    WGridColourColumn(kPyAllNodesGrid, cp, -1, kPColour);
    for (int k = 1; k <= rows; ++k) {
      WGridPutCellDouble(kPyAllNodesGrid, cy, k, ShownY(ctx, k, j), "(F15.4)");
      WGridPutCellDouble(kPyAllNodesGrid, cp, k, ShownP(ctx, k, j), "(F15.4)");
    }
  }
  WGridLabelColumn(kPyAllNodesGrid, 0, "No");
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome ExportCsv(DialogContext& ctx) {
  // The grid itself is the source of the export, so the file follows the units in force when the
  // dialog was opened. The file name is kept in PyToolsState rather than in the dialog.
  SaveGridAsCsv(kPyAllNodesDialog, kPyAllNodesGrid, ctx.Settings.Get<PyToolsState>().CsvFileName);
  return DialogOutcome::Done();
}

DialogOutcome Print() {
  WDialogSelect(kPyAllNodesDialog);
  // A result other than 1 ends the command without a message and without printing.
  if (WPrintGridOptions() != 1) return DialogOutcome::Done();
  WGridPrintOption(5, 1);
  // The options dialog has run in between, so the table's dialog is made current again before its
  // grid is named.
  WDialogSelect(kPyAllNodesDialog);
  WGridPrint(kPyAllNodesGrid, "Tabulated results for all p-y curve data");
  std::string file, reason;
  // WGridPrint is called without looking at a result; a failure is asked for afterwards, and the
  // file and reason filled in by that call go into the message.
  if (IGrHardcopyFailure(file, reason))
    WMessageBox(
        kMessageOk, kMessageStop, 1,
        "The table could not be printed to the file:\r\n" + file + "\r\n \r\n" + reason + ".",
        "Quelmar");
  return DialogOutcome::Done();
}

DialogOutcome AllNodesButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kPyAllNodesExport: return ExportCsv(ctx);
    case kPyAllNodesPrint: return Print();
    case 2:
      // Closing only hides the dialog. It is selected first because WDialogHide takes no dialog
      // number and acts on the current one.
      WDialogSelect(kPyAllNodesDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

// Also called directly by the output dialog when a row of its node grid is clicked, so the range
// is checked here and not left to the caller. The check must come before NodeTexts is indexed with
// node - 1: node 0 would become a huge unsigned index.
void ShowNodePyCurveDetails(DialogContext& ctx, int node) {
  if (node < 1 || node > kMaxNodes) return;
  WDialogLoad(kPyDetailsDialog);
  WDialogSelect(kPyDetailsDialog);
  WDialogTitle(PyNodeDetailsTitle(node), kTableIcon);
  const std::string& text =
      ctx.Settings.Get<PyToolsState>().NodeTexts[static_cast<std::size_t>(node - 1)];
  // The text is the one stored together with this node's curve, so the explanation and the points
  // below it come from the same calculation.
  WDialogPutString(kPyDetailsText, TrimTrailingBlanks(text));
  WGridRows(kPyDetailsGrid, kPyCurveOutputPoints);
  WGridColourLines(kPyDetailsGrid, kGridLines);
  for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
    // Deflections in the column's own "(F11.7)": most are below a millimetre.
    WGridPutCellDouble(kPyDetailsGrid, 1, j, ShownY(ctx, node, j));
    WGridPutCellDouble(kPyDetailsGrid, 2, j, ShownP(ctx, node, j));
  }
  WGridLabelColumn(kPyDetailsGrid, 1, "Y (" + Length(ctx) + ")");
  WGridLabelColumn(kPyDetailsGrid, 2, "Pu (" + Force(ctx) + ")");
  WDialogShow(kDialogSemiModeless);
}

// The module is built on the first call and lives until the program ends, so the returned
// reference stays valid. The handler slots go by position: the opening comes first, the button
// handler second and the field handler third, with nullptr for a slot this dialog does not use.
const DialogModule& PyCurveResultTableDialog() {
  static const DialogModule module{kPyResultTableDialog,
                                   "P-Y Curve Result Table",
                                   {kPyResultTableCombo, kPyResultTableGrid},
                                   OpenResultTable,
                                   nullptr,
                                   ResultTableField,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
  return module;
}

const DialogModule& PyCurveDetailsDialog() {
  static const DialogModule module{kPyDetailsDialog,
                                   "Detailed P-Y Curve Information",
                                   {kPyDetailsText, kPyDetailsGrid},
                                   OpenDetails,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
  return module;
}

// The second handler slot takes the buttons; this dialog needs no field handler because its grid
// is only filled by the opening.
const DialogModule& PyCurveAllNodesDialog() {
  static const DialogModule module{kPyAllNodesDialog,
                                   "P-Y Curve Results for All Nodes",
                                   {kPyAllNodesGrid, kPyAllNodesExport, kPyAllNodesPrint},
                                   OpenAllNodes,
                                   AllNodesButton,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
  return module;
}

}  // namespace quelmar
