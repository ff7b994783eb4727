// The p-y charts as the graphics layer records them (axes, data sets,
// legend, overlay, the hand-built chart and its bitmap), and the all-nodes
// table's CSV file and print against golden files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/graphics/palette.h"
#include "kit/gui/dialogs.h"
#include "charts/chart_text_check.h"
#include "py_tools_dialog_fixture.h"
#include "pytools/core/py_chart_texts.h"
#include "pytools/py_curve_chart.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_curves_output_dialog.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kMagenta = KitRgb(255, 0, 255);

// The tests draw first and then read what was recorded: CurrentDisplayList holds the drawn
// primitives and CurrentPgRecord the axes, data sets and legends. No pixels are compared.
// NewTarget gives a drawing an empty picture to start from, so a count taken afterwards belongs to
// that one drawing.
class PyCurveChartsTest : public PyToolsDialogTest {
 protected:
  // A fresh bitmap as the drawing target.
  void NewTarget() {
    // Tests call this once per table row, so the bitmap of the previous row is released before its
    // handle is overwritten.
    if (bitmap_ != 0) WBitmapDestroy(bitmap_);
    WBitmapCreate(bitmap_, 600, 450);
    // A fatal assertion leaves just this method: the select below is skipped, but the calling test
    // carries on.
    ASSERT_NE(bitmap_, 0);
    IGrSelect(kTargetBitmap, bitmap_);
  }
  void TearDown() override {
    // Zero means that NewTarget was not called, as in the test that draws into the dialog's
    // picture, and then there is nothing to release.
    if (bitmap_ != 0) WBitmapDestroy(bitmap_);
    PyToolsDialogTest::TearDown();
  }
  static const PgAxisRecord* Axis(int which) {
    // The pointer leads into the current record, so use it before the next target is selected or
    // drawn. Null means that the axis was not recorded.
    for (const PgAxisRecord& a : CurrentPgRecord().axes)
      if (a.axis == which) return &a;
    return nullptr;
  }
  // The default -2 means that the colour does not matter; with another value a primitive must
  // match both kind and colour.
  static int Count(GrKind kind, int rgb = -2) {
    int n = 0;
    for (const GrPrimitive& p : CurrentDisplayList().items)
      if (p.kind == kind && (rgb == -2 || p.style.rgb == rgb)) ++n;
    return n;
  }
  // The magenta compare lines stay inside the plot frame (the current
  // target's area is its whole picture, in units of 0..1).
  static void ExpectOverlayInsideTheFrame() {
    // Corner 1 gives the left and bottom edges, corner 3 the right and top ones. The check passes
    // when there is no magenta line at all, so callers also count the lines.
    double left, bottom, right, top;
    PgCorner(1, left, bottom);
    PgCorner(3, right, top);
    for (const GrPrimitive& p : CurrentDisplayList().items) {
      if (p.kind != GrKind::kPolyline || p.style.rgb != kMagenta) continue;
      // The points are taken in device units because the corners are too; the 1e-9 below allows
      // for rounding on a line clipped exactly at the frame.
      for (const GrPoint& q : p.device) {
        EXPECT_GE(q.x, left - 1e-9);
        EXPECT_LE(q.x, right + 1e-9);
        EXPECT_GE(q.y, bottom - 1e-9);
        EXPECT_LE(q.y, top + 1e-9);
      }
    }
  }
  static bool HasText(const std::string& text) {
    // The whole text must be equal, so a label that merely contains the wanted words does not
    // count.
    for (const GrPrimitive& p : CurrentDisplayList().items)
      if (p.kind == GrKind::kText && p.text == text) return true;
    return false;
  }

 private:
  int bitmap_ = 0;
};

std::vector<float> Ramp(int n, float step) {
  std::vector<float> v;
  // Multiplying instead of adding up rounds each value once, so the last one is exactly the float
  // product step * (n - 1). Ramp(25, 5.0f) runs from 0 to 120.
  for (int i = 0; i < n; ++i) v.push_back(step * static_cast<float>(i));
  return v;
}

// The axis ends follow from the curve alone: 1.05 times the largest x and 1.2 times the largest y,
// here 1.05 * 0.024 = 0.0252 and 1.2 * 120 = 144. A curve of zeros would give axes of no length,
// so the expected ends are then 1.0 and 0.1. Compare data beyond these ends must not stretch them.
TEST_F(PyCurveChartsTest, ToolChartAxesFloorsAndOverlay) {
  struct Case {
    const char* what;
    std::vector<float> x, y;
    int flag, points;  // the compare data
    double xmax, ymax;
    int magentaLines;
  } cases[] = {
      {"curve alone", Ramp(25, 0.001f), Ramp(25, 5.0f), 0, 3, 1.05 * 0.024f, 1.2 * 120.0f, 0},
      {"overlay shown, axes kept", Ramp(25, 0.001f), Ramp(25, 5.0f), 1, 3, 1.05 * 0.024f,
       1.2 * 120.0f, 1},
      {"one compare point draws none", Ramp(25, 0.001f), Ramp(25, 5.0f), 1, 1, 1.05 * 0.024f,
       1.2 * 120.0f, 0},
      {"a null material: zeros", Ramp(25, 0.0f), Ramp(25, 0.0f), 0, 3, 1.0, 0.1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PyCompareData compare;
    compare.DisplayInPlots = c.flag;
    compare.PointCount = c.points;
    for (int i = 1; i <= c.points; ++i) {
      // The first point on the chart, the others far beyond the curve.
      compare.Deflection(i) = i == 1 ? 0.01 : 0.5 * i;
      // The points are (0.01, 50), (1.0, 1800) and (1.5, 2700) on axes that end at 0.0252 and 144.
      // The overlay line therefore starts inside the frame and has to be cut where it leaves it.
      compare.Resistance(i) = i == 1 ? 50.0 : 900.0 * i;
    }
    PyCurveChart chart;
    chart.Kind = PyCurveChartKind::Tool;
    chart.X = c.x;
    chart.Y = c.y;
    chart.Legend = PyCurveLegendText(5.0, false);
    // The display flag and the point count together decide whether a line appears: three points
    // with flag 0 give none, and neither does one point with flag 1.
    PyCompareOverlay(compare, false, chart.OverlayX, chart.OverlayY);
    NewTarget();
    const PyChartRange r = DrawPyCurveChart(chart);
    EXPECT_NEAR(r.XMax, c.xmax, 1e-9);
    EXPECT_NEAR(r.YMax, c.ymax, 1e-4);
    ASSERT_NE(Axis(1), nullptr);
    ASSERT_NE(Axis(2), nullptr);
    EXPECT_DOUBLE_EQ(Axis(1)->lo, 0.0);
    // The range handed back must be the one the axes were set up with, so that a caller can use it
    // in place of the record.
    EXPECT_DOUBLE_EQ(Axis(1)->hi, r.XMax);
    EXPECT_DOUBLE_EQ(Axis(2)->hi, r.YMax);
    // The count stays at one with the overlay shown as well: the compare line is a plain polyline
    // and not a data set of the chart.
    ASSERT_EQ(CurrentPgRecord().sets.size(), 1u);
    EXPECT_EQ(Count(GrKind::kPolyline, kMagenta), c.magentaLines);
    ExpectOverlayInsideTheFrame();
    EXPECT_TRUE(HasText("Depth (m) = 5.000"));
  }
  // Fewer than two points make no curve: the chart stays blank.
  PyCurveChart single;
  single.X = {0.0f};
  single.Y = {0.0f};
  NewTarget();
  DrawPyCurveChart(single);
  EXPECT_EQ(Count(GrKind::kPolyline), 0);
  EXPECT_EQ(Count(GrKind::kText), 0);
}

// The legend stops at 80 entries while the curves go on: 101 curves give 101 data sets but 80
// labels, and 66 curves are labelled in full. The last two rows show that an overlay needs two
// points to become a line.
TEST_F(PyCurveChartsTest, OutputChartOfManyNodes) {
  struct Case {
    int curves;
    int overlayPoints;
    int legends;
    int magentaLines;
  } cases[] = {{101, 0, 80, 0}, {66, 0, 66, 0}, {3, 1, 3, 0}, {3, 2, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curves);
    PyOutputChart chart;
    chart.LengthLabel = "m";
    chart.ForceLabel = "kN/m";
    for (int k = 1; k <= c.curves; ++k) {
      PyOutputCurve curve;
      curve.Node = k;
      curve.DepthShown = 0.5 * k;
      // Both coordinates grow with k, so the last curve sets the axis ends. With 3 curves these
      // are 1.05 * 0.0072 = 0.00756 and 1.2 * 36 = 43.2.
      curve.X = Ramp(25, 0.0001f * static_cast<float>(k));
      curve.Y = Ramp(25, 0.5f * static_cast<float>(k));
      chart.Curves.push_back(curve);
    }
    for (int i = 0; i < c.overlayPoints; ++i) {  // from on the chart to far beyond it
      chart.OverlayX.push_back(i == 0 ? 0.001f : 10.0f * static_cast<float>(i + 1));
      chart.OverlayY.push_back(i == 0 ? 10.0f : 1e5f);
    }
    NewTarget();
    const PyChartRange r = DrawPyCurvesOutputChart(chart);
    const float kmax = static_cast<float>(c.curves);
    // The product is formed in float, in the order Ramp uses, and widened afterwards. For 101
    // curves it is about 0.2424, where float rounding can reach several 1e-9, more than the
    // tolerance, so a product in double could fail.
    EXPECT_NEAR(r.XMax, 1.05 * static_cast<double>(0.0001f * kmax * 24.0f), 1e-9);
    EXPECT_NEAR(r.YMax, 1.2 * static_cast<double>(0.5f * kmax * 24.0f), 1e-6);
    ASSERT_NE(Axis(1), nullptr);
    EXPECT_DOUBLE_EQ(Axis(1)->hi, r.XMax);
    EXPECT_DOUBLE_EQ(Axis(2)->hi, r.YMax);
    const PgRecord& rec = CurrentPgRecord();
    EXPECT_EQ(static_cast<int>(rec.sets.size()), c.curves);
    ASSERT_EQ(static_cast<int>(rec.legends.size()), c.legends);
    // The last label has to belong to the last curve that still gets one: with 80 entries that is
    // depth 0.5 * 80 = 40, which shows that the first curves are kept and the later ones left out.
    EXPECT_EQ(rec.legends.back().label, TrimBlanks(PyOutputLegendText(0.5 * c.legends)));
    EXPECT_EQ(Count(GrKind::kPolyline, kMagenta), c.magentaLines);
    ExpectOverlayInsideTheFrame();
    EXPECT_TRUE(HasText("P-Y Curve Depth (m)"));
    if (c.curves < 26) continue;
    // Curve 26 is drawn as curve 1: its legend sample has curve 1's line.
    auto sampleOf = [](const std::string& label) {
      // A legend sample is drawn before its label, so the search finds the label's text and walks
      // back to the nearest polyline. The inner loop tests j before lowering it, which lets the
      // unsigned index run from i - 1 down to 0 without wrapping.
      const std::vector<GrPrimitive>& items = CurrentDisplayList().items;
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == GrKind::kText && items[i].text == label)
          for (std::size_t j = i; j-- > 0;)
            if (items[j].kind == GrKind::kPolyline) return items[j].style;
      // The failure is not fatal, and the default style returned after it lets the comparisons
      // below still run.
      ADD_FAILURE() << "no legend entry " << label;
      return GrStyle{};
    };
    const GrStyle first = sampleOf(std::string(TrimBlanks(PyOutputLegendText(0.5))));
    // Curve 26 has the depth 0.5 * 26 = 13, by which its label is found.
    const GrStyle twentySixth = sampleOf(std::string(TrimBlanks(PyOutputLegendText(13.0))));
    const GrStyle second = sampleOf(std::string(TrimBlanks(PyOutputLegendText(1.0))));
    EXPECT_EQ(twentySixth.rgb, first.rgb);
    EXPECT_EQ(twentySixth.lineType, first.lineType);
    EXPECT_EQ(first.rgb, DefaultPaletteRgb(160));
    // Without this check a chart drawn in a single colour would pass the comparison of curves 1
    // and 26.
    EXPECT_NE(second.rgb, first.rgb);
  }
}

// The depth key reads as well as the axis numbers beside it: with a few
// curves its labels are at least as tall as the numbers, and however many
// curves there are, the rows of a column keep a clear pixel between them.
TEST_F(PyCurveChartsTest, OutputChartKeyIsReadable) {
  // The ink boxes are worked out in pixels from this size, so it must be changed together with the
  // one in NewTarget.
  constexpr int kW = 600, kH = 450;  // the target NewTarget makes
  for (int curves : {4, 60}) {
    SCOPED_TRACE(curves);
    PyOutputChart chart;
    chart.LengthLabel = "m";
    chart.ForceLabel = "kN/m";
    for (int k = 1; k <= curves; ++k) {
      PyOutputCurve curve;
      curve.Node = k;
      curve.DepthShown = 0.5 * k;
      curve.X = Ramp(25, 0.0001f * static_cast<float>(k));
      curve.Y = Ramp(25, 0.5f * static_cast<float>(k));
      chart.Curves.push_back(curve);
    }
    NewTarget();
    DrawPyCurvesOutputChart(chart);
    // The key's labels come after its heading; the numbers before it.
    std::vector<testing::InkBox> labels;
    int numberHeight = 0;
    bool key = false;
    for (const GrPrimitive& p : CurrentDisplayList().items) {
      if (p.kind != GrKind::kText) continue;
      if (p.text == "P-Y Curve Depth (m)") {
        key = true;
        continue;
      }
      const testing::InkBox ink = testing::TextInk(p, kW, kH);
      char* end = nullptr;
      // A text is an axis number if strtod uses it up to its end. An empty text would also stop at
      // the end, hence the separate test for it below.
      std::strtod(p.text.c_str(), &end);
      if (key)
        labels.push_back(ink);
      else if (!p.text.empty() && *end == '\0')
        numberHeight = std::max(numberHeight, ink.y2 - ink.y1 + 1);
    }
    // With 60 curves at least 40 labels are asked for, so the key cannot pass the spacing check by
    // dropping most of its rows.
    ASSERT_GE(static_cast<int>(labels.size()), std::min(curves, 40));
    ASSERT_GT(numberHeight, 0);
    if (curves <= 10)
      for (const testing::InkBox& b : labels) EXPECT_GE(b.y2 - b.y1 + 1, numberHeight);
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(testing::TooClose(labels[i], labels[j])) << i << " / " << j;
  }
}

// The two axis ends come from different curves: node 3 reaches 24 * 0.5 = 12 mm but 240 kN/m, node
// 7 just 6 mm but 24 * 20 = 480 kN/m. A range taken from one curve alone would fail the frame
// check.
TEST_F(PyCurveChartsTest, HandDrawnChartOfTwoNodes) {
  std::vector<PyHandDrawnCurve> curves(2);
  curves[0] = {3, Ramp(25, 0.5f), Ramp(25, 10.0f)};
  curves[1] = {7, Ramp(25, 0.25f), Ramp(25, 20.0f)};
  NewTarget();
  DrawPyHandDrawnChart(curves);
  struct Curve {
    int colour, marker;
    const char* node;
  } want[] = {{16, 3, "3"}, {32, 4, "7"}};
  for (const Curve& w : want) {
    SCOPED_TRACE(w.node);
    // The colour alone is not enough to single out the curve, so the line must also have its 25
    // points; a short line in the same colour is not counted.
    int lines = 0;
    for (const GrPrimitive& p : CurrentDisplayList().items)
      if (p.kind == GrKind::kPolyline && p.style.rgb == DefaultPaletteRgb(w.colour) &&
          p.user.size() == 25u)
        ++lines;
    EXPECT_EQ(lines, 1);
    // Exactly one marker per point: a further marker of the same shape, in a key for example,
    // would make it 26.
    int markers = 0;
    for (const GrPrimitive& p : CurrentDisplayList().items)
      if (p.kind == GrKind::kMarker && p.marker == w.marker) ++markers;
    EXPECT_EQ(markers, 25);
    EXPECT_TRUE(HasText(w.node));
  }
  EXPECT_TRUE(HasText("Horizontal Displacement (mm)"));
  EXPECT_TRUE(HasText("Pile Lateral Resistance (kN/m)"));
  // The frame is the plotted range: 0 to 12 mm, 0 to 1.1 × 480 kN/m.
  bool framed = false;
  for (const GrPrimitive& p : CurrentDisplayList().items)
    if (p.kind == GrKind::kRectangle && p.user.size() >= 2u) {
      // The limits start inside out so that the first corner replaces them all.
      double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
      for (const GrPoint& q : p.user) {
        x1 = std::min(x1, q.x);
        x2 = std::max(x2, q.x);
        y1 = std::min(y1, q.y);
        y2 = std::max(y2, q.y);
      }
      framed |= std::abs(x1) < 1e-9 && std::abs(x2 - 12.0) < 1e-6 && std::abs(y1) < 1e-9 &&
                std::abs(y2 - 528.0) < 1e-3;
    }
  EXPECT_TRUE(framed);
  // Labelled ticks every ten steps: 0.25 mm steps label 0.00, 2.50, ...
  EXPECT_TRUE(HasText("2.50"));
  EXPECT_TRUE(HasText("250.0"));  // 25 kN/m steps

  NewTarget();
  // Without curves nothing is drawn, not even the frame or the axis titles.
  DrawPyHandDrawnChart({});
  EXPECT_TRUE(CurrentDisplayList().items.empty());
}

TEST_F(PyCurveChartsTest, HandDrawnIntoThePictureThroughItsOwnBitmap) {
  WDialogLoad(kPyOutputDialog);
  WDialogSelect(kPyOutputDialog);
  // The picture is selected to read its width and height, which the image put into it later has to
  // match.
  IGrSelect(kTargetPicture, kPyOutputChart);
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  ASSERT_GT(width, 0);
  // A picture without a display list counts as empty, so a null list is not dereferenced.
  auto pictureItems = [] {
    const DisplayList* list = GraphicsDisplayList(kTargetPicture, kPyOutputDialog, kPyOutputChart);
    return list == nullptr ? std::size_t{0} : list->items.size();
  };
  const std::size_t before = pictureItems();
  const std::vector<std::vector<double>> y{{0.0, 0.001, 0.002}, {0.0, 0.002, 0.004}};
  const std::vector<std::vector<double>> p{{0.0, 10.0, 15.0}, {0.0, 12.0, 30.0}};
  const std::vector<int> nodes{2, 5};
  struct Case {
    int m;
    std::size_t added;
  } cases[] = {{0, 0}, {2, 1}};
  // With m = 0 the picture stays as it was; with m = 2 it gains a single item, the finished image,
  // and not the lines and texts it is made of. After both calls no bitmap slot may be in use, or
  // repeated drawing would use them up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    const std::size_t start = pictureItems();
    DrawPyCurvesHandDrawn(y, p, c.m, nodes);
    ASSERT_EQ(pictureItems(), start + c.added);
    for (int slot = 1; slot <= kBitmapSlotCount; ++slot) EXPECT_EQ(WBitmapInfo(slot, 1), 0) << slot;
  }
  const DisplayList* list = GraphicsDisplayList(kTargetPicture, kPyOutputDialog, kPyOutputChart);
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->items.size(), before);
  const GrPrimitive& put = list->items.back();
  ASSERT_EQ(put.kind, GrKind::kImage);
  ASSERT_NE(put.image, nullptr);
  EXPECT_EQ(put.image->width, width);
  EXPECT_EQ(put.image->height, height);
}

// ------------------------------------------------------------ golden files

std::string ReadBytes(const fs::path& path) {
  // Binary mode keeps the line ends as they are in the file. A file that cannot be opened reads as
  // empty, which shows up as a difference and not as an error here.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// With QUELMAR_UPDATE_GOLDEN set the file is written instead.
::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& bytes) {
  const fs::path path = fs::path(QUELMAR_TEST_DATA) / "pytools" / name;
  if (std::getenv("QUELMAR_UPDATE_GOLDEN") != nullptr) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return ::testing::AssertionSuccess();
  }
  const std::string want = ReadBytes(path);
  if (want == bytes) return ::testing::AssertionSuccess();
  // The common beginning is walked to find the line of the first difference. If one text is the
  // beginning of the other, the walk stops at the shorter one's end and the two sizes in the
  // message tell them apart.
  int line = 1;
  std::size_t i = 0;
  while (i < want.size() && i < bytes.size() && want[i] == bytes[i]) {
    if (want[i] == '\n') ++line;
    ++i;
  }
  return ::testing::AssertionFailure() << name << " differs from line " << line << " (golden "
                                       << want.size() << " bytes, written " << bytes.size() << ")";
}

// The texts of printed pages with where they stand.
std::string PagesText(const HardcopyRecord& doc) {
  std::string out = "title " + doc.title + "\n";
  char line[64];
  std::snprintf(line, sizeof line, "page %.0f x %.0f pt\n", doc.page.widthPt, doc.page.heightPt);
  out += line;
  for (std::size_t k = 0; k < doc.pages.size(); ++k) {
    out += "page " + std::to_string(k + 1) + "\n";
    for (const GrPrimitive& p : doc.pages[k].items) {
      if (p.kind != GrKind::kText || p.device.empty()) continue;
      // Four decimals keep tiny rounding differences out of the golden file. The text itself is
      // appended afterwards, outside the 64-character buffer, so a long one is not cut.
      std::snprintf(line, sizeof line, "%.4f %.4f %d ", p.device[0].x, p.device[0].y, p.align);
      out += line + p.text + "\n";
    }
  }
  return out;
}

class PyAllNodesGoldenTest : public PyToolsDialogTest {
 protected:
  // Three nodes with curves exact in binary, as the last opening of the
  // output left them.
  void ThreeNodes() {
    // Two elements have three nodes. Depths are indexed from 0 and the curves from 1, so node k
    // lies at NodeDepths(k - 1).
    Store().Options.PileElementCount = 2;
    for (int k = 0; k <= 2; ++k) Store().NodeDepths(k) = 1.5 * k;
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
        // Dividing by a power of two keeps the values exact: node 3 ends at 24 * 3 / 4096 =
        // 0.017578125, with a resistance of 24 * 3 * 12.5 = 900.
        Store().PyOutput.Deflection(k, j) = (j - 1) * k / 4096.0;
        Store().PyOutput.Resistance(k, j) = (j - 1) * k * 12.5;
      }
  }
  fs::path Folder() {
    // The process number keeps test programs running side by side apart. Repeated calls give the
    // same folder, and creating it again does no harm.
    const fs::path f =
        fs::temp_directory_path() / ("quelmar_pytools_golden_" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }
};

TEST_F(PyAllNodesGoldenTest, CsvFileInBothUnitSystems) {
  struct Case {
    int units;
    const char* golden;
  } cases[] = {{1, "all_nodes_si.csv"}, {2, "all_nodes_english.csv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    UseUnits(c.units);
    ThreeNodes();
    Open(kPyAllNodesDialog);
    const fs::path file = Folder() / c.golden;
    // The answer to the file chooser has to be in place before the press that brings the chooser
    // up.
    KitTest::AnswerFile(file.string());
    Press(kPyAllNodesDialog, kPyAllNodesExport);
    EXPECT_TRUE(MatchesGolden(c.golden, ReadBytes(file)));
    // A finished export is also handed over for opening, under the very path that was chosen.
    ASSERT_FALSE(KitTest::Opened().empty());
    EXPECT_EQ(KitTest::Opened().back().target, file.string());
  }
  fs::remove_all(Folder());
}

TEST_F(PyAllNodesGoldenTest, PrintedPages) {
  ThreeNodes();
  Open(kPyAllNodesDialog);
  const fs::path file = Folder() / "print.svg";
  KitTest::AnswerPrintOptions(kDriverSvg, file.string());
  Press(kPyAllNodesDialog, kPyAllNodesPrint);
  const HardcopyRecord& doc = LastHardcopy();
  EXPECT_TRUE(doc.written);
  EXPECT_GT(doc.page.widthPt, doc.page.heightPt);  // landscape
  // The golden text holds the title, the page size and each text with its position, so lines and
  // fills can change without touching it.
  EXPECT_TRUE(MatchesGolden("all_nodes_print.txt", PagesText(doc)));
  fs::remove_all(Folder());
}

}  // namespace
}  // namespace quelmar
