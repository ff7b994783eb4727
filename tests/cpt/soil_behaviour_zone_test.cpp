// The soil behaviour type zones: points well inside every zone of the
// normalised chart (each at least 0.18 log units from any other zone, and
// in the zone its Ic gives for zones 2 to 7), the frame rules and thresholds,
// points on shared boundaries, and the trace's own properties (vertex counts,
// corner points, no gap and no overlap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "cpt/soil_behaviour_zone.h"

namespace quelmar {
namespace {

TEST(SoilBehaviourZoneTest, PolygonContainsIncludesEdgesAndVertices) {
  const ChartVertex square[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  EXPECT_TRUE(PolygonContains(square, 2.0f, 2.0f));
  EXPECT_TRUE(PolygonContains(square, 1.0f, 1.0f));  // vertex
  EXPECT_TRUE(PolygonContains(square, 3.0f, 2.5f));  // right edge
  EXPECT_TRUE(PolygonContains(square, 2.0f, 3.0f));  // top edge
  EXPECT_FALSE(PolygonContains(square, 3.5f, 2.0f));
  EXPECT_FALSE(PolygonContains(square, 2.0f, 0.5f));
  const ChartVertex line[] = {{1, 1}, {3, 1}};
  EXPECT_FALSE(PolygonContains(line, 2.0f, 1.0f));
}

// (Fr %, Qtn) well inside each zone, with the Ic of the point for zones 2 to
// 7 (Ic = √((3.47 − log Qtn)² + (log Fr + 1.22)²), the bands 3.6, 2.95, 2.6,
// 2.05, 1.31).
TEST(SoilBehaviourZoneTest, PointsWellInsideEveryZone) {
  const struct {
    double Fr, Qtn;
    int Zone;
  } cases[] = {
      {0.3, 3.0, 1},   {0.25, 2.0, 1},    // sensitive fine grained, below the zone-1 curve
      {6.0, 1.5, 2},   {8.0, 2.0, 2},     // Ic 3.85, 3.81
      {3.0, 6.0, 3},   {4.0, 5.0, 3},     // Ic 3.18, 3.25
      {0.8, 9.0, 4},                      // Ic 2.76
      {0.3, 18.0, 5},  {0.4, 25.0, 5},    // Ic 2.32, 2.20
      {0.4, 100.0, 6}, {0.3, 80.0, 6},    // Ic 1.68, 1.70
      {0.2, 600.0, 7}, {0.15, 500.0, 7},  // Ic 0.87, 0.99
      {2.8, 600.0, 8}, {2.5, 500.0, 8},   // very stiff sand, above the overconsolidation curve
      {7.0, 300.0, 9}, {7.0, 400.0, 9},   // very stiff fine grained
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ClassifySoilBehaviourZone(k.Qtn, k.Fr), k.Zone) << "Fr " << k.Fr << " Qtn " << k.Qtn;
  }
}

// Outside the frame the boundaries continue from where they meet it.
TEST(SoilBehaviourZoneTest, RulesOutsideTheChartFrame) {
  const struct {
    double Fr, Qtn;
    int Zone;
  } cases[] = {
      {0.05, 20.0, 5},
      {0.05, 500.0, 7},
      {20.0, 5.0, 2},
      {20.0, 100.0, 9},
      {2.0, 2000.0, 8},
      {0.5, 0.5, 1},
      {0.05, 5.0, 1},
      {0.05, 100.0, 6},
      {20.0, 30.0, 3},
      {0.5, 2000.0, 7},
      {1.2, 2000.0, 6},
      {8.0, 2000.0, 9},
      // The thresholds themselves belong to the lower band.
      {0.05, 10.0975456, 1},
      {0.05, 10.0976, 5},
      {0.05, 27.2106304, 5},
      {0.05, 27.2107, 6},
      {0.05, 156.1679535, 6},
      {0.05, 156.168, 7},
      {20.0, 7.8512893, 2},
      {20.0, 7.8513, 3},
      {20.0, 56.1577606, 3},
      {20.0, 56.1578, 9},
      {1.0107673, 2000.0, 7},
      {1.01077, 2000.0, 6},
      {1.3869854, 2000.0, 6},
      {1.38699, 2000.0, 8},
      {4.9368062, 2000.0, 8},
      {4.93681, 2000.0, 9},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ClassifySoilBehaviourZone(k.Qtn, k.Fr), k.Zone) << "Fr " << k.Fr << " Qtn " << k.Qtn;
  }
}

// Points where zones meet go to the lowest-numbered zone.
TEST(SoilBehaviourZoneTest, SharedCornersGoToTheLowerZone) {
  const struct {
    double Fr, Qtn;
    int Zone;
  } cases[] = {
      {0.1, 1.0, 1},           // the default point of a reading without net resistance
      {0.1, 10.0975456, 1},    // zones 1, 5
      {1.6672, 1.10537, 1},    // zones 1, 2, 3
      {1.69998, 1.0, 1},       // zones 1, 2
      {0.699552, 4.66991, 1},  // zones 1, 3, 4
      {0.295538, 8.29313, 1},  // zones 1, 4, 5
      {10.0, 7.8512893, 2},    // zones 2, 3
      {6.16985, 63.6865, 3},   // zones 3, 4, 9
      {10.0, 56.1577606, 3},   // zones 3, 9
      {3.89291, 102.915, 4},   // zones 4, 5, 8, 9
      {0.1, 27.2106304, 5},    // zones 5, 6
      {2.52169, 233.415, 5},   // zones 5, 6, 8
      {0.1, 156.1679535, 6},   // zones 6, 7
      {1.0107673, 1000.0, 6},  // zones 6, 7
      {1.3869854, 1000.0, 6},  // zones 6, 8
      {4.9368062, 1000.0, 8},  // zones 8, 9
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ClassifySoilBehaviourZone(k.Qtn, k.Fr), k.Zone) << "Fr " << k.Fr << " Qtn " << k.Qtn;
  }
  // Every vertex of every polygon lies on the lowest-numbered polygon that
  // holds it as a vertex.
  for (int zone = 1; zone <= 9; ++zone) {
    for (const ChartVertex& v : SoilBehaviourZonePolygon(zone)) {
      int lowest = zone;
      for (int other = 1; other < zone; ++other) {
        const auto p = SoilBehaviourZonePolygon(other);
        if (std::any_of(p.begin(), p.end(),
                        [&](const ChartVertex& u) { return u.Fr == v.Fr && u.Qtn == v.Qtn; })) {
          lowest = other;
          break;
        }
      }
      EXPECT_EQ(ClassifySoilBehaviourZone(v.Qtn, v.Fr), lowest)
          << "vertex (" << v.Fr << ", " << v.Qtn << ") of zone " << zone;
    }
  }
}

// The traced polygons: the vertex counts of the trace, the corner points in
// the zones that meet there, and the spans where they lie inside the frame.
TEST(SoilBehaviourZoneTest, TracedPolygons) {
  const int counts[] = {30, 21, 56, 58, 61, 57, 23, 26, 23};
  for (int zone = 1; zone <= 9; ++zone) {
    EXPECT_EQ(static_cast<int>(SoilBehaviourZonePolygon(zone).size()), counts[zone - 1]);
  }
  EXPECT_TRUE(SoilBehaviourZonePolygon(0).empty());
  EXPECT_TRUE(SoilBehaviourZonePolygon(10).empty());

  const struct {
    float Fr, Qtn;
    std::set<int> Zones;
  } corners[] = {
      {0.1f, 10.0975456f, {1, 5}},      {1.69998f, 1.0f, {1, 2}},
      {1.6672f, 1.10537f, {1, 2, 3}},   {0.699552f, 4.66991f, {1, 3, 4}},
      {0.295538f, 8.29313f, {1, 4, 5}}, {3.89291f, 102.915f, {4, 5, 8, 9}},
      {2.52169f, 233.415f, {5, 6, 8}},  {6.16985f, 63.6865f, {3, 4, 9}},
      {0.1f, 27.2106304f, {5, 6}},      {0.1f, 156.1679535f, {6, 7}},
      {1.0107673f, 1000.0f, {6, 7}},    {1.3869854f, 1000.0f, {6, 8}},
      {4.9368062f, 1000.0f, {8, 9}},    {10.0f, 7.8512893f, {2, 3}},
      {10.0f, 56.1577606f, {3, 9}},
  };
  for (const auto& c : corners) {
    std::set<int> found;
    for (int zone = 1; zone <= 9; ++zone) {
      for (const ChartVertex& v : SoilBehaviourZonePolygon(zone)) {
        if (v.Fr == c.Fr && v.Qtn == c.Qtn) found.insert(zone);
      }
    }
    EXPECT_EQ(found, c.Zones) << "corner (" << c.Fr << ", " << c.Qtn << ")";
  }

  const struct {
    int Zone;
    float FrMin, FrMax, QtnMin, QtnMax;
  } spans[] = {
      {3, 0.699552f, 10.0f, 1.10537f, 63.6865f}, {4, 0.295538f, 6.16985f, 4.66991f, 102.915f},
      {5, 0.1f, 3.89291f, 8.29313f, 233.415f},   {6, 0.1f, 2.52169f, 27.2106f, 1000.0f},
      {7, 0.1f, 1.01077f, 156.168f, 1000.0f},    {8, 1.38699f, 4.93681f, 102.915f, 1000.0f},
  };
  for (const auto& s : spans) {
    const auto p = SoilBehaviourZonePolygon(s.Zone);
    float frMin = 1e9f, frMax = 0.0f, qMin = 1e9f, qMax = 0.0f;
    for (const ChartVertex& v : p) {
      frMin = std::min(frMin, v.Fr);
      frMax = std::max(frMax, v.Fr);
      qMin = std::min(qMin, v.Qtn);
      qMax = std::max(qMax, v.Qtn);
    }
    EXPECT_NEAR(frMin, s.FrMin, 1e-5f * s.FrMin) << "zone " << s.Zone;
    EXPECT_NEAR(frMax, s.FrMax, 1e-5f * s.FrMax) << "zone " << s.Zone;
    EXPECT_NEAR(qMin, s.QtnMin, 1e-5f * s.QtnMin) << "zone " << s.Zone;
    EXPECT_NEAR(qMax, s.QtnMax, 1e-5f * s.QtnMax) << "zone " << s.Zone;
  }
}

// The nine polygons tile the frame: every point of a fine grid (off the
// edges) lies in exactly one of them, so no point inside the frame is left
// unclassified.
TEST(SoilBehaviourZoneTest, PolygonsTileTheChartFrame) {
  const int steps = 200;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      const float fr = static_cast<float>(std::pow(10.0, -1.0 + 2.0 * (i + 0.437) / steps));
      const float qtn = static_cast<float>(std::pow(10.0, 3.0 * (j + 0.611) / steps));
      int hits = 0;
      for (int zone = 1; zone <= 9; ++zone) {
        if (PolygonContains(SoilBehaviourZonePolygon(zone), fr, qtn)) ++hits;
      }
      ASSERT_EQ(hits, 1) << "Fr " << fr << " Qtn " << qtn;
      ASSERT_NE(ClassifySoilBehaviourZone(qtn, fr), 0);
    }
  }
}

// The zone lines are not Ic bands: the chart puts (Fr 3, Qtn 300), Ic 1.97
// in the band of zone 6, above the overconsolidation curve in zone 8, and
// (Fr 0.2, Qtn 6), Ic 2.74 in the band of zone 4, below the zone-1 curve.
TEST(SoilBehaviourZoneTest, ZonesAreTheChartNotIcBands) {
  EXPECT_EQ(ClassifySoilBehaviourZone(300.0, 3.0), 8);
  EXPECT_EQ(ClassifySoilBehaviourZone(6.0, 0.2), 1);
}

}  // namespace
}  // namespace quelmar
