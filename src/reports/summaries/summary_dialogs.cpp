/*
 * Fills the grids of two dialogs from summaries of the model and serves their save and print
 * buttons. An Open handler builds the summary and passes it to ShowSummary, which loads, fills and
 * shows the dialog. The buttons work on the grid in that dialog and do not build the summary
 * again. Two settings link these steps: the mode stored on opening picks the printed title later,
 * and both dialogs use one CSV file name.
 */
#include "reports/summaries/summary_dialogs.h"

#include <vector>

#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "reports/summaries/core/input_summaries.h"
#include "ui/chart_picture.h"
#include "ui/grid_csv_save.h"
#include "ui/program_settings.h"

namespace quelmar {

namespace {

constexpr int kLandscapeOption = 5;

// Loads the dialog and puts every heading, colour and cell of the summary.
void ShowSummary(int dialog, int grid, const SummaryGrid& summary) {
  WDialogLoad(dialog);
  // The title and grid calls below name no dialog, so they rely on this selection.
  WDialogSelect(dialog);
  if (summary.SetTitle)
    WDialogTitle(summary.Title, kSummaryIcon);
  else
    WDialogTitle(kSummaryIcon);
  const int n = static_cast<int>(summary.Columns.size());
  std::vector<int> types, widths;
  for (const SummaryColumn& c : summary.Columns) {
    types.push_back(c.Type);
    widths.push_back(c.Width);
  }
  WGridRows(grid, summary.Rows);
  WGridColumns(grid, n, types, widths);
  WGridColourLines(grid, kSummaryGridLineColour);
  for (int col = 1; col <= n; ++col) {
    const SummaryColumn& c = summary.Columns[static_cast<std::size_t>(col - 1)];
    if (c.SetHeading) WGridLabelColumn(grid, col, Utf8ToCp1252(c.Heading));
    if (c.Background != kSummaryDefaultColour) WGridColourColumn(grid, col, -1, c.Background);
    // Bounded by both counts because a column may hold fewer cells than the grid has rows: with 10
    // rows and 7 cells, rows 8 to 10 get no text.
    for (int row = 1; row <= summary.Rows && row <= static_cast<int>(c.Cells.size()); ++row)
      // The summaries hold UTF-8 (the unit labels' superscripts); the kit takes CP1252.
      WGridPutCellString(grid, col, row, Utf8ToCp1252(c.Cells[static_cast<std::size_t>(row - 1)]));
  }
  // Column 0 lies outside the 1 to n loop, so its heading is set separately.
  WGridLabelColumn(grid, 0, "No");
  // Comes last so that the dialog appears with its grid already filled.
  WDialogShow(kDialogSemiModeless);
}

void SaveCsv(DialogContext& ctx, int dialog, int grid) {
  SaveGridAsCsv(dialog, grid, ctx.Settings.Get<SummaryCsvState>().CsvFileName);
}

void Print(int dialog, int grid, const char* title) {
  // Any answer but 1 leaves before the selection or the landscape option is touched.
  if (WPrintGridOptions() != 1) return;
  // WGridPrint is given a grid but no dialog, so the dialog that owns the grid has to be current,
  // whichever was selected before.
  WDialogSelect(dialog);
  WGridPrintOption(kLandscapeOption, 1);
  WGridPrint(grid, title);
  PrintWasWritten("table", "Quelmar");
}

DialogOutcome OpenSummary(DialogContext& ctx, int mode) {
  // Stored because the print button gets only a message and must still know which summary is on
  // show. Both places test for kSoilSummaryMode alone, so any other value, such as 0, gives the
  // pile summary and the pile title alike.
  ctx.Settings.Get<SummaryModeState>().Mode = mode;
  if (mode == kSoilSummaryMode)
    ShowSummary(kSummaryGridDialog, kSummaryGrid, SoilLayerInputSummary(ctx.Store, ctx.Units));
  else
    ShowSummary(kSummaryGridDialog, kSummaryGrid, PileInputSummary(ctx.Store, ctx.Units));
  return DialogOutcome::Done();
}

// The mode is ignored, as this dialog has a single summary and a fixed print title.
DialogOutcome OpenLoadSummary(DialogContext& ctx, int) {
  ShowSummary(kLoadSummaryDialog, kLoadSummaryGrid, PileHeadLoadSummary(ctx.Store, ctx.Units));
  return DialogOutcome::Done();
}

DialogOutcome SummaryButton(DialogContext& ctx, const WindowMessage& msg) {
  // value1 holds the identifier of the pressed button; one not listed is returned as not handled.
  switch (msg.value1) {
    case kSummarySaveCsvButton:
      SaveCsv(ctx, kSummaryGridDialog, kSummaryGrid);
      return DialogOutcome::Done();
    case kSummaryPrintButton:
      Print(kSummaryGridDialog, kSummaryGrid,
            ctx.Settings.Get<SummaryModeState>().Mode == kSoilSummaryMode
                ? "Tabulated results for soil input parameters"
                : "Tabulated results for pile input parameters");
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome LoadSummaryButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kLoadSummarySaveCsvButton:
      SaveCsv(ctx, kLoadSummaryDialog, kLoadSummaryGrid);
      return DialogOutcome::Done();
    case kLoadSummaryPrintButton:
      Print(kLoadSummaryDialog, kLoadSummaryGrid, "Tabulated results for load input parameters");
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

const DialogModule& SummaryGridDialog() {
  // Built on the first call and kept for the run, so the returned reference stays valid and every
  // call gives the same object.
  static const DialogModule module{
      .Dialog = kSummaryGridDialog,
      .Name = "Input summary",
      .Controls = {kSummaryGrid, kSummarySaveCsvButton, kSummaryPrintButton},
      .Open = OpenSummary,
      .Button = SummaryButton,
  };
  return module;
}

const DialogModule& LoadSummaryDialog() {
  static const DialogModule module{
      .Dialog = kLoadSummaryDialog,
      .Name = "Pile head load summary",
      .Controls = {kLoadSummaryGrid, kLoadSummarySaveCsvButton, kLoadSummaryPrintButton},
      .Open = OpenLoadSummary,
      .Button = LoadSummaryButton,
  };
  return module;
}

}  // namespace quelmar
