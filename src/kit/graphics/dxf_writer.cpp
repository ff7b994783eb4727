// DXF (AutoCAD R12 ASCII), one page, in millimetres with y up. Fills become
// SOLID triangles fanned from the first corner; images are not drawn.
#include <cmath>
#include <string>

#include "kit/graphics/plot_writers.h"

namespace quelmar {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 72 points become 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// The nearest of the AutoCAD colour numbers 1..9.
int AciOf(int rgb) {
  struct Entry {
    int aci, r, g, b;
  };
  static const Entry kColours[] = {{1, 255, 0, 0},   {2, 255, 255, 0},   {3, 0, 255, 0},
                                   {4, 0, 255, 255}, {5, 0, 0, 255},     {6, 255, 0, 255},
                                   {7, 0, 0, 0},     {8, 128, 128, 128}, {9, 192, 192, 192}};
  int best = 7;
  long bestDistance = -1;
  for (const Entry& e : kColours) {
    const long dr = KitRed(rgb) - e.r, dg = KitGreen(rgb) - e.g, db = KitBlue(rgb) - e.b;
    const long d = dr * dr + dg * dg + db * db;
    // The negative start value accepts the first entry. The strict comparison keeps the earlier
    // entry on a tie: (64, 64, 64) is equally far from 7 and 8 and gives 7.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = e.aci;
    }
  }
  return best;
}

}  // namespace

std::string DxfDocument(const FlatPage& page, const PageGeometry& g) {
  std::string out;
  // DXF is a sequence of pairs, a group code on one line and its value on the next.
  auto Pair = [&](int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
  };
  auto X = [](double x) { return PlotNumber(x * kMmPerPoint, 4); };
  // Page y grows downward and DXF y upward, so the page's bottom edge, heightPt, becomes 0.
  auto Y = [&](double y) { return PlotNumber((g.heightPt - y) * kMmPerPoint, 4); };
  // The base picks which of an entity's points is written: 0 gives codes 10, 20, 30 and 2 gives
  // 12, 22, 32.
  auto Point = [&](int base, GrPoint p) {
    Pair(10 + base, X(p.x));
    Pair(20 + base, Y(p.y));
    Pair(30 + base, "0");
  };
  Pair(0, "SECTION");
  Pair(2, "HEADER");
  Pair(9, "$ACADVER");
  Pair(1, "AC1009");
  Pair(9, "$DWGCODEPAGE");
  Pair(3, "ANSI_1252");
  Pair(9, "$EXTMIN");
  Point(0, {0.0, g.heightPt});
  Pair(9, "$EXTMAX");
  Point(0, {g.widthPt, 0.0});
  Pair(0, "ENDSEC");
  Pair(0, "SECTION");
  Pair(2, "ENTITIES");
  for (const FlatItem& item : page) {
    if (item.kind == FlatItem::Kind::kPath) {
      const FlatPath& p = item.path;
      if (p.points.size() < 2) continue;
      if (p.fill && p.points.size() >= 3) {
        // Five corners give three triangles: 0-1-2, 0-2-3 and 0-3-4.
        for (std::size_t i = 1; i + 1 < p.points.size(); ++i) {
          Pair(0, "SOLID");
          Pair(8, "0");
          Pair(62, std::to_string(AciOf(p.fillRgb)));
          Point(0, p.points[0]);
          Point(1, p.points[i]);
          Point(2, p.points[i + 1]);
          // SOLID takes four corners; repeating the third makes it a triangle.
          Point(3, p.points[i + 1]);
        }
      }
      if (p.stroke) {
        Pair(0, "POLYLINE");
        Pair(8, "0");
        Pair(62, std::to_string(AciOf(p.strokeRgb)));
        // Code 66 announces that VERTEX entities follow, up to the SEQEND below.
        Pair(66, "1");
        Point(0, {0.0, g.heightPt});
        // The closed flag draws the last edge, so the first point is not repeated as a vertex.
        Pair(70, p.closed ? "1" : "0");
        for (const GrPoint& q : p.points) {
          Pair(0, "VERTEX");
          Pair(8, "0");
          Point(0, q);
        }
        Pair(0, "SEQEND");
        Pair(8, "0");
      }
    } else if (item.kind == FlatItem::Kind::kText) {
      const FlatText& t = item.text;
      std::string text;
      for (char c : t.text)
        if (c != '\r' && c != '\n') text += c;
      if (text.empty()) continue;
      const double height = 0.7 * t.font.cellHeight;  // the cap height of the cell
      Pair(0, "TEXT");
      Pair(8, "0");
      Pair(62, std::to_string(AciOf(t.rgb)));
      Point(0, t.anchor);
      Pair(40, PlotNumber(height * kMmPerPoint, 4));
      Pair(1, text);
      Pair(50, PlotNumber(t.angleDegrees, 4));
      // The width factor compares the cell's width with half its height: a cell 6 wide and 10 high
      // gives 1.2. The height test also keeps the divisor above zero.
      if (!t.font.proportional && height > 0.0)
        Pair(41, PlotNumber(t.font.cellWidth / (0.5 * t.font.cellHeight), 4));
      // The kit's 0, 1 and 2 match DXF's left, centred and right, so align is written unchanged.
      Pair(72, std::to_string(t.align));
      // With an alignment other than the default, DXF readers place the text by this second point,
      // not the first; 73 set to 2 centres it vertically there.
      Point(1, t.anchor);
      Pair(73, "2");
    }
  }
  Pair(0, "ENDSEC");
  Pair(0, "EOF");
  return out;
}

}  // namespace quelmar
