#pragma once
// Small operations around the graphics kit: a page of standard paper
// proportions on the current target, per-30 and per-75 conversions, paper
// proportions, printer margins in inches, centimetres or millimetres, the
// corners of the chart's plot area, centring a dialog, a date-and-time
// stamp, a debug trace of one value and a spare sketch.
#include <string>

namespace quelmar {

// Paper codes: 7 (42/29), 8 (28/17), 9 (22/17), 10 (17/11); any other code
// 99/70. The long side over the short one; its reciprocal when `longSide-
// Horizontal` is 0: the page's width over its height.
float PaperAspect(int paperCode, int longSideHorizontal = 1);

// Clears the whole target with `clearColour`, then sets the graphics area
// to the largest centred page of the paper's proportion that the target
// holds and clears it to white; with drawFlag 1 or more a border in
// (100, 100, 100) goes round it. A target without pixels is left alone.
// Paper code 0 (the device's own paper) is taken as code 5.
void SetUpPage(int drawFlag, int paperCode, int clearColour = 192 + 256 * 192 + 65536 * 192,
               int longSideHorizontal = 1);

// The area set by SetUpPage for a target of width x height pixels, as
// fractions of the target (x1, y1, x2, y2); false for a target without
// pixels.
bool PageAreaOf(int width, int height, float aspect, float& x1, float& y1, float& x2, float& y2);

inline float Per30(float v) { return v * 0.033333335f; }
inline float Per75(float v) { return v * 0.013333334f; }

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
