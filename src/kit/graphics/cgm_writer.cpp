// Computer Graphics Metafile, binary encoding, version 1 defaults: 16-bit
// integer VDCs (here 0.1 pt, y up), direct colour of 8 bits a component,
// fixed-point reals of 16 + 16 bits. One picture per page. Images are left
// out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "kit/graphics/plot_writers.h"

namespace quelmar {

namespace {

constexpr double kVdcPerPoint = 10.0;

class Cgm {
 public:
  std::string bytes;

  // One element: the command header (long form when the parameters exceed
  // 30 bytes), the parameters and a pad byte to an even length.
  void Element(int cls, int id, const std::string& params) {
    const std::size_t n = params.size();
    if (n < 31) {
      Word(static_cast<std::uint16_t>((cls << 12) | (id << 5) | static_cast<int>(n)));
    } else {
      Word(static_cast<std::uint16_t>((cls << 12) | (id << 5) | 31));
      Word(static_cast<std::uint16_t>(n));  // one partition: n < 32768 here
    }
    bytes += params;
    if (n % 2 == 1) bytes += '\0';
  }

  void Word(std::uint16_t w) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 255);
  }
};

std::string Int16(long v) {
  v = std::clamp(v, -32768L, 32767L);
  const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
  return {static_cast<char>(u >> 8), static_cast<char>(u & 255)};
}

std::string Enum(int v) { return Int16(v); }

std::string Real(double v) {
  // Fixed point: a signed 16-bit whole part and a 16-bit fraction.
  const double whole = std::floor(v);
  const long fraction = std::lround((v - whole) * 65536.0);
  return Int16(static_cast<long>(whole)) +
         Int16(static_cast<std::int16_t>(static_cast<std::uint16_t>(std::min(fraction, 65535L))));
}

std::string String(std::string_view s) {
  const std::size_t n = std::min<std::size_t>(s.size(), 254);
  return std::string(1, static_cast<char>(n)) + std::string(s.substr(0, n));
}

std::string Colour(int rgb) {
  return {static_cast<char>(KitRed(rgb)), static_cast<char>(KitGreen(rgb)),
          static_cast<char>(KitBlue(rgb))};
}

// The CGM line type closest to a dash pattern: 1 solid, 2 dash, 3 dot,
// 4 dash-dot, 5 dash-dot-dot.
int LineTypeOf(const std::vector<double>& dash) {
  if (dash.empty()) return 1;
  if (dash.size() == 2) return dash[0] <= 1.5 ? 3 : 2;  // a short dash is a dot
  if (dash.size() == 4) return 4;
  return 5;
}

}  // namespace

std::string CgmDocument(const std::vector<FlatPage>& pages, const PageGeometry& g,
                        std::string_view title) {
  auto X = [](double x) { return Int16(std::lround(x * kVdcPerPoint)); };
  auto Y = [&](double y) { return Int16(std::lround((g.heightPt - y) * kVdcPerPoint)); };
  auto Points = [&](const std::vector<GrPoint>& pts, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) s += X(pts[i].x) + Y(pts[i].y);
    return s;
  };
  Cgm c;
  c.Element(0, 1, String(title));                     // BEGIN METAFILE
  c.Element(1, 1, Int16(1));                          // METAFILE VERSION
  c.Element(1, 2, String("Quelmar"));                 // METAFILE DESCRIPTION
  c.Element(1, 11, Int16(1) + Int16(-1) + Int16(0));  // METAFILE ELEMENT LIST: the drawing set
  c.Element(1, 13, String("Helvetica"));              // FONT LIST
  int number = 0;
  for (const FlatPage& page : pages) {
    ++number;
    c.Element(0, 3, String("Page " + std::to_string(number)));  // BEGIN PICTURE
    c.Element(2, 2, Enum(1));                                   // COLOUR SELECTION MODE: direct
    c.Element(2, 6,
              Int16(0) + Int16(0) + X(g.widthPt) +
                  Int16(std::lround(g.heightPt * kVdcPerPoint)));  // VDC EXTENT
    c.Element(2, 7, Colour(0xFFFFFF));                             // BACKGROUND COLOUR
    c.Element(0, 4, "");                                           // BEGIN PICTURE BODY
    c.Element(5, 30, Enum(0));                                     // EDGE VISIBILITY off
    for (const FlatItem& item : page) {
      if (item.kind == FlatItem::Kind::kPath) {
        const FlatPath& p = item.path;
        if (p.points.size() < 2) continue;
        // At most 4000 points to an element, within the long form's length.
        constexpr std::size_t kChunk = 4000;
        if (p.fill && p.points.size() >= 3 && p.points.size() <= kChunk) {
          c.Element(5, 22, Enum(1));                              // INTERIOR STYLE solid
          c.Element(5, 23, Colour(p.fillRgb));                    // FILL COLOUR
          c.Element(4, 7, Points(p.points, 0, p.points.size()));  // POLYGON
        }
        if (p.stroke) {
          c.Element(5, 2, Int16(LineTypeOf(p.dash)));     // LINE TYPE
          c.Element(5, 3, Real(std::max(p.width, 0.1)));  // LINE WIDTH (scale)
          c.Element(5, 4, Colour(p.strokeRgb));           // LINE COLOUR
          std::vector<GrPoint> pts = p.points;
          if (p.closed) pts.push_back(pts.front());
          for (std::size_t from = 0; from + 1 < pts.size(); from += kChunk - 1) {
            const std::size_t to = std::min(pts.size(), from + kChunk);
            c.Element(4, 1, Points(pts, from, to));  // POLYLINE
          }
        }
      } else if (item.kind == FlatItem::Kind::kText) {
        const FlatText& t = item.text;
        if (t.text.empty()) continue;
        const double a = t.angleDegrees * 3.14159265358979323846 / 180.0;
        const long ux = std::lround(-1000.0 * std::sin(a)), uy = std::lround(1000.0 * std::cos(a));
        const long bx = std::lround(1000.0 * std::cos(a)), by = std::lround(1000.0 * std::sin(a));
        c.Element(5, 14, Colour(t.rgb));  // TEXT COLOUR
        c.Element(5, 15,
                  Int16(std::lround(0.7 * t.font.cellHeight * kVdcPerPoint)));  // CHARACTER HEIGHT
        c.Element(5, 16, Int16(ux) + Int16(uy) + Int16(bx) + Int16(by));  // CHARACTER ORIENTATION
        c.Element(5, 18,
                  Enum(t.align == 1   ? 2
                       : t.align == 2 ? 3
                                      : 1) +
                      Enum(3) + Real(0.0) + Real(0.0));  // TEXT ALIGNMENT, half line
        c.Element(4, 4, X(t.anchor.x) + Y(t.anchor.y) + Enum(1) + String(t.text));  // TEXT, final
      }
    }
    c.Element(0, 5, "");  // END PICTURE
  }
  c.Element(0, 2, "");  // END METAFILE
  return c.bytes;
}

}  // namespace quelmar
