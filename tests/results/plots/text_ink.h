#pragma once
// Where a drawn item puts its ink: the item painted alone and unclipped with
// the program's own painter on a white image that has a margin round the
// picture, so that whatever runs off the picture shows up outside it.
#include <QImage>
#include <QPainter>

#include "kit/graphics/display_list.h"
#include "kit/graphics/page_flatten.h"
#include "kit/graphics/qt_replay.h"

namespace quelmar::testing {

// Pixels of the picture (negative or past its size where ink runs off it).
struct InkBox {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
  bool Empty() const { return x2 < x1; }
};

inline InkBox InkOf(const GrPrimitive& item, int width, int height, int margin) {
  DisplayList one;
  one.items.push_back(item);
  QImage image(width + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  FlatDevice device;
  device.left = margin;
  device.top = margin;
  device.width = width;
  device.height = height;
  ReplayFlatItems(painter, FlattenDisplayList(one, device));
  painter.end();
  InkBox box;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(row[x]) >= 200) continue;  // paper and the faintest edge pixels
      box.x1 = std::min(box.x1, x - margin);
      box.x2 = std::max(box.x2, x - margin);
      box.y1 = std::min(box.y1, y - margin);
      box.y2 = std::max(box.y2, y - margin);
    }
  }
  return box;
}

// Two boxes cover a common area (sharing one edge row or column is not
// counted: that is where the antialiased edges of neighbours meet).
inline bool Overlap(const InkBox& a, const InkBox& b) {
  return !a.Empty() && !b.Empty() && a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

}  // namespace quelmar::testing
