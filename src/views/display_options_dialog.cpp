/*
 * Runs a semi-modeless dialog that edits what the ground-profile view shows. Open builds a form
 * from the view options and the store, keeps a copy in the dialog settings and puts it into the
 * controls. Button and Field then answer messages, with ReadDialog laying the controls' contents
 * over that kept copy, so Open has to run before either can read the dialog. Edits stay in the
 * controls until OK passes the range check and applies them; only the profile colour is stored
 * straight away.
 */
#include "views/display_options_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "ui/form_binding.h"
#include "views/core/display_options_form.h"
#include "views/core/ground_profile_texts.h"
#include "ui/close_box.h"
#include "ui/number_field_check.h"

namespace quelmar {

namespace {

using F = DisplayOptionsForm;
// Filling, reading and the module's control list all go through this table, so a row added here
// reaches all three. The maximum Qc row also names the unit factor used for display.
constexpr FieldBinding<F> kFields[] = {
    {1399, &F::ShowLayerName, FieldKind::CheckBox},
    {1393, &F::ShowWaterTable, FieldKind::CheckBox},
    {1400, &F::ShowPileLength, FieldKind::CheckBox},
    {1394, &F::ShowLevelAndDepth, FieldKind::CheckBox},
    {1391, &F::ShowPileSection, FieldKind::CheckBox},
    {1395, &F::ShowLayerThickness, FieldKind::CheckBox},
    {1392, &F::ShowPileLoading, FieldKind::CheckBox},
    {1401, &F::ShowToeLevel, FieldKind::CheckBox},
    {1405, &F::ShowSoilStrength, FieldKind::CheckBox},
    {1406, &F::ShowMaterialModel, FieldKind::CheckBox},
    {1324, &F::ShowPileMesh, FieldKind::CheckBox},
    {1183, &F::ShowSoilSpring, FieldKind::CheckBox},
    {1186, &F::ShowPointLoad, FieldKind::CheckBox},
    {1195, &F::ShowLineLoad, FieldKind::CheckBox},
    {1196, &F::ShowDisplacementLoad, FieldKind::CheckBox},
    {1531, &F::ShowSurcharge, FieldKind::CheckBox},
    {1532, &F::ShowStrutAndRotationalSpring, FieldKind::CheckBox},
    {1679, &F::ShowCptProfile, FieldKind::CheckBox},
    {1298, &F::ShowResultDeflection, FieldKind::CheckBox},
    {1299, &F::ShowResultBendingMoment, FieldKind::CheckBox},
    {1300, &F::ShowResultShearForce, FieldKind::CheckBox},
    {kDisplayOptionsMaxQcField, &F::MaxQc, FieldKind::Double, "(F13.2)",
     &UnitTable::ConeResistanceToDisplay},
    {kDisplayOptionsLoadCaseCombo, &F::LoadCase, FieldKind::Menu},
};

constexpr int kCloseBox = 2;

// The form as filled, so that a value that comes back unedited keeps the
// stored value exactly.
struct DisplayOptionsState {
  DisplayOptionsForm Filled;
};

constexpr const char* kTitle = "Display Options";

// Shared by OK and by the focus check in Field, so both refuse the same entries. Both bounds are
// included: 0 itself passes.
std::array<NumberFieldRule, 1> MaxQcRule() {
  return {NumberFieldRule{kDisplayOptionsMaxQcField, "Maximum Qc value", 0.0, kLargestInput,
                          kBothIncluded, kConeResistanceUnits}};
}

// Form members without a row in kFields, such as LoadCaseCount, come back as Open left them.
DisplayOptionsForm ReadDialog(DialogContext& ctx) {
  DisplayOptionsForm form = ctx.Settings.Get<DisplayOptionsState>().Filled;
  WDialogSelect(kDisplayOptionsDialog);
  GetFormFields<F>(form, kFields, ctx.Units);
  return form;
}

DialogOutcome Open(DialogContext& ctx, int) {
  const DisplayOptionsForm form = FillDisplayOptionsForm(ctx.ViewOptions, ctx.Store);
  ctx.Settings.Get<DisplayOptionsState>().Filled = form;
  WDialogLoad(kDisplayOptionsDialog);
  WDialogSelect(kDisplayOptionsDialog);
  PutFormFields<F>(form, kFields, ctx.Units);
  WDialogColour(kDisplayOptionsColourField, -1, form.CptProfileColour);
  WDialogFieldState(kDisplayOptionsMaxQcField, form.MaxQcEditable ? kFieldEnabled : kFieldReadOnly);
  WDialogPutString(kDisplayOptionsMaxQcLabel,
                   "Maximum Qc value (" + KitUnitLabel(ctx.Units.ConeResistanceLabel) + ")");
  std::vector<std::string> items;
  // Numbering starts at 1, so the nth entry is load case n: a count of 3 gives Load Case 1 to Load
  // Case 3, and a count of 0 an empty menu.
  for (int n = 1; n <= form.LoadCaseCount; ++n)
    items.push_back("Load Case " + FormatTrimmedInteger(n, "(I3)"));
  WDialogPutMenu(kDisplayOptionsLoadCaseCombo, items, form.LoadCaseCount, form.LoadCase);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kDisplayOptionsSelectAll:
    case kDisplayOptionsClearAll: {
      // Read first, so that a load case picked but not yet applied survives the refill below.
      DisplayOptionsForm form = ReadDialog(ctx);
      // The boxes change; the maximum Qc keeps what was typed, for OK to check.
      std::string typedQc;
      // Taken before PutFormFields, which rewrites this field from the form's number.
      WDialogGetString(kDisplayOptionsMaxQcField, typedQc);
      SetDisplayOptionsTextFlags(form, msg.value1 == kDisplayOptionsSelectAll ? 1 : 0);
      PutFormFields<F>(form, kFields, ctx.Units);
      std::string shown;
      WDialogGetString(kDisplayOptionsMaxQcField, shown);
      // Put back only an entry the fill changed (an unedited value stays
      // the program's, exact to the stored value).
      if (shown != typedQc) WDialogPutString(kDisplayOptionsMaxQcField, typedQc);
      return DialogOutcome::Done();
    }
    case kDisplayOptionsColour:
      // The colour takes effect at once; the other options wait for OK.
      if (!ChooseCptProfileColour(ctx.ViewOptions)) return DialogOutcome::Done();
      return DialogOutcome::Done(kRefreshGroundProfile);
    // Button is passed along so that closing can run the OK case below, where ClosingByCloseBox
    // tells the two apart.
    case kCloseBox: return CloseBox(ctx, msg, Button);
    case kDisplayOptionsOk: {
      // A refused entry ends here, with the dialog still open and the options unchanged.
      if (!NumberFieldsPass(MaxQcRule(), ctx.Units, kDisplayOptionsDialog, kTitle))
        return DialogOutcome::Done();
      const DisplayOptionsForm form = ReadDialog(ctx);
      WDialogHide();
      ApplyDisplayOptionsForm(form, ctx.ViewOptions, ctx.Store);
      // OK draws what the pane shows (the results view when it is on); the
      // close box always the ground profile.
      return DialogOutcome::Done(ClosingByCloseBox() ? kRefreshGroundProfile : kRefreshMainPane);
    }
    default: return DialogOutcome::NotHandled();
  }
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // A refused entry counts as handled; otherwise the message is reported as not handled.
  return RefuseEntryLeftOutOfRange(msg, MaxQcRule(), ctx.Units, kTitle)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

}  // namespace

bool ChooseCptProfileColour(ModelViewDisplayOptions& options) {
  // The chooser works on a local copy, so cancelling leaves the stored colour and the swatch as
  // they were.
  int colour = options.CptProfileColour;
  WSelectColour(colour, "CPT Profile Color");
  if (WInfoDialog(15) != 1) return false;
  options.CptProfileColour = colour;
  // The swatch call names only a field, so its dialog must be the selected one.
  WDialogSelect(kDisplayOptionsDialog);
  WDialogColour(kDisplayOptionsColourField, -1, colour);
  return true;
}

const DialogModule& DisplayOptionsDialog() {
  // Built on the first call and kept; later calls return the same object.
  static const DialogModule module = [] {
    DialogModule m;
    m.Dialog = kDisplayOptionsDialog;
    m.Name = "Display Options";
    for (const FieldBinding<F>& b : kFields) m.Controls.push_back(b.Control);
    // Controls without a row in kFields have to be listed here by hand.
    for (int c : {kDisplayOptionsSelectAll, kDisplayOptionsClearAll, kDisplayOptionsColour,
                  kDisplayOptionsOk, kDisplayOptionsColourField, kDisplayOptionsMaxQcLabel})
      m.Controls.push_back(c);
    m.Open = Open;
    m.Button = Button;
    m.Field = Field;
    return m;
  }();
  return module;
}

}  // namespace quelmar
