#include "pycurves/vertical_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace quelmar {
namespace {

struct LayerRow {
  int model;
  double gamma;
  double thickness;
  double surcharge;
};

PySoilProfile Profile(std::initializer_list<LayerRow> rows) {
  PySoilProfile p;
  for (const LayerRow& s : rows) {
    ++p.LayerCount;
    p.Parameters(p.LayerCount)[0] = s.gamma;
    p.Parameters(p.LayerCount)[5] = s.model;
    p.Thickness(p.LayerCount) = s.thickness;
    p.Surcharge(p.LayerCount) = s.surcharge;
  }
  return p;
}

struct StressCase {
  const char* what;
  PySoilProfile layers;
  double waterTable;
  double z;
  double total, effective, pore, gammaAvg, nullThickness;
};

// Hand computations (water 10 kN/m³):
const StressCase kCases[] = {
    // One soil layer of 18, water at 2 m, z = 5: u = 10*3 = 30,
    // σv = 18*5 = 90, σ'v = 60, γ' = 60/5 = 12.
    {"one layer", Profile({{3, 18.0, 20.0, 0.0}}), 2.0, 5.0, 90.0, 60.0, 30.0, 12.0, 0.0},
    // 10 m null layer on top under water, soil 19 below, z = 12:
    // σv = 10*10 + 19*2 = 138, u = 120, σ'v = 18, γ' = 18/(12 - 10) = 9.
    {"null on top", Profile({{1, 0.0, 10.0, 0.0}, {8, 19.0, 10.0, 0.0}}), 0.0, 12.0, 138.0, 18.0,
     120.0, 9.0, 10.0},
    // Water table inside layer 2, surcharges 10 and 5 at the layer tops, z = 7:
    // σtop(2) = 5 + (18*3 + 10) = 69, σv = 69 + 20*4 = 149, u = 10*2 = 20,
    // σ'v = 129, γ' = 129/7.
    {"water inside layer 2", Profile({{3, 18.0, 3.0, 10.0}, {8, 20.0, 5.0, 5.0}}), 5.0, 7.0, 149.0,
     129.0, 20.0, 129.0 / 7.0, 0.0},
    // A null layer between two soils, water at 1 m (above the bottom of the
    // null layers so far, 3 m): the null layer adds 10*3 as water.
    // σbot(1) = 36, σbot(2) = 66, z = 7: σv = 66 + 20*2 = 106, u = 60,
    // σ'v = 46, γ' = 46/(7 - 3) = 11.5.
    {"null in the middle, wet",
     Profile({{3, 18.0, 2.0, 0.0}, {1, 0.0, 3.0, 0.0}, {8, 20.0, 5.0, 0.0}}), 1.0, 7.0, 106.0, 46.0,
     60.0, 11.5, 3.0},
    // Water at 4 m, below the null layers so far (3 m): the null layer adds
    // nothing. σv = 36 + 40 = 76, u = 30, σ'v = 46, γ' = 11.5.
    {"null in the middle, dry",
     Profile({{3, 18.0, 2.0, 0.0}, {1, 0.0, 3.0, 0.0}, {8, 20.0, 5.0, 0.0}}), 4.0, 7.0, 76.0, 46.0,
     30.0, 11.5, 3.0},
    // A depth inside the null layer: bottom(1) = 2 >= water 1, so σv = u = 20;
    // σ'v = 0; the null layers (3 m) reach below z = 3: γ' = 0.
    {"inside the null layer",
     Profile({{3, 18.0, 2.0, 0.0}, {1, 0.0, 3.0, 0.0}, {8, 20.0, 5.0, 0.0}}), 1.0, 3.0, 20.0, 0.0,
     20.0, 0.0, 3.0},
    // At the surface of a soil layer: γ' = γ - 10 with the water at the
    // surface, γ with the water deeper.
    {"surface, wet", Profile({{3, 18.0, 5.0, 0.0}}), 0.0, 0.0, 0.0, 0.0, 0.0, 8.0, 0.0},
    {"surface, dry", Profile({{3, 18.0, 5.0, 0.0}}), 3.0, 0.0, 0.0, 0.0, 0.0, 18.0, 0.0},
    // Exactly on the boundary of layers 1 and 2 the depth is in layer 2:
    // σv = σtop(2) = 18*3 + 7 = 61 (layer 2's surcharge 7 counts).
    {"on a boundary", Profile({{3, 18.0, 3.0, 0.0}, {8, 20.0, 5.0, 7.0}}), 10.0, 3.0, 61.0, 61.0,
     0.0, 61.0 / 3.0, 0.0},
    // Two soil layers of different thickness above the depth, so each
    // bottom stress must use its own layer's thickness: z = 7 in layer 3,
    // σv = 18*2 + 20*3 + 19*(7 - 5) = 36 + 60 + 38 = 134, water deeper.
    {"third layer", Profile({{3, 18.0, 2.0, 0.0}, {8, 20.0, 3.0, 0.0}, {8, 19.0, 5.0, 0.0}}), 10.0,
     7.0, 134.0, 134.0, 0.0, 134.0 / 7.0, 0.0},
};

TEST(VerticalStresses, HandComputedProfiles) {
  for (const StressCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const VerticalStresses s = ComputeVerticalStresses(c.z, c.layers, c.waterTable);
    EXPECT_NEAR(s.Total, c.total, 1e-12);
    EXPECT_NEAR(s.Effective, c.effective, 1e-12);
    EXPECT_NEAR(s.PorePressure, c.pore, 1e-12);
    EXPECT_NEAR(s.AverageUnitWeight, c.gammaAvg, 1e-12);
    EXPECT_EQ(s.NullThickness, c.nullThickness);
  }
}

TEST(VerticalStresses, AverageUnitWeightLeavesOutTheSurcharges) {
  // The profile "water inside layer 2" without its surcharges:
  // σ'v = 18*3 + 20*4 - 20 = 114 at z = 7, γ' = 114/7.
  const PySoilProfile p = Profile({{3, 18.0, 3.0, 10.0}, {8, 20.0, 5.0, 5.0}});
  EXPECT_NEAR(ComputeAverageEffectiveUnitWeight(7.0, p, 5.0), 114.0 / 7.0, 1e-12);
}

TEST(VerticalStresses, LayerSearch) {
  const PySoilProfile p = Profile({{3, 18.0, 3.0, 0.0}, {8, 20.0, 0.0, 0.0}, {8, 19.0, 5.0, 0.0}});
  EXPECT_EQ(FindPyLayerAtDepth(0.0, p), 1);
  EXPECT_EQ(FindPyLayerAtDepth(2.999, p), 1);
  // A boundary belongs to the lower layer; a layer of no thickness holds none.
  EXPECT_EQ(FindPyLayerAtDepth(3.0, p), 3);
  EXPECT_EQ(FindPyLayerAtDepth(8.0, p), 3);   // at the last bottom
  EXPECT_EQ(FindPyLayerAtDepth(50.0, p), 3);  // below it
  EXPECT_EQ(FindPyLayerAtDepth(std::nan(""), p), 3);
  // Above the top of layer 1: layer 1, not the deepest layer.
  EXPECT_EQ(FindPyLayerAtDepth(-1.0, p), 1);
  EXPECT_EQ(FindPyLayerAtDepth(1.0, PySoilProfile{}), 0);
}

TEST(VerticalStresses, DepthAboveTheFirstLayerUsesTheFirstLayer) {
  // Layer 1 of 18 over a layer of 25; water deep. Above the top the average
  // unit weight is that of layer 1 and no stress is negative.
  const PySoilProfile p = Profile({{3, 18.0, 3.0, 0.0}, {8, 25.0, 5.0, 0.0}});
  const VerticalStresses s = ComputeVerticalStresses(-0.5, p, 10.0);
  EXPECT_EQ(s.AverageUnitWeight, 18.0);
  EXPECT_EQ(s.Effective, 0.0);
  EXPECT_EQ(s.PorePressure, 0.0);
}

TEST(VerticalStresses, NoLayers) {
  const VerticalStresses s = ComputeVerticalStresses(5.0, PySoilProfile{}, 2.0);
  EXPECT_EQ(s.PorePressure, 30.0);
  EXPECT_EQ(s.Total, 0.0);
  EXPECT_EQ(s.AverageUnitWeight, 0.0);
}

}  // namespace
}  // namespace quelmar
