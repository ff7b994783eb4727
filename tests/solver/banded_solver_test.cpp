#include "solver/banded_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace quelmar {
namespace {

// Dense Gaussian elimination with partial pivoting: an independent reference
// that knows nothing of the band or the profile.
std::vector<double> DenseSolve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    for (std::size_t k = i + 1; k < n; ++k) s -= a[i][k] * x[k];
    x[i] = s / a[i][i];
  }
  return x;
}

std::vector<std::vector<double>> Dense(const GlobalStiffnessMatrix& k, int count) {
  std::vector<std::vector<double>> a(static_cast<std::size_t>(count),
                                     std::vector<double>(static_cast<std::size_t>(count)));
  for (int r = 1; r <= count; ++r)
    for (int c = 1; c <= count; ++c)
      a[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = k.At(r, c);
  return a;
}

// A random symmetric positive-definite matrix with exactly the pile's
// coupling: random 4 x 4 blocks B^T B (positive semi-definite) on the
// unknowns of nodes e and e+1, plus a positive diagonal. Entries span a few
// orders of magnitude, as beam and spring terms do.
GlobalStiffnessMatrix RandomPileLikeSpd(int n, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_real_distribution<double> scale(0.0, 4.0);
  GlobalStiffnessMatrix k;
  k.Reset(n);
  for (int e = 1; e <= n; ++e) {
    double b[4][4];
    const double s = std::pow(10.0, scale(rng));
    for (auto& row : b)
      for (double& v : row) v = u(rng) * s;
    for (int r = 0; r < 4; ++r)
      for (int c = r; c < 4; ++c) {
        double sum = 0.0;
        for (int t = 0; t < 4; ++t) sum += b[t][r] * b[t][c];
        k.Entry(2 * e - 1 + r, 2 * e - 1 + c) += sum;
      }
  }
  for (int j = 1; j <= 2 * n + 2; ++j) k.Entry(j, j) += 0.1 + std::fabs(u(rng));
  return k;
}

TEST(BandedSolverTest, MatchesDenseEliminationOnRandomPileProfileMatrices) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> u(-100.0, 100.0);
  BandedSolveWork work;
  for (int n : {1, 2, 3, 7, 40, 300}) {
    for (int trial = 0; trial < 3; ++trial) {
      const GlobalStiffnessMatrix k = RandomPileLikeSpd(n, rng);
      const int count = 2 * n + 2;
      std::vector<double> b(static_cast<std::size_t>(count));
      for (double& v : b) v = u(rng);
      std::vector<double> x(static_cast<std::size_t>(count), -7.0);
      const EquationSolveResult result = SolveSkylineSystem(k, b, x, n, work);
      ASSERT_TRUE(result.Solved()) << "n " << n << ": " << DescribeSolveFailure(result);
      const std::vector<double> ref = DenseSolve(Dense(k, count), b);
      double refNorm = 0.0;
      for (double v : ref) refNorm = std::max(refNorm, std::fabs(v));
      for (int i = 0; i < count; ++i)
        EXPECT_NEAR(x[static_cast<std::size_t>(i)], ref[static_cast<std::size_t>(i)],
                    1e-9 * refNorm)
            << "n " << n << " entry " << i + 1;
    }
  }
}

// The elimination written the plain way, through the matrix's checked
// accessors: G(i, j) from the rows above, F(i, j) = G(i, j) / D(i), D(j),
// then forward substitution, scaling and back substitution. The solver must
// give these very numbers, bit for bit: it keeps the order of every sum.
std::vector<double> PlainProfileSolve(const GlobalStiffnessMatrix& k, const std::vector<double>& b,
                                      int count, int (*firstRow)(int)) {
  std::vector<std::vector<double>> f(static_cast<std::size_t>(count + 1),
                                     std::vector<double>(static_cast<std::size_t>(count + 1), 0.0));
  auto F = [&](int r, int c) -> double& {
    return f[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  F(1, 1) = k.At(1, 1);
  for (int j = 2; j <= count; ++j) {
    const int h = firstRow(j);
    std::vector<double> g(static_cast<std::size_t>(j + 1), 0.0);
    for (int i = h; i <= j - 1; ++i) {
      const int lo = std::max(firstRow(i), h);
      double sum = 0.0;
      for (int r = lo; r <= i - 1; ++r) sum = sum + F(r, i) * g[static_cast<std::size_t>(r)];
      g[static_cast<std::size_t>(i)] = (i == h) ? k.At(i, j) : k.At(i, j) - sum;
      F(i, j) = g[static_cast<std::size_t>(i)] / F(i, i);
    }
    double sum = 0.0;
    for (int r = h; r <= j - 1; ++r) sum = sum + g[static_cast<std::size_t>(r)] * F(r, j);
    F(j, j) = k.At(j, j) - sum;
  }
  std::vector<double> v(static_cast<std::size_t>(count + 1), 0.0);
  auto V = [&](int i) -> double& { return v[static_cast<std::size_t>(i)]; };
  V(1) = b[0];
  for (int j = 2; j <= count; ++j) {
    double sum = 0.0;
    for (int r = firstRow(j); r <= j - 1; ++r) sum = sum + F(r, j) * V(r);
    V(j) = b[static_cast<std::size_t>(j - 1)] - sum;
  }
  for (int j = 1; j <= count; ++j) V(j) = V(j) / F(j, j);
  for (int j = count; j >= 2; --j)
    for (int r = firstRow(j); r <= j - 1; ++r) V(r) = V(r) - F(r, j) * V(j);
  return {v.begin() + 1, v.end()};
}

int PlainPileFirstRow(int j) { return PileProfileFirstRow(j); }
int PlainTridiagonalFirstRow(int j) { return j <= 2 ? 1 : j - 1; }

TEST(BandedSolverTest, GivesThePlainEliminationBitForBit) {
  std::mt19937 rng(20261214);
  std::uniform_real_distribution<double> u(-100.0, 100.0);
  BandedSolveWork work;
  for (int n : {1, 2, 5, 66, 300}) {
    const GlobalStiffnessMatrix k = RandomPileLikeSpd(n, rng);
    const int count = 2 * n + 2;
    std::vector<double> b(static_cast<std::size_t>(count));
    for (double& v : b) v = u(rng);
    std::vector<double> x(static_cast<std::size_t>(count));
    ASSERT_TRUE(SolveSkylineSystem(k, b, x, n, work).Solved());
    EXPECT_EQ(x, PlainProfileSolve(k, b, count, PlainPileFirstRow)) << "pile model, n " << n;
    // The one-unknown profile on a diagonally dominant tridiagonal matrix.
    const int m = n;
    GlobalStiffnessMatrix t;
    t.Reset(m);
    for (int j = 1; j <= m + 1; ++j) {
      t.Entry(j, j) = 3.0 + std::fabs(u(rng)) / 50.0;
      if (j > 1) t.Entry(j - 1, j) = u(rng) / 100.0;
    }
    std::vector<double> y(static_cast<std::size_t>(m + 1));
    const std::vector<double> c(b.begin(), b.begin() + m + 1);
    ASSERT_TRUE(SolveTridiagonalProfileSystem(t, c, y, m, work).Solved());
    EXPECT_EQ(y, PlainProfileSolve(t, c, m + 1, PlainTridiagonalFirstRow))
        << "one unknown, n " << n;
  }
}

TEST(BandedSolverTest, FactorOnceSolvesSeveralRightHandSidesInPlace) {
  std::mt19937 rng(7);
  const int n = 12;
  const GlobalStiffnessMatrix k = RandomPileLikeSpd(n, rng);
  BandedSolveWork work;
  ASSERT_TRUE(FactorSkylineSystem(k, work).Solved());
  for (int unit = 1; unit <= 2 * n + 2; unit += 5) {
    std::vector<double> b(2 * n + 2, 0.0);
    b[static_cast<std::size_t>(unit - 1)] = 1.0;
    std::vector<double> ref = DenseSolve(Dense(k, 2 * n + 2), b);
    SubstituteSkylineSystem(work, b, b);  // u may be b itself
    for (std::size_t i = 0; i < b.size(); ++i)
      EXPECT_NEAR(b[i], ref[i], 1e-12 * (1.0 + std::fabs(ref[i])));
  }
}

TEST(BandedSolverTest, DiagonalMatrixAndFixedHeadRow) {
  // A diagonal K gives u_j = b_j / K(j,j) exactly; a unit row/column (a fixed
  // head row) returns its right-hand side entry.
  const int n = 4;
  GlobalStiffnessMatrix k;
  k.Reset(n);
  std::vector<double> b(10);
  for (int j = 1; j <= 10; ++j) {
    k.Entry(j, j) = 0.5 * j + 1.0;
    b[static_cast<std::size_t>(j - 1)] = 3.0 * j - 11.0;
  }
  k.Entry(1, 1) = 1.0;
  std::vector<double> x(10);
  BandedSolveWork work;
  ASSERT_TRUE(SolveSkylineSystem(k, b, x, n, work).Solved());
  for (int j = 1; j <= 10; ++j)
    EXPECT_EQ(x[static_cast<std::size_t>(j - 1)], b[static_cast<std::size_t>(j - 1)] / k.At(j, j));
  EXPECT_EQ(x[0], b[0]);
}

TEST(BandedSolverTest, EveryFailedPivotStopsWithStructuralInstabilityAndZeroResult) {
  struct Case {
    const char* what;
    int pivotEquation;
    double value;  // placed so that this pivot fails
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  BandedSolveWork work;
  std::mt19937 rng(3);
  const int n = 5;
  for (const Case& c : {Case{"zero first pivot", 1, 0.0}, Case{"negative pivot", 6, -1.0},
                        Case{"NaN pivot", 9, nan}, Case{"infinite pivot", 12, inf}}) {
    // A diagonal matrix, so the pivot is the diagonal entry itself.
    GlobalStiffnessMatrix k;
    k.Reset(n);
    for (int j = 1; j <= 12; ++j) k.Entry(j, j) = 2.0;
    k.Entry(c.pivotEquation, c.pivotEquation) = c.value;
    std::vector<double> b(12, 1.0);
    std::vector<double> x(12, 5.0);
    const EquationSolveResult result = SolveSkylineSystem(k, b, x, n, work);
    EXPECT_EQ(result.Status, kRunStatusStructuralInstability) << c.what;
    EXPECT_EQ(result.PivotEquation, c.pivotEquation) << c.what;
    for (double v : x) EXPECT_EQ(v, 0.0) << c.what;
    EXPECT_NE(DescribeSolveFailure(result).find("equation " + std::to_string(c.pivotEquation)),
              std::string::npos)
        << DescribeSolveFailure(result);
  }
  // A singular but otherwise ordinary matrix: the 4 x 4 Bernoulli beam
  // element alone (a free beam without support) has the rigid-body modes
  // in its null space. Eliminating y1, theta1 leaves the exact zero pivot
  // 12c - 36c^2 L^2 / (4 L^2 c) = 0 at y2.
  GlobalStiffnessMatrix k;
  k.Reset(1);
  const double c = 1.0;  // EI / L^3 with L = 1
  const double upper[4][4] = {{12 * c, 6 * c, -12 * c, 6 * c},
                              {0, 4 * c, -6 * c, 2 * c},
                              {0, 0, 12 * c, -6 * c},
                              {0, 0, 0, 4 * c}};
  for (int r = 0; r < 4; ++r)
    for (int col = r; col < 4; ++col) k.Entry(r + 1, col + 1) = upper[r][col];
  std::vector<double> b = {1.0, 0.0, 0.0, 0.0};
  std::vector<double> x(4);
  const EquationSolveResult result = SolveSkylineSystem(k, b, x, 1, work);
  EXPECT_EQ(result.Status, kRunStatusStructuralInstability);
  EXPECT_EQ(result.PivotEquation, 3);
  EXPECT_EQ(result.PivotValue, 0.0);
  EXPECT_NE(DescribeSolveFailure(result).find("deflection of node 2"), std::string::npos)
      << DescribeSolveFailure(result);
  for (double v : x) EXPECT_TRUE(std::isfinite(v));
}

TEST(BandedSolverTest, TridiagonalProfileMatchesDenseReference) {
  // One unknown per node: the solver reads only the diagonal and the first
  // off-diagonal. An entry two off the diagonal is planted to prove it is
  // never read.
  const int m = 9;
  GlobalStiffnessMatrix k;
  k.Reset(m);
  std::vector<std::vector<double>> dense(m + 1, std::vector<double>(m + 1, 0.0));
  std::vector<double> b(m + 1);
  for (int j = 1; j <= m + 1; ++j) {
    k.Entry(j, j) = 4.0 + 0.1 * j;
    dense[j - 1][j - 1] = k.At(j, j);
    if (j > 1) {
      k.Entry(j - 1, j) = -1.0 - 0.05 * j;
      dense[j - 2][j - 1] = dense[j - 1][j - 2] = k.At(j - 1, j);
    }
    if (j > 2) k.Entry(j - 2, j) = 1000.0;
    b[static_cast<std::size_t>(j - 1)] = std::sin(1.0 * j);
  }
  std::vector<double> x(m + 1);
  BandedSolveWork work;
  ASSERT_TRUE(SolveTridiagonalProfileSystem(k, b, x, m, work).Solved());
  const std::vector<double> ref = DenseSolve(dense, b);
  for (int i = 0; i <= m; ++i) EXPECT_NEAR(x[i], ref[i], 1e-13);

  k.Entry(4, 4) = -2.0;
  k.Entry(3, 4) = 0.0;
  k.Entry(4, 5) = 0.0;
  const EquationSolveResult bad = SolveTridiagonalProfileSystem(k, b, x, m, work);
  EXPECT_EQ(bad.Status, kRunStatusStructuralInstability);
  EXPECT_EQ(bad.PivotEquation, 4);
  EXPECT_NE(DescribeSolveFailure(bad).find("node 4"), std::string::npos);
}

TEST(BandedSolverTest, ResidualRatios) {
  // r = c b - a; ratio |r| / |b|. n = 1: four entries.
  const std::vector<double> b = {3.0, 0.0, 4.0, 0.0};  // |b| = 5
  std::vector<double> r(4);
  double ratio = -1.0;
  EXPECT_EQ(ComputeResidualRatio(1, b, b, r, 1.0, ratio), 0.0);
  EXPECT_EQ(ratio, 0.0);
  const std::vector<double> a = {0.0, 0.0, 0.0, 5.0};
  // c = 2: r = (6, 0, 8, -5), |r| = sqrt(125); ratio sqrt(125)/5 = sqrt(5).
  EXPECT_DOUBLE_EQ(ComputeResidualRatio(1, a, b, r, 2.0, ratio), std::sqrt(5.0));
  EXPECT_EQ(r[3], -5.0);
  // A zero reference gives the plain residual norm, never 0/0.
  const std::vector<double> zero(4, 0.0);
  EXPECT_DOUBLE_EQ(ComputeResidualRatio(1, a, zero, r, 1.0, ratio), 5.0);
  EXPECT_EQ(ComputeResidualRatio(1, zero, zero, r, 1.0, ratio), 0.0);
  // Node version: n + 1 = 2 entries only (3, 0) against (0, 0): ratio 1.
  EXPECT_DOUBLE_EQ(ComputeNodeResidualRatio(1, zero, b, r, 1.0, ratio), 1.0);
}

TEST(BandedSolverTest, ClearResultBlocksZeroesOnlyItsTables) {
  auto results = std::make_unique<ResultStore>();
  results->UltimateResistance(100)(300) = 5.0;
  results->UltimateResistance(1)(0) = 4.0;
  results->PyNodeDepth(7) = 1.0;
  results->SecondUltimateResistance(0) = 2.0;
  results->ReferenceDeflection(300) = 3.0;
  results->Deflection(1)(0) = 9.0;
  ClearResultBlocks(*results);
  EXPECT_EQ(results->UltimateResistance(100)(300), 0.0);
  EXPECT_EQ(results->UltimateResistance(1)(0), 0.0);
  EXPECT_EQ(results->PyNodeDepth(7), 0.0);
  EXPECT_EQ(results->SecondUltimateResistance(0), 0.0);
  EXPECT_EQ(results->ReferenceDeflection(300), 0.0);
  EXPECT_EQ(results->Deflection(1)(0), 9.0);
}

}  // namespace
}  // namespace quelmar
