/*
 * Runs two linked dialogs: a list with a load type per row, and an editor for the name and partial
 * factors of one load case. Open fills the list, Button stores the chosen load types on OK, and
 * Grid turns a click on a row into a request for the editor. The editor checks its entries before
 * ApplyEdit stores them and refreshes the names in the list. DesignApproachState carries the row
 * count and the edited load case from the opening to the later messages. Field calls act on the
 * selected dialog, so WDialogSelect has to come before them.
 */
#include "input/loads/design_approach_dialog.h"

#include <string>
#include <vector>

#include "input/loads/core/design_approach_form.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"
#include "ui/text_field_check.h"

namespace quelmar {

namespace {

constexpr int kIcon = 2059;
// One byte per colour, each 192: 192 + 49152 + 12582912 = 12632256, a light grey. With three equal
// parts the byte order does not matter.
constexpr int kGrey = 192 + 256 * 192 + 65536 * 192;

// Kept in the settings because the handlers are separate calls with no other common memory: the
// opening functions write it, the button and grid handlers read it.
struct DesignApproachState {
  int Rows = 0;                      // rows of grid 1642
  int EditedDesignApproachCase = 0;  // the load case dialog 247 shows
};

DialogOutcome Open(DialogContext& ctx, int) {
  const auto rows = FillDesignApproachList(ctx.Store);
  const int n = static_cast<int>(rows.size());
  // Button and Grid trust this count instead of asking the store again, so it must equal the rows
  // laid out below.
  ctx.Settings.Get<DesignApproachState>().Rows = n;
  WDialogLoad(kDesignApproachDialog);
  WDialogSelect(kDesignApproachDialog);
  WDialogTitle(kIcon);
  WGridColourLines(kDesignApproachGrid, kGrey);
  WGridRows(kDesignApproachGrid, n);
  // The selected option of each row's menu, in row order, so it needs exactly n entries.
  std::vector<int> types;
  for (const auto& r : rows) types.push_back(r.LoadType);
  const auto& items = DesignApproachLoadTypeItems();
  WGridPutMenu(kDesignApproachGrid, 2, std::vector<std::string>(items.begin(), items.end()), 4,
               types);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellString(kDesignApproachGrid, 1, i, rows[i - 1].LoadCaseText);
    WGridPutCellString(kDesignApproachGrid, 3, i, rows[i - 1].Name);
    WGridPutCellString(kDesignApproachGrid, 4, i, "Edit");
  }
  WGridSetCell(kDesignApproachGrid, 4, 1);
  // The call returns while the dialog stays open; input arrives later through Button and Grid.
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, Button);
  if (msg.value1 != kDesignApproachOkButton) return DialogOutcome::NotHandled();
  WDialogSelect(kDesignApproachDialog);
  // Hidden, not unloaded: the grid keeps its cells, so the load types can still be read below.
  WDialogHide();
  std::vector<int> types;
  const int n = ctx.Settings.Get<DesignApproachState>().Rows;
  for (int i = 1; i <= n; ++i) {
    int t = 0;
    WGridGetCellMenu(kDesignApproachGrid, 2, i, t);
    types.push_back(t);
  }
  // Picks reach the store only here; until OK they live in the grid alone. Entry i - 1 belongs to
  // list row i.
  ApplyDesignApproachLoadTypes(types, ctx.Store);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome Grid(DialogContext& ctx, const WindowMessage& msg) {
  const int n = ctx.Settings.Get<DesignApproachState>().Rows;
  // The row number is handed on as the load case. With 3 rows, 0 and 4 open nothing, while 3 opens
  // the editor for load case 3.
  if (msg.value1 != kDesignApproachGrid || msg.y < 1 || msg.y > n) return DialogOutcome::Done();
  return DialogOutcome::Open(kEditDesignApproachDialog, msg.y);
}

// Dialog 247.
DialogOutcome OpenEdit(DialogContext& ctx, int loadCase) {
  // Refused before anything is loaded or remembered, so the state keeps the case it had.
  if (loadCase < 1 || loadCase > kMaxLoadCases) return DialogOutcome::Done();
  // The Apply and OK messages do not name the load case; ApplyEdit takes it from here.
  ctx.Settings.Get<DesignApproachState>().EditedDesignApproachCase = loadCase;
  const DesignApproachForm f = FillDesignApproachForm(ctx.Store, loadCase);
  WDialogLoad(kEditDesignApproachDialog);
  WDialogSelect(kEditDesignApproachDialog);
  WDialogTitle(DesignApproachCaption(loadCase), kIcon);
  WGridColourLines(kLoadFactorGrid, kGrey);
  WGridColourLines(kMaterialFactorGrid, kGrey);
  // Grid row k shows entry k - 1 of both labels and factors. ApplyEdit reads back in the same
  // order, so its loops must change together with these.
  for (int k = 1; k <= 4; ++k) {
    WGridPutCellString(kLoadFactorGrid, 1, k, DesignApproachLoadTypeItems()[k - 1]);
    WGridPutCellDouble(kLoadFactorGrid, 2, k, f.LoadFactors[k - 1], "(F10.3)");
  }
  for (int k = 1; k <= 5; ++k) {
    WGridPutCellString(kMaterialFactorGrid, 1, k, DesignApproachMaterialRows()[k - 1]);
    WGridPutCellDouble(kMaterialFactorGrid, 2, k, f.MaterialFactors[k - 1], "(F10.3)");
  }
  WGridSetCell(kLoadFactorGrid, 2, 1);
  WDialogPutString(kApproachNameField, f.Name);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

void ApplyEdit(DialogContext& ctx) {
  // A fresh form, not the stored one: whatever is not read from the dialog below reaches
  // ApplyDesignApproachForm with its default.
  DesignApproachForm f;
  f.LoadCase = ctx.Settings.Get<DesignApproachState>().EditedDesignApproachCase;
  WDialogSelect(kEditDesignApproachDialog);
  for (int k = 1; k <= 4; ++k) WGridGetCellDouble(kLoadFactorGrid, 2, k, f.LoadFactors[k - 1]);
  for (int k = 1; k <= 5; ++k)
    WGridGetCellDouble(kMaterialFactorGrid, 2, k, f.MaterialFactors[k - 1]);
  WDialogGetString(kApproachNameField, f.Name);
  ApplyDesignApproachForm(f, ctx.Store);
  // The list shows the new name at once (while it is there).
  if (!WDialogLoaded(kDesignApproachDialog)) return;
  const auto rows = FillDesignApproachList(ctx.Store);
  // The selection moves to the list and stays there, which is why FactorsPass and ApplyEdit select
  // the editor again at their start.
  WDialogSelect(kDesignApproachDialog);
  // Only the name column is rewritten. Load types picked but not yet confirmed with OK sit in
  // column 2, and a full refill would lose them.
  for (int i = 1; i <= static_cast<int>(rows.size()); ++i)
    WGridPutCellString(kDesignApproachGrid, 3, i, rows[i - 1].Name);
}

// Every partial factor within its 0.1 to 100 (an emptied cell included), and
// a name the project file can keep.
bool FactorsPass(DialogContext& ctx) {
  WDialogSelect(kEditDesignApproachDialog);
  // The 2 is the grid column of the factors; the 4 and 5 passed below are the row counts that
  // OpenEdit fills.
  const NumberFieldRule load[] = {RuleField(2, "Load partial factor", input_rules::kPartialFactor)};
  const NumberFieldRule material[] = {
      RuleField(2, "Material partial factor", input_rules::kPartialFactor)};
  const TextFieldRule name[] = {{kApproachNameField, "Design Approach Name"}};
  FieldRefusal r = CheckGridNumbers(kLoadFactorGrid, 4, load, ctx.Units);
  // The first refusal stands and later checks are skipped, so one message appears: load factors
  // first, then material factors, then the name.
  if (!r.Refused()) r = CheckGridNumbers(kMaterialFactorGrid, 5, material, ctx.Units);
  if (!r.Refused()) r = CheckTextFields(name);
  return PassOrShowRefusal(r, kEditDesignApproachDialog, "Edit Design Approach");
}

DialogOutcome EditButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kEditApproachApplyButton:
      if (!FactorsPass(ctx)) return DialogOutcome::Done();
      ApplyEdit(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kCloseBoxButton: return CloseBox(ctx, msg, EditButton);
    case kEditApproachOkButton:
      // The check comes before hiding, so a refused entry leaves the dialog on screen to be
      // corrected.
      if (!FactorsPass(ctx)) return DialogOutcome::Done();
      WDialogSelect(kEditDesignApproachDialog);
      WDialogHide();
      ApplyEdit(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

const DialogModule& DesignApproachDialog() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The nullptr holds the place of a handler this dialog lacks, so that Grid lands in the
  // slot after it.
  static const DialogModule module{kDesignApproachDialog,
                                   "Design approach",
                                   {kDesignApproachGrid, kDesignApproachOkButton},
                                   Open,
                                   Button,
                                   nullptr,
                                   Grid};
  return module;
}

const DialogModule& EditDesignApproachDialog() {
  // No grid handler is given: clicks in the factor grids need no action, as FactorsPass and
  // ApplyEdit read the cells when a button is pressed.
  static const DialogModule module{kEditDesignApproachDialog,
                                   "Edit design approach",
                                   {kLoadFactorGrid, kMaterialFactorGrid, kApproachNameField,
                                    kEditApproachApplyButton, kEditApproachOkButton},
                                   OpenEdit,
                                   EditButton};
  return module;
}

}  // namespace quelmar
