/*
 * Checks the editing rules of a soil profile kept as a stack of layers, where levels are heights
 * and each bottom is at or below its top. Profile builds a form with recognisable values per
 * layer, an edit function changes it, and Levels flattens the result for comparison. Typed levels
 * pass through a separate grid, which the boundary update reconciles with the form. Throughout,
 * neighbouring layers must share a boundary, the ground level must equal the top of layer 1, and
 * thickness must follow from the two levels.
 */
#include "input/soil/core/soil_layers_form.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/model_defaults.h"

namespace quelmar {
namespace {

// A form of layers given by their levels (top of layer 1 first, then the
// bottoms), set k for layer k, surcharge 10 k and p-multiplier k.
SoilLayersForm Profile(std::initializer_list<double> levels) {
  SoilLayersForm form;
  auto it = levels.begin();
  double top = *it++;
  int k = 1;
  // Each bottom becomes the next top, so {0, -10, -20} gives the layers 0/-10 and -10/-20 with no
  // gap between them.
  for (; it != levels.end(); ++it, ++k) {
    SoilLayer layer;
    layer.MaterialSet = k;
    layer.TopLevel = top;
    layer.BottomLevel = *it;
    layer.Thickness = top - *it;
    layer.Surcharge = 10.0 * k;
    layer.PMultiplier = k;
    layer.UltimateShaftResistance = 100.0 * k;
    form.Layers.push_back(layer);
    top = *it;
  }
  // Needs at least two levels: with only one the loop adds no layer, and front() on an empty
  // vector is undefined.
  form.GroundLevel = form.Layers.front().TopLevel;
  return form;
}

// Gives the cells as they stand when nobody has typed, so a test can change one of them or pass
// them on unedited.
std::vector<LayerLevels> Grid(const SoilLayersForm& form) {
  std::vector<LayerLevels> g;
  for (const SoilLayer& l : form.Layers) g.push_back({l.TopLevel, l.BottomLevel});
  return g;
}

std::vector<double> Levels(const SoilLayersForm& form) {
  std::vector<double> v;
  for (const SoilLayer& l : form.Layers) {
    v.push_back(l.TopLevel);
    v.push_back(l.BottomLevel);
  }
  return v;
}

TEST(SoilLayersFormTest, BoundaryUpdateFollowsTheCollapseRule) {
  struct Case {
    const char* what;
    int row;      // the row whose cell is typed
    bool bottom;  // the Bottom cell (else the Top cell)
    double typed;
    std::vector<double> levels;  // top, bottom of each layer afterwards
  };
  // Three layers 0/-10/-20/-30.
  const Case cases[] = {
      {"a bottom within its layer moves the boundary", 1, true, -5, {0, -5, -5, -20, -20, -30}},
      {"top of layer 1 raises the ground only", 1, false, 2, {2, -10, -10, -20, -20, -30}},
      {"row 1 bottom at its top collapses everything at the top", 1, true, 0, {0, 0, 0, 0, 0, 0}},
      {"row 1 bottom below the next bottom collapses below it",
       1,
       true,
       -25,
       {0, -25, -25, -25, -25, -25}},
      {"middle bottom at its top", 2, true, -10, {0, -10, -10, -10, -10, -10}},
      {"middle bottom below the next bottom", 2, true, -35, {0, -10, -10, -35, -35, -35}},
      {"middle bottom equal to the next bottom", 2, true, -30, {0, -10, -10, -30, -30, -30}},
      {"last bottom above its top", 3, true, -15, {0, -10, -10, -20, -20, -20}},
      {"last bottom deeper", 3, true, -40, {0, -10, -10, -20, -20, -40}},
  };
  for (const Case& c : cases) {
    // A fresh profile for each case, since an update can collapse layers and the next case expects
    // 0/-10/-20/-30.
    SoilLayersForm form = Profile({0, -10, -20, -30});
    std::vector<LayerLevels> grid = Grid(form);
    (c.bottom ? grid[c.row - 1].Bottom : grid[c.row - 1].Top) = c.typed;
    // Just one cell differs from the form. With -5 typed as the bottom of row 1, the grid still
    // has -10 as the top of row 2, yet both come out as -5: the bottom decides a shared boundary.
    UpdateSoilLayerBoundaries(form, grid);
    EXPECT_EQ(Levels(form), c.levels) << c.what;
    EXPECT_EQ(form.GroundLevel, form.Layers[0].TopLevel) << c.what;
    for (const SoilLayer& l : form.Layers)
      EXPECT_EQ(l.Thickness, l.TopLevel - l.BottomLevel) << c.what;
  }
}

TEST(SoilLayersFormTest, OneLayerTakesAnyBottomBelowItsTop) {
  SoilLayersForm form = Profile({0, -30});
  UpdateSoilLayerBoundaries(form, {{0, -12}});
  EXPECT_EQ(Levels(form), (std::vector<double>{0, -12}));
  // A bottom of 3 lies above the top at 0, so it is pulled down to 0 and leaves a layer of no
  // thickness, not a negative one.
  UpdateSoilLayerBoundaries(form, {{0, 3}});
  EXPECT_EQ(Levels(form), (std::vector<double>{0, 0}));
  EXPECT_TRUE(HasZeroThicknessLayer(form));
}

TEST(SoilLayersFormTest, AddAppendsFiveMetresWithTheSetAndValuesOfTheLastLayer) {
  SoilLayersForm form = Profile({0, -10, -20});
  form.Layer(2).MaterialSet = 7;  // beyond a count of 4 sets
  AddSoilLayerRow(form, 4);
  ASSERT_EQ(form.Count(), 3);
  const SoilLayer& added = form.Layer(3);
  EXPECT_EQ(added.TopLevel, -20.0);
  EXPECT_EQ(added.BottomLevel, -25.0);
  // The set is copied from the last layer but capped at the count passed in, so 7 becomes 4.
  EXPECT_EQ(added.MaterialSet, 4);
  EXPECT_EQ(added.PMultiplier, 2.0);
  EXPECT_EQ(added.UltimateShaftResistance, 200.0);
  // The surcharge is not copied: layer 2 carries 20, the added layer starts at 0.
  EXPECT_EQ(added.Surcharge, 0.0);
}

TEST(SoilLayersFormTest, InsertBeforeRowOneKeepsTheGroundAndLowersTheRest) {
  SoilLayersForm form = Profile({2, -10, -20});
  InsertSoilLayerRow(form, 1);
  // The new layer takes 1 m below the ground, 2 to 1, and the old layers keep their thickness
  // while moving down by 1, so -10 becomes -11 and -20 becomes -21.
  EXPECT_EQ(Levels(form), (std::vector<double>{2, 1, 1, -11, -11, -21}));
  // No layer lies above row 1, so the new one takes the set of the old layer 1.
  EXPECT_EQ(form.Layer(1).MaterialSet, 1);
  EXPECT_EQ(form.Layer(2).MaterialSet, 1);
  EXPECT_EQ(form.Layer(3).MaterialSet, 2);
  EXPECT_EQ(form.Layer(1).Surcharge, 0.0);
  EXPECT_EQ(form.Layer(2).Surcharge, 10.0);  // the old layer 1 moved with its values
  EXPECT_EQ(form.Layer(3).PMultiplier, 2.0);
  EXPECT_EQ(form.GroundLevel, 2.0);
}

TEST(SoilLayersFormTest, InsertInTheMiddleTakesTheSetAbove) {
  SoilLayersForm form = Profile({0, -10, -20, -30});
  InsertSoilLayerRow(form, 2);
  EXPECT_EQ(Levels(form), (std::vector<double>{0, -10, -10, -11, -11, -21, -21, -31}));
  EXPECT_EQ(form.Layer(2).MaterialSet, 1);
  EXPECT_EQ(form.Layer(2).PMultiplier, 1.0);
  EXPECT_EQ(form.Layer(3).MaterialSet, 2);
  EXPECT_EQ(form.Layer(3).Surcharge, 20.0);
}

TEST(SoilLayersFormTest, DeleteOfAMiddleLayerLetsTheNextGrowAndValuesMove) {
  SoilLayersForm form = Profile({0, -10, -20, -30});
  DeleteSoilLayerRow(form, 2);
  // The levels are compared only after the boundary update, fed with the form's own cells. Layer 3
  // then reaches up to -10 and is 20 thick instead of 10.
  UpdateSoilLayerBoundaries(form, Grid(form));
  EXPECT_EQ(Levels(form), (std::vector<double>{0, -10, -10, -30}));
  EXPECT_EQ(form.Layer(2).MaterialSet, 3);
  EXPECT_EQ(form.Layer(2).Surcharge, 30.0);
}

TEST(SoilLayersFormTest, DeleteOfLayerOneMakesTheNextTopTheGround) {
  SoilLayersForm form = Profile({0, -10, -20});
  DeleteSoilLayerRow(form, 1);
  UpdateSoilLayerBoundaries(form, Grid(form));
  // The top layer is removed and not absorbed: the next layer stays at -10/-20 and the ground
  // drops from 0 to -10.
  EXPECT_EQ(Levels(form), (std::vector<double>{-10, -20}));
  EXPECT_EQ(form.GroundLevel, -10.0);
}

TEST(SoilLayersFormTest, ButtonStates) {
  struct Case {
    int n;
    bool locked;
    // The value 2 appears for Delete with one layer left, for Add and Insert at 50 layers, and for
    // all three when locked, so 1 and 2 act as on and off.
    int add, insert, del;
  };
  const Case cases[] = {{1, false, 1, 1, 2},
                        {2, false, 1, 1, 1},
                        {49, false, 1, 1, 1},
                        {50, false, 2, 2, 1},
                        {3, true, 2, 2, 2}};
  for (const Case& c : cases) {
    const SoilLayerButtonStates s = GetSoilLayerButtonStates(c.n, c.locked);
    EXPECT_EQ(s.Add, c.add) << c.n;
    EXPECT_EQ(s.Insert, c.insert) << c.n;
    EXPECT_EQ(s.Delete, c.del) << c.n;
  }
}

TEST(SoilLayersFormTest, DeepeningTakesTheSoilToOneAndAHalfPileLengths) {
  SoilLayersForm form = Profile({0, -5, -20});
  EXPECT_TRUE(DeepenSoilUnderPile(form, 30.0));
  // A 30 m pile asks for 1.5 * 30 = 45 m of soil below the ground at 0. Only the last layer is
  // stretched, from -5 to -45, which makes it 40 thick.
  EXPECT_EQ(form.Layer(2).BottomLevel, -45.0);
  EXPECT_EQ(form.Layer(2).Thickness, 40.0);
  // A depth exactly at the limit is enough, so a repeated call changes nothing and returns false.
  EXPECT_FALSE(DeepenSoilUnderPile(form, 30.0));  // 45 m of soil now
}

TEST(SoilLayersFormTest, ApplyWritesLayersAndSite) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  SoilLayersForm form = Profile({1.5, -4, -9});
  form.WaterTableDepth = 2.5;
  form.Correction = 3;
  ApplySoilLayersForm(form, *store, true);
  EXPECT_EQ(store->Layers.Count, 2);
  EXPECT_EQ(store->Layers(2).Thickness, 5.0);
  // Both site levels take the form's ground level, which Profile set from the top of layer 1.
  EXPECT_EQ(store->Site.PileHeadElevation, 1.5);
  EXPECT_EQ(store->Site.PileTopLevel, 1.5);
  EXPECT_EQ(store->Site.WaterTableDepth, 2.5);
  EXPECT_EQ(store->Site.SoilLayeringCorrection, 3);
}

}  // namespace
}  // namespace quelmar
