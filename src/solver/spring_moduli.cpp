/*
 * Reads the secant and tangent moduli of the soil springs off each node's p-y curve. The
 * evaluation routines walk the nodes through ForEachSpringNode, which skips null material and
 * gathers width, stiffness, deflection magnitude and the end of the linear range; they then ask a
 * NodeSoilCurves for resistances. PyCurveSetSoilCurves answers from the set of the node's present
 * direction, by a fresh evaluation or from its kept values. Directions have to be selected before
 * the moduli are evaluated, because the evaluation sees magnitudes only.
 */
#include "solver/spring_moduli.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "kit/base/min_max.h"
#include "pycurves/py_curve_evaluation.h"

namespace quelmar {

namespace {

constexpr int kPyModelStiffClayWithoutWater = 5;
constexpr int kPyModelWeakRock = 14;
constexpr int kPyModelStrongRock = 15;

// The secant routine's (and the fallback) linear range of model 14.
double WeakRockLinearRange(double diameter) { return TakeSmaller(0.0000125 * diameter, 0.0000125); }

// Reference deflection of the linear range, common to both routines but
// for model 14.
double LinearRange(int model, double diameter) {
  if (model == kPyModelStiffClayWithoutWater) return 0.0005;
  // The range grows with the diameter up to 1 and is level from there: 0.8 gives 0.0003, 2 gives
  // 0.000375.
  if (model == kPyModelStrongRock) return TakeSmaller(0.000375 * diameter, 0.000375);
  return 0.001;
}

// The tangent routines' linear range: model 14 takes the node's reference
// deflection.
double TangentLinearRange(const NodeSoilCurves& curves, int node, int model, double diameter) {
  if (model != kPyModelWeakRock) return LinearRange(model, diameter);
  const double yr = curves.ReferenceDeflection(node);
  // A p-y set without a usable reference deflection must not give p/0.
  return yr > 0.0 ? yr : WeakRockLinearRange(diameter);
}

// There is one node more than there are elements, so the last node shares the last element: with
// 10 elements, nodes 10 and 11 both give index 9.
inline std::size_t ElementOfNode(int node, int elementCount) {
  return static_cast<std::size_t>((node <= elementCount ? node : elementCount) - 1);
}

// What the moduli of a node are read from: the width and bending stiffness
// of its element and the end y_r of its linear range, by the tangent
// routines' rule or the secant routine's (they differ for model 14).
struct NodeSpringBasis {
  int node = 0;
  double d = 0.0, ei = 0.0, yr = 0.0, y = 0.0;  // y: |deflection|
};
// EvaluateNodeSoilSprings uses kTangent for its secants too, so for model 14 they can differ from
// those of EvaluateNodeSoilSecants unless the curves report TangentsOnSecantRange.
enum class RangeRule { kTangent, kSecant };

// Calls visit(i, basis) for every node with a spring (null material has
// none), i its 0-based index.
template <class Visit>
void ForEachSpringNode(int elementCount, const NodeSoilCurves& curves,
                       std::span<const double> diameter, std::span<const double> bendingStiffness,
                       std::span<const double> deflection, RangeRule rule, Visit visit) {
  for (int node = 1; node <= elementCount + 1; ++node) {
    const int model = curves.ModelId(node);
    // A skipped node is never visited, so its result is the zero that the callers write with Clear
    // before the walk.
    if (model == kPyModelNullMaterial) continue;
    const std::size_t e = ElementOfNode(node, elementCount);
    const std::size_t i = static_cast<std::size_t>(node - 1);
    // The range end is a placeholder here and is set by the rule below before visit sees it. The
    // sign of the deflection is dropped, as the curves already stand for one direction.
    NodeSpringBasis b{node, diameter[e], bendingStiffness[e], 0.0, std::fabs(deflection[i])};
    if (rule == RangeRule::kSecant) {
      b.yr = model == kPyModelWeakRock ? WeakRockLinearRange(b.d) : LinearRange(model, b.d);
    } else {
      b.yr = TangentLinearRange(curves, node, model, b.d);
      // Model 14's curve is straight up to its reference deflection: the
      // secants' chord ends no sooner, and where it ends later it is the
      // curve there.
      if (model == kPyModelWeakRock && curves.TangentsOnSecantRange())
        b.yr = TakeLarger(b.yr, WeakRockLinearRange(b.d));
    }
    visit(i, b);
  }
}

void Clear(std::span<double> values, int count) {
  for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = 0.0;
}

}  // namespace

// The spans need elementCount + 1 entries, one per node, and that count must not exceed kMaxNodes,
// the size of the direction flags and the kept curves.
PyCurveSetSoilCurves::PyCurveSetSoilCurves(int elementCount, int loadCycleNumber,
                                           std::span<const NodePyCurveSet> positiveSets,
                                           std::span<const NodePyCurveSet> negativeSets,
                                           std::span<const double> pMultiplier)
    : elementCount_(elementCount),
      loadCycleNumber_(loadCycleNumber),
      positiveSets_(positiveSets),
      negativeSets_(negativeSets),
      pMultiplier_(pMultiplier) {}

// With stride 2, the node at index 3 is read from entry 6, which steps over the rotations. Kept
// resistances need no clearing on a change of side, because they are stored per direction.
void PyCurveSetSoilCurves::SelectDirections(std::span<const double> deflection, int stride) {
  for (int i = 0; i <= elementCount_; ++i) {
    const double y = deflection[static_cast<std::size_t>(i) * static_cast<std::size_t>(stride)];
    useNegative_[static_cast<std::size_t>(i)] = y < 0.0;
  }
}

int PyCurveSetSoilCurves::SelectDirectionsCountingTurns(std::span<const double> deflection,
                                                        int stride) {
  int turns = 0;
  for (int i = 0; i <= elementCount_; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const bool negative = deflection[at * static_cast<std::size_t>(stride)] < 0.0;
    // Compared with the direction left by the previous selection, so this must come before the
    // flag is overwritten. The full comparison of the two records runs only for nodes whose sign
    // changed.
    if (negative != useNegative_[at] && SidesDiffer(i + 1)) ++turns;
    useNegative_[at] = negative;
  }
  return turns;
}

bool PyCurveSetSoilCurves::SidesDiffer(int node) const {
  const std::size_t i = static_cast<std::size_t>(node - 1);
  const NodePyCurveSet& a = positiveSets_[i];
  const NodePyCurveSet& b = negativeSets_[i];
  // Stored inputs of the curve, compared as stored: equal records give the
  // same curve, whatever either value means.
  if (a.CalculationDepth != b.CalculationDepth || a.AverageUnitWeight != b.AverageUnitWeight ||
      a.Parameters != b.Parameters || a.UltimateResistance != b.UltimateResistance ||
      a.SecondResistance != b.SecondResistance || a.ReferenceDeflection != b.ReferenceDeflection ||
      a.UserPoints.Count != b.UserPoints.Count)
    return true;
  // Every slot is compared, not just the first Count. Differing values beyond Count can therefore
  // report a difference where the curves agree, which at worst counts a turn too many.
  for (int j = 1; j <= kMaxUserPyPoints; ++j) {
    if (a.UserPoints.Deflection(j) != b.UserPoints.Deflection(j) ||
        a.UserPoints.Resistance(j) != b.UserPoints.Resistance(j))
      return true;
  }
  return false;
}

// Model, reference deflection and resistance all go through this choice, so they change sides
// together when a direction is selected.
const NodePyCurveSet& PyCurveSetSoilCurves::Set(int node) const {
  const std::size_t i = static_cast<std::size_t>(node - 1);
  return useNegative_[i] ? negativeSets_[i] : positiveSets_[i];
}

int PyCurveSetSoilCurves::ModelId(int node) const { return PyModelIdOf(Set(node).Parameters); }

double PyCurveSetSoilCurves::ReferenceDeflection(int node) const {
  return Set(node).ReferenceDeflection;
}

// The old deflections and resistances stay in their arrays, but with filled at 0 the search in
// Resistance reads none of them. Resetting next as well keeps the filled slots at the front, where
// that search looks.
void PyCurveSetSoilCurves::Restart(KeptCurve& k, double diameter, double bendingStiffness) {
  k.known = true;
  k.diameter = diameter;
  k.bendingStiffness = bendingStiffness;
  k.linearKnown = false;
  k.filled = 0;
  k.next = 0;
}

// Both the direct and the keeping path end here, so a kept resistance is the same number a fresh
// evaluation gave, with the p-multiplier passed in.
double PyCurveSetSoilCurves::Evaluate(int node, double diameter, double bendingStiffness,
                                      double y) const {
  return EvaluateNodePyCurve(loadCycleNumber_, diameter, bendingStiffness, Set(node),
                             pMultiplier_[static_cast<std::size_t>(node - 1)], y);
}

double PyCurveSetSoilCurves::Resistance(int node, double diameter, double bendingStiffness,
                                        double y) const {
  if (!keep_) return Evaluate(node, diameter, bendingStiffness, y);
  // The reference points into the mutable store, which lets this const method record results. Kept
  // has already emptied the entry if the width or stiffness changed, so the search needs to
  // compare deflections only.
  KeptCurve& k = Kept(node, diameter, bendingStiffness);
  // The same deflection to the bit gives the same resistance (a signed
  // zero or a NaN is not taken for another value).
  const auto bits = std::bit_cast<std::uint64_t>(y);
  for (int j = 0; j < k.filled; ++j) {
    if (k.y[static_cast<std::size_t>(j)] == bits) return k.p[static_cast<std::size_t>(j)];
  }
  const double p = Evaluate(node, diameter, bendingStiffness, y);
  // The slots form a ring: once all six are filled, next points at the oldest entry, which the new
  // one replaces. A hit does not renew an entry's age. One five-point tangent asks for five
  // deflections, so repeating it at the same deflection finds them all.
  const std::size_t at = static_cast<std::size_t>(k.next);
  k.y[at] = bits;
  k.p[at] = p;
  if (++k.next == kKeptResistances) k.next = 0;
  if (k.filled < kKeptResistances) ++k.filled;
  return p;
}

double PyCurveSetSoilCurves::LinearRangeResistance(int node, double diameter,
                                                   double bendingStiffness, double yr) const {
  if (!keep_) return Evaluate(node, diameter, bendingStiffness, yr);
  KeptCurve& k = Kept(node, diameter, bendingStiffness);
  // Held apart from the ring, so reads at other deflections cannot push it out. The range end is
  // compared as well because for model 14 it can change with TakeSecantRangeForTangents while
  // width and stiffness stay the same.
  if (!k.linearKnown || std::bit_cast<std::uint64_t>(k.yr) != std::bit_cast<std::uint64_t>(yr)) {
    k.yr = yr;
    k.linearP = Evaluate(node, diameter, bendingStiffness, yr);
    k.linearKnown = true;
  }
  return k.linearP;
}

void PyCurveSetSoilCurves::KeepResistances(bool keep) {
  keep_ = keep;
  // Forgets everything whether keeping is switched on or off. Nothing else notices changed sets or
  // p-multipliers, so after such a change this must be called again, even if keeping is already
  // on.
  for (auto& node : kept_)
    for (KeptCurve& k : node) k.known = false;
}

void EvaluateNodeSoilSprings(int elementCount, const NodeSoilCurves& curves,
                             std::span<const double> diameter,
                             std::span<const double> bendingStiffness,
                             std::span<const double> deflection, std::span<double> tangent,
                             std::span<double> secant) {
  // An empty tangent span must not be indexed, so each write to it below depends on this flag.
  const bool withTangent = !tangent.empty();
  if (withTangent) Clear(tangent, elementCount + 1);
  Clear(secant, elementCount + 1);
  ForEachSpringNode(elementCount, curves, diameter, bendingStiffness, deflection,
                    RangeRule::kTangent, [&](std::size_t i, const NodeSpringBasis& b) {
                      const double pr = curves.LinearRangeResistance(b.node, b.d, b.ei, b.yr);
                      // On the straight stretch the tangent equals the secant. A node at rest also
                      // ends here, which keeps its zero deflection from becoming the divisor
                      // further down.
                      if (b.y <= b.yr) {
                        secant[i] = pr / b.yr;
                        if (withTangent) tangent[i] = pr / b.yr;
                        return;
                      }
                      // A tenth of the reference deflection, limited by a thousandth of the width
                      // and by 0.001: a reference of 0.02 and a width of 0.6 give the smallest of
                      // 0.002, 0.0006 and 0.001, so 0.0006.
                      const double h = TakeSmaller(0.1 * curves.ReferenceDeflection(b.node),
                                                   TakeSmaller(0.001 * b.d, 0.001));
                      const double p0 = curves.Resistance(b.node, b.d, b.ei, b.y);
                      secant[i] = p0 / b.y;
                      if (!withTangent) return;
                      // Written as a negated comparison so that a NaN step is caught along with
                      // zero and negative ones.
                      if (!(h > 0.0)) {
                        // No forward step is possible without a positive reference
                        // deflection: the secant is the best slope known.
                        tangent[i] = secant[i];
                        return;
                      }
                      const double p1 = curves.Resistance(b.node, b.d, b.ei, b.y + h);
                      const double p2 = curves.Resistance(b.node, b.d, b.ei, b.y + 2.0 * h);
                      const double p3 = curves.Resistance(b.node, b.d, b.ei, b.y + 3.0 * h);
                      const double p4 = curves.Resistance(b.node, b.d, b.ei, b.y + 4.0 * h);
                      // The points lie at the node's deflection and ahead of it, so the formula
                      // never reaches back into the linear range. The weights add up to zero, and
                      // on a straight line of slope s they give (48 - 72 + 48 - 12) * s * h / (12
                      // * h) = s. A falling curve gives a negative tangent, which is kept.
                      tangent[i] =
                          (-25.0 * p0 + 48.0 * p1 - 36.0 * p2 + 16.0 * p3 - 3.0 * p4) / (12.0 * h);
                    });
}

void EvaluateNodeSoilSlopes(int elementCount, const NodeSoilCurves& curves,
                            std::span<const double> diameter,
                            std::span<const double> bendingStiffness,
                            std::span<const double> deflection, std::span<double> slope) {
  Clear(slope, elementCount + 1);
  ForEachSpringNode(elementCount, curves, diameter, bendingStiffness, deflection,
                    RangeRule::kTangent, [&](std::size_t i, const NodeSpringBasis& b) {
                      if (b.y <= b.yr) {
                        slope[i] = curves.LinearRangeResistance(b.node, b.d, b.ei, b.yr) / b.yr;
                        return;
                      }
                      // The deflection is beyond a positive range end here, so the step is above
                      // zero: 0.01 gives 1e-11. The step is relative because the difference of two
                      // nearly equal resistances already loses about nine of a double's sixteen
                      // digits; a smaller share would lose more.
                      const double h = kSlopeStepShare * b.y;
                      slope[i] = (curves.Resistance(b.node, b.d, b.ei, b.y + h) -
                                  curves.Resistance(b.node, b.d, b.ei, b.y)) /
                                 h;
                    });
}

void EvaluateNodeSoilSecants(int elementCount, const NodeSoilCurves& curves,
                             std::span<const double> diameter,
                             std::span<const double> bendingStiffness,
                             std::span<const double> deflection, std::span<double> secant) {
  Clear(secant, elementCount + 1);
  ForEachSpringNode(elementCount, curves, diameter, bendingStiffness, deflection,
                    RangeRule::kSecant, [&](std::size_t i, const NodeSpringBasis& b) {
                      const double pr = curves.LinearRangeResistance(b.node, b.d, b.ei, b.yr);
                      // Both forms give pr / yr at the end of the range, so the secant does not
                      // jump there. For model 14 the secant rule sets that end, whatever
                      // TangentsOnSecantRange says.
                      secant[i] =
                          b.y <= b.yr ? pr / b.yr : curves.Resistance(b.node, b.d, b.ei, b.y) / b.y;
                    });
}

}  // namespace quelmar
