// HP-GL/2: every page in one file, each ended by PG. Plotter units are
// 1/1016 inch with y up from the page's lower left. Images are not plotted.
#include <cmath>
#include <string>

#include "kit/graphics/plot_writers.h"

namespace quelmar {

namespace {

// About 14.11 plotter units to the point.
constexpr double kUnitsPerPoint = 1016.0 / 72.0;
constexpr double kMmPerPoint = 25.4 / 72.0;

}  // namespace

std::string HpglDocument(const std::vector<FlatPage>& pages, const PageGeometry& g) {
  auto X = [](double x) { return std::to_string(std::lround(x * kUnitsPerPoint)); };
  // Flattened pages count y down from the top, so it is turned over here: on an 842 pt page y = 0
  // becomes 11882 and y = 842 becomes 0.
  auto Y = [&](double y) { return std::to_string(std::lround((g.heightPt - y) * kUnitsPerPoint)); };
  // Reads pts[0] unchecked, so the list must not be empty; the two-point test below sees to that.
  auto Points = [&](const std::vector<GrPoint>& pts, bool closed) {
    std::string s = "PU" + X(pts[0].x) + "," + Y(pts[0].y) + ";PD";
    for (std::size_t i = 1; i < pts.size(); ++i)
      s += (i > 1 ? "," : "") + X(pts[i].x) + "," + Y(pts[i].y);
    if (closed) s += "," + X(pts[0].x) + "," + Y(pts[0].y);
    return s + ";";
  };
  auto Pen = [](int rgb) {
    return "PC1," + std::to_string(KitRed(rgb)) + "," + std::to_string(KitGreen(rgb)) + "," +
           std::to_string(KitBlue(rgb)) + ";SP1;";
  };
  std::string out = "IN;NP2;FT1;WU0;\n";
  for (const FlatPage& page : pages) {
    for (const FlatItem& item : page) {
      if (item.kind == FlatItem::Kind::kPath) {
        const FlatPath& p = item.path;
        if (p.points.size() < 2) continue;
        // The fill goes out before the outline, so the outline is drawn over it.
        if (p.fill)
          out += Pen(p.fillRgb) + "PU" + X(p.points[0].x) + "," + Y(p.points[0].y) + ";PM0;" +
                 Points(p.points, true) + "PM2;FP;PU;\n";
        if (p.stroke) {
          // Only the total length of the dash list is passed on, not its single dashes and gaps: 8
          // and 6 pt give 14 pt, written as 4.939 mm.
          double pattern = 0.0;
          for (double d : p.dash) pattern += d;
          out += Pen(p.strokeRgb) + "PW" + PlotNumber(p.width * kMmPerPoint, 3) + ",1;";
          out += p.dash.empty() ? std::string("LT;")
                                : "LT2," + PlotNumber(pattern * kMmPerPoint, 3) + ",1;";
          out += Points(p.points, p.closed) + "PU;\n";
        }
      } else if (item.kind == FlatItem::Kind::kText) {
        const FlatText& t = item.text;
        const double a = t.angleDegrees * 3.14159265358979323846 / 180.0;
        std::string label;
        // The character \x03 ends an LB label, so one inside the text would cut it short and have
        // the rest read as commands.
        for (char c : t.text)
          if (c != '\x03' && c != '\r' && c != '\n') label += c;
        // The LO codes 2, 5 and 8 put the anchor at the left, centre and right of the label, at
        // mid height. SI takes centimetres, hence the division of millimetres by 10.
        out += Pen(t.rgb) + "LO" +
               std::to_string(t.align == 1   ? 5
                              : t.align == 2 ? 8
                                             : 2) +
               ";DI" + PlotNumber(std::cos(a), 4) + "," + PlotNumber(std::sin(a), 4) + ";SI" +
               PlotNumber(t.font.cellWidth * kMmPerPoint / 10.0, 4) + "," +
               PlotNumber(t.font.cellHeight * 0.7 * kMmPerPoint / 10.0, 4) + ";PU" + X(t.anchor.x) +
               "," + Y(t.anchor.y) + ";LB" + label + "\x03;\n";
      }
    }
    // Written for an empty page too, so page numbers stay in step with the document.
    out += "PG;\n";
  }
  return out;
}

}  // namespace quelmar
