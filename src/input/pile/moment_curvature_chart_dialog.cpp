/*
 * Shows the moment-curvature pairs of one section as one of three charts, picked by radio button.
 * Opening, a change of radio button and an expose of the picture all end in
 * DrawMomentCurvatureChart, which builds the chart from the store on each call. Nothing drawn is
 * kept between calls, and the section's data is only read.
 */
#include "input/pile/moment_curvature_chart_dialog.h"

#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/core/moment_curvature_charts.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "ui/chart_picture.h"

namespace quelmar {

namespace {

// An index outside 1..kMaxSections falls back to section 1, so the table is never read out of
// range.
int Section(DialogContext& ctx) {
  const int s = ctx.Settings.Get<BendingSectionState>().BendingSectionIndex;
  return s >= 1 && s <= kMaxSections ? s : 1;
}

void DrawChosenChart(DialogContext& ctx) {
  WDialogSelect(kMomentCurvatureChartDialog);
  int choice = 0;
  // If the call leaves choice at 0, nothing is drawn.
  WDialogGetRadioButton(kMomentCurvatureRadio, choice);
  const int s = Section(ctx);
  DrawMomentCurvatureChart(choice, ctx.Store.Sections(s), s, ctx.Units);
}

DialogOutcome Open(DialogContext& ctx, int) {
  WDialogLoad(kMomentCurvatureChartDialog);
  WDialogSelect(kMomentCurvatureChartDialog);
  WDialogTitle(kChartDialogIcon);
  WDialogPutRadioButton(kMomentCurvatureRadio);
  const int s = Section(ctx);
  // Chart 1 goes with the first radio button, set just above.
  DrawMomentCurvatureChart(1, ctx.Store.Sections(s), s, ctx.Units);
  WDialogSelect(kMomentCurvatureChartDialog);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

void CopyChart() {
  ShowCopyingNotice(0, 10);
  // Selected after the notice, so the picture below is looked up in this dialog.
  WDialogSelect(kMomentCurvatureChartDialog);
  IGrSelect(kTargetPicture, kMomentCurvatureChartPicture);
  // Takes in the picture less one percent at each edge.
  IGrArea(0.01, 0.01, 0.99, 0.99);
  IGrSaveImage("");
}

DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCopyChartButton: CopyChart(); return DialogOutcome::Done();
    case kChartOkButton:
    case 2:
      WDialogSelect(kMomentCurvatureChartDialog);
      // Closing only hides the dialog.
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // value2 carries the field's number; other fields are left unhandled.
  if (msg.value2 != kMomentCurvatureRadio && msg.value2 != kStiffnessCurvatureRadio &&
      msg.value2 != kStiffnessMomentRadio)
    return DialogOutcome::NotHandled();
  DrawChosenChart(ctx);
  return DialogOutcome::Done();
}

// Expose and resize alike redraw the chart that is chosen.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kMomentCurvatureChartPicture) return DialogOutcome::NotHandled();
  DrawChosenChart(ctx);
  return DialogOutcome::Done();
}

}  // namespace

void DrawMomentCurvatureChart(int choice, const PileSection& section, int sectionNumber,
                              const UnitTable& units) {
  // Guards the cast below, which would otherwise make a chart kind that does not exist.
  if (choice < 1 || choice > 3) return;
  const MomentCurvatureChart chart = BuildMomentCurvatureChart(
      static_cast<MomentCurvatureChartKind>(choice), section, sectionNumber, units);
  WDialogSelect(kMomentCurvatureChartDialog);
  IGrSelect(kTargetPicture, kMomentCurvatureChartPicture);
  // Written before the test for a drawable chart, so the note appears even when the picture stays
  // empty.
  WDialogPutString(kChartNote, chart.Note);
  // The whole picture is made the area before clearing, so no rest of the previous chart remains
  // at the edges.
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrAreaClear();
  if (!chart.Drawable) return;  // nothing to scale the axes by: the picture stays cleared
  // The count comes from X alone, so Y must hold as many values.
  const int n = static_cast<int>(chart.X.size());
  PgNewPlot(kPgLines, 1, n);
  PgDataStyle(1, 0, chart.Markers ? 1 : 0, 0, chart.LineColour, chart.LineColour, 1);
  if (chart.Markers) PgMarkerStyle(1, 14, 1, 1);
  // Both axes start at 0 and end at the maxima the chart supplies.
  PgUnits(0.0, 0.0, chart.XMax, chart.YMax);
  // The margins left around the plot hold the title and axis labels.
  PgArea(0.15, 0.1, 0.95, 0.9);
  IGrColourN(KitRgb(0, 0, 0));
  WGrTextFont(kFontArial, 1, 0.012375, 0.0457875);
  PgTitle(1, chart.Title, "C", 0.5);
  WGrTextFont(kFontArial, 0, 0.01125, 0.041625);
  PgTitle(2, chart.XLabel, "C", 0.5);
  PgTitle(3, chart.YLabel, "C9", 0.5);
  WGrTextFont(kFontArial, 0, 0.0125, 0.034375);
  PgDrawAxis(1, "NT");
  PgDrawAxis(2, "NT");
  PgGridLines(1, KitRgb(192, 192, 192), 1, 0);
  PgGridLines(2, KitRgb(192, 192, 192), 1, 0);
  // Set 1 is chosen before its points are passed.
  PgDrawSet(1);
  PgNextSet(chart.X, chart.Y, n);
}

const DialogModule& MomentCurvatureChartDialog() {
  // Built once, on the first call; the returned reference stays valid until the program ends.
  static const DialogModule module = {
      .Dialog = kMomentCurvatureChartDialog,
      .Name = "User-defined Bending Stiffness (M-K Relationship)",
      .Controls = {kMomentCurvatureChartPicture, kChartNote, kMomentCurvatureRadio,
                   kStiffnessCurvatureRadio, kStiffnessMomentRadio, kCopyChartButton,
                   kChartOkButton},
      .Open = Open,
      .Button = Button,
      .Field = Field,
      .Expose = Expose,
  };
  return module;
}

}  // namespace quelmar
