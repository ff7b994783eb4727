// Adding and deleting load cases: the nine fields and every per-position
// table move together, the button states follow the count and the lock.
#include "input/loads/core/load_case_list.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"

namespace quelmar {
namespace {

// Three load cases told apart by axial load, design approach name, line
// colour, plot selection and one axis level.
std::unique_ptr<ModelStore> ThreeCases() {
  // Starts from a new project's model, so whatever the loop leaves alone keeps its program start
  // value in all three cases.
  auto store = testing::NewInputModel();
  store->LoadCases.Count = 3;
  // Most values are worked out from c, so what stands at a position tells which case it came from:
  // colour 1003, load factor 4.0 or cycle number 13 can only be case 3.
  for (int c = 1; c <= 3; ++c) {
    store->LoadCases(c).AxialLoad = 100.0 * c;
    store->LoadCases(c).LoadCycleNumber = 10 + c;
    store->LoadCases(c).PointLoadIncluded = c == 3 ? 1 : 0;
    store->DesignApproaches(c).ApproachName = "DA" + std::to_string(c);
    store->DesignApproaches(c).LoadFactors(1) = 1.0 + c;
    store->LineStyles.Colour(c) = 1000 + c;
    // Gives 1, 0, 1. After case 2 is deleted, position 2 must read 1 from case 3, not its own
    // former 0.
    store->PlotSelection.Selected(c) = c % 2;
    store->AxisLevels(c)(1, 1) = 7.0 * c;
  }
  return store;
}

TEST(LoadCaseList, ItemTextsArePlainDecimal) {
  EXPECT_EQ(LoadCaseItemText(7), "Load Case 7");
  EXPECT_EQ(LoadCaseItemText(100), "Load Case 100");
  EXPECT_EQ(LoadCaseItems(2), (std::vector<std::string>{"Load Case 1", "Load Case 2"}));
}

TEST(LoadCaseList, ButtonStatesFollowCountAndLock) {
  struct Case {
    int count;
    bool locked;
    int add, del;
  };
  // State 1 is a button that can be pressed, 2 one that cannot. Delete needs more than one case,
  // Add fewer than 100, and the lock turns both off whatever the count.
  const Case cases[] = {{1, false, 1, 2},   {2, false, 1, 1}, {99, false, 1, 1},
                        {100, false, 2, 1}, {3, true, 2, 2},  {1, true, 2, 2}};
  for (const Case& c : cases) {
    const LoadCaseButtonStates s = LoadCaseListButtonStates(c.count, c.locked);
    EXPECT_EQ(s.Add, c.add) << c.count << " " << c.locked;
    EXPECT_EQ(s.Delete, c.del) << c.count << " " << c.locked;
  }
}

TEST(LoadCaseList, DeleteMovesEveryTableOfLaterPositions) {
  struct Case {
    int deleted;
    std::vector<double> axial;
    std::vector<std::string> names;
    int selected;
  };
  // The selection stays at the deleted position while a case still stands there. After deleting 3
  // of 3 it falls back to 2, the new last case.
  const Case cases[] = {{1, {200, 300}, {"DA2", "DA3"}, 1},
                        {2, {100, 300}, {"DA1", "DA3"}, 2},
                        {3, {100, 200}, {"DA1", "DA2"}, 2}};
  for (const Case& c : cases) {
    auto store = ThreeCases();
    // The result is the new count. The ASSERT stops here on a refusal, since the checks below
    // would then read tables that never moved.
    ASSERT_EQ(RemoveLoadCase(*store, c.deleted), 2);
    EXPECT_EQ(store->LoadCases.Count, 2);
    for (int i = 1; i <= 2; ++i) {
      // Old position of the case now at i. With case 2 deleted, i = 1 still comes from 1 and i = 2
      // comes from 3.
      const int from = i < c.deleted ? i : i + 1;
      EXPECT_EQ(store->LoadCases(i).AxialLoad, c.axial[i - 1]);
      EXPECT_EQ(store->LoadCases(i).LoadCycleNumber, 10 + from);
      EXPECT_EQ(store->LoadCases(i).PointLoadIncluded, from == 3 ? 1 : 0);
      EXPECT_EQ(store->DesignApproaches(i).ApproachName.Trimmed(), c.names[i - 1]);
      EXPECT_EQ(store->DesignApproaches(i).LoadFactors(1), 1.0 + from);
      EXPECT_EQ(store->LineStyles.Colour(i), 1000 + from);
      EXPECT_EQ(store->PlotSelection.Selected(i), from % 2);
      EXPECT_EQ(store->AxisLevels(i)(1, 1), 7.0 * from);
    }
    EXPECT_EQ(SelectionAfterDelete(c.deleted, 2), c.selected);
  }
}

TEST(LoadCaseList, TheLastLoadCaseIsNeverDeleted) {
  auto store = testing::NewInputModel();
  // 0 reports the refusal; a count of 0 is never a valid result, as one case must remain.
  EXPECT_EQ(RemoveLoadCase(*store, 1), 0);
  EXPECT_EQ(store->LoadCases.Count, 1);
}

TEST(LoadCaseList, AddGivesTheNewPositionANewProjectsStart) {
  auto store = ThreeCases();
  // Position 3 is freed and then filled again, so anything the deleted case left there would show
  // in the checks below.
  ASSERT_EQ(RemoveLoadCase(*store, 3), 2);
  store->PlotSelection.Selected(3) = 0;  // left unchosen by the load case deleted there
  const LoadCasePositionStart start{2, 0, 255};
  ASSERT_EQ(AppendLoadCase(*store, ListPageNewLoadCase(), start), 3);
  const LoadCase& c = store->LoadCases(3);
  EXPECT_EQ(c.Condition, 1);
  EXPECT_EQ(c.AxialLoad, 1500.0);
  EXPECT_EQ(c.ShearOrDeflection, 1000.0);
  EXPECT_EQ(c.MomentOrRotation, 500.0);
  EXPECT_EQ(c.RotationalSpring, 10000.0);
  EXPECT_EQ(c.LoadCycleNumber, 1);
  EXPECT_EQ(c.PointLoadIncluded + c.LineLoadIncluded + c.DisplacementLoadIncluded, 0);
  const DesignApproach& a = store->DesignApproaches(3);
  EXPECT_EQ(a.ApproachName.Trimmed(), "Design Approach 1");
  EXPECT_EQ(a.LoadType, 1);
  EXPECT_EQ(a.LoadFactors(1), 1.0);
  EXPECT_EQ(store->LineStyles.Colour(3), 255);
  EXPECT_EQ(store->PlotSelection.Selected(3), 1);  // plotted, as every load case of a new project
  // The new position takes the axis levels kept at index 0, not the 21.0 that ThreeCases wrote for
  // case 3.
  EXPECT_EQ(store->AxisLevels(3)(1, 1), store->AxisLevels(0)(1, 1));
}

TEST(LoadCaseList, AddStopsAtOneHundred) {
  auto store = testing::NewInputModel();
  // Only the count is raised; the test reads no position but the hundredth.
  store->LoadCases.Count = 99;
  EXPECT_EQ(AppendLoadCase(*store, TableNewLoadCase(), {}), 100);
  // The table's new case starts with a shear of 100, the page's with 1000, so this also tells
  // which starting record was stored.
  EXPECT_EQ(store->LoadCases(100).ShearOrDeflection, 100.0);
  EXPECT_EQ(AppendLoadCase(*store, TableNewLoadCase(), {}), 0);
  EXPECT_EQ(store->LoadCases.Count, 100);
}

}  // namespace
}  // namespace quelmar
