#pragma once
// The kit's drawing routines. One graphics target is current (IGrSelect): a
// window's area, a bitmap or a picture control. Each target keeps its own
// area, user units and drawing state, restored when it is selected again; a
// new target is the whole area with units 0..1. Every primitive is recorded
// in the target's display list (display_list.h) and painted from there.
// While a hard copy is open (hardcopy.h) everything goes to its page.
//
// Routines never throw; a bad argument records an error (InfoError) and the
// call does nothing.
#include <span>
#include <string_view>

#include "kit/graphics/graphics_hosts.h"

namespace quelmar {

// --- Targets and coordinates -------------------------------------------------

// kind 1: the current window; 2: bitmap slot id; 3: picture id of the current
// dialog.
void IGrSelect(int kind, int id = 0);
// The area as fractions of the target, y up.
void IGrArea(double x1, double y1, double x2, double y2);
// The user units of the area's left, bottom, right and top edges; either
// axis may run backwards. A range with equal ends is refused.
void IGrUnits(double xl, double yb, double xr, double yt);
// 4: the target's width in pixels; 5: its height; 103: setting 3.
int IGrInfo(int code);
// User units to whole pixels of the target (from its top left), rounded
// down; and back (the pixel's top-left corner).
void IGrToPixel(double x, double y, int& px, int& py);
void IGrFromPixel(int px, int py, double& x, double& y);

// --- Colour --------------------------------------------------------------------

inline constexpr int kColourModelRgb = 24;
inline constexpr int kColourModelPalette = 8;
void IGrColourModel(int model);
// An RGB value (r + 256 g + 65536 b; -1 black) or a palette index, by model.
void IGrColourN(int n);
void IGrPaletteRGB(int index, int r, int g, int b);
// Palette entry 0, the colour IGrAreaClear fills with.
void IGrClearColour(int rgb);
// Fills the area with the clear colour; what was recorded inside it is
// dropped.
void IGrAreaClear();

// --- Lines and fills -------------------------------------------------------------

void IGrLineType(int type);  // 0..7
// Pixels on screen; 0.1 pt on hard copy (kept when not given).
void IGrLineWidth(int screen);
void IGrLineWidth(int screen, int hardcopy);
// style 0 outline, 2 hatch, 3 cross-hatch, 4 solid, negative without the
// outline; density 1..5 (hatch spacing, 5 the closest); direction 1..4 for
// 0, 45, 90, 135 degrees.
void IGrFillPattern(int style);
void IGrFillPattern(int style, int density, int direction);

// --- Primitives --------------------------------------------------------------------

void IGrMoveTo(double x, double y);
void IGrLineTo(double x, double y);
void IGrLineBy(double dx, double dy);
void IGrJoin(double x1, double y1, double x2, double y2);
void IGrPolyLine(std::span<const double> xs, std::span<const double> ys, int n);
void IGrPolyLine(std::span<const float> xs, std::span<const float> ys, int n);
void IGrPolygonSimple(std::span<const double> xs, std::span<const double> ys, int n);
void IGrPolygonSimple(std::span<const float> xs, std::span<const float> ys, int n);
void IGrPolygonShaded(std::span<const double> xs, std::span<const double> ys,
                      std::span<const int> rgbs, int n);
void IGrRectangle(double x1, double y1, double x2, double y2);
void IGrTriangle(double x1, double y1, double x2, double y2, double x3, double y3);
// The radius is in user units along x; the circle is round on the device.
void IGrCircle(double x, double y, double r);
void IGrArc(double x, double y, double r, double startDegrees, double sweepDegrees);
// Kinds 1..41, about 1.2 % of the area's height; 14 is a filled circle.
void IGrMarker(double x, double y, int kind);
// In single precision; a point on an edge or a corner is inside.
bool IGrInsidePolygon(std::span<const float> xs, std::span<const float> ys, int n, double x,
                      double y);
bool IGrInsidePolygon(std::span<const double> xs, std::span<const double> ys, int n, double x,
                      double y);

// --- Text ------------------------------------------------------------------------------

inline constexpr int kFontSans = 1;
inline constexpr int kFontFace = 100;
inline constexpr int kFontArial = 102;
// style bits 1 bold, 2 italic, 4 underline (8 ignored); w and h size the
// character cell as fractions of the area.
void WGrTextFont(int family, int style, double w, double h, std::string_view face = {});
// 0: glyphs stretch to the cell width; 1: they keep their proportions, as
// large as fits the cell.
void IGrTextProportion(int mode);
int IGrTextProportionMode();
// 0 left, 1 centred, 2 right of the anchor; the anchor is mid-cell.
void IGrTextAlign(int align);
void IGrTextAngle(double degrees);
// The text without its trailing blanks.
void IGrText(double x, double y, std::string_view text);
// A number written with an edit descriptor ("(F8.1)"), without the field's
// blanks.
void IGrNumber(double x, double y, double v, std::string_view format);
// Lines split at CR, tab stops every 8 cell widths, written left-aligned
// from the box's upper left, wrapped at blanks to the box's width; lines
// below the box are drawn as well.
void IGrTextBlock(double x1, double y1, double x2, double y2, std::string_view text, int option);

// --- State -------------------------------------------------------------------------------

// Stored only.
void IGrSetting(int code, int value);
void IGrDrawMode(int mode);
// "HP": output for hard copy; "P": for the screen. Either keeps the hard-copy
// options chosen and resets the current target's drawing state.
void IGrInit(std::string_view mode);

}  // namespace quelmar
