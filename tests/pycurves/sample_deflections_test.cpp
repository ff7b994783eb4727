#include "pycurves/sample_deflections.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

PyCurveDeflections Points(int model, double yref, int N, double D, double zA = 3.0) {
  PyCurveDeflections y;
  y.Fill(-1.0);
  ComputePyCurveYPoints(model, yref, N, D, zA, y);
  return y;
}

struct PointCase {
  const char* what;
  int model;
  double yref;
  int N;
  double D;
  int index;  // 1..25
  double expected;
};

// Hand values: the listed factor times its unit. zA = 3 m with D = 1 m gives
// z/D = 3, where As = 0.6 and Ac = 0.3.
const PointCase kCases[] = {
    // API clays, yref = yc = 0.01: 1, 3 and 8 yc at points 6, 14 and 15.
    {"2 static yc", 2, 0.01, 1, 1.0, 6, 0.01},
    {"2 static 3 yc", 2, 0.01, 1, 1.0, 14, 0.03},
    {"2 static 8 yc", 2, 0.01, 1, 1.0, 15, 0.08},
    {"2 static 8.2 yc", 2, 0.01, 1, 1.0, 16, 0.082},
    {"2 static last", 2, 0.01, 1, 1.0, 25, 0.1},
    {"2 second", 2, 0.01, 1, 1.0, 2, 0.00008},
    {"2 cyclic 5 yc", 2, 0.01, 2, 1.0, 15, 0.05},
    {"2 cyclic 7 yc", 2, 0.01, 2, 1.0, 16, 0.07},
    {"2 cyclic last", 2, 0.01, 2, 1.0, 25, 0.25},
    {"23 static 8 yc", 23, 0.01, 1, 1.0, 15, 0.08},
    {"23 cyclic last", 23, 0.01, 5, 1.0, 25, 0.25},
    {"3 static 4 y50", 3, 0.01, 1, 1.0, 15, 0.04},
    {"3 static 9.2 y50", 3, 0.01, 1, 1.0, 21, 0.092},
    {"3 static last", 3, 0.01, 1, 1.0, 25, 0.1},
    {"3 cyclic 5 y50", 3, 0.01, 2, 1.0, 15, 0.05},
    // Stiff clay without water: 16 y50 at point 15, then to 20 y50.
    {"4 16 y50", 4, 0.01, 1, 1.0, 15, 0.16},
    {"4 16.4 y50", 4, 0.01, 1, 1.0, 16, 0.164},
    {"4 last", 4, 0.01, 1, 1.0, 25, 0.2},
    {"5 cyclic last", 5, 0.01, 3, 1.0, 25, 0.2},
    // Stiff clay with water: static in As yref = 0.006 (10 at point 14),
    // cyclic in yp = 4.1 As yref (0.05 yp at point 2, 2.6 yp at 25); the
    // cyclic set still reads As.
    {"6 static 0.5", 6, 0.01, 1, 1.0, 2, 0.003},
    {"6 static 6", 6, 0.01, 1, 1.0, 13, 0.036},
    {"6 static 18", 6, 0.01, 1, 1.0, 16, 0.108},
    {"6 static last", 6, 0.01, 1, 1.0, 25, 0.162},
    {"6 cyclic 0.05 yp", 6, 0.01, 2, 1.0, 2, 4.1 * 0.05 * 0.006},
    {"6 cyclic 0.6 yp", 6, 0.01, 2, 1.0, 15, 4.1 * 0.6 * 0.006},
    {"6 cyclic last", 6, 0.01, 2, 1.0, 25, 4.1 * 2.6 * 0.006},
    // Weak carbonate rock: As yref = 0.006 static, Ac yref = 0.003 cyclic.
    {"18 static 6.6", 18, 0.01, 1, 1.0, 14, 0.0396},
    {"18 static last", 18, 0.01, 1, 1.0, 25, 0.162},
    {"18 cyclic 6.6", 18, 0.01, 2, 1.0, 14, 0.0198},
    // Multiples of D.
    {"7 second", 7, 0.0, 1, 2.0, 2, 0.01},
    {"7 last", 7, 0.0, 1, 2.0, 25, 0.24},
    {"12 last", 12, 0.0, 1, 1.0, 25, 0.12},
    {"17 0.0025", 17, 0.0, 1, 2.0, 2, 0.005},
    {"17 0.0075", 17, 0.0, 1, 2.0, 3, 0.015},
    {"17 0.015", 17, 0.0, 1, 2.0, 4, 0.03},
    {"19 last", 19, 0.0, 1, 2.0, 25, 0.24},
    {"15 0.00025", 15, 0.0, 1, 2.0, 2, 0.0005},
    {"15 0.0005", 15, 0.0, 1, 2.0, 3, 0.001},
    {"15 0.0024", 15, 0.0, 1, 2.0, 22, 0.0048},
    {"15 last", 15, 0.0, 1, 2.0, 25, 0.0054},
    {"16 0.002", 16, 0.0, 1, 1.0, 5, 0.002},
    {"16 0.0025", 16, 0.0, 1, 1.0, 6, 0.0025},
    {"16 0.01", 16, 0.0, 1, 1.0, 21, 0.01},
    {"16 last", 16, 0.0, 1, 1.0, 25, 0.05},
    {"31 r = 0.001", 31, 0.0, 1, 1.0, 2, 0.001},
    {"31 r = 0.0375", 31, 0.0, 1, 1.0, 16, 0.0375},
    {"31 last", 31, 0.0, 1, 1.0, 25, 0.056},
    {"8 D = 1 second", 8, 0.0, 1, 1.0, 2, 0.0017},
    {"8 D = 2 last", 8, 0.0, 1, 2.0, 25, 0.0916},
    {"8 D = 2.01 last", 8, 0.0, 1, 2.01, 25, 0.0916},
    {"8 D = 2.5 second", 8, 0.0, 1, 2.5, 2, 0.0034},
    {"27 D = 1 3D/80", 27, 0.0, 1, 1.0, 21, 0.0375},
    {"30 D = 3 last", 30, 0.0, 1, 3.0, 25, 0.0916},
    {"9 D = 1 3D/80", 9, 0.0, 1, 1.0, 15, 0.0375},
    {"9 D = 1 last", 9, 0.0, 1, 1.0, 25, 0.163},
    {"9 D = 3 last", 9, 0.0, 1, 3.0, 25, 0.0916},
    // Fixed metres and multiples of yref.
    {"32 second", 32, 0.0, 1, 5.0, 2, 0.00074295},
    {"32 last", 32, 0.0, 1, 5.0, 25, 0.3},
    {"10 last", 10, 0.02, 1, 1.0, 25, 0.032},
    {"33 yref", 33, 0.02, 1, 1.0, 16, 0.02},
    {"14 3 yref", 14, 0.01, 1, 1.0, 6, 0.03},
    {"14 4.8 yref", 14, 0.01, 1, 1.0, 7, 0.048},
    {"14 last", 14, 0.01, 1, 1.0, 25, 0.192},
    // The null material: the stored 0.005 steps (0.005000000000000001 ...
    // 0.12000000000000008) times D.
    {"1 second", 1, 0.0, 1, 1.0, 2, 0.005000000000000001},
    {"1 last", 1, 0.0, 1, 1.0, 25, 0.12000000000000008},
};

TEST(SampleDeflections, ValuesOfTheSets) {
  for (const PointCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const PyCurveDeflections y = Points(c.model, c.yref, c.N, c.D);
    EXPECT_NEAR(y(c.index), c.expected, 1e-15 + 1e-14 * c.expected);
  }
  // The null material's steps are the stored doubles, not k * 0.005.
  EXPECT_EQ(Points(1, 0.0, 1, 1.0)(25), 0.12000000000000008);
  EXPECT_NE(Points(1, 0.0, 1, 1.0)(25), 0.12);
}

TEST(SampleDeflections, EverySetStartsAtZeroAndRises) {
  for (int model = 1; model <= 33; ++model) {
    for (int N : {1, 2}) {
      for (double D : {0.6, 2.5}) {
        // yref of the c-phi soil in each of its three ranges.
        for (double yref : {0.01 * D, 0.02 * D, 0.05 * D}) {
          SCOPED_TRACE(testing::Message()
                       << "model " << model << " N " << N << " D " << D << " yref " << yref);
          const PyCurveDeflections y = Points(model, yref, N, D);
          EXPECT_EQ(y(1), 0.0);
          EXPECT_GT(y(25), 0.0);
          for (int i = 2; i <= 25; ++i) EXPECT_GE(y(i), y(i - 1)) << i;
        }
      }
    }
  }
}

TEST(SampleDeflections, CphiSoilRanges) {
  const double D = 1.0;
  const double ym = 0.016666666666666666;
  const double yu = 0.0375;
  // yref between ym and yu: ym at 11, yref at 12, ninths between, yu at 21.
  PyCurveDeflections y = Points(20, 0.02, 1, D);
  EXPECT_EQ(y(10), 0.015);
  EXPECT_EQ(y(11), ym);
  EXPECT_EQ(y(12), 0.02);
  EXPECT_NEAR(y(13), 0.02 + (yu - 0.02) / 9.0, 1e-15);
  EXPECT_NEAR(y(20), 0.02 + 8.0 * (yu - 0.02) / 9.0, 1e-15);
  EXPECT_EQ(y(21), yu);
  EXPECT_EQ(y(22), 0.0396);
  EXPECT_EQ(y(25), 0.0458);
  // yref up to ym: ym at 11, then 0.0188 D on.
  y = Points(20, 0.005, 1, D);
  EXPECT_EQ(y(11), ym);
  EXPECT_EQ(y(12), 0.0188);
  EXPECT_EQ(y(25), 0.0458);
  // yref beyond yu: yref + 0.0015 j D, j = 0..23.
  // (D = 2 m: yu = 0.075 m.)
  y = Points(20, 0.1, 1, 2.0);
  EXPECT_EQ(y(1), 0.0);
  EXPECT_EQ(y(2), 0.1);
  EXPECT_NEAR(y(3), 0.1 + 0.003, 1e-15);
  EXPECT_NEAR(y(25), 0.1 + 0.0345 * 2.0, 1e-15);
}

TEST(SampleDeflections, LoadCycleNumberBelowOneGivesTheStaticSet) {
  for (int model : {2, 3, 6, 18}) {
    SCOPED_TRACE(model);
    for (int N : {0, -2}) {
      const PyCurveDeflections a = Points(model, 0.01, N, 1.0);
      const PyCurveDeflections b = Points(model, 0.01, 1, 1.0);
      for (int i = 1; i <= 25; ++i) EXPECT_EQ(a(i), b(i));
    }
  }
  EXPECT_NE(Points(2, 0.01, 2, 1.0)(25), Points(2, 0.01, 1, 1.0)(25));
}

TEST(SampleDeflections, UnknownModelGivesZeros) {
  for (int model : {0, 34, -1}) {
    const PyCurveDeflections y = Points(model, 0.01, 1, 1.0);
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(y(i), 0.0);
  }
}

}  // namespace
}  // namespace quelmar
