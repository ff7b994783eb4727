// The output window's results plot read from its display list: load cases
// 2 and 5 of six, nothing chosen, the grid as exact strings, the copy into
// the Copy command's bitmap, the report page and "Print Current Plot".
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/grids.h"
#include "plots_test_support.h"
#include "process_temp_path.h"
#include "text_ink.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/results_plot.h"

namespace quelmar::testing {
namespace {

class ResultsPlotTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    chart.ChartQuantity = {1, 3, 4, 5, 1};
    for (int id : {kResultPlotPane, kResultGridPane, kResultLoadCaseListPane}) WDialogLoad(id);
    Choose({2, 5});
  }
  void Choose(const std::vector<int>& cases) {
    const int count = store->LoadCases.Count;
    std::vector<std::string> items;
    std::vector<int> flags(count, 0);
    for (int k = 1; k <= count; ++k)
      items.push_back(std::to_string(k) + "     Load Case " + std::to_string(k));
    for (int k : cases) flags[k - 1] = 1;
    WDialogSelect(kResultLoadCaseListPane);
    WDialogPutMenu(kResultLoadCaseList, items, count, std::span<const int>(flags));
  }
  // Load cases 7 to count repeat the results and styles of the first six.
  void GrowTo(int count) {
    const int n = store->Options.PileElementCount + 1;
    for (int c = 7; c <= count; ++c) {
      const int from = (c - 1) % 6 + 1;
      store->LoadCases(c) = store->LoadCases(from);
      store->LineStyles.Colour(c) = store->LineStyles.Colour(from);
      store->LineStyles.Thickness(c) = store->LineStyles.Thickness(from);
      store->LineStyles.LineType(c) = store->LineStyles.LineType(from);
      for (int i = 0; i < n; ++i) {
        store->Results.Deflection(c)(i) = store->Results.Deflection(from)(i);
        store->Results.BendingMoment(c)(i) = store->Results.BendingMoment(from)(i);
        store->Results.ShearForce(c)(i) = store->Results.ShearForce(from)(i);
        store->Results.SoilReaction(c)(i) = store->Results.SoilReaction(from)(i);
      }
    }
    store->LoadCases.Count = count;
  }
  ResultsPlotSources Sources() {
    return {*store, units, chart, "Quelmar", "2.6.3", "C:\\jobs\\pier.kvx"};
  }
  const DisplayList& Screen() { return PictureList(kResultPlotPane, kResultPlotPicture); }

  std::unique_ptr<ModelStore> store = SixCaseProject();
  UnitTable units = UnitsOf(kUnitsSI);
  ResultChartSettings chart;
};

TEST_F(ResultsPlotTest, LoadCasesTwoAndFiveOfSix) {
  ResultsPlotSources src = Sources();
  ASSERT_TRUE(DrawResultsPlot(src));
  EXPECT_EQ(store->PlotSelection.PlottedCount, 2);
  const DisplayList& list = Screen();
  ASSERT_NE(TextNamed(list, "Quelmar 2.6.3"), nullptr);
  EXPECT_NE(TextNamed(list, "C:\\jobs\\pier.kvx"), nullptr);
  const GrPrimitive* title = TextNamed(list, "Quelmar Analysis Results for Bridge pier");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.style, 1);
  EXPECT_NEAR(title->font.cellHeight, 0.0020860415 * 10, 1e-9);
  EXPECT_NEAR(title->user[0].y, 0.925, 1e-12);
  // Deflection 0.001 .. 0.005 m is not scaled; moments 200 .. 500; shears 20 .. 50.
  EXPECT_NE(TextNamed(list, "[Min: 0.001  Max: 0.005]"), nullptr);
  EXPECT_NE(TextNamed(list, "Deflection, Ux (m)"), nullptr);
  EXPECT_NE(TextNamed(list, "[Min: 200.000  Max: 500.000]"), nullptr);
  EXPECT_NE(TextNamed(list, "BM (kN.m)"), nullptr);
  EXPECT_NE(TextNamed(list, "[Min: 20.000  Max: 50.000]"), nullptr);
  EXPECT_EQ(CountTexts(list, "Depth (m)"), 3);
  EXPECT_EQ(CountTexts(list, "Load Case ID"), 1);  // the legend only after the last chart
  EXPECT_EQ(TextNamed(list, "Load Case ID")->style.rgb, KitRgb(50, 0, 0));  // the last set's colour
  EXPECT_EQ(TextNamed(list, "Load Case 1")->style.rgb, KitRgb(0, 0, 0));
  EXPECT_NE(TextNamed(list, "Load Case 1"), nullptr);  // the tabulated case under it

  // The last chart: two sets in the styles of load cases 2 and 5, their labels.
  const PgRecord& pg = CurrentPgRecord();
  ASSERT_EQ(pg.sets.size(), 2u);
  ASSERT_EQ(pg.legends.size(), 2u);
  EXPECT_EQ(pg.legends[0].label.substr(0, 11), "Load Case 2");
  EXPECT_EQ(pg.legends[1].label.substr(0, 11), "Load Case 5");
  // Three charts leave too narrow a legend column for two entries a row.
  EXPECT_NEAR(pg.legends[0].x, 0.75, 1e-12);
  EXPECT_NEAR(pg.legends[1].x, 0.75, 1e-12);
  // Rows at least a fifty-first apart, more where the labels are taller.
  EXPECT_NEAR(pg.legends[0].y, 0.925, 1e-12);
  EXPECT_LE(pg.legends[1].y, 0.925 - 1.0 / 51 + 1e-12);
  EXPECT_GT(pg.legends[1].y, 0.925 - 2.0 / 51);
  int case2 = 0, case5 = 0;
  for (const GrPrimitive* p : OfKind(list, GrKind::kPolyline)) {
    if (p->style.rgb == KitRgb(20, 0, 0) && p->style.lineType == 0 && p->style.width == 2) ++case2;
    if (p->style.rgb == KitRgb(50, 0, 0) && p->style.lineType == 1) ++case5;
  }
  EXPECT_GE(case2, 3);  // a curve in each chart (and the legend's sample)
  EXPECT_GE(case5, 3);
  // The one soil layer behind each chart, in its material's colour.
  int bands = 0;
  for (const GrPrimitive* p : OfKind(list, GrKind::kShadedPolygon))
    bands += p->cornerRgb.size() == 4 &&
             p->cornerRgb[0] == store->MaterialSets(store->Layers(1).MaterialSet).Colour;
  EXPECT_EQ(bands, 3);
}

// Every legend entry (sample line and label) painted alone as the output
// window shows it: no two entries share ink, and none runs off the picture.
TEST_F(ResultsPlotTest, LegendEntriesNeverOverlap) {
  constexpr int kWidth = 940, kHeight = 640, kMargin = 20;
  GrowTo(100);
  struct Case {
    int charts;
    int loadCases;
    int textScale;
    // Where the last label stands, where its rows are spread apart for
    // their labels' height as far as the room above the tabulated case's
    // heading allows (0: not checked).
    double lastLabelAt = 0.0;
  };
  const Case cases[] = {{1, 1, 10},  {1, 2, 10},   {1, 12, 10}, {1, 100, 10}, {2, 2, 10},
                        {2, 3, 10},  {2, 40, 10},  {3, 1, 10},  {3, 2, 10},   {3, 12, 10},
                        {3, 39, 10}, {3, 100, 10}, {3, 12, 16}, {1, 12, 16},  {1, 60, 16, 0.19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.charts << " charts, " << c.loadCases << " load cases, "
                                      << "text scale " << c.textScale);
    chart.ChartCount = c.charts;
    chart.ResultPlotTextScale = c.textScale;
    std::vector<int> all;
    for (int k = 1; k <= c.loadCases; ++k) all.push_back(k);
    Choose(all);
    ResultsPlotSources src = Sources();
    ASSERT_TRUE(DrawResultsPlot(src));
    const DisplayList& list = Screen();
    // The entries lie between the legend's two headings; each is its sample
    // line followed by its label.
    // A legend that the legible floor holds only in part ends with the line
    // that says how many of all it lists.
    std::vector<std::vector<InkBox>> entries;
    bool inLegend = false;
    int listed = c.loadCases;
    for (const GrPrimitive& p : list.items) {
      if (p.kind == GrKind::kText && p.text == "Load Case ID") {
        inLegend = true;
        continue;
      }
      // The heading, whole or cut with a mark where the column is narrow.
      if (p.kind == GrKind::kText && p.text.starts_with("Load Case for ")) break;
      if (!inLegend) continue;
      if (p.kind == GrKind::kText && p.text.starts_with("Listed: ")) {
        listed = std::atoi(p.text.c_str() + 8);
        EXPECT_TRUE(p.text.ends_with(" of " + std::to_string(c.loadCases))) << p.text;
        continue;
      }
      if (p.kind == GrKind::kPolyline) entries.emplace_back();
      ASSERT_FALSE(entries.empty());
      entries.back().push_back(InkOf(p, kWidth, kHeight, kMargin));
    }
    ASSERT_EQ(static_cast<int>(entries.size()), listed);
    EXPECT_GT(listed, 0);
    // The rows end above the tabulated case's heading, and where they are
    // spread apart, they take the room down to it.
    const PgRecord& pg = CurrentPgRecord();
    ASSERT_EQ(static_cast<int>(pg.legends.size()), listed);
    EXPECT_GE(pg.legends.back().y, 0.19 - 1e-12);
    if (c.lastLabelAt > 0.0) EXPECT_NEAR(pg.legends.back().y, c.lastLabelAt, 1e-9);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ASSERT_EQ(entries[i].size(), 2u) << "entry " << i + 1;
      for (const InkBox& b : entries[i]) {
        ASSERT_FALSE(b.Empty()) << "entry " << i + 1;
        EXPECT_GE(b.x1, 0) << "entry " << i + 1;
        EXPECT_LT(b.x2, kWidth) << "entry " << i + 1;
      }
      for (std::size_t j = i + 1; j < entries.size(); ++j)
        for (const InkBox& a : entries[i])
          for (const InkBox& b : entries[j])
            EXPECT_FALSE(Overlap(a, b)) << "entries " << i + 1 << " and " << j + 1;
    }
  }
}

TEST_F(ResultsPlotTest, GridHoldsTheTabulatedLoadCaseAsExactStrings) {
  chart.TabulatedLoadCase = 4;
  // A soil reaction that rounds to zero at the head is no "-0.0000".
  store->Results.SoilReaction(4)(0) = -2.0e-5;
  ResultsPlotSources src = Sources();
  ASSERT_TRUE(DrawResultsPlot(src));
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 0), "Load Case 4");
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 3), "Ux (m)");
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 10), "EI (kN.m\xB2)");
  const int n = store->Options.PileElementCount + 1;
  EXPECT_EQ(KitTest::GridColumnCount(kResultGridPane, kResultGrid), 13);
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 1, 1), "0.0000");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 3, 1), "4.0000E-03");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 4, 1), "-4.0000E-04");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 5, 1), "400.0000");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 7, 1), "0.0000");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 7, 2), "20.0000");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 10, n), "4.0000E+06");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 11, n), "450.0000");  // 18 x 25 m

  // After a switch to English units every column and heading follows.
  units = UnitsOf(kUnitsEnglish);
  store->Options.UnitSystem = kUnitsEnglish;
  ResultsPlotSources english = Sources();
  ASSERT_TRUE(DrawResultsPlot(english));
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 1), "Depth (ft)");
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 1, n), "82.0210");  // 25 m
  EXPECT_EQ(KitTest::CellText(kResultGridPane, kResultGrid, 5, 1), "295.0249");
  // ... and so do the charts: moments 200 .. 500 kN.m are 147.5 .. 368.8 kip.ft.
  EXPECT_EQ(CountTexts(Screen(), "Depth (ft)"), 3);
  EXPECT_NE(TextNamed(Screen(), "BM (kip.ft)"), nullptr);
  EXPECT_NE(TextNamed(Screen(), "[Min: 147.512  Max: 368.781]"), nullptr);
  EXPECT_NE(TextNamed(Screen(), "Deflection, Ux (ft)"), nullptr);
}

TEST_F(ResultsPlotTest, NothingChosenWarnsAndLeavesPlotAndGrid) {
  ResultsPlotSources src = Sources();
  ASSERT_TRUE(DrawResultsPlot(src));
  const std::size_t drawn = Screen().items.size();
  Choose({});
  chart.TabulatedLoadCase = 3;
  KitTest::AnswerMessageBox(1);
  EXPECT_FALSE(DrawResultsPlot(src));
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  EXPECT_EQ(KitTest::MessageBoxes().back().text,
            "At least one load case shall be selected for results plot.");
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Quelmar");
  EXPECT_EQ(Screen().items.size(), drawn);
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 0), "Load Case 1");
  EXPECT_EQ(store->PlotSelection.PlottedCount, 0);
}

TEST_F(ResultsPlotTest, CopyMatchesTheScreenAndDrawsNothingWithoutAChoice) {
  ResultsPlotSources src = Sources();
  ASSERT_TRUE(DrawResultsPlot(src));
  // The same texts; the axis numbers each target writes are those that fit
  // it, so they are left out of the comparison.
  const auto words = [](const DisplayList& list) {
    std::vector<std::string> out;
    for (const std::string& t : Texts(list))
      if (t.find_first_not_of("0123456789.-") != std::string::npos) out.push_back(t);
    return out;
  };
  const std::vector<std::string> screen = words(Screen());
  int bitmap = 0;
  WBitmapCreate(bitmap, 1800, 1250);
  IGrSelect(kTargetBitmap, bitmap);
  ASSERT_TRUE(CopyResultsPlot(src));
  const DisplayList* copy = GraphicsDisplayList(kTargetBitmap, 0, bitmap);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(words(*copy), screen);
  EXPECT_NEAR(TextNamed(*copy, "Quelmar 2.6.3")->font.cellHeight, 0.022499997, 1e-9);
  WBitmapDestroy(bitmap);

  // A larger text scale: the title block of the copy keeps its size.
  chart.ResultPlotTextScale = 20;
  WBitmapCreate(bitmap, 1800, 1250);
  IGrSelect(kTargetBitmap, bitmap);
  ASSERT_TRUE(CopyResultsPlot(src));
  copy = GraphicsDisplayList(kTargetBitmap, 0, bitmap);
  EXPECT_NEAR(TextNamed(*copy, "Quelmar 2.6.3")->font.cellHeight, 0.022499997, 1e-9);
  const GrPrimitive* legendHead = TextNamed(*copy, "Load Case ID");
  ASSERT_NE(legendHead, nullptr);
  EXPECT_NEAR(legendHead->font.cellHeight, 0.00258438 * 20 * (0.915 - 0.05), 1e-9);
  WBitmapDestroy(bitmap);

  Choose({});
  WBitmapCreate(bitmap, 1800, 1250);
  IGrSelect(kTargetBitmap, bitmap);
  EXPECT_FALSE(CopyResultsPlot(src));
  copy = GraphicsDisplayList(kTargetBitmap, 0, bitmap);
  EXPECT_TRUE(copy == nullptr || copy->items.empty());
  WBitmapDestroy(bitmap);
}

std::string TempFile(const std::string& name) {
  const std::filesystem::path p(name);
  return quelmar::ProcessTempPath(p.stem().string(), p.extension().string()).string();
}

bool InsidePageBox(const GrPrimitive& p) {
  for (const GrPoint& d : p.device)
    if (d.x < 0.1 - 1e-9 || d.x > 0.95 + 1e-9 || d.y < 0.1 - 1e-9 || d.y > 0.95 + 1e-9)
      return false;
  return true;
}

TEST_F(ResultsPlotTest, ReportPageHasThreeChartsWhateverTheWindowShows) {
  chart.ChartCount = 1;
  KitTest::AnswerHardcopyOptions(kDriverSvg, TempFile("quelmar_report_page.svg"));
  ASSERT_EQ(WHardcopyOptions(), 1);
  IGrInit("HP");
  IGrHardcopy("Quelmar Results");
  ResultsPlotSources src = Sources();
  DrawReportResultsPlot(src, {1, 5, 6});
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  const HardcopyRecord& hc = LastHardcopy();
  ASSERT_EQ(hc.pages.size(), 1u);
  const DisplayList& page = hc.pages[0];
  EXPECT_EQ(store->PlotSelection.PlottedCount, 6);  // every load case
  // Everything within the part of the page the charts were given, but the
  // depth titles: each stands just left of its chart's numbers, the first
  // one in the page's margin.
  for (const GrPrimitive& p : page.items) {
    if (p.kind == GrKind::kClear) continue;
    if (p.text == "Depth (m)")
      EXPECT_TRUE(p.device[0].x > 0.0 && p.device[0].x < 0.95) << p.device[0].x;
    else
      EXPECT_TRUE(InsidePageBox(p)) << p.text;
  }
  EXPECT_EQ(CountTexts(page, "Depth (m)"), 3);
  EXPECT_NE(TextNamed(page, "Soil Reaction, SR (kN/m)"), nullptr);
  EXPECT_NE(TextNamed(page, "Pu (kN/m)"), nullptr);
  const GrPrimitive* legend = TextNamed(page, "Load Case ID");
  ASSERT_NE(legend, nullptr);
  EXPECT_NEAR(legend->device[0].x, 0.1 + 0.75 * 0.85, 1e-6);
}

TEST_F(ResultsPlotTest, PrintCurrentPlotReachesThePage) {
  KitTest::AnswerHardcopyOptions(kDriverSvg, TempFile("quelmar_current_plot.svg"));
  ASSERT_EQ(WHardcopyOptions(), 1);
  IGrInit("HP");
  IGrHardcopy("Quelmar Analysis Results");
  ResultsPlotSources src = Sources();
  ASSERT_TRUE(DrawResultsPlot(src));
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  const HardcopyRecord& hc = LastHardcopy();
  ASSERT_EQ(hc.pages.size(), 1u);
  EXPECT_NE(TextNamed(hc.pages[0], "Quelmar Analysis Results for Bridge pier"), nullptr);
  EXPECT_EQ(CountTexts(hc.pages[0], "Depth (m)"), 3);
  EXPECT_TRUE(Screen().items.empty());
}

// Each depth title keeps a clear pixel between its ink and the frame of the
// chart to its left, on the report's chart page and on the printed plot, in
// both unit systems (the depth numbers of feet run wider).
TEST_F(ResultsPlotTest, DepthTitlesStandClearOfTheChartToTheirLeft) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    store = SixCaseProject(system);
    units = UnitsOf(system);
    const std::string title = system == kUnitsSI ? "Depth (m)" : "Depth (ft)";
    for (bool report : {true, false}) {
      SCOPED_TRACE(::testing::Message() << title << (report ? ", report page" : ", printed plot"));
      std::filesystem::remove(TempFile("quelmar_depth_titles.svg"));  // no question to replace it
      KitTest::AnswerHardcopyOptions(kDriverSvg, TempFile("quelmar_depth_titles.svg"));
      ASSERT_EQ(WHardcopyOptions(), 1);
      IGrInit("HP");
      IGrHardcopy("Quelmar Results");
      ResultsPlotSources src = Sources();
      if (report)
        DrawReportResultsPlot(src, {1, 3, 4});
      else
        ASSERT_TRUE(DrawResultsPlot(src));
      IGrEndPage();
      IGrHardcopy("S");
      IGrInit("P");
      const HardcopyRecord& hc = LastHardcopy();
      ASSERT_EQ(hc.pages.size(), 1u);
      const int w = static_cast<int>(std::lround(hc.page.PrintableWidth())) * 2;
      const int h = static_cast<int>(std::lround(hc.page.PrintableHeight())) * 2;
      std::vector<InkBox> frames, titles;
      for (const GrPrimitive& p : hc.pages[0].items) {
        if (p.kind == GrKind::kRectangle) {
          const InkBox b = InkOf(p, w, h, 4);
          if (b.y2 - b.y1 > h / 2) frames.push_back(b);  // a chart's frame
        }
        if (p.kind == GrKind::kText && p.text == title) titles.push_back(InkOf(p, w, h, 4));
      }
      ASSERT_EQ(titles.size(), 3u);
      int checked = 0;
      for (const InkBox& t : titles)
        for (const InkBox& f : frames) {
          if (f.x1 >= t.x1 || f.y2 < t.y1 || f.y1 > t.y2) continue;  // not to its left
          EXPECT_GE(t.x1 - f.x2, 2) << "title at " << t.x1 << ", frame to " << f.x2;
          ++checked;
        }
      EXPECT_GE(checked, 4);  // the 2nd and 3rd title, each frame drawn twice
    }
  }
}

}  // namespace
}  // namespace quelmar::testing
