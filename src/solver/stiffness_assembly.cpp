/*
 * Builds the banded stiffness matrix of a beam on soil springs. Each element yields ten
 * upper-triangle entries, summed from a bending, an axial-force and a soil part, and the assembly
 * adds them into the band at the equations of the element's two nodes; node springs follow, and
 * the head condition comes last because it overwrites entries. For lumped soil a shorter path
 * exists: PrepareSpringDiagonal stores the soil-free share of the deflection diagonal, and
 * UpdateSpringDiagonal rebuilds that diagonal for new moduli. The shorter path relies on repeating
 * the additions of the full assembly in the same order.
 */
#include "solver/stiffness_assembly.h"

#include <algorithm>

#include "kit/base/table.h"

namespace quelmar {

namespace {

// Each column takes four slots, diagonal first: K(3,3) is at 4 * 2 + 0 = 8 and K(2,3) at 4 * 2 + 1
// = 9. Requires r <= c <= r + 3; nothing is checked here, and a wider distance would land in
// another column's slots.
inline std::size_t BandIndex(int r, int c) {
  return static_cast<std::size_t>(kHalfBandwidth + 1) * static_cast<std::size_t>(c - 1) +
         static_cast<std::size_t>(c - r);
}

// Upper-triangle entries of one part, in the order
// (1,1) (1,2) (1,3) (1,4) (2,2) (2,3) (2,4) (3,3) (3,4) (4,4).
using UpperEntries = std::array<double, 10>;

void AddUpper(const UpperEntries& part, UpperEntries& sum) {
  for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = sum[i] + part[i];
}

// Entries follow the order y_i, theta_i, y_j, theta_j. With ei = 8 and l = 2, c is 1, so the first
// entry is 12, the rotation diagonal 16 and the coupling of the two rotations 8. The length must
// not be zero.
UpperEntries BernoulliBendingPart(double ei, double l) {
  const double c = ei / (l * l * l);
  return {12.0 * c,     6.0 * l * c,     -12.0 * c, 6.0 * l * c,  4.0 * l * l * c,
          -6.0 * l * c, 2.0 * l * l * c, 12.0 * c,  -6.0 * l * c, 4.0 * l * l * c};
}

UpperEntries ShearFlexibleBendingPart(double ei, double e, double poisson, double as,
                                      double shearCoefficient, double l) {
  // The ratio of bending to shear flexibility, with the shear modulus written as e / (2 + 2 *
  // poisson). As phi goes to zero the entries become those of BernoulliBendingPart; above 2 the
  // coupling of the two end rotations turns negative. A zero e, as or shearCoefficient would
  // divide by zero.
  const double phi = 12.0 * ei * (2.0 + 2.0 * poisson) / (e * as * shearCoefficient * l * l);
  const double c = ei / ((1.0 + phi) * (l * l * l));
  return {12.0 * c,
          6.0 * l * c,
          -12.0 * c,
          6.0 * l * c,
          (4.0 + phi) * l * l * c,
          -6.0 * l * c,
          (2.0 - phi) * l * l * c,
          12.0 * c,
          -6.0 * l * c,
          (4.0 + phi) * l * l * c};
}

// A compressive (positive) axial force lowers the stiffness.
UpperEntries SecondOrderPart(double p, double l) {
  // With p = 600 and l = 2, g is 10 and the first entry -360, which is -6p / (5l). Tension, a
  // negative p, raises the diagonal instead.
  const double g = p / (30.0 * l);
  return {-36.0 * g,   -3.0 * l * g, 36.0 * g,  -3.0 * l * g, -4.0 * l * l * g,
          3.0 * l * g, l * l * g,    -36.0 * g, 3.0 * l * g,  -4.0 * l * l * g};
}

// Each node takes the soil over half the element: ki = 1000 and l = 0.5 put 250 on the deflection
// of node i. Only entries 0 and 7 are set, which is what lets UpdateSpringDiagonal leave the rest
// of the matrix alone.
UpperEntries LumpedSoilPart(double ki, double kj, double l) {
  UpperEntries part{};
  part[0] = ki * l / 2.0;
  part[7] = kj * l / 2.0;
  return part;
}

// Uses the average modulus over the whole element, so unlike the lumped part it also fills the
// rotation and coupling entries. Both ends get the same 156 * s even when ki and kj differ.
UpperEntries ConsistentMeanSoilPart(double ki, double kj, double l) {
  const double m = (ki + kj) / 2.0;
  const double s = m * l / 420.0;
  return {156.0 * s,    22.0 * l * s,     54.0 * s,  -13.0 * l * s, 4.0 * l * l * s,
          13.0 * l * s, -3.0 * l * l * s, 156.0 * s, -22.0 * l * s, 4.0 * l * l * s};
}

// The cubic Hermite shape functions integrated against a modulus varying
// linearly from ki to kj; reduces to the mean-modulus part when ki = kj.
UpperEntries ConsistentLinearSoilPart(double ki, double kj, double l) {
  // The weights favour the nearer node: the deflection entry of node i takes 120 parts of ki and
  // 36 of kj, node j the reverse. With ki = 0, node i therefore still gets some stiffness from the
  // soil towards node j.
  const double l2 = l * l;
  const double l3 = l * l * l;
  return {(120.0 * ki + 36.0 * kj) * l / 420.0,
          (15.0 * ki + 7.0 * kj) * l2 / 420.0,
          27.0 * (ki + kj) * l / 420.0,
          -(7.0 * ki + 6.0 * kj) * l2 / 420.0,
          (5.0 * ki + 3.0 * kj) * l3 / 840.0,
          (6.0 * ki + 7.0 * kj) * l2 / 420.0,
          -(ki + kj) * l3 / 280.0,
          (36.0 * ki + 120.0 * kj) * l / 420.0,
          -(7.0 * ki + 15.0 * kj) * l2 / 420.0,
          (3.0 * ki + 5.0 * kj) * l3 / 840.0};
}

// Row and column, 0-based, of each UpperEntries slot; the two tables must keep that order. Slot 7,
// for example, is (2,2), the deflection diagonal of the lower node.
constexpr int kUpperRow[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3};
constexpr int kUpperCol[10] = {0, 1, 2, 3, 1, 2, 3, 2, 3, 3};

// The upper entries of one element; false when the formulation adds nothing.
bool FormElementUpper(int formulation, double ei, double e, double poisson, double as,
                      double shearCoefficient, double length, double ki, double kj, double p,
                      bool includeLumpedSoil, UpperEntries& sum) {
  sum.fill(0.0);
  switch (formulation) {
    case kFormulationBernoulliLumped:
    case kFormulationBernoulliMean:
    case kFormulationBernoulliLinear: sum = BernoulliBendingPart(ei, length); break;
    case kFormulationShearLumped:
    case kFormulationShearMean:
      sum = ShearFlexibleBendingPart(ei, e, poisson, as, shearCoefficient, length);
      break;
    default: return false;
  }
  // Added before the soil on purpose: PrepareSpringDiagonal stores bending plus axial part, and
  // the later update matches the assembly exactly only if the soil is the last term.
  AddUpper(SecondOrderPart(p, length), sum);
  switch (formulation) {
    case kFormulationBernoulliLumped:
    case kFormulationShearLumped:
      if (includeLumpedSoil) AddUpper(LumpedSoilPart(ki, kj, length), sum);
      break;
    case kFormulationBernoulliMean:
    case kFormulationShearMean: AddUpper(ConsistentMeanSoilPart(ki, kj, length), sum); break;
    // Only the linear consistent formulation gets here, since unknown codes returned above. The
    // consistent parts ignore includeLumpedSoil.
    default: AddUpper(ConsistentLinearSoilPart(ki, kj, length), sum); break;
  }
  return true;
}

}  // namespace

void GlobalStiffnessMatrix::Reset(int elementCount) {
  // A negative count is treated as zero elements, which still leaves the two equations of one
  // node.
  const int n = elementCount < 0 ? 0 : elementCount;
  if (n > kMaxElements) TableIndexFault(n, 0, kMaxElements);
  EquationCount = 2 * n + 2;
  // Only the columns in use: entries beyond them are never read.
  std::fill(band.begin(),
            band.begin() + static_cast<std::ptrdiff_t>((kHalfBandwidth + 1) * EquationCount), 0.0);
}

double GlobalStiffnessMatrix::At(int r, int c) const {
  if (r < 1 || r > EquationCount) TableIndexFault(r, 1, EquationCount);
  if (c < 1 || c > EquationCount) TableIndexFault(c, 1, EquationCount);
  if (r > c) {
    const int t = r;
    r = c;
    c = t;
  }
  // Entries outside the band are true zeros of the model, so reading them is valid here, while
  // Entry has no storage to refer to and raises a fault.
  if (c - r > kHalfBandwidth) return 0.0;
  return band[BandIndex(r, c)];
}

double& GlobalStiffnessMatrix::Entry(int r, int c) {
  if (r > c) {
    const int t = r;
    r = c;
    c = t;
  }
  // After the swap r is the smaller index and c the larger, so one lower and one upper check cover
  // both.
  if (r < 1 || c > EquationCount) TableIndexFault(r < 1 ? r : c, 1, EquationCount);
  if (c - r > kHalfBandwidth) TableIndexFault(c - r, 0, kHalfBandwidth);
  return band[BandIndex(r, c)];
}

double GlobalStiffnessMatrix::Entry(int r, int c) const {
  return const_cast<GlobalStiffnessMatrix*>(this)->Entry(r, c);
}

void FormElementMatrix(int formulation, double ei, double e, double poisson, double as,
                       double shearCoefficient, double length, double ki, double kj, double p,
                       bool includeLumpedSoil, ElementMatrix& result) {
  UpperEntries upper{};
  for (auto& row : result) row.fill(0.0);
  if (!FormElementUpper(formulation, ei, e, poisson, as, shearCoefficient, length, ki, kj, p,
                        includeLumpedSoil, upper))
    return;
  for (int t = 0; t < 10; ++t) {
    result[kUpperRow[t]][kUpperCol[t]] = upper[static_cast<std::size_t>(t)];
    result[kUpperCol[t]][kUpperRow[t]] = upper[static_cast<std::size_t>(t)];
  }
}

void ApplyPileHeadCondition(int pileHeadCondition, double headRotationalSpring,
                            GlobalStiffnessMatrix& matrix) {
  // Condition 5 sets both flags, so it runs both blocks below.
  const bool fixRotation =
      pileHeadCondition == kHeadRotationFixed || pileHeadCondition == kHeadDeflectionAndRotation;
  const bool fixDeflection = pileHeadCondition == kHeadDeflectionAndMoment ||
                             pileHeadCondition == kHeadDeflectionAndRotation;
  if (fixRotation) {
    // Cuts equation 2 loose from the others and leaves 1 on its diagonal, so the solution returns
    // the right-hand side as the rotation. These three entries are all its couplings, as the band
    // ends at column 5 and K(2,5) is zero by the node numbering.
    matrix.Entry(1, 2) = 0.0;
    matrix.Entry(2, 3) = 0.0;
    matrix.Entry(2, 4) = 0.0;
    matrix.Entry(2, 2) = 1.0;
  }
  if (fixDeflection) {
    matrix.Entry(1, 2) = 0.0;
    matrix.Entry(1, 3) = 0.0;
    matrix.Entry(1, 4) = 0.0;
    matrix.Entry(1, 1) = 1.0;
  }
  if (pileHeadCondition == kHeadRotationalSpring)
    matrix.Entry(2, 2) = matrix.Entry(2, 2) + headRotationalSpring;
}

void AssembleGlobalStiffness(const PileStructure& pile, std::span<const double> ei,
                             std::span<const double> springModulus, int pileHeadCondition,
                             GlobalStiffnessMatrix& result) {
  const int n = pile.ElementCount;
  result.Reset(n);
  const std::span<const double> z = pile.NodeDepth;
  double* band = result.band.data();
  UpperEntries upper{};
  for (int e = 1; e <= n; ++e) {
    const std::size_t i0 = static_cast<std::size_t>(e - 1);  // node e, 0-based
    const double length = z[i0 + 1] - z[i0];
    if (!FormElementUpper(pile.ElementFormulation, ei[i0], pile.ElementE[i0],
                          pile.ElementPoisson[i0], pile.ElementAs[i0],
                          pile.ElementShearCoefficient[i0], length, springModulus[i0],
                          springModulus[i0 + 1], pile.AxialForce, true, upper))
      continue;
    // First equation of the element's upper node: element 3 covers equations 5 to 8. Its lower
    // node's equations, 7 and 8, are also the upper ones of element 4, and there the contributions
    // add up.
    const int base = 2 * e - 1;
    for (int t = 0; t < 10; ++t) {
      const std::size_t at = BandIndex(base + kUpperRow[t], base + kUpperCol[t]);
      band[at] = band[at] + upper[static_cast<std::size_t>(t)];
    }
  }
  for (int i = 1; i <= n + 1; ++i) {
    const std::size_t i0 = static_cast<std::size_t>(i - 1);
    const std::size_t y = BandIndex(2 * i - 1, 2 * i - 1);
    const std::size_t r = BandIndex(2 * i, 2 * i);
    band[y] = band[y] + pile.NodeLateralSpring[i0];
    band[r] = band[r] + pile.NodeRotationalSpring[i0];
  }
  // Has to stay last: a node spring added afterwards would change the 1 that a fixed head puts on
  // the diagonal.
  ApplyPileHeadCondition(pileHeadCondition, pile.HeadRotationalSpring, result);
}

void PrepareSpringDiagonal(const PileStructure& pile, std::span<const double> ei,
                           int pileHeadCondition, SpringDiagonal& result) {
  const int n = pile.ElementCount;
  // Cleared first so that every early return below leaves the record marked unusable, even if an
  // earlier call had filled it.
  result.Usable = false;
  result.ElementCount = n;
  result.KeepHead = pileHeadCondition == kHeadDeflectionAndMoment ||
                    pileHeadCondition == kHeadDeflectionAndRotation;
  if (n < 1 || n > kMaxElements) return;
  if (pile.ElementFormulation != kFormulationBernoulliLumped &&
      pile.ElementFormulation != kFormulationShearLumped)
    return;
  const std::span<const double> z = pile.NodeDepth;
  UpperEntries upper{};
  for (int e = 0; e < n; ++e) {
    const std::size_t i0 = static_cast<std::size_t>(e);
    const double length = z[i0 + 1] - z[i0];
    // Without the lumped soil: the bending part plus the second-order part.
    if (!FormElementUpper(pile.ElementFormulation, ei[i0], pile.ElementE[i0],
                          pile.ElementPoisson[i0], pile.ElementAs[i0],
                          pile.ElementShearCoefficient[i0], length, 0.0, 0.0, pile.AxialForce,
                          false, upper))
      return;
    // Both values contain EI and the axial force, so a change of either calls for a new
    // PrepareSpringDiagonal before the next update.
    result.Top[i0] = upper[0];
    result.Bottom[i0] = upper[7];
    result.Length[i0] = length;
  }
  result.Usable = true;
}

void UpdateSpringDiagonal(const PileStructure& pile, const SpringDiagonal& diagonal,
                          std::span<const double> springModulus, GlobalStiffnessMatrix& matrix) {
  const int n = diagonal.ElementCount;
  double* const band = matrix.band.data();
  const double* const k = springModulus.data();
  const double* const top = diagonal.Top.data();
  const double* const bottom = diagonal.Bottom.data();
  const double* const length = diagonal.Length.data();
  const double* const lateral = pile.NodeLateralSpring.data();
  // The sums in the order of the assembly: the band starts at zero, the
  // element above the node adds its bottom entry, the element below its top
  // entry (each with its lumped soil), then the node's own spring.
  for (int i = diagonal.KeepHead ? 1 : 0; i <= n; ++i) {
    // Rebuilt from zero rather than corrected by the change in modulus, since rounding would
    // otherwise drift from a full assembly. A prescribed head deflection skips node 0, whose
    // diagonal must stay 1.
    double entry = 0.0;
    // With k = 1000 between elements of length 0.5 and 1.0, this line adds 250 of soil and the
    // next 500. The brackets matter: regrouping the sums could change the last bits. The end nodes
    // have one element each, hence the two conditions.
    if (i >= 1) entry = entry + (bottom[i - 1] + k[i] * length[i - 1] / 2.0);
    if (i < n) entry = entry + (top[i] + k[i] * length[i] / 2.0);
    band[BandIndex(2 * i + 1, 2 * i + 1)] = entry + lateral[i];
  }
}

}  // namespace quelmar
