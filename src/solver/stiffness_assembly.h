#pragma once
// The stiffness matrix of the pile model: a beam on soil springs, n elements
// between n+1 nodes (node 1 = pile head, depths increasing downwards), two
// degrees of freedom per node. Node i has its deflection y at equation 2i-1
// and its rotation (slope dy/dz, z the depth) at equation 2i; every vector of
// the model (displacements, loads, spring forces) uses this interleaving.
//
// A node couples only with its two neighbours, so every non-zero entry lies
// within three of the diagonal. The matrix is held as that band only: the
// assembly, the solution and the products never touch the zeros outside it.
#include <array>
#include <cstddef>
#include <span>

#include "model/codes.h"
#include "model/model_store.h"

namespace quelmar {

inline constexpr int kEquationBound = 2 * kMaxElements + 2;  // 602
inline constexpr int kHalfBandwidth = 3;

// ElementFormulation codes: the terms of an element matrix.
//   1 Bernoulli bending, lumped soil           4 shear-flexible, lumped soil
//   2 Bernoulli, consistent soil (mean k)      5 shear-flexible, consistent soil (mean k)
//   3 Bernoulli, consistent soil (k varying linearly along the element)
// Every formulation has the second-order (axial force) part.
inline constexpr int kFormulationBernoulliLumped = 1;
inline constexpr int kFormulationBernoulliMean = 2;
inline constexpr int kFormulationBernoulliLinear = 3;
inline constexpr int kFormulationShearLumped = 4;
inline constexpr int kFormulationShearMean = 5;
// A code outside 1..5 adds no element terms and leaves the model singular:
// refuse it before a run.
constexpr bool IsValidElementFormulation(int formulation) {
  return formulation >= 1 && formulation <= 5;
}

// PileHeadCondition codes are those of model/codes.h (1..5); 0, used to
// obtain the coupling terms of a prescribed head, leaves the head rows as
// assembled, like 1.

// GlobalStiffnessMatrix: symmetric, order N = 2n+2 (at most kEquationBound),
// stored as the upper band: column c keeps K(c-d, c) for d = 0..3. All
// indices are 1-based as in the formulas. Fixed capacity: no allocation.
struct GlobalStiffnessMatrix {
  int EquationCount = 0;
  std::array<double, static_cast<std::size_t>(kHalfBandwidth + 1) * kEquationBound> band{};

  // Sets the order to 2n+2 and every entry to zero.
  void Reset(int elementCount);
  // K(r, c) for any r, c in 1..N: zero outside the band.
  double At(int r, int c) const;
  // The stored entry K(r, c) = K(c, r); requires |r - c| <= 3.
  double& Entry(int r, int c);
  double Entry(int r, int c) const;
};

// The structural data of the pile model that stay fixed through the
// iterations of one load case. Spans view the caller's arrays: the element
// arrays hold n entries, the node arrays n+1.
struct PileStructure {
  int ElementCount = 0;               // n
  std::span<const double> NodeDepth;  // z, increasing
  std::span<const double> ElementE;   // kPa
  std::span<const double> ElementPoisson;
  std::span<const double> ElementAs;  // material area, m2
  std::span<const double> ElementShearCoefficient;
  std::span<const double> NodeLateralSpring;     // kN/m
  std::span<const double> NodeRotationalSpring;  // kN m/rad
  double HeadRotationalSpring = 0.0;             // condition 3 only
  double AxialForce = 0.0;                       // P, compression positive
  int ElementFormulation = kFormulationBernoulliLumped;
};

// 4 x 4 element matrix on (y_i, theta_i, y_j, theta_j), both triangles set.
using ElementMatrix = std::array<std::array<double, 4>, 4>;

// The element terms of one element of the given formulation: bending part,
// second-order part with the axial force p and, when includeLumpedSoil is
// true or the formulation is consistent, the soil part with the node moduli
// ki, kj. The element end forces leave the lumped soil out (it acts at the
// nodes, not along the element). A formulation outside 1..5 gives zeros.
void FormElementMatrix(int formulation, double ei, double e, double poisson, double as,
                       double shearCoefficient, double length, double ki, double kj, double p,
                       bool includeLumpedSoil, ElementMatrix& result);

// Assembles element terms (with the bending stiffness EI per element and the
// soil spring modulus per node), the concentrated node springs and then the
// given pile-head condition. Overwrites the whole result.
void AssembleGlobalStiffness(const PileStructure& pile, std::span<const double> ei,
                             std::span<const double> springModulus, int pileHeadCondition,
                             GlobalStiffnessMatrix& result);

// Between the iterations of one load step only the soil springs change, and
// in the lumped formulations (1, 4) they sit on the deflection diagonal
// alone. SpringDiagonal keeps what the rest of that diagonal is made of, so
// an iteration rewrites n+1 entries instead of assembling the whole matrix,
// and the entries come out exactly as AssembleGlobalStiffness makes them.
struct SpringDiagonal {
  bool Usable = false;  // lumped formulation with valid elements
  int ElementCount = 0;
  bool KeepHead = false;  // the head deflection is prescribed: K(1,1) stays 1
  // Per element e (0-based): its K(1,1) and K(3,3) without soil (bending and
  // second-order parts added as the assembly adds them) and its length.
  std::array<double, kMaxElements> Top{};
  std::array<double, kMaxElements> Bottom{};
  std::array<double, kMaxElements> Length{};
};

// Records the spring-free parts of the deflection diagonal of the matrix
// AssembleGlobalStiffness makes for these arguments. Usable stays false for
// a consistent-soil formulation or a code outside 1..5.
void PrepareSpringDiagonal(const PileStructure& pile, std::span<const double> ei,
                           int pileHeadCondition, SpringDiagonal& result);

// Rewrites the deflection diagonal of `matrix`, assembled by
// AssembleGlobalStiffness with the arguments given to PrepareSpringDiagonal,
// for new spring moduli; requires diagonal.Usable. The matrix is then the one
// AssembleGlobalStiffness gives with these moduli, bit for bit.
void UpdateSpringDiagonal(const PileStructure& pile, const SpringDiagonal& diagonal,
                          std::span<const double> springModulus, GlobalStiffnessMatrix& matrix);

// The head-row changes of a pile-head condition on an assembled matrix:
// 2 fixes the head rotation, 3 adds the head rotational spring, 4 fixes the
// head deflection, 5 both; 0, 1 and other values change nothing.
void ApplyPileHeadCondition(int pileHeadCondition, double headRotationalSpring,
                            GlobalStiffnessMatrix& matrix);

}  // namespace quelmar
