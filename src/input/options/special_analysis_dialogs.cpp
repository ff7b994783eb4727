/*
 * Runs four special-analysis option dialogs and the analysis-setting dialog between the store and
 * the window toolkit. The four share functions that take a SpecialAnalysisKind, whose family
 * record supplies the control ids. Opening a dialog builds a form from the store and the units,
 * keeps it in the dialog settings and writes it to the fields. Apply and OK check the typed
 * numbers, read them into that same form and pass it to the store; Apply then refills the dialog,
 * while OK hides it. The check must come first, because reading overwrites the kept form.
 */
#include "input/options/special_analysis_dialogs.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "input/options/core/analysis_setting_form.h"
#include "input/options/core/special_analysis_forms.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/field_ranges.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

// The form each dialog was filled with, so untouched lengths stay exact.
struct SpecialAnalysisDialogState {
  // Indexed by the numeric value of SpecialAnalysisKind, so those values must stay within 0 to 3;
  // a fifth kind needs a longer array.
  SpecialAnalysisForm Forms[4];
};

// Returns a reference into the settings, not a copy: what Fill writes there is what Apply later
// reads and updates.
SpecialAnalysisForm& FormOf(DialogContext& ctx, SpecialAnalysisKind kind) {
  return ctx.Settings.Get<SpecialAnalysisDialogState>().Forms[static_cast<int>(kind)];
}

void Fill(DialogContext& ctx, SpecialAnalysisKind kind) {
  const SpecialAnalysisFamily& fam = SpecialAnalysisFamilyOf(kind);
  SpecialAnalysisForm& f = FormOf(ctx, kind);
  // Rebuilt from the store on every fill, so entries typed earlier but not applied are dropped.
  f = FillSpecialAnalysisForm(ctx.Store, ctx.Units, kind);
  WDialogLoad(fam.Dialog);
  WDialogSelect(fam.Dialog);
  if (fam.Icon != 0) WDialogTitle(fam.Icon);
  WDialogPutInteger(fam.Increments, f.Increments);
  // A First of 0 marks a family without a stepped range. Last is not tested, so a family must
  // define both ids or neither.
  if (fam.First != 0) {
    WDialogPutDouble(fam.First, f.First);
    WDialogPutDouble(fam.Last, f.Last);
  }
  // These two label texts come from the form, which was built with the current units; for the
  // other kinds no label is written here.
  if (kind == SpecialAnalysisKind::LengthVariation) {
    WDialogPutString(kLengthVariationMinLabel, f.FirstLabel);
    WDialogPutString(kLengthVariationMaxLabel, f.LastLabel);
  }
  WDialogPutMenu(fam.LoadCase, f.LoadCaseItems, static_cast<int>(f.LoadCaseItems.size()),
                 f.LoadCase);
}

// Reads the fields over the form that Fill kept, so members without a field here keep their filled
// values on the way to the store. Nothing is checked at this point; ButtonKind runs NumbersPass
// beforehand.
void Apply(DialogContext& ctx, SpecialAnalysisKind kind) {
  const SpecialAnalysisFamily& fam = SpecialAnalysisFamilyOf(kind);
  SpecialAnalysisForm& f = FormOf(ctx, kind);
  WDialogSelect(fam.Dialog);
  WDialogGetInteger(fam.Increments, f.Increments);
  if (fam.First != 0) {
    WDialogGetDouble(fam.First, f.First);
    WDialogGetDouble(fam.Last, f.Last);
  }
  int sel = 0;
  WDialogGetMenu(fam.LoadCase, sel);
  // Menu entries count from 1. A selection of 0 means none was made, and the load case from the
  // last fill then stays.
  if (sel >= 1) f.LoadCase = sel;
  ApplySpecialAnalysisForm(f, ctx.Store, ctx.Units, kind);
}

// The names the refusals give the stepped quantity's first and last value.
std::pair<std::string, std::string> RangeNames(SpecialAnalysisKind kind) {
  switch (kind) {
    case SpecialAnalysisKind::StrengthReduction:
      return {"Minimum strength reduction factor", "Maximum strength reduction factor"};
    case SpecialAnalysisKind::Pushover:
      return {"Minimum load multiplier", "Maximum load multiplier"};
    // Serves the length variation. A kind without range fields does not get here, since
    // NumberRules asks for names only when First is not 0.
    default: return {"Minimum Pile Length", "Maximum Pile Length"};
  }
}

// Every field a number the analysis can step through: increments within
// the step table, factors and lengths above zero and finite in SI.
std::vector<NumberFieldRule> NumberRules(SpecialAnalysisKind kind) {
  const SpecialAnalysisFamily& fam = SpecialAnalysisFamilyOf(kind);
  std::vector<NumberFieldRule> rules = {
      RuleField(fam.Increments, "Number of increments", input_rules::kSpecialSteps)};
  if (fam.First != 0) {
    const bool lengths = kind == SpecialAnalysisKind::LengthVariation;
    // Lengths are typed in the display unit and need converting before the check; factors and
    // multipliers have no unit and are checked as typed.
    const NumberUnits units = lengths ? kLengthUnits : kNoUnits;
    // The factors' rules are the lower bounds of their fields; a length is
    // held to its field's own range beyond its rule.
    const bool sra = kind == SpecialAnalysisKind::StrengthReduction;
    // Factors and multipliers have separate rules for their first and last value, while both
    // lengths share one. For Pushover the pair is kFirstPushoverMultiplier and
    // kLastPushoverMultiplier; for LengthVariation it is kVariedPileLength twice.
    const InputValueRule& firstRule = lengths ? input_rules::kVariedPileLength
                                      : sra   ? input_rules::kFirstStrengthReductionFactor
                                              : input_rules::kFirstPushoverMultiplier;
    const InputValueRule& lastRule = lengths ? input_rules::kVariedPileLength
                                     : sra   ? input_rules::kLastStrengthReductionFactor
                                             : input_rules::kLastPushoverMultiplier;
    const auto [first, last] = RangeNames(kind);
    rules.push_back(RuleField(fam.First, first, firstRule, units));
    rules.push_back(RuleField(fam.Last, last, lastRule, units));
  }
  return rules;
}

// Heads the refusal messages. A kind not named here falls through to the stiffness matrix title,
// so a new kind needs its own branch.
const char* TitleOf(SpecialAnalysisKind kind) {
  return kind == SpecialAnalysisKind::LengthVariation     ? kLengthVariationTitle
         : kind == SpecialAnalysisKind::StrengthReduction ? "SRA Option"
         : kind == SpecialAnalysisKind::Pushover          ? "Push Over Analysis Option"
                                                          : "Stiffness Matrix Option";
}

bool NumbersPass(DialogContext& ctx, SpecialAnalysisKind kind) {
  return NumberFieldsPass(NumberRules(kind), ctx.Units, SpecialAnalysisFamilyOf(kind).Dialog,
                          TitleOf(kind));
}

DialogOutcome OpenKind(DialogContext& ctx, SpecialAnalysisKind kind) {
  Fill(ctx, kind);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome ButtonKind(DialogContext& ctx, const WindowMessage& msg, SpecialAnalysisKind kind) {
  const SpecialAnalysisFamily& fam = SpecialAnalysisFamilyOf(kind);
  // Other buttons are turned away before the number check, so they cannot set off a refusal
  // message.
  if (msg.value1 != fam.Apply && msg.value1 != fam.Ok) return DialogOutcome::NotHandled();
  if (!NumbersPass(ctx, kind)) return DialogOutcome::Done();
  if (msg.value1 == fam.Apply) {
    Apply(ctx, kind);
    // Rebuilds the kept form from the store just written, so the fields show the stored values and
    // the next press starts from them.
    Fill(ctx, kind);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  if (kind == SpecialAnalysisKind::LengthVariation) {
    // Checked on what would be stored; a refusal keeps the dialog open and
    // the model as it was.
    const SpecialAnalysisSettings before = ctx.Store.Special;
    // The check below reads the store, so the form has to be applied first; the copy in before
    // makes that reversible.
    Apply(ctx, kind);
    // The check is also told whether the close box started this, so it can treat that case apart
    // from a press of OK.
    const std::string refusal = CheckLengthVariationOnClose(ctx.Store, ClosingByCloseBox());
    if (!refusal.empty()) {
      // Undoes the Apply above in the store alone. The fields and the kept form still hold the
      // typed numbers for correction, and the plain Done reports no model change.
      ctx.Store.Special = before;
      ShowRefusal(refusal, kLengthVariationTitle, kMessageStop);
      return DialogOutcome::Done();
    }
    WDialogSelect(fam.Dialog);
    WDialogHide();
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  WDialogSelect(fam.Dialog);
  WDialogHide();
  // Hiding does not unload the dialog, so Apply can still select it and read its fields.
  Apply(ctx, kind);
  return DialogOutcome::Done(kRefreshModelChanged);
}

// Fixes the kind at compile time, which yields a plain function with the signature a DialogModule
// holds.
template <SpecialAnalysisKind K>
DialogOutcome OpenT(DialogContext& ctx, int) {
  return OpenKind(ctx, K);
}
template <SpecialAnalysisKind K>
DialogOutcome ButtonT(DialogContext& ctx, const WindowMessage& msg) {
  // Caught before ButtonKind, which accepts just the Apply and OK ids. CloseBox gets this same
  // handler, so closing can run through the same checks.
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, ButtonT<K>);
  return ButtonKind(ctx, msg, K);
}

// An entry outside a field's range is refused as the focus leaves it.
template <SpecialAnalysisKind K>
DialogOutcome FieldT(DialogContext& ctx, const WindowMessage& msg) {
  // The outcome is Done whether or not the entry was refused; nothing is stored here, as values
  // reach the store through the buttons.
  RefuseEntryLeftOutOfRange(msg, NumberRules(K), ctx.Units, TitleOf(K));
  return DialogOutcome::Done();
}

// Gathers the control ids from the family record. The range fields are added only if the family
// has them, so their 0 ids stay out of the list.
template <SpecialAnalysisKind K>
DialogModule MakeModule(const char* name) {
  const SpecialAnalysisFamily& f = SpecialAnalysisFamilyOf(K);
  std::vector<int> controls = {f.Increments, f.LoadCase, f.Ok, f.Apply};
  if (f.First != 0) {
    controls.push_back(f.First);
    controls.push_back(f.Last);
  }
  // The two length labels are constants outside the family record and have to be added by hand.
  if (K == SpecialAnalysisKind::LengthVariation) {
    controls.push_back(kLengthVariationMinLabel);
    controls.push_back(kLengthVariationMaxLabel);
  }
  return DialogModule{f.Dialog, name, controls, OpenT<K>, ButtonT<K>, FieldT<K>};
}

// Dialog 235.
constexpr int kMaxLoadStepsField = 1044;
constexpr int kMaxDeflectionField = 1158;
constexpr int kMaxDeflectionLabel = 1301;
constexpr int kToleranceField = 1159;
constexpr int kInitialStepField = 1160;
constexpr int kMaxIterationsField = 1157;
constexpr int kStiffnessOptionField = 1706;
constexpr int kSettingApplyButton = 1598;
constexpr int kSettingOkButton = 1599;

// Keeps the form from FillSetting for ApplySetting, so both work on the same object.
struct AnalysisSettingState {
  AnalysisSettingForm Form;
};

void FillSetting(DialogContext& ctx) {
  AnalysisSettingForm& f = ctx.Settings.Get<AnalysisSettingState>().Form;
  f = FillAnalysisSettingForm(ctx.Store, ctx.Units);
  WDialogLoad(kAnalysisSettingDialog);
  WDialogSelect(kAnalysisSettingDialog);
  // The deflection limits come from the form because they follow the length unit; the load step
  // limits below are fixed counts.
  WDialogRangeDouble(kMaxDeflectionField, f.DeflectionLow, f.DeflectionHigh);
  WDialogPutDouble(kMaxDeflectionField, f.MaxDeflection);
  WDialogPutDouble(kToleranceField, f.Tolerance);
  WDialogPutDouble(kInitialStepField, f.InitialStep);
  WDialogRangeInteger(kMaxLoadStepsField, kMinLoadStepsSetting, kMaxLoadStepsSetting);
  WDialogPutInteger(kMaxLoadStepsField, f.MaxLoadSteps);
  WDialogPutInteger(kMaxIterationsField, f.MaxIterations);
  WDialogPutInteger(kStiffnessOptionField, f.StiffnessOption);
  WDialogPutString(kMaxDeflectionLabel, f.DeflectionLabel);
  // The initial step, iteration limit and stiffness option are filled above although hidden,
  // because ApplySetting reads them back. Dropping one of those puts would store whatever the
  // hidden field happened to hold.
  for (int id : {1017, kStiffnessOptionField, 1543, kInitialStepField, 1004, kMaxIterationsField})
    WDialogFieldState(id, kFieldHidden);
}

// The visible fields hold numbers within their ranges (the extra settings
// hold the typing there; an emptied field is refused here).
std::array<NumberFieldRule, 3> SettingRules() {
  // Covers the three visible fields. The user could not correct a refused entry in a hidden one.
  return {RuleField(kMaxLoadStepsField, "Maximum number of load steps", input_rules::kMaxLoadSteps),
          RuleField(kMaxDeflectionField, "Maximum deflection", input_rules::kMaxDeflection,
                    kLengthUnits),
          RuleField(kToleranceField, "Convergence tolerance", input_rules::kConvergenceTolerance)};
}

bool SettingPasses(DialogContext& ctx) {
  return NumberFieldsPass(SettingRules(), ctx.Units, kAnalysisSettingDialog, "Analysis Setting");
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome SettingField(DialogContext& ctx, const WindowMessage& msg) {
  RefuseEntryLeftOutOfRange(msg, SettingRules(), ctx.Units, "Analysis Setting");
  return DialogOutcome::Done();
}

void ApplySetting(DialogContext& ctx) {
  AnalysisSettingForm& f = ctx.Settings.Get<AnalysisSettingState>().Form;
  WDialogSelect(kAnalysisSettingDialog);
  WDialogGetDouble(kMaxDeflectionField, f.MaxDeflection);
  WDialogGetDouble(kToleranceField, f.Tolerance);
  WDialogGetDouble(kInitialStepField, f.InitialStep);
  WDialogGetInteger(kMaxLoadStepsField, f.MaxLoadSteps);
  WDialogGetInteger(kMaxIterationsField, f.MaxIterations);
  WDialogGetInteger(kStiffnessOptionField, f.StiffnessOption);
  ApplyAnalysisSettingForm(f, ctx.Store, ctx.Units);
}

DialogOutcome OpenSetting(DialogContext& ctx, int) {
  FillSetting(ctx);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome SettingButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kSettingApplyButton:
      // A refusal leaves the store untouched and the dialog open, and returns without refresh
      // flags.
      if (!SettingPasses(ctx)) return DialogOutcome::Done();
      ApplySetting(ctx);
      FillSetting(ctx);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    case kCloseBoxButton: return CloseBox(ctx, msg, SettingButton);
    case kSettingOkButton:
      if (!SettingPasses(ctx)) return DialogOutcome::Done();
      WDialogSelect(kAnalysisSettingDialog);
      WDialogHide();
      // Reads the fields after hiding, as ButtonKind does; ApplySetting selects the dialog itself.
      ApplySetting(ctx);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

// The module is built on the first call and lives until the program ends, so callers may keep the
// reference. The accessors below work the same way.
const DialogModule& SraOptionDialog() {
  static const DialogModule m = MakeModule<SpecialAnalysisKind::StrengthReduction>("SRA options");
  return m;
}
const DialogModule& PushoverOptionDialog() {
  static const DialogModule m = MakeModule<SpecialAnalysisKind::Pushover>("Pushover options");
  return m;
}
const DialogModule& LengthVariationOptionDialog() {
  static const DialogModule m =
      MakeModule<SpecialAnalysisKind::LengthVariation>("Length variation options");
  return m;
}
const DialogModule& StiffnessMatrixOptionDialog() {
  static const DialogModule m =
      MakeModule<SpecialAnalysisKind::StiffnessMatrix>("Stiffness matrix options");
  return m;
}

const DialogModule& AnalysisSettingDialog() {
  // The hidden controls are listed as well, since FillSetting still addresses them by id.
  static const DialogModule module{
      kAnalysisSettingDialog,
      "Analysis setting",
      {kMaxLoadStepsField, kMaxDeflectionField, kMaxDeflectionLabel, kToleranceField,
       kInitialStepField, kMaxIterationsField, kStiffnessOptionField, 1017, 1543, 1004,
       kSettingApplyButton, kSettingOkButton},
      OpenSetting,
      SettingButton,
      SettingField};
  return module;
}

}  // namespace quelmar
