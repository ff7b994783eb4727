// The CPT Manager (256), the CPT file manager grid (206) and the option
// dialog (264).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cpt/cpt_manager_form.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/ui/cpt_dialogs.h"
#include "cpt/ui/cpt_ui_state.h"
#include "kit/base/field_states.h"
#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/form_binding.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kSemiModeless = 3;
constexpr int kOptionIcon = 2056;

// Converts UTF-8 texts to the code page the kit's controls take. The order is kept, so entry
// numbers still match the view they came from.
std::vector<std::string> KitTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(Utf8ToCp1252(t));
  return out;
}

// The locked manager offers no Add: with no sounding it only says so.
constexpr const char* kNoCptLocked = "<<No CPT file imported>>";

// What fills the offset field: opening and an applied choice refill it; a
// refresh of the lists (editor closed, import, delete) leaves what the user
// typed, filling the field only when it shows nothing yet.
enum class OffsetFill { kRefill, kKeepTyped };

// Shows a view in the Manager: menus, labels, offset, then which controls are on. The view is
// taken by value, so the placeholder texts put in below do not reach the caller. Dialog 256 must
// already be loaded.
void PutManager(DialogContext& ctx, CptManagerView v, OffsetFill fill) {
  if (CptViewOnly(ctx) && !v.HasSoundings) {
    v.List = {kNoCptLocked};
    v.PathLabel = kNoCptLocked;
  }
  WDialogSelect(kCptManagerDialog);
  WDialogPutMenu(kCptManagerList, KitTexts(v.List), static_cast<int>(v.List.size()),
                 v.ListSelected);
  WDialogPutMenu(kCptManagerAnalysisCombo, KitTexts(v.Combo), static_cast<int>(v.Combo.size()),
                 v.ComboSelected);
  WDialogPutString(kCptManagerPath, Utf8ToCp1252(v.PathLabel));
  WDialogPutString(kCptManagerOffsetLabel, Utf8ToCp1252(v.OffsetLabel));
  CptUiState& state = CptState(ctx.Settings);
  // ManagerOffsetPut tells whether the field was filled since the Manager opened. Opened without
  // soundings it stays false, so the first import fills the field even with kKeepTyped; a second
  // import then leaves the typed text alone.
  if (v.HasSoundings && (fill == OffsetFill::kRefill || !state.ManagerOffsetPut)) {
    // The field shows display units with two decimals, while ManagerOffsetShown keeps the full
    // value: with a factor of 3.28084 an offset of 1.5 shows as 4.92 and is remembered as 4.92126.
    // ApplyManager hands that value on beside the one read from the field.
    const double shown = v.Offset * ctx.Units.LengthToDisplay;
    WDialogPutDouble(kCptManagerOffset, shown, "(F13.2)");
    state.ManagerOffsetShown = shown;
    state.ManagerOffsetPut = true;
  }
  const int on = v.HasSoundings ? 1 : 0;
  WDialogFieldState(kCptManagerAdd, v.AddOn ? 1 : 0);
  // These controls act on a sounding or on its offset, so they are off while the table is empty.
  for (int ctl : {kCptManagerDelete, kCptManagerEdit, kCptManagerDisplay, kCptManagerOption,
                  kCptManagerOffset, kCptManagerAnalysisCombo})
    WDialogFieldState(ctl, on);
  WDialogFieldState(kCptManagerApply, 1);
  // Must follow the general states above, as it overrides them. The offset becomes read-only just
  // when there are soundings; otherwise it stays off as set above.
  if (CptViewOnly(ctx)) {
    // Looking stays: the list, Display, and Edit and Option (which open for
    // viewing only); what would change the soundings or the analysis is off.
    for (int ctl : {kCptManagerAdd, kCptManagerDelete, kCptManagerAnalysisCombo, kCptManagerApply})
      WDialogFieldState(ctl, kFieldDisabled);
    if (v.HasSoundings) WDialogFieldState(kCptManagerOffset, kFieldReadOnly);
  }
}

// The sounding chosen in the Manager's list, 0 with none.
int HeldSoundings(const ModelStore& store) {
  // Bounds the stored count to what the table can hold: a negative count gives 0, one above the
  // limit gives kMaxCptSoundings.
  return std::clamp(store.CptSoundings.Count, 0, kMaxCptSoundings);
}

// The analysis combo's entry as the user left it (1 = "None").
int ShownAnalysisEntry() {
  // The menu is read from the selected dialog, so the Manager is selected first, and it stays
  // selected for the caller.
  WDialogSelect(kCptManagerDialog);
  int entry = 1;
  WDialogGetMenu(kCptManagerAnalysisCombo, entry);
  return std::max(entry, 1);
}

// Returns a sounding number that is good as an index, or 0. The check also covers the list's
// placeholder text: with no soundings an entry of 1 is above min(0, kMaxCptSoundings) = 0, so the
// result is 0 and the buttons do nothing.
int ListedSounding(const ModelStore& store) {
  WDialogSelect(kCptManagerDialog);
  int k = 0;
  WDialogGetMenu(kCptManagerList, k);
  return k >= 1 && k <= std::min(store.CptSoundings.Count, kMaxCptSoundings) ? k : 0;
}

// The offset (shown while there are soundings) is a depth the profile can
// hold before anything is stored.
std::array<NumberFieldRule, 1> OffsetRule() {
  // The range runs both ways from zero, so a negative distance is accepted. ApplyManager and
  // ManagerField both use this rule and so refuse the same entries.
  return {NumberFieldRule{kCptManagerOffset, "Distance of CPT testing top from pile head",
                          -kLargestInput, kLargestInput, kBothIncluded, kLengthUnits}};
}

// Stores the combo entry and the offset into the model. The outcome carries only refresh flags, so
// a caller that must know about a refusal, to keep the Manager up or its entries as typed, passes
// accepted.
DialogOutcome ApplyManager(DialogContext& ctx, bool* accepted = nullptr) {
  // With no soundings the offset field is off and may never have been filled, so its rule is not
  // checked.
  if (HeldSoundings(ctx.Store) > 0 &&
      !NumberFieldsPass(OffsetRule(), ctx.Units, kCptManagerDialog, "CPT Manager")) {
    if (accepted != nullptr) *accepted = false;
    return DialogOutcome::Done();
  }
  WDialogSelect(kCptManagerDialog);
  int entry = 1;
  WDialogGetMenu(kCptManagerAnalysisCombo, entry);
  double shown = 0.0;
  WDialogGetDouble(kCptManagerOffset, shown);
  // The three values that decide whether the model changed are copied before ApplyCptManager can
  // alter them, and compared afterwards.
  const int selection = ctx.Store.CptProfile.Selection;
  const double offset = ctx.Store.CptProfile.TopDepth;
  const int source = ctx.Store.Options.SoilDataSource;
  const CptStatus status = ApplyCptManager(ctx.Store, ctx.Units, entry, shown,
                                           CptState(ctx.Settings).ManagerOffsetShown);
  if (accepted != nullptr) *accepted = status.Ok();
  if (!status.Ok()) {
    ShowRefusal(status.Message.empty() ? "The CPT Manager's choice was refused." : status.Message,
                "CPT Manager", kMessageExclamation);
  }
  // The offsets are compared exactly, so even a tiny difference counts as a change.
  const bool changed = selection != ctx.Store.CptProfile.Selection ||
                       offset != ctx.Store.CptProfile.TopDepth ||
                       source != ctx.Store.Options.SoilDataSource;
  // The ground profile and the input tree are refreshed even when nothing differs or
  // ApplyCptManager refused; the model is reported as changed only when one of the three values
  // moved. The early return above, for a bad offset, asks for no refresh.
  return DialogOutcome::Done((changed ? kRefreshModelChanged : kRefreshNone) |
                             kRefreshGroundProfile | kRefreshInputTree);
}

DialogOutcome OpenManager(DialogContext& ctx, int) {
  // The soundings keep what the kept results were made from.
  if (!CptViewOnly(ctx)) CopySiteGroundwaterToSoundings(ctx.Store);
  WDialogLoad(kCptManagerDialog);
  // Cleared before PutManager runs, which sets it again once the offset is really shown. Without
  // this a flag from an earlier opening would keep the first import from filling the field.
  CptState(ctx.Settings).ManagerOffsetPut = false;
  PutManager(ctx, FillCptManagerView(ctx.Store, ctx.Units), OffsetFill::kRefill);
  WDialogSelect(kCptManagerDialog);
  WDialogShow(kSemiModeless);
  return DialogOutcome::Done();
}

// Makes s the current sounding, computes its plot data into the working state and then shows the
// plots. The plots are not shown when the processing fails, but s stays current. The Manager's
// Display button and the file manager's grid both come here.
DialogOutcome Display(DialogContext& ctx, int s) {
  ctx.Store.CurrentCpt.CurrentSounding = s;
  const CptStatus status =
      ProcessCptForPlots(ctx.Store, CptState(ctx.Settings).Working(), ctx.Units, s);
  if (!status.Ok()) {
    ShowCptStatus("CPT Manager", Utf8ToCp1252(status.Message));
    return DialogOutcome::Done();
  }
  ShowCptPlots(ctx);
  return DialogOutcome::Done();
}

DialogOutcome ManagerButton(DialogContext& ctx, const WindowMessage& msg) {
  const int count = std::min(ctx.Store.CptSoundings.Count, kMaxCptSoundings);
  // While only viewing, the buttons that would change something end here, and OK and the close box
  // hide the dialog without ApplyManager. Edit, Display and Option leave this switch by its
  // default and run the normal code below.
  if (CptViewOnly(ctx)) {
    switch (msg.value1) {
      case kCptManagerAdd:
      case kCptManagerDelete:
      case kCptManagerApply: return DialogOutcome::Done();  // greyed: nothing changes
      case kCloseBoxButton:
      case kCptManagerOk:
        // Leaving stores nothing: the choices shown are the model's own.
        WDialogSelect(kCptManagerDialog);
        WDialogHide();
        return DialogOutcome::Done();
      default: break;
    }
  }
  switch (msg.value1) {
    case kCptManagerAdd:
      if (count >= kMaxCptSoundings) return DialogOutcome::Done();
      return DialogOutcome::Open(kCptFileTypeDialog);
    case kCptManagerDelete: {
      const int k = ListedSounding(ctx.Store);
      if (k == 0) return DialogOutcome::Done();
      // Read before the deletion and the refill of the combo, as the user's choice may not be
      // applied yet and would be lost.
      const int shown = ShownAnalysisEntry();
      DeleteCptSounding(ctx.Store, k);
      const int left = ctx.Store.CptSoundings.Count;
      CptManagerView v = FillCptManagerView(ctx.Store, ctx.Units, CptListEntryAfterDelete(k, left));
      // Combo entries are the sounding number plus one, after "None". Deleting sounding 2 turns
      // sounding 3 into 2 and moves its entry from 4 to 3, so the old entry number cannot simply
      // be put back. With nothing left the view's own selection stands.
      if (left > 0) v.ComboSelected = CptAnalysisEntryAfterDelete(shown, k);
      PutManager(ctx, v, OffsetFill::kKeepTyped);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile);
    }
    case kCptManagerEdit: {
      const int k = ListedSounding(ctx.Store);
      // With no sounding listed the button does nothing. Otherwise the sounding becomes the
      // current one before its editor opens.
      if (k != 0) {
        ctx.Store.CurrentCpt.CurrentSounding = k;
        OpenCptEditor(ctx, k);
      }
      return DialogOutcome::Done();
    }
    case kCptManagerDisplay: {
      const int k = ListedSounding(ctx.Store);
      return k != 0 ? Display(ctx, k) : DialogOutcome::Done();
    }
    case kCptManagerOption: {
      const int k = ListedSounding(ctx.Store);
      if (k != 0) {
        ctx.Store.CurrentCpt.CurrentSounding = k;
        OpenCptOptions(ctx, k);
      }
      return DialogOutcome::Done();
    }
    // CloseBox is given this handler along with the message, so it can pass a button message back
    // to it.
    case kCloseBoxButton: return CloseBox(ctx, msg, ManagerButton);
    case kCptManagerOk: {
      // A refused choice keeps the Manager up for the correction.
      bool accepted = false;
      const DialogOutcome outcome = ApplyManager(ctx, &accepted);
      if (accepted) {
        WDialogSelect(kCptManagerDialog);
        WDialogHide();
      }
      return outcome;
    }
    case kCptManagerApply: {
      // A refused entry stays as typed, for the correction.
      bool accepted = false;
      const DialogOutcome outcome = ApplyManager(ctx, &accepted);
      // Refilled from the store, so the fields show what was really accepted. kRefill also renews
      // ManagerOffsetShown, the value that the next Apply hands on beside the typed one.
      if (accepted) PutManager(ctx, FillCptManagerView(ctx.Store, ctx.Units), OffsetFill::kRefill);
      return outcome;
    }
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome ManagerField(DialogContext& ctx, const WindowMessage& msg) {
  // An entry outside a field's range is refused as the focus leaves it.
  if (RefuseEntryLeftOutOfRange(msg, OffsetRule(), ctx.Units, "CPT Manager"))
    return DialogOutcome::Done();
  // For a change in the list only the path label follows. The current sounding stays as it is
  // until Edit, Display or Option is pressed.
  if (msg.value2 != kCptManagerList) return DialogOutcome::NotHandled();
  const int k = ListedSounding(ctx.Store);
  if (k != 0)
    WDialogPutString(kCptManagerPath, Utf8ToCp1252(ctx.Store.CptSoundings(k).SourcePath.Trimmed()));
  return DialogOutcome::Done();
}

// ---------------------------------------------------------------- options

constexpr FieldBinding<CptOptionForm> kOptionFields[] = {
    {1042, &CptOptionForm::GroundLevel, FieldKind::Double, "(F13.3)", &UnitTable::LengthToDisplay},
    {1433, &CptOptionForm::GroundwaterDepth, FieldKind::Double, "(F13.3)",
     &UnitTable::LengthToDisplay},
    {1046, &CptOptionForm::WaterUnitWeight, FieldKind::Double, "(F13.3)",
     &UnitTable::UnitWeightToDisplay},
    {1049, &CptOptionForm::SoilUnitWeight, FieldKind::Double, "(F13.3)",
     &UnitTable::UnitWeightToDisplay},
    {1051, &CptOptionForm::AreaRatio, FieldKind::Double, "(F13.3)"},
    {1053, &CptOptionForm::AtmosphericPressure, FieldKind::Double, "(F13.3)",
     &UnitTable::StressToDisplay},
    {1156, &CptOptionForm::Nkt, FieldKind::Double, "(F13.3)"},
    {1194, &CptOptionForm::DrillOutDepth, FieldKind::Double, "(F13.3)",
     &UnitTable::LengthToDisplay},
    {kCptOptionLevels, &CptOptionForm::PlotLevels, FieldKind::CheckBox},
};

// Loads and fills the option dialog from a form, without showing it. The binding table converts
// the numbers to display units; the averaging choice is a menu outside that table and is put
// separately.
void PutOptions(DialogContext& ctx, const CptOptionForm& form) {
  WDialogLoad(kCptOptionDialog);
  WDialogSelect(kCptOptionDialog);
  PutFormFields<CptOptionForm>(form, kOptionFields, ctx.Units);
  WDialogPutMenu(kCptOptionAveraging, CptAveragingMenu(), 3, std::clamp(form.Averaging, 1, 3));
  // Ground level, groundwater depth, drill-out depth and the levels box are shown but off in both
  // modes. The five fields opened below are the ones OptionRules checks, so the two lists must be
  // kept in step.
  for (int ctl : {1042, 1433, 1194, kCptOptionLevels}) WDialogFieldState(ctl, 0);
  const bool viewOnly = CptViewOnly(ctx);
  for (int ctl : {1046, 1049, 1051, 1053, 1156})
    WDialogFieldState(ctl, viewOnly ? kFieldReadOnly : kFieldEnabled);
  WDialogFieldState(kCptOptionAveraging, viewOnly ? kFieldDisabled : kFieldEnabled);
  WDialogFieldState(kCptOptionApply, viewOnly ? kFieldDisabled : kFieldEnabled);
  for (int label : {1043, 1045, 1047, 1048, 1052, 1055})
    WDialogPutString(label, Utf8ToCp1252(CptOptionLabel(label, ctx.Units)));
  // Kept as the starting point for ApplyOptions, which needs the sounding number and whatever else
  // the dialog has no control for.
  CptState(ctx.Settings).OptionFilled = form;
}

// Applies the form to the sounding it was filled for; false when refused.
// The enabled fields are numbers first: no empty text, unit weights and the
// atmospheric pressure above zero (the interpretation divides by them), the
// area ratio a fraction.
std::array<NumberFieldRule, 5> OptionRules() {
  return {
      RuleField(1046, "Water Unit Weight", input_rules::kCptUnitWeight, kUnitWeightUnits),
      RuleField(1049, "Soil Unit Weight", input_rules::kCptUnitWeight, kUnitWeightUnits),
      RuleField(1051, "Cone Area Ratio", input_rules::kConeAreaRatio),
      RuleField(1053, "Atmosphere Pressure, Pa", input_rules::kAtmosphericPressure, kStressUnits),
      RuleField(1156, "Cone Factor, Nkt", input_rules::kConeFactorNkt)};
}

bool ApplyOptions(DialogContext& ctx) {
  if (!NumberFieldsPass(OptionRules(), ctx.Units, kCptOptionDialog, "CPT Option Setting"))
    return false;
  CptUiState& state = CptState(ctx.Settings);
  // Starts from the form that was shown rather than an empty one: the fields read below replace
  // their own members, and Sounding still names the sounding the dialog was filled for, even if
  // another has become current since.
  CptOptionForm form = state.OptionFilled;
  WDialogSelect(kCptOptionDialog);
  GetFormFields<CptOptionForm>(form, kOptionFields, ctx.Units);
  // The averaging menu is not among kOptionFields, so GetFormFields does not read it.
  WDialogGetMenu(kCptOptionAveraging, form.Averaging);
  const CptStatus status = ApplyCptOptionForm(ctx.Store, state.Working(), ctx.Units, form);
  if (!status.Ok()) {
    ShowRefusal(status.Message.empty() ? "The settings were refused." : status.Message,
                "CPT Option Setting", kMessageExclamation);
    return false;
  }
  return true;
}

DialogOutcome OptionButton(DialogContext& ctx, const WindowMessage& msg) {
  // This branch always returns, so ApplyOptions cannot be reached while only viewing.
  if (CptViewOnly(ctx)) {
    // Viewing only: OK and the close box leave, Apply is greyed.
    if (msg.value1 == kCptOptionOk || msg.value1 == kCloseBoxButton) {
      WDialogSelect(kCptOptionDialog);
      WDialogHide();
    }
    return msg.value1 == kCptOptionOk || msg.value1 == kCloseBoxButton ||
                   msg.value1 == kCptOptionApply
               ? DialogOutcome::Done()
               : DialogOutcome::NotHandled();
  }
  switch (msg.value1) {
    case kCptOptionApply:
      if (!ApplyOptions(ctx)) return DialogOutcome::Done();
      // The refill comes from the store, for the same sounding, and renews OptionFilled for the
      // next Apply. After a refusal it is skipped, so the typed values remain.
      PutOptions(ctx, FillCptOptionForm(ctx.Store, CptState(ctx.Settings).OptionFilled.Sounding));
      return DialogOutcome::Done(kRefreshModelChanged);
    case kCloseBoxButton: return CloseBox(ctx, msg, OptionButton);
    case kCptOptionOk:
      if (!ApplyOptions(ctx)) return DialogOutcome::Done();
      WDialogSelect(kCptOptionDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged);
    default: return DialogOutcome::NotHandled();
  }
}

// ---------------------------------------------------------------- file manager grid

void PutFileManagerRows(const ModelStore& store) {
  WDialogSelect(kCptFileManagerDialog);
  const std::vector<std::vector<std::string>> rows = CptFileManagerRows(store);
  const int n = static_cast<int>(rows.size());
  // At least one row is kept, even for an empty table. FileManagerGrid turns a click on that blank
  // row away, because it checks the row against the sounding count.
  WGridRows(kCptFileManagerGrid, std::max(n, 1));
  if (n == 0) WGridPutCellString(kCptFileManagerGrid, 1, 1, "");
  // The grid takes column before row, both from 1, while the texts are rows[row][column] from 0:
  // cell (4, 2) shows rows[1][3]. Each row must therefore hold at least four texts.
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= 4; ++c)
      WGridPutCellString(kCptFileManagerGrid, c, r, Utf8ToCp1252(rows[r - 1][c - 1]));
  WDialogFieldState(kCptFileManagerRemove, n > 0 ? 1 : 0);
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome OptionField(DialogContext& ctx, const WindowMessage& msg) {
  return RefuseEntryLeftOutOfRange(msg, OptionRules(), ctx.Units, "CPT Option Setting")
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

DialogOutcome OpenFileManager(DialogContext& ctx, int) {
  WDialogLoad(kCptFileManagerDialog);
  // PutFileManagerRows also selects this dialog, so the offset below goes to the right one.
  PutFileManagerRows(ctx.Store);
  WDialogPutDouble(kCptFileManagerOffset, ctx.Store.CptProfile.TopDepth, "(F10.3)");
  WDialogShow(kSemiModeless);
  return DialogOutcome::Done();
}

// Changes to the table are made at once by Remove, so Cancel only hides the dialog and does not
// bring a removed record back.
DialogOutcome FileManagerButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCptFileManagerAdd: return DialogOutcome::Open(kCptFileTypeDialog);
    case kCptFileManagerRemove:
      // Nothing to remove leaves the project unchanged.
      if (!RemoveLastCptRecord(ctx.Store).Ok()) return DialogOutcome::Done();
      PutFileManagerRows(ctx.Store);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile);
    case kCptFileManagerOk: {
      WDialogSelect(kCptFileManagerDialog);
      WDialogHide();
      // ApplyManager reads the Manager's own controls, so it can run only when that dialog is
      // loaded. This dialog is hidden beforehand, so it does not stay up after a refusal.
      if (WDialogLoaded(kCptManagerDialog)) return ApplyManager(ctx);
      return DialogOutcome::Done();
    }
    case kCptFileManagerCancel:
    case 2:
      WDialogSelect(kCptFileManagerDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// The row is the sounding number. A click in column 2 shows the plots and one in column 4 opens
// the editor; a click in another column just makes the sounding current.
DialogOutcome FileManagerGrid(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kCptFileManagerGrid) return DialogOutcome::NotHandled();
  const int s = msg.y;
  if (s < 1 || s > std::min(ctx.Store.CptSoundings.Count, kMaxCptSoundings))
    return DialogOutcome::Done();
  ctx.Store.CurrentCpt.CurrentSounding = s;
  if (msg.x == 2) return Display(ctx, s);
  if (msg.x == 4) OpenCptEditor(ctx, s);
  return DialogOutcome::Done();
}

}  // namespace

// Worked out afresh at each call, so the button handlers follow a change at once, while the greyed
// fields change only when the dialog is next filled.
bool CptViewOnly(const DialogContext& ctx) {
  return ctx.InputLocked || ctx.Store.ResultsAvailable == 1;
}

// Refills the Manager after a change made elsewhere, such as an import, and does nothing when it
// is not loaded. analysisSounding names the sounding to select in the combo; 0 keeps the user's
// entry.
void RefreshCptManagerLists(DialogContext& ctx, int listSelected, int analysisSounding) {
  if (!WDialogLoaded(kCptManagerDialog)) return;
  // The soundings only grow or are renamed here: the entry shown still
  // names the sounding the user chose.
  const int shown = ShownAnalysisEntry();
  CptManagerView v = FillCptManagerView(ctx.Store, ctx.Units, listSelected);
  const int held = HeldSoundings(ctx.Store);
  // The first import passes 1 and so selects entry 2. With 0 and three soundings held, entries 1
  // to 4 are valid and the one shown is kept; a higher one falls back to the view's own selection.
  if (analysisSounding >= 1 && analysisSounding <= held)
    v.ComboSelected = analysisSounding + 1;  // entry 1 is "None"
  else if (shown <= held + 1)
    v.ComboSelected = shown;
  PutManager(ctx, v, OffsetFill::kKeepTyped);
}

void OpenCptOptions(DialogContext& ctx, int s) {
  PutOptions(ctx, FillCptOptionForm(ctx.Store, s));
  WDialogSelect(kCptOptionDialog);
  WDialogTitle(kOptionIcon);
  WDialogShow(kSemiModeless);
}

// The message goes to the box as given, with no conversion here.
void ShowCptStatus(const char* title, const std::string& message) {
  WMessageBox(kMessageOk, kMessageExclamation, 1, message, title);
}

// A guard for commands that need a sounding: the user is told when there is none, and the caller
// only has to stop on false.
bool CptSoundingsImported(const ModelStore& store, const char* title) {
  if (store.CptSoundings.Count >= 1) return true;
  ShowCptStatus(title, kNoCptSoundingText);
  return false;
}

const DialogModule& CptManagerDialog() {
  static const DialogModule module{
      .Dialog = kCptManagerDialog,
      .Name = "CPT Manager",
      .Controls = {kCptManagerList, kCptManagerAdd, kCptManagerDelete, kCptManagerEdit,
                   kCptManagerDisplay, kCptManagerOption, kCptManagerPath, kCptManagerOffsetLabel,
                   kCptManagerOffset, kCptManagerAnalysisCombo, kCptManagerOk, kCptManagerApply},
      .Open = OpenManager,
      .Button = ManagerButton,
      .Field = ManagerField,
  };
  return module;
}

// No Open entry: the dialog is filled for one particular sounding, so it is opened through
// OpenCptOptions, which takes the number.
const DialogModule& CptOptionDialog() {
  static const DialogModule module{
      .Dialog = kCptOptionDialog,
      .Name = "CPT Option Setting",
      .Controls = {1042, 1433, 1046, 1049, 1051, 1053, 1156, kCptOptionAveraging, 1194,
                   kCptOptionLevels, 1043, 1045, 1047, 1048, 1052, 1055, kCptOptionOk,
                   kCptOptionApply},
      .Button = OptionButton,
      .Field = OptionField,
  };
  return module;
}

const DialogModule& CptFileManagerDialog() {
  static const DialogModule module{
      .Dialog = kCptFileManagerDialog,
      .Name = "CPT File Manager",
      .Controls = {kCptFileManagerGrid, kCptFileManagerAdd, kCptFileManagerRemove,
                   kCptFileManagerCancel, kCptFileManagerOk, kCptFileManagerOffset},
      .Open = OpenFileManager,
      .Button = FileManagerButton,
      .Grid = FileManagerGrid,
  };
  return module;
}

}  // namespace quelmar
