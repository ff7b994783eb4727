#include "input/pile/section_sketches.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "input/pile/pile_section_dialog.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/gui/dialogs.h"
#include "views/sketch_labels.h"

namespace quelmar {

using views::SketchLabel;

namespace {

// What the sketch being drawn has drawn so far, which its labels must
// keep clear of, and its labels, written last.
struct SketchRecord {
  std::vector<LineSegment> lines;
  std::vector<SketchLabel> labels;
  bool small = false;  // drawn in a picture too small for the design's window
};
SketchRecord& Record() {
  static SketchRecord record;
  return record;
}
void Segment(double x1, double y1, double x2, double y2) {
  Record().lines.push_back({x1, y1, x2, y2});
}

constexpr int kBackground = KitRgb(240, 240, 240);
constexpr int kBlack = KitRgb(0, 0, 0);
constexpr int kPipeWall = KitRgb(202, 202, 255);
constexpr int kCentreLine = KitRgb(255, 0, 128);
constexpr int kArrow = KitRgb(191, 0, 191);
constexpr int kLabelBlue = KitRgb(0, 0, 255);
constexpr int kSolid = 4;
constexpr int kOutline = 0;
constexpr int kChainLine = 3;

struct TextSize {
  double w, h;
};
constexpr TextSize kLargeText = {0.06375, 0.128581};   // circular, rectangular
constexpr TextSize kMiddleText = {0.06375, 0.126244};  // octagonal, H sections, user-defined
constexpr TextSize kPipeText = {0.061625, 0.122035};

// Steps 1 and 2 of every sketch: the whole picture, its units, the background.
void BeginSketch() {
  WDialogSelect(kPileSectionDialog);
  IGrSelect(kTargetPicture, kSectionSketchPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  // In a picture too small for the labels beside the section (the
  // dialog's own, about a hundred pixels) the drawing keeps its
  // coordinates in a larger window, which leaves the labels room round
  // it at their own size.
  const bool small = IGrInfo(4) < 200 || IGrInfo(5) < 200;
  const double bottom = small ? -33.0 : -23.75, top = small ? 36.0 : 26.25;
  const double side = small ? 33.0 : 25.0;
  IGrUnits(-side, bottom, side, top);
  IGrColourModel(kColourModelRgb);
  IGrAreaClear();
  IGrLineType(0);
  IGrLineWidth(1);
  IGrColourN(kBackground);
  IGrFillPattern(kSolid);
  IGrRectangle(-side, bottom, side, top);
  Record() = {};
  Record().small = small;
}

// Writes the labels clear of what was drawn, at their own size wherever the
// picture has room for them.
void EndSketch() { views::WriteSketchLabels(Record().labels, Record().lines, kBackground, true); }

// A circle's outline as the labels see it: round on the picture.
void CircleSegments(double x, double y, double r) {
  const int w = IGrInfo(4), h = IGrInfo(5);
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrUnitsInfo(xl, yb, xr, yt);
  const double ry = w > 0 && h > 0 ? r * (w / (xr - xl)) * ((yt - yb) / h) : r;
  views::AddArcSegments(Record().lines, x, y, r, ry, 0.0, 360.0);
}

void FilledThenOutlined(auto draw, int fill) {
  IGrLineType(0);
  IGrColourN(fill);
  IGrFillPattern(kSolid);
  draw();
  IGrColourN(kBlack);
  IGrFillPattern(kOutline);
  draw();
}

void Dot(double x, double y, int colour) {
  IGrColourN(colour);
  IGrFillPattern(kSolid);
  IGrCircle(x, y, 0.2);
}

// A horizontal dimension line at y from x1 to x2, extension lines from
// y - e to y + e at both ends when `extensions`, and a dot at each end.
void HorizontalDimension(double y, double x1, double x2, double e, int colour, int dotColour,
                         bool extensions = true) {
  IGrLineType(0);
  IGrColourN(colour);
  IGrJoin(x1, y, x2, y);
  Segment(x1, y, x2, y);
  if (extensions) {
    IGrJoin(x1, y - e, x1, y + e);
    IGrJoin(x2, y - e, x2, y + e);
    Segment(x1, y - e, x1, y + e);
    Segment(x2, y - e, x2, y + e);
  }
  Dot(x1, y, dotColour);
  Dot(x2, y, dotColour);
}

void VerticalDimension(double x, double y1, double y2, double xLow, double xHigh, int colour,
                       int dotColour) {
  IGrLineType(0);
  IGrColourN(colour);
  IGrJoin(x, y1, x, y2);
  IGrJoin(xLow, y1, xHigh, y1);
  IGrJoin(xLow, y2, xHigh, y2);
  Segment(x, y1, x, y2);
  Segment(xLow, y1, xHigh, y1);
  Segment(xLow, y2, xHigh, y2);
  Dot(x, y1, dotColour);
  Dot(x, y2, dotColour);
}

void CentreLine(double x1, double y1, double x2, double y2) {
  IGrColourN(kCentreLine);
  IGrLineType(kChainLine);
  IGrJoin(x1, y1, x2, y2);
  Segment(x1, y1, x2, y2);
  IGrLineType(0);
}

// The loading arrow: a solid line from the tail to the tip and a filled
// head 5 long and 3 wide at the tip.
void Arrow(double x1, double y1, double x2, double y2) {
  IGrColourN(kArrow);
  IGrLineType(0);
  IGrMoveTo(x1, y1);
  IGrLineBy(x2 - x1, y2 - y1);
  const double dx = (x2 - x1) / 25.0, dy = (y2 - y1) / 25.0;  // unit vector along the arrow
  const double bx = x2 - 5.0 * dx, by = y2 - 5.0 * dy;
  IGrFillPattern(kSolid);
  IGrTriangle(x2, y2, bx - 1.5 * dy, by + 1.5 * dx, bx + 1.5 * dy, by - 1.5 * dx);
  Segment(x1, y1, x2, y2);
  views::AddPolygonSegments(Record().lines, {x2, bx - 1.5 * dy, bx + 1.5 * dy},
                            {y2, by + 1.5 * dx, by - 1.5 * dx});
}

// A label in blue, centred on its point unless said otherwise; written
// when the sketch ends.
void Label(double x, double y, std::string_view text, TextSize size, int align = 1,
           double angle = 0.0) {
  SketchLabel l;
  l.text = std::string(text);
  l.x = x, l.y = y, l.align = align, l.rgb = kLabelBlue;
  l.charWidth = size.w, l.charHeight = size.h;
  l.turned = angle != 0.0;
  Record().labels.push_back(l);
}

// "Height,H" turned beside its dimension line from `low` to `high`, whose
// extension lines reach out to `outerX`. The design starts it at the
// section's middle; in a small picture, where it is about as long as the
// line and as wide as the room left of it, it is centred on the line's
// middle and in the room between the frame and the extension lines, so that
// no line runs through it.
void HeightLabel(double x, double outerX, double low, double high, TextSize size) {
  if (Record().small) {
    double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
    IGrUnitsInfo(xl, yb, xr, yt);
    Label(0.5 * (xl + outerX), 0.5 * (low + high), "Height,H", size, 1, 90.0);
  } else
    Label(x, 0.0, "Height,H", size, 0, 90.0);
}

void DrawHShape(bool strongAxis) {
  BeginSketch();
  const std::array<double, 12> xs = {-3, -11, -11, 11, 11, 3, 3, 11, 11, -11, -11, -3};
  const std::array<double, 12> ys = {12.5,  12.5,  16,  16,  12.5,  12.5,
                                     -12.5, -12.5, -16, -16, -12.5, -12.5};
  FilledThenOutlined([&] { IGrPolygonSimple(xs, ys, 12); }, kBackground);
  views::AddPolygonSegments(Record().lines, {xs.begin(), xs.end()}, {ys.begin(), ys.end()});
  HorizontalDimension(19.0, -11.0, 11.0, 2.0, kBlack, kBlack);
  VerticalDimension(-14.5, -16.0, 16.0, -16.0, -13.0, kBlack, kBlack);
  VerticalDimension(16.0, 12.5, 16.0, 14.5, 17.5, kBlack, kBlack);
  HorizontalDimension(0.0, -3.0, 3.0, 0.0, kBlack, kBlack, false);
  if (strongAxis) {
    // In a small picture the height's label stands where the line's left end
    // would run through it: the line stops at the height's dimension.
    const double end = Record().small ? 14.5 : 20.0;
    CentreLine(-end, 0.0, end, 0.0);
    Arrow(12.5, -12.5, 12.5, 12.5);
  } else {
    CentreLine(0.0, -20.0, 0.0, 20.0);
    Arrow(12.5, 0.0, -12.5, 0.0);
  }
  Label(0.0, 21.5, "Width,B", kMiddleText);
  HeightLabel(-21.0, -16.0, -16.0, 16.0, kMiddleText);
  Label(17.5, 13.0, "T", kMiddleText, 0);
  Label(0.0, 1.5, "t", kMiddleText);
  EndSketch();
}

}  // namespace

void DrawCircularSectionSketch() {
  BeginSketch();
  FilledThenOutlined([] { IGrCircle(0.0, -2.5, 18.5); }, kBackground);
  CircleSegments(0.0, -2.5, 18.5);
  HorizontalDimension(18.0, -18.5, 18.5, 2.0, kLabelBlue, kArrow);
  CentreLine(-25.0, 0.0, 25.0, 0.0);
  Arrow(0.0, -12.5, 0.0, 12.5);
  Label(0.0, 22.0, "Diameter,D", kLargeText);
  EndSketch();
}

void DrawRectangularSectionSketch() {
  BeginSketch();
  FilledThenOutlined([] { IGrRectangle(-12.5, -20.0, 12.5, 17.0); }, kBackground);
  views::AddPolygonSegments(Record().lines, {-12.5, 12.5, 12.5, -12.5}, {-20.0, -20.0, 17.0, 17.0});
  HorizontalDimension(21.0, -12.5, 12.5, 2.0, kArrow, kArrow);
  VerticalDimension(-18.0, -20.0, 17.0, -20.0, -16.0, kArrow, kArrow);
  // As in the H sections, the line stops at the height's dimension where
  // the picture is small.
  const double end = Record().small ? 18.0 : 25.0;
  CentreLine(-end, 0.0, end, 0.0);
  Arrow(0.0, -12.5, 0.0, 12.5);
  Label(0.0, 22.5, "Width,B", kLargeText);
  HeightLabel(-21.5, -20.0, -20.0, 17.0, kLargeText);
  EndSketch();
}

void DrawOctagonalSectionSketch() {
  BeginSketch();
  const std::array<double, 8> xs = {-18, -7.45584, 7.45584, 18, 18, 7.45584, -7.45584, -18};
  const std::array<double, 8> ys = {7.14518,  17.25,  17.25,  7.14518,
                                    -7.14518, -17.25, -17.25, -7.14518};
  FilledThenOutlined([&] { IGrPolygonSimple(xs, ys, 8); }, kBackground);
  views::AddPolygonSegments(Record().lines, {xs.begin(), xs.end()}, {ys.begin(), ys.end()});
  HorizontalDimension(20.0, -18.0, 18.0, 2.0, kLabelBlue, kLabelBlue);
  CentreLine(-25.0, 0.0, 25.0, 0.0);
  Arrow(0.0, -12.5, 0.0, 12.5);
  Label(0.0, 22.0, "Diameter,D", kMiddleText);
  EndSketch();
}

void DrawHSectionStrongSketch() { DrawHShape(true); }
void DrawHSectionWeakSketch() { DrawHShape(false); }

void DrawPipeSectionSketch() {
  BeginSketch();
  FilledThenOutlined([] { IGrCircle(0.0, 0.0, 19.0); }, kPipeWall);
  FilledThenOutlined([] { IGrCircle(0.0, 0.0, 15.0); }, kBackground);
  CircleSegments(0.0, 0.0, 19.0);
  CircleSegments(0.0, 0.0, 15.0);
  HorizontalDimension(21.0, -19.0, 19.0, 2.0, kBlack, kBlack);
  HorizontalDimension(0.0, -15.0, 15.0, 0.0, kBlack, kBlack, false);
  CentreLine(-25.0, 0.0, 25.0, 0.0);
  Arrow(0.0, -12.5, 0.0, 12.5);
  Label(0.0, 23.0, "Diameter,D1", kPipeText);
  Label(0.0, 2.0, "Diameter,D2", kPipeText);
  EndSketch();
}

void DrawUserSectionSketch() {
  BeginSketch();
  const std::array<double, 7> xs = {-17.5, -2.5, -2.5, 17.5, 17.5, -17.5, -17.5};
  const std::array<double, 7> ys = {15.0, 15.0, 0.0, 0.0, -15.0, -15.0, 15.0};
  IGrColourN(kBlack);
  IGrLineType(0);
  IGrPolyLine(xs, ys, 7);
  views::AddPolygonSegments(Record().lines, {xs.begin(), xs.end() - 1}, {ys.begin(), ys.end() - 1});
  HorizontalDimension(20.0, -17.5, 17.5, 2.0, kLabelBlue, kArrow);
  Arrow(0.0, -12.5, 0.0, 12.5);
  Label(0.0, 21.5, "Width, B", kMiddleText);
  Label(0.0, -4.0, "Perimeter, Ls", kMiddleText);
  Label(0.0, -9.0, "Area, Ab", kMiddleText);
  EndSketch();
}

void DrawSectionSketch(int kind) {
  switch (kind) {
    case 1: DrawCircularSectionSketch(); break;
    case 2: DrawRectangularSectionSketch(); break;
    case 3: DrawOctagonalSectionSketch(); break;
    case 4: DrawHSectionStrongSketch(); break;
    case 5: DrawHSectionWeakSketch(); break;
    case 6: DrawPipeSectionSketch(); break;
    case 7: DrawUserSectionSketch(); break;
    default: break;
  }
}

}  // namespace quelmar
