// Scalable Vector Graphics, one page.
#include <cmath>
#include <cstdio>
#include <string>

#include "kit/base/cp1252.h"
#include "kit/graphics/picture_files.h"
#include "kit/graphics/plot_writers.h"

namespace quelmar {

namespace {

// The eight bytes hold the hash, six digits and the terminating zero: red 255, green 128 and blue
// 0 give #ff8000.
std::string Hex(int rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", KitRed(rgb), KitGreen(rgb), KitBlue(rgb));
  return buf;
}

// The text becomes UTF-8 first, the encoding the document declares. Escaping byte by byte is then
// sound, because the bytes of a multi-byte character are all 128 or more and cannot match a markup
// character.
std::string XmlText(std::string_view cp1252) {
  std::string out;
  for (char c : KitTextToUtf8(cp1252)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) >= 32 || c == '\t') out += c;
    }
  }
  return out;
}

// Three bytes become four characters of six bits each. A single byte 0x4D splits into 19 and 16
// and gives TQ==.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as a sum because size() is unsigned: size() - 2 would wrap round for fewer than two
  // bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes are left over: missing bits count as zero, and = fills the group up to four
  // characters.
  if (i < bytes.size()) {
    const unsigned v = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

// The viewBox repeats the page size in points, so one SVG unit is one point and item coordinates
// go out unscaled. Items are written in page order, and later ones paint over earlier ones.
std::string SvgDocument(const FlatPage& page, const PageGeometry& g, std::string_view title) {
  auto N = [](double v) { return PlotNumber(v, 3); };
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      " version=\"1.1\" width=\"" +
      N(g.widthPt) + "pt\" height=\"" + N(g.heightPt) + "pt\" viewBox=\"0 0 " + N(g.widthPt) + " " +
      N(g.heightPt) + "\">\n";
  out += "<title>" + XmlText(title) + "</title>\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + N(g.widthPt) + "\" height=\"" + N(g.heightPt) +
         "\" fill=\"#ffffff\"/>\n";
  for (const FlatItem& item : page) {
    switch (item.kind) {
      case FlatItem::Kind::kPath: {
        const FlatPath& p = item.path;
        // Without this check the move to points[0] would read past an empty vector.
        if (p.points.empty()) break;
        std::string d = "M" + N(p.points[0].x) + " " + N(p.points[0].y);
        for (std::size_t i = 1; i < p.points.size(); ++i)
          d += " L" + N(p.points[i].x) + " " + N(p.points[i].y);
        if (p.closed) d += " Z";
        // SVG fills a path with black unless told otherwise, so an unfilled path has to say none.
        out += "<path d=\"" + d + "\" fill=\"" + (p.fill ? Hex(p.fillRgb) : std::string("none")) +
               "\"";
        if (p.stroke) {
          out += " stroke=\"" + Hex(p.strokeRgb) + "\" stroke-width=\"" + N(p.width) + "\"";
          if (!p.dash.empty()) {
            out += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < p.dash.size(); ++i) out += (i ? "," : "") + N(p.dash[i]);
            out += "\"";
          }
        } else {
          out += " stroke=\"none\"";
        }
        out += "/>\n";
        break;
      }
      case FlatItem::Kind::kText: {
        const FlatText& t = item.text;
        // A proportional font is held to twice its cell width: a cell 5 wide and 12 high gives
        // size 10. A fixed one takes the cell height and is stretched instead: 6 wide and 10 high
        // gives a stretch of 1.2.
        const double size = t.font.proportional
                                ? std::min(t.font.cellHeight, 2.0 * t.font.cellWidth)
                                : t.font.cellHeight;
        // Glyphs stretch to the cell's width as on the screen and in the
        // PDF: Arial's average glyph is about half an em wide.
        const double stretch =
            t.font.proportional || size <= 0.0 ? 1.0 : 2.0 * t.font.cellWidth / size;
        out +=
            "<text x=\"0\" y=\"0\" font-family=\"Arial, Liberation Sans, sans-serif\" "
            "font-size=\"" +
            N(size) + "\" fill=\"" + Hex(t.rgb) + "\" text-anchor=\"" +
            (t.align == 1   ? "middle"
             : t.align == 2 ? "end"
                            : "start") +
            "\" dominant-baseline=\"central\"";
        if (t.font.style & 1) out += " font-weight=\"bold\"";
        if (t.font.style & 2) out += " font-style=\"italic\"";
        if (t.font.style & 4) out += " text-decoration=\"underline\"";
        // The text stands at the origin and SVG applies the last transform first: it is stretched
        // along its own baseline, turned about the anchor, then moved there. The angle is negated
        // because SVG turns clockwise for positive angles.
        out += " transform=\"translate(" + N(t.anchor.x) + " " + N(t.anchor.y) + ")";
        if (t.angleDegrees != 0.0) out += " rotate(" + N(-t.angleDegrees) + ")";
        if (stretch != 1.0) out += " scale(" + N(stretch) + " 1)";
        out += "\"";
        out += ">" + XmlText(t.text) + "</text>\n";
        break;
      }
      case FlatItem::Kind::kImage: {
        const FlatImage& im = item.image;
        if (!im.image || im.image->Empty()) break;
        // The picture is embedded as PNG data, so the SVG needs no second file. Turning the aspect
        // ratio off lets it fill the whole rectangle.
        out += "<image x=\"" + N(im.left) + "\" y=\"" + N(im.top) + "\" width=\"" + N(im.width) +
               "\" height=\"" + N(im.height) +
               "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
               Base64(EncodePng(*im.image)) + "\"/>\n";
        break;
      }
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace quelmar
