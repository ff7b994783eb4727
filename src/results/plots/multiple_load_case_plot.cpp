#include "results/plots/multiple_load_case_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/presentation_graphics.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/key_columns.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/result_plot_ids.h"
#include "views/core/ground_profile_layout.h"
#include "views/core/label_placement.h"
#include "views/core/written_numbers.h"

namespace quelmar {

using namespace plots;

namespace {

// A min or max mark: its text at its point of its curve.
struct ExtremeMark {
  std::string Text;
  float Value = 0.0f, Depth = 0.0f;
  int Curve = 0;  // 0-based
};

// The marks' font, as the chart's regular texts; where a mark finds no
// place beside its point it is written smaller, down to 70 % (the digits
// stay about 9 px high on the dialog's 1366 x 768 picture), then tied to
// its point by a leader, and last written in the key under its curve's
// entry: never left out.
constexpr double kMarkFontWidth = 0.018333, kMarkFontHeight = 0.050417;
constexpr double kMarkScales[] = {1.0, 0.85, 0.7};

// A mark written in the key, under the entry of each curve it marks.
struct KeyMark {
  std::string Text;
  std::vector<int> Curves;  // 0-based
};

// The pieces of a drawn curve (points left out break it), in the plot's
// area units.
std::vector<LineSegment> CurveSegments(std::span<const float> xs, std::span<const float> depths) {
  std::vector<LineSegment> lines;
  bool have = false;
  double px = 0.0, py = 0.0;
  for (std::size_t k = 0; k < xs.size() && k < depths.size(); ++k) {
    if (static_cast<double>(xs[k]) >= 0.5 * kMissing) {
      have = false;
      continue;
    }
    double x = 0.0, y = 0.0;
    PgToArea(xs[k], depths[k], x, y);
    if (have) lines.push_back({px, py, x, y});
    px = x, py = y, have = true;
  }
  return lines;
}

// The marks in blue, each beside its own point: nearer to it than to any
// other curve, so that it reads as its curve's, clear of every curve and
// of the frame, and a blank apart from the other marks. Equal values at
// one point are written once, for every curve that has them there. Each
// mark stands on a white backing, so that no grid line runs through its
// digits.
// Returns the marks that found no place by their points, for the key.
std::vector<KeyMark> WriteExtremeMarks(const std::vector<ExtremeMark>& marks,
                                       const std::vector<std::vector<LineSegment>>& curves) {
  double left, bottom, right, top;
  PgCorner(1, left, bottom);
  PgCorner(3, right, top);
  PlacementRoom room;
  room.xl = std::min(left, right), room.xr = std::max(left, right);
  room.yb = std::min(bottom, top), room.yt = std::max(bottom, top);
  room.w = static_cast<int>(std::lround((room.xr - room.xl) * IGrInfo(4)));
  room.h = static_cast<int>(std::lround((room.yt - room.yb) * IGrInfo(5)));
  room.marginPixels = 2.0;
  if (room.w <= 0 || room.h <= 0) {
    std::vector<KeyMark> all;
    for (const ExtremeMark& m : marks) all.push_back({m.Text, {m.Curve}});
    return all;
  }
  // A leader, the last resort, stays short: its mark within five text
  // heights of the point.
  const double ux = (room.xr - room.xl) / room.w;
  double blank = 0.0, blankHeight = 0.0;
  IGrTextExtent(" ", blank, blankHeight);
  const double pixelX = std::fabs(ux), pixelY = std::fabs((room.yt - room.yb) / room.h);
  std::vector<CurveMark> placed;
  std::vector<std::string> texts;
  for (const ExtremeMark& m : marks) {
    double x = 0.0, y = 0.0;
    PgToArea(m.Value, m.Depth, x, y);
    // The same text at the same pixel (a residue of each case at the tip).
    const auto again = std::find_if(placed.begin(), placed.end(), [&](const CurveMark& c) {
      return texts[&c - placed.data()] == m.Text && std::fabs(c.px - x) <= 0.5 * pixelX &&
             std::fabs(c.py - y) <= 0.5 * pixelY;
    });
    if (again != placed.end()) {
      // A constant curve's largest and smallest value are one mark.
      if (std::find(again->curves.begin(), again->curves.end(), m.Curve) == again->curves.end())
        again->curves.push_back(m.Curve);
      continue;
    }
    CurveMark c;
    c.text.x = c.px = x;
    c.text.y = c.py = y;
    IGrTextExtent(m.Text, c.text.length, c.text.height);
    c.curves = {m.Curve};
    placed.push_back(c);
    texts.push_back(m.Text);
  }
  const std::vector<double> scales(std::begin(kMarkScales), std::end(kMarkScales));
  double zero = 0.0, line = 0.0;
  IGrTextExtent("0", zero, line);
  room.leaderPixels = 5.0 * std::fabs(line / ((room.yt - room.yb) / room.h));
  const std::vector<bool> found = PlaceCurveMarks(placed, curves, room, blank / ux, scales);
  UseRgb(kPureBlue);
  IGrLineWidth(1, 1);
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (found[i] && placed[i].tied) {
      const LineSegment& l = placed[i].leader;
      IGrJoin(l.x1, l.y1, l.x2, l.y2);
      // A dot on the point the leader ties the mark to, kept inside the
      // frame (a point on its edge is the head's or the tip's).
      std::array<double, 8> dx{}, dy{};
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4.0;
        dx[k] = std::clamp(l.x1 + 2.0 * pixelX * std::cos(a), room.xl, room.xr);
        dy[k] = std::clamp(l.y1 + 2.0 * pixelY * std::sin(a), room.yb, room.yt);
      }
      IGrFillPattern(kFillSolid);
      IGrPolygonSimple(dx, dy, 8);
      IGrFillPattern(kFillOutline);
    }
  UseRgb(kWhite);
  IGrFillPattern(kFillSolid);
  const double bx = std::fabs(ux), by = std::fabs((room.yt - room.yb) / room.h);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!found[i]) continue;
    PlacedText t = placed[i].text;
    t.length *= placed[i].scale;
    t.height *= placed[i].scale;
    // A pixel round its text: half the room kept from the curves.
    const TextBox b = t.At(t.x, t.y, bx, by);
    IGrRectangle(b.x1, b.y1, b.x2, b.y2);
  }
  IGrFillPattern(kFillOutline);
  UseRgb(kPureBlue);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!found[i]) continue;
    const double s = placed[i].scale;
    if (s != 1.0) WGrTextFont(kFontArial, 0, kMarkFontWidth * s, kMarkFontHeight * s);
    IGrText(placed[i].text.x, placed[i].text.y, texts[i]);
    if (s != 1.0) WGrTextFont(kFontArial, 0, kMarkFontWidth, kMarkFontHeight);
  }
  UseRgb(kBlack);
  std::vector<KeyMark> unplaced;
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (!found[i]) unplaced.push_back({texts[i], placed[i].curves});
  return unplaced;
}

// The key's room: entries start at kKeyLeft, their labels and the lines of
// marks under them kLabelOffset further right (past the line sample), and
// end by kKeyRight; the first row stands a line below kKeyTop, the last no
// lower than kKeyFoot.
constexpr double kKeyLeft = 0.67, kLabelOffset = 0.05, kKeyRight = 0.995;
constexpr double kKeyTop = 0.95, kKeyFoot = 0.075;

// A curve's marks as one line of the key, two blanks apart.
std::string MarksLine(const std::vector<std::string>& marks) {
  std::string line;
  for (const std::string& t : marks) line += (line.empty() ? "" : "  ") + t;
  return line;
}

// The height of the drawing area in pixels (points on a page).
double AreaPixelsHigh() {
  double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;
  IGrAreaInfo(x1, y1, x2, y2);
  return (y2 - y1) * IGrInfo(5);
}

double AreaPixelsWide() {
  double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;
  IGrAreaInfo(x1, y1, x2, y2);
  return (x2 - x1) * IGrInfo(4);
}

// The key's legible floor across, of its own size (0: none).
double KeyWidthFloorScale(double pixelsWide) {
  return pixelsWide > 0.0 ? kKeyCharFloorPixelsWide / (kMarkFontWidth * pixelsWide) : 0.0;
}

// A key in columns: its layout and the line height and blank it was made
// with, at the key's own size.
struct ColumnKey {
  KeyColumns Key;
  double LineHeight = 0.0, Across = 0.0;
};

// The key of more entries than one column holds well (a hundred load
// cases): the entries, each with its line of marks, in as many columns as
// the largest size at or above the profile's legible floor needs, the rows
// a clear line apart. Where the floor holds too few, the first entries that
// fit are listed and the last row says how many of all. Leaves the key's
// own font set.
ColumnKey PlanColumnKey(const MultipleLoadCaseCurveSet& set,
                        const std::vector<std::vector<std::string>>& under, double pixelsHigh) {
  const int count = static_cast<int>(set.Curves.size());
  ColumnKey plan;
  std::vector<int> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(under[static_cast<std::size_t>(i)].empty() ? 1 : 2);
  // The widest text and a blank, in the font of width w and height h.
  const auto widestIn = [&](double w, double h) {
    WGrTextFont(kFontArial, 0, kMarkFontWidth * w, kMarkFontHeight * h);
    double blank = 0.0, unused = 0.0, widest = 0.0;
    IGrTextExtent(" ", blank, unused);
    for (int i = 0; i < count; ++i) {
      double run = 0.0;
      IGrTextExtent(TrimTrailingBlanks(set.Curves[static_cast<std::size_t>(i)].Label), run, unused);
      widest = std::max(widest, run);
      const std::vector<std::string>& marks = under[static_cast<std::size_t>(i)];
      if (!marks.empty()) {
        IGrTextExtent(MarksLine(marks), run, unused);
        widest = std::max(widest, run);
      }
    }
    return widest + blank;
  };
  double unused = 0.0;
  const double widest = widestIn(1.0, 1.0);
  IGrTextExtent("Load Case 0", unused, plan.LineHeight);
  KeyColumnsRoom room;
  room.Width = kKeyRight - kKeyLeft;
  room.Height = kKeyTop - kKeyFoot;
  room.LineHeight = plan.LineHeight;
  room.EntryStart = kLabelOffset;
  room.TextWidth = widest;
  room.MostScale = 1.0;
  room.FloorScale = kProfileTextFloorPixels / (kMarkFontHeight * pixelsHigh);
  room.WidthFloorScale = KeyWidthFloorScale(AreaPixelsWide());
  plan.Key = LayOutKeyColumns(lines, room);
  // A font made narrower than its height runs wider than in proportion:
  // laid out again with the texts as that font writes them.
  for (int again = 0; again < 3; ++again) {
    const double written = widestIn(plan.Key.WidthScale, plan.Key.Scale);
    const double expected = room.TextWidth * plan.Key.WidthScale;
    if (!(written > expected) || !(expected > 0.0)) break;
    room.TextWidth *= written / expected;
    plan.Key = LayOutKeyColumns(lines, room);
  }
  WGrTextFont(kFontArial, 0, kMarkFontWidth, kMarkFontHeight);
  plan.Across = room.Width / plan.Key.Columns;
  return plan;
}

void DrawColumnKey(const MultipleLoadCaseCurveSet& set,
                   const std::vector<std::vector<std::string>>& under, const ColumnKey& plan) {
  const KeyColumns& key = plan.Key;
  const double s = key.Scale, height = plan.LineHeight * s, step = kKeyRowSpacing * height;
  WGrTextFont(kFontArial, 0, kMarkFontWidth * key.WidthScale, kMarkFontHeight * s);
  const int listed = static_cast<int>(key.Column.size());
  for (int i = 0; i < listed; ++i) {
    const double x = kKeyLeft + key.Column[static_cast<std::size_t>(i)] * plan.Across;
    const double y = kKeyTop - height - key.Row[static_cast<std::size_t>(i)] * step;
    PgLegendEntry(i + 1, x, y, set.Curves[static_cast<std::size_t>(i)].Label);
    const std::vector<std::string>& marks = under[static_cast<std::size_t>(i)];
    if (marks.empty()) continue;
    UseRgb(kPureBlue);
    IGrText(x + kLabelOffset, y - step, MarksLine(marks));
    UseRgb(kBlack);
  }
  if (!key.Complete) {
    const double x = kKeyLeft + (key.Columns - 1) * plan.Across;
    const double y = kKeyTop - height - (key.Rows - 1) * step;
    UseRgb(kBlack);
    IGrText(x, y, "Listed: " + std::to_string(listed) + " of " + std::to_string(set.Curves.size()));
  }
  WGrTextFont(kFontArial, 0, kMarkFontWidth, kMarkFontHeight);
}

// The key: one entry per curve down the key area, and under the entry of a
// curve whose marks found no place by their points a line of those marks,
// in blue as on the chart. Rows a measured label height apart where they
// fit, the first a line below the title's band; where the rows (entries and
// lines of marks together) do not fit so, the key is written smaller until
// they do, so that no row runs into the next; where that would take it
// below the legible floor, or columns hold it larger, it is set in columns.
void DrawKey(const MultipleLoadCaseCurveSet& set, const std::vector<KeyMark>& keyMarks) {
  const int count = static_cast<int>(set.Curves.size());
  std::vector<std::vector<std::string>> under(static_cast<std::size_t>(count));
  for (const KeyMark& k : keyMarks)
    for (int c : k.Curves)
      if (c >= 0 && c < count) under[static_cast<std::size_t>(c)].push_back(k.Text);
  int lines = count;
  for (const auto& u : under) lines += u.empty() ? 0 : 1;
  // The marks' line starts under the entry's label; a label too long for
  // the key area writes the key smaller.
  constexpr double kLabelStart = kKeyLeft + kLabelOffset;
  double widest = 0.0, unused = 0.0;
  for (const MultipleLoadCaseCurve& c : set.Curves) {
    double w = 0.0;
    IGrTextExtent(TrimTrailingBlanks(c.Label), w, unused);
    widest = std::max(widest, w);
  }
  double fit =
      kLabelStart + widest > kKeyRight && widest > 0.0 ? (kKeyRight - kLabelStart) / widest : 1.0;
  WGrTextFont(kFontArial, 0, kMarkFontWidth * fit, kMarkFontHeight * fit);
  double length = 0.0, height = 0.0;
  IGrTextExtent("Load Case 0", length, height);
  const double room = (0.975 - 0.075) / std::max(lines, 1);
  if (height > 0.0 && 1.1 * height > room) {
    fit *= room / (1.1 * height);
    WGrTextFont(kFontArial, 0, kMarkFontWidth * fit, kMarkFontHeight * fit);
    IGrTextExtent("Load Case 0", length, height);
    // Squeezed rows (not a label's width alone) take columns where the
    // squeeze goes below the legible floor, or where columns hold every
    // entry larger, a clear line apart.
    const double pixelsHigh = AreaPixelsHigh();
    if (pixelsHigh > 0.0) {
      const ColumnKey plan = PlanColumnKey(set, under, pixelsHigh);
      const bool belowFloor = kMarkFontHeight * fit * pixelsHigh < kProfileTextFloorPixels ||
                              fit < KeyWidthFloorScale(AreaPixelsWide());
      if (belowFloor || (plan.Key.Complete && plan.Key.Columns > 1)) {
        DrawColumnKey(set, under, plan);
        return;
      }
      WGrTextFont(kFontArial, 0, kMarkFontWidth * fit, kMarkFontHeight * fit);
    }
  }
  const double step = std::min(std::max(0.04, 1.1 * height), room);
  const double first = std::max(0.95 - height, 0.075 + (lines - 1) * step);
  double y = std::min(0.95, first);
  double blank = 0.0;
  IGrTextExtent(" ", blank, unused);
  for (int i = 1; i <= count; ++i) {
    PgLegendEntry(i, 0.67, y, set.Curves[i - 1].Label);
    y -= step;
    const std::vector<std::string>& marks = under[static_cast<std::size_t>(i - 1)];
    if (marks.empty()) continue;
    std::string line;
    for (const std::string& t : marks) line += (line.empty() ? "" : "  ") + t;
    double run = 0.0;  // in the key's font
    IGrTextExtent(line, run, unused);
    // Smaller where the line would run past the key's edge.
    double shrink = 1.0;
    for (const double s : kMarkScales) {
      shrink = s;
      if (kLabelStart + run * s <= kKeyRight) break;
    }
    if (kLabelStart + run * shrink > kKeyRight && run > 0.0)
      shrink = (kKeyRight - kLabelStart) / run;
    const double scale = fit * shrink;
    WGrTextFont(kFontArial, 0, kMarkFontWidth * scale, kMarkFontHeight * scale);
    UseRgb(kPureBlue);
    double x = kLabelStart;
    for (const std::string& t : marks) {
      IGrText(x, y, t);
      double w = 0.0;
      IGrTextExtent(t, w, unused);
      x += w + 2.0 * blank * shrink;
    }
    UseRgb(kBlack);
    WGrTextFont(kFontArial, 0, kMarkFontWidth * fit, kMarkFontHeight * fit);
    y -= step;
  }
  WGrTextFont(kFontArial, 0, kMarkFontWidth, kMarkFontHeight);
}

}  // namespace

void DrawMultipleLoadCaseChart(const MultipleLoadCaseCurveSet& set, int quantity,
                               const ResultAxisLevelTable& levels, int unitSystem,
                               int showMinMaxLocation) {
  const int count = static_cast<int>(set.Curves.size());
  const int n = set.Rows;
  if (count < 1 || n < 1) return;
  GraphicsSetting3 setting(3);
  float dmax = 0.0f;
  for (const MultipleLoadCaseCurve& c : set.Curves)
    for (float d : c.Depths) dmax = std::max(dmax, d);
  PgNewPlot(kPgLines, count, n, 0, 1);
  PgMissingValue(kMissing, 1);
  for (int i = 1; i <= count; ++i) {
    const MultipleLoadCaseCurve& c = set.Curves[i - 1];
    PgDataStyle(i, c.LineType, 0, 0, c.Colour, c.Colour, c.Thickness > 0 ? c.Thickness : 0);
  }
  const std::array<float, 7> l = MultipleChartLevels(levels, quantity, unitSystem);
  PgArea(0.10, 0.075, 0.65, 0.95);
  PgKeyArea(0.65, 0.075, 0.995, 0.975);
  PgUnits(l[0], dmax, l[6], 0.0);

  WGrTextFont(kFontArial, 1, kMarkFontWidth, kMarkFontHeight);
  UseRgb(kBlack);
  PgTitle(1, MultipleChartTitle(set.Minimum, set.Maximum), "C", 0.5);
  PgTitle(2, KitText(MultipleChartValueTitle(quantity, unitSystem)), "C", kCentred);
  PgTitle(3, DepthAxisTitle(unitSystem), "C9", kCentred);
  WGrTextFont(kFontArial, 0, kMarkFontWidth, kMarkFontHeight);

  PgAxisScale(1, "LIN");
  PgAxisScale(2, "LIN");
  PgFrame();
  PgCrossing(1, dmax);
  PgUserTicks(1, std::span<const float>(l), 7);
  PgDecimals(1, -1);
  PgDrawAxis(1, "NT");
  PgGridLines(1, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgCrossing(2, l[0]);
  PgDecimals(2, -1);
  PgDrawAxis(2, "NT");
  PgGridLines(2, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgFrame();

  std::vector<ExtremeMark> marks;
  std::vector<std::vector<LineSegment>> curves(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const MultipleLoadCaseCurve& c = set.Curves[i - 1];
    const int m = std::min(c.PointCount, n);
    if (m < 1) continue;
    const std::vector<float> xs = ClipToLevels(c.Values, m, l[0], l[6]);
    PgDrawSet(i);
    PgNextSet(std::span<const float>(xs), std::span<const float>(c.Depths).first(m), m);
    if (showMinMaxLocation != 1) continue;
    curves[i - 1] = CurveSegments(xs, std::span<const float>(c.Depths).first(m));
    // A mark is its curve's value, a result's or a user series' alike.
    if (const auto at = CurveExtremes(c.Values, m, l[0], l[6]))
      for (int k : {at->MaxIndex, at->MinIndex})
        marks.push_back({ExtremeMarkText(c.Values[k]), c.Values[k], c.Depths[k], i - 1});
  }
  const std::vector<KeyMark> keyMarks =
      marks.empty() ? std::vector<KeyMark>{} : WriteExtremeMarks(marks, curves);
  DrawKey(set, keyMarks);
  PgMissingValue(kMissing, 0);
}

namespace {

// Steps 1 to 10 of both routines: the rows, the flags and the curve set.
MultipleLoadCaseCurveSet CurvesFromDialog(MultipleLoadCaseSources& src, int& quantity) {
  WDialogLoad(kMultipleLoadCaseDialog);
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogTitle(2016);
  ModelStore& store = src.Store;
  const int n = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  std::vector<MultipleLoadCaseRow> rows(static_cast<std::size_t>(n));
  for (int r = 1; r <= n; ++r) {
    std::string label;
    WGridGetCellString(kMultipleLoadCaseGrid, 1, r, label);
    rows[r - 1].Label = label.substr(0, std::min<std::size_t>(label.size(), 35));
  }
  quantity = 1;
  WDialogGetMenu(kMultipleQuantityCombo, quantity);
  for (int r = 1; r <= n; ++r) {
    int on = 0;
    WGridGetCellCheckBox(kMultipleLoadCaseGrid, 2, r, on);
    rows[r - 1].Ticked = on;
    store.PlotSelection.Selected(r) = on;
  }
  return BuildMultipleLoadCaseCurves(store, src.Units, rows, quantity, src.User);
}

void PutExtremes(const MultipleLoadCaseCurveSet& set) {
  WDialogSelect(kMultipleLoadCaseDialog);
  // The fields write "(F13.4)": a small negative extreme is no "-0.0000".
  WDialogPutDouble(kMultipleMinField, UnsignedIfWrittenZero(set.Minimum, "(F13.4)"));
  WDialogPutDouble(kMultipleMaxField, UnsignedIfWrittenZero(set.Maximum, "(F13.4)"));
}

}  // namespace

bool DrawMultipleLoadCasePlot(MultipleLoadCaseSources& src) {
  int quantity = 1;
  const MultipleLoadCaseCurveSet set = CurvesFromDialog(src, quantity);
  if (set.BaseCurves < 1) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "No load case has been selected for the plot. Please select at least one load case "
                "to continue.",
                "Warning");
    return false;
  }
  IGrSelect(3, kMultiplePicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  DrawMultipleLoadCaseChart(set, quantity, src.Store.AxisLevels, src.Store.Options.UnitSystem,
                            src.ShowMinMaxLocation);
  PutExtremes(set);
  return true;
}

bool CopyMultipleLoadCasePlot(MultipleLoadCaseSources& src) {
  int quantity = 1;
  const MultipleLoadCaseCurveSet set = CurvesFromDialog(src, quantity);
  if (set.BaseCurves < 1) return false;
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  DrawMultipleLoadCaseChart(set, quantity, src.Store.AxisLevels, src.Store.Options.UnitSystem,
                            src.ShowMinMaxLocation);
  PutExtremes(set);
  return true;
}

}  // namespace quelmar
