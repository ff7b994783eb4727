// The section list: items, button states, Add and Delete.
#include <gtest/gtest.h>

#include <cmath>

#include "input/pile/core/pile_test_models.h"
#include "input/pile/core/section_list.h"
#include "kit/base/field_states.h"
#include "model/pile_mesh.h"

namespace quelmar::testing {
namespace {

// Checks the section list's core functions directly on a ModelStore, with no dialog involved. The
// first test needs no store, as item texts and button states follow from the count and the lock.
// The others add and delete in a store from NewPileProject, which starts with one section. The
// delete tests build on FourSections, which marks the sections with values derived from their
// numbers, so a record that has shifted can be traced back to its old place.
TEST(SectionListTest, ItemsAndButtonStatesFollowTheCount) {
  EXPECT_EQ(PileSectionListItems(3),
            (std::vector<std::string>{"Section 1", "Section 2", "Section 3"}));
  EXPECT_EQ(PileSectionListItems(10).back(), "Section 10");
  struct Case {
    int count;
    bool locked;
    int add, del, edit;
  };
  // The limits are 1 and 10 sections: at 1 only Delete goes read-only, at 10 only Add does. The
  // lock gives a different state, disabled, and overrides the count.
  const Case cases[] = {
      {1, false, kFieldEnabled, kFieldReadOnly, kFieldEnabled},
      {2, false, kFieldEnabled, kFieldEnabled, kFieldEnabled},
      {9, false, kFieldEnabled, kFieldEnabled, kFieldEnabled},
      {10, false, kFieldReadOnly, kFieldEnabled, kFieldEnabled},
      {4, true, kFieldDisabled, kFieldDisabled, kFieldDisabled},  // Delete follows the lock too
  };
  for (const Case& c : cases) {
    const SectionListButtonStates s = PileSectionListButtonStates(c.count, c.locked);
    EXPECT_EQ(s.Add, c.add) << c.count;
    EXPECT_EQ(s.Delete, c.del) << c.count;
    EXPECT_EQ(s.Edit, c.edit) << c.count;
  }
}

// Add gives the values of a place never used, even where a deleted section
// left its own bending data and colour behind.
TEST(SectionListTest, AddGivesAFreshSection) {
  auto store = NewPileProject();
  // The count is still 1 here, so this writes into the place beyond it that Add takes next. The
  // stale values must not show through afterwards.
  PileSection& old = store->Sections(2);
  old.Colour = 255;
  old.LineThickness = 7;
  old.BendingStiffnessOption = 3;
  old.PlasticMoment = 5.0;
  old.MomentCurvaturePairCount = 5;
  old.MomentCurvatureCurvature(3) = 9.0;
  old.PoissonsRatio = 0.45;
  ASSERT_EQ(AddPileSection(*store), 2);
  const PileSection& s = store->Sections(2);
  EXPECT_EQ(store->Sections.Count, 2);
  EXPECT_EQ(s.Kind, 1);
  EXPECT_EQ(s.ElasticModulus, 3.28e7);
  EXPECT_EQ(s.Dimensions(1), 1.2);
  EXPECT_EQ(s.Dimensions(2), 0.0);
  EXPECT_EQ(s.Length, 10.0);
  EXPECT_EQ(s.PoissonsRatio, 0.2);
  EXPECT_EQ(s.LineThickness, 3);
  EXPECT_EQ(s.Colour, 16711680);
  EXPECT_EQ(s.BendingStiffnessOption, 1);
  EXPECT_EQ(s.PlasticMoment, 10000.0);
  ASSERT_EQ(s.MomentCurvaturePairCount, 2);
  EXPECT_EQ(s.MomentCurvatureCurvature(2), 0.1);
  // 0.1 E I of a 1.2 m disc: 0.1 x 3.28E+07 x 0.1017876020 m4.
  EXPECT_NEAR(s.MomentCurvatureMoment(2), 0.1 * 3.28e7 * 0.10178760197630929, 1e-6);
  // Pair 3 lies beyond the new count of 2, yet the old 9.0 must be gone, or it would reappear once
  // a pair is added.
  EXPECT_EQ(s.MomentCurvatureCurvature(3), 0.0);
  EXPECT_EQ(store->NewSection.ElasticModulus, 3.28e7);
  EXPECT_EQ(store->NewSection.Length, 10.0);
  // The pile length changes only when the section dialog is applied.
  EXPECT_EQ(store->PileLength, 25.0);
}

// Four sections with distinct data in every per-section field.
std::unique_ptr<ModelStore> FourSections() {
  auto store = NewPileProject();
  for (int i = 2; i <= 4; ++i) AddPileSection(*store);
  for (int i = 1; i <= 4; ++i) {
    PileSection& s = store->Sections(i);
    s.Length = i;
    s.PoissonsRatio = 0.1 * i;
    s.Colour = i;
    s.LineThickness = 10 + i;
    s.BendingStiffnessOption = 1 + i % 3;
    s.PlasticMoment = 100.0 * i;
    s.MomentCurvaturePairCount = 2 + i;
    // Pair 2 + i is the last one in use, so section 4 has 6 pairs and a moment of 4000 in the
    // sixth. A move that copied too few pairs would lose it.
    s.MomentCurvatureMoment(2 + i) = 1000.0 * i;
    s.Dimensions(1) = 0.5 * i;
  }
  return store;
}

TEST(SectionListTest, DeleteMovesEveryFieldAndPicksTheNextSelection) {
  struct Case {
    int deleted;
    int select;
    std::vector<int> left;  // old numbers of the sections that remain
  };
  const Case cases[] = {{2, 2, {1, 3, 4}}, {1, 1, {2, 3, 4}}, {4, 3, {1, 2, 3}}};
  for (const Case& c : cases) {
    auto store = FourSections();
    // Deleting shifts records within the store, so the expected values come from a second,
    // untouched set.
    auto before = FourSections();
    EXPECT_EQ(DeletePileSection(*store, c.deleted), c.select) << c.deleted;
    ASSERT_EQ(store->Sections.Count, 3);
    for (int i = 1; i <= 3; ++i) {
      const PileSection& s = store->Sections(i);
      const PileSection& was = before->Sections(c.left[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(s.Length, was.Length);
      EXPECT_EQ(s.PoissonsRatio, was.PoissonsRatio);
      EXPECT_EQ(s.Colour, was.Colour);
      EXPECT_EQ(s.LineThickness, was.LineThickness);
      EXPECT_EQ(s.BendingStiffnessOption, was.BendingStiffnessOption);
      EXPECT_EQ(s.PlasticMoment, was.PlasticMoment);
      EXPECT_EQ(s.MomentCurvaturePairCount, was.MomentCurvaturePairCount);
      EXPECT_EQ(s.MomentCurvatureMoment(s.MomentCurvaturePairCount),
                was.MomentCurvatureMoment(was.MomentCurvaturePairCount));
      EXPECT_EQ(s.Dimensions(1), was.Dimensions(1));
    }
    // Section k is k metres long, so the old numbers add up to the new length: deleting section 2
    // leaves 1 + 3 + 4 = 8.
    double total = 0.0;
    for (int k : c.left) total += k;
    EXPECT_EQ(store->PileLength, total);
    // Meshed again: the tip node lies at the new pile length.
    EXPECT_NEAR(store->NodeDepths(store->Options.PileElementCount), total, 1e-9);
  }
}

TEST(SectionListTest, TheLastSectionIsNeverDeleted) {
  auto store = NewPileProject();
  // A result of 0 means nothing was deleted; a successful delete returns the section to select,
  // counted from 1. Number 5 of 4 below is refused the same way.
  EXPECT_EQ(DeletePileSection(*store, 1), 0);
  EXPECT_EQ(store->Sections.Count, 1);
  auto four = FourSections();
  EXPECT_EQ(DeletePileSection(*four, 5), 0);
  EXPECT_EQ(four->Sections.Count, 4);
}

}  // namespace
}  // namespace quelmar::testing
