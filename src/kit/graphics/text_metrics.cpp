#include "kit/graphics/text_metrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "kit/graphics/graphics_world.h"
#include "kit/graphics/qt_replay.h"

namespace quelmar::graphics {

namespace {

// Device units per point of the pages Qt draws (the PDF writer's 720 dpi,
// the raster pages' 150 dpi), so that the font's pixel size rounds as it
// will when drawn.
constexpr double kPdfUnitsPerPoint = 10.0;
constexpr double kRasterUnitsPerPoint = 150.0 / 72.0;

// Arial's digit and average glyph over its em, and its cap height; used
// without an application, where Qt has no fonts, and by the writers that
// name a font the viewer supplies. A text's height is taken as its em.
constexpr double kDigitEm = 0.556;
constexpr double kAverageEm = 0.441;
constexpr double kCapEm = 0.716;

// The most measured texts kept; past that the cache starts anew.
constexpr std::size_t kMeasuredTextsKept = 100000;

bool HaveFonts() { return QGuiApplication::instance() != nullptr; }

// The advance of the text in Arial (or the font's face) of one unit em.
double NaturalAdvanceEm(const GrFont& font, std::string_view text) {
  if (!HaveFonts()) return kDigitEm * static_cast<double>(text.size());
  constexpr double kProbe = 200.0;  // large, so that hinting does not matter
  GrFont natural = font;
  natural.proportional = true;
  QFont q = KitQFont(natural, 10.0 * kProbe, kProbe, nullptr);  // a cell wide enough: no fit
  return QFontMetricsF(q).horizontalAdvance(QStringFromKitText(text)) / kProbe;
}

// The advance and line height when Qt draws the text in a cell of cellW x
// cellH device units (the screen, bitmaps, PDF and raster pages).
void QtExtent(const GrFont& font, std::string_view text, double cellW, double cellH, double& w,
              double& h) {
  if (!HaveFonts()) {
    const double n = static_cast<double>(text.size());
    w = font.proportional ? n * kDigitEm * std::min(cellH, cellW / kAverageEm)
                          : n * cellW * kDigitEm / kAverageEm;
    h = cellH;
    return;
  }
  // Layouts measure the same texts in the same fonts many times over, and
  // shaping a text costs far more than looking it up.
  static std::unordered_map<std::string, std::pair<double, double>> measured;
  std::string key;
  const auto append = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  append(font.family);
  append(font.style);
  append(font.proportional);
  append(font.cellWidth);
  append(font.cellHeight);
  append(cellW);
  append(cellH);
  append(font.face.size());
  key += font.face;
  key += text;
  if (const auto found = measured.find(key); found != measured.end()) {
    w = found->second.first;
    h = found->second.second;
    return;
  }
  const QFont q = KitQFont(font, cellW, cellH, nullptr);
  const QFontMetricsF fm(q);
  w = fm.horizontalAdvance(QStringFromKitText(text));
  // The em: what capitals, digits and descenders cover, about the anchor.
  h = q.pixelSize() > 0 ? q.pixelSize() : cellH;
  if (measured.size() >= kMeasuredTextsKept) measured.clear();
  measured.emplace(std::move(key), std::make_pair(w, h));
}

}  // namespace

TextExtent MeasureText(const Target& t, const GrFont& font, std::string_view text) {
  TextExtent e;
  int dw = 0, dh = 0;
  DeviceSize(t, dw, dh);
  if (dw <= 0 || dh <= 0 || text.empty()) return e;
  // The cell in device units: pixels on screen, points on a page.
  const double cellW = font.cellWidth * dw, cellH = font.cellHeight * dh;
  if (!(cellW > 0.0) || !(cellH > 0.0)) return e;
  const HardcopyState& hc = TheWorld().hardcopy;
  const int driver = hc.open ? hc.doc.driver : 0;
  const double n = static_cast<double>(text.size());
  double w = 0.0, h = cellH;
  switch (driver) {
    case kDriverSvg:
    case kDriverEps: {
      // Arial (Helvetica in PostScript, of the same widths) at the cell's
      // height, stretched so that an average glyph is half the cell's width
      // wide (see the two writers).
      const double size = font.proportional ? std::min(cellH, 2.0 * cellW) : cellH;
      const double sx = font.proportional ? size : 2.0 * cellW;
      w = NaturalAdvanceEm(font, text) * sx;
      h = size;
      break;
    }
    case kDriverHpgl:
      // The plotter's stick font spaces characters at 1.5 times their width.
      w = 1.5 * cellW * n;
      break;
    case kDriverDxf:
      // Text 0.7 of the cell high, widened by the cell's proportion.
      w = font.proportional ? 0.7 * cellH * n : 1.4 * cellW * n;
      break;
    case kDriverCgm:
      // The viewer's sans at a cap height of 0.7 of the cell.
      w = NaturalAdvanceEm(font, text) * 0.7 * cellH / kCapEm;
      break;
    default: {
      const double scale = driver == 0                ? 1.0
                           : driver == kDriverPrinter ? kPdfUnitsPerPoint
                                                      : kRasterUnitsPerPoint;
      QtExtent(font, text, cellW * scale, cellH * scale, w, h);
      w /= scale;
      h /= scale;
      break;
    }
  }
  e.width = w;
  e.height = h;
  return e;
}

}  // namespace quelmar::graphics
