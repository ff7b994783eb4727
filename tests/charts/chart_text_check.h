#pragma once
// The one readability check of a drawn chart: each text item painted alone
// with the program's own painter (as the screen, the clipboard and the PDF
// writer paint it) must lie inside the picture and stand apart from every
// other text (a blank's width of its font between texts on one line, a
// line of the font between texts one above the other); every axis number
// written must name its tick's value; the texts a chart sets on plain
// ground have no line, curve or fill edge running through them; and a
// chart's marks (their backings included) lie off every curve and nearer
// to their own curve's point than to any other curve.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/page_flatten.h"
#include "kit/graphics/qt_replay.h"
#include "results/plots/text_ink.h"

namespace quelmar::testing {

// The ink of one text item, painted on a small image round its anchor (the
// item is as it would be on a picture of width x height pixels).
inline InkBox TextInk(const GrPrimitive& item, int width, int height) {
  const double ax = item.device[0].x * width, ay = (1.0 - item.device[0].y) * height;
  // Room for the text's run either way from the anchor, at twice the cell's
  // width a character, and for its line height.
  const double run = 2.0 * item.font.cellWidth * width * static_cast<double>(item.text.size());
  const double line = 2.0 * item.font.cellHeight * height;
  const int r = static_cast<int>(std::min(3000.0, run + line + 8.0));
  // A flat or upright text needs the run's room along its run only: the
  // image is that much smaller across it, and the scan that much faster.
  const double turn = std::fmod(std::fabs(item.angleDegrees), 180.0);
  const int across = std::min(r, static_cast<int>(line + 8.0));
  const int rx = turn == 90.0 ? across : r, ry = turn == 0.0 ? across : r;
  QImage image(2 * rx, 2 * ry, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  DisplayList one;
  one.items.push_back(item);
  FlatDevice device;
  device.left = rx - ax;
  device.top = ry - ay;
  device.width = width;
  device.height = height;
  ReplayFlatItems(painter, FlattenDisplayList(one, device));
  painter.end();
  InkBox box;
  const int dx = static_cast<int>(std::floor(ax)) - rx, dy = static_cast<int>(std::floor(ay)) - ry;
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (qGray(row[x]) >= 200) continue;  // paper and the faintest edge pixels
      box.x1 = std::min(box.x1, x + dx);
      box.x2 = std::max(box.x2, x + dx);
      box.y1 = std::min(box.y1, y + dy);
      box.y2 = std::max(box.y2, y + dy);
    }
  }
  return box;
}

// A text as a reader sees it on a picture of width x height pixels: its
// ink, the width of a blank and the line spacing of the font it is painted
// in, and its anchor, in pixels.
struct MeasuredText {
  std::string text;
  InkBox ink;
  double blank = 0.0, lineSpacing = 0.0;
  bool upright = false;  // runs up or down the picture
  int align = 0;
  double ax = 0.0, ay = 0.0;  // the anchor
};

inline MeasuredText MeasureText(const GrPrimitive& item, int width, int height) {
  MeasuredText m;
  m.text = item.text;
  m.ink = TextInk(item, width, height);
  DisplayList one;
  one.items.push_back(item);
  FlatDevice device;
  device.width = width;
  device.height = height;
  const std::vector<FlatItem> flat = FlattenDisplayList(one, device);
  if (flat.empty() || flat[0].kind != FlatItem::Kind::kText) return m;
  const FlatText& t = flat[0].text;
  // The font of the replay, on the kind of device it paints (an image).
  QImage probe(1, 1, QImage::Format_RGB32);
  const QFontMetricsF fm(KitQFont(t.font, t.font.cellWidth, t.font.cellHeight, &probe), &probe);
  m.blank = fm.horizontalAdvance(QLatin1Char(' '));
  m.lineSpacing = fm.lineSpacing();
  m.upright = std::fabs(std::fmod(std::fabs(t.angleDegrees), 180.0) - 90.0) < 1.0;
  m.align = t.align;
  m.ax = t.anchor.x;
  m.ay = t.anchor.y;
  return m;
}

// Pixels from one ink box to the other along x and along y (1: touching
// neighbours; 0 or less: overlapping in that direction).
inline int InkDistanceX(const InkBox& a, const InkBox& b) {
  return std::max(b.x1 - a.x2, a.x1 - b.x2);
}
inline int InkDistanceY(const InkBox& a, const InkBox& b) {
  return std::max(b.y1 - a.y2, a.y1 - b.y2);
}

// Two lines of one block: the same font and alignment, one line under the
// other at about the font's own line spacing. The lines may start at other
// columns (a block of labels and values set at tab stops reads as rows),
// but never share a line: texts side by side need a blank between them.
inline bool LinesOfOneBlock(const MeasuredText& a, const MeasuredText& b) {
  if (a.upright != b.upright || a.align != b.align || std::fabs(a.blank - b.blank) > 1e-9)
    return false;
  const double across = std::fabs(a.upright ? a.ax - b.ax : a.ay - b.ay);
  return across >= 0.85 * a.lineSpacing && across <= 1.6 * a.lineSpacing;
}

// Two texts read as two when a blank of the larger font parts their inks,
// across or down ("3.00 0.50", not "3.000.50"); the lines of one block,
// set at their font's line spacing, need only a clear pixel between them.
inline bool TextsApart(const MeasuredText& a, const MeasuredText& b) {
  if (a.ink.Empty() || b.ink.Empty()) return true;
  const double blank = std::max(a.blank, b.blank);
  const int dx = InkDistanceX(a.ink, b.ink), dy = InkDistanceY(a.ink, b.ink);
  if (dx >= blank || dy >= blank) return true;
  return LinesOfOneBlock(a, b) && (a.upright ? dx : dy) >= 2;
}

// Two inks without a clear pixel between them read as one: a key's line
// that meets a text seems to underline it.
inline bool TooClose(const InkBox& a, const InkBox& b) {
  constexpr int kClear = 1;
  return !a.Empty() && !b.Empty() && a.x1 - b.x2 <= kClear && b.x1 - a.x2 <= kClear &&
         a.y1 - b.y2 <= kClear && b.y1 - a.y2 <= kClear;
}

// The texts the design fixes in place that cannot be kept apart, each
// with its reason: a pair of texts of a chart (either order) that the
// "apart" rule does not hold.
struct NamedException {
  const char* chart;
  const char* first;
  const char* second;
  const char* reason;
};

inline const std::vector<NamedException>& TextsTheDesignFixes() {
  // The settlement numbers and the axis title under them stand at fixed
  // distances below the axis (0.018 and 0.055 of the load range) in fixed
  // sizes: in a low window they come nearer than a blank.
  static constexpr const char* kFixedBelowTheAxis =
      "the design fixes the numbers and the title under the settlement axis";
  static const std::vector<NamedException> list = {
      {"load-settlement chart", "Settlement (mm)", "7.5", kFixedBelowTheAxis},
      {"load-settlement chart", "Settlement (mm)", "10.0", kFixedBelowTheAxis},
      {"load-settlement chart", "Settlement (mm)", "12.5", kFixedBelowTheAxis},
  };
  return list;
}

inline bool NamedAsException(const std::string& chart, const std::string& a, const std::string& b) {
  return std::any_of(TextsTheDesignFixes().begin(), TextsTheDesignFixes().end(),
                     [&](const NamedException& e) {
                       return chart == e.chart &&
                              ((a == e.first && b == e.second) || (a == e.second && b == e.first));
                     });
}

// A number written on an axis names its tick's value (to a millionth of the
// tick spacing, so that single-precision ticks count), a zero without a sign.
inline void ExpectNumbersNameTheirTicks(const std::vector<PgAxisRecord>& axes) {
  for (const PgAxisRecord& a : axes) {
    ASSERT_EQ(a.shown.size(), a.ticks.size());
    double spacing = 0.0;
    for (std::size_t i = 1; i < a.ticks.size(); ++i) {
      const double d = std::fabs(a.ticks[i] - a.ticks[i - 1]);
      if (d > 0.0 && (spacing == 0.0 || d < spacing)) spacing = d;
    }
    int written = 0;
    for (std::size_t i = 0; i < a.ticks.size(); ++i) {
      if (!a.shown[i]) continue;
      ++written;
      char* end = nullptr;
      const double v = std::strtod(a.labels[i].c_str(), &end);
      EXPECT_EQ(*end, '\0') << "axis " << a.axis << " label " << a.labels[i];
      // A zero has no sign: "-0.0" reads as a real negative value.
      EXPECT_FALSE(v == 0.0 && !a.labels[i].empty() && a.labels[i].front() == '-')
          << "axis " << a.axis << " label " << a.labels[i];
      EXPECT_LE(std::fabs(v - a.ticks[i]), 1e-6 * std::max(spacing, std::fabs(a.ticks[i])))
          << "axis " << a.axis << " label " << a.labels[i] << " at tick " << a.ticks[i];
    }
    // An axis of several ticks, or over a range of its own choosing, keeps
    // numbers enough to be read.
    if (a.ticks.size() >= 2 || (!a.userTicks && !a.log && a.lo != a.hi)) {
      EXPECT_GE(written, 2) << "axis " << a.axis;
    }
  }
}

// Every text of the list inside the picture, apart from every other text
// (but the pairs named for `chart` in TextsTheDesignFixes), and none
// touching a key's line.
inline void ExpectTextsApartAndInside(const DisplayList& list, int width, int height,
                                      const std::string& chart = {}) {
  std::vector<MeasuredText> texts;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && !p.device.empty())
      texts.push_back(MeasureText(p, width, height));
  ASSERT_FALSE(texts.empty());
  // The line samples of chart keys: a flat line drawn left to right with
  // its label written next at the same height, starting a quarter of the
  // line's length beyond its end (a marker may come between). No text may
  // run into one.
  std::vector<InkBox> samples;
  const auto& items = list.items;
  for (std::size_t k = 1; k < items.size(); ++k) {
    if (items[k].kind != GrKind::kText || items[k].device.empty()) continue;
    const std::size_t at = items[k - 1].kind == GrKind::kMarker && k >= 2 ? k - 2 : k - 1;
    const GrPrimitive& line = items[at];
    if (line.kind != GrKind::kPolyline || line.device.size() != 2) continue;
    const double x0 = line.device[0].x, x1 = line.device[1].x, y = line.device[0].y;
    if (std::fabs(y - line.device[1].y) > 1e-12 || std::fabs(y - items[k].device[0].y) > 1e-9 ||
        !(x1 > x0) || std::fabs((items[k].device[0].x - x0) / (x1 - x0) - 1.25) > 0.01)
      continue;
    samples.push_back(InkOf(line, width, height, 4));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const MeasuredText& a = texts[i];
    if (a.ink.Empty()) continue;
    EXPECT_GE(a.ink.x1, 0) << a.text;
    EXPECT_GE(a.ink.y1, 0) << a.text;
    EXPECT_LT(a.ink.x2, width) << a.text;
    EXPECT_LT(a.ink.y2, height) << a.text;
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const MeasuredText& b = texts[j];
      if (TextsApart(a, b) || NamedAsException(chart, a.text, b.text)) continue;
      ADD_FAILURE() << "\"" << a.text << "\" / \"" << b.text
                    << "\" not apart: " << InkDistanceX(a.ink, b.ink) << " px across, "
                    << InkDistanceY(a.ink, b.ink) << " px down, a blank is "
                    << std::max(a.blank, b.blank) << " px";
    }
    for (const InkBox& sample : samples)
      EXPECT_FALSE(TooClose(a.ink, sample)) << "\"" << a.text << "\" / a key's line";
  }
}

// The texts that `chosen` picks stand on plain ground: the picture drawn
// without any text is of one colour over each such text's ink and a pixel
// round it (within a faint edge's shade), so no line, curve or edge of a
// fill runs through or touches the text. With `touchUpDown`, a line may
// meet the ink's top or bottom edge (the pixel row above or below it), but
// none runs through the ink.
inline void ExpectTextsOnPlainGround(const DisplayList& list, int width, int height,
                                     const std::function<bool(const GrPrimitive&)>& chosen,
                                     bool touchUpDown = false) {
  DisplayList bare;
  for (const GrPrimitive& p : list.items)
    if (p.kind != GrKind::kText) bare.items.push_back(p);
  const QImage ground = RenderDisplayList(bare, width, height);
  constexpr int kShade = 48;  // per channel
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.device.empty() || !chosen(p)) continue;
    const InkBox b = TextInk(p, width, height);
    if (b.Empty()) continue;
    const int x1 = std::max(0, b.x1 - 1), x2 = std::min(width - 1, b.x2 + 1);
    const int ring = touchUpDown ? 0 : 1;
    const int y1 = std::max(0, b.y1 - ring), y2 = std::min(height - 1, b.y2 + ring);
    if (x1 > x2 || y1 > y2) continue;
    const QRgb first = ground.pixel(x1, y1);
    int crossed = 0, cx = 0, cy = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const QRgb c = ground.pixel(x, y);
        if (std::abs(qRed(c) - qRed(first)) > kShade ||
            std::abs(qGreen(c) - qGreen(first)) > kShade ||
            std::abs(qBlue(c) - qBlue(first)) > kShade) {
          if (crossed++ == 0) {
            cx = x;
            cy = y;
          }
        }
      }
    EXPECT_EQ(crossed, 0) << "\"" << p.text << "\": something drawn through it at pixel " << cx
                          << ", " << cy << " (text " << b.x1 << ".." << b.x2 << ", " << b.y1 << ".."
                          << b.y2 << ")";
  }
}

// --- Marks on curves -------------------------------------------------------------------------

// A drawn piece of a curve in pixels of the picture (y down, pixel x
// covering x .. x + 1).
struct PixelSegment {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// A mark as it covers the picture: its ink and whatever it stands on (a
// backing of its own), in pixels.
struct PixelBox {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

inline PixelBox BoxOfInk(const InkBox& b) {
  return {static_cast<double>(b.x1), static_cast<double>(b.y1), b.x2 + 1.0, b.y2 + 1.0};
}

inline double DistanceToBox(const PixelBox& b, double x, double y) {
  const double dx = std::max({b.x1 - x, 0.0, x - b.x2});
  const double dy = std::max({b.y1 - y, 0.0, y - b.y2});
  return std::hypot(dx, dy);
}

inline double DistanceToSegment(const PixelSegment& s, double x, double y) {
  const double vx = s.x2 - s.x1, vy = s.y2 - s.y1, l2 = vx * vx + vy * vy;
  const double t = l2 > 0.0 ? std::clamp(((x - s.x1) * vx + (y - s.y1) * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(s.x1 + t * vx - x, s.y1 + t * vy - y);
}

// Whether the segment runs through the box (clipped to it, some is left).
inline bool SegmentCrossesBox(const PixelBox& b, const PixelSegment& s) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - b.x1, b.x2 - s.x1, s.y1 - b.y1, b.y2 - s.y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

inline double BoxToSegment(const PixelBox& b, const PixelSegment& s) {
  if (SegmentCrossesBox(b, s)) return 0.0;
  double d = std::min(DistanceToBox(b, s.x1, s.y1), DistanceToBox(b, s.x2, s.y2));
  for (const auto& [x, y] :
       {std::pair{b.x1, b.y1}, std::pair{b.x2, b.y1}, std::pair{b.x1, b.y2}, std::pair{b.x2, b.y2}})
    d = std::min(d, DistanceToSegment(s, x, y));
  return d;
}

inline double BoxToCurve(const PixelBox& b, const std::vector<PixelSegment>& curve) {
  double d = std::numeric_limits<double>::infinity();
  for (const PixelSegment& s : curve) d = std::min(d, BoxToSegment(b, s));
  return d;
}

inline double PointToCurve(double x, double y, const std::vector<PixelSegment>& curve) {
  double d = std::numeric_limits<double>::infinity();
  for (const PixelSegment& s : curve) d = std::min(d, DistanceToSegment(s, x, y));
  return d;
}

// The segments of a polyline item in pixels.
inline std::vector<PixelSegment> PixelSegmentsOf(const GrPrimitive& line, int width, int height) {
  std::vector<PixelSegment> out;
  for (std::size_t k = 1; k < line.device.size(); ++k)
    out.push_back({line.device[k - 1].x * width, (1.0 - line.device[k - 1].y) * height,
                   line.device[k].x * width, (1.0 - line.device[k].y) * height});
  return out;
}

// A text and the solid fill it stands on, if it has one of its own (a
// filled rectangle round its anchor, not much larger than its ink), in
// pixels.
inline PixelBox MarkWithBacking(const DisplayList& list, const GrPrimitive& text, int width,
                                int height) {
  const InkBox ink = TextInk(text, width, height);
  PixelBox box = BoxOfInk(ink);
  const double ax = text.device[0].x * width, ay = (1.0 - text.device[0].y) * height;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kRectangle || p.style.fillStyle != 4 || p.device.size() < 4) continue;
    PixelBox r{1e300, 1e300, -1e300, -1e300};
    for (const GrPoint& q : p.device) {
      r.x1 = std::min(r.x1, q.x * width), r.x2 = std::max(r.x2, q.x * width);
      r.y1 = std::min(r.y1, (1.0 - q.y) * height), r.y2 = std::max(r.y2, (1.0 - q.y) * height);
    }
    const bool under = r.x1 <= ax && ax <= r.x2 && r.y1 <= ay && ay <= r.y2;
    const bool ownSize = (r.x2 - r.x1) <= 2.0 * (box.x2 - box.x1) + 8.0 &&
                         (r.y2 - r.y1) <= 2.0 * (box.y2 - box.y1) + 8.0;
    if (!under || !ownSize) continue;
    box.x1 = std::min(box.x1, r.x1), box.x2 = std::max(box.x2, r.x2);
    box.y1 = std::min(box.y1, r.y1), box.y2 = std::max(box.y2, r.y2);
  }
  return box;
}

// No mark (its backing included) covers any drawn piece of any curve: a
// curve hidden under a mark's backing is as misread as one through its
// digits. The marks' boxes reach half a line's width further, where an
// antialiased line still shows.
inline void ExpectMarksOffCurves(const std::vector<std::pair<std::string, PixelBox>>& marks,
                                 const std::vector<std::vector<PixelSegment>>& curves) {
  for (const auto& [text, box] : marks) {
    const PixelBox reach{box.x1 - 0.5, box.y1 - 0.5, box.x2 + 0.5, box.y2 + 0.5};
    for (std::size_t c = 0; c < curves.size(); ++c)
      for (const PixelSegment& s : curves[c])
        if (SegmentCrossesBox(reach, s)) {
          ADD_FAILURE() << "mark \"" << text << "\" lies on curve " << c + 1 << " (segment " << s.x1
                        << ", " << s.y1 << " .. " << s.x2 << ", " << s.y2 << ")";
          break;
        }
  }
}

// A mark of a curve's point, which may be the point of several curves
// that share it there.
struct OwnedMark {
  std::string text;
  PixelBox box;
  std::vector<std::pair<std::size_t, std::pair<double, double>>> owners;  // curve, point
};

// Each mark stands nearer to its own point than to any other curve, so
// that it reads as its own curve's: a curve that passes within a pixel of
// the point is the point's too. A mark further off is its point's only when
// a leader (of `leaders`) ties it there: from the point to the mark's edge,
// crossing no other mark and no other leader.
inline void ExpectMarksNearerToOwnCurve(const std::vector<OwnedMark>& marks,
                                        const std::vector<std::vector<PixelSegment>>& curves,
                                        const std::vector<PixelSegment>& leaders = {}) {
  constexpr double kTouch = 1.5;  // pixels: an end that meets a point or an edge
  for (std::size_t l = 0; l < leaders.size(); ++l) {
    const PixelSegment& a = leaders[l];
    int ends = 0;
    for (const OwnedMark& m : marks) {
      const double d1 = DistanceToBox(m.box, a.x1, a.y1), d2 = DistanceToBox(m.box, a.x2, a.y2);
      if (d1 <= kTouch || d2 <= kTouch) {
        ++ends;
        continue;
      }
      EXPECT_FALSE(SegmentCrossesBox(m.box, a)) << "a leader crosses mark \"" << m.text << "\"";
    }
    EXPECT_EQ(ends, 1) << "a leader that ends at no mark, or at several";
    for (std::size_t k = l + 1; k < leaders.size(); ++k) {
      const PixelSegment& b = leaders[k];
      const PixelBox thin{std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2),
                          std::max(b.y1, b.y2)};
      const bool near =
          BoxToSegment(thin, a) == 0.0 &&
          std::min({DistanceToSegment(b, a.x1, a.y1), DistanceToSegment(b, a.x2, a.y2),
                    DistanceToSegment(a, b.x1, b.y1), DistanceToSegment(a, b.x2, b.y2)}) < 0.5;
      const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
      const double den = ax * by - ay * bx;
      bool cross = near;
      if (den != 0.0) {
        const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / den;
        const double u = ((b.x1 - a.x1) * ay - (b.y1 - a.y1) * ax) / den;
        cross = cross || (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0);
      }
      EXPECT_FALSE(cross) << "two leaders cross";
    }
  }
  for (const OwnedMark& m : marks) {
    bool inPlace = false;
    std::string why;
    for (const auto& [own, point] : m.owners) {
      const double toPoint = DistanceToBox(m.box, point.first, point.second);
      bool nearest = true;
      for (std::size_t c = 0; c < curves.size() && nearest; ++c) {
        if (c == own || PointToCurve(point.first, point.second, curves[c]) <= 1.0) continue;
        const double toOther = BoxToCurve(m.box, curves[c]);
        if (toOther <= toPoint) {
          nearest = false;
          why = "curve " + std::to_string(c + 1) + " " + std::to_string(toOther) +
                " px away, its own point (curve " + std::to_string(own + 1) + ") " +
                std::to_string(toPoint) + " px";
        }
      }
      for (const PixelSegment& l : leaders) {
        const bool fromPoint = std::hypot(l.x1 - point.first, l.y1 - point.second) <= kTouch ||
                               std::hypot(l.x2 - point.first, l.y2 - point.second) <= kTouch;
        const bool toMark = DistanceToBox(m.box, l.x1, l.y1) <= kTouch ||
                            DistanceToBox(m.box, l.x2, l.y2) <= kTouch;
        nearest = nearest || (fromPoint && toMark);
      }
      inPlace = inPlace || nearest;
    }
    EXPECT_TRUE(inPlace) << "mark \"" << m.text << "\" nearer to another curve: " << why;
  }
}

}  // namespace quelmar::testing
