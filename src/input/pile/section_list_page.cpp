/*
 * Runs the list of pile sections and its buttons, and tells the other pile dialogs which section
 * is selected. Add and Delete change the model first, then refill the list and reset the button
 * states from the new count. Add goes on to open the section dialog, which finds its section
 * through the list's selection, so the list has to be refilled before that. The selection lives in
 * the list control itself and is not copied into any state here.
 */
#include "input/pile/section_list_page.h"

#include "input/pile/core/section_list.h"
#include "input/pile/pile_section_dialog.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

namespace {

// Does not select a dialog itself: the caller must have made the list page current, through
// PutList or WDialogSelect, or the states would go to another dialog.
void PutButtonStates(int count, bool editingLocked) {
  const SectionListButtonStates s = PileSectionListButtonStates(count, editingLocked);
  WDialogFieldState(kAddSectionButton, s.Add);
  WDialogFieldState(kDeleteSectionButton, s.Delete);
  WDialogFieldState(kEditSectionButton, s.Edit);
  // "Run" is usable when "Run Analysis" is: off while editing is locked.
  WDialogFieldState(kSectionRunButton, editingLocked ? 0 : 1);
}

void PutList(int count, int selected) {
  WDialogSelect(kSectionListPageDialog);
  WDialogPutMenu(kSectionList, PileSectionListItems(count), count, selected);
}

DialogOutcome Open(DialogContext& ctx, int) {
  FillPileSectionListPage(ctx.Store, ctx.InputLocked || ctx.Store.ResultsAvailable == 1);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  ModelStore& store = ctx.Store;
  switch (msg.value1) {
    case kAddSectionButton: {
      const int n = AddPileSection(store);
      // Zero means no section was added, so list and model stay as they are. Otherwise n is both
      // the new count and the new section's number: going from 3 to 4 sections selects item 4, and
      // the dialog opens on it.
      if (n == 0) return DialogOutcome::Done();
      PutList(n, n);
      PutButtonStates(n, ctx.InputLocked);
      return DialogOutcome::Open(kPileSectionDialog, 0, kRefreshModelChanged);
    }
    case kDeleteSectionButton: {
      if (store.Sections.Count <= 1) {
        WMessageBox(kMessageOk, kMessageStop, 1, kLastSectionMessage, kPileSectionInputTitle);
        return DialogOutcome::Done();
      }
      NodeLoadRemeshReport moved;
      // Returns the section to select next, or 0 when nothing was deleted. Node loads that had to
      // move are reported through `moved` and announced before the list is refilled.
      const int select = DeletePileSection(store, SelectedPileSection(), &moved);
      if (select == 0) return DialogOutcome::Done();
      const std::string message = MovedNodeLoadsMessage(moved, store, ctx.Units);
      if (!message.empty())
        WMessageBox(kMessageOk, kMessageExclamation, 1, message, kPileSectionInputTitle);
      PutList(store.Sections.Count, select);
      PutButtonStates(store.Sections.Count, ctx.InputLocked);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile |
                                 kRefreshModelView3D);
    }
    case kEditSectionButton: return DialogOutcome::Open(kPileSectionDialog, 0);
    case kSectionRunButton: return DialogOutcome::Done(kRefreshRunAnalysis);
    default: return DialogOutcome::NotHandled();
  }
}

// Asked to show the sections again (another dialog changed them): the items
// and buttons afresh, the selection kept where it still names a section.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage&) {
  const int n = ctx.Store.Sections.Count;
  int selected = SelectedPileSection();
  // If section 4 was selected and only 3 remain, the selection falls to 3, the new last one.
  if (selected > n) selected = n;
  PutList(n, selected);
  PutButtonStates(n, ctx.InputLocked || ctx.Store.ResultsAvailable == 1);
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& SectionListPage() {
  static const DialogModule module = {
      .Dialog = kSectionListPageDialog,
      .Name = "section list page",
      .Controls = {kSectionList, kAddSectionButton, kDeleteSectionButton, kEditSectionButton,
                   kSectionRunButton},
      .Open = Open,
      .Button = Button,
      .Expose = Expose,
  };
  return module;
}

void FillPileSectionListPage(const ModelStore& store, bool editingLocked) {
  const int n = store.Sections.Count;
  PutList(n, n);
  PutButtonStates(n, editingLocked);
  WDialogTooltip(kAddSectionButton, kAddSectionTip);
  WDialogTooltip(kDeleteSectionButton, kDeleteSectionTip);
  WDialogTooltip(kEditSectionButton, kEditSectionTip);
}

void SetPileSectionListEditing(const ModelStore& store, bool editingLocked) {
  WDialogSelect(kSectionListPageDialog);
  PutButtonStates(store.Sections.Count, editingLocked);
}

// Leaves the list page as the current dialog, so a caller that goes on to another dialog's fields
// must select that dialog again.
int SelectedPileSection() {
  WDialogSelect(kSectionListPageDialog);
  int selected = 0;
  WDialogGetMenu(kSectionList, selected);
  return selected >= 1 ? selected : 1;
}

}  // namespace quelmar
