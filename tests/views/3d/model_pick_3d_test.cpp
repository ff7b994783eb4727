/*
 * Checks what a pick number in the model's 3D view leads to: which materials change, what the
 * status text says and which right-click menu opens. Pick numbers count the layer walls first,
 * then the node plates, then the head symbols that are drawn, and 0 stands for empty space. The
 * material tests pass PickModelObject a hand-built table and need no scene, while the text and
 * menu tests work from a small model store, so both must keep to the same numbering.
 */
#include "views/3d/model_pick_3d.h"

#include <gtest/gtest.h>

#include "views/3d/scene_test_models.h"

namespace quelmar {
namespace {

using views3d_test::SmallModel;
using views3d_test::Units;

// Two layers, four elements: walls 1-2, nodes 3-7, symbols from 8.
Model3dPickTables Tables(int lateral, int axial, int moment) {
  Model3dPickTables t;
  t.LayerCount = 2;
  t.ElementCount = 4;
  t.SymbolLines = {lateral, axial, moment};
  // A symbol takes up a pick number only when its line number is nonzero: Tables(9, 10, 0) ends at
  // object 9, with 8 the lateral symbol and 9 the axial one.
  t.PickableObjectCount = 7 + (lateral != 0) + (axial != 0) + (moment != 0);
  for (int f = 1; f <= 2; ++f) t.FacetMaterialTable(f) = 2 * f + 1;
  for (int f = 3; f <= 7; ++f) t.FacetMaterialTable(f) = 7;
  for (int f = 8; f <= t.PickableObjectCount; ++f) t.FacetMaterialTable(f) = 8;
  return t;
}

TEST(ModelPick3d, HighlightsThePickedFacetAndRestoresTheLastOne) {
  struct Case {
    const char* name;
    int picked, highlighted;
    bool ignored;
    std::vector<MaterialChange> facets;
    int highlightedAfter;
  };
  // Restoring comes before highlighting: with facet 1 lit, a pick of 4 first gives facet 1 its
  // table material 3 back, then sets facet 4 to 500. Empty space restores the facet yet still
  // reports it as highlighted. Pick 12 lies above the 9 pickable objects, so it is ignored and
  // changes nothing.
  const Case cases[] = {
      {"first pick", 1, 0, false, {{true, 1, 500}}, 1},
      {"another", 4, 1, false, {{true, 1, 3}, {true, 4, 500}}, 4},
      {"same twice", 4, 4, false, {{true, 4, 500}}, 4},
      {"empty space", 0, 4, false, {{true, 4, 7}}, 4},
      {"nothing before", 0, 0, false, {}, 0},
      {"a node-load arrow", 12, 4, true, {}, 4},
  };
  const Model3dPickTables t = Tables(9, 10, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelPick p = PickModelObject(t, c.picked, c.highlighted);
    EXPECT_EQ(p.Ignored, c.ignored);
    EXPECT_EQ(p.Highlighted, c.highlightedAfter);
    // The change list also holds the line changes of the head symbols, which would upset the facet
    // count, so only facets are kept.
    std::vector<MaterialChange> facets;
    for (const MaterialChange& m : p.Changes)
      if (m.Facet) facets.push_back(m);
    ASSERT_EQ(facets.size(), c.facets.size());
    for (std::size_t i = 0; i < facets.size(); ++i) {
      EXPECT_EQ(facets[i].Number, c.facets[i].Number);
      EXPECT_EQ(facets[i].Material, c.facets[i].Material);
    }
  }
}

TEST(ModelPick3d, ThePickedHeadSymbolsLineTurnsRed) {
  struct Case {
    const char* name;
    int lateral, axial, moment;
    int picked;
    int redLine;  // 0: every drawn line plain
  };
  const Case cases[] = {
      {"lateral", 9, 10, 11, 8, 9},
      {"axial after lateral", 9, 10, 11, 9, 10},
      {"moment of three", 9, 10, 11, 10, 11},
      {"axial alone", 0, 10, 0, 8, 10},
      {"moment alone", 0, 0, 11, 8, 11},
      {"moment after axial", 0, 10, 11, 9, 11},
      {"a node", 9, 10, 11, 5, 0},
      {"nothing", 9, 10, 11, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelPick p = PickModelObject(Tables(c.lateral, c.axial, c.moment), c.picked, 0);
    int lines = 0;
    for (const MaterialChange& m : p.Changes) {
      if (m.Facet) continue;
      ++lines;
      EXPECT_EQ(m.Material, m.Number == c.redLine ? kHeadLoadHighlightMaterial : kHeadLoadMaterial)
          << m.Number;
    }
    // Plain lines must be in the list too, as that is what clears an earlier red one; a symbol
    // that is not drawn adds no change.
    EXPECT_EQ(lines, (c.lateral != 0) + (c.axial != 0) + (c.moment != 0));
  }
}

TEST(ModelPick3d, StatusTextNamesThePickedObject) {
  struct Case {
    const char* name;
    int system;
    int condition;
    int picked;
    const char* text;
  };
  // The head condition decides how the two last load values read: 0.0123 is a shear force under
  // condition 1 and a deflection under 4 and 5.
  const Case cases[] = {
      {"nothing", 1, 1, 0, ""},
      {"layer", 1, 1, 2, "Soil Layer 2: Sand 2"},
      {"head node", 1, 1, 3, "Node Number = 1 | Node Depth = 0.000 (m)"},
      {"node in feet", 2, 1, 4, "Node Number = 2 | Node Depth = 10.000 (ft)"},
      {"free head", 1, 1, 8,
       "Load Case 1 | Axial Force = 120.00 (kN) | Shear Force = 0.01 (kN) | Bending Moment = "
       "-3.46 (kN.m)"},
      {"spring head", 1, 3, 8,
       "Load Case 1 | Axial Force = 120.00 (kN) | Shear Force = 0.01 (kN) | Bending Moment = "
       "-3.46 (kN.m)"},
      {"rigid head", 1, 2, 8, "Load Case 1 | Axial Force = 120.00 (kN) | Shear Force = 0.01 (kN)"},
      {"deflection and moment", 1, 4, 8,
       "Load Case 1 | Axial Force = 120.00 (kN) | Deflection = 0.0123 (m) | Bending Moment = "
       "-3.46 (kN.m)"},
      {"deflection and rotation", 1, 5, 8,
       "Load Case 1 | Axial Force = 120.00 (kN) | Deflection = 0.0123 (m) | Rotation = -3.45600 "
       "(rad)"},
      {"English forces", 2, 1, 8,
       "Load Case 1 | Axial Force = 26.98 (kip) | Shear Force = 0.00 (kip) | Bending Moment = "
       "-2.55 (kip.ft)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four elements over 12.192 m put node 2 at 3.048 m, which is the 10.000 ft expected of pick
    // 4.
    auto store = SmallModel(4, 4 * 3.048, {5.0, 5.0});
    store->Options.UnitSystem = c.system;
    store->LoadCases(1) = {c.condition, 120.0, 0.0123, -3.456};
    EXPECT_EQ(PickedObjectStatusText(*store, Units(c.system), c.picked, 1), c.text);
  }
  // A small head rotation keeps its digits.
  auto store = SmallModel(4, 4.0, {});
  // With no layers the five nodes are picks 1 to 5, so the head symbol is pick 6.
  store->LoadCases(1) = {kHeadDeflectionAndRotation, 0.0, 0.0, 0.004};
  EXPECT_NE(PickedObjectStatusText(*store, Units(1), 6, 1).find("Rotation = 0.00400 (rad)"),
            std::string::npos);
}

TEST(ModelPick3d, RightClickMenuFollowsThePickedObject) {
  auto store = SmallModel(4, 4.0, {2.0, 2.0});
  const std::pair<int, int> cases[] = {{0, 0},
                                       {1, kSoilLayerMenu},
                                       {2, kSoilLayerMenu},
                                       {3, kNodeDepthMenu},
                                       {7, kNodeDepthMenu},
                                       {8, kPileHeadLoadMenu}};
  for (auto [picked, menu] : cases) EXPECT_EQ(PickedObjectMenu(*store, picked), menu) << picked;
}

}  // namespace
}  // namespace quelmar
