/*
 * Runs the list of p-y material sets: it fills the dialog from the store and writes additions,
 * deletions, colours and imports back straight away, so there is no separate save step. A list
 * position is used as the 1-based set number, and 0 stands for no selection. A handler selects
 * this dialog, changes the store, redraws the parts concerned and returns flags for the views to
 * refresh. Other dialogs ask for the current set, which is whatever this list has selected.
 */
#include "input/soil/material_sets_dialog.h"

#include <string>

#include "input/soil/core/material_sets.h"
#include "kit/base/field_states.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "model/pym_file.h"

namespace quelmar {

namespace {

constexpr int kSoilMaterialDialog = 170;
constexpr int kPyCurveTestDialog = 179;
constexpr const char* kDatabaseFilter = "Quelmar material database (*.pym)|*.pym|";

// The last database file chosen, offered again by the next import or export.
struct MaterialDatabaseState {
  // Both choosers write into this string directly, so a handler has to put the old path back when
  // the choice is not confirmed.
  std::string FileName;
};

void PutButtonStates(int n) {
  const MaterialSetButtonStates s = GetMaterialSetButtonStates(n);
  WDialogFieldState(kMaterialSetsNew, s.New);
  WDialogFieldState(kMaterialSetsDelete, s.Delete);
}

// A number outside 1 to Count, such as 0 for no selection, leaves the swatch in its last colour.
void PutSwatch(const ModelStore& store, int set) {
  if (set >= 1 && set <= store.MaterialSets.Count)
    WDialogColour(kMaterialSetsSwatch, -1, store.MaterialSets(set).Colour);
}

// Selected reads the position back as a set number, so the items have to stand in the order of the
// sets.
void PutList(const ModelStore& store, int selected) {
  const std::vector<std::string> items = MaterialSetListItems(store.MaterialSets);
  WDialogPutMenu(kMaterialSetsList, items, static_cast<int>(items.size()), selected);
}

void Fill(const DialogContext& ctx, int selected) {
  WDialogLoad(kMaterialSetsDialogId);
  WDialogSelect(kMaterialSetsDialogId);
  WDialogTitle(kMaterialSetsIcon);
  PutSwatch(ctx.Store, selected);
  PutList(ctx.Store, selected);
  PutButtonStates(ctx.Store.MaterialSets.Count);
  WDialogTooltip(kMaterialSetsNew, "Add new soil material");
  WDialogTooltip(kMaterialSetsDelete, "Delete the selected soil material");
  WDialogTooltip(kMaterialSetsEdit, "Edit the selected soil material");
  WDialogTooltip(kMaterialSetsColour, "Edit the color of the selected soil material");
  WDialogTooltip(kMaterialSetsImport, "Import soil materials from file");
  WDialogTooltip(kMaterialSetsExport, "Export soil materials into file");
  WDialogTooltip(kMaterialSetsOk, "Save and close the material input dialog");
  WDialogTooltip(kMaterialSetsTest, "Test the selected soil material");
  // The list offers no test of a set: the p-y curve test stays hidden.
  WDialogFieldState(kMaterialSetsTest, kFieldHidden);
}

// With 4 sets a list position of 5 comes back as 0, so callers need to test only for 0 before they
// index the store.
int Selected(const ModelStore& store) {
  int s = 0;
  WDialogGetMenu(kMaterialSetsList, s);
  return s >= 1 && s <= store.MaterialSets.Count ? s : 0;
}

DialogOutcome Open(DialogContext& ctx, int) {
  Fill(ctx, 1);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Import(DialogContext& ctx) {
  std::string& path = ctx.Settings.Get<MaterialDatabaseState>().FileName;
  const std::string before = path;
  WSelectFile(kDatabaseFilter, kFileFollowFolder | kFileAppendExt, path,
              "Import material database");
  if (WInfoDialog(15) != 1) {
    path = before;
    return DialogOutcome::Done();
  }
  // The loop below relies on added sets standing at the end: with 5 sets before and 2 added, Count
  // is 7 and k runs from 6 to 7. With none added it starts at Count + 1 and does nothing.
  const MaterialImportResult result = ImportMaterialDatabase(path, ctx.Store.MaterialSets);
  // New sets start without an intact-rock entry.
  for (int k = ctx.Store.MaterialSets.Count - result.SetsAdded + 1;
       k <= ctx.Store.MaterialSets.Count; ++k)
    if (k >= 1) ctx.Store.IntactRockModuli(k) = IntactRockModulus{};
  WMessageBox(kMessageOk, result.Icon == 0 ? kMessageInformation : result.Icon, 1, result.Text,
              result.Title);
  Fill(ctx, 1);
  return DialogOutcome::Done(result.SetsAdded > 0 ? kRefreshModelChanged : kRefreshNone);
}

DialogOutcome Export(DialogContext& ctx) {
  std::string& path = ctx.Settings.Get<MaterialDatabaseState>().FileName;
  const std::string before = path;
  WSelectFile(kDatabaseFilter, kFileSave | kFileAskOverwrite | kFileFollowFolder | kFileAppendExt,
              path, "Export material database as");
  if (WInfoDialog(15) != 1) {
    path = before;
    return DialogOutcome::Done();
  }
  // A chosen path stays remembered even if writing fails, as only an unconfirmed choice puts the
  // old one back.
  const MaterialExportStatus status = ExportMaterialDatabase(path, ctx.Store.MaterialSets);
  if (status != MaterialExportStatus::kDone)
    WMessageBox(
        kMessageOk, kMessageStop, 1,
        "The material database could not be written to " + std::string(TrimBlanks(path)) + ".",
        "Export material database as");
  WDialogSelect(kMaterialSetsDialogId);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  ModelStore& store = ctx.Store;
  WDialogSelect(kMaterialSetsDialogId);
  switch (msg.value1) {
    case kMaterialSetsNew: {
      const int n = AddPyMaterialSet(store);
      if (n == 0) return DialogOutcome::Done();
      PutList(store, n);
      PutSwatch(store, n);
      // The number of the new set serves as the count here, which relies on new sets being added
      // at the end.
      PutButtonStates(n);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kMaterialSetsDelete: {
      // The result is the set to show next, and 0 ends the case without a redraw.
      const int selected = DeletePyMaterialSet(store, Selected(store));
      if (selected == 0) return DialogOutcome::Done();
      PutList(store, selected);
      PutSwatch(store, selected);
      PutButtonStates(store.MaterialSets.Count);
      // Layers refer to their material by set number, so a deletion concerns the ground profile as
      // well.
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile);
    }
    case kMaterialSetsEdit: {
      const int s = Selected(store);
      if (s == 0) return DialogOutcome::Done();  // no set selected: nothing to edit
      // The material dialog reads the list's selection first and falls back on this s when there
      // is none.
      return DialogOutcome::Open(kSoilMaterialDialog, s);
    }
    case kMaterialSetsColour: {
      const int s = Selected(store);
      if (s == 0) return DialogOutcome::Done();
      // The chooser works on a copy, so leaving it unconfirmed keeps the stored colour.
      int colour = store.MaterialSets(s).Colour;
      WSelectColour(colour, "Soil Layer Color");
      WDialogSelect(kMaterialSetsDialogId);
      if (WInfoDialog(15) != 1) return DialogOutcome::Done();
      store.MaterialSets(s).Colour = colour;
      PutSwatch(store, s);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kMaterialSetsTest: {
      if (Selected(store) == 0) {
        WMessageBox(kMessageOk, kMessageExclamation, 1,
                    "Please select a material set in the list first.", "P-y Curve Material Sets");
        return DialogOutcome::Done();
      }
      return DialogOutcome::Open(kPyCurveTestDialog);
    }
    case kMaterialSetsImport: return Import(ctx);
    case kMaterialSetsExport: return Export(ctx);
    case kMaterialSetsOk:
    // Closing has nothing to store, since the changes were written as they were made; it hides the
    // dialog and has the profile and the input tree brought up to date.
    case 2: WDialogHide(); return DialogOutcome::Done(kRefreshGroundProfile | kRefreshInputTree);
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kMaterialSetsList) return DialogOutcome::NotHandled();
  WDialogSelect(kMaterialSetsDialogId);
  PutSwatch(ctx.Store, Selected(ctx.Store));
  return DialogOutcome::Done();
}

}  // namespace

// This dialog is left as the selected one, so a caller has to select its own before it touches a
// field.
int CurrentMaterialSet(const DialogContext& ctx) {
  WDialogLoad(kMaterialSetsDialogId);
  WDialogSelect(kMaterialSetsDialogId);
  return Selected(ctx.Store);
}

const DialogModule& MaterialSetsDialog() {
  static const DialogModule module{
      kMaterialSetsDialogId,
      "P-y Curve Material Sets",
      {kMaterialSetsGroup, kMaterialSetsList, kMaterialSetsSwatch, kMaterialSetsNew,
       kMaterialSetsDelete, kMaterialSetsEdit, kMaterialSetsColour, kMaterialSetsTest,
       kMaterialSetsImport, kMaterialSetsExport, kMaterialSetsOk},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return module;
}

}  // namespace quelmar
