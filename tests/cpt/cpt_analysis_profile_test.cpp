// The equivalent cone resistance of the analysis profile and its mapping
// onto the pile nodes, with the worked cases computed by hand beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cpt/cpt_analysis_profile.h"

namespace quelmar {
namespace {

std::vector<double> Equivalent(const std::vector<double>& qc, const std::vector<double>& depth,
                               double D) {
  std::vector<double> out(qc.size(), -99.0);
  ComputeEquivalentConeResistance(static_cast<int>(qc.size()), qc, depth, D, out);
  return out;
}

std::vector<double> AtNodes(const std::vector<double>& nodes, double offset,
                            const std::vector<double>& qc, const std::vector<double>& depth,
                            double D) {
  std::vector<double> out(nodes.size(), -99.0);
  MapCptToPileNodes(static_cast<int>(nodes.size()) - 1, D, nodes, offset,
                    static_cast<int>(qc.size()), depth, qc, out);
  return out;
}

// 1, 2 and 10 MPa at 1.0, 1.1 and 1.2 m, D = 0.2 (h = 0.3): every window
// holds all three readings, mean 13/3 = 4.333; held within 0.7..1.3 qc:
// 1.3 (4.333 >= 1.3·1), 2.6 (>= 1.3·2), 7.0 (0.7·10 >= 4.333); the second
// pass gives (1.3 + 2.6 + 7.0)/3 = 3.6333 for all three.
TEST(CptAnalysisProfileTest, WorkedExampleOneTwoTen) {
  const std::vector<double> qc = {1.0, 2.0, 10.0};
  const std::vector<double> depth = {1.0, 1.1, 1.2};
  const auto eq = Equivalent(qc, depth, 0.2);
  for (double v : eq) EXPECT_NEAR(v, 10.9 / 3.0, 1e-14);

  // Nodes at 0.5, 1.0 (the first reading: 0), 1.05, 1.1, 1.2 and 1.5 m (below
  // the last reading: its value).
  const auto out = AtNodes({0.5, 1.0, 1.05, 1.1, 1.2, 1.5}, 0.0, qc, depth, 0.2);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  for (int j = 2; j <= 5; ++j) EXPECT_NEAR(out[j], 10.9 / 3.0, 1e-14) << "node " << j;
}

// D = 0: each window holds only the reading itself, so eq = qc.
TEST(CptAnalysisProfileTest, ZeroWidthKeepsTheReadings) {
  const std::vector<double> qc = {1.0, 2.0, 10.0, 4.0};
  const auto eq = Equivalent(qc, {1.0, 1.1, 1.2, 1.3}, 0.0);
  for (std::size_t i = 0; i < qc.size(); ++i) EXPECT_EQ(eq[i], qc[i]);
}

// Linear between readings on the sounding's depth scale (node depth minus the
// offset): offset 2 m, readings from 0.5 m: nodes above 2.5 m get 0; a node
// at 3.75 m lies at 1.75 m, halfway between 1.5 m (4 MPa) and 2.0 m (6 MPa):
// 5 MPa; a node at exactly 3.5 m takes the reading at 1.5 m: 4 MPa.
TEST(CptAnalysisProfileTest, OffsetAndInterpolation) {
  const std::vector<double> qc = {2.0, 3.0, 4.0, 6.0};
  const std::vector<double> depth = {0.5, 1.0, 1.5, 2.0};
  const auto out = AtNodes({0.0, 2.0, 2.5, 3.0, 3.5, 3.75, 5.0}, 2.0, qc, depth, 0.0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 0.0);
  EXPECT_DOUBLE_EQ(out[3], 3.0);
  EXPECT_DOUBLE_EQ(out[4], 4.0);
  EXPECT_DOUBLE_EQ(out[5], 5.0);
  EXPECT_DOUBLE_EQ(out[6], 6.0);
}

// Negative equivalent values count as 0, between readings and below the last
// one. D = 0, qc −1 and 2 at 1 and 2 m: the held value of −1 is 1.3·(−1) =
// −1.3 (the first test compares with the smaller product), so a node at 1.5 m
// gets 0 + (2 − 0)/2 = 1; with qc 2 then −1 a node below 2 m gets 0.
TEST(CptAnalysisProfileTest, NegativeValuesCountAsZero) {
  const auto eq = Equivalent({-1.0, 2.0}, {1.0, 2.0}, 0.0);
  EXPECT_EQ(eq[0], -1.3);
  EXPECT_DOUBLE_EQ(AtNodes({0.0, 1.5}, 0.0, {-1.0, 2.0}, {1.0, 2.0}, 0.0)[1], 1.0);
  EXPECT_EQ(AtNodes({0.0, 3.0}, 0.0, {2.0, -1.0}, {1.0, 2.0}, 0.0)[1], 0.0);
}

// No profile to interpolate: one reading, or the empty profile (two zeros),
// or no nodes.
TEST(CptAnalysisProfileTest, EmptyProfiles) {
  for (double v : AtNodes({0.0, 1.0, 2.0}, 0.0, {5.0}, {0.5}, 1.0)) EXPECT_EQ(v, 0.0);
  for (double v : AtNodes({0.0, 1.0, 2.0}, 0.0, {0.0, 0.0}, {0.0, 0.0}, 1.0)) EXPECT_EQ(v, 0.0);
  std::vector<double> out(3, -99.0);
  MapCptToPileNodes(-1, 1.0, std::vector<double>{0.0}, 0.0, 2, std::vector<double>{1.0, 2.0},
                    std::vector<double>{1.0, 2.0}, out);
  EXPECT_EQ(out[0], -99.0);  // no node to write
}

// Two readings at one depth: windows and brackets stay finite. D = 0 at
// 1, 2, 2, 3 m with qc 1, 2, 4, 3: the readings at 2 m share one window
// (mean 3), held at 2.6 and 3.0, then both 2.8. A node at 2 m takes 2.8; at
// 2.5 m, halfway to 3 MPa: 2.9.
TEST(CptAnalysisProfileTest, EqualDepthsStayFinite) {
  const std::vector<double> qc = {1.0, 2.0, 4.0, 3.0};
  const std::vector<double> depth = {1.0, 2.0, 2.0, 3.0};
  const auto eq = Equivalent(qc, depth, 0.0);
  EXPECT_DOUBLE_EQ(eq[1], 2.8);
  EXPECT_DOUBLE_EQ(eq[2], 2.8);
  const auto out = AtNodes({2.0, 2.5}, 0.0, qc, depth, 0.0);
  EXPECT_DOUBLE_EQ(out[0], 2.8);
  EXPECT_DOUBLE_EQ(out[1], 2.9);
}

// Depths out of order can leave a window that the scan finds empty (reading
// 3 at 2 m after one at 3 m, D = 0.1: the scan ends at 3 m before reaching
// it); the reading then keeps its own value instead of 0/0.
TEST(CptAnalysisProfileTest, DepthsOutOfOrderStayFinite) {
  const auto eq = Equivalent({1.0, 5.0, 3.0}, {1.0, 3.0, 2.0}, 0.1);
  EXPECT_EQ(eq[2], 3.0);
  for (double v : eq) EXPECT_FALSE(std::isnan(v));
  for (double v : AtNodes({0.0, 1.5, 2.0, 2.5, 3.5}, 0.0, {1.0, 5.0, 3.0}, {1.0, 3.0, 2.0}, 0.1)) {
    EXPECT_FALSE(std::isnan(v));
  }
}

// The windows as first described: for each reading, scan the readings from
// the first, take those within lo..hi, stop at the first below hi; a mean of
// the window's qc held within 0.7..1.3 qc, then the mean of the held values.
// On a long irregular profile (repeated depths included) the routine gives
// exactly these sums.
TEST(CptAnalysisProfileTest, WindowsAsScannedFromTheFirstReading) {
  const int n = 600;
  std::vector<double> depth(n), qc(n);
  double z = 0.3;
  for (int i = 0; i < n; ++i) {
    z += (i % 7 == 3) ? 0.0 : 0.01 + 0.004 * ((i * 37) % 5);
    depth[i] = z;
    qc[i] = 3.0 + 2.0 * std::sin(0.37 * i) + 0.01 * ((i * 13) % 11);
  }
  const double D = 0.6;
  const double h = 1.5 * D;
  std::vector<double> held(n), expected(n);
  const auto scan = [&](const std::vector<double>& v, int i) {
    const double ri = depth[i] - depth[0];
    const double lo = ri - h > 0.0 ? ri - h : 0.0;
    const double hi = ri + h;
    double sum = 0.0;
    int count = 0;
    for (int k = 0; k < n; ++k) {
      const double rk = depth[k] - depth[0];
      if (rk > hi) break;
      if (lo <= rk) {
        sum += v[k];
        ++count;
      }
    }
    return sum / count;
  };
  for (int i = 0; i < n; ++i) {
    const double m = scan(qc, i);
    held[i] = m >= 1.3 * qc[i] ? 1.3 * qc[i] : (0.7 * qc[i] >= m ? 0.7 * qc[i] : m);
  }
  for (int i = 0; i < n; ++i) expected[i] = scan(held, i);
  const auto eq = Equivalent(qc, depth, D);
  for (int i = 0; i < n; ++i) ASSERT_EQ(eq[i], expected[i]) << "reading " << i + 1;
}

}  // namespace
}  // namespace quelmar
