#pragma once
// Read-back of the graphics state for drawing helpers that must adapt to
// it or restore it: the current area and units, the line style, the last
// plot's area, the hard copy in progress; and the chart's text sizes and the
// printer's orientation.
#include <string_view>

#include "kit/graphics/graphics_records.h"

namespace quelmar {

// The current target's area as fractions of the target (as IGrArea set it).
void IGrAreaInfo(double& x1, double& y1, double& x2, double& y2);
// The current user units of the area's left, bottom, right and top edges.
void IGrUnitsInfo(double& xl, double& yb, double& xr, double& yt);

// The current line type, line widths (screen pixels, hard copy in 0.1 pt),
// colour model and colour number (as IGrColourN was given it).
int IGrLineTypeInfo();
int IGrLineWidthInfo();
int IGrLineWidthHardcopyInfo();
int IGrColourModelInfo();
int IGrColourNInfo();

// The plot area, in fractions of the graphics area, of the last plot drawn
// on the current target (of the plot being set up when none was drawn).
void PgAreaInfo(double& x1, double& y1, double& x2, double& y2);

// Text sizes of the chart being set up; 0 (the default after PgNewPlot)
// writes in the current font, and a negative size counts as 0.
// Axis numbers (axis 1 x, 2 y): the character height as a fraction of the
// plot area's extent across the axis (its height for the x axis, its width
// for the y axis), so equal sizes give equal heights on the device.
void PgNumberSize(int axis, double size);
// Titles (which 1 main, 2 x, 3 y): the character height as a fraction of the
// margin between the plot area and the graphics area on the title's side
// (top, bottom, left).
void PgTitleSize(int which, double size);
double PgNumberSizeInfo(int axis);
double PgTitleSizeInfo(int which);

// The length and line height of `text` written flat in the current font on
// the current target, measured as that target draws it (screen, bitmap,
// page of the chosen driver), in the current user units along x and along
// y (magnitudes); both 0 while the target has no size. For drawings that
// space their own texts.
void IGrTextExtent(std::string_view text, double& length, double& height);

// True between IGrHardcopy(title) and IGrHardcopy("S").
bool IGrHardcopyIsOpen();
// The page of the open document; when none is open, the page the hard-copy
// options give now.
PageGeometry IGrHardcopyPage();

// Hard-copy option: 1 turns the page so that its long side is horizontal,
// 0 (the default) keeps it upright. It applies to documents opened after it.
inline constexpr int kHardcopyOrientation = 2;

}  // namespace quelmar
