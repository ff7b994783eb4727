// Every design load type chosen in the "Define Design Approach" list is
// stored with OK, and the run's solver input scales the case's head loads by
// the load factor of that type.
#include <gtest/gtest.h>

#include <memory>

#include "input/dialog_test_fixture.h"
#include "input/loads/design_approach_dialog.h"
#include "solver/solver_model.h"

namespace quelmar {
namespace {

using testing::InputDialogTest;

class DesignLoadTypesTest : public InputDialogTest {};

TEST_F(DesignLoadTypesTest, EachTypeChosenIsStoredAndPicksItsFactor) {
  // One factor per type, all different, so that a case left at another
  // type shows in its loads.
  const double factors[4] = {1.35, 0.9, 1.5, 0.8};
  const char* const items[4] = {"Permanent unfavourable", "Permanent favourable",
                                "Variable unfavourable", "Variable favourable"};
  // Case c starts at type c and is given type 5 - c: every case changes,
  // and each of the four items is chosen once.
  store->LoadCases.Count = 4;
  store->DesignApproaches.DesignApproachEnabled = 1;
  for (int c = 1; c <= 4; ++c) {
    LoadCase& lc = store->LoadCases(c);
    lc.Condition = kHeadFree;
    lc.AxialLoad = 200.0;
    lc.ShearOrDeflection = 100.0;
    lc.MomentOrRotation = 0.0;
    DesignApproach& a = store->DesignApproaches(c);
    a.LoadType = c;
    for (int k = 1; k <= 4; ++k) a.LoadFactors(k) = factors[k - 1];
  }
  Open(DesignApproachDialog());
  for (int c = 1; c <= 4; ++c) {
    ASSERT_EQ(KitTest::CellText(245, 1642, 2, c), items[c - 1]);
    ASSERT_TRUE(KitTest::ChooseCell(245, 1642, 2, c, 5 - c));
  }
  Deliver({&DesignApproachDialog()});
  Press(DesignApproachDialog(), 1647);

  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelData(*store, store->Options.PileElementCount, store->Layers.Count, 4, *data);
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    const int type = 5 - c;
    EXPECT_EQ(store->DesignApproaches(c).LoadType, type);
    const double f = factors[type - 1];
    EXPECT_DOUBLE_EQ(data->CaseVerticalLoad(c), 200.0 * f);
    EXPECT_DOUBLE_EQ(data->CaseHeadValue1(c), 100.0 * f);
  }
}

}  // namespace
}  // namespace quelmar
