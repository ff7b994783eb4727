#pragma once
// Small operations around the graphics kit: a page of standard paper
// proportions on the current target, the area's size in pixels, the chart's
// plot aspect and margins, per-30 and per-75 conversions, the chart's text
// sizes and size setting, paper proportions, printer margins in inches, centimetres or
// millimetres, the corners of the chart's plot area, centring a dialog, a
// date-and-time stamp, a debug trace of one value and a spare sketch.
#include <string>

namespace quelmar {

// Paper codes: 7 (42/29), 8 (28/17), 9 (22/17), 10 (17/11); any other code
// 99/70. The long side over the short one; its reciprocal when `longSide-
// Horizontal` is 0: the page's width over its height.
float PaperAspect(int paperCode, int longSideHorizontal = 1);

// Clears the whole target with `clearColour`, then sets the graphics area
// to the largest centred page of the paper's proportion that the target
// holds and clears it to white; with drawFlag 1 or more a border in
// (100, 100, 100) goes round it and the line type, width and colour in use
// before are restored. A target without pixels is left alone.
// Paper code 0 is the page of the hard copy being drawn; without one it is
// taken as code 5. Otherwise `longSideHorizontal` is handed to the printer
// as its orientation.
void SetUpPage(int drawFlag, int paperCode, int clearColour = 192 + 256 * 192 + 65536 * 192,
               int longSideHorizontal = 1);
// The page's width over its height for a paper code as SetUpPage takes it:
// code 0 the hard copy's page (code 5 without one).
float PageProportion(int paperCode, int longSideHorizontal);

// The area set by SetUpPage for a target of width x height pixels, as
// fractions of the target (x1, y1, x2, y2); false for a target without
// pixels.
bool PageAreaOf(int width, int height, float aspect, float& x1, float& y1, float& x2, float& y2);

inline float Per30(float v) { return v * 0.033333335f; }
inline float Per75(float v) { return v * 0.013333334f; }

// The width (axis 1) or height (any other axis) of the current graphics
// area in device pixels.
int AreaSpanInPixels(int axis);

// The width over the height of the chart's plot area as the device shows
// it; 0 when the target or the plot area has no height.
double PlotAspect();

// Per-30 of the plot area's height and per-75 of its width (fractions of
// the graphics area).
float Per30OfPlotHeight(float v);
float Per75OfPlotWidth(float v);

// Sets the chart's axis-number sizes so that both axes write numbers of
// the same height on the device: `size` for the axis along the plot's
// longer side, scaled by the plot aspect for the other.
void KeepAxisTextProportions(double size);

// The chart size setting: the x axis's number size for a text `size` given
// on the reference chart, whose plot area is 0.345 of the graphics area
// high and whose size unit is 0.01299714 of the plot area's height. The
// numbers then stand size x 0.01299714 x 0.345 of the graphics area's
// height high whatever the height of this chart's plot area (both measured
// in the area's user units). A plot area without height leaves the size
// as it was.
void SetChartSize(double size);

// The title size of the chart (which 1 main, 2 x axis, 3 y axis) for a
// text `size` in thirtieths of the graphics area's extent across the
// title's margin, as a fraction of that margin (top, bottom, left), capped
// at 1 for the main and x titles and at 0.92 for the y title.
void SetCappedTitleSize(int which, double size);

// The distance in the area's user units between a side of the chart's plot
// area and the same side of the graphics area: 1 left, 2 bottom, 3 right,
// 4 top; 0 for any other side.
double PlotMargin(int side);

// Margins m1..m4 in inches (unit code 1), centimetres (2), millimetres (3)
// or points (any other code), rounded to whole points and handed to the
// hard copy as its left (m1), top (m2), right (m3) and bottom (m4) margins.
void SetPrinterMargins(int unitCode, double m1, double m2, double m3, double m4);
// The same conversion of one margin to whole points.
int MarginInPoints(int unitCode, double margin);

// Code 1 or 2: x or y of the plot area's lower-left corner; 3 or 4: of its
// upper-right corner, in the graphics area's user units; any other code 0.
double PlotCorner(int code);

// Places the current dialog in the middle of the screen.
void CentreDialog();

// "day.Month.year hh:mm:ss" of the kit's clock, blank-padded to `length`
// characters (cut when longer).
std::string DateTimeStamp(int length);

// Writes "Val=" and the value with "(G15.5E2)" to the kit's debug trace.
void TraceValue(double v);

// The spare sketch of a deflected pile in sloping ground, in the lower
// left tenth of the current target.
void DrawSpareSketch();

}  // namespace quelmar
