/*
 * Runs the options dialog and the node-depth editor it opens; the handlers move values between
 * controls and form, while the form functions change the mesh in ctx.Store. Opening remeshes,
 * fills the controls and then takes a snapshot. After that the mesh fields write the model at
 * once, the switches wait for Apply or OK, and leaving through the close box can put the snapshot
 * back. A remesh reports the node loads that could not keep their depths, and handlers that remesh
 * twice add the reports together to show one message.
 */
#include "input/options/analysis_options_dialog.h"

#include <string>
#include <vector>

#include "input/options/core/analysis_options_form.h"
#include "input/options/core/mesh_edit_form.h"
#include "input/options/special_analysis_dialogs.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "ui/picked_model_object.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kIcon = 2061;
// One byte per colour channel, 192 in each: 192 + 49152 + 12582912 = 12632256. With all three
// equal, the order of the channels does not matter.
constexpr int kGrey = 192 + 256 * 192 + 65536 * 192;

// Ties a check box and its edit button to the form member holding the switch, so that Fill, Read
// and Field can loop over one table.
struct SwitchRow {
  int Box, Button;
  // A pointer to member, because each call works on a form of its own; f.*s.Flag picks the field
  // out of that form.
  int AnalysisOptionsForm::*Flag;
};
constexpr SwitchRow kSwitches[] = {
    {kRunSraBox, kEditSraButton, &AnalysisOptionsForm::RunStrengthReduction},
    {kRunPushoverBox, kEditPushoverButton, &AnalysisOptionsForm::RunPushover},
    {kRunLengthVariationBox, kEditLengthVariationButton, &AnalysisOptionsForm::RunLengthVariation},
    {kRunStiffnessMatrixBox, kEditStiffnessMatrixButton, &AnalysisOptionsForm::RunStiffnessMatrix},
    {kDesignApproachBox, kEditDesignApproachButton, &AnalysisOptionsForm::DesignApproach},
};

// The manual element count: 5 to 300 elements, the range of its spin. A
// count outside is refused naming the range and stays for the user to
// correct; in automatic meshing the field is hidden and not read.
const NumberFieldRule& ManualCountRule() {
  // Static, so that the reference returned and the one-element spans built on it stay valid after
  // the call.
  static const NumberFieldRule rule{kManualElementCountField,
                                    "Number of pile elements",
                                    5.0,
                                    kMaxElements,
                                    kBothIncluded,
                                    kNoUnits,
                                    true};
  return rule;
}

// Apply and OK ask this before they touch the store; on false they return at once and nothing is
// applied.
bool ManualCountPasses(const DialogContext& ctx) {
  return NumberFieldsPass(std::span(&ManualCountRule(), 1), ctx.Units, kAnalysisOptionsDialog,
                          "Analysis Options");
}

// Names the node-load rows a mesh change could not keep at their depths.
void ShowMovedRows(const DialogContext& ctx, const NodeLoadRemeshReport& moved) {
  // An empty message means there is nothing to tell, so callers can pass a report on without
  // testing it first.
  const std::string message = RemeshedNodeLoadsMessage(moved, ctx.Store, ctx.Units);
  if (!message.empty())
    WMessageBox(kMessageOk, kMessageExclamation, 1, message, "Analysis Options");
}

// Builds the form from the store and copies it into the controls, without showing the dialog. With
// remesh true the mesh is laid out afresh first and the returned report names the loads affected;
// with false the report comes back empty.
NodeLoadRemeshReport Fill(DialogContext& ctx, bool remesh) {
  NodeLoadRemeshReport moved;
  const AnalysisOptionsForm f = FillAnalysisOptionsForm(ctx.Store, ctx.Units, remesh, &moved);
  WDialogLoad(kAnalysisOptionsDialog);
  WDialogSelect(kAnalysisOptionsDialog);
  WDialogTitle(kIcon);
  // The p-y curve source is kept, never shown.
  WDialogPutRadioButton(f.SoilSource == 1 ? 1318 : (f.SoilSource == 2 ? 1319 : 1320));
  // Read does not fetch this radio and the form's apply does not write it, so the store keeps its
  // source whatever these controls hold.
  for (int id : {1316, 1318, 1319, 1320}) WDialogFieldState(id, kFieldHidden);
  const auto& items = MeshDensityItems();
  WDialogPutMenu(kMeshDensityList, std::vector<std::string>(items.begin(), items.end()), 5,
                 f.Density);
  // Both branches set the state of every mesh control, because Fill runs again when the mode is
  // switched and would otherwise inherit the states of the other mode.
  if (f.Mode == kMeshAutomatic) {
    WDialogPutRadioButton(kAutomaticMeshRadio);
    WDialogFieldState(kMeshDensityList, kFieldEnabled);
    WDialogFieldState(kManualElementCountField, kFieldHidden);
    WDialogFieldState(kEditNodePositionButton, kFieldHidden);
  } else {
    WDialogPutRadioButton(kManualMeshRadio);
    WDialogFieldState(kMeshDensityList, kFieldReadOnly);
    WDialogFieldState(kManualElementCountField, kFieldEnabled);
    WDialogFieldState(kEditNodePositionButton, kFieldEnabled);
    // Put only in manual mode. In automatic mode the hidden field keeps its old content, which
    // Read picks up but the form's apply ignores.
    WDialogPutInteger(kManualElementCountField, f.ManualCount);
  }
  WDialogPutInteger(kElementCountField, f.ElementCount);
  // Nodes bound the elements at both ends, so there is one more of them: 100 elements give 101
  // nodes.
  WDialogPutInteger(kNodeCountField, f.ElementCount + 1);
  WDialogPutDouble(kMinElementLengthField, f.MinLength);
  WDialogPutDouble(kMaxElementLengthField, f.MaxLength);
  WDialogPutString(kMinElementLengthLabel, f.MinLabel);
  WDialogPutString(kMaxElementLengthLabel, f.MaxLabel);
  for (const SwitchRow& s : kSwitches) {
    WDialogPutCheckBox(s.Box, f.*s.Flag == 1 ? 1 : 0);
    WDialogFieldState(s.Button, f.*s.Flag != 0 ? kFieldEnabled : kFieldDisabled);
  }
  return moved;
}

// Takes only what the user can set. Lengths, labels, element count and soil source keep the form's
// defaults, which the form's apply does not use.
AnalysisOptionsForm Read() {
  AnalysisOptionsForm f;
  WDialogSelect(kAnalysisOptionsDialog);
  WDialogGetMenu(kMeshDensityList, f.Density);
  // The group is asked for by its first radio and answers with a position, 1 for automatic and 2
  // for manual, as Mode expects.
  WDialogGetRadioButton(kAutomaticMeshRadio, f.Mode);
  WDialogGetInteger(kManualElementCountField, f.ManualCount);
  for (const SwitchRow& s : kSwitches) WDialogGetCheckBox(s.Box, f.*s.Flag);
  return f;
}

NodeLoadRemeshReport Apply(DialogContext& ctx) {
  AnalysisOptionsForm f = Read();
  // A manual count below 5 gives way to the stored one, so the form's apply sees no change of
  // count and does not remesh: with 40 elements stored, a 3 becomes 40.
  if (f.Mode != kMeshAutomatic)
    f.ManualCount = f.ManualCount < 5 ? ctx.Store.Options.PileElementCount : f.ManualCount;
  return ApplyAnalysisOptionsForm(f, ctx.Store);
}

// The dialog meshes the model itself: no kRefreshMesh, which would mesh it
// again and lose edited node depths. The menu states follow the design
// approach switch.
constexpr unsigned kApplied = kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile |
                              kRefreshModelView3D | kRefreshMenuStates;

// The model as the last fill showed it, for leaving without storing.
void KeepSnapshot(DialogContext& ctx) {
  // The snapshot lives in ctx.Settings, so it outlasts the handler that took it. Field changes do
  // not renew it, which is why leaving undoes all of them together.
  TakeAnalysisOptionsSnapshot(ctx.Store, ctx.Settings.Get<AnalysisOptionsSnapshot>());
}

// The close box's refusal answered "leave without storing": the mesh the
// fields wrote at once goes back to what the dialog showed when filled.
DialogOutcome Leave(DialogContext& ctx, const WindowMessage&) {
  RestoreAnalysisOptionsSnapshot(ctx.Settings.Get<AnalysisOptionsSnapshot>(), ctx.Store);
  // kRefreshMenuStates is left out: the menu states follow the design approach switch, which is
  // not part of the snapshot.
  return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile |
                             kRefreshModelView3D);
}

DialogOutcome Open(DialogContext& ctx, int) {
  // The fill must come before the snapshot, since its remesh can alter the mesh and the snapshot
  // has to hold what is on screen. For the same reason the model is reported as changed even
  // though the user has touched nothing yet.
  const NodeLoadRemeshReport moved = Fill(ctx, true);
  KeepSnapshot(ctx);
  WDialogShow(kDialogSemiModeless);
  ShowMovedRows(ctx, moved);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kAnalysisOptionsApplyButton: {
      if (!ManualCountPasses(ctx)) return DialogOutcome::Done();
      NodeLoadRemeshReport moved = Apply(ctx);
      // Storing and refilling can each move node loads, so the second report is added to the
      // first.
      moved.Add(Fill(ctx, true));
      // From here on, leaving goes back to the state just applied, no longer to the one at
      // opening.
      KeepSnapshot(ctx);
      ShowMovedRows(ctx, moved);
      return DialogOutcome::Done(kApplied);
    }
    // Leave is the way out that undoes the at-once writes. The mesh editor passes no such step, as
    // its cells reach the store only through its OK button.
    case kCloseBoxButton: return CloseBox(ctx, msg, Button, Leave);
    case kAnalysisOptionsOkButton: {
      if (!ManualCountPasses(ctx)) return DialogOutcome::Done();
      const NodeLoadRemeshReport moved = Apply(ctx);
      // Dialog calls act on the selected dialog, so this one is selected again before it is
      // hidden.
      WDialogSelect(kAnalysisOptionsDialog);
      WDialogHide();
      ShowMovedRows(ctx, moved);
      return DialogOutcome::Done(kApplied);
    }
    case kEditSraButton: return DialogOutcome::Open(kSraOptionDialog);
    case kEditPushoverButton: return DialogOutcome::Open(kPushoverOptionDialog);
    case kEditLengthVariationButton: return DialogOutcome::Open(kLengthVariationOptionDialog);
    case kEditStiffnessMatrixButton: return DialogOutcome::Open(kStiffnessMatrixOptionDialog);
    case kEditDesignApproachButton: return DialogOutcome::Open(kDesignApproachDialogId);
    // This mode makes the depths editable and lets the editor take over a count typed but not yet
    // stored.
    case kEditNodePositionButton: return DialogOutcome::Open(kMeshEditDialog, kMeshEditFromOptions);
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // Goes first, so that a count refused on leaving the field reaches none of the cases below.
  if (RefuseEntryLeftOutOfRange(msg, std::span(&ManualCountRule(), 1), ctx.Units,
                                "Analysis Options"))
    return DialogOutcome::Done();
  WDialogSelect(kAnalysisOptionsDialog);
  switch (msg.value2) {
    case kMeshDensityList: {
      int d = 0;
      WDialogGetMenu(kMeshDensityList, d);
      NodeLoadRemeshReport moved;
      // False means the pick equals the stored density or lies outside 1 to 5. Nothing was
      // remeshed then, and the figures shown still hold.
      if (!ChangeMeshDensity(ctx.Store, d, &moved)) return DialogOutcome::Done();
      // A density change alters only these four figures, so they are put directly; a full Fill
      // would mesh a second time.
      WDialogPutInteger(kElementCountField, ctx.Store.Options.PileElementCount);
      WDialogPutInteger(kNodeCountField, ctx.Store.Options.PileElementCount + 1);
      WDialogPutDouble(kMinElementLengthField,
                       ctx.Store.MinElementLength * ctx.Units.LengthToDisplay);
      WDialogPutDouble(kMaxElementLengthField,
                       ctx.Store.MaxElementLength * ctx.Units.LengthToDisplay);
      ShowMovedRows(ctx, moved);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    }
    case kAutomaticMeshRadio:
    case kManualMeshRadio: {
      int mode = 0;
      // Either radio may have sent the message; the group's position tells which mode is now
      // chosen.
      WDialogGetRadioButton(kAutomaticMeshRadio, mode);
      if (mode < 1) return DialogOutcome::Done();
      NodeLoadRemeshReport moved = ChangeMeshMode(ctx.Store, mode);
      // Switching to automatic only sets the options and leaves the meshing to this fill, while
      // switching to manual has already meshed. Adding the reports covers both paths.
      moved.Add(Fill(ctx, true));
      ShowMovedRows(ctx, moved);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    }
    case kManualElementCountField: {
      int n = 0;
      WDialogGetInteger(kManualElementCountField, n);
      // ChangeManualElementCount would clamp a 4 to 5 and mesh with a number the user did not
      // type, so such a count stops here and the mesh stays as it is.
      if (n < 5 || n > kMaxElements) return DialogOutcome::Done();
      NodeLoadRemeshReport moved = ChangeManualElementCount(ctx.Store, n);
      moved.Add(Fill(ctx, true));
      ShowMovedRows(ctx, moved);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    }
    default:
      for (const SwitchRow& s : kSwitches) {
        if (msg.value2 != s.Box) continue;
        int on = 0;
        WDialogGetCheckBox(s.Box, on);
        // Only the edit button follows the box at once; the switch itself is stored by Apply or
        // OK.
        WDialogFieldState(s.Button, on == 1 ? kFieldEnabled : kFieldDisabled);
      }
      return DialogOutcome::Done();
  }
}

// Dialog 205.
struct MeshEditState {
  // The row count the grid was loaded with, kept until OK so that a mesh changed in between can be
  // noticed.
  int Rows = 0;
};

DialogOutcome OpenMeshEdit(DialogContext& ctx, int mode) {
  if (mode == kMeshEditFromOptions) {
    int n = 0;
    WDialogSelect(kAnalysisOptionsDialog);
    WDialogGetInteger(kManualElementCountField, n);
    // Stores a count still waiting in the options field, so the grid gets a row for each of its
    // nodes: with 100 stored and 120 typed, 121 rows. An equal count is skipped, since remeshing
    // would space edited depths evenly again.
    if (n >= 5 && n <= kMaxElements && n != ctx.Store.Options.PileElementCount)
      ShowMovedRows(ctx, ChangeManualElementCount(ctx.Store, n));
  }
  const std::vector<double> depths = FillMeshEditDepths(ctx.Store, ctx.Units);
  const int rows = static_cast<int>(depths.size());
  ctx.Settings.Get<MeshEditState>().Rows = rows;
  WDialogLoad(kMeshEditDialog);
  WDialogSelect(kMeshEditDialog);
  WGridRows(kMeshEditGrid, rows);
  WGridColourLines(kMeshEditGrid, kGrey);
  WGridLabelColumn(kMeshEditGrid, 2, MeshEditDepthHeading(ctx.Store));
  for (int i = 1; i <= rows; ++i) {
    WGridPutCellInteger(kMeshEditGrid, 1, i, i);
    WGridPutCellDouble(kMeshEditGrid, 2, i, depths[i - 1]);
    // The first and last rows are the ends of the mesh and stay locked even when editing: of 101
    // rows, 2 to 100 can be changed. From the 3D view all are locked.
    const bool fixed = mode != kMeshEditFromOptions || i == 1 || i == rows;
    WGridStateCell(kMeshEditGrid, 2, i, fixed ? kFieldReadOnly : kFieldEnabled);
  }
  WDialogShow(kDialogSemiModeless);
  if (mode != kMeshEditFromOptions) {
    const int row = PickedNodeRow(ctx.Store, ctx.Settings.Get<PickedModelObject>().Number);
    if (row > 0) WGridSetCell(kMeshEditGrid, 2, row);
  }
  // Opened from the options, the editor may just have remeshed the model; from the 3D view it has
  // written nothing.
  return DialogOutcome::Done(mode == kMeshEditFromOptions ? kRefreshModelChanged : kRefreshNone);
}

DialogOutcome MeshEditButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, MeshEditButton);
  if (msg.value1 != kMeshEditOkButton) return DialogOutcome::NotHandled();
  WDialogSelect(kMeshEditDialog);
  // Taken from the opening, not from the store, because the grid still has the rows it was given
  // then.
  const int rows = ctx.Settings.Get<MeshEditState>().Rows;
  std::vector<double> shown(static_cast<std::size_t>(rows), 0.0);
  for (int i = 1; i <= rows; ++i) WGridGetCellDouble(kMeshEditGrid, 2, i, shown[i - 1]);
  // Rows the editor did not show (the mesh changed meanwhile) are not taken.
  if (rows == ctx.Store.Options.PileElementCount + 1) {
    // A refused depth keeps the editor up with every depth as typed, on the
    // first refused cell; nothing is stored until all are taken.
    const std::vector<MeshDepthRefusal> refused = CheckMeshEditDepths(shown, ctx.Store, ctx.Units);
    if (!refused.empty()) {
      // When the close box is behind this OK, the refusals are joined into one text, with a line
      // break between them but none before the first. Otherwise each gets its own message box.
      if (ClosingByCloseBox()) {
        std::string text;
        for (const MeshDepthRefusal& r : refused) text += (text.empty() ? "" : "\r\n") + r.Message;
        ShowRefusal(text, "Edit Pile Mesh", kMessageStop);
      } else {
        for (const MeshDepthRefusal& r : refused)
          WMessageBox(kMessageOk, kMessageStop, 1, r.Message, "Edit Pile Mesh");
      }
      WDialogSelect(kMeshEditDialog);
      WGridSetCell(kMeshEditGrid, 2, refused.front().Row);
      WDialogSetField(kMeshEditGrid);
      return DialogOutcome::Done();
    }
    ApplyMeshEditDepths(shown, ctx.Store, ctx.Units);
  }
  // Reached with the depths stored, or with the block above skipped because the row count no
  // longer fits; the editor closes either way.
  WDialogSelect(kMeshEditDialog);
  WDialogHide();
  return DialogOutcome::Done(kRefreshModelChanged |
                             (ClosingByCloseBox() ? 0u : kRefreshGroundProfile));
}

}  // namespace

// With remesh false the stored mesh is kept and the report is empty, so it can be dropped. No
// snapshot is needed, because Open fills again and takes its own.
void FillAnalysisOptionsDialog(DialogContext& ctx) { Fill(ctx, false); }

// Built on the first call and shared afterwards, so the reference stays valid for callers.
const DialogModule& AnalysisOptionsDialog() {
  static const DialogModule module{kAnalysisOptionsDialog,
                                   "Analysis options",
                                   {kAutomaticMeshRadio,
                                    kManualMeshRadio,
                                    kMeshDensityList,
                                    kManualElementCountField,
                                    kEditNodePositionButton,
                                    kElementCountField,
                                    kNodeCountField,
                                    kMinElementLengthField,
                                    kMaxElementLengthField,
                                    kMinElementLengthLabel,
                                    kMaxElementLengthLabel,
                                    kRunSraBox,
                                    kRunPushoverBox,
                                    kRunLengthVariationBox,
                                    kRunStiffnessMatrixBox,
                                    kDesignApproachBox,
                                    kEditSraButton,
                                    kEditPushoverButton,
                                    kEditLengthVariationButton,
                                    kEditStiffnessMatrixButton,
                                    kEditDesignApproachButton,
                                    1316,
                                    1318,
                                    1319,
                                    1320,
                                    kAnalysisOptionsApplyButton,
                                    kAnalysisOptionsOkButton},
                                   Open,
                                   Button,
                                   Field};
  return module;
}

// Has no field handler: depths are judged together on OK, not as each cell is left.
const DialogModule& MeshEditDialog() {
  static const DialogModule module{kMeshEditDialog,
                                   "Edit mesh",
                                   {kMeshEditGrid, kMeshEditOkButton},
                                   OpenMeshEdit,
                                   MeshEditButton};
  return module;
}

}  // namespace quelmar
