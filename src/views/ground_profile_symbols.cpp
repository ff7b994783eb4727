/*
 * Draws the load, support and soil-spring symbols of the ground profile, and the cone-resistance
 * curve with its axis, title and legend, into the current graphics target. Each symbol drawer
 * turns a depth into an elevation by subtracting it from the frame's top level, sets its own
 * colour and line style, and builds its shape from fractions of the frame's half width, band unit
 * or span. For the CPT picture, one label step scales both the axis numbers and the curve, so the
 * two must take it from the same function. Text is measured in the font currently set, so the font
 * has to be chosen before anything is measured.
 */
#include "views/ground_profile_symbols.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_queries.h"
#include "views/drawing_helpers.h"
#include "views/core/ground_profile_layout.h"
#include "views/core/ground_profile_texts.h"
#include "views/profile_kit_gauge.h"

namespace quelmar {

using namespace views;

namespace {

constexpr int kLoadBlue = KitRgb(0, 128, 255);
constexpr int kMagenta = KitRgb(255, 0, 255);
constexpr int kStrutGreen = KitRgb(0, 128, 0);
constexpr int kLineLoadBlue = KitRgb(0, 102, 204);

// 0.1 H x value / largest; 0 when there is no largest to scale by.
float ArrowLength(const GroundProfileFrame& f, float value, float largest) {
  // Written as a negated comparison so that a NaN `largest` is refused too. Callers take the 0 as
  // "draw nothing".
  if (!(largest > 0.0f) || !std::isfinite(largest) || !std::isfinite(value)) return 0.0f;
  return 0.1f * f.HalfWidth * value / largest;
}

// Line type and width are part of the target's state, so each symbol sets them again rather than
// inherit what an earlier drawing left.
void SymbolStyle(int rgb, int width) {
  UseColour(rgb);
  IGrLineWidth(width);
  IGrLineType(0);
}

}  // namespace

// The head's tip touches the pile axis and the shaft runs away from it. With H = 50 and the
// largest force, L is 5: the head spans x = -1.5 to 0 and the shaft ends at -6.5. A negative force
// gives a negative L, which mirrors the arrow to the right of the pile.
void DrawPointLoadSymbols(const GroundProfileFrame& f, float depth, float force, float largest,
                          ArrowHeads heads) {
  const float L = ArrowLength(f, force, largest);
  if (L == 0.0f) return;
  const float y = f.TopLevel - depth;
  SymbolStyle(kLoadBlue, 1);
  SolidTriangle(0.0, y, -0.3f * L, y + 0.005f * f.Span, -0.3f * L, y - 0.005f * f.Span,
                heads == ArrowHeads::kOutlined);
  Line(-0.3f * L, y, -1.3f * L, y);
}

// No magnitude is passed in, so the symbol has one size and one sense of rotation and marks only
// where a moment acts. The head sits at x = r, where the arc starts.
void DrawPointMomentSymbols(const GroundProfileFrame& f, float depth, ArrowHeads heads) {
  const float y = f.TopLevel - depth;
  const float r = 0.15f * f.BandUnit;
  SymbolStyle(kLoadBlue, 1);
  OutlineArc(0.0, y, r, 0.0, 225.0);
  SolidTriangle(1.2f * r, y, r, y - 0.3f * r, 0.8f * r, y, heads == ArrowHeads::kOutlined);
}

void DrawSurchargeSymbols(const GroundProfileFrame& f, float depth, ArrowHeads heads) {
  // Shares of H, 0.175 apart. The bar drawn after the loop runs from the first to the last of
  // them, so its two ends must change together with this table.
  static constexpr float kPositions[11] = {-0.85f, -0.675f, -0.5f, -0.325f, -0.15f, 0.025f,
                                           0.2f,   0.375f,  0.55f, 0.725f,  0.9f};
  const float y = f.TopLevel - depth;
  const float half = 0.035f * f.BandUnit;
  SymbolStyle(kLoadBlue, 1);
  const float bar = y + kSurchargeArrowShare * f.Span;
  for (float m : kPositions) {
    const float x = f.HalfWidth * m;
    Line(x, y, x, bar);
    SolidTriangle(x, y, x - half, y + 0.01f * f.Span, x + half, y + 0.01f * f.Span,
                  heads == ArrowHeads::kOutlined);
  }
  Line(-0.85f * f.HalfWidth, bar, 0.9f * f.HalfWidth, bar);
}

void DrawDisplacementLoadSymbols(const GroundProfileFrame& f, float depth, float displacement,
                                 float largest, ArrowHeads heads) {
  const float L = ArrowLength(f, displacement, largest);
  if (L == 0.0f) return;
  const float y = f.TopLevel - depth;
  SymbolStyle(kMagenta, 1);
  SolidTriangle(0.0, y, -0.4f * L, y + 0.006f * f.Span, -0.4f * L, y - 0.006f * f.Span,
                heads == ArrowHeads::kOutlined);
  // Two parallel shafts, 0.003 of the span apart, distinguish a prescribed displacement from a
  // point load's single shaft.
  Line(-0.4f * L, y - 0.0015f * f.Span, -1.4f * L, y - 0.0015f * f.Span);
  Line(-0.4f * L, y + 0.0015f * f.Span, -1.4f * L, y + 0.0015f * f.Span);
}

void DrawStrutSymbols(const GroundProfileFrame& f, float depth) {
  const float y = f.TopLevel - depth;
  const float x = 0.1f * f.HalfWidth;
  SymbolStyle(kStrutGreen, 2);
  Line(0.0, y, x, y);
  Line(x, y + 0.015f * f.Span, x, y - 0.015f * f.Span);
  // Back to width 1, so that the thicker line stays with this symbol.
  IGrLineWidth(1);
}

void DrawRotationalSpringSymbols(const GroundProfileFrame& f, float depth) {
  const float y = f.TopLevel - depth;
  SymbolStyle(kStrutGreen, 1);
  // A spiral of half circles, each radius 0.75 of the one before: the
  // first is the lower half left of the pile, and each next one turns back
  // from the end the one before reached.
  float r = 0.015f * f.HalfWidth;
  float cx = -2.0f * r;
  float start = 180.0f;
  for (int i = 0; i < 4; ++i) {
    OutlineArc(cx, y, r, start, 180.0);
    const float next = 0.75f * r;
    if (start == 180.0f) {
      // The next arc shares the left end of this one. With H = 50 the first arc has radius 0.75
      // about -1.5 and reaches from -2.25 to -0.75; the next has radius 0.5625 about -1.6875 and
      // starts again at -2.25. The other branch does the same at the right end.
      cx = (cx - r) + next;
      start = 0.0f;
    } else {
      cx = (cx + r) - next;
      start = 180.0f;
    }
    r = next;
  }
  // Joins the spiral to the pile: the first arc's right end is at -2r + r, which is -0.015 H.
  Line(-0.015f * f.HalfWidth, y, 0.0, y);
}

void DrawSoilSpringSymbols(const GroundProfileFrame& f, float depth) {
  const float y = f.TopLevel - depth;
  const float a = 0.005f * f.HalfWidth;
  SymbolStyle(kBlack, 1);
  // Steps of a zigzag, each from the point before. The dy add up to 0, so the spring ends at the
  // level it started from, and the dx add up to 14a, or 0.07 H. Changed steps must keep the dy sum
  // at 0 for the end plate to sit on the spring's level.
  const float dx[] = {2 * a, a, 2 * a, 2 * a, 2 * a, 2 * a, a, 2 * a};
  const float dy[] = {0, a, -2 * a, 2 * a, -2 * a, 2 * a, -a, 0};
  float x = 0.0f;
  float yy = y;
  IGrMoveTo(x, yy);
  for (int i = 0; i < 8; ++i) {
    x += dx[i];
    yy += dy[i];
    IGrLineTo(x, yy);
  }
  IGrLineWidth(2);
  Line(x, yy + 0.5f * a, x, yy - 0.5f * a);
  IGrLineWidth(1);
}

void DrawLineLoadSymbols(const GroundProfileFrame& f, float upperDepth, float upperIntensity,
                         float lowerDepth, float lowerIntensity, float largest, ArrowHeads heads) {
  const float Lu = ArrowLength(f, upperIntensity, largest);
  const float Ll = ArrowLength(f, lowerIntensity, largest);
  // One intensity of 0 is still drawn: its arrow is left out and the closing line runs to the pile
  // axis there, which gives a triangular load.
  if (Lu == 0.0f && Ll == 0.0f) return;
  const float yu = f.TopLevel - upperDepth;
  const float yl = f.TopLevel - lowerDepth;
  SymbolStyle(kLineLoadBlue, 1);
  const auto arrow = [&](float L, float y, bool outlined) {
    if (L == 0.0f) return;
    SolidTriangle(0.0, y, -0.2f * L, y + 0.004f * f.Span, -0.2f * L, y - 0.004f * f.Span, outlined);
    Line(-0.2f * L, y, -1.2f * L, y);
  };
  arrow(Lu, yu, heads == ArrowHeads::kOutlined);
  arrow(Ll, yl, false);
  // Joins the tails of the two arrows, so the 1.2 must match the shaft length in `arrow`.
  Line(-1.2f * Lu, yu, -1.2f * Ll, yl);
}

// The step is a fifth of the first bound that holds qmax, so the axis's five intervals cover the
// curve: a qmax of 12 falls under 15 and gives 3, with numbers from 0 to 15. The bounds must stay
// in ascending order, since the first match wins. Above 500 the step stays at 200.
float CptAxisLabelStep(float qmax) {
  static constexpr float kBounds[][2] = {{1, 0.2f}, {5, 1},    {10, 2},   {15, 3},   {20, 4},
                                         {25, 5},   {30, 6},   {35, 7},   {40, 8},   {45, 9},
                                         {50, 10},  {100, 20}, {150, 30}, {200, 40}, {250, 50},
                                         {300, 60}, {350, 70}, {400, 80}, {450, 90}, {500, 100}};
  for (const auto& b : kBounds)
    if (qmax <= b[0]) return b[1];
  return 200.0f;
}

// Finds the smallest k for which every k-th number, counted from the first, fits without crowding.
// `spacing` is the distance between neighbouring centres, in the units of the text extents. With
// spacing 5, widths of 6 and a digit of 1, k = 1 fails (5 < 6.5) and k = 2 passes (10), so numbers
// 0, 2 and 4 of six are written. At k = n no pair is left to test, so the search ends there at the
// latest.
std::vector<bool> WrittenAxisNumbers(const std::vector<std::string>& numbers, double spacing) {
  const std::size_t n = numbers.size();
  std::vector<double> widths(n, 0.0);
  double height = 0.0;
  for (std::size_t i = 0; i < n; ++i) IGrTextExtent(numbers[i], widths[i], height);
  // Neighbours keep half a digit apart.
  double digit = 0.0, unused = 0.0;
  IGrTextExtent("0", digit, unused);
  const double gap = 0.5 * digit;
  for (std::size_t k = 1; k <= std::max<std::size_t>(n, 1); ++k) {
    bool apart = true;
    for (std::size_t i = k; i < n && apart; i += k)
      apart = k * spacing >= 0.5 * (widths[i - k] + widths[i]) + gap;
    if (!apart) continue;
    std::vector<bool> written(n, false);
    for (std::size_t i = 0; i < n; i += k) written[i] = true;
    return written;
  }
  return std::vector<bool>(n, true);
}

namespace {

// The width of a blank of the current font, carried over to user units
// along y by the target's pixels.
double BlankAlongY() {
  // The blank's width is the difference between the two extents, which cancels the letters.
  double spaced = 0.0, tight = 0.0, h = 0.0;
  IGrTextExtent("n n", spaced, h);
  IGrTextExtent("nn", tight, h);
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  const double wide = (ax2 - ax1) * IGrInfo(4), high = (ay2 - ay1) * IGrInfo(5);
  if (!(wide > 0.0) || !(high > 0.0) || xr == xl) return 0.0;
  // From x units to pixels, then one pixel more, then to y units. A blank of 1 in an x range of
  // 100 over 800 pixels is 8 pixels; 9 pixels of 600 in a y range of 12 give 0.18.
  const double pixels = std::max(0.0, spaced - tight) / std::fabs(xr - xl) * wide;
  return (pixels + 1.0) / high * std::fabs(yt - yb);
}

}  // namespace

void CptProfilePoints(const GroundProfileFrame& f, const ModelStore& store, const UnitTable& units,
                      std::vector<double>& xs, std::vector<double>& ys) {
  const CptAnalysisProfile& cpt = store.CptProfile;
  const float factor = static_cast<float>(units.ConeResistanceToDisplay);
  const float qmax = static_cast<float>(cpt.MaxQc) * factor;
  const float step = CptAxisLabelStep(qmax);
  int n = cpt.PointCount;
  if (n > kMaxCptReadings) n = kMaxCptReadings;
  // A negative count would become a huge size in the conversion below.
  if (n < 0) n = 0;
  xs.assign(static_cast<std::size_t>(n), 0.0);
  ys.assign(static_cast<std::size_t>(n), 0.0);
  const float length = static_cast<float>(units.LengthToDisplay);
  for (int i = 1; i <= n; ++i) {
    float q = static_cast<float>(cpt.Qc(i)) * factor;
    // Negative and NaN readings are drawn at 0.
    if (!(q > 0.0f)) q = 0.0f;
    if (q > qmax) q = qmax;
    // One label step is 0.1 H, the spacing of the grid uprights. With H = 50 and a step of 3, a
    // reading of 6 lands at x = 10, on the upright numbered 6.
    xs[static_cast<std::size_t>(i - 1)] = 0.1f * f.HalfWidth * q / step;
    ys[static_cast<std::size_t>(i - 1)] =
        f.TopLevel - static_cast<float>(cpt.Depth(i) + cpt.TopDepth) * length;
  }
}

// Uprights as boxes of no width, in axis order: the CPT drawing looks them up by the index of
// their number, so there must be one for each k from 0 to 5.
std::vector<GapBox> CptGridUprights(const GroundProfileFrame& f) {
  const float yb = f.TopLevel - f.DepthExtent;
  std::vector<GapBox> lines;
  for (int k = 0; k <= 5; ++k) {
    const float x = 0.1f * static_cast<float>(k) * f.HalfWidth;
    lines.push_back({x, yb, x, yb + f.DepthExtent});
  }
  return lines;
}

void DrawCptProfileInView(const GroundProfileFrame& f, const ModelStore& store,
                          const UnitTable& units, int profileColour, std::string_view soundingName,
                          std::string_view headMomentText, double headMomentLevel,
                          const std::vector<GapBox>& besideColumn) {
  const CptAnalysisProfile& cpt = store.CptProfile;
  const float factor = static_cast<float>(units.ConeResistanceToDisplay);
  const float qmax = static_cast<float>(cpt.MaxQc) * factor;
  const float step = CptAxisLabelStep(qmax);
  const float D = f.DepthExtent;
  const float yb = f.TopLevel - D;

  IGrLineWidth(1);
  ArialFont(kProfileTextWidth * f.TextFactor, kProfileTextHeight * f.TextFactor);
  std::vector<std::string> numbers;
  for (int k = 0; k <= 5; ++k)
    numbers.emplace_back(TrimBlanks(IDoubleToString(static_cast<float>(k) * step, "(F11.1)")));
  const std::vector<bool> written = WrittenAxisNumbers(numbers, 0.1 * f.HalfWidth);
  // The numbers stand clear below the ticks' ends.
  double digit = 0.0, height = 0.0;
  IGrTextExtent("0", digit, height);
  // Elevations grow upwards, so the smaller value is the lower place: large text pushes the
  // numbers further down. This must be worked out before `height` is reused for other measurements
  // below.
  const float numbersAt =
      std::min(yb - 0.0275f * D, static_cast<float>(yb - 0.015f * D - 0.9 * height));
  const std::vector<GapBox> uprights = CptGridUprights(f);
  for (int k = 0; k <= 5; ++k) {
    const GapBox& upright = uprights[static_cast<std::size_t>(k)];
    const double x = upright.x1;
    UseColour(kBlack);
    IGrLineType(0);
    IGrTextAlign(1);
    // A number left out for lack of room still gets its tick and its grid line.
    if (written[static_cast<std::size_t>(k)])
      IGrNumber(x, numbersAt, static_cast<float>(k) * step, "(F11.1)");
    Line(x, yb, x, yb - 0.015f * D);
    UseColour(kLightGrey);
    IGrLineType(k == 0 || k == 5 ? 0 : 4);
    Line(x, upright.y1, x, upright.y2);
  }
  IGrLineType(0);
  UseColour(kBlack);
  // The axis title ends left of the axis's first number; on a narrow
  // picture it is made smaller, to the legible floor, to stay inside.
  const KitGauge g(f);
  const ProfileFont standard = StandardProfileFont(f);
  const std::string title =
      "Cone tip resistance, qc (" + KitUnitLabel(units.ConeResistanceLabel) + ")";
  double first = 0.0;
  g.Extent(standard, numbers[0], first, height);
  // The first number is centred on x = 0, so half of it reaches left of the axis; the title ends a
  // blank beyond that, or at -0.05 H if that is further left.
  const double titleRight =
      std::min<double>(-0.05f * f.HalfWidth, -0.5 * first - BlankWidth(g, standard));
  const ProfileFont titleFont =
      standard.Scaled(ScaleToFitWidth(g, standard, title, titleRight - PictureLeftEdge(g)));
  ArialFont(titleFont.width, titleFont.height);
  TextAt(titleRight, yb - 0.025f * D, title, 2);
  ArialFont(standard.width, standard.height);

  std::vector<double> xs, ys;
  CptProfilePoints(f, store, units, xs, ys);
  const int n = static_cast<int>(xs.size());
  UseColour(profileColour);
  if (n >= 2) IGrPolyLine(xs, ys, n);

  // The sounding's name made smaller, to the legible floor, where it would
  // run past the picture's edge, or near the entries beside the column past
  // its side; at the floor the legend moves left.
  const std::string name(TrimBlanks(soundingName));
  const double blank = BlankWidth(g, standard), textLeft = 0.625 * f.HalfWidth;
  double nameHeight = 0.0;
  {
    double w = 0.0;
    g.Extent(standard, name, w, nameHeight);
  }
  const auto nearEntries = [&](double row) {
    const double reach = 0.5 * nameHeight + ClearanceY(g, standard);
    return std::any_of(besideColumn.begin(), besideColumn.end(), [&](const GapBox& b) {
      // A box may give its two levels in either order. Boxes that only touch the band around the
      // row do not count as near.
      return std::min(b.y1, b.y2) < row + reach && std::max(b.y1, b.y2) > row - reach;
    });
  };
  double length = 0.0;
  // Measured while the standard font is set; the name's smaller font is selected only after the
  // loop.
  if (!headMomentText.empty()) IGrTextExtent(headMomentText, length, height);
  float yl = f.TopLevel + 0.05f * f.Span;
  ProfileFont nameFont = standard;
  double shift = 0.0;
  // Twice: a legend moved left may meet the moment's text, and one moved
  // up may leave the entries.
  for (int pass = 0; pass < 2; ++pass) {
    const double edge = nearEntries(yl) ? std::min(PictureRightEdge(g), 0.9 * f.HalfWidth - blank)
                                        : PictureRightEdge(g);
    nameFont = standard.Scaled(ScaleToFitWidth(g, standard, name, edge - textLeft));
    double nameWidth = 0.0;
    g.Extent(nameFont, name, nameWidth, height);
    // What still sticks out past the edge after shrinking; the line sample and the name both move
    // left by this much, keeping their distance.
    shift = std::max(0.0, textLeft + nameWidth - edge);
    if (!headMomentText.empty()) {
      // The moment's text starts at 0.065 H; a line above it and a blank of
      // the font between the two.
      const float row = static_cast<float>(headMomentLevel);
      const double apart = nameHeight + BlankAlongY();
      // The legend moves only if the text reaches the line sample and the rows are too close. With
      // H = 50 and no shift, a text 20 long ends at 23.25, past the sample's start at 22.5. The
      // move is upwards even when the legend was below the text.
      if (0.065 * f.HalfWidth + length > 0.45 * f.HalfWidth - shift && std::fabs(yl - row) < apart)
        yl = row + static_cast<float>(apart);
    }
  }
  Line(0.45f * f.HalfWidth - shift, yl, 0.6f * f.HalfWidth - shift, yl);
  UseColour(kBlack);
  ArialFont(nameFont.width, nameFont.height);
  TextAt(textLeft - shift, yl, name, 0);
  ArialFont(standard.width, standard.height);
}

}  // namespace quelmar
