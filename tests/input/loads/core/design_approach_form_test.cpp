// The design approach list and editor: rows per load case, names cut to 64,
// load types stored, and the factors a run uses while the switch is off.
#include "input/loads/core/design_approach_form.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"

namespace quelmar {
namespace {

TEST(DesignApproachForm, ListHasOneRowPerLoadCase) {
  auto store = testing::NewInputModel();
  store->LoadCases.Count = 3;
  store->DesignApproaches(2).LoadType = 4;
  const auto rows = FillDesignApproachList(*store);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].LoadCaseText, "Load Case 3");
  EXPECT_EQ(rows[1].LoadType, 4);
  EXPECT_EQ(rows[0].Name, "Design Approach 1");
  ApplyDesignApproachLoadTypes({2, 9, 3}, *store);
  EXPECT_EQ(store->DesignApproaches(1).LoadType, 2);
  EXPECT_EQ(store->DesignApproaches(2).LoadType, 4);
  EXPECT_EQ(store->DesignApproaches(3).LoadType, 3);
}

TEST(DesignApproachForm, EditorStoresFactorsAndCutsTheName) {
  auto store = testing::NewInputModel();
  DesignApproachForm f = FillDesignApproachForm(*store, 2);
  EXPECT_EQ(DesignApproachCaption(2), "Edit Design Approach - Load Case 2");
  f.LoadFactors = {1.35, 1.0, 1.5, 0.1};
  f.MaterialFactors = {1.0, 1.25, 1.25, 1.4, 100.0};
  f.Name = std::string(70, 'x');
  ApplyDesignApproachForm(f, *store);
  const DesignApproach& a = store->DesignApproaches(2);
  EXPECT_EQ(a.LoadFactors(1), 1.35);
  EXPECT_EQ(a.MaterialFactors(5), 100.0);
  EXPECT_EQ(a.ApproachName.Trimmed(), std::string(64, 'x'));
  EXPECT_EQ(store->DesignApproaches(1).LoadFactors(1), 1.0);
}

}  // namespace
}  // namespace quelmar
