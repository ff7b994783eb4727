// The import of a sounding: the file type (207), the file chooser and the
// preview with the choices of first line, columns and units (208).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cpt/cpt_text_import.h"
#include "cpt/ui/cpt_dialogs.h"
#include "cpt/ui/cpt_ui_state.h"
#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"

namespace quelmar {

namespace {

constexpr int kSemiModeless = 3;
// Light grey in one colour value: 245 in each of three bytes, 245 * (1 + 256 + 65536) = 16119285.
// With equal channels the byte order makes no difference.
constexpr int kPreviewLines = 245 + 256 * 245 + 65536 * 245;

// Indexed by file type minus one, so the order must follow the radio buttons that start at
// kCptFileTypeFirst: the third button gives type 3 and kFilters[2], the .GEF filter.
constexpr const char* kFilters[5] = {"CPT File (.TXT)|*.txt|", "CPT File (.DAT)|*.DAT|",
                                     "CPT File (.GEF)|*.GEF|", "CPT File (.CSV)|*.CSV|",
                                     "CPT File (.COR)|*.COR|"};

// Fills the controls of the selected dialog, so dialog 208 must be selected first. The four column
// combos share one menu, and the unit menus depend on the unit system. The depth unit has a single
// entry, always selected, which is why GetChoices does not read it back.
void PutChoices(const CptImportChoices& c, int unitSystem) {
  const std::vector<std::string> columns = CptImportColumnMenu();
  WDialogPutMenu(kCptDepthColumnCombo, columns, kCptImportColumns, c.DepthColumn);
  WDialogPutMenu(kCptQcColumnCombo, columns, kCptImportColumns, c.QcColumn);
  WDialogPutMenu(kCptFsColumnCombo, columns, kCptImportColumns, c.FsColumn);
  WDialogPutMenu(kCptU2ColumnCombo, columns, kCptImportColumns, c.U2Column);
  const CptImportUnitMenus m = CptImportUnitMenusFor(unitSystem);
  WDialogPutMenu(kCptDepthUnitCombo, m.Depth, 1, 1);
  WDialogPutMenu(kCptQcUnitCombo, m.Qc, 2, c.QcUnit);
  WDialogPutMenu(kCptFsUnitCombo, m.Fs, 2, c.FsUnit);
  WDialogPutMenu(kCptU2UnitCombo, m.U2, 2, c.U2Unit);
  WDialogPutInteger(kCptFirstLineSpin, c.FirstLine);
}

CptImportChoices GetChoices() {
  CptImportChoices c;
  WDialogGetInteger(kCptFirstLineSpin, c.FirstLine);
  WDialogGetMenu(kCptDepthColumnCombo, c.DepthColumn);
  WDialogGetMenu(kCptQcColumnCombo, c.QcColumn);
  WDialogGetMenu(kCptFsColumnCombo, c.FsColumn);
  WDialogGetMenu(kCptU2ColumnCombo, c.U2Column);
  WDialogGetMenu(kCptQcUnitCombo, c.QcUnit);
  WDialogGetMenu(kCptFsUnitCombo, c.FsUnit);
  WDialogGetMenu(kCptU2UnitCombo, c.U2Unit);
  // Whatever integer the spin field gives, the parser gets a line number from 1 to
  // kMaxCptFirstLine; a 0 becomes 1.
  c.FirstLine = std::clamp(c.FirstLine, 1, kMaxCptFirstLine);
  return c;
}

// The file chooser, then the preview of the chosen file in dialog 208.
DialogOutcome PreviewCptFile(DialogContext& ctx, int fileType) {
  CptUiState& state = CptState(ctx.Settings);
  std::string name;
  WSelectFile(kFilters[std::clamp(fileType, 1, 5) - 1], 0, name, "Input File for CPT Data");
  if (WInfoDialog(15) != 1) return DialogOutcome::Done();
  const std::filesystem::path path = PathFromKitText(name);
  std::string bytes;
  const CptStatus read = ReadCptFileBytes(path, bytes);
  if (!read.Ok()) {
    ShowCptStatus(kCptImportTitle, read.Message);
    return DialogOutcome::Done();
  }
  // Stored only after a successful read. Import reads the file again from this path, as the bytes
  // held here are gone once this function returns.
  state.SourcePath = path.string();
  const std::vector<std::string> lines = SplitCptFileLines(bytes);
  // The count is capped at 1000000000 before it becomes an int, so the cast cannot overflow. The
  // grid takes at most kMaxCptPreviewLines rows, while the line count field shows the total.
  const int total = static_cast<int>(std::min<std::size_t>(lines.size(), 1000000000));
  const int rows = std::min(total, kMaxCptPreviewLines);

  WDialogLoad(kCptLoadDialog);
  WDialogSelect(kCptLoadDialog);
  WGridRows(kCptPreviewGrid, rows);
  WGridColourLines(kCptPreviewGrid, kPreviewLines);
  WGridLabelColumn(kCptPreviewGrid, 0, "Line");
  // Grid rows and columns count from 1 and the vector from 0: row 1 shows lines[0]. The row label
  // is thus the file's line number, which LoadGrid relies on.
  for (int i = 1; i <= rows; ++i) {
    WGridLabelRow(kCptPreviewGrid, i, std::to_string(i));
    WGridPutCellString(kCptPreviewGrid, 1, i, Utf8ToCp1252(CptPreviewText(lines[i - 1])));
  }
  WDialogPutInteger(kCptLineCountField, total);
  // Each chosen file starts from the default choices; those of an earlier import are not carried
  // over. Nothing enters the project here, as parsing waits for the Import button.
  PutChoices(DefaultCptImportChoices(ctx.Store.Options.UnitSystem), ctx.Store.Options.UnitSystem);
  WDialogShow(kSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome FileTypeButton(DialogContext& ctx, const WindowMessage& msg) {
  WDialogSelect(kCptFileTypeDialog);
  switch (msg.value1) {
    case kCptFileTypeNext: {
      int type = 1;
      // The radio group is read before its dialog is hidden. Cancelling the file chooser
      // afterwards does not bring that dialog back.
      WDialogGetRadioButton(kCptFileTypeFirst, type);
      CptState(ctx.Settings).FileType = type;
      WDialogHide();
      return PreviewCptFile(ctx, type);
    }
    case kCptFileTypeCancel:
    case 2: WDialogHide(); return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome OpenFileType(DialogContext&, int) {
  WDialogLoad(kCptFileTypeDialog);
  WDialogSelect(kCptFileTypeDialog);
  WDialogShow(kSemiModeless);
  return DialogOutcome::Done();
}

// Import: the file read again and parsed whole; any refusal leaves the
// project as it was and the dialog up with the user's choices.
DialogOutcome Import(DialogContext& ctx) {
  CptUiState& state = CptState(ctx.Settings);
  WDialogSelect(kCptLoadDialog);
  const CptImportChoices choices = GetChoices();
  std::string bytes;
  const CptStatus read = ReadCptFileBytes(state.SourcePath, bytes);
  if (!read.Ok()) {
    ShowCptStatus(kCptImportTitle, Utf8ToCp1252(read.Message));
    return DialogOutcome::Done();
  }
  const int system = ctx.Store.Options.UnitSystem;
  const CptImportResult parsed = ParseCptLines(SplitCptFileLines(bytes), choices,
                                               ComputeCptImportFactors(system, ctx.Units, choices));
  if (!parsed.Status.Ok()) {
    ShowCptStatus(kCptImportTitle, Utf8ToCp1252(parsed.Status.Message));
    return DialogOutcome::Done();
  }
  // Checked while the dialog is still up, so a full table does not cost the user the choices made.
  if (ctx.Store.CptSoundings.Count >= kMaxCptSoundings) {
    ShowCptStatus(kCptImportTitle, kCptTableFullMessage);
    return DialogOutcome::Done();
  }
  WDialogSelect(kCptLoadDialog);
  WDialogHide();
  // Taken before the sounding is added, since the count no longer tells afterwards.
  const bool firstSounding = ctx.Store.CptSoundings.Count == 0;
  const CptStatus added = AddImportedCptSounding(ctx.Store, state.Working(), ctx.Units,
                                                 state.SourcePath, parsed.Readings);
  // The first sounding is offered for the analysis, for the Manager's OK
  // (its combo held "None" alone and was off); after that the combo keeps
  // the user's choice.
  RefreshCptManagerLists(ctx, ctx.Store.CptSoundings.Count, firstSounding ? 1 : 0);
  // By now dialog 208 is hidden and the Manager's lists are refreshed. A failure to add shows its
  // message, skips the plots and still reports the model as changed.
  if (!added.Ok()) {
    ShowCptStatus(kCptImportTitle, added.Message);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  ShowCptPlots(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome LoadButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCptImportButton: return Import(ctx);
    case kCptLoadCancel:
    case 2:
      WDialogSelect(kCptLoadDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// A click on a row header makes that line the first data line.
DialogOutcome LoadGrid(DialogContext&, const WindowMessage& msg) {
  // Only the label column, x 0, counts, and not its header at y 0: a click at x 0, y 12 puts 12 in
  // the first line field.
  if (msg.value1 != kCptPreviewGrid || msg.x != 0 || msg.y < 1) return DialogOutcome::NotHandled();
  WDialogSelect(kCptLoadDialog);
  WDialogPutInteger(kCptFirstLineSpin, msg.y);
  return DialogOutcome::Done();
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const DialogModule& CptFileTypeDialog() {
  static const DialogModule module{
      .Dialog = kCptFileTypeDialog,
      .Name = "Select CPT file type",
      .Controls = {kCptFileTypeFirst, kCptFileTypeFirst + 1, kCptFileTypeFirst + 2,
                   kCptFileTypeFirst + 3, kCptFileTypeFirst + 4, kCptFileTypeNext,
                   kCptFileTypeCancel},
      .Open = OpenFileType,
      .Button = FileTypeButton,
  };
  return module;
}

// There is no Open entry: PreviewCptFile loads and shows this dialog itself, because the grid
// needs a file that was read.
const DialogModule& CptLoadDialog() {
  static const DialogModule module{
      .Dialog = kCptLoadDialog,
      .Name = "Load CPT File",
      .Controls = {kCptPreviewGrid, kCptDepthColumnCombo, kCptQcColumnCombo, kCptFsColumnCombo,
                   kCptU2ColumnCombo, kCptDepthUnitCombo, kCptQcUnitCombo, kCptFsUnitCombo,
                   kCptU2UnitCombo, kCptFirstLineSpin, kCptLineCountField, kCptImportButton,
                   kCptLoadCancel},
      .Button = LoadButton,
      .Grid = LoadGrid,
  };
  return module;
}

}  // namespace quelmar
