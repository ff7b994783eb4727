/*
 * Runs the dialogs for slope and batter, surcharge, group effect, settlement and project
 * properties. Each has an open handler that fills it from the store and a button handler that
 * checks the entries, stores them and returns the refresh flags for what changed. State needed
 * between a fill and a later apply lives in ctx.Settings, so a dialog must be filled before its
 * values are checked or applied. Dialog calls act on the selected dialog, which is why the
 * functions select theirs before reading or writing fields. The accessors at the end package the
 * handlers as modules.
 */
#include "input/options/site_dialogs.h"

#include <array>

#include <algorithm>
#include <string>
#include <vector>

#include "input/options/core/settlement_form.h"
#include "input/options/core/site_forms.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/field_ranges.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "ui/text_field_check.h"
#include "views/dialog_sketches.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

// Three equal colour components of one byte each packed into an integer: 192 + 49152 + 12582912 =
// 12632256.
constexpr int kGrey = 192 + 256 * 192 + 65536 * 192;
constexpr int kPale = 247 + 256 * 247 + 65536 * 247;

// Held to the table size, so loops over layers 1 to n cannot index outside it. The form helpers
// clamp in the same way, which keeps their lists the same length as the grids here.
int LayerCount(const ModelStore& store) { return std::clamp(store.Layers.Count, 0, kMaxLayers); }

// ---------------------------------------------------------------- 133

constexpr int kSlopeField = 1078;
constexpr int kBatterField = 1075;
constexpr int kTopLevelField = 1049;
constexpr int kTopLevelUnit = 1303;
constexpr int kSlopePicture = 1141;
constexpr int kSlopeApply = 1276;
constexpr int kSlopeOk = 1247;

// Carries the result of ApplySlope to the OK button, which must know whether to hide the dialog.
struct SlopeBatterState {
  bool Warned = false;  // the last apply showed the warning
};

// Loads, shows and refills the dialog from the store. Because it also shows the dialog, it must
// not run after a successful OK or once the dialog has been hidden.
void FillSlope(DialogContext& ctx) {
  WDialogLoad(kSlopeBatterDialog);
  WDialogSelect(kSlopeBatterDialog);
  WDialogTitle(2020);
  WDialogShow(kDialogSemiModeless);
  DrawSlopeAndBatterSketch(ctx.Store);
  const SlopeBatterForm f = FillSlopeBatterForm(ctx.Store, ctx.Units);
  // Selected again after the sketch is drawn, so that the puts below reach this dialog whatever
  // the drawing selected.
  WDialogSelect(kSlopeBatterDialog);
  WDialogPutDouble(kTopLevelField, f.PileTopLevel);
  WDialogPutDouble(kBatterField, f.Batter);
  WDialogPutDouble(kSlopeField, f.Slope);
  WDialogPutString(kTopLevelUnit, f.UnitText);
  WDialogSetField(kSlopeOk);
}

// Angles in degrees, within what the fields take.
std::vector<NumberFieldRule> SlopeRules() {
  return {RuleField(kBatterField, "Pile batter", input_rules::kSlopeAngle),
          RuleField(kSlopeField, "Ground slope", input_rules::kSlopeAngle)};
}

// Stores the angles first, since SlopeBatterWarning checks the store, and sets both back to 0 if
// the check fails. With a friction angle of 30, a batter of 20 and a slope of 10 are stored,
// warned about and replaced by zeros. The fields still show the old entries afterwards, so the
// caller refills them. The number checks must have passed before this is called.
void ApplySlope(DialogContext& ctx) {
  WDialogSelect(kSlopeBatterDialog);
  WDialogGetDouble(kBatterField, ctx.Store.Site.PileBatter);
  WDialogGetDouble(kSlopeField, ctx.Store.Site.GroundSlope);
  bool& warned = ctx.Settings.Get<SlopeBatterState>().Warned;
  // Cleared on each apply, so a warning from an earlier attempt does not keep the dialog open
  // after the angles are corrected.
  warned = false;
  const std::string warning = SlopeBatterWarning(ctx.Store);
  if (warning.empty()) return;
  WMessageBox(kMessageOk, kMessageInformation, 1, warning, kSlopeBatterWarningTitle);
  warned = true;
  WDialogSelect(kSlopeBatterDialog);
  WDialogSetField(kSlopeField);
  ctx.Store.Site.PileBatter = 0.0;
  ctx.Store.Site.GroundSlope = 0.0;
}

DialogOutcome OpenSlope(DialogContext& ctx, int) {
  FillSlope(ctx);
  return DialogOutcome::Done();
}

DialogOutcome SlopeButton(DialogContext& ctx, const WindowMessage& msg) {
  // Refreshes shared by Apply and OK. They are returned even when the angles were reset, because
  // the store has then changed too.
  constexpr unsigned kApplied = kRefreshModelChanged | kRefreshInputTree;
  switch (msg.value1) {
    case kSlopeApply:
      if (!NumberFieldsPass(SlopeRules(), ctx.Units, kSlopeBatterDialog, "Slope and Batter"))
        return DialogOutcome::Done();
      ApplySlope(ctx);
      // Shows what was stored, including zeros after a warning, and redraws the sketch to match.
      FillSlope(ctx);
      return DialogOutcome::Done(kApplied | kRefreshGroundProfile);
    case kCloseBoxButton: return CloseBox(ctx, msg, SlopeButton);
    case kSlopeOk:
      if (!NumberFieldsPass(SlopeRules(), ctx.Units, kSlopeBatterDialog, "Slope and Batter"))
        return DialogOutcome::Done();
      // A refused slope or batter keeps the dialog up for the correction.
      ApplySlope(ctx);
      if (ctx.Settings.Get<SlopeBatterState>().Warned) {
        FillSlope(ctx);  // shows the values as reset
      } else {
        WDialogSelect(kSlopeBatterDialog);
        WDialogHide();
      }
      return DialogOutcome::Done(kApplied | kRefreshGroundProfile);
    default: return DialogOutcome::NotHandled();
  }
}

// Applies an angle as soon as its field is changed, so the sketch follows without Apply. The order
// of the tests matters: other fields are ignored first, then an entry out of range is refused,
// then a hidden dialog is left alone, and only then are both angles checked and stored.
DialogOutcome SlopeField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kSlopeField && msg.value2 != kBatterField) return DialogOutcome::Done();
  if (RefuseEntryLeftOutOfRange(msg, SlopeRules(), ctx.Units, "Slope and Batter"))
    return DialogOutcome::Done();
  // An angle typed just before the close box commits only as the dialog
  // hides: the close has stored it already, and a fill would show the
  // dialog again.
  if (!WDialogVisible(kSlopeBatterDialog)) return DialogOutcome::Done();
  // What is no angle waits for Apply or OK to be refused there.
  WDialogSelect(kSlopeBatterDialog);
  // ApplySlope reads both angles, so a bad entry in either field holds back the other as well.
  if (CheckNumberFields(SlopeRules(), ctx.Units).Refused()) return DialogOutcome::Done();
  ApplySlope(ctx);
  FillSlope(ctx);
  // Unlike Apply and OK, this does not ask for a refresh of the ground profile.
  return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
}

// Drawn when exposed; a resize scales what is drawn already.
DialogOutcome SlopeExpose(DialogContext& ctx, const WindowMessage& msg) {
  // Exposures of anything but the sketch are left for others to handle.
  if (msg.value4 != kSlopePicture) return DialogOutcome::NotHandled();
  if (ctx.EventKind == kEventResize) return DialogOutcome::Done();
  DrawSlopeAndBatterSketch(ctx.Store);
  return DialogOutcome::Done();
}

// ---------------------------------------------------------------- 163

constexpr int kSurchargeGrid = 1358;
constexpr int kSurchargeApply = 1344;
constexpr int kSurchargeOk = 1346;

// The surcharges behind the grid cells, one per row, kept so that an unedited cell can be
// recognised and stored back without conversion error.
struct SurchargeState {
  std::vector<double> Source;  // kPa as filled
};

// Rebuilds the grid and the source list together from the store. Rows and layers count from 1
// while the vectors count from 0, hence i - 1 below. The dialog is loaded but not shown;
// OpenSurcharge does that.
void FillSurcharge(DialogContext& ctx) {
  const int n = LayerCount(ctx.Store);
  const std::vector<LayerNameCell> names = LayerNameCells(ctx.Store);
  auto& source = ctx.Settings.Get<SurchargeState>().Source;
  source.clear();
  WDialogLoad(kSurchargeDialog);
  WDialogSelect(kSurchargeDialog);
  WDialogTitle(2036);
  WGridRows(kSurchargeGrid, n);
  WGridColourLines(kSurchargeGrid, kGrey);
  for (int i = 1; i <= n; ++i) {
    // Pushed before the cell is written, because the shown value is taken from source.back().
    source.push_back(ctx.Store.Layers(i).Surcharge);
    WGridPutCellInteger(kSurchargeGrid, 1, i, i);
    WGridPutCellString(kSurchargeGrid, 2, i, names[i - 1].Name);
    WGridColourCell(kSurchargeGrid, 2, i, -1, names[i - 1].Colour);
    WGridPutCellDouble(kSurchargeGrid, 3, i, source.back() * ctx.Units.StressToDisplay);
  }
  WGridLabelColumn(kSurchargeGrid, 3, SurchargeHeading(ctx.Units));
}

// False, with the message, when a surcharge is no number the store can hold.
bool SurchargePasses(DialogContext& ctx) {
  const auto& source = ctx.Settings.Get<SurchargeState>().Source;
  WDialogSelect(kSurchargeDialog);
  // The layer count may have changed since the grid was filled; only rows with both a layer and a
  // source value are checked.
  const int n = std::min<int>(LayerCount(ctx.Store), static_cast<int>(source.size()));
  const NumberFieldRule column[] = {
      RuleField(3, "Surcharge", input_rules::kSurcharge, kStressUnits)};
  return PassOrShowRefusal(CheckGridNumbers(kSurchargeGrid, n, column, ctx.Units, "layer"),
                           kSurchargeDialog, "Define Surcharge Loads");
}

// Reads the grid back into the layers. It relies on SurchargePasses having accepted the cells and
// uses the same row count, so the rows stored are the rows checked.
void ApplySurcharge(DialogContext& ctx) {
  const auto& source = ctx.Settings.Get<SurchargeState>().Source;
  WDialogSelect(kSurchargeDialog);
  const int n = std::min<int>(LayerCount(ctx.Store), static_cast<int>(source.size()));
  for (int i = 1; i <= n; ++i) {
    double cell = 0.0;
    WGridGetCellDouble(kSurchargeGrid, 3, i, cell);
    const double s = source[i - 1];
    // With factors of 20 and 0.05, a stored 10 shows as 200. If the cell still holds 200, the
    // stored 10 is kept; if it holds 300, the result is 15.
    ctx.Store.Layers(i).Surcharge =
        cell == s * ctx.Units.StressToDisplay ? s : cell * ctx.Units.StressFromDisplay;
  }
}

DialogOutcome OpenSurcharge(DialogContext& ctx, int) {
  FillSurcharge(ctx);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome SurchargeButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kSurchargeApply:
      if (!SurchargePasses(ctx)) return DialogOutcome::Done();
      ApplySurcharge(ctx);
      // Renews the source list as well as the grid, so the next apply compares with what is stored
      // now.
      FillSurcharge(ctx);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile);
    case kCloseBoxButton: return CloseBox(ctx, msg, SurchargeButton);
    case kSurchargeOk:
      if (!SurchargePasses(ctx)) return DialogOutcome::Done();
      ApplySurcharge(ctx);
      WDialogSelect(kSurchargeDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile);
    default: return DialogOutcome::NotHandled();
  }
}

// ---------------------------------------------------------------- 123

constexpr int kNoGroupRadio = 1113;
constexpr int kUserMultipliersRadio = 1114;
constexpr int kMultiplierGrid = 1117;
constexpr int kGroupOk = 1251;

// Writes the stored multipliers, not the ones typed, and locks or unlocks their cells. Entries not
// yet confirmed with OK are therefore overwritten when the option changes.
void PutMultipliers(DialogContext& ctx, bool editable) {
  const int n = LayerCount(ctx.Store);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellDouble(kMultiplierGrid, 2, i, ctx.Store.Layers(i).PMultiplier);
    WGridStateCell(kMultiplierGrid, 2, i, editable ? kFieldEnabled : kFieldReadOnly);
  }
}

DialogOutcome OpenGroup(DialogContext& ctx, int) {
  const int n = LayerCount(ctx.Store);
  const std::vector<LayerNameCell> names = LayerNameCells(ctx.Store);
  // Option 1 means no group effect; any other stored value opens the dialog with user multipliers.
  const bool user = ctx.Store.Site.GroupEffectOption != 1;
  WDialogLoad(kGroupEffectDialog);
  WDialogSelect(kGroupEffectDialog);
  WDialogTitle(2008);
  WDialogPutRadioButton(user ? kUserMultipliersRadio : kNoGroupRadio);
  WGridRows(kMultiplierGrid, n);
  WGridColourLines(kMultiplierGrid, kPale);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellString(kMultiplierGrid, 1, i, names[i - 1].Name);
    WGridColourCell(kMultiplierGrid, 1, i, -1, names[i - 1].Colour);
  }
  PutMultipliers(ctx, user);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// The two choices act at different times. "No group effect" is stored at once and sets the
// multipliers to 1.0, before OK is pressed. User multipliers only unlock the cells, and both
// option and values are stored by OK. Switching to no effect and back therefore shows 1.0 in each
// row.
DialogOutcome GroupField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kNoGroupRadio && msg.value2 != kUserMultipliersRadio)
    return DialogOutcome::Done();
  WDialogSelect(kGroupEffectDialog);
  int pos = 0;
  WDialogGetRadioButton(kNoGroupRadio, pos);
  // Position 1 is the first button of the group, the one for no group effect.
  if (pos == 1) {
    ClearGroupEffects(ctx.Store);
    PutMultipliers(ctx, false);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  PutMultipliers(ctx, true);
  return DialogOutcome::Done();
}

// There is no Apply button here, so OK does all the checking and storing. Both checks return
// before the first write to the store, so a refused multiplier leaves the option and the other
// layers as they were.
DialogOutcome GroupButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, GroupButton);
  if (msg.value1 != kGroupOk) return DialogOutcome::NotHandled();
  WDialogSelect(kGroupEffectDialog);
  int pos = 0;
  WDialogGetRadioButton(kNoGroupRadio, pos);
  if (pos != 1) {
    // The sign is refused after, with the layer's own words.
    const NumberFieldRule column[] = {RuleField(2, "P-multiplier", input_rules::kAnyFiniteValue)};
    const FieldRefusal numbers =
        CheckGridNumbers(kMultiplierGrid, LayerCount(ctx.Store), column, ctx.Units, "layer");
    if (!PassOrShowRefusal(numbers, kGroupEffectDialog, "Group Effect Input Option"))
      return DialogOutcome::Done();
    // Collected in a list first so that the whole column can be checked before a layer is changed.
    std::vector<double> m(static_cast<std::size_t>(LayerCount(ctx.Store)), 1.0);
    for (int i = 1; i <= static_cast<int>(m.size()); ++i)
      WGridGetCellDouble(kMultiplierGrid, 2, i, m[i - 1]);
    // For example, -0.5 in row 2 is a finite number and gets past the column check, but is refused
    // here with a message that names layer 2.
    const std::string refusal = CheckPMultipliers(m);
    if (!refusal.empty()) {
      ShowRefusal(refusal, "Group Effect Input Option", kMessageStop);
      return DialogOutcome::Done();
    }
    ctx.Store.Site.GroupEffectOption = 0;
    for (int i = 1; i <= static_cast<int>(m.size()); ++i)
      ctx.Store.Layers(i).PMultiplier = m[i - 1];
  } else {
    // Runs again on OK even though choosing the option has done it already, which covers a dialog
    // opened with this option and closed without a change.
    ClearGroupEffects(ctx.Store);
  }
  WDialogSelect(kGroupEffectDialog);
  WDialogHide();
  return DialogOutcome::Done(kRefreshModelChanged);
}

// ---------------------------------------------------------------- 201

constexpr int kMsField = 1524;
constexpr int kKeField = 1525;
constexpr int kEbField = 1526;
constexpr int kEbLabel = 1017;
constexpr int kResistanceGrid = 1527;
constexpr int kSettlementApply = 1528;
constexpr int kSettlementOk = 1529;
constexpr const char* kSettlementTitle = "Pile Settlement Analysis Option";

// The form as last filled. Its source values and row count must survive until the apply, so the
// whole form is kept and not just the shown numbers.
struct SettlementState {
  SettlementForm Form;
};

// Replaces the kept form with a fresh one and shows its numbers. The form's rows and the layer
// names come from the same clamped layer count, so names[i - 1] exists for each row. The dialog is
// left hidden if it was not yet shown.
void FillSettlement(DialogContext& ctx) {
  SettlementForm& f = ctx.Settings.Get<SettlementState>().Form;
  f = FillSettlementForm(ctx.Store, ctx.Units);
  const std::vector<LayerNameCell> names = LayerNameCells(ctx.Store);
  const int n = static_cast<int>(f.Rows.size());
  WDialogLoad(kSettlementDialog);
  WDialogSelect(kSettlementDialog);
  WDialogTitle(2039);
  WGridRows(kResistanceGrid, n);
  WGridColourLines(kResistanceGrid, kPale);
  WDialogPutDouble(kMsField, f.Ms);
  WDialogPutDouble(kKeField, f.Ke);
  WDialogPutDouble(kEbField, f.Eb);
  for (int i = 1; i <= n; ++i) {
    WGridLabelRow(kResistanceGrid, i, std::to_string(i));
    WGridPutCellString(kResistanceGrid, 1, i, names[i - 1].Name);
    WGridColourCell(kResistanceGrid, 1, i, -1, names[i - 1].Colour);
    WGridPutCellDouble(kResistanceGrid, 2, i, f.Rows[i - 1].Shaft);
    WGridPutCellDouble(kResistanceGrid, 3, i, f.Rows[i - 1].EndBearing);
  }
  WDialogPutString(kEbLabel, f.EbLabel);
  WGridLabelColumn(kResistanceGrid, 2, f.ShaftHeading);
  WGridLabelColumn(kResistanceGrid, 3, f.EndBearingHeading);
}

// False, with the message, when a field or cell is no number the store can
// hold; resistances are not negative.
std::array<NumberFieldRule, 3> SettlementFieldRules() {
  return {RuleField(kMsField, "Flexibility factor, Ms", input_rules::kFlexibilityFactorMs),
          RuleField(kKeField, "Effective length coefficient, Ke", input_rules::kEffectiveLengthKe),
          RuleField(kEbField, "Base stiffness, Eb", input_rules::kBaseStiffnessEb, kStressUnits)};
}

// Checks the single fields before the grid and stops at the first refusal, so the user sees one
// message at a time. Nothing is stored here.
bool SettlementPasses(DialogContext& ctx) {
  const SettlementForm& f = ctx.Settings.Get<SettlementState>().Form;
  if (!NumberFieldsPass(SettlementFieldRules(), ctx.Units, kSettlementDialog, kSettlementTitle))
    return false;
  const NumberFieldRule columns[] = {
      RuleField(2, "Ultimate shaft resistance", input_rules::kSettlementResistance, kStressUnits),
      RuleField(3, "Ultimate end bearing resistance", input_rules::kSettlementResistance,
                kStressUnits)};
  // The row count comes from the kept form, since that is how many rows the grid was given.
  return PassOrShowRefusal(CheckGridNumbers(kResistanceGrid, static_cast<int>(f.Rows.size()),
                                            columns, ctx.Units, "layer"),
                           kSettlementDialog, kSettlementTitle);
}

// Overwrites only the shown values in the kept form. The source values stay as filled, and
// ApplySettlementForm needs them to recognise unedited entries. Call it after SettlementPasses has
// accepted the dialog.
void ApplySettlement(DialogContext& ctx) {
  SettlementForm& f = ctx.Settings.Get<SettlementState>().Form;
  WDialogSelect(kSettlementDialog);
  WDialogGetDouble(kMsField, f.Ms);
  WDialogGetDouble(kKeField, f.Ke);
  WDialogGetDouble(kEbField, f.Eb);
  for (int i = 1; i <= static_cast<int>(f.Rows.size()); ++i) {
    WGridGetCellDouble(kResistanceGrid, 2, i, f.Rows[i - 1].Shaft);
    WGridGetCellDouble(kResistanceGrid, 3, i, f.Rows[i - 1].EndBearing);
  }
  ApplySettlementForm(f, ctx.Store, ctx.Units);
}

DialogOutcome OpenSettlement(DialogContext& ctx, int) {
  FillSettlement(ctx);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome SettlementButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kSettlementApply:
      if (!SettlementPasses(ctx)) return DialogOutcome::Done();
      ApplySettlement(ctx);
      // The refill takes new source values from the store, so that a second Apply does not compare
      // with the numbers from before the first.
      FillSettlement(ctx);
      WDialogShow(kDialogSemiModeless);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kCloseBoxButton: return CloseBox(ctx, msg, SettlementButton);
    case kSettlementOk:
      if (!SettlementPasses(ctx)) return DialogOutcome::Done();
      ApplySettlement(ctx);
      WDialogSelect(kSettlementDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged);
    default: return DialogOutcome::NotHandled();
  }
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome SettlementField(DialogContext& ctx, const WindowMessage& msg) {
  // The result is not needed: whether or not the entry was refused, leaving a field stores
  // nothing. Values reach the store through ApplySettlement.
  RefuseEntryLeftOutOfRange(msg, SettlementFieldRules(), ctx.Units, kSettlementTitle);
  return DialogOutcome::Done();
}

// ---------------------------------------------------------------- 101

constexpr int kTitleField = 1153;
constexpr int kJobField = 1154;
constexpr int kEngineerField = 1072;
constexpr int kClientField = 1155;
constexpr int kDateField = 1073;
constexpr int kDescriptionField = 1156;
constexpr int kFileNameText = 1098;
constexpr int kFilePathText = 1118;
constexpr int kPropertiesApply = 1279;
constexpr int kPropertiesOk = 1278;

// Expects the dialog to be loaded already, which OpenProperties does once; Apply calls this again
// on the open dialog. The limits are set before the texts are put in.
void FillProperties(DialogContext& ctx) {
  const ProjectPropertiesForm f = FillProjectPropertiesForm(ctx.Store, ctx.ProjectPath.string());
  WDialogSelect(kProjectPropertiesDialog);
  // The fields take what the model keeps.
  WDialogFieldLength(kTitleField, kTitleLength);
  for (int id : {kJobField, kEngineerField, kClientField, kDateField})
    WDialogFieldLength(id, kTitleFieldLength);
  WDialogPutString(kTitleField, f.Title);
  WDialogPutString(kJobField, f.JobNumber);
  WDialogPutString(kDateField, f.Date);
  WDialogPutString(kEngineerField, f.DesignEngineer);
  WDialogPutString(kDescriptionField, f.Description);
  WDialogPutString(kClientField, f.Client);
  WDialogPutString(kFilePathText, f.FilePath);
  WDialogPutString(kFileNameText, f.FileName);
}

// Reads the editable texts into a new form. The file name and path stay empty in it, which does no
// harm because ApplyProjectPropertiesForm ignores them.
void ApplyProperties(DialogContext& ctx) {
  ProjectPropertiesForm f;
  WDialogSelect(kProjectPropertiesDialog);
  WDialogGetString(kTitleField, f.Title);
  WDialogGetString(kJobField, f.JobNumber);
  WDialogGetString(kDateField, f.Date);
  WDialogGetString(kEngineerField, f.DesignEngineer);
  WDialogGetString(kDescriptionField, f.Description);
  WDialogGetString(kClientField, f.Client);
  ApplyProjectPropertiesForm(f, ctx.Store);
}

DialogOutcome OpenProperties(DialogContext& ctx, int) {
  WDialogLoad(kProjectPropertiesDialog);
  WDialogSelect(kProjectPropertiesDialog);
  WDialogTitle(2024);
  WDialogShow(kDialogSemiModeless);
  FillProperties(ctx);
  return DialogOutcome::Done();
}

constexpr const char* kPropertiesTitle = "Project Properties";

// The texts the project file can keep; the first refused, if any.
FieldRefusal CheckPropertiesTexts() {
  const TextFieldRule rules[] = {{kTitleField, "Project Title"},
                                 {kJobField, "Job Number"},
                                 {kEngineerField, "Design Engineer"},
                                 {kClientField, "Client"},
                                 {kDescriptionField, "Description"}};
  WDialogSelect(kProjectPropertiesDialog);
  // Reads the fields of the selected dialog, hence the selection just above.
  return CheckTextFields(rules);
}

// Works in two stages: the texts are checked first, then the button is acted on. Apply and OK stop
// at a refused text and leave the dialog open, while the close box lets the user choose between
// correcting it and leaving without storing.
DialogOutcome PropertiesButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kPropertiesApply || msg.value1 == kPropertiesOk) {
    if (!PassOrShowRefusal(CheckPropertiesTexts(), kProjectPropertiesDialog, kPropertiesTitle))
      return DialogOutcome::Done();
  } else if (msg.value1 == 2) {
    // The close box stores what the dialog shows: a refused text is
    // corrected (OK) or left unstored with everything else (Cancel).
    const FieldRefusal r = CheckPropertiesTexts();
    if (r.Refused()) {
      // Staying puts the focus on the refused field, so the user lands where the correction is
      // needed.
      if (!RefusalLeaves(r.Message, kPropertiesTitle)) {
        WDialogSelect(kProjectPropertiesDialog);
        WDialogSetField(r.Control);
        return DialogOutcome::Done();
      }
      WDialogSelect(kProjectPropertiesDialog);
      WDialogHide();
      // No refresh flags, because nothing was written to the store on this path.
      return DialogOutcome::Done();
    }
  }
  switch (msg.value1) {
    case kPropertiesApply:
      ApplyProperties(ctx);
      // Shows the texts as the model has kept them, trimmed, in place of what was typed.
      FillProperties(ctx);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshGroundProfile);
    case kCloseBoxButton: return CloseBox(ctx, msg, PropertiesButton);
    case kPropertiesOk:
      ApplyProperties(ctx);
      WDialogSelect(kProjectPropertiesDialog);
      WDialogHide();
      // Closing through the close box leaves out the ground profile refresh that a plain OK
      // requests; the model refresh is requested either way.
      return DialogOutcome::Done(kRefreshModelChanged |
                                 (ClosingByCloseBox() ? 0u : kRefreshGroundProfile));
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

// The module is built on the first call and lives until the program ends, so callers may keep the
// reference. The list holds the dialog's control ids, and the handlers follow by position: open,
// button, field, two unused slots, then expose. The null entries must stay, or SlopeExpose would
// land in the wrong slot.
const DialogModule& SlopeBatterDialog() {
  static const DialogModule m{kSlopeBatterDialog,
                              "Slope and batter",
                              {kSlopeField, kBatterField, kTopLevelField, kTopLevelUnit,
                               kSlopePicture, kSlopeApply, kSlopeOk},
                              OpenSlope,
                              SlopeButton,
                              SlopeField,
                              nullptr,
                              nullptr,
                              SlopeExpose};
  return m;
}

// No field handler: typed surcharges wait in the grid until a button is pressed.
const DialogModule& SurchargeDialog() {
  static const DialogModule m{kSurchargeDialog,
                              "Surcharge",
                              {kSurchargeGrid, kSurchargeApply, kSurchargeOk},
                              OpenSurcharge,
                              SurchargeButton};
  return m;
}

// The field handler is needed for the radio buttons, which lock and unlock the grid as they are
// switched.
const DialogModule& GroupEffectDialog() {
  static const DialogModule m{kGroupEffectDialog,
                              "Group effect",
                              {kNoGroupRadio, kUserMultipliersRadio, kMultiplierGrid, kGroupOk},
                              OpenGroup,
                              GroupButton,
                              GroupField};
  return m;
}

// Here the field handler only refuses entries out of range; the storing is left to the buttons.
const DialogModule& SettlementDialog() {
  static const DialogModule m{
      kSettlementDialog,
      "Settlement options",
      {kMsField, kKeField, kEbField, kEbLabel, kResistanceGrid, kSettlementApply, kSettlementOk},
      OpenSettlement,
      SettlementButton,
      SettlementField};
  return m;
}

// Has no field handler, so the texts are checked only when a button is pressed or the dialog is
// closed.
const DialogModule& ProjectPropertiesDialog() {
  static const DialogModule m{
      kProjectPropertiesDialog,
      "Project properties",
      {kTitleField, kJobField, kEngineerField, kClientField, kDateField, kDescriptionField,
       kFileNameText, kFilePathText, kPropertiesApply, kPropertiesOk},
      OpenProperties,
      PropertiesButton};
  return m;
}

}  // namespace quelmar
