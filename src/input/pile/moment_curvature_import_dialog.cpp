/*
 * Lets the user pick a text file, previews its lines and turns two of its columns into curvature
 * and moment rows for the moment-curvature grid. Open reads the file and keeps its lines in the
 * settings state; Import works on those kept lines with the first line and columns chosen at that
 * moment. A refused import leaves the preview up, while an accepted one hides it before the rows
 * go to the other dialog.
 */
#include "input/pile/moment_curvature_import_dialog.h"

#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/core/moment_curvature_import.h"
#include "input/pile/moment_curvature_dialog.h"
#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"

namespace quelmar {

namespace {

// All three bytes are 245, giving 16119285, so the grey is the same whichever end of the number
// holds red.
constexpr int kPreviewLineGrey = 245 + 256 * 245 + 65536 * 245;

MomentCurvatureImportState& State(DialogContext& ctx) {
  return ctx.Settings.Get<MomentCurvatureImportState>();
}

DialogOutcome Open(DialogContext& ctx, int) {
  MomentCurvatureImportState& state = State(ctx);
  std::string name = state.Path;
  WSelectFile(kImportFileFilter, 0, name, "Open User Data File");
  if (WInfoDialog(15) != 1) return DialogOutcome::Done();
  const ImportFileLines read = ReadMomentCurvatureFile(PathFromKitText(name));
  if (read.Result != ImportFileLines::Status::kRead) {
    WMessageBox(kMessageOk, kMessageExclamation, 1, read.Message, kImportReportTitle);
    return DialogOutcome::Done();
  }
  // The state is replaced only after a successful read, so a cancelled or failed choice leaves the
  // earlier path and lines in place.
  state.Path = name;
  state.Lines = read.Lines;
  WDialogLoad(kMomentCurvatureImportDialog);
  WDialogSelect(kMomentCurvatureImportDialog);
  if (!state.ColumnsOffered) {
    // Columns 1 and 2 the first time; afterwards the choice of the last import.
    std::vector<std::string> columns;
    for (int c = 1; c <= kImportNumbersPerLine; ++c)
      columns.push_back("Column " + std::to_string(c));
    WDialogPutMenu(kCurvatureColumnCombo, columns, kImportNumbersPerLine, 1);
    WDialogPutMenu(kMomentColumnCombo, columns, kImportNumbersPerLine, 2);
    state.ColumnsOffered = true;
  }
  PutImportPreview(state.Lines, ctx.Units);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Import(DialogContext& ctx) {
  WDialogSelect(kMomentCurvatureImportDialog);
  int first = 1, c1 = 1, c2 = 2;
  WDialogGetInteger(kFirstLineSpin, first);
  WDialogGetMenu(kCurvatureColumnCombo, c1);
  WDialogGetMenu(kMomentColumnCombo, c2);
  const ImportOutcome out = ImportMomentCurvatureLines(State(ctx).Lines, first, c1, c2);
  if (!out.Ok) {
    // The preview stays up so another first line or column can be chosen.
    WMessageBox(kMessageOk, kMessageExclamation, 1, out.Message, out.Title);
    return DialogOutcome::Done();
  }
  WDialogSelect(kMomentCurvatureImportDialog);
  WDialogHide();
  MomentCurvatureGrid grid;
  for (const auto& row : out.Rows) {
    MomentCurvatureRow r;
    r.Curvature = row[0];
    r.Moment = row[1];
    grid.push_back(r);
  }
  // An index outside 1 to kMaxSections falls back to section 1. Only the number of pairs is stored
  // here: 12 imported rows set the count to 12, and the pairs themselves go to the grid through
  // PutMomentCurvatureRows.
  int s = ctx.Settings.Get<BendingSectionState>().BendingSectionIndex;
  if (s < 1 || s > kMaxSections) s = 1;
  ctx.Store.Sections(s).MomentCurvaturePairCount = static_cast<int>(grid.size());
  PutMomentCurvatureRows(ctx, grid);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kImportButton: return Import(ctx);
    case kCancelImportButton:
    case 2:
      WDialogSelect(kMomentCurvatureImportDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// A click on a row's label makes that line the first data line.
DialogOutcome Grid(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kImportPreviewGrid) return DialogOutcome::NotHandled();
  // Preview rows count from 1, so a click at row 0 names no line and the spin keeps its value.
  if (msg.y < 1) return DialogOutcome::Done();
  WDialogSelect(kMomentCurvatureImportDialog);
  WDialogPutInteger(kFirstLineSpin, msg.y);
  return DialogOutcome::Done();
}

}  // namespace

void PutImportPreview(const std::vector<std::string>& lines, const UnitTable& units) {
  WDialogSelect(kMomentCurvatureImportDialog);
  const int n = static_cast<int>(lines.size());
  WGridRows(kImportPreviewGrid, n);
  WGridColourLines(kImportPreviewGrid, kPreviewLineGrey);
  WGridLabelColumn(kImportPreviewGrid, 0, "Line");
  WDialogPutInteger(kLineCountField, n);
  // Grid rows start at 1 and the vector at 0, so row 3 shows lines[2]. Separators are blanked for
  // display only; the lines kept for Import stay as read.
  for (int i = 1; i <= n; ++i) {
    WGridPutCellString(kImportPreviewGrid, 1, i,
                       BlankImportSeparators(lines[static_cast<std::size_t>(i - 1)]));
    WGridStateCell(kImportPreviewGrid, 1, i, 2);
  }
  // The labels are converted from UTF-8 to code page 1252 before they reach the dialog. A length
  // label of "m" gives "Curvature (1/m)".
  const std::string length = Utf8ToCp1252(units.LengthLabel.Trimmed());
  WDialogPutString(kCurvatureHeading, "Curvature (1/" + length + ")");
  WDialogPutString(kMomentHeading,
                   "Bending Moment (" + Utf8ToCp1252(units.MomentLabel.Trimmed()) + ")");
}

const DialogModule& MomentCurvatureImportDialog() {
  static const DialogModule module = {
      .Dialog = kMomentCurvatureImportDialog,
      .Name = "Import User Data File",
      .Controls = {kImportPreviewGrid, kCurvatureHeading, kMomentHeading, kCurvatureColumnCombo,
                   kMomentColumnCombo, kFirstLineSpin, kLineCountField, kImportButton,
                   kCancelImportButton},
      .Open = Open,
      .Button = Button,
      .Grid = Grid,
  };
  return module;
}

}  // namespace quelmar
