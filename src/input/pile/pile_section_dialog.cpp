/*
 * Edits one pile section, the one selected in the section list, through a form that is filled from
 * the model, shown, read back, checked and stored. The state keeps the form as last filled, and
 * reading the dialog overlays the visible fields on it, so values without a usable field survive.
 * The section kind decides which dimensions are shown, read and checked, and which sketch is
 * drawn. Apply and OK share one check-and-store path; a colour choice goes straight to the model.
 * Asking for the selected section makes the list page the current dialog, so this dialog is
 * selected again before its fields are touched.
 */
#include "input/pile/pile_section_dialog.h"

#include "input/pile/core/section_list.h"
#include "input/pile/section_list_page.h"
#include "input/pile/section_sketches.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

PileSectionDialogState& State(DialogContext& ctx) {
  return ctx.Settings.Get<PileSectionDialogState>();
}

// Sets up the labels and field states for a kind without touching any values. A dimension's field
// and its label get the same state, so they change together.
void PutLayout(int kind, const UnitTable& units) {
  const PileSectionLayout layout = PileSectionKindLayout(kind, units);
  for (int d = 0; d < 4; ++d) {
    WDialogFieldState(kDimensionFields[d], layout.DimensionStates[static_cast<std::size_t>(d)]);
    WDialogFieldState(kDimensionLabels[d], layout.DimensionStates[static_cast<std::size_t>(d)]);
    WDialogPutString(kDimensionLabels[d], layout.DimensionLabels[static_cast<std::size_t>(d)]);
  }
  WDialogPutString(kModulusLabel, layout.ModulusLabel);
  WDialogPutString(kSectionLengthLabel, layout.LengthLabel);
}

void PutDimensions(const PileSectionForm& form) {
  for (int d = 1; d <= 4; ++d) {
    // Dimensions the kind does not use are skipped, so their fields keep whatever text they had;
    // GetForm skips the same ones. Dimension numbers start at 1 and the arrays at 0: dimension 3
    // is kDimensionFields[2].
    if (!PileSectionUsesDimension(form.Kind, d)) continue;
    const std::size_t k = static_cast<std::size_t>(d - 1);
    WDialogPutDouble(kDimensionFields[k], form.Dimensions[k], form.DimensionFormats[k]);
  }
}

// Everything but the kind list, labels, swatch, title and sketch.
void PutValues(const PileSectionForm& form) {
  WDialogPutDouble(kModulusField, form.ElasticModulus);
  WDialogPutDouble(kSectionLengthField, form.Length);
  WDialogPutDouble(kPoissonsRatioField, form.PoissonsRatio);
  PutDimensions(form);
  WDialogPutInteger(kLineThicknessSpin, form.LineThickness);
}

// The fields as they came back, over the form last filled.
PileSectionForm GetForm(const PileSectionForm& filled) {
  PileSectionForm form = filled;
  WDialogSelect(kPileSectionDialog);
  // The kind must be read before the dimensions, because it decides which of them are read below.
  // Unused dimensions keep the values of the filled form.
  WDialogGetMenu(kSectionKindCombo, form.Kind);
  WDialogGetDouble(kSectionLengthField, form.Length);
  WDialogGetDouble(kModulusField, form.ElasticModulus);
  WDialogGetDouble(kPoissonsRatioField, form.PoissonsRatio);
  for (int d = 1; d <= 4; ++d)
    if (PileSectionUsesDimension(form.Kind, d))
      WDialogGetDouble(kDimensionFields[d - 1], form.Dimensions[static_cast<std::size_t>(d - 1)]);
  WDialogGetInteger(kLineThicknessSpin, form.LineThickness);
  return form;
}

DialogOutcome Open(DialogContext& ctx, int) {
  // Taken before this dialog is loaded, since the call selects the list page's dialog.
  const int section = SelectedPileSection();
  PileSectionForm form = FillPileSectionForm(ctx.Store, ctx.Units, section);
  State(ctx).Filled = form;
  WDialogLoad(kPileSectionDialog);
  WDialogSelect(kPileSectionDialog);
  WDialogShow(kDialogSemiModeless);
  WDialogPutMenu(kSectionKindCombo, PileSectionKindItems(), 7, form.Kind);
  PutLayout(form.Kind, ctx.Units);
  PutValues(form);
  DrawSectionSketch(form.Kind);
  // Selected again after the sketch, which directs drawing to the picture, so that the swatch,
  // title and focus calls apply to this dialog.
  WDialogSelect(kPileSectionDialog);
  WDialogColour(kColourSwatch, -1, form.Colour);
  WDialogTitle(PileSectionDialogTitle(section), kSectionDialogIcon);
  WDialogSetField(kSectionOkButton);
  return DialogOutcome::Done();
}

// The rules of the fields the section's kind uses: no empty or unreadable
// text, nothing that overflows in SI or that no section can have.
std::vector<NumberFieldRule> SectionRules(DialogContext& ctx) {
  WDialogSelect(kPileSectionDialog);
  int kind = 0;
  // The kind comes from the combo and not from the stored form, so the rules follow what is on
  // screen even before a kind change has been taken into the state.
  WDialogGetMenu(kSectionKindCombo, kind);
  const PileSectionLayout layout = PileSectionKindLayout(kind, ctx.Units);
  std::vector<NumberFieldRule> rules = {
      RuleField(kSectionLengthField, FieldNameOfLabel(layout.LengthLabel),
                input_rules::kSectionLength, kLengthUnits),
      RuleField(kModulusField, FieldNameOfLabel(layout.ModulusLabel), input_rules::kElasticModulus,
                kStressUnits),
      RuleField(kPoissonsRatioField, "Poisson's Ratio", input_rules::kSectionPoissonsRatio),
  };
  for (int d = 1; d <= 4; ++d) {
    if (!PileSectionUsesDimension(kind, d)) continue;
    // The unit depends on what the dimension means for the kind. For the user-defined kind,
    // dimension 2 is a second moment and dimension 3 an area; any other dimension in use is
    // converted as a plain pile dimension.
    NumberUnits units = kPileDimensionUnits;
    if (kind == kSectionUserDefined && d == 2) units = kSecondMomentUnits;
    if (kind == kSectionUserDefined && d == 3) units = kAreaUnits;
    // Checked in SI: a value that turns into zero or a denormal on the way
    // is refused too. How dimensions relate is the section check's.
    const InputValueRule& rule = kind == kSectionPipe && d == 2 ? input_rules::kInsideDiameter
                                                                : input_rules::kSectionDimension;
    rules.push_back(RuleField(
        kDimensionFields[d - 1],
        FieldNameOfLabel(layout.DimensionLabels[static_cast<std::size_t>(d - 1)]), rule, units));
  }
  return rules;
}

bool NumbersPass(DialogContext& ctx) {
  return NumberFieldsPass(SectionRules(ctx), ctx.Units, kPileSectionDialog, "Define Pile Section");
}

// Check and store; on a refusal the message, the focus on the field, and
// nothing stored.
bool ApplySection(DialogContext& ctx) {
  // Each field is checked by itself first; CheckPileSectionForm then judges the form as a whole.
  // Nothing is written to the store until both have passed.
  if (!NumbersPass(ctx)) return false;
  PileSectionForm form = GetForm(State(ctx).Filled);
  // The target is the section selected in the list now, whatever section the form was filled from.
  // This must follow GetForm's reading of the fields, as it switches the current dialog.
  form.Section = SelectedPileSection();
  const PileFormCheck check = CheckPileSectionForm(form, ctx.Units);
  if (!check.Ok) {
    ShowRefusal(check.Message, check.Title, kMessageExclamation);
    WDialogSelect(kPileSectionDialog);
    // Focus names a dimension from 1 to 4; with any other value the message is shown and the focus
    // is not moved.
    if (check.Focus >= 1 && check.Focus <= 4) WDialogSetField(kDimensionFields[check.Focus - 1]);
    return false;
  }
  const NodeLoadRemeshReport moved = ApplyPileSectionForm(form, ctx.Store, ctx.Units);
  // A shorter pile cannot hold what stood below its new tip: say where it went.
  const std::string message = MovedNodeLoadsMessage(moved, ctx.Store, ctx.Units);
  if (!message.empty())
    WMessageBox(kMessageOk, kMessageExclamation, 1, message, kPileSectionInputTitle);
  return true;
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kApplySectionButton: {
      if (!ApplySection(ctx)) return DialogOutcome::Done();
      const PileSectionForm form =
          RefillPileSectionValues(ctx.Store, ctx.Units, SelectedPileSection());
      // The refilled form becomes the base for the next GetForm, so a second Apply starts from
      // what the store now holds. The dialog stays open, unlike after OK.
      State(ctx).Filled = form;
      WDialogLoad(kPileSectionDialog);
      WDialogSelect(kPileSectionDialog);
      PutValues(form);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    }
    case kCloseBoxButton: return CloseBox(ctx, msg, Button);
    case kSectionOkButton: {
      if (!ApplySection(ctx)) return DialogOutcome::Done();
      WDialogSelect(kPileSectionDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile |
                                 kRefreshModelView3D);
    }
    case kSelectColourButton: {
      const int section = SelectedPileSection();
      int rgb = ctx.Store.Sections(section).Colour;
      // The colour is written to the store as soon as it is chosen, without waiting for Apply or
      // OK. Cancelling the chooser leaves both the store and the swatch alone.
      WSelectColour(rgb, "Select Section colour");
      if (WInfoDialog(15) != 1) return DialogOutcome::Done();
      ctx.Store.Sections(section).Colour = rgb;
      WDialogSelect(kPileSectionDialog);
      WDialogColour(kColourSwatch, -1, rgb);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // An entry outside a field's range is refused as the focus leaves it.
  if (RefuseEntryLeftOutOfRange(msg, SectionRules(ctx), ctx.Units, "Define Pile Section"))
    return DialogOutcome::Done();
  // The range check above runs for every field message; only those naming the kind combo go on to
  // a change of kind.
  if (msg.value2 != kSectionKindCombo) return DialogOutcome::NotHandled();
  WDialogSelect(kPileSectionDialog);
  int kind = 0;
  WDialogGetMenu(kSectionKindCombo, kind);
  // A reference, so the change of kind below updates the stored form that later reads build on.
  PileSectionForm& form = State(ctx).Filled;
  // What the user typed into the length and Poisson's ratio stays.
  const PileSectionForm typed = GetForm(form);
  // Only the length is copied from the typed form. Poisson's ratio and the line thickness need no
  // copy: their fields are not rewritten here, and GetForm reads them when the section is applied.
  form.Length = typed.Length;
  ChangePileSectionKind(form, ctx.Store, ctx.Units, kind);
  WDialogSelect(kPileSectionDialog);
  PutLayout(kind, ctx.Units);
  WDialogPutDouble(kModulusField, form.ElasticModulus);
  PutDimensions(form);
  DrawSectionSketch(kind);
  return DialogOutcome::Done();
}

// Drawn when exposed; a resize scales what is drawn already.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kSectionSketchPicture) return DialogOutcome::NotHandled();
  if (ctx.EventKind == kEventResize) return DialogOutcome::Done();
  WDialogSelect(kPileSectionDialog);
  int kind = 0;
  // Read from the combo, so the redrawn sketch matches the kind on screen even if it has not been
  // applied.
  WDialogGetMenu(kSectionKindCombo, kind);
  DrawSectionSketch(kind);
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& PileSectionDialog() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const DialogModule module = {
      .Dialog = kPileSectionDialog,
      .Name = "Define Pile Section",
      .Controls = {kSectionKindCombo,     kSectionLengthLabel, kSectionLengthField,
                   kSectionSketchPicture, kDimensionLabels[0], kDimensionLabels[1],
                   kDimensionLabels[2],   kDimensionLabels[3], kDimensionFields[0],
                   kDimensionFields[1],   kDimensionFields[2], kDimensionFields[3],
                   kModulusLabel,         kModulusField,       kPoissonsRatioField,
                   kLineThicknessSpin,    kSelectColourButton, kColourSwatch,
                   kApplySectionButton,   kSectionOkButton},
      .Open = Open,
      .Button = Button,
      .Field = Field,
      .Expose = Expose,
  };
  return module;
}

}  // namespace quelmar
