/*
 * Shows a grid with one row per section, where the user picks how its bending stiffness is
 * defined, and opens the dialog belonging to that option. A changed option is stored at once, and
 * OK stores the options of all rows again. A click in the grid records the row in
 * BendingSectionState; the elastic and plastic dialogs take their section from there when they
 * open. The elastic dialog only displays its value, while the plastic one checks and stores the
 * moment as it closes.
 */
#include "input/pile/bending_stiffness_dialog.h"

#include "input/pile/core/bending_stiffness_form.h"
#include "input/pile/moment_curvature_dialog.h"
#include "kit/base/field_states.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

// Packs red, green and blue into one integer, one byte each: 229 + 58624 + 15007744 = 15066597, a
// light grey. With equal bytes the colour order does not matter.
constexpr int kGridLineGrey = 229 + 256 * 229 + 65536 * 229;

BendingSectionState& State(DialogContext& ctx) { return ctx.Settings.Get<BendingSectionState>(); }

// Gives the section last clicked in the grid. An index outside 1 to kMaxSections falls back to
// section 1, so 0 yields 1.
int SectionOf(DialogContext& ctx) {
  const int s = State(ctx).BendingSectionIndex;
  return s >= 1 && s <= kMaxSections ? s : 1;
}

DialogOutcome Open(DialogContext& ctx, int) {
  WDialogLoad(kBendingStiffnessDialog);
  WDialogSelect(kBendingStiffnessDialog);
  WDialogTitle(kBendingDialogIcon);
  const auto headings = BendingStiffnessHeadings(ctx.Units);
  // Headings 0 to 2 go to columns 2 to 4, the ones holding From, To and Length; column 1 gets no
  // heading here.
  for (int c = 0; c < 3; ++c)
    WGridLabelColumn(kBendingStiffnessGrid, c + 2, headings[static_cast<std::size_t>(c)]);
  const auto rows = FillBendingStiffnessRows(ctx.Store, ctx.Units);
  const int n = static_cast<int>(rows.size());
  WGridRows(kBendingStiffnessGrid, n);
  WGridColourLines(kBendingStiffnessGrid, kGridLineGrey);
  // Grid rows count from 1 and the vector from 0, so row 1 shows rows[0].
  for (int i = 1; i <= n; ++i) {
    const BendingStiffnessRow& r = rows[static_cast<std::size_t>(i - 1)];
    if (!r.KindName.empty()) WGridPutCellString(kBendingStiffnessGrid, 1, i, r.KindName);
    WGridPutCellDouble(kBendingStiffnessGrid, 2, i, r.From);
    WGridPutCellDouble(kBendingStiffnessGrid, 3, i, r.To);
    WGridPutCellDouble(kBendingStiffnessGrid, 4, i, r.Length);
    // Locks the descriptive columns; the option column is not among them, because Field and Button
    // read the user's choice from it.
    for (int c = 1; c <= 4; ++c) WGridStateCell(kBendingStiffnessGrid, c, i, kFieldReadOnly);
    WGridPutCellOption(kBendingStiffnessGrid, kBendingOptionColumn, i, r.Option);
    if (!r.Action.empty())
      WGridPutCellString(kBendingStiffnessGrid, kBendingActionColumn, i, r.Action);
  }
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, Button);
  if (msg.value1 != kBendingStiffnessOk) return DialogOutcome::NotHandled();
  WDialogSelect(kBendingStiffnessDialog);
  const int n = ctx.Store.Sections.Count;
  for (int i = 1; i <= n; ++i) {
    int option = 0;
    WGridGetCellMenu(kBendingStiffnessGrid, kBendingOptionColumn, i, option);
    // The result is not needed here: OK closes the dialog and asks for a refresh whether or not an
    // option changed.
    SetBendingStiffnessOption(ctx.Store, i, option);
  }
  WDialogHide();
  return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kBendingStiffnessGrid) return DialogOutcome::NotHandled();
  if (msg.x != msg.y) return DialogOutcome::Done();  // the focus moved on: nothing chosen
  int col = 0, row = 0;
  // The message packs the cell into one number, which is split into column and row before the
  // column can be tested.
  WGridPosDecode(msg.y, col, row);
  if (col != kBendingOptionColumn) return DialogOutcome::Done();
  WDialogSelect(kBendingStiffnessDialog);
  int option = 0;
  WGridGetCellMenu(kBendingStiffnessGrid, kBendingOptionColumn, row, option);
  // A false result ends the call with the action caption as it was and no model refresh.
  if (!SetBendingStiffnessOption(ctx.Store, row, option)) return DialogOutcome::Done();
  const std::string caption = BendingActionCaption(option);
  if (!caption.empty())
    WGridPutCellString(kBendingStiffnessGrid, kBendingActionColumn, row, caption);
  return DialogOutcome::Done(kRefreshModelChanged);
}

// For this grid message x is the column and y the row, unlike in Field, where y holds both.
DialogOutcome Grid(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kBendingStiffnessGrid) return DialogOutcome::NotHandled();
  const int row = msg.y;
  // A row beyond the sections names none: the remembered section stays.
  if (row < 1 || row > ctx.Store.Sections.Count || row > kMaxSections) return DialogOutcome::Done();
  // Recorded for a click in any column, ahead of the action test, because the dialogs opened below
  // find their section through it.
  State(ctx).BendingSectionIndex = row;
  if (msg.x != kBendingActionColumn) return DialogOutcome::Done();
  // Reads the option from the store, where Field has already put a changed choice. With
  // kBendingPlasticMoment in row 3, the index becomes 3 and OpenPlastic shows section 3.
  switch (ctx.Store.Sections(row).BendingStiffnessOption) {
    case kBendingElastic: return DialogOutcome::Open(kElasticStiffnessDialog);
    case kBendingPlasticMoment: return DialogOutcome::Open(kPlasticMomentDialog);
    case kBendingMomentCurvature: return DialogOutcome::Open(kMomentCurvatureDialog);
    default: return DialogOutcome::Done();
  }
}

// --- 220 -------------------------------------------------------------------

DialogOutcome OpenElastic(DialogContext& ctx, int) {
  const int s = SectionOf(ctx);
  WDialogLoad(kElasticStiffnessDialog);
  WDialogSelect(kElasticStiffnessDialog);
  WDialogTitle(ElasticStiffnessCaption(s), kBendingDialogIcon);
  // The stored stiffness is multiplied into display units. ES18.5 is a Fortran format with one
  // digit before the point and five after: 12345.678 shows as 1.23457E+04.
  WDialogPutDouble(
      kElasticStiffnessField,
      SectionElasticBendingStiffness(ctx.Store.Sections(s)) * ctx.Units.BendingStiffnessToDisplay,
      "(ES18.5)");
  WDialogPutString(kElasticStiffnessLabel, ElasticStiffnessLabel(ctx.Units));
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// Reads nothing back and returns no refresh flags, so the displayed stiffness cannot change the
// model.
DialogOutcome ElasticButton(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != 2) return DialogOutcome::NotHandled();
  WDialogSelect(kElasticStiffnessDialog);
  WDialogHide();
  return DialogOutcome::Done();
}

// --- 221 -------------------------------------------------------------------

DialogOutcome OpenPlastic(DialogContext& ctx, int) {
  const int s = SectionOf(ctx);
  WDialogLoad(kPlasticMomentDialog);
  WDialogSelect(kPlasticMomentDialog);
  WDialogTitle(PlasticMomentCaption(s), kBendingDialogIcon);
  WDialogPutDouble(
      kPlasticStiffnessField,
      SectionElasticBendingStiffness(ctx.Store.Sections(s)) * ctx.Units.BendingStiffnessToDisplay,
      "(ES18.5)");
  const double shown = ctx.Store.Sections(s).PlasticMoment * ctx.Units.MomentToDisplay;
  // Kept at full precision because the field shows five decimals: 1234.5678912 reads back as
  // 1234.56789. ApplyPlasticMoment receives both figures and can tell an untouched field from an
  // edited one.
  State(ctx).FilledPlasticMoment = shown;
  WDialogPutDouble(kPlasticMomentField, shown, "(F15.5)");
  WDialogPutString(kPlasticStiffnessLabel, ElasticStiffnessLabel(ctx.Units));
  WDialogPutString(kPlasticMomentLabel, PlasticMomentLabel(ctx.Units));
  WDialogSelect(kPlasticMomentDialog);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// The close box is the dialog's only way out, and stores.
DialogOutcome StorePlastic(DialogContext& ctx, const WindowMessage&) {
  WDialogSelect(kPlasticMomentDialog);
  const NumberFieldRule moment[] = {
      RuleField(kPlasticMomentField, "Plastic Moment", input_rules::kAnyFiniteValue, kMomentUnits)};
  const FieldRefusal numbers = CheckNumberFields(moment, ctx.Units);
  double shown = 0.0;
  WDialogGetDouble(kPlasticMomentField, shown);
  // The general number check takes precedence; CheckPlasticMoment sees the value only once that
  // has passed, so at most one message appears.
  const PileFormCheck check = numbers.Refused()
                                  ? PileFormCheck::Refused(numbers.Message, "Plastic Moment")
                                  : CheckPlasticMoment(shown);
  if (!check.Ok) {
    ShowRefusal(check.Message, check.Title, kMessageExclamation);
    // Selected again after the message so that the focus goes to this dialog's field; the dialog
    // stays open and nothing is stored.
    WDialogSelect(kPlasticMomentDialog);
    WDialogSetField(kPlasticMomentField);
    return DialogOutcome::Done();
  }
  ApplyPlasticMoment(ctx.Store, SectionOf(ctx), shown, State(ctx).FilledPlasticMoment, ctx.Units);
  WDialogSelect(kPlasticMomentDialog);
  WDialogHide();
  return DialogOutcome::Done(kRefreshModelChanged);
}

// Handles the close box alone and passes StorePlastic on, so closing is what stores the moment.
DialogOutcome PlasticButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kCloseBoxButton) return DialogOutcome::NotHandled();
  return CloseBox(ctx, msg, StorePlastic);
}

}  // namespace

const DialogModule& BendingStiffnessDialog() {
  static const DialogModule module = {
      .Dialog = kBendingStiffnessDialog,
      .Name = "Define Pile Bending Stiffness",
      .Controls = {kBendingStiffnessGrid, kBendingStiffnessOk},
      .Open = Open,
      .Button = Button,
      .Field = Field,
      .Grid = Grid,
  };
  return module;
}

const DialogModule& ElasticStiffnessDialog() {
  // Field and Grid are not named here, so they keep their default values; this dialog reacts to
  // opening and to buttons.
  static const DialogModule module = {
      .Dialog = kElasticStiffnessDialog,
      .Name = "Elastic Bending Stiffness",
      .Controls = {kElasticStiffnessLabel, kElasticStiffnessField},
      .Open = OpenElastic,
      .Button = ElasticButton,
  };
  return module;
}

const DialogModule& PlasticMomentDialog() {
  static const DialogModule module = {
      .Dialog = kPlasticMomentDialog,
      .Name = "Plastic Moment",
      .Controls = {kPlasticMomentLabel, kPlasticMomentField, kPlasticStiffnessLabel,
                   kPlasticStiffnessField},
      .Open = OpenPlastic,
      .Button = PlasticButton,
  };
  return module;
}

}  // namespace quelmar
