#include "solver/banded_solver.h"

#include <cmath>
#include <cstdio>

namespace quelmar {

namespace {

inline std::size_t BandIndex(int r, int c) {
  return static_cast<std::size_t>(kHalfBandwidth + 1) * static_cast<std::size_t>(c - 1) +
         static_cast<std::size_t>(c - r);
}

// A pivot the elimination may divide by: positive and finite. Zero, negative
// or NaN pivots mean a singular or indefinite matrix.
inline bool PivotUsable(double d) { return d > 0.0 && std::isfinite(d); }
// Beyond a peak of the load path negative pivots are used as they are.
inline bool IndefinitePivotUsable(double d) { return d != 0.0 && std::isfinite(d); }

// Profile of the pile model (two unknowns per node) and of the one-unknown
// model (each column reaching one row above the diagonal).
inline int PileFirstRow(int j) { return PileProfileFirstRow(j); }
inline int TridiagonalFirstRow(int j) { return j <= 2 ? 1 : j - 1; }

template <class FirstRow, class PivotTest = bool (*)(double)>
EquationSolveResult Factor(const GlobalStiffnessMatrix& k, int equationCount, FirstRow firstRow,
                           int unknownsPerNode, BandedSolveWork& work,
                           PivotTest usable = PivotUsable) {
  EquationSolveResult result;
  const double* kb = k.band.data();
  GlobalStiffnessMatrix& factor = work.Factor;
  factor.EquationCount = equationCount;
  double* fb = factor.band.data();
  auto fail = [&](int j, double d) {
    result.Status = kRunStatusStructuralInstability;
    result.PivotEquation = j;
    result.PivotValue = d;
    result.UnknownsPerNode = unknownsPerNode;
    return result;
  };

  const double d1 = kb[BandIndex(1, 1)];
  if (!usable(d1)) return fail(1, d1);
  fb[BandIndex(1, 1)] = d1;
  for (int j = 2; j <= equationCount; ++j) {
    const int h = firstRow(j);
    double g[kHalfBandwidth + 1];  // G(r, j) for r = h..j-1
    for (int i = h; i <= j - 1; ++i) {
      const int hi = firstRow(i);
      const int lo = hi > h ? hi : h;
      double sum = 0.0;
      for (int r = lo; r <= i - 1; ++r) sum = sum + fb[BandIndex(r, i)] * g[r - h];
      const double gij = (i == h) ? kb[BandIndex(i, j)] : kb[BandIndex(i, j)] - sum;
      g[i - h] = gij;
      fb[BandIndex(i, j)] = gij / fb[BandIndex(i, i)];
    }
    double sum = 0.0;
    for (int r = h; r <= j - 1; ++r) sum = sum + g[r - h] * fb[BandIndex(r, j)];
    const double dj = kb[BandIndex(j, j)] - sum;
    if (!usable(dj)) return fail(j, dj);
    fb[BandIndex(j, j)] = dj;
  }
  return result;
}

template <class FirstRow>
void Substitute(const BandedSolveWork& work, FirstRow firstRow, std::span<const double> b,
                std::span<double> u, std::array<double, kEquationBound>& v) {
  const int count = work.Factor.EquationCount;
  const double* fb = work.Factor.band.data();
  // Forward: F^T w = b.
  v[0] = b[0];
  for (int j = 2; j <= count; ++j) {
    double sum = 0.0;
    for (int r = firstRow(j); r <= j - 1; ++r)
      sum = sum + fb[BandIndex(r, j)] * v[static_cast<std::size_t>(r - 1)];
    v[static_cast<std::size_t>(j - 1)] = b[static_cast<std::size_t>(j - 1)] - sum;
  }
  // Scaling by D.
  for (int j = 1; j <= count; ++j)
    v[static_cast<std::size_t>(j - 1)] = v[static_cast<std::size_t>(j - 1)] / fb[BandIndex(j, j)];
  // Back: F u = v, column by column from the last.
  for (int j = count; j >= 2; --j) {
    const double uj = v[static_cast<std::size_t>(j - 1)];
    for (int r = firstRow(j); r <= j - 1; ++r)
      v[static_cast<std::size_t>(r - 1)] = v[static_cast<std::size_t>(r - 1)] - fb[BandIndex(r, j)] * uj;
  }
  for (int j = 0; j < count; ++j) u[static_cast<std::size_t>(j)] = v[static_cast<std::size_t>(j)];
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
  const char* what = std::isnan(result.PivotValue)  ? "is not a number"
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
  return Factor(k, k.EquationCount, PileFirstRow, 2, work);
}

EquationSolveResult FactorIndefiniteSkylineSystem(const GlobalStiffnessMatrix& k,
                                                  BandedSolveWork& work) {
  return Factor(k, k.EquationCount, PileFirstRow, 2, work, IndefinitePivotUsable);
}

void SubstituteSkylineSystem(const BandedSolveWork& work, std::span<const double> b,
                             std::span<double> u) {
  std::array<double, kEquationBound> v;
  Substitute(work, PileFirstRow, b, u, v);
}

EquationSolveResult SolveSkylineSystem(const GlobalStiffnessMatrix& k, std::span<const double> b,
                                       std::span<double> u, int elementCount,
                                       BandedSolveWork& work) {
  const int count = 2 * elementCount + 2;
  if (count != k.EquationCount) TableIndexFault(count, k.EquationCount, k.EquationCount);
  const EquationSolveResult result = Factor(k, count, PileFirstRow, 2, work);
  if (!result.Solved()) {
    ClearResult(u, count);
    return result;
  }
  Substitute(work, PileFirstRow, b, u, work.Scratch);
  return result;
}

EquationSolveResult SolveTridiagonalProfileSystem(const GlobalStiffnessMatrix& k,
                                                  std::span<const double> b, std::span<double> u,
                                                  int m, BandedSolveWork& work) {
  const int count = m + 1;
  if (count < 1 || count > k.EquationCount) TableIndexFault(count, 1, k.EquationCount);
  const EquationSolveResult result = Factor(k, count, TridiagonalFirstRow, 1, work);
  if (!result.Solved()) {
    ClearResult(u, count);
    return result;
  }
  Substitute(work, TridiagonalFirstRow, b, u, work.Scratch);
  return result;
}

double ComputeResidualRatio(int elementCount, std::span<const double> a,
                            std::span<const double> b, std::span<double> r, double c,
                            double& ratio) {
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
