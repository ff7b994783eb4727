#pragma once
// The one readability check of a drawn chart: each text item painted alone
// with the program's own painter (as the screen, the clipboard and the PDF
// writer paint it) must lie inside the picture and keep a clear pixel from
// every other text; every axis number written must name its tick's value;
// and the texts a chart sets on plain ground have no line, curve or fill
// edge running through them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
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
  QImage image(2 * r, 2 * r, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  DisplayList one;
  one.items.push_back(item);
  FlatDevice device;
  device.left = r - ax;
  device.top = r - ay;
  device.width = width;
  device.height = height;
  ReplayFlatItems(painter, FlattenDisplayList(one, device));
  painter.end();
  InkBox box;
  const int dx = static_cast<int>(std::floor(ax)) - r, dy = static_cast<int>(std::floor(ay)) - r;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(row[x]) >= 200) continue;  // paper and the faintest edge pixels
      box.x1 = std::min(box.x1, x + dx);
      box.x2 = std::max(box.x2, x + dx);
      box.y1 = std::min(box.y1, y + dy);
      box.y2 = std::max(box.y2, y + dy);
    }
  }
  return box;
}

// A number written on an axis names its tick's value (to a millionth of the
// tick spacing, so that single-precision ticks count).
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

// Two inks without a clear pixel between them read as one: a key's labels
// that touch run together, and a key's line that meets a text seems to
// underline it.
inline bool TooClose(const InkBox& a, const InkBox& b) {
  constexpr int kClear = 1;
  return !a.Empty() && !b.Empty() && a.x1 - b.x2 <= kClear && b.x1 - a.x2 <= kClear &&
         a.y1 - b.y2 <= kClear && b.y1 - a.y2 <= kClear;
}

// Every text of the list inside the picture, a clear pixel between any two,
// and none touching a key's line.
inline void ExpectTextsApartAndInside(const DisplayList& list, int width, int height) {
  struct Text {
    std::string text;
    InkBox box;
    bool key = false;  // the label of a key's entry
  };
  std::vector<Text> texts;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && !p.device.empty())
      texts.push_back({p.text, TextInk(p, width, height)});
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
    for (Text& t : texts)
      if (t.text == items[k].text) t.key = true;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Text& a = texts[i];
    if (a.box.Empty()) continue;
    EXPECT_GE(a.box.x1, 0) << a.text;
    EXPECT_GE(a.box.y1, 0) << a.text;
    EXPECT_LT(a.box.x2, width) << a.text;
    EXPECT_LT(a.box.y2, height) << a.text;
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(TooClose(a.box, texts[j].box))
          << "\"" << a.text << "\" / \"" << texts[j].text << "\"";
    for (const InkBox& sample : samples)
      EXPECT_FALSE(TooClose(a.box, sample)) << "\"" << a.text << "\" / a key's line";
  }
}

// The texts that `chosen` picks stand on plain ground: the picture drawn
// without any text is of one colour over each such text's ink and a pixel
// round it (within a faint edge's shade), so no line, curve or edge of a
// fill runs through or touches the text.
inline void ExpectTextsOnPlainGround(const DisplayList& list, int width, int height,
                                     const std::function<bool(const GrPrimitive&)>& chosen) {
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
    const int y1 = std::max(0, b.y1 - 1), y2 = std::min(height - 1, b.y2 + 1);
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

}  // namespace quelmar::testing
