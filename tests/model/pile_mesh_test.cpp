// Pile meshes: the automatic mesh on section and layer boundaries, the even
// mesh, the trial-length mesh and the section of every element. Expected
// element counts are worked by hand from the rule "h = larger of fraction x
// pile length and 0.1 x head width; an interval of length D gets 1 element
// when D <= h, else floor(D / h)", with the numbers chosen well away from a
// whole quotient so that rounding cannot move the floor.
#include "model/pile_mesh.h"

#include "model/boundary_lookup.h"
#include "model/model_defaults.h"
#include "model/project_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

namespace quelmar {
namespace {

class PileMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<ModelStore>();
    store->Options.MeshGenerationMode = kMeshAutomatic;
    store->Options.MeshDensity = kMeshMedium;
  }
  void Sections(std::initializer_list<double> lengths, double headWidth) {
    store->Sections.Count = 0;
    for (double l : lengths) {
      PileSection& s = store->Sections(++store->Sections.Count);
      s.Kind = 1;
      s.Dimensions(1) = headWidth;
      s.Length = l;
    }
  }
  void Layers(std::initializer_list<double> thicknesses) {
    store->Layers.Count = 0;
    for (double t : thicknesses) store->Layers(++store->Layers.Count).Thickness = t;
  }
  int Mesh() {
    int n = -1;
    GenerateAutomaticMesh(store->Sections, store->Layers, store->Options.MeshDensity, n,
                          store->NodeDepths);
    return n;
  }
  double Depth(int node) const { return store->NodeDepths(node); }

  std::unique_ptr<ModelStore> store;
};

TEST_F(PileMesh, TargetFractionsOfTheDensities) {
  // Densities 2 and 4 are the doubles just below 0.02 and 0.01.
  EXPECT_EQ(MeshTargetFraction(1), 0.03);
  EXPECT_EQ(MeshTargetFraction(2), std::nextafter(0.02, 0.0));
  EXPECT_EQ(MeshTargetFraction(3), 0.015);
  EXPECT_EQ(MeshTargetFraction(4), std::nextafter(0.01, 0.0));
  EXPECT_EQ(MeshTargetFraction(5), 0.0075);
  EXPECT_EQ(MeshTargetFraction(0), 0.0);
  EXPECT_EQ(MeshTargetFraction(6), 0.0);
}

TEST_F(PileMesh, SingleIntervalElementCounts) {
  // One section over one layer; the layer bottom lies below the tip or on it.
  struct Case {
    double length, width, layer;
    int density;
    int elements;
  };
  const Case cases[] = {
      // h = max(0.015 x 25, 0.12) = 0.375; 25 / 0.375 = 66.7 -> 66.
      {25.0, 1.2, 30.0, 3, 66},
      // A layer bottom exactly at the tip is the tip: still 66, no extra interval.
      {25.0, 1.2, 25.0, 3, 66},
      // h = max(0.0075 x 25, 0.12) = 0.1875; 25 / 0.1875 = 133.3 -> 133.
      {25.0, 1.2, 30.0, 5, 133},
      // h = max(0.0075 x 10, 0.2) = 0.2 (the head width wins); 1 / 0.2 rounds
      // to exactly 5, so 10 x 5 = 50 elements of 0.2.
      {10.0, 2.0, 30.0, 5, 50},
  };
  for (const Case& c : cases) {
    Sections({c.length}, c.width);
    Layers({c.layer});
    store->Options.MeshDensity = c.density;
    const int n = Mesh();
    ASSERT_EQ(n, c.elements) << c.length << " " << c.density;
    EXPECT_EQ(Depth(0), 0.0);
    const double step = c.length / c.elements;
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(Depth(i) - Depth(i - 1), step, 1e-12);
    EXPECT_NEAR(Depth(n), c.length, 1e-11);
    EXPECT_EQ(Depth(n + 1), 0.0);
  }
}

TEST_F(PileMesh, NodesOnEveryBoundaryWithIntervalsDividedSeparately) {
  // P = 25, width 0.1 -> h = 0.375. Layers 1 m and 2 m: intervals 0-1
  // (1 / 0.375 = 2.7 -> 2 elements of 0.5), 1-3 (2 / 0.375 = 5.3 -> 5 of
  // 0.4) and 3-25 (22 / 0.375 = 58.7 -> 58).
  Sections({25.0}, 0.1);
  Layers({1.0, 2.0, 40.0});
  ASSERT_EQ(Mesh(), 2 + 5 + 58);
  EXPECT_DOUBLE_EQ(Depth(1), 0.5);
  EXPECT_EQ(Depth(2), 1.0);
  EXPECT_NEAR(Depth(3), 1.4, 1e-14);
  EXPECT_EQ(Depth(7), 3.0);
  EXPECT_EQ(Depth(65), 25.0);
}

TEST_F(PileMesh, IntervalShorterThanTheScaleIsOneElement) {
  // A 0.3 m top layer with h = 0.375: one element of 0.3, then 24.7 / 0.375
  // = 65.9 -> 65 elements.
  Sections({25.0}, 1.2);
  Layers({0.3, 40.0});
  ASSERT_EQ(Mesh(), 66);
  EXPECT_DOUBLE_EQ(Depth(1), 0.3);
  EXPECT_NEAR(Depth(66), 25.0, 1e-12);
}

TEST_F(PileMesh, NearlyCoincidentBoundariesMergeIntoOneNode) {
  // Section bottom at 12 m and a layer bottom at 12.000000005 m: one node at
  // 12 m. P = 21, h = 0.315: 12 / 0.315 = 38.1 -> 38, 9 / 0.315 = 28.6 -> 28.
  Sections({12.0, 9.0}, 0.5);
  Layers({12.000000005, 30.0});
  const int n = Mesh();
  ASSERT_EQ(n, 38 + 28);
  int near12 = 0;
  for (int i = 0; i <= n; ++i) near12 += std::fabs(Depth(i) - 12.0) < 1e-6;
  EXPECT_EQ(near12, 1);
  EXPECT_EQ(Depth(38), 12.0);
  // That node stands on the layer boundary as well: it takes the layer below.
  EXPECT_EQ(FindLayerHoldingDepth(
                2, [&](int l) { return store->Layers(l).Thickness; }, Depth(38)),
            2);
}

// Boundaries closer than a thousandth of the length scale are one node: a
// gap that small would be an element too stiff to solve beside the others.
// Two 12 m sections of 1.2 m: h = max(0.015 x 24, 0.12) = 0.36 m, so the
// tolerance is 0.36 mm; 12 / 0.36 = 33.3 -> 33 elements a section. The group
// stands on the pile's head or tip, else on the section bottom.
TEST_F(PileMesh, BoundariesWithinAThousandthOfTheScaleAreOneNode) {
  struct Case {
    const char* what;
    std::vector<double> layers;
    int elements;
    double node;  // a depth the mesh must hold exactly
  };
  const Case cases[] = {
      {"a layer bottom 0.35 mm below the section bottom", {12.0 + 3.5e-4, 30.0}, 66, 12.0},
      {"a layer bottom 0.35 mm above the section bottom", {12.0 - 3.5e-4, 30.0}, 66, 12.0},
      // 11.99963 / 0.36 = 33.3 -> 33, and the 0.37 mm between.
      {"a layer bottom 0.37 mm below: an element of its own",
       {12.0 + 3.7e-4, 30.0},
       67,
       12.0 + 3.7e-4},
      {"soil ending 0.35 mm above the tip", {12.0, 12.0 - 3.5e-4}, 66, 24.0},
      {"soil ending 0.35 mm below the tip", {12.0, 12.0 + 3.5e-4}, 66, 24.0},
      {"a top layer 0.35 mm thick", {3.5e-4, 40.0}, 66, 12.0 / 33.0},
      {"a layer 0.2 mm thick at the section bottom", {12.0 - 1e-4, 2e-4, 40.0}, 66, 12.0},
      // Two layer boundaries and no section bottom: the group stands on the
      // first. 6 / 0.36 = 16.7 -> 16 and 5.9998 / 0.36 = 16.7 -> 16, 33.
      {"a layer 0.2 mm thick at 6 m", {6.0, 2e-4, 40.0}, 65, 6.0},
      {"layers 0.1 and 0.2 mm thick at 6 m", {6.0, 1e-4, 2e-4, 40.0}, 65, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sections({12.0, 12.0}, 1.2);
    store->Layers.Count = 0;
    for (double t : c.layers) store->Layers(++store->Layers.Count).Thickness = t;
    const int n = Mesh();
    ASSERT_EQ(n, c.elements);
    EXPECT_EQ(Depth(0), 0.0);
    EXPECT_EQ(Depth(n), 24.0);
    bool held = false;
    for (int i = 0; i <= n; ++i) held = held || std::fabs(Depth(i) - c.node) < 1e-12;
    EXPECT_TRUE(held);
    for (int i = 1; i <= n; ++i) EXPECT_GT(Depth(i) - Depth(i - 1), 3.6e-4) << i;
  }
}

// The run builds its soil from thicknesses whose merged boundaries stand
// where the mesh put them; the stored thicknesses stay as typed, and a layer
// no merge touched keeps its own thickness to the bit.
TEST_F(PileMesh, TheRunsLayersMeetTheBoundariesTheMeshMerged) {
  Sections({12.0, 12.0}, 1.2);
  const double second = 6.0 + 1e-7, third = 12.0 - 1e-7 - 4.8e-5;
  Layers({6.1, second - 0.1, third, 30.0, 5.0});
  store->Options.MeshGenerationMode = kMeshAutomatic;
  Table1<double, kMaxLayers> t;
  ComputeMeshLayerThicknesses(*store, t);
  EXPECT_EQ(t(1), 6.1);
  EXPECT_EQ(6.1 + t(2), 12.0);
  EXPECT_EQ(12.0 + t(3), 24.0);
  // Layer 4's top is the merged tip; its bottom stays where it was.
  EXPECT_NEAR(24.0 + t(4), ((6.1 + (second - 0.1)) + third) + 30.0, 1e-12);
  EXPECT_EQ(t(5), 5.0);
  EXPECT_EQ(store->Layers(3).Thickness, third);

  // Even spacing: 30 elements of 0.8 m, a tolerance of 0.8 mm.
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 30;
  Layers({6.0, 18.0 - 7e-4, 30.0});
  ComputeMeshLayerThicknesses(*store, t);
  EXPECT_EQ(t(1), 6.0);
  EXPECT_EQ(6.0 + t(2), 24.0);
  Layers({6.0, 18.0 - 9e-4, 30.0});
  ComputeMeshLayerThicknesses(*store, t);
  EXPECT_EQ(t(2), 18.0 - 9e-4);
}

// Results an earlier version stored on a mesh with a node 0.2 mm above the
// section bottom (merged now) lie on no node of the mesh made at opening:
// they are put away and the project opens; results on the mesh made now stay.
TEST_F(PileMesh, ResultsOfAnEarlierMeshAreNotKeptWhenTheMeshIsMadeAgain) {
  Sections({12.0, 12.0}, 1.2);
  Layers({12.0 - 2e-4, 30.0});
  store->LoadCases.Count = 1;
  for (const BoundaryMerging merging :
       {BoundaryMerging::kCoincidentOnly, BoundaryMerging::kNearBoundaries}) {
    store->ResultsAvailable = 1;
    GenerateAutomaticMesh(store->Sections, store->Layers, store->Options.MeshDensity,
                          store->Options.PileElementCount, store->NodeDepths, merging);
    const int stored = store->Options.PileElementCount;
    RefreshMeshAfterOpen(*store);
    EXPECT_EQ(store->Options.PileElementCount, 66);
    EXPECT_EQ(stored, merging == BoundaryMerging::kCoincidentOnly ? 67 : 66);
    EXPECT_EQ(store->ResultsAvailable, merging == BoundaryMerging::kCoincidentOnly ? 0 : 1);
  }
}

TEST_F(PileMesh, EveryBoundaryOfFullTablesIsMeshed) {
  // 100 sections of 0.3 m (P = 30) and 50 layers of 0.5 m give 100 section
  // bottoms and 51 layer boundaries, 16 of them shared (the multiples of
  // 1.5 m up to 24 m): 135 boundaries, far more than 50. Density 1 with
  // h = max(0.9, 0.05) = 0.9 above every interval: one element each, 134.
  store->Sections.Count = 0;
  for (int s = 1; s <= kMaxSections; ++s) {
    store->Sections(s).Length = 0.3;
    store->Sections(s).Dimensions(1) = 0.5;
  }
  store->Sections.Count = kMaxSections;
  store->Layers.Count = kMaxLayers;
  for (int l = 1; l <= kMaxLayers; ++l) store->Layers(l).Thickness = 0.5;
  store->Options.MeshDensity = 1;
  const int n = Mesh();
  ASSERT_EQ(n, 134);
  EXPECT_NEAR(Depth(n), 30.0, 1e-9);
  for (int i = 1; i <= n; ++i) {
    const double length = Depth(i) - Depth(i - 1);
    EXPECT_GT(length, 0.09);  // the smallest gap is 0.1 (e.g. 0.5 to 0.6)
    EXPECT_LT(length, 0.31);
  }
}

TEST_F(PileMesh, NoMeshWithoutTwoBoundariesOrWithAnUnknownDensity) {
  store->NodeDepths.Fill(7.0);  // stale depths must go
  Sections({}, 0.0);
  Layers({10.0});
  EXPECT_EQ(Mesh(), 0);  // only depth 0 lies within a pile of length 0
  for (int i = 0; i <= kMaxElements; ++i) ASSERT_EQ(Depth(i), 0.0);

  Sections({10.0}, 1.0);
  store->Options.MeshDensity = 0;
  EXPECT_EQ(Mesh(), 0);
  store->Options.MeshDensity = 6;
  EXPECT_EQ(Mesh(), 0);
}

TEST_F(PileMesh, ZeroThicknessTopLayerGivesNoZeroLengthElement) {
  // Layer boundaries 0, 0 and 20: the two zeros do not merge (depth 0
  // removes nothing), but they make no element. h = 0.15 x ... = 0.15:
  // 10 / 0.15 = 66.7 -> 66.
  Sections({10.0}, 0.1);
  Layers({0.0, 20.0});
  const int n = Mesh();
  ASSERT_EQ(n, 66);
  for (int i = 1; i <= n; ++i) EXPECT_GT(Depth(i) - Depth(i - 1), 0.15);
}

TEST_F(PileMesh, ComputeNodeCoordinatesAutomaticSetsCountAndElementRange) {
  Sections({25.0}, 1.2);
  Layers({30.0});
  store->Options.PileElementCount = 100;
  store->PileLength = -1.0;
  ComputeNodeCoordinates(*store);
  EXPECT_EQ(store->Options.PileElementCount, 66);
  EXPECT_NEAR(store->MinElementLength, 25.0 / 66, 1e-12);
  EXPECT_NEAR(store->MaxElementLength, 25.0 / 66, 1e-12);
  EXPECT_LE(store->MinElementLength, store->MaxElementLength);
  EXPECT_EQ(store->PileLength, -1.0);  // the automatic mode leaves it alone

  // No element: the range is empty.
  Sections({}, 0.0);
  ComputeNodeCoordinates(*store);
  EXPECT_EQ(store->Options.PileElementCount, 0);
  EXPECT_EQ(store->MinElementLength, std::numeric_limits<double>::max());
  EXPECT_EQ(store->MaxElementLength, -std::numeric_limits<double>::max());
}

TEST_F(PileMesh, ComputeNodeCoordinatesUniform) {
  // 25 m in 100 elements: 0.25 m each, node 101 (entry 100) at 25 m.
  Sections({10.0, 15.0}, 1.2);
  Layers({3.0, 40.0});
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 100;
  ComputeNodeCoordinates(*store);
  EXPECT_EQ(store->Options.PileElementCount, 100);
  EXPECT_EQ(store->PileLength, 25.0);
  EXPECT_EQ(Depth(0), 0.0);
  EXPECT_EQ(Depth(1), 0.25);
  EXPECT_EQ(Depth(100), 25.0);
  EXPECT_EQ(store->MinElementLength, 0.25);
  EXPECT_EQ(store->MaxElementLength, 0.25);

  // An element count no even mesh can have leaves no stale depths and an
  // empty range instead of dividing by zero or writing past node 300.
  for (int bad : {0, -4, 301}) {
    store->NodeDepths.Fill(3.0);
    store->Options.PileElementCount = bad;
    ComputeNodeCoordinates(*store);
    EXPECT_EQ(store->Options.PileElementCount, bad);
    EXPECT_EQ(Depth(0), 0.0);
    EXPECT_EQ(Depth(kMaxElements), 0.0);
    EXPECT_EQ(store->MinElementLength, std::numeric_limits<double>::max());
  }
}

// A manual mesh saved without results comes back evenly spaced over its own
// pile, whatever depths the store held before the file was read; with results
// the file's depths (moved nodes included) stay as they are.
TEST_F(PileMesh, ManualMeshOfAnOpenedProject) {
  ModelStore& saved = *store;
  ResetModelToDefaults(saved);
  Sections({24.0}, 1.2);
  saved.Options.MeshGenerationMode = kMeshManual;
  saved.Options.PileElementCount = 20;
  ComputeNodeCoordinates(saved);
  ASSERT_EQ(saved.ResultsAvailable, 0);
  const std::vector<unsigned char> bytes = EncodeProjectFile(saved);

  auto opened = std::make_unique<ModelStore>();
  ResetModelToDefaults(*opened);  // a new project's mesh, 25 m in its own elements
  ASSERT_EQ(ReadProjectFileBytes(bytes, *opened).Status, ProjectReadStatus::kDone);
  RefreshMeshAfterOpen(*opened);
  EXPECT_EQ(opened->Options.PileElementCount, 20);
  EXPECT_EQ(opened->PileLength, 24.0);
  for (int k = 0; k <= 20; ++k) EXPECT_EQ(opened->NodeDepths(k), saved.NodeDepths(k)) << k;
  EXPECT_EQ(opened->NodeDepths(20), 24.0);

  // With results held, a moved node stays where the file put it.
  opened->ResultsAvailable = 1;
  opened->NodeDepths(5) = 6.3;
  RefreshMeshAfterOpen(*opened);
  EXPECT_EQ(opened->NodeDepths(5), 6.3);
  EXPECT_EQ(opened->NodeDepths(20), 24.0);
}

TEST_F(PileMesh, TrialLengthMeshes) {
  // Automatic: a single 18 m section without dimensions, layers at 10 and
  // 20 m. Boundaries 0, 10, 18 (20 lies below the tip). h = 0.015 x 18 =
  // 0.27: 10 / 0.27 = 37.04 -> 37, 8 / 0.27 = 29.6 -> 29.
  Sections({25.0}, 1.2);
  Layers({10.0, 10.0});
  store->PileLength = 25.0;
  store->NodeDepths(5) = 1.25;
  const int n = ComputeTrialLengthNodes(*store, 18.0);
  ASSERT_EQ(n, 66);
  const NodeTable& trial = store->LengthVariationNodeDepths;
  EXPECT_EQ(trial(37), 10.0);
  EXPECT_EQ(trial(66), 18.0);
  EXPECT_EQ(trial(67), 0.0);
  // The model's own mesh and length stay.
  EXPECT_EQ(store->PileLength, 25.0);
  EXPECT_EQ(store->NodeDepths(5), 1.25);

  // Uniform: 20 elements over 18 m, node i at i x 18 / 20.
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 20;
  ASSERT_EQ(ComputeTrialLengthNodes(*store, 18.0), 20);
  EXPECT_DOUBLE_EQ(trial(1), 0.9);
  EXPECT_DOUBLE_EQ(trial(20), 18.0);
  EXPECT_EQ(trial(21), 0.0);
  EXPECT_EQ(store->PileLength, 25.0);
}

TEST_F(PileMesh, ElementSectionsByMidDepth) {
  // A 12 m pile of a 5 m and a 7 m section in 6 even elements of 2 m:
  // element 3 (4 to 6 m) has its mid-depth on the 5 m boundary and takes the
  // section above it; elements 4 to 6 lie in section 2.
  Sections({5.0, 7.0}, 1.0);
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 6;
  ComputeNodeCoordinates(*store);
  Table1<int, kMaxElements> section;
  ASSERT_TRUE(AssignElementSections(store->Sections, store->NodeDepths, 6, section));
  const int expected[] = {1, 1, 1, 2, 2, 2};
  for (int e = 1; e <= 6; ++e) EXPECT_EQ(section(e), expected[e - 1]) << e;

  // A head element centred on the bottom of a short first section takes
  // that section; one below the tip keeps the section above it.
  Sections({0.5, 0.5, 11.0}, 1.0);
  store->NodeDepths(0) = 0.0;
  store->NodeDepths(1) = 1.0;   // mid 0.5: bottom of section 1
  store->NodeDepths(2) = 12.0;  // mid 6.5: section 3
  store->NodeDepths(3) = 14.0;  // mid 13: below the 12 m tip
  ASSERT_TRUE(AssignElementSections(store->Sections, store->NodeDepths, 3, section));
  EXPECT_EQ(section(1), 1);
  EXPECT_EQ(section(2), 3);
  EXPECT_EQ(section(3), 3);

  EXPECT_EQ(FindSectionAtDepth(store->Sections, 0.0), 0);   // the head itself
  EXPECT_EQ(FindSectionAtDepth(store->Sections, 1.0), 2);   // boundary 2|3
  EXPECT_EQ(FindSectionAtDepth(store->Sections, 12.5), 0);  // below the tip

  Sections({}, 0.0);
  EXPECT_FALSE(AssignElementSections(store->Sections, store->NodeDepths, 3, section));
  EXPECT_EQ(section(1), 0);
}

// Every layer boundary and section bottom inside the pile must be a node
// depth exactly, whatever the density, the profile and the pile length:
// a node an ulp above a boundary would take the upper layer's curve.
TEST_F(PileMesh, BoundaryNodesLieExactlyOnTheBoundariesAndTakeTheLowerLayer) {
  const std::vector<std::vector<double>> profiles = {{4.0, 16.0}, {0.3, 2.7, 7.0, 10.0}};
  const double lengths[] = {10.0, 12.5, 15.0, 17.5, 20.0};
  for (const std::vector<double>& thicknesses : profiles) {
    for (double length : lengths) {
      for (bool sectionChange : {false, true}) {
        for (int density = 1; density <= 5; ++density) {
          store->Layers.Count = 0;
          for (double t : thicknesses) store->Layers(++store->Layers.Count).Thickness = t;
          if (sectionChange)
            Sections({6.1, length - 6.1}, 0.61);
          else
            Sections({length}, 0.61);
          store->Options.MeshDensity = density;
          const int n = Mesh();
          ASSERT_GT(n, 0);
          auto nodeAt = [&](double z) {
            for (int i = 0; i <= n; ++i)
              if (Depth(i) == z) return i;
            return -1;
          };
          const auto thickness = [&](int l) { return store->Layers(l).Thickness; };
          const int layerCount = store->Layers.Count;
          double bottom = 0.0;
          for (int l = 1; l < layerCount; ++l) {
            bottom += thickness(l);
            if (bottom >= length) break;
            const int i = nodeAt(bottom);
            ASSERT_GE(i, 1) << "layer " << l << " bottom " << bottom << ", pile " << length
                            << ", density " << density;
            EXPECT_EQ(FindLayerHoldingDepth(layerCount, thickness, Depth(i)), l + 1);
            EXPECT_EQ(FindLayerHoldingDepth(layerCount, thickness, Depth(i - 1)), l);
          }
          EXPECT_EQ(Depth(n), length);
          if (sectionChange) {
            const int i = nodeAt(6.1);
            ASSERT_GE(i, 1) << "pile " << length << ", density " << density;
            Table1<int, kMaxElements> section;
            ASSERT_TRUE(AssignElementSections(store->Sections, store->NodeDepths, n, section));
            EXPECT_EQ(section(i), 1);
            EXPECT_EQ(section(i + 1), 2);
          }
        }
      }
    }
  }
}

// The trial piles of a length variation and evenly spaced meshes keep their
// nodes on the layer boundaries too.
TEST_F(PileMesh, TrialAndEvenMeshesPutBoundaryNodesOnTheBoundaries) {
  Sections({20.0}, 0.61);
  Layers({0.3, 2.7, 7.0, 10.0, 30.0});
  const double boundaries[] = {0.3, 3.0, 10.0, 20.0};
  const NodeTable& trial = store->LengthVariationNodeDepths;
  for (int mode : {kMeshAutomatic, kMeshManual}) {
    store->Options.MeshGenerationMode = mode;
    for (int count : {10, 15, 30, 60, 90, 100, 150, 300}) {
      store->Options.PileElementCount = count;
      for (double length : {10.0, 12.5, 15.0, 17.5, 20.0}) {
        const int n = ComputeTrialLengthNodes(*store, length);
        ASSERT_GT(n, 0);
        EXPECT_EQ(trial(n), length);
        for (double b : boundaries) {
          for (int i = 1; i < n; ++i)
            if (std::fabs(trial(i) - b) <= 1e-8) {
              EXPECT_EQ(trial(i), b) << mode << " " << n;
            }
        }
      }
      ComputeNodeCoordinates(*store);
      const int n = store->Options.PileElementCount;
      for (double b : boundaries) {
        bool found = false;
        for (int i = 1; i <= n; ++i) found = found || Depth(i) == b;
        // The automatic mesh always has these nodes; an even mesh has them
        // when the spacing divides the depth.
        if (mode == kMeshAutomatic || std::fabs(b / 20.0 * n - std::round(b / 20.0 * n)) < 1e-9) {
          EXPECT_TRUE(found) << "mode " << mode << ", " << n << " elements, boundary " << b;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quelmar
