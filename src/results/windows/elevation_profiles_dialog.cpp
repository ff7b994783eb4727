/*
 * Draws one result quantity along the pile against elevation, over coloured soil bands, and
 * answers the redraw, print, copy, widen and close events of its dialog. Expose turns the chosen
 * radio button into a quantity number for DrawElevationProfiles, which draws from back to front in
 * one pass and then fills the two fields with the extremes. The picture's units are those of the
 * data, with elevation upwards and values centred on zero, so margins and tick lengths are
 * fractions of the width W and the pile length L. Colour, line type and font are state of the
 * graphics kit and hold until the next call that sets them.
 */
#include "results/windows/elevation_profiles_dialog.h"

#include <algorithm>
#include <cmath>

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/windows/chart_copy.h"
#include "results/windows/core/elevation_profiles.h"
#include "results/windows/picture_area.h"
#include "ui/chart_picture.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kCloseButton = 1185;
constexpr int kPrintButton = 1184;
constexpr int kDisplayButton = 1189;
constexpr int kCopyButton = 1190;
// Colours are packed as red + 256 * green + 65536 * blue, so 255 alone is pure red.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kBlack = 0;
constexpr int kGrey = 60 + 256 * 60 + 65536 * 60;
constexpr int kRed = 255;

// The model is set along with each colour, so that the number is read as packed RGB whatever was
// selected before.
void Rgb(int rgb) {
  IGrColourModel(kColourModelRgb);
  IGrColourN(rgb);
}

DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kElevationPicture) return DialogOutcome::NotHandled();
  if (!RedrawsPicture(ctx, msg, kAnalysisResultsDialog, kElevationPicture))
    return DialogOutcome::Done();
  int quantity = 1;
  WDialogSelect(kAnalysisResultsDialog);
  WDialogGetRadioButton(kElevationFirstRadio, quantity);
  DrawElevationProfiles(ctx, quantity);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCloseBox:
    case kCloseButton:
      WDialogSelect(kAnalysisResultsDialog);
      WDialogHide();
      return DialogOutcome::Done();
    case kPrintButton:
      PrintChartPicture(kAnalysisResultsDialog, kElevationPicture, "Quelmar Analysis Results");
      return DialogOutcome::Done();
    case kCopyButton:
      CopyPictureImage(kAnalysisResultsDialog, kElevationPicture);
      return DialogOutcome::Done();
    case kDisplayButton:
      // Widens the dialog to the results beside the chart.
      WDialogSelect(kAnalysisResultsDialog);
      WDialogSizePos(644, 0);
      WDialogPutString(kDisplayButton, "&Hide Results <<");
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

void DrawElevationProfiles(DialogContext& ctx, int quantity) {
  const ElevationProfile p =
      ElevationProfileOf(ctx.Store, ctx.Run.RunDialogNodes, ctx.Units, quantity);
  // The floor keeps the window height and the tick steps above zero when top and toe coincide.
  const double L = std::max(p.Top - p.Toe, 1e-6);
  const double W = 3.0 * p.M;
  WDialogLoad(kAnalysisResultsDialog);
  WDialogSelect(kAnalysisResultsDialog);
  IGrSelect(3, kElevationPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  // With Top 100 and Toe 80 the window runs from 79.11 to 101.33. The strip below the toe holds
  // the title, the one above the top holds the value scale.
  IGrUnits(-1.5 * p.M, p.Toe - 0.0444444 * L, 1.5 * p.M, p.Top + 0.0666667 * L);
  IGrLineWidth(1);
  IGrLineType(0);

  // Soil bands down to the toe, white for null material.
  for (const SoilBand& b :
       SoilLayerBands(ctx.Store, SectionPileLength(ctx.Store), ctx.Units.LengthToDisplay)) {
    Rgb(b.Rgb);
    IGrFillPattern(4, 4, 1);
    // Bands come as depths below the pile top: with Top 100, a band from 2 to 5 fills elevations
    // 98 to 95.
    IGrRectangle(p.X0, p.Top - b.Top, p.X1, p.Top - b.Bottom);
  }
  // Filling is switched off first, or the frame would cover the bands.
  IGrFillPattern(0);
  Rgb(kGrey);
  IGrRectangle(p.X0, p.Toe, p.X1, p.Top);

  // Elevation scale and its grid lines.
  const double t = ElevationScaleStep(L);
  WGrTextFont(kFontArial, 0, 0.01224, 0.020403);
  IGrTextAlign(1);
  // Steps of t, 5 t and 10 t are drawn in growing tick lengths, and those of 10 t also get a
  // number and a line across the plot.
  for (double tick : ElevationTicks(p.Top, L, t)) IGrJoin(p.X0, tick, p.X0 - 0.0125 * W, tick);
  for (double tick : ElevationTicks(p.Top, L, 5 * t)) IGrJoin(p.X0, tick, p.X0 - 0.01875 * W, tick);
  for (double tick : ElevationTicks(p.Top, L, 10 * t)) {
    IGrJoin(p.X0, tick, p.X0 - 0.025 * W, tick);
    IGrNumber(-1.5 * p.M + 0.06875 * W, tick, tick, "(F6.1)");
    IGrLineType(1);
    IGrJoin(p.X0, tick, p.X1, tick);
    IGrLineType(0);
  }
  IGrJoin(p.X0, p.Top, p.X0, p.Toe);
  WGrTextFont(kFontArial, 0, 0.014688, 0.026932);
  IGrTextAngle(90.0);
  IGrText(-1.5 * p.M + 0.025 * W, (p.Top + p.Toe) / 2, Utf8ToCp1252(p.ElevationTitle));
  IGrTextAngle(0.0);

  // Value scale along the top.
  const double e = ElevationValueStep(p.X1 - p.X0);
  WGrTextFont(kFontArial, 0, 0.01224, 0.020403);
  // Ticks are counted by whole k, so rounding does not add up along the scale. With e = 0.5 and X0
  // = -7.3, k starts at -14 (value -7.0), and k = -10 gives the first numbered tick at -5.0.
  for (long k = static_cast<long>(std::ceil(p.X0 / e)); k * e <= p.X1; ++k) {
    const double x = k * e;
    const bool major = k % 10 == 0;
    const double len = major ? 0.0166667 : k % 5 == 0 ? 0.0116667 : 0.0066667;
    IGrJoin(x, p.Top, x, p.Top + len * L);
    if (major) {
      IGrNumber(x, p.Top + 0.03 * L, x, "(F11.1)");
      IGrLineType(1);
      IGrJoin(x, p.Top, x, p.Toe);
      IGrLineType(0);
    }
  }
  WGrTextFont(kFontArial, 0, 0.014076, 0.026932);
  IGrText((p.X0 + p.X1) / 2, p.Toe - 0.0444444 * L + 0.0222222 * L, Utf8ToCp1252(p.Title));
  IGrRectangle(-1.5 * p.M, p.Toe - 0.0444444 * L, 1.5 * p.M, p.Top + 0.0666667 * L);

  // The curve, the limit curves and the node markers.
  const int n = static_cast<int>(p.Values.size());
  Rgb(p.Rgb);
  IGrLineWidth(2);
  IGrPolyLine(p.Values, p.Elevations, n);
  IGrLineWidth(1);
  // LimitHigh decides for both limit curves. They are drawn with the count of Values, so they and
  // Elevations must hold at least n entries.
  if (!p.LimitHigh.empty()) {
    Rgb(kRed);
    IGrLineType(5);
    IGrPolyLine(p.LimitLow, p.Elevations, n);
    IGrPolyLine(p.LimitHigh, p.Elevations, n);
    IGrLineType(0);
  }
  WGrTextFont(kFontArial, 0, 0.01292, 0.0215365);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Rgb(p.Rgb);
    // Two markers share each node: the black one goes on top of the one in the curve's colour.
    IGrMarker(p.Values[k], p.Elevations[k], p.Marker1);
    Rgb(kBlack);
    IGrMarker(p.Values[k], p.Elevations[k], p.Marker2);
  }
  IGrTextAlign(0);
  WDialogSelect(kAnalysisResultsDialog);
  WDialogPutDouble(kElevationMinField, p.Minimum);
  WDialogPutDouble(kElevationMaxField, p.Maximum);
}

const DialogModule& AnalysisResultsDialog() {
  static const DialogModule module{
      .Dialog = kAnalysisResultsDialog,
      .Name = "Analysis Results",
      .Controls = {kElevationPicture, kElevationFirstRadio, kElevationMinField, kElevationMaxField,
                   kCloseButton, kPrintButton, kDisplayButton, kCopyButton},
      .Button = Button,
      .Expose = Expose,
  };
  // The module is built on the first call and lives until the program ends, so the reference stays
  // valid.
  return module;
}

}  // namespace quelmar
