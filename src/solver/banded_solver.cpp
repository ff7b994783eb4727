#include "solver/banded_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace quelmar {

namespace {

inline std::size_t BandIndex(int r, int c) {
  return static_cast<std::size_t>(kHalfBandwidth + 1) * static_cast<std::size_t>(c - 1) +
         static_cast<std::size_t>(c - r);
}

// The profile and the pivot test are types, not function pointers, so the
// elimination loops are compiled for each with the first-row rule inlined:
// no indirect call in the inner loops.

// Profile of the pile model (two unknowns per node).
struct PileProfile {
  static int FirstRow(int j) { return PileProfileFirstRow(j); }
};
// Profile of the one-unknown model: each column reaches one row above the
// diagonal.
struct TridiagonalProfile {
  static int FirstRow(int j) { return j <= 2 ? 1 : j - 1; }
};

// A pivot the elimination may divide by: positive and finite. Zero, negative
// or NaN pivots mean a singular or indefinite matrix.
struct PositivePivot {
  static bool Usable(double d) { return d > 0.0 && std::isfinite(d); }
};
// Beyond a peak of the load path negative pivots are used as they are.
struct NonZeroPivot {
  static bool Usable(double d) { return d != 0.0 && std::isfinite(d); }
};

// Crout elimination column by column. The operations and their order are
// those of the straightforward form (G(i, j) by the rows above it, then
// F(i, j) = G(i, j) / D(i), then D(j)), so the factor is the same to the bit.
template <class Profile, class Pivot>
EquationSolveResult Factor(const GlobalStiffnessMatrix& k, int equationCount, int unknownsPerNode,
                           BandedSolveWork& work) {
  EquationSolveResult result;
  const double* const kb = k.band.data();
  GlobalStiffnessMatrix& factor = work.Factor;
  factor.EquationCount = equationCount;
  double* const fb = factor.band.data();
  auto fail = [&](int j, double d) {
    result.Status = kRunStatusStructuralInstability;
    result.PivotEquation = j;
    result.PivotValue = d;
    result.UnknownsPerNode = unknownsPerNode;
    return result;
  };

  const double d1 = kb[BandIndex(1, 1)];
  if (!Pivot::Usable(d1)) return fail(1, d1);
  fb[BandIndex(1, 1)] = d1;
  // The pile's columns past the fourth reach a fixed number of rows up:
  // those are written out below, the sums in the same order.
  const int general =
      std::is_same_v<Profile, PileProfile> ? std::min(equationCount, 4) : equationCount;
  for (int j = 2; j <= general; ++j) {
    const int h = Profile::FirstRow(j);
    // Column j of K and of the factor: entry (r, j) at col[j - r].
    const double* const kcol = kb + BandIndex(j, j);
    double* const fcol = fb + BandIndex(j, j);
    double g[kHalfBandwidth + 1];  // G(r, j) for r = h..j-1
    for (int i = h; i <= j - 1; ++i) {
      const int hi = Profile::FirstRow(i);
      const int lo = hi > h ? hi : h;
      const double* const icol = fb + BandIndex(i, i);  // entry (r, i) at icol[i - r]
      double sum = 0.0;
      for (int r = lo; r <= i - 1; ++r) sum = sum + icol[i - r] * g[r - h];
      const double gij = (i == h) ? kcol[j - i] : kcol[j - i] - sum;
      g[i - h] = gij;
      fcol[j - i] = gij / icol[0];
    }
    double sum = 0.0;
    for (int r = h; r <= j - 1; ++r) sum = sum + g[r - h] * fcol[j - r];
    const double dj = kcol[0] - sum;
    if (!Pivot::Usable(dj)) return fail(j, dj);
    fcol[0] = dj;
  }
  if (general == equationCount) return result;
  // The pivots of the last three columns and the entries of the last two
  // that the next column uses, kept at hand: D(j-1), D(j-2), D(j-3),
  // F(j-2, j-1), F(j-3, j-1) and F(j-3, j-2).
  double pivot1 = fb[BandIndex(4, 4)], pivot2 = fb[BandIndex(3, 3)], pivot3 = fb[BandIndex(2, 2)];
  double f11 = fb[BandIndex(3, 4)], f12 = fb[BandIndex(2, 4)], f21 = fb[BandIndex(2, 3)];
  for (int j = general + 1; j <= equationCount; ++j) {
    const double* const kcol = kb + BandIndex(j, j);
    double* const fcol = fb + BandIndex(j, j);
    double dj = 0.0, a1 = 0.0, a2 = 0.0;
    if (j % 2 == 1) {
      // A deflection's column: rows j-2 and j-1.
      const double g0 = kcol[2];
      a2 = g0 / pivot2;
      const double g1 = kcol[1] - (0.0 + f11 * g0);
      a1 = g1 / pivot1;
      dj = kcol[0] - ((0.0 + g0 * a2) + g1 * a1);
    } else {
      // A rotation's column: rows j-3 to j-1.
      const double g0 = kcol[3];
      const double a3 = g0 / pivot3;
      fcol[3] = a3;
      const double g1 = kcol[2] - (0.0 + f21 * g0);
      a2 = g1 / pivot2;
      const double g2 = kcol[1] - ((0.0 + f12 * g0) + f11 * g1);
      a1 = g2 / pivot1;
      dj = kcol[0] - (((0.0 + g0 * a3) + g1 * a2) + g2 * a1);
    }
    fcol[2] = a2;
    fcol[1] = a1;
    if (!Pivot::Usable(dj)) return fail(j, dj);
    fcol[0] = dj;
    pivot3 = pivot2;
    pivot2 = pivot1;
    pivot1 = dj;
    f21 = f11;
    f11 = a1;
    f12 = a2;
  }
  return result;
}

template <class Profile>
void Substitute(const BandedSolveWork& work, std::span<const double> b, std::span<double> u,
                std::array<double, kEquationBound>& scratch) {
  const int count = work.Factor.EquationCount;
  const double* const fb = work.Factor.band.data();
  double* const v = scratch.data();
  const double* const bb = b.data();
  // The pile's columns past the fourth written out, as in Factor.
  const int general = std::is_same_v<Profile, PileProfile> ? std::min(count, 4) : count;
  // Forward: F^T w = b.
  v[0] = bb[0];
  for (int j = 2; j <= general; ++j) {
    const double* const col = fb + BandIndex(j, j);
    double sum = 0.0;
    for (int r = Profile::FirstRow(j); r <= j - 1; ++r) sum = sum + col[j - r] * v[r - 1];
    v[j - 1] = bb[j - 1] - sum;
  }
  if (count > general) {
    // The last three values at hand: w(j-1), w(j-2), w(j-3).
    double p1 = v[3], p2 = v[2], p3 = v[1];
    for (int j = general + 1; j <= count; ++j) {
      const double* const col = fb + BandIndex(j, j);
      const double sum = j % 2 == 1 ? (0.0 + col[2] * p2) + col[1] * p1
                                    : ((0.0 + col[3] * p3) + col[2] * p2) + col[1] * p1;
      const double vj = bb[j - 1] - sum;
      v[j - 1] = vj;
      p3 = p2;
      p2 = p1;
      p1 = vj;
    }
  }
  // Scaling by D, then back: F u = v, column by column from the last.
  // The pile's rows past the fourth are scaled as they come into reach of
  // the column under way (no column after it has touched them yet), so the
  // divisions overlap the substitution.
  const auto scaled = [&](int row) { return v[row - 1] / fb[BandIndex(row, row)]; };
  if (count > general) {
    // The value of the column under way, final, and the two above it, each
    // with the columns after it taken off: u(j), u(j-1), u(j-2).
    double q0 = scaled(count), q1 = scaled(count - 1), q2 = scaled(count - 2);
    for (int j = count; j > general; --j) {
      const double* const col = fb + BandIndex(j, j);
      double q3 = scaled(j - 3);
      if (j % 2 == 0) q3 = q3 - col[3] * q0;
      q2 = q2 - col[2] * q0;
      q1 = q1 - col[1] * q0;
      v[j - 1] = q0;
      q0 = q1;
      q1 = q2;
      q2 = q3;
    }
    v[general - 1] = q0;
    v[general - 2] = q1;
    v[general - 3] = q2;
    for (int row = 1; row <= general - 3; ++row) v[row - 1] = scaled(row);
  } else {
    for (int row = 1; row <= count; ++row) v[row - 1] = scaled(row);
  }
  for (int j = general; j >= 2; --j) {
    const double* const col = fb + BandIndex(j, j);
    const double uj = v[j - 1];
    for (int r = Profile::FirstRow(j); r <= j - 1; ++r) v[r - 1] = v[r - 1] - col[j - r] * uj;
  }
  double* const uu = u.data();
  for (int j = 0; j < count; ++j) uu[j] = v[j];
}

void ClearResult(std::span<double> u, int count) {
  for (int j = 0; j < count; ++j) u[static_cast<std::size_t>(j)] = 0.0;
}

double Ratio(std::span<const double> a, std::span<const double> b, std::span<double> r, double c,
             int count) {
  double rr = 0.0;
  double bb = 0.0;
  for (int k = 0; k < count; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    r[i] = c * b[i] - a[i];
    rr = rr + r[i] * r[i];
    bb = bb + b[i] * b[i];
  }
  // A zero reference vector would give 0/0: the residual is then its own measure.
  if (bb == 0.0) return std::sqrt(rr);
  return std::sqrt(rr) / std::sqrt(bb);
}

}  // namespace

std::string DescribeSolveFailure(const EquationSolveResult& result) {
  if (result.Solved()) return {};
  char where[64];
  if (result.UnknownsPerNode == 2) {
    const int node = (result.PivotEquation + 1) / 2;
    std::snprintf(where, sizeof where, "%s of node %d",
                  result.PivotEquation % 2 == 1 ? "deflection" : "rotation", node);
  } else {
    std::snprintf(where, sizeof where, "node %d", result.PivotEquation);
  }
  const char* what = std::isnan(result.PivotValue)   ? "is not a number"
                     : std::isinf(result.PivotValue) ? "is infinite"
                     : result.PivotValue == 0.0      ? "is zero"
                                                     : "is negative";
  char text[320];
  std::snprintf(text, sizeof text,
                "Structural instability: the pivot of equation %d (%s) %s (%.6g). The pile "
                "model is singular or not positive definite: the pile lacks lateral support, "
                "the axial load exceeds its buckling load, or a bending stiffness is zero.",
                result.PivotEquation, where, what, result.PivotValue);
  return text;
}

EquationSolveResult FactorSkylineSystem(const GlobalStiffnessMatrix& k, BandedSolveWork& work) {
  return Factor<PileProfile, PositivePivot>(k, k.EquationCount, 2, work);
}

EquationSolveResult FactorIndefiniteSkylineSystem(const GlobalStiffnessMatrix& k,
                                                  BandedSolveWork& work) {
  return Factor<PileProfile, NonZeroPivot>(k, k.EquationCount, 2, work);
}

void SubstituteSkylineSystem(const BandedSolveWork& work, std::span<const double> b,
                             std::span<double> u) {
  std::array<double, kEquationBound> v;
  Substitute<PileProfile>(work, b, u, v);
}

EquationSolveResult SolveSkylineSystem(const GlobalStiffnessMatrix& k, std::span<const double> b,
                                       std::span<double> u, int elementCount,
                                       BandedSolveWork& work) {
  const int count = 2 * elementCount + 2;
  if (count != k.EquationCount) TableIndexFault(count, k.EquationCount, k.EquationCount);
  const EquationSolveResult result = Factor<PileProfile, PositivePivot>(k, count, 2, work);
  if (!result.Solved()) {
    ClearResult(u, count);
    return result;
  }
  Substitute<PileProfile>(work, b, u, work.Scratch);
  return result;
}

EquationSolveResult SolveTridiagonalProfileSystem(const GlobalStiffnessMatrix& k,
                                                  std::span<const double> b, std::span<double> u,
                                                  int m, BandedSolveWork& work) {
  const int count = m + 1;
  if (count < 1 || count > k.EquationCount) TableIndexFault(count, 1, k.EquationCount);
  const EquationSolveResult result = Factor<TridiagonalProfile, PositivePivot>(k, count, 1, work);
  if (!result.Solved()) {
    ClearResult(u, count);
    return result;
  }
  Substitute<TridiagonalProfile>(work, b, u, work.Scratch);
  return result;
}

double ComputeResidualRatio(int elementCount, std::span<const double> a, std::span<const double> b,
                            std::span<double> r, double c, double& ratio) {
  ratio = Ratio(a, b, r, c, 2 * elementCount + 2);
  return ratio;
}

double ComputeNodeResidualRatio(int elementCount, std::span<const double> a,
                                std::span<const double> b, std::span<double> r, double c,
                                double& ratio) {
  ratio = Ratio(a, b, r, c, elementCount + 1);
  return ratio;
}

void ClearResultBlocks(ResultStore& results) {
  for (int c = 1; c <= kMaxLoadCases; ++c) results.UltimateResistance(c).Fill(0.0);
  results.PyNodeDepth.Fill(0.0);
  results.SecondUltimateResistance.Fill(0.0);
  results.ReferenceDeflection.Fill(0.0);
}

}  // namespace quelmar
