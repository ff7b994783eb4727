// The multiple-load-case plot of dialog 194 with its template: three ticked
// load cases of the soil reaction with both user series (seven curves in
// order), no tick (the warning), and the copy into the Copy command's bitmap.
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
  // two equal user series two together.
  EXPECT_EQ(blue, 9);
  EXPECT_EQ(CountTexts(list, "3.0000"), 1);
  EXPECT_NE(TextNamed(list, "75.000"), nullptr);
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
