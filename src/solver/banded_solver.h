#pragma once
// Solution of K u = b for the banded pile matrix by a Crout factorization
// K = F^T D F restricted to the fixed profile of the model (column 2k-1 and 2k
// of node k >= 3 start at the deflection row of node k-1), then forward
// substitution, scaling and back substitution. The work is a few dozen
// operations per equation and nothing is allocated: the caller keeps one
// BandedSolveWork per load case.
//
// Every pivot is tested. A pile without support, a formulation code outside
// 1..5 or a compressive axial force beyond buckling make the matrix singular
// or indefinite; the solution then stops with status 112 (structural
// instability), names the equation whose pivot failed and leaves u zero,
// instead of handing inf or NaN to the iterations.
#include <span>
#include <string>

#include "solver/run_status.h"
#include "solver/stiffness_assembly.h"

namespace quelmar {

struct EquationSolveResult {
  RunStatus Status = kRunStatusNone;  // kRunStatusNone solved; 112 a pivot failed
  int PivotEquation = 0;              // 1-based equation of the failed pivot
  double PivotValue = 0.0;            // the pivot found there (zero, negative or not finite)
  int UnknownsPerNode = 2;            // how equations map to nodes, for the message
  bool Solved() const { return Status == kRunStatusNone; }
};

// "equation 7 (deflection of node 4): pivot -1.2e+03 is not positive" etc.
std::string DescribeSolveFailure(const EquationSolveResult& result);

// Factor storage: the diagonal D and the scaled factor entries F in the band
// layout of GlobalStiffnessMatrix, plus one substitution vector.
struct BandedSolveWork {
  GlobalStiffnessMatrix Factor;  // F(r, c), r < c; diagonal holds D
  std::array<double, kEquationBound> Scratch{};
};

// The first row that may hold a non-zero entry of column j of the pile
// model (N = 2n+2): 1 for j <= 4, 2k-3 for the columns 2k-1, 2k of node k >= 3.
constexpr int PileProfileFirstRow(int j) { return j <= 4 ? 1 : 2 * ((j + 1) / 2) - 3; }

// Factors K (order 2n+2, upper band read only) into work.Factor.
EquationSolveResult FactorSkylineSystem(const GlobalStiffnessMatrix& k, BandedSolveWork& work);

// The same factorization for a matrix that need not be positive definite:
// beyond a peak of the load path the tangent matrix has negative pivots,
// which are used as they are. Only a zero or non-finite pivot fails (status
// 112). Substitute with SubstituteSkylineSystem.
EquationSolveResult FactorIndefiniteSkylineSystem(const GlobalStiffnessMatrix& k,
                                                  BandedSolveWork& work);

// Substitutions with a factor from FactorSkylineSystem or
// FactorIndefiniteSkylineSystem. u may be b itself.
void SubstituteSkylineSystem(const BandedSolveWork& work, std::span<const double> b,
                             std::span<double> u);

// Factor and substitute: u = K^-1 b over N = 2n+2 entries. K and b are not
// changed. On a failed pivot u is set to zero.
EquationSolveResult SolveSkylineSystem(const GlobalStiffnessMatrix& k, std::span<const double> b,
                                       std::span<double> u, int elementCount,
                                       BandedSolveWork& work);

// The same elimination for one degree of freedom per node: N = m+1
// equations, each column reaching one row above the diagonal. The matrix uses
// the band layout; entries more than one off the diagonal are not read.
EquationSolveResult SolveTridiagonalProfileSystem(const GlobalStiffnessMatrix& k,
                                                  std::span<const double> b, std::span<double> u,
                                                  int m, BandedSolveWork& work);

// r_k = c b_k - a_k over 2n+2 entries; returns |r| / |b|. With |b| = 0 the
// ratio is |r| itself (0 when r is zero too), never 0/0.
double ComputeResidualRatio(int elementCount, std::span<const double> a, std::span<const double> b,
                            std::span<double> r, double c, double& ratio);
// The same over n+1 entries.
double ComputeNodeResidualRatio(int elementCount, std::span<const double> a,
                                std::span<const double> b, std::span<double> r, double c,
                                double& ratio);

// Sets to zero the ultimate-resistance table of the results (all load cases
// and nodes) and the per-node tables kept beside it (node depth, second
// ultimate resistance, reference deflection).
void ClearResultBlocks(ResultStore& results);

}  // namespace quelmar
