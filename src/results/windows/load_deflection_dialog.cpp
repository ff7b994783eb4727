/*
 * Turns loads and displacements of the pile head into a line chart in the dialog's picture. Both
 * public draw functions compute the curve, titles and axis range first, clear the picture with
 * SelectPicture and then pass everything to DrawCurve, which knows nothing of options or units.
 * DrawLoadDeflectionChart starts both axes at zero and asks for a filled panel;
 * DrawLoadDeflectionCurves takes the low ends from its computed curve and has no panel. The event
 * handlers do not redraw: they accept messages, copy the picture or hide the dialog.
 */
#include "results/windows/load_deflection_dialog.h"

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/dialogs.h"
#include "results/windows/chart_copy.h"
#include "results/windows/core/load_deflection_curves.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kPrintButton = 1229;
constexpr int kTableButton = 1230;
constexpr int kCopyButton = 1231;
constexpr int kFirstOption = 1227;
constexpr int kSecondOption = 1228;
constexpr int kThirdOption = 1232;
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kBlack = 0;
// Blue is the highest of the three packed bytes, hence the factor 65536.
constexpr int kCurveBlue = 199 * 65536;
constexpr int kPanelGrey = 240 + 256 * 240 + 65536 * 240;

// Has to run before DrawCurve, which sets neither the drawing target nor the colour model its
// packed colours rely on.
void SelectPicture() {
  WDialogLoad(kLoadDeflectionDialog);
  WDialogSelect(kLoadDeflectionDialog);
  IGrSelect(3, kLoadDeflectionPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  IGrColourModel(kColourModelRgb);
}

void DrawCurve(std::span<const float> x, std::span<const float> y, double xl, double yb, double xr,
               double yt, const std::string& title, const std::string& xTitle,
               const std::string& yTitle, int xDecimals, int yDecimals, bool panel) {
  // The count comes from x alone, so y must hold at least as many values.
  const int n = static_cast<int>(x.size());
  PgNewPlot(kPgLines, 1, n);
  PgPlotOption("G");
  PgDataStyle(1, 0, 0, 0, kCurveBlue, kCurveBlue, 2);
  PgUnits(xl, yb, xr, yt);
  PgArea(0.1, 0.1, 0.95, 0.9);
  if (panel) {
    // The filled background: -2/17 .. 18/17 of x and -1/8 .. 9/8 of y.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // PgToArea converts graph units to the area's units, so PgUnits and PgArea must already be
    // set. With the plot at 0.1..0.95 across, these fractions reach the picture's edges: 0.1 -
    // 2/17 * 0.85 = 0 and 0.95 + 1/17 * 0.85 = 1.
    PgToArea(xl - 2.0 / 17 * (xr - xl), yb - 0.125 * (yt - yb), x1, y1);
    PgToArea(xl + 18.0 / 17 * (xr - xl), yb + 1.125 * (yt - yb), x2, y2);
    IGrColourN(kPanelGrey);
    IGrFillPattern(4);
    IGrRectangle(x1, y1, x2, y2);
    // Back to unfilled shapes, so that the panel's fill does not carry over to later drawing.
    IGrFillPattern(0);
  }
  IGrColourN(kBlack);
  WGrTextFont(kFontArial, 1, 0.015, 0.04);
  PgTitle(1, Utf8ToCp1252(title), "C", 0.5);
  WGrTextFont(kFontArial, 0, 0.015, 0.04);
  PgTitle(2, Utf8ToCp1252(xTitle), "C", 0.5);
  PgTitle(3, Utf8ToCp1252(yTitle), "C9", 0.5);
  PgFrame();
  PgDecimals(1, xDecimals);
  PgUserTicks(1, std::span<const double>(), 0);
  PgDrawAxis(1, "NT");
  PgDecimals(2, yDecimals);
  PgUserTicks(2, std::span<const double>(), 0);
  PgDrawAxis(2, "NT");
  // Without points the frame, titles and axes still appear. The curve comes last and so lies over
  // them.
  if (n > 0) {
    PgDrawSet(1);
    PgNextSet(x, y, n);
  }
}

// The dialog's own events act on nothing: no curve reaches it.
DialogOutcome Field(DialogContext&, const WindowMessage& msg) {
  if (msg.value2 != kFirstOption && msg.value2 != kSecondOption && msg.value2 != kThirdOption)
    return DialogOutcome::NotHandled();
  return DialogOutcome::Done();
}

DialogOutcome Expose(DialogContext&, const WindowMessage& msg) {
  if (msg.value4 != kLoadDeflectionPicture) return DialogOutcome::NotHandled();
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  switch (msg.value1) {
    case kTableButton:
    case kPrintButton: return DialogOutcome::Done();
    case kCopyButton:
      CopyPictureImage(kLoadDeflectionDialog, kLoadDeflectionPicture);
      return DialogOutcome::Done();
    case kCloseBox:
      WDialogSelect(kLoadDeflectionDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

void DrawLoadDeflectionChart(std::span<const double> loads, std::span<const double> displacements,
                             int n, int option, int unitSystem, const UnitTable& units) {
  const LoadDeflectionChart c =
      LoadDeflectionChartOf(loads, displacements, n, option, unitSystem, units);
  SelectPicture();
  DrawCurve(c.X, c.Y, 0.0, 0.0, c.XHigh, c.YHigh, c.Title, c.XTitle, c.YTitle, -1, -1, true);
}

void DrawLoadDeflectionCurves(std::span<const double> loads, std::span<const double> displacements,
                              int n, int option) {
  const LoadDeflectionCurves c = LoadDeflectionCurvesOf(loads, displacements, n, option);
  SelectPicture();
  // The x axis gets two decimals for options 1 and 3 but -1 for option 2; the y axis has one
  // decimal in each case.
  DrawCurve(c.X, c.Y, c.XLow, c.YLow, c.XHigh, c.YHigh, c.Title, c.XTitle, c.YTitle,
            option == 2 ? -1 : 2, 1, false);
}

const DialogModule& LoadDeflectionDialog() {
  static const DialogModule module{
      .Dialog = kLoadDeflectionDialog,
      .Name = "Load Deflection Curve for Pile Head",
      .Controls = {kLoadDeflectionPicture, kFirstOption, kSecondOption, kThirdOption, kCopyButton,
                   kPrintButton, kTableButton},
      .Button = Button,
      .Field = Field,
      .Expose = Expose,
  };
  return module;
}

}  // namespace quelmar
