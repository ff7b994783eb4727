// The two older result grids: rows, headings, unit factors, tributary
// lengths and row colours.
#include "reports/summaries/core/legacy_grids.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/model_defaults.h"

namespace quelmar {
namespace {

// The grid starts with a row for the origin, and the stored points follow it, so point k is at
// Values[k]. Loads are stored as fractions of the axial load, and settlements in metres.
TEST(AxialSettlementGrid, OriginThenEveryPointInBothUnitSystems) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  store->NewLoadCase.AxialLoad = 1500.0;
  for (int system : {1, 2}) {
    store->Options.UnitSystem = system;
    // With no stored points the origin row must still be there. The count is set back for each
    // system, since the previous pass left it at 3.
    store->Legacy.AxialSettlementCount = 0;
    LegacyGrid g = AxialSettlementResultsGrid(*store);
    EXPECT_EQ(g.Title, "Axial Load Settlement Results");
    ASSERT_EQ(g.Rows, 1);
    EXPECT_EQ(g.Columns[0].Values, std::vector<double>{0.0});
    EXPECT_EQ(g.Columns[1].Values, std::vector<double>{0.0});

    store->Legacy.AxialSettlementCount = 3;
    for (int k = 1; k <= 3; ++k) {
      store->Legacy.AxialSettlementLoadFraction(k) = 0.25 * k;
      store->Legacy.AxialSettlement(k) = 0.001 * k;
    }
    g = AxialSettlementResultsGrid(*store);
    ASSERT_EQ(g.Rows, 4);
    EXPECT_EQ(g.Columns[0].Format, "(ES10.3)");
    EXPECT_EQ(g.Columns[1].Format, "");
    EXPECT_EQ(g.Columns[0].Values[0], 0.0);
    if (system == 1) {
      EXPECT_EQ(g.Columns[0].Heading, "Settlement (mm)");
      EXPECT_EQ(g.Columns[1].Heading, "Axial Load (kN)");
      EXPECT_DOUBLE_EQ(g.Columns[0].Values[3], 3.0);
      // Point 2 is 0.5 x 1500 = 750 kN, and point 3 settles 0.003 m = 3 mm. In English units the
      // same load is 168.6067 kips.
      EXPECT_DOUBLE_EQ(g.Columns[1].Values[2], 750.0);
    } else {
      EXPECT_EQ(g.Columns[0].Heading, "Settlement (inch)");
      EXPECT_EQ(g.Columns[1].Heading, "Axial Load (kips)");
      EXPECT_DOUBLE_EQ(g.Columns[0].Values[3], 0.003 * 39.37007874);
      EXPECT_NEAR(g.Columns[1].Values[2], 168.6067, 1e-4);
    }
  }
  // A count beyond the table is held to it.
  store->Legacy.AxialSettlementCount = 99999;
  // The extra row is the origin.
  EXPECT_EQ(AxialSettlementResultsGrid(*store).Rows, kMaxSettlementPoints + 1);
}

TEST(AnalysisResultsSummaryGrid, NodesTributaryLengthsFactorsAndColours) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  // Four elements have five nodes, stored from 0 to 4 but numbered 1 to 5 in the grid.
  store->Options.PileElementCount = 4;
  const double depths[] = {0.0, 1.0, 3.0, 6.0, 10.0};  // uneven on purpose
  for (int i = 0; i <= 4; ++i) {
    store->NodeDepths(i) = depths[i];
    store->Legacy.SingleCaseSoilModulus(i) = 100.0;
    store->Legacy.SingleCaseBendingStiffness(i) = 2.0;
  }
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 3.0;
  store->Layers(2) = store->Layers(1);
  store->Layers(2).Thickness = 2.0;  // node at 10 m lies below the last layer
  store->Layers(2).MaterialSet = 3;
  const int c1 = store->MaterialSets(store->Layers(1).MaterialSet).Colour;
  const int c2 = store->MaterialSets(3).Colour;

  store->Options.UnitSystem = 1;
  LegacyGrid g = AnalysisResultsSummaryGrid(*store);
  ASSERT_EQ(g.Rows, 5);
  ASSERT_EQ(g.Columns.size(), 13u);
  EXPECT_EQ(g.Columns[0].Values, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(g.Columns[1].Values, (std::vector<double>{0, 1, 3, 6, 10}));
  // Each value is the soil modulus times half the elements next to the node. Node 3, at 3 m, takes
  // (6 - 1) / 2 = 2.5 m, so 250; the end nodes have one neighbour, so 0.5 m gives 50 and 2 m gives
  // 200.
  EXPECT_EQ(g.Columns[12].Values, (std::vector<double>{50, 150, 250, 350, 200}));
  // The node at 3 m, right on the boundary, takes the colour of the layer below. The layers end at
  // 5 m, and the nodes at 6 m and 10 m keep the colour of the last one.
  EXPECT_EQ(g.RowColours, (std::vector<int>{c1, c1, c2, c2, c2}));
  for (int c = 5; c <= 9; ++c)
    EXPECT_TRUE(g.Columns[static_cast<std::size_t>(c)].Values.empty()) << c;
  EXPECT_EQ(g.Columns[11].Format, "(F14.2)");
  EXPECT_EQ(g.Columns[0].Background, 236 + 256 * 232 + 65536 * 156);
  EXPECT_EQ(g.Columns[4].Background, 181 + 256 * 181 + 65536 * 219);

  store->Options.UnitSystem = 2;
  g = AnalysisResultsSummaryGrid(*store);
  EXPECT_EQ(g.Columns[1].Heading, "Depth (ft)");
  EXPECT_EQ(g.Columns[11].Heading, "EI (kip.in^2)");
  EXPECT_DOUBLE_EQ(g.Columns[1].Values[4], 10.0 * 3.280839895);
  // The stiffness goes from kN.m2 to kip.in2, while the depths are in feet.
  EXPECT_DOUBLE_EQ(g.Columns[11].Values[0], 2.0 * 348.4545586);
  EXPECT_DOUBLE_EQ(g.Columns[12].Values[0], 50.0 * 5.710147155);

  // No element: one row; no layer: the default colour.
  store->Options.PileElementCount = 0;
  store->Layers.Count = 0;
  g = AnalysisResultsSummaryGrid(*store);
  ASSERT_EQ(g.Rows, 1);
  EXPECT_EQ(g.RowColours, std::vector<int>{-1});
  // A single node has no length next to it, so the product is zero although its modulus is still
  // 100.
  EXPECT_EQ(g.Columns[12].Values, std::vector<double>{0.0});
}

}  // namespace
}  // namespace quelmar
