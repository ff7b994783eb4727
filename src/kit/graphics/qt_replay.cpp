/*
 * Paints recorded graphics with Qt. A display list is first flattened for a given device
 * rectangle, and the resulting paths, texts and images are then painted in list order, so later
 * items cover earlier ones. PaintGraphicsTarget and RenderDisplayList both end in
 * ReplayDisplayList, one on a caller's painter and the other on a new image. The remaining
 * functions convert text, pictures and fonts between the kit's forms and Qt's.
 */
#include "kit/graphics/qt_replay.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics_world.h"

namespace quelmar {

QString QStringFromKitText(std::string_view text) {
  const std::string utf8 = KitTextToUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QImage ToQImage(const RasterImage& image) {
  QImage q(std::max(image.width, 0), std::max(image.height, 0), QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(q.scanLine(y));
    // Format_RGB32 expects the top byte to be 0xFF, while the kit's pixels carry only the colour;
    // ToRasterImage masks that byte off again.
    for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000u | image.At(x, y);
  }
  return q;
}

RasterImage ToRasterImage(const QImage& source) {
  // The conversion guarantees four bytes per pixel, whatever the source format, which the cast of
  // the scan line below relies on.
  const QImage q = source.convertToFormat(QImage::Format_RGB32);
  RasterImage image(q.width(), q.height());
  for (int y = 0; y < q.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    for (int x = 0; x < q.width(); ++x) image.Set(x, y, row[x] & 0xFFFFFFu);
  }
  return image;
}

namespace {

QColor ColourOf(int rgb) { return QColor(KitRed(rgb), KitGreen(rgb), KitBlue(rgb)); }

QFont FontOf(const GrFont& f) {
  QFont font;
  QStringList families;
  bool fixedPitch = false;
  // A face name counts only with family 100; any other family falls through to the sans serif
  // list. Qt tries the families in order, so the named face comes first and the others stand in
  // when it is not installed.
  if (f.family == 100 && !f.face.empty()) {
    const QString face = QStringFromKitText(f.face);
    families << face;
    fixedPitch = face.contains(QStringLiteral("Courier"), Qt::CaseInsensitive) ||
                 face.contains(QStringLiteral("Mono"), Qt::CaseInsensitive);
  }
  if (fixedPitch) {
    families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
    font.setStyleHint(QFont::TypeWriter);
  } else {
    families << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
  }
  font.setFamilies(families);
  font.setBold((f.style & 1) != 0);
  font.setItalic((f.style & 2) != 0);
  font.setUnderline((f.style & 4) != 0);
  return font;
}

}  // namespace

QFont KitQFont(const GrFont& f, double cellW, double cellH, QPaintDevice* device) {
  QFont font = FontOf(f);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellH))));
  // Measured on the device that will be painted on, because the metrics can differ with its
  // resolution.
  const double average = device != nullptr ? QFontMetricsF(font, device).averageCharWidth()
                                           : QFontMetricsF(font).averageCharWidth();
  if (average > 0.0) {
    if (f.proportional) {
      // As large as fits the cell, glyphs unstretched.
      if (average > cellW) {
        // With a cell 20 high and 8 wide and an average width of 10, the size drops from 20 to 16.
        const double px = cellH * cellW / average;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
      }
    } else {
      // The height is kept and the glyphs are squeezed or widened: a cell width of 8 against an
      // average of 10 gives a stretch of 80 percent. The clamp keeps to the range Qt accepts.
      font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * cellW / average)), 1, 4000));
    }
  }
  return font;
}

namespace {

void DrawText(QPainter& painter, const FlatText& t) {
  // Fonts need the application; without one the text is left out.
  if (QGuiApplication::instance() == nullptr || t.text.empty()) return;
  const double cellH = t.font.cellHeight, cellW = t.font.cellWidth;
  // Written as negated comparisons so that a NaN size is turned away along with zero and negative
  // ones.
  if (!(cellH > 0.0) || !(cellW > 0.0)) return;
  const QFont font = KitQFont(t.font, cellW, cellH, painter.device());
  const QString text = QStringFromKitText(t.text);
  const QFontMetricsF fm(font, painter.device());
  const double width = fm.horizontalAdvance(text);
  double x = 0.0;
  if (t.align == 1)
    x = -width / 2.0;
  else if (t.align == 2)
    x = -width;
  painter.save();
  painter.setFont(font);
  painter.setPen(ColourOf(t.rgb));
  // Moving to the anchor before turning makes the anchor the centre of rotation. Qt turns
  // clockwise for positive angles, hence the minus sign in the next call.
  painter.translate(t.anchor.x, t.anchor.y);
  painter.rotate(-t.angleDegrees);
  // drawText places the baseline, so it is shifted to centre the line on the anchor: with ascent
  // 16 and descent 4 it lies 6 below, and the text reaches 10 either way.
  painter.drawText(QPointF(x, (fm.ascent() - fm.descent()) / 2.0), text);
  painter.restore();
}

}  // namespace

void ReplayFlatItems(QPainter& painter, const std::vector<FlatItem>& items) {
  for (const FlatItem& item : items) {
    switch (item.kind) {
      case FlatItem::Kind::kPath: {
        const FlatPath& p = item.path;
        QPolygonF poly;
        for (const GrPoint& q : p.points) poly << QPointF(q.x, q.y);
        // The fill is painted before the outline, without a pen, so the outline lies whole on top
        // of it.
        if (p.fill) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(ColourOf(p.fillRgb));
          painter.drawPolygon(poly);
        }
        if (p.stroke) {
          QPen pen(ColourOf(p.strokeRgb));
          // Qt draws a width of zero as a one-pixel line at any scale, and the dash lengths are
          // divided by w, so the width is kept above zero.
          const double w = std::max(p.width, 1e-3);
          pen.setWidthF(w);
          pen.setJoinStyle(Qt::MiterJoin);
          if (!p.dash.empty()) {
            QList<qreal> pattern;
            // A dash of 6 units with a pen 2 wide is passed as 3. The flat cap keeps that length;
            // a square one would add half a pen width at both ends and eat into the gaps.
            for (double v : p.dash) pattern << v / w;  // Qt counts in pen widths
            pen.setDashPattern(pattern);
            pen.setCapStyle(Qt::FlatCap);
          } else {
            pen.setCapStyle(Qt::SquareCap);
          }
          painter.setPen(pen);
          painter.setBrush(Qt::NoBrush);
          if (p.closed)
            painter.drawPolygon(poly);
          else
            painter.drawPolyline(poly);
        }
        break;
      }
      case FlatItem::Kind::kText: DrawText(painter, item.text); break;
      case FlatItem::Kind::kImage: {
        const FlatImage& im = item.image;
        if (!im.image) break;
        const QImage q = ToQImage(*im.image);
        // An unscaled picture keeps its own pixel size and ignores the item's width and height;
        // otherwise it is stretched to fill them.
        if (im.unscaled)
          painter.drawImage(QPointF(im.left, im.top), q);
        else
          painter.drawImage(QRectF(im.left, im.top, im.width, im.height), q);
        break;
      }
    }
  }
}

void ReplayDisplayList(QPainter& painter, const DisplayList& list, const FlatDevice& device) {
  // Save and restore confine the clip, the hints and the pens and brushes set during the replay.
  // ReplayFlatItems called on its own leaves its last pen and brush in the painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setClipRect(QRectF(device.left, device.top, device.width, device.height));
  ReplayFlatItems(painter, FlattenDisplayList(list, device));
  painter.restore();
}

bool PaintGraphicsTarget(QPainter& painter, int kind, int owner, int id, int width, int height) {
  // The background is cleared before the lookup, so a target without a display list still shows as
  // plain white when false is returned.
  painter.fillRect(QRectF(0, 0, width, height), Qt::white);
  const DisplayList* list = GraphicsDisplayList(kind, owner, id);
  if (list == nullptr) return false;
  FlatDevice d;
  d.width = width;
  d.height = height;
  ReplayDisplayList(painter, *list, d);
  return true;
}

QImage RenderDisplayList(const DisplayList& list, int width, int height) {
  // At least one pixel each way, because Qt cannot paint on an image without any.
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  FlatDevice d;
  d.width = width;
  d.height = height;
  ReplayDisplayList(painter, list, d);
  // Painting has to be finished before the image is handed to the caller.
  painter.end();
  return image;
}

}  // namespace quelmar
