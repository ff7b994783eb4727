/*
 * Edits one p-y material set: the stored set is described as a view, the view fills the fields,
 * and the fields are read back as a form for the store. The set is looked up in the material sets
 * dialog at each event, so the selection there decides what is edited. A change of type or model
 * acts on the store at once, while typed numbers wait for Apply or OK. A backup taken on opening
 * and before each such change is what Cancel of the OK warning puts back.
 */
#include "input/soil/soil_material_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "input/soil/core/material_sets.h"
#include "input/soil/core/py_model_layout.h"
#include "input/soil/core/soil_material_form.h"
#include "input/soil/core/typical_values.h"
#include "pycurves/py_parameter_rules.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/typical_value_state.h"
#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "model/code_tables.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

// Colours are packed as red + 256 * green + 65536 * blue, so full blue is 16711680. It marks the
// label of the combo that was changed last.
constexpr int kBlue = 255 * 65536;

// The backup that Cancel of the warning puts back, one per set.
struct SoilMaterialDialogState {
  // There is one slot more than there can be sets, so that a 1-based set number indexes it
  // directly and the last set lands on kMaxMaterialSets.
  std::array<PyMaterialSetBackup, kMaxMaterialSets + 1> Backups{};
};

// The fields are filled from the store, so entries typed but not applied are lost unless the
// caller saves them and puts them back.
void Fill(const DialogContext& ctx, int set) {
  const SoilMaterialView v = DescribeSoilMaterial(ctx.Store, set, ctx.Units);
  WDialogLoad(kSoilMaterialDialogId);
  WDialogSelect(kSoilMaterialDialogId);
  WDialogTitle(v.Title);
  const std::vector<std::string>& types = MaterialTypeItems();
  WDialogPutMenu(kSoilMaterialType, types, static_cast<int>(types.size()),
                 v.Category >= 1 && v.Category <= 4 ? v.Category : 0);
  if (v.ModelCombo)
    WDialogPutMenu(kSoilMaterialModel, v.ModelItems, static_cast<int>(v.ModelItems.size()),
                   v.ModelPosition);
  WDialogPutString(kSoilMaterialName, v.Name);
  // Any blue mark is taken off here, so a caller that marks a label has to do it after Fill.
  WDialogColour(kSoilMaterialTypeLabel, -1, -1);
  WDialogColour(kSoilMaterialModelLabel, -1, -1);
  WDialogFieldState(kSoilMaterialDefaults, 3);
  if (v.NotKeptNote) WDialogPutString(kSoilMaterialNotKeptNote, kNotKeptWithProjectNote);
  WDialogFieldState(kSoilMaterialNotKeptNote, v.NotKeptNote ? 1 : 3);
  // Without a layout the groups, rows and buttons below keep the state and values they had.
  if (!v.LayoutApplied) return;
  WDialogFieldState(kSoilMaterialGeneralGroup, v.GeneralGroup ? 1 : 3);
  WDialogFieldState(kSoilMaterialBasicGroup, v.BasicGroup ? 1 : 3);
  WDialogFieldState(kSoilMaterialAdvancedGroup, v.AdvancedGroup ? 1 : 3);
  if (v.AdvancedGroup) WDialogPutString(kSoilMaterialAdvancedGroup, v.AdvancedCaption);
  for (int r = 0; r < kMaterialRowCount; ++r) {
    // The row number indexes both the view and the table of controls, so the MaterialRow values
    // have to count from 0 without gaps.
    const SoilMaterialRowView& row = v.Rows[static_cast<std::size_t>(r)];
    const MaterialRowControls& c = RowControls(static_cast<MaterialRow>(r));
    if (row.Shown) {
      WDialogFieldState(c.Field, 1);
      WDialogPutString(c.Label, Utf8ToCp1252(row.Label));  // kit texts are CP1252
      WDialogPutDouble(c.Field, row.Value, row.Format);
    } else {
      // No new number is written to a field that is not shown, yet ReadForm reads it along with
      // the others.
      WDialogFieldState(c.Field, 3);
    }
    if (c.TypicalButton != 0) WDialogFieldState(c.TypicalButton, row.TypicalButton ? 1 : 3);
  }
  WDialogFieldState(kSoilMaterialUserCurves, v.UserCurveButton ? 1 : 3);
  if (v.CptText) WDialogPutString(kSoilMaterialCptText, v.CptTextValue);
  WDialogFieldState(kSoilMaterialCptText, v.CptText ? 1 : 3);
}

// The numbers are taken as displayed, without conversion, which is why the units are passed along
// whenever the form is stored.
SoilMaterialForm ReadForm() {
  SoilMaterialForm f;
  WDialogSelect(kSoilMaterialDialogId);
  WDialogGetString(kSoilMaterialName, f.Name);
  WDialogGetMenu(kSoilMaterialType, f.Category);
  WDialogGetMenu(kSoilMaterialModel, f.ModelPosition);
  for (int r = 0; r < kMaterialRowCount; ++r)
    WDialogGetDouble(RowControls(static_cast<MaterialRow>(r)).Field,
                     f.Fields[static_cast<std::size_t>(r)]);
  return f;
}

// The model the two combos show now.
int ShownModel() {
  // The position counts within the list of the chosen category, so the same position can mean
  // different models and both combos are needed.
  int category = 0;
  int position = 0;
  WDialogSelect(kSoilMaterialDialogId);
  WDialogGetMenu(kSoilMaterialType, category);
  WDialogGetMenu(kSoilMaterialModel, position);
  return GetPyModelIdFromList(position, category);
}

// What no soil can have, whatever its model: a friction angle of 90 degrees
// or more, a Poisson's ratio outside -1 .. 0.5, a negative or overflowing
// unit weight; and no empty or unreadable field. The model's own checks
// (greater than zero, ...) follow on OK.
std::vector<NumberFieldRule> MaterialRules(const DialogContext& ctx) {
  // Only rows in the shown model's layout get a rule, so a number left in a field outside that
  // layout does not make CheckNumbers refuse.
  const PyModelLayout& layout = GetPyModelLayout(ShownModel());
  std::vector<NumberFieldRule> rules;
  for (const PyModelParameter* row : layout.Rows) {
    // Rows of one model can differ in unit, so each rule carries its own pair of conversion
    // factors instead of one pair for the whole dialog.
    rules.push_back(RuleField(RowControls(row->Row).Field, row->RowLabel, SharedMaterialRule(*row),
                              FixedUnits(UnitKindToDisplay(row->RowUnit, ctx.Units),
                                         UnitKindFromDisplay(row->RowUnit, ctx.Units))));
  }
  return rules;
}

// A refusal is returned, not shown: Apply shows it as a plain refusal, while OK puts it into the
// warning that offers Cancel.
FieldRefusal CheckNumbers(const DialogContext& ctx) {
  const std::vector<NumberFieldRule> rules = MaterialRules(ctx);
  WDialogSelect(kSoilMaterialDialogId);
  return CheckNumberFields(rules, ctx.Units);
}

// The list of dialog 171 with the edited set selected, its names as stored.
void PutMaterialSetList(const ModelStore& store, int set) {
  // Rewriting the items brings in a changed name, and passing set keeps it selected, which
  // CurrentMaterialSet depends on at the next event.
  WDialogSelect(kMaterialSetsDialogId);
  const std::vector<std::string> items = MaterialSetListItems(store.MaterialSets);
  WDialogPutMenu(kMaterialSetsList, items, static_cast<int>(items.size()), set);
  WDialogSelect(kSoilMaterialDialogId);
}

// The reference points into the settings, so a backup lasts from one event to a later one. The set
// has to lie within 1 to kMaxMaterialSets.
PyMaterialSetBackup& Backup(DialogContext& ctx, int set) {
  return ctx.Settings.Get<SoilMaterialDialogState>().Backups[static_cast<std::size_t>(set)];
}

DialogOutcome Open(DialogContext& ctx, int mode) {
  int set = CurrentMaterialSet(ctx);
  // The list's selection wins; mode counts only when there is none.
  if (set == 0) set = mode;
  if (set < 1 || set > ctx.Store.MaterialSets.Count) return DialogOutcome::Done();
  Backup(ctx, set) = TakePyMaterialSetBackup(ctx.Store.MaterialSets(set));
  Fill(ctx, set);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  const int set = CurrentMaterialSet(ctx);
  WDialogSelect(kSoilMaterialDialogId);
  if (set == 0) return DialogOutcome::NotHandled();
  ModelStore& store = ctx.Store;
  switch (msg.value1) {
    case kSoilMaterialApply: {
      if (!PassOrShowRefusal(CheckNumbers(ctx), kSoilMaterialDialogId,
                             "Define Soil Material with P-Y Curve"))
        return DialogOutcome::Done();
      // The backup is not renewed here, so a later Cancel of the OK warning goes back to before
      // this Apply.
      ApplySoilMaterialForm(store, set, ReadForm(), ctx.Units);
      PutMaterialSetList(store, set);
      Fill(ctx, set);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kCloseBoxButton: return CloseBox(ctx, msg, Button);
    case kSoilMaterialOk: {
      // A field that is no number is refused before anything is stored; the
      // warning offers Cancel as the model's own checks do.
      const FieldRefusal numbers = CheckNumbers(ctx);
      SoilMaterialCheck check;
      if (numbers.Refused()) {
        check.Ok = false;
        check.Focus = numbers.Control;
        check.Message = numbers.Message;
      } else {
        check = ValidateAndApplySoilMaterialForm(store, set, ReadForm(), ctx.Units);
      }
      if (check.Ok) {
        PutMaterialSetList(store, set);
        WDialogHide();
        return DialogOutcome::Done(kRefreshModelChanged);
      }
      WMessageBox(kMessageOkCancel, kMessageInformation, 1, SoilMaterialWarningText(check.Message),
                  kSoilMaterialWarningTitle);
      // The answer is read before another dialog is selected: 1 returns to the refused field, 0
      // gives up the edits, and another value leaves the dialog open as it is.
      const int answer = WInfoDialog(15);
      WDialogSelect(kSoilMaterialDialogId);
      if (answer == 1) {
        WDialogSetField(check.Focus);
      } else if (answer == 0) {
        WDialogHide();
        // The backup dates from the opening or the latest type or model event, whichever came
        // last. After a change from model A to B and then to C, it was taken while B was stored.
        RestorePyMaterialSetBackup(Backup(ctx, set), store.MaterialSets(set));
      }
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kSoilMaterialUserCurves: return DialogOutcome::Open(kUserPyCurvesDialogId, set);
    case 1606:
    case 1607:
    case 1608:
    case 1609: {
      // The model on show decides together with the button which values are offered, so one button
      // can lead to different dialogs.
      const int model = ShownModel();
      const int code = TypicalValueDispatch(msg.value1, model);
      // The code goes into the settings before a dialog is opened, and also when it is
      // kTypicalNone, so no earlier code is left there.
      ctx.Settings.Get<TypicalValueState>().Code = code;
      if (code == kTypicalNone) return DialogOutcome::Done();
      if (code == kTypicalIntactRock) return DialogOutcome::Open(kIntactRockDialogId, set);
      if (code == kTypicalClayKs && model == kCPhiModel)
        return DialogOutcome::Open(kCPhiTypicalDialogId, code);
      return DialogOutcome::Open(kTypicalValuesDialogId, code);
    }
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // An entry outside a field's range is refused as the focus leaves it.
  if (RefuseEntryLeftOutOfRange(msg, MaterialRules(ctx), ctx.Units,
                                "Define Soil Material with P-Y Curve"))
    return DialogOutcome::Done();
  if (msg.value2 != kSoilMaterialType && msg.value2 != kSoilMaterialModel)
    return DialogOutcome::NotHandled();
  const int set = CurrentMaterialSet(ctx);
  WDialogSelect(kSoilMaterialDialogId);
  if (set == 0) return DialogOutcome::Done();
  ModelStore& store = ctx.Store;
  // The backup has to come before the change below, or Cancel would bring back the changed set
  // instead of the earlier one.
  Backup(ctx, set) = TakePyMaterialSetBackup(store.MaterialSets(set));
  int category = 0;
  WDialogGetMenu(kSoilMaterialType, category);
  if (msg.value2 == kSoilMaterialType) {
    // The refill would show the stored name: a name typed since is kept on
    // show (not stored), for the next Apply or OK to take.
    std::string typed;
    WDialogGetString(kSoilMaterialName, typed);
    if (!ChangeSoilMaterialType(store, set, category)) return DialogOutcome::Done();
    Fill(ctx, set);
    WDialogSelect(kSoilMaterialDialogId);
    WDialogPutString(kSoilMaterialName, typed);
    WDialogColour(kSoilMaterialTypeLabel, kBlue, -1);
    WDialogColour(kSoilMaterialModelLabel, -1, -1);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  std::string name;
  int position = 0;
  WDialogGetString(kSoilMaterialName, name);
  WDialogGetMenu(kSoilMaterialModel, position);
  // The typed name goes along with the model change, unlike in the type branch. Without a change
  // there is no refill, so the typed numbers stay on show.
  const bool changed = ChangeSoilMaterialModel(store, set, category, position, name);
  if (changed) {
    Fill(ctx, set);
    WDialogColour(kSoilMaterialTypeLabel, -1, -1);
    WDialogColour(kSoilMaterialModelLabel, kBlue, -1);
  }
  return DialogOutcome::Done(kRefreshModelChanged);
}

}  // namespace

// The controls 1606 to 1609 in the list are the typical-value buttons that Button handles by
// number.
const DialogModule& SoilMaterialDialog() {
  static const DialogModule module{kSoilMaterialDialogId,
                                   "Define Soil Material with P-Y Curve",
                                   {kSoilMaterialName,
                                    kSoilMaterialTypeLabel,
                                    kSoilMaterialType,
                                    kSoilMaterialModelLabel,
                                    kSoilMaterialModel,
                                    kSoilMaterialGeneralGroup,
                                    kSoilMaterialBasicGroup,
                                    kSoilMaterialAdvancedGroup,
                                    kSoilMaterialUserCurves,
                                    kSoilMaterialCptText,
                                    kSoilMaterialNotKeptNote,
                                    kSoilMaterialDefaults,
                                    kSoilMaterialApply,
                                    kSoilMaterialOk,
                                    1377,
                                    1369,
                                    1378,
                                    1370,
                                    1379,
                                    1371,
                                    1380,
                                    1372,
                                    1381,
                                    1375,
                                    1382,
                                    1376,
                                    1396,
                                    1398,
                                    1606,
                                    1409,
                                    1404,
                                    1607,
                                    1411,
                                    1407,
                                    1608,
                                    1414,
                                    1408,
                                    1609},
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
