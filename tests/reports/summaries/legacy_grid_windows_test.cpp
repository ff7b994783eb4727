// The two older result grids in their windows: the grid editor takes the
// layout, then the values, formats and colours go to it as grid 0.
#include "reports/summaries/legacy_grid_windows.h"

#include <gtest/gtest.h>

#include <memory>

#include "kit/gui/kit_test.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "resources/resources.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

// Gives each test its own model, reset to the defaults, on top of the offscreen kit. A test
// changes just the fields it checks and then opens the window straight from the store, with no
// project file in between.
class LegacyGridWindowsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    InitResources();
    ResetModelToDefaults(*store);
  }
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
};

TEST_F(LegacyGridWindowsTest, AxialSettlementWindowShowsOriginAndPoints) {
  // The load fractions below are multiples of this load: the third point is 0.4 * 3 * 1000 = 1200
  // kN.
  store->NewLoadCase.AxialLoad = 1000.0;
  struct Case {
    int system, points;
    const char* heading1;
    const char* heading2;
    const char* lastSettlement;
    const char* lastLoad;
  };
  // The loads are written without a format of their own: they show in the
  // format of the layout's second column (grid 1201 of the p-y result table).
  const Case cases[] = {
      {1, 0, "Settlement (mm)", "Axial Load (kN)", "0.000E+00", "0.00"},
      {2, 0, "Settlement (inch)", "Axial Load (kips)", "0.000E+00", "0.00"},
      {1, 3, "Settlement (mm)", "Axial Load (kN)", "6.000E+00", "1200.00"},
      {2, 3, "Settlement (inch)", "Axial Load (kips)", "2.362E-01", "269.77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " " << c.points);
    store->Options.UnitSystem = c.system;
    store->Legacy.AxialSettlementCount = c.points;
    for (int k = 1; k <= c.points; ++k) {
      store->Legacy.AxialSettlementLoadFraction(k) = 0.4 * k;
      store->Legacy.AxialSettlement(k) = 0.002 * k;
    }
    const int w = ShowAxialSettlementResultsLegacy(*store);
    EXPECT_EQ(KitTest::Title(w), "Axial Load Settlement Results");
    EXPECT_EQ(KitTest::CurrentWindow(), w);
    // The layout dialog only lends its grid layout to the window, and must not stay loaded once
    // the window is up.
    EXPECT_FALSE(KitTest::DialogLoaded(kAxialSettlementLayoutDialog));
    // The origin takes row 1, so even a model without points has one row.
    ASSERT_EQ(KitTest::GridRowCount(w, 0), c.points + 1);
    ASSERT_EQ(KitTest::GridColumnCount(w, 0), 2);
    EXPECT_EQ(KitTest::ColumnHeading(w, 0, 1), c.heading1);
    EXPECT_EQ(KitTest::ColumnHeading(w, 0, 2), c.heading2);
    EXPECT_EQ(KitTest::CellText(w, 0, 1, 1), "0.000E+00");
    EXPECT_EQ(KitTest::CellText(w, 0, 1, c.points + 1), c.lastSettlement);
    EXPECT_EQ(KitTest::CellText(w, 0, 2, c.points + 1), c.lastLoad);
    WindowCloseChild(w);
  }
}

TEST_F(LegacyGridWindowsTest, AnalysisSummaryWindowColoursRowsAndLeavesFiveColumnsEmpty) {
  store->Options.PileElementCount = 2;
  // Two elements have three nodes, at depths 0, 2 and 4, and each node gets a row: node i is row i
  // + 1.
  for (int i = 0; i <= 2; ++i) {
    store->NodeDepths(i) = 2.0 * i;
    store->Legacy.SingleCaseBendingStiffness(i) = 1234.5;
  }
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 1.0;
  // The copy comes before the changes, so layer 2 differs from layer 1 in thickness and material
  // set alone.
  store->Layers(2) = store->Layers(1);
  store->Layers(2).Thickness = 5.0;
  store->Layers(2).MaterialSet = 3;
  const int w = ShowAnalysisResultsSummary(*store);
  EXPECT_EQ(KitTest::Title(w), "Analysis Results Summary");
  ASSERT_EQ(KitTest::GridRowCount(w, 0), 3);
  ASSERT_EQ(KitTest::GridColumnCount(w, 0), 13);
  EXPECT_EQ(KitTest::ColumnHeading(w, 0, 13), "K (kN/m)");
  EXPECT_EQ(KitTest::CellText(w, 0, 1, 3), "3");
  EXPECT_EQ(KitTest::CellText(w, 0, 12, 1), "1234.50");
  for (int col = 6; col <= 10; ++col) EXPECT_EQ(KitTest::CellText(w, 0, col, 2), "") << col;
  // The expected colours are read from the material sets, so the test holds whatever the default
  // colours are.
  const int layer1 = store->MaterialSets(store->Layers(1).MaterialSet).Colour;
  const int layer2 = store->MaterialSets(3).Colour;
  // Layer 1 ends at depth 1, so only the node at depth 0 lies in it. The nodes at 2 and 4 fall in
  // layer 2, which runs from 1 to 6, and rows 2 and 3 take its colour.
  EXPECT_EQ(KitTest::CellColour(w, 0, 2, 1, 2), layer1);
  EXPECT_EQ(KitTest::CellColour(w, 0, 2, 2, 2), layer2);
  EXPECT_EQ(KitTest::CellColour(w, 0, 2, 3, 2), layer2);
  WindowCloseChild(w);
}

}  // namespace
}  // namespace quelmar
