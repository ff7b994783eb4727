#include "input/loads/pile_head_load_dialog.h"

#include <string>
#include <vector>

#include "input/loads/core/pile_head_load_form.h"
#include "input/loads/load_case_page.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/windows.h"
#include "ui/number_field_check.h"
#include "ui/picked_model_object.h"
#include "views/dialog_sketches.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kIcon = 2004;
constexpr int kStatusPart = 3;

// The form as filled, so untouched fields store their values exactly.
// A pick in the condition combo is stored at once, while the values follow
// only with Apply or OK: the condition the load case held at the fill (or
// the last Apply) is kept so that leaving without storing puts it back, and
// the load case never pairs a new condition with the old condition's values
// (a 450 kN shear read as a 450 m head deflection).
struct PileHeadLoadDialogState {
  PileHeadLoadForm Form;
  int StoredCondition = 0;
};

void PutValues(const PileHeadLoadForm& f, const UnitTable& units, bool labels) {
  const PileHeadLoadFieldLayout layout = PileHeadLoadLayout(f.Condition, units);
  for (int i = 0; i < 4; ++i) {
    if (labels) WDialogPutString(kPileHeadLabels[i], layout.Labels[i]);
    WDialogFieldState(kPileHeadFields[i], layout.Shown[i] ? kFieldEnabled : kFieldHidden);
    if (layout.Shown[i]) WDialogPutDouble(kPileHeadFields[i], f.Values[i], f.Formats[i]);
  }
  WDialogPutInteger(kLoadCycleField, f.LoadCycle);
  WDialogPutCheckBox(kPointLoadIncludedBox, f.PointLoad);
  WDialogPutCheckBox(kLineLoadIncludedBox, f.LineLoad);
  WDialogPutCheckBox(kDisplacementLoadIncludedBox, f.DisplacementLoad);
}

void ReadValues(PileHeadLoadForm& f) {
  WDialogSelect(kPileHeadLoadDialog);
  WDialogGetMenu(kPileHeadConditionCombo, f.Condition);
  for (int i = 0; i < 4; ++i) WDialogGetDouble(kPileHeadFields[i], f.Values[i]);
  WDialogGetInteger(kLoadCycleField, f.LoadCycle);
  WDialogGetCheckBox(kPointLoadIncludedBox, f.PointLoad);
  WDialogGetCheckBox(kLineLoadIncludedBox, f.LineLoad);
  WDialogGetCheckBox(kDisplacementLoadIncludedBox, f.DisplacementLoad);
}

DialogOutcome Open(DialogContext& ctx, int) {
  const int c = SelectedLoadCase(ctx);
  PileHeadLoadForm& f = ctx.Settings.Get<PileHeadLoadDialogState>().Form;
  f = FillPileHeadLoadForm(ctx.Store, ctx.Units, c);
  ctx.Settings.Get<PileHeadLoadDialogState>().StoredCondition = ctx.Store.LoadCases(c).Condition;
  WDialogLoad(kPileHeadLoadDialog);
  WDialogSelect(kPileHeadLoadDialog);
  WDialogShow(kDialogSemiModeless);
  const auto& items = PileHeadConditionItems();
  WDialogPutMenu(kPileHeadConditionCombo, std::vector<std::string>(items.begin(), items.end()),
                 kPileHeadConditionCount, f.Condition);
  PutValues(f, ctx.Units, true);
  // While results are held the load case is only shown.
  const int state = ctx.Store.ResultsAvailable == 1 ? kFieldReadOnly : kFieldEnabled;
  const PileHeadLoadFieldLayout layout = PileHeadLoadLayout(f.Condition, ctx.Units);
  WDialogFieldState(kPileHeadConditionCombo, state);
  for (int i = 0; i < 4; ++i)
    if (layout.Shown[i]) WDialogFieldState(kPileHeadFields[i], state);
  for (int id :
       {kLoadCycleField, kPointLoadIncludedBox, kLineLoadIncludedBox, kDisplacementLoadIncludedBox})
    WDialogFieldState(id, state);
  DrawPileHeadSignConvention();
  WDialogSelect(kPileHeadLoadDialog);
  WDialogTitle(PileHeadLoadCaption(c), kIcon);
  return DialogOutcome::Done();
}

// The shown values are loads, deflections, rotations or a spring the store
// can hold: none empty, none overflowing in SI; a spring not negative.
std::vector<NumberFieldRule> HeadRules(DialogContext& ctx) {
  WDialogSelect(kPileHeadLoadDialog);
  int condition = 0;
  WDialogGetMenu(kPileHeadConditionCombo, condition);
  const PileHeadLoadFieldLayout layout = PileHeadLoadLayout(condition, ctx.Units);
  std::vector<NumberFieldRule> rules;
  for (int i = 0; i < 4; ++i) {
    if (!layout.Shown[i]) continue;
    const NumberUnits units = FixedUnits(PileHeadToDisplay(i, condition, ctx.Units),
                                         PileHeadFromDisplay(i, condition, ctx.Units));
    rules.push_back(RuleField(kPileHeadFields[i], FieldNameOfLabel(layout.Labels[i]),
                              i == 3 ? input_rules::kSpringStiffness : input_rules::kAnyFiniteValue,
                              units));
  }
  rules.push_back(RuleField(kLoadCycleField, "Number of load cycles", input_rules::kLoadCycles));
  return rules;
}

bool NumbersPass(DialogContext& ctx) {
  return NumberFieldsPass(HeadRules(ctx), ctx.Units, kPileHeadLoadDialog, "Define Pile Head Loads");
}

void Apply(DialogContext& ctx) {
  PileHeadLoadForm& f = ctx.Settings.Get<PileHeadLoadDialogState>().Form;
  f.CaseNumber = SelectedLoadCase(ctx);
  ReadValues(f);
  ApplyPileHeadLoadForm(f, ctx.Store, ctx.Units);
  ctx.Settings.Get<PileHeadLoadDialogState>().StoredCondition =
      ctx.Store.LoadCases(f.CaseNumber).Condition;
  if (PileHeadLoadPicked(ctx.Store, ctx.Settings.Get<PickedModelObject>().Number)) {
    const std::string line = PileHeadLoadStatusLine(ctx.Store, ctx.Units, f.CaseNumber, f);
    SelectWindow(ctx.MainWindow);
    WindowOutStatusBar(kStatusPart, line);
  }
}

// Left by the close box after a refusal: nothing typed is stored, and a
// condition picked in the combo (written at once) is taken back, so the load
// case never pairs it with the old condition's values.
DialogOutcome TakeBackCondition(DialogContext& ctx, const WindowMessage&) {
  const PileHeadLoadDialogState& state = ctx.Settings.Get<PileHeadLoadDialogState>();
  LoadCase& stored = ctx.Store.LoadCases(state.Form.CaseNumber);
  if (stored.Condition == state.StoredCondition) return DialogOutcome::Done();
  stored.Condition = state.StoredCondition;
  return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile |
                             kRefreshModelView3D);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kPileHeadApplyButton: {
      if (!NumbersPass(ctx)) return DialogOutcome::Done();
      Apply(ctx);
      PileHeadLoadForm& f = ctx.Settings.Get<PileHeadLoadDialogState>().Form;
      const int shown = f.Condition;
      f = FillPileHeadLoadForm(ctx.Store, ctx.Units, f.CaseNumber, true);
      f.Condition = shown;
      WDialogSelect(kPileHeadLoadDialog);
      PutValues(f, ctx.Units, false);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kCloseBoxButton: return CloseBox(ctx, msg, Button, TakeBackCondition);
    case kPileHeadOkButton:
      if (!NumbersPass(ctx)) return DialogOutcome::Done();
      Apply(ctx);
      WDialogSelect(kPileHeadLoadDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile |
                                 kRefreshModelView3D);
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // An entry outside a field's range is refused as the focus leaves it.
  if (RefuseEntryLeftOutOfRange(msg, HeadRules(ctx), ctx.Units, "Define Pile Head Loads"))
    return DialogOutcome::Done();
  if (msg.value2 != kPileHeadConditionCombo) return DialogOutcome::Done();
  const int c = SelectedLoadCase(ctx);
  PileHeadLoadForm& f = ctx.Settings.Get<PileHeadLoadDialogState>().Form;
  WDialogSelect(kPileHeadLoadDialog);
  int k = 0;
  WDialogGetMenu(kPileHeadConditionCombo, k);
  if (k < 1 || k > kPileHeadConditionCount) return DialogOutcome::Done();
  if (ChangePileHeadCondition(f, ctx.Store.LoadCases(c).Condition, k, ctx.Units))
    PutValues(f, ctx.Units, true);
  ctx.Store.LoadCases(c).Condition = k;
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome Expose(DialogContext&, const WindowMessage& msg) {
  if (msg.value4 != kPileHeadSketch) return DialogOutcome::NotHandled();
  DrawPileHeadSignConvention();
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& PileHeadLoadDialog() {
  static const DialogModule module{
      kPileHeadLoadDialog,
      "Pile head loads",
      {kPileHeadConditionCombo, kPileHeadSketch, 1567, 1568, 1569, 1570, 1571, 1572, 1573, 1574,
       kLoadCycleField, kPointLoadIncludedBox, kLineLoadIncludedBox, kDisplacementLoadIncludedBox,
       kPileHeadApplyButton, kPileHeadOkButton},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      Expose};
  return module;
}

}  // namespace quelmar
