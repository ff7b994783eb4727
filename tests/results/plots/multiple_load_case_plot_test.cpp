// The multiple-load-case plot of dialog 194 with its template: three ticked
// load cases of the soil reaction with both user series (seven curves in
// order), no tick (the warning), and the copy into the Copy command's bitmap.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "kit/graphics/bitmaps.h"
#include "kit/gui/grids.h"
#include "plots_test_support.h"
#include "results/plots/multiple_load_case_plot.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/core/result_quantity.h"

namespace quelmar::testing {
namespace {

class MultiplePlotTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    WDialogLoad(kMultipleLoadCaseDialog);
    WDialogPutMenu(kMultipleQuantityCombo, QuantityItems(), 11, 5);
    WGridRows(kMultipleLoadCaseGrid, 6);
    for (int r = 1; r <= 6; ++r) {
      WGridPutCellString(kMultipleLoadCaseGrid, 1, r, "Load Case " + std::to_string(r));
      WGridPutCellCheckBox(kMultipleLoadCaseGrid, 2, r, r == 2 || r == 3 || r == 6 ? 1 : 0);
    }
    // Soil-reaction levels -100 .. 200.
    for (int k = 1; k <= 7; ++k) store->AxisLevels(0)(5, k) = -100.0 + 50.0 * (k - 1);
    user.Sets[0].Name = "Measured";
    user.Sets[1].Name = "Other program";
    for (UserDataSet& s : user.Sets) {
      s.Include = 1;
      s.PointCount = 3;
      s.Depth[0] = 0.0, s.Depth[1] = 5.0, s.Depth[2] = 10.0;
      s.Value[0] = 1.0, s.Value[1] = 2.0, s.Value[2] = 3.0;
    }
  }
  static std::vector<std::string> QuantityItems() {
    std::vector<std::string> items;
    for (int q = 1; q <= 11; ++q) items.emplace_back(ResultQuantityListText(q));
    return items;
  }
  MultipleLoadCaseSources Sources() { return {*store, units, user, 0}; }

  std::unique_ptr<ModelStore> store = SixCaseProject();
  UnitTable units = UnitsOf(kUnitsSI);
  UserDataSeries user;
};

TEST_F(MultiplePlotTest, ThreeTicksSoilReactionAndBothUserSeries) {
  MultipleLoadCaseSources src = Sources();
  ASSERT_TRUE(DrawMultipleLoadCasePlot(src));
  const PgRecord& pg = CurrentPgRecord();
  ASSERT_EQ(pg.legends.size(), 7u);
  const std::vector<std::string> labels = {"Load Case 2",  "Load Case 3",  "Load Case 6",
                                           "Pu Limit (+)", "Pu Limit (-)", "Measured",
                                           "Other program"};
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(pg.legends[i].label.substr(0, labels[i].size()), labels[i]) << i;
  ASSERT_EQ(pg.axes.size(), 2u);
  EXPECT_TRUE(pg.axes[0].userTicks);
  ASSERT_EQ(pg.axes[0].ticks.size(), 7u);
  EXPECT_DOUBLE_EQ(pg.axes[0].ticks[0], -100.0);
  EXPECT_DOUBLE_EQ(pg.axes[0].ticks[6], 200.0);
  // Pu of load case 1 runs 50 .. 75: "(+)" (-50 .. -75) is inside the axis.
  ASSERT_EQ(pg.sets.size(), 7u);
  EXPECT_FALSE(pg.sets[3].pieces.empty());
  EXPECT_DOUBLE_EQ(pg.sets[3].pieces[0][0].x, -50.0);
  const DisplayList& list = PictureList(kMultipleLoadCaseDialog, kMultiplePicture);
  EXPECT_NE(TextNamed(list, "Soil Reaction (kN/m)"), nullptr);
  // The fields and the title give the extremes of the results (the user
  // series' 1 and load case 6's 30), not the +-75 of the Pu bounds.
  EXPECT_NE(TextNamed(list, "[Min: 1.000  Max: 30.000]"), nullptr);
  EXPECT_EQ(KitTest::FieldText(kMultipleLoadCaseDialog, kMultipleMinField), "1.0000");
  EXPECT_EQ(KitTest::FieldText(kMultipleLoadCaseDialog, kMultipleMaxField), "30.0000");
  EXPECT_EQ(store->PlotSelection.Selected(2), 1);
  EXPECT_EQ(store->PlotSelection.Selected(4), 0);
}

TEST_F(MultiplePlotTest, DeflectionInEnglishUnitsIsNotScaled) {
  store = SixCaseProject(kUnitsEnglish);
  units = UnitsOf(kUnitsEnglish);
  for (int k = 1; k <= 7; ++k) store->AxisLevels(0)(1, k) = 0.005 * (k - 1);  // ft, as stored
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogPutMenu(kMultipleQuantityCombo, QuantityItems(), 11, 1);
  user.Sets[0].Include = user.Sets[1].Include = 0;
  MultipleLoadCaseSources src = Sources();
  ASSERT_TRUE(DrawMultipleLoadCasePlot(src));
  const DisplayList& list = PictureList(kMultipleLoadCaseDialog, kMultiplePicture);
  EXPECT_NE(TextNamed(list, "Deflection (ft)"), nullptr);
  EXPECT_NE(TextNamed(list, "Depth (ft)"), nullptr);
  const PgRecord& pg = CurrentPgRecord();
  EXPECT_FLOAT_EQ(static_cast<float>(pg.axes[0].ticks[6]), 0.03f);  // levels are single precision
  ASSERT_EQ(pg.sets.size(), 3u);
  // Load case 2 at the head: 0.002 m is 0.00656 ft.
  EXPECT_NEAR(pg.sets[0].pieces[0][0].x, 0.002 / 0.3048, 1e-7);
}

TEST_F(MultiplePlotTest, MinMaxMarksInBlue) {
  MultipleLoadCaseSources src = Sources();
  src.ShowMinMaxLocation = 1;
  ASSERT_TRUE(DrawMultipleLoadCasePlot(src));
  const DisplayList& list = PictureList(kMultipleLoadCaseDialog, kMultiplePicture);
  int blue = 0;
  for (const GrPrimitive* p : OfKind(list, GrKind::kText))
    blue += p->style.rgb == KitRgb(0, 0, 255);
  // The largest and smallest of each of seven curves, each written once
  // where values are equal at one point: the constant soil reactions of
  // the three load cases have one mark each, the bounds two each, and the
  // two equal user series two together (their 3.0 once).
  // The lines of the three load cases stand a few pixels apart, too close
  // for their marks: those are written in the key, under their entries,
  // each once. None is left out.
  EXPECT_EQ(blue, 9);
  EXPECT_EQ(CountTexts(list, "3.0000"), 1);
  EXPECT_NE(TextNamed(list, "-75.000"), nullptr);
  EXPECT_NE(TextNamed(list, "75.000"), nullptr);
}

// Moments of three load cases whose curves cross, the free tip's residue
// -6.4e-11 (which the tables write as 0.000) the smallest of case 3's: no
// mark or its white backing may cover a drawn segment of any curve (a
// curve hidden under a backing reads as broken off), and the residue is
// written as the value it is, not as zero.
TEST_F(MultiplePlotTest, MarksAndTheirBackingsLieOffEveryCurve) {
  store->LoadCases.Count = 3;
  const int n = store->Options.PileElementCount + 1;
  for (int c = 1; c <= 3; ++c)
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      store->Results.BendingMoment(c)(i) =
          i == n - 1 ? -6.3665e-11
          : c == 3   ? 1600.0 * std::pow(std::sin(3.14159265 * t), 2)
                     : 1944.0 * (c == 1 ? 0.64 : 1.0) * std::sin(7.0 * t + 0.9 * (c - 1));
    }
  for (int k = 1; k <= 7; ++k) store->AxisLevels(0)(3, k) = -1600.0 + 800.0 * (k - 1);
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogPutMenu(kMultipleQuantityCombo, QuantityItems(), 11, 3);
  for (int r = 1; r <= 6; ++r) WGridPutCellCheckBox(kMultipleLoadCaseGrid, 2, r, r <= 3 ? 1 : 0);
  user.Sets[0].Include = user.Sets[1].Include = 0;
  MultipleLoadCaseSources src = Sources();
  src.ShowMinMaxLocation = 1;
  ASSERT_TRUE(DrawMultipleLoadCasePlot(src));
  const DisplayList& list = PictureList(kMultipleLoadCaseDialog, kMultiplePicture);
  // The drawn curves: the polylines in a load case's colour (the key's
  // samples are flat two-point lines beside the plot).
  std::vector<const GrPrimitive*> curves;
  for (const GrPrimitive* p : OfKind(list, GrKind::kPolyline))
    for (int c = 1; c <= 3; ++c)
      if (p->style.rgb == store->LineStyles.Colour(c) && p->device.size() > 2) curves.push_back(p);
  ASSERT_GE(curves.size(), 3u);
  const auto crosses = [](double x1, double y1, double x2, double y2, const GrPoint& a,
                          const GrPoint& b) {
    // Sampled finely: a curve's segment is a few pixels long.
    for (int k = 0; k <= 200; ++k) {
      const double x = a.x + (b.x - a.x) * k / 200.0, y = a.y + (b.y - a.y) * k / 200.0;
      if (x >= x1 && x <= x2 && y >= y1 && y <= y2) return true;
    }
    return false;
  };
  int marks = 0;
  for (const GrPrimitive* text : OfKind(list, GrKind::kText)) {
    if (text->style.rgb != KitRgb(0, 0, 255)) continue;
    ++marks;
    EXPECT_NE(text->text.substr(0, 3), "-0.") << text->text;
    // Its backing: the white rectangle under its anchor.
    const GrPrimitive* backing = nullptr;
    for (const GrPrimitive* r : OfKind(list, GrKind::kRectangle)) {
      double x1 = 1, x2 = 0, y1 = 1, y2 = 0;
      for (const GrPoint& q : r->device)
        x1 = std::min(x1, q.x), x2 = std::max(x2, q.x), y1 = std::min(y1, q.y),
        y2 = std::max(y2, q.y);
      const GrPoint& a = text->device[0];
      if (r->style.rgb == KitRgb(255, 255, 255) && x2 - x1 < 0.3 && a.x >= x1 && a.x <= x2 &&
          a.y >= y1 && a.y <= y2) {
        backing = r;
        for (const GrPrimitive* c : curves)
          for (std::size_t k = 1; k < c->device.size(); ++k)
            EXPECT_FALSE(crosses(x1, y1, x2, y2, c->device[k - 1], c->device[k]))
                << "mark " << text->text << " covers a curve at " << c->device[k].x << ", "
                << c->device[k].y;
      }
    }
    EXPECT_NE(backing, nullptr) << text->text;
  }
  EXPECT_GE(marks, 4);
  EXPECT_NE(TextNamed(list, "-6.37E-11"), nullptr);
  EXPECT_EQ(TextNamed(list, "0.0000"), nullptr);
}

TEST_F(MultiplePlotTest, NoTickWarnsAndDrawsNothing) {
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogPutMenu(kMultipleQuantityCombo, QuantityItems(), 11, 3);
  for (int r = 1; r <= 6; ++r) WGridPutCellCheckBox(kMultipleLoadCaseGrid, 2, r, 0);
  KitTest::AnswerMessageBox(1);
  MultipleLoadCaseSources src = Sources();
  EXPECT_FALSE(DrawMultipleLoadCasePlot(src));
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Warning");
  EXPECT_EQ(
      KitTest::MessageBoxes().back().text,
      "No load case has been selected for the plot. Please select at least one load case to continue.");
  EXPECT_TRUE(PictureList(kMultipleLoadCaseDialog, kMultiplePicture).items.empty());
  EXPECT_EQ(store->PlotSelection.Selected(2), 0);
}

TEST_F(MultiplePlotTest, CopyIntoTheTallBitmapMatchesTheScreen) {
  MultipleLoadCaseSources src = Sources();
  ASSERT_TRUE(DrawMultipleLoadCasePlot(src));
  const std::vector<std::string> screen =
      Texts(PictureList(kMultipleLoadCaseDialog, kMultiplePicture));
  int bitmap = 0;
  WBitmapCreate(bitmap, 1800, 2575);
  IGrSelect(kTargetBitmap, bitmap);
  ASSERT_TRUE(CopyMultipleLoadCasePlot(src));
  EXPECT_EQ(Texts(*GraphicsDisplayList(kTargetBitmap, 0, bitmap)), screen);
  WBitmapDestroy(bitmap);
}

}  // namespace
}  // namespace quelmar::testing
