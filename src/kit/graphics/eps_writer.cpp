// Encapsulated PostScript, one page.
#include <cmath>
#include <cstdio>
#include <string>

#include "kit/graphics/plot_writers.h"

namespace quelmar {

namespace {

std::string Colour(int rgb) {
  return PlotNumber(KitRed(rgb) / 255.0, 4) + " " + PlotNumber(KitGreen(rgb) / 255.0, 4) + " " +
         PlotNumber(KitBlue(rgb) / 255.0, 4) + " setrgbcolor\n";
}

// A PostScript string: parentheses and backslashes escaped, other bytes
// outside printable ASCII in octal (the font is re-encoded to Latin-1).
std::string PsString(std::string_view text) {
  std::string s = "(";
  // Reading the bytes as unsigned keeps those above 127 positive. Signed ones would fall under the
  // c < 32 test and print as long sign-extended octal numbers. Byte 233 comes out as \351.
  for (unsigned char c : text) {
    if (c == '(' || c == ')' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + ")";
}

}  // namespace

std::string EpsDocument(const FlatPage& page, const PageGeometry& g, std::string_view title) {
  // The bounding box takes whole points, so a fractional size is rounded up to cover the page:
  // 595.2 gives 596. Y below still flips with the unrounded height.
  const int w = static_cast<int>(std::ceil(g.widthPt)), h = static_cast<int>(std::ceil(g.heightPt));
  auto X = [](double x) { return PlotNumber(x, 3); };
  // Page items measure y down from the top, PostScript up from the bottom. On a page 842 high, y =
  // 100 becomes 742.
  auto Y = [&](double y) { return PlotNumber(g.heightPt - y, 3); };
  std::string out;
  out += "%!PS-Adobe-3.0 EPSF-3.0\n";
  out += "%%BoundingBox: 0 0 " + std::to_string(w) + " " + std::to_string(h) + "\n";
  out += "%%Title: " + std::string(title) + "\n";
  out += "%%Creator: Quelmar\n%%Pages: 1\n%%EndComments\n";
  out += "%%BeginProlog\n";
  // Copies a font's dictionary without its FID entry, which definefont supplies itself, and swaps
  // the encoding. The new name waits on the stack under the font name until definefont takes both
  // it and the dictionary.
  out +=
      "/ReEncode { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse }"
      " forall /Encoding ISOLatin1Encoding def currentdict end definefont pop } bind def\n";
  out += "/QSans /Helvetica ReEncode /QSansBold /Helvetica-Bold ReEncode\n";
  out +=
      "/QSansItalic /Helvetica-Oblique ReEncode /QSansBoldItalic /Helvetica-BoldOblique ReEncode\n";
  out += "%%EndProlog\n%%Page: 1 1\ngsave\n";
  for (const FlatItem& item : page) {
    switch (item.kind) {
      case FlatItem::Kind::kPath: {
        const FlatPath& p = item.path;
        if (p.points.empty()) break;
        std::string path = "newpath " + X(p.points[0].x) + " " + Y(p.points[0].y) + " moveto\n";
        for (std::size_t i = 1; i < p.points.size(); ++i)
          path += X(p.points[i].x) + " " + Y(p.points[i].y) + " lineto\n";
        if (p.closed) path += "closepath\n";
        // PostScript's fill clears the current path, so the path text is written again for the
        // stroke. Filling first leaves the outline on top.
        if (p.fill) out += path + Colour(p.fillRgb) + "fill\n";
        if (p.stroke) {
          // The dash array is written for every stroke, so one path's dashes do not carry over to
          // the next; an empty one, "[] 0 setdash", gives a solid line.
          out += path + Colour(p.strokeRgb) + PlotNumber(p.width, 3) + " setlinewidth [";
          for (double d : p.dash) out += PlotNumber(d, 3) + " ";
          out += "] 0 setdash 0 setlinejoin stroke\n";
        }
        break;
      }
      case FlatItem::Kind::kText: {
        const FlatText& t = item.text;
        static const char* kFonts[4] = {"QSans", "QSansBold", "QSansItalic", "QSansBoldItalic"};
        const double sy = t.font.cellHeight;
        // Helvetica's average glyph is about half an em wide.
        double sx =
            t.font.proportional ? std::min(sy, 2.0 * t.font.cellWidth) : 2.0 * t.font.cellWidth;
        // With a cell 5 wide and 12 high, proportional text is scaled 10 by 10, the largest that
        // fits; stretched text is scaled 10 by 12.
        const double fy = t.font.proportional ? sx : sy;
        out += "gsave " + X(t.anchor.x) + " " + Y(t.anchor.y) + " translate " +
               PlotNumber(t.angleDegrees, 3) + " rotate\n";
        out += Colour(t.rgb);
        // Masking with 3 keeps the bold and italic bits and the index inside the table: style 5
        // picks QSansBold.
        out += "/" + std::string(kFonts[t.font.style & 3]) + " findfont [" + PlotNumber(sx, 3) +
               " 0 0 " + PlotNumber(fy, 3) + " 0 0] makefont setfont\n";
        // The width is measured by the interpreter in the font just set, then multiplied by 0,
        // -0.5 or -1 to get the start. A right-aligned text 40 wide starts at -40. The drop of
        // 0.35 of the font height puts the anchor near mid-letter.
        out += PsString(t.text) + " dup stringwidth pop " +
               (t.align == 1   ? "-0.5"
                : t.align == 2 ? "-1"
                               : "0") +
               " mul " + PlotNumber(-0.35 * fy, 3) + " moveto show grestore\n";
        break;
      }
      case FlatItem::Kind::kImage: {
        const FlatImage& im = item.image;
        if (!im.image || im.image->Empty()) break;
        const RasterImage& r = *im.image;
        // The image is painted into the unit square, whose origin is its lower left corner, hence
        // top + height.
        out += "gsave " + X(im.left) + " " + Y(im.top + im.height) + " translate " +
               PlotNumber(im.width, 3) + " " + PlotNumber(im.height, 3) + " scale\n";
        // The negative height in the matrix makes the first row of pixels the top one: unit y = 1
        // maps to row 0.
        out += std::to_string(r.width) + " " + std::to_string(r.height) + " 8 [" +
               std::to_string(r.width) + " 0 0 -" + std::to_string(r.height) + " 0 " +
               std::to_string(r.height) +
               "] currentfile /ASCIIHexDecode filter false 3 colorimage\n";
        static const char kHex[] = "0123456789abcdef";
        int column = 0;
        for (std::uint32_t px : r.pixels) {
          for (int shift : {16, 8, 0}) {
            const unsigned b = (px >> shift) & 255u;
            out += kHex[b >> 4];
            out += kHex[b & 15];
          }
          // Twelve pixels of six hex digits make lines of 72 characters.
          if (++column == 12) {
            out += '\n';
            column = 0;
          }
        }
        // The > ends the hex data; without it the filter would read the following PostScript as
        // pixels.
        out += ">\ngrestore\n";
        break;
      }
    }
  }
  out += "grestore\nshowpage\n%%Trailer\n%%EOF\n";
  return out;
}

}  // namespace quelmar
