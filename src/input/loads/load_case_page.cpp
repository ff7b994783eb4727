/*
 * Runs the load-case list of the main window. Opening, adding, deleting and redrawing end in
 * FillLoadCaseListPage, which holds the selection to the count, lists the cases and sets the
 * button states. The selection is kept in the settings, counts from 1, and is read back through
 * SelectedLoadCase. Edit and Table only name the dialog to open, and changes to the model are
 * reported by refresh flags in the returned outcome.
 */
#include "input/loads/load_case_page.h"

#include "input/loads/core/load_case_list.h"
#include "input/loads/load_case_start.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

namespace {

bool Locked(const DialogContext& ctx) { return ctx.InputLocked || ctx.Store.ResultsAvailable == 1; }

// A positive mode is the load case to select; zero or less selects the first.
DialogOutcome Open(DialogContext& ctx, int mode) {
  FillLoadCaseListPage(ctx, mode > 0 ? mode : 1);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  // Tested here besides the button states, so a message that still arrives cannot change the load
  // cases while input is locked.
  if (Locked(ctx) && (msg.value1 == kAddLoadCaseButton || msg.value1 == kDeleteLoadCaseButton))
    return DialogOutcome::Done();
  switch (msg.value1) {
    case kAddLoadCaseButton: {
      const int n = BoundedLoadCaseCount(ctx.Store) + 1;
      if (n > kMaxLoadCases) return DialogOutcome::Done();
      // The line style goes by the new position: with 3 cases n is 4, and the list then selects
      // case 4.
      AppendLoadCase(ctx.Store, ListPageNewLoadCase(), NewLoadCaseStart(n));
      FillLoadCaseListPage(ctx, n);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    }
    case kDeleteLoadCaseButton: {
      const int s = SelectedLoadCase(ctx);
      const int n = RemoveLoadCase(ctx.Store, s);
      // Zero is taken as nothing removed, so the list stays as it is and no refresh is asked for.
      if (n == 0) return DialogOutcome::Done();
      FillLoadCaseListPage(ctx, SelectionAfterDelete(s, n));
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile);
    }
    case kEditLoadCaseButton: return DialogOutcome::Open(kPileHeadLoadDialog);
    case kLoadCaseTableButton: return DialogOutcome::Open(kPileHeadLoadTableDialog);
    case kRunFromPaneButton: return DialogOutcome::Done(kRefreshRunAnalysis);
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kLoadCaseList) return DialogOutcome::NotHandled();
  WDialogSelect(kLoadCasePage);
  int sel = 0;
  WDialogGetMenu(kLoadCaseList, sel);
  if (sel < 1) return DialogOutcome::Done();
  ctx.Settings.Get<LoadCaseSelection>().Selected = sel;
  ctx.ViewOptions.ViewLoadCase = sel;
  return DialogOutcome::Done(kRefreshGroundProfile);
}

// Asked to redraw (the list after the table closed): list again, keeping
// the selection.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage&) {
  FillLoadCaseListPage(ctx, SelectedLoadCase(ctx));
  return DialogOutcome::Done();
}

}  // namespace

// Writes the held value back through the reference, so a selection left past the end is corrected
// for later readers too: 5 with 4 cases becomes 4.
int SelectedLoadCase(DialogContext& ctx) {
  const int n = BoundedLoadCaseCount(ctx.Store);
  int& s = ctx.Settings.Get<LoadCaseSelection>().Selected;
  if (s < 1) s = 1;
  if (s > n) s = n;
  return s;
}

void FillLoadCaseListPage(DialogContext& ctx, int selected) {
  const int n = BoundedLoadCaseCount(ctx.Store);
  const int sel = selected < 1 ? 1 : (selected > n ? n : selected);
  ctx.Settings.Get<LoadCaseSelection>().Selected = sel;
  WDialogLoad(kLoadCasePage);
  WDialogSelect(kLoadCasePage);
  WDialogPutMenu(kLoadCaseList, LoadCaseItems(n), n, sel);
  const bool locked = Locked(ctx);
  const LoadCaseButtonStates states = LoadCaseListButtonStates(n, locked);
  WDialogFieldState(kAddLoadCaseButton, states.Add);
  WDialogFieldState(kDeleteLoadCaseButton, states.Delete);
  // Edit and Run depend on the lock alone, while Add and Delete also depend on the count.
  WDialogFieldState(kEditLoadCaseButton, locked ? 0 : 1);
  WDialogFieldState(kRunFromPaneButton, locked ? 0 : 1);  // as "Run Analysis"
  WDialogTooltip(kAddLoadCaseButton, "Add new load");
  WDialogTooltip(kDeleteLoadCaseButton, "Delete the selected load");
  WDialogTooltip(kEditLoadCaseButton, "Edit the selected load");
}

// Built at the first call and kept from then on. Handlers are given by position, so the two
// nullptr entries keep Expose in its slot.
const DialogModule& LoadCasePage() {
  static const DialogModule module{kLoadCasePage,
                                   "Load page",
                                   {kLoadCaseList, kAddLoadCaseButton, kDeleteLoadCaseButton,
                                    kEditLoadCaseButton, kLoadCaseTableButton, kRunFromPaneButton},
                                   Open,
                                   Button,
                                   Field,
                                   nullptr,
                                   nullptr,
                                   Expose};
  return module;
}

}  // namespace quelmar
