/*
 * Exercises adding, listing and deleting the p-y material sets of a model store. Each test that
 * changes a store starts from a freshly reset one, so the five default sets are the common
 * starting point. Deleting is the delicate part, because a set's number is its place in the table:
 * the later sets, the parallel intact rock table and the set numbers held by the layers must all
 * shift together.
 */
#include "input/soil/core/material_sets.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/model_defaults.h"

namespace quelmar {
namespace {

// Packs red into the lowest byte, so Rgb(170, 170, 255) is 170 + 43520 + 16711680 = 16755370.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

std::unique_ptr<ModelStore> NewProject() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  return store;
}

TEST(MaterialSetsTest, NewSetsTakeTheirNamesAndThePaletteWithItsWrap) {
  auto store = NewProject();
  ASSERT_EQ(store->MaterialSets.Count, 5);
  store->MaterialSets(3).UserPointCount = 2;  // a set's own curve must not leak
  EXPECT_EQ(AddPyMaterialSet(*store), 6);
  const PyMaterialSet& six = store->MaterialSets(6);
  EXPECT_EQ(six.Name.Trimmed(), "New Material  6");
  EXPECT_EQ(six.Colour, Rgb(170, 170, 255));
  EXPECT_EQ(six.SoilCategory, 1);
  EXPECT_EQ(six.Parameters, (PyMaterialParameters{0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(six.UserPointCount, 7);
  EXPECT_EQ(six.UserUltimateResistanceTop, 50.0);
  while (store->MaterialSets.Count < 10) AddPyMaterialSet(*store);
  EXPECT_EQ(AddPyMaterialSet(*store), 11);
  EXPECT_EQ(store->MaterialSets(11).Colour, Rgb(224, 244, 246));
  EXPECT_EQ(store->MaterialSets(11).Name.Trimmed(), "New Material 11");
  while (store->MaterialSets.Count < 50) AddPyMaterialSet(*store);
  EXPECT_EQ(AddPyMaterialSet(*store), 0);
  // A full table of 50 sets turns New off, and a single remaining set turns Delete off.
  EXPECT_EQ(GetMaterialSetButtonStates(50).New, 0);
  EXPECT_EQ(GetMaterialSetButtonStates(1).Delete, 0);
  EXPECT_EQ(GetMaterialSetButtonStates(49).New, 1);
}

TEST(MaterialSetsTest, ListItemsHaveTheirNumberAndBlanks) {
  PyMaterialSet s;
  s.Name = "Clay";
  // The gap depends on the digits: five blanks follow a one-digit number and three a two-digit
  // one, so the name starts in column 7 or column 6.
  EXPECT_EQ(MaterialSetListItem(9, s).substr(0, 10), "9     Clay");
  EXPECT_EQ(MaterialSetListItem(10, s).substr(0, 9), "10   Clay");
  EXPECT_EQ(MaterialSetListItem(10, s).size(), 128u);
}

TEST(MaterialSetsTest, DeleteMovesEverySetFieldAndRenumbersLayers) {
  auto store = NewProject();
  PyMaterialSetTable& sets = store->MaterialSets;
  for (int k = 1; k <= 5; ++k) {
    sets(k).Name = "Set " + std::to_string(k);
    sets(k).SoilCategory = k;
    sets(k).UserPointCount = k;
    store->IntactRockModuli(k).Modulus = 1000.0 * k;
  }
  store->Layers.Count = 5;
  // Numbers from 3 up drop by one, so the layer on the deleted set itself lands on set 2, and 7,
  // which lies beyond the five sets, still becomes 6.
  const int layerSets[] = {1, 3, 4, 5, 7};
  for (int i = 1; i <= 5; ++i) store->Layers(i).MaterialSet = layerSets[i - 1];
  EXPECT_EQ(DeletePyMaterialSet(*store, 3), 3);
  EXPECT_EQ(sets.Count, 4);
  EXPECT_EQ(sets(3).Name.Trimmed(), "Set 4");
  EXPECT_EQ(sets(3).SoilCategory, 4);
  EXPECT_EQ(sets(3).UserPointCount, 4);
  EXPECT_EQ(store->IntactRockModuli(3).Modulus, 4000.0);
  // The slot freed at the end is cleared, so a set added later doesn't inherit the old modulus of
  // 5000.
  EXPECT_EQ(store->IntactRockModuli(5).Modulus, 0.0);
  const int expected[] = {1, 2, 3, 4, 6};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(store->Layers(i).MaterialSet, expected[i - 1]) << i;
}

TEST(MaterialSetsTest, ANewProjectClearsTheIntactRockEntries) {
  auto store = NewProject();
  store->IntactRockModuli(3).Modulus = 5.0e5;
  ResetModelToDefaults(*store);
  EXPECT_EQ(store->IntactRockModuli(3).Modulus, 0.0);
}

TEST(MaterialSetsTest, DeleteOfTheFirstAndTheLastSet) {
  auto store = NewProject();
  store->Layers(1).MaterialSet = 1;
  EXPECT_EQ(DeletePyMaterialSet(*store, 1), 1);
  // Set 1 has no lower neighbour, so its layers stay on 1 instead of dropping to 0.
  EXPECT_EQ(store->Layers(1).MaterialSet, 1);
  EXPECT_EQ(DeletePyMaterialSet(*store, 4), 3);  // the new last set is selected
  EXPECT_EQ(store->MaterialSets.Count, 3);
  while (store->MaterialSets.Count > 1) DeletePyMaterialSet(*store, 1);
  // The last remaining set can't be deleted, and 0 reports that.
  EXPECT_EQ(DeletePyMaterialSet(*store, 1), 0);
}

}  // namespace
}  // namespace quelmar
