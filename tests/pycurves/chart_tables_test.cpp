// Chart coefficients of stiff clay with free water (As, Ac) and of Reese sand
// (A, B). Expected values are the chart entries themselves or hand
// evaluations of the interpolation rules:
//  - As/Ac: straight line between neighbouring chart points, e.g. As at
//    z/D = 0.75 = (0.364 + 0.459) / 2 = 0.4115; Ac at 0.75 = (0.259 + 0.29) / 2
//    = 0.2745; 0 below ratio 0; the last entry (0.6 / 0.3) from ratio 3 on.
//  - A/B: quadratic through three chart points 0.5 apart,
//    2 ya (r-xb)(r-xc) - 4 yb (r-xa)(r-xc) + 2 yc (r-xa)(r-xb).
//    A static at 0.25 from (0, 2.83), (0.5, 2.48), (1, 2.11):
//      2·2.83·0.1875 + 4·2.48·0.1875 - 2·2.11·0.0625 = 1.06125 + 1.86 - 0.26375 = 2.6575
//    A cyclic at 0.25: 2·0.75·0.1875 + 4·0.93·0.1875 - 2·1.07·0.0625 = 0.845
//    B static at 0.25: 2·2.14·0.1875 + 4·1.83·0.1875 - 2·1.54·0.0625 = 1.9825
//    In [4.5, 5) the last three points (4, 4.5, 5) are used: B static at 4.75
//    (0.53, 0.515, 0.5 lie on a line) = 0.5075; A at 4.75 (0.9, 0.89, 0.88) = 0.885.
//    A static at 1.25 from (1, 2.11), (1.5, 1.76), (2, 1.48):
//      2·2.11·(-0.25)(-0.75) - 4·1.76·(0.25)(-0.75) + 2·1.48·(0.25)(-0.25)
//      = 0.79125 + 1.32 - 0.185 = 1.92625
#include <gtest/gtest.h>

#include "pycurves/chart_tables.h"

namespace quelmar {
namespace {

double AsAc(double D, double z, int n) {
  double v = -1.0;
  InterpolateAsAcCoefficient(D, z, n, v);
  return v;
}
double ReeseA(double D, double z, int n) {
  double v = -1.0;
  LookupReeseSandCoefficientA(D, z, n, v);
  return v;
}
double ReeseB(double D, double z, int n) {
  double v = -1.0;
  LookupReeseSandCoefficientB(D, z, n, v);
  return v;
}

struct ChartCase {
  double D, z;
  int n;
  double expected;
};

TEST(ChartTables, StiffClayAsAcInterpolatesLinearlyAndHoldsLast) {
  const ChartCase cases[] = {
      {1.0, 0.0, 1, 0.235},  {1.0, 0.0, 2, 0.2},     // first entries
      {2.0, 1.5, 1, 0.4115}, {2.0, 1.5, 3, 0.2745},  // ratio 0.75, midway
      {1.0, 1.0, 1, 0.459},  {1.0, 2.5, 1, 0.591},   // chart points
      {1.0, 3.0, 1, 0.6},    {1.0, 3.0, 100, 0.3},   // last point
      {0.5, 10.0, 1, 0.6},   {0.5, 10.0, 2, 0.3},    // beyond the chart
      {1.0, -0.1, 1, 0.0},   {1.0, -0.1, 2, 0.0},    // above the surface
  };
  for (const ChartCase& c : cases) {
    EXPECT_NEAR(AsAc(c.D, c.z, c.n), c.expected, 1e-12)
        << "D=" << c.D << " z=" << c.z << " N=" << c.n;
  }
}

TEST(ChartTables, ReeseSandCoefficientsFollowThreePointQuadratics) {
  const ChartCase aCases[] = {
      {1.0, 0.0, 1, 2.83},   {1.0, 0.0, 2, 0.75},    {1.0, 0.25, 1, 2.6575},
      {1.0, 0.25, 2, 0.845}, {2.0, 2.5, 1, 1.92625},  // ratio 1.25
      {1.0, 4.75, 1, 0.885}, {1.0, 4.75, 2, 0.885},  {1.0, 5.0, 1, 0.88},
      {1.0, 5.0, 2, 0.88},   {1.0, 40.0, 1, 0.88},
  };
  for (const ChartCase& c : aCases) {
    EXPECT_NEAR(ReeseA(c.D, c.z, c.n), c.expected, 1e-12)
        << "A at D=" << c.D << " z=" << c.z << " N=" << c.n;
  }
  const ChartCase bCases[] = {
      {1.0, 0.0, 1, 2.14},    {1.0, 0.0, 2, 0.53}, {1.0, 0.25, 1, 1.9825},
      {1.0, 4.75, 1, 0.5075}, {1.0, 4.0, 2, 0.55}, {1.0, 4.3, 2, 0.55},
      {1.0, 4.9, 2, 0.55},    {1.0, 5.0, 1, 0.5},  {1.0, 7.0, 2, 0.55},
  };
  for (const ChartCase& c : bCases) {
    EXPECT_NEAR(ReeseB(c.D, c.z, c.n), c.expected, 1e-12)
        << "B at D=" << c.D << " z=" << c.z << " N=" << c.n;
  }
}

TEST(ChartTables, ReeseSandCoefficientsMeetTheChartAtEveryPoint) {
  // Each interval's quadratic passes through the chart values at both ends,
  // so the lookups are continuous: approaching a chart point from below and
  // reading it exactly give the same value.
  const double aStatic[] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.98, 0.9, 0.89, 0.88};
  const double bCyclic[] = {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.625, 0.55, 0.55, 0.55};
  for (int k = 0; k <= 10; ++k) {
    const double r = 0.5 * k;
    EXPECT_NEAR(ReeseA(1.0, r, 1), aStatic[k], 1e-12) << "k=" << k;
    EXPECT_NEAR(ReeseB(1.0, r, 2), bCyclic[k], 1e-12) << "k=" << k;
    if (k > 0) {
      EXPECT_NEAR(ReeseA(1.0, r - 1e-9, 1), aStatic[k], 1e-7) << "k=" << k;
      EXPECT_NEAR(ReeseB(1.0, r - 1e-9, 2), bCyclic[k], 1e-7) << "k=" << k;
    }
  }
}

TEST(ChartTables, NegativeDepthRatioGivesTheSurfaceValue) {
  // A depth above the layer top (reachable by the equivalent-depth search)
  // reads the chart at ratio 0 instead of producing nothing.
  EXPECT_DOUBLE_EQ(ReeseA(1.0, -0.3, 1), 2.83);
  EXPECT_DOUBLE_EQ(ReeseA(1.0, -7.0, 2), 0.75);
  EXPECT_DOUBLE_EQ(ReeseB(2.0, -0.1, 1), 2.14);
  EXPECT_DOUBLE_EQ(ReeseB(2.0, -0.1, 5), 0.53);
}

TEST(ChartTables, LoadCycleNumberSelectsTheChart) {
  // Only 1 is static; 2 and 100 select the cyclic rows alike, and a number
  // below 1 is read as 1 (static), never as a cyclic count.
  for (int n : {2, 100}) {
    EXPECT_DOUBLE_EQ(ReeseA(1.0, 0.25, n), ReeseA(1.0, 0.25, 2));
    EXPECT_DOUBLE_EQ(AsAc(1.0, 0.25, n), AsAc(1.0, 0.25, 2));
  }
  EXPECT_NE(ReeseA(1.0, 0.25, 2), ReeseA(1.0, 0.25, 1));
  for (int n : {0, -3}) {
    EXPECT_DOUBLE_EQ(ReeseA(1.0, 0.25, n), 2.6575);
    EXPECT_DOUBLE_EQ(ReeseB(1.0, 0.25, n), ReeseB(1.0, 0.25, 1));
    EXPECT_DOUBLE_EQ(AsAc(1.0, 0.0, n), 0.235);
  }
}

}  // namespace
}  // namespace quelmar
