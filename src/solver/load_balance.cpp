/*
 * Checks a solved pile state as a free body by summing forces and moments about the head. The
 * displacements give relative deflections, these give secants on freshly chosen curve sides, and
 * the secants give soil forces by equation. Head reactions are then derived from the first
 * element, and one pass over the nodes adds up everything with its absolute size. Entry 2i of an
 * equation vector belongs to node i's deflection and 2i+1 to its rotation.
 */
#include "solver/load_balance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/codes.h"
#include "solver/balance_bound.h"
#include "solver/spring_moduli.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Every code other than the three named here counts as lumped, an unknown one included.
bool Lumped(int formulation) {
  return formulation != kFormulationBernoulliMean && formulation != kFormulationShearMean &&
         formulation != kFormulationBernoulliLinear;
}

// The soil forces on the pile, by equation, from the secants at the relative
// deflections: the springs as the solver's formulation spreads them.
void SumSoilForces(const LoadBalanceInput& in, std::span<const double> relative,
                   std::span<const double> secant, std::span<double> soil) {
  const int n = in.Pile.ElementCount;
  const std::span<const double> z = in.Pile.NodeDepth;
  for (int r = 0; r < 2 * n + 2; ++r) soil[At(r)] = 0.0;
  if (Lumped(in.Pile.ElementFormulation)) {
    for (int e = 0; e < n; ++e) {
      // Half of each element's length goes to each of its ends, so an inner node collects from
      // both neighbours: with nodes at depths 0, 1 and 3 the middle one gets 0.5 + 1.0 = 1.5.
      const double half = (z[At(e + 1)] - z[At(e)]) / 2.0;
      soil[At(2 * e)] -= secant[At(e)] * relative[At(e)] * half;
      soil[At(2 * e + 2)] -= secant[At(e + 1)] * relative[At(e + 1)] * half;
    }
    return;
  }
  // The consistent soil terms alone: no bending stiffness, no axial force.
  const int soilTerms = in.Pile.ElementFormulation == kFormulationBernoulliLinear
                            ? kFormulationBernoulliLinear
                            : kFormulationBernoulliMean;
  ElementMatrix m{};
  for (int e = 0; e < n; ++e) {
    // Zero stiffness and axial force leave just the soil terms of the two end secants; the beam
    // part must stay out, or its internal forces would be counted as soil load.
    FormElementMatrix(soilTerms, 0.0, 0.0, 0.0, 0.0, 0.0, z[At(e + 1)] - z[At(e)], secant[At(e)],
                      secant[At(e + 1)], 0.0, true, m);
    // The pile's own deflection through the consistent terms; the pull of
    // a soil movement stays at the nodes, as the solver applies it.
    const double d[4] = {in.Displacement[At(2 * e)], in.Displacement[At(2 * e + 1)],
                         in.Displacement[At(2 * e + 2)], in.Displacement[At(2 * e + 3)]};
    for (int r = 0; r < 4; ++r) {
      double f = 0.0;
      for (int c = 0; c < 4; ++c) f += m[At(r)][At(c)] * d[c];
      soil[At(2 * e + r)] -= f;
    }
    const double half = (z[At(e + 1)] - z[At(e)]) / 2.0;
    for (int k = 0; k < 2; ++k) {
      const int i = e + k;
      // Recovers the soil movement as u - (u - s) = s: a node at 0.03 with relative deflection
      // 0.01 has soil moved by 0.02. The product above used the full deflection, so this adds back
      // the secant times s.
      const double moved = in.Displacement[At(2 * i)] - relative[At(i)];
      soil[At(2 * i)] += secant[At(i)] * moved * half;
    }
  }
}

// With a zero scale a zero sum is balanced, while a nonzero or NaN sum gives infinity and so fails
// every finite bound.
double Share(double sum, double scale) {
  if (scale > 0.0) return std::fabs(sum) / scale;
  return sum == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
}

}  // namespace

double LoadBalance::ForceShare() const { return Share(Force, ForceScale); }
double LoadBalance::MomentShare() const { return Share(Moment, MomentScale); }

bool LoadBalance::Within(double bound) const {
  return ForceShare() <= bound && MomentShare() <= bound;
}

// Needs at least one element, since element 0 is read for the head, and scratch spans of at least
// n+1, n+1 and 2n+2 entries, whose old contents are overwritten.
LoadBalance ComputeLoadBalance(const LoadBalanceInput& in, const LoadBalanceScratch& scratch) {
  const PileStructure& pile = in.Pile;
  const int n = pile.ElementCount;
  const int nodes = n + 1;
  const std::span<const double> z = pile.NodeDepth;
  const std::span<const double> u = in.Displacement;
  const std::span<double> relative = scratch.Relative.first(At(nodes));
  const std::span<double> secant = scratch.Secant.first(At(nodes));
  const std::span<double> soil = scratch.Soil.first(At(2 * nodes));
  for (int i = 0; i < nodes; ++i)
    relative[At(i)] = u[At(2 * i)] - (in.SoilMovement.empty() ? 0.0 : in.SoilMovement[At(2 * i)]);

  // Every node's curve on the side it stands on now, read afresh.
  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  curves.SelectDirections(relative, 1);
  EvaluateNodeSoilSecants(n, curves, in.ElementDiameter, in.CurveStiffness, relative, secant);
  SumSoilForces(in, relative, secant, soil);

  // What node 1 needs to balance the element below it and its own soil
  // and springs: the reactions of a prescribed head.
  ElementMatrix beam{};
  // The secants are passed as zero because the soil's part at node 1 is already in the soil
  // vector; putting it in this matrix too would count it twice.
  FormElementMatrix(pile.ElementFormulation, in.SectionStiffness[0], pile.ElementE[0],
                    pile.ElementPoisson[0], pile.ElementAs[0], pile.ElementShearCoefficient[0],
                    z[1] - z[0], 0.0, 0.0, pile.AxialForce, false, beam);
  double end[2] = {0.0, 0.0};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) end[r] += beam[At(r)][At(c)] * u[At(c)];
  const int head = in.PileHeadCondition;
  const double headSpring = head == kHeadRotationalSpring ? pile.HeadRotationalSpring : 0.0;
  // Node 1 balances when applied + soil - spring * u equals the element's end force, solved here
  // for the applied part: an end force of 40, soil of -25 and a spring force of 5 need 40 + 25 + 5
  // = 70.
  const double neededForce = end[0] - soil[0] + pile.NodeLateralSpring[0] * u[0];
  const double neededMoment = end[1] - soil[1] + (pile.NodeRotationalSpring[0] + headSpring) * u[1];
  const bool deflectionGiven =
      head == kHeadDeflectionAndMoment || head == kHeadDeflectionAndRotation;
  const bool rotationGiven = head == kHeadRotationFixed || head == kHeadDeflectionAndRotation;
  const double headForce = deflectionGiven ? neededForce : in.AppliedLoads[0];
  // A fixed rotation takes precedence and yields a reaction; with just the deflection prescribed,
  // the moment is the given head value, and otherwise it is the load vector's entry.
  const double headMoment = rotationGiven                      ? neededMoment
                            : head == kHeadDeflectionAndMoment ? in.HeadValue2
                                                               : in.AppliedLoads[1];

  LoadBalance b;
  double forceOthers = 0.0, forceSoil = 0.0, momentOthers = 0.0, momentSoil = 0.0;
  for (int i = 0; i < nodes; ++i) {
    // Measured from the head, so forces at node 1 have no arm and affect the moment sum through
    // their moments alone.
    const double arm = z[At(i)] - z[0];
    const double applied = i == 0 ? headForce : in.AppliedLoads[At(2 * i)];
    const double strut = -pile.NodeLateralSpring[At(i)] * u[At(2 * i)];
    const double moment = i == 0 ? headMoment : in.AppliedLoads[At(2 * i + 1)];
    // The head spring enters here as well as in the needed moment, so that under a prescribed
    // rotation the two cancel at node 1.
    const double turn =
        -(pile.NodeRotationalSpring[At(i)] + (i == 0 ? headSpring : 0.0)) * u[At(2 * i + 1)];
    const double onSoil = soil[At(2 * i)];
    const double soilMoment = soil[At(2 * i + 1)];
    const double force = applied + strut + onSoil;
    b.Force += force;
    b.Moment += force * arm + moment + turn + soilMoment;
    forceOthers += std::fabs(applied) + std::fabs(strut);
    forceSoil += std::fabs(onSoil);
    // Absolute values keep opposing loads from cancelling in the scale: forces of 100 and -100
    // contribute 200, not 0.
    momentOthers +=
        (std::fabs(applied) + std::fabs(strut)) * arm + std::fabs(moment) + std::fabs(turn);
    momentSoil += std::fabs(onSoil) * arm + std::fabs(soilMoment);
  }
  // The axial load follows the pile from its head to its tip.
  const double axial = pile.AxialForce * (u[At(2 * n)] - u[0]);
  // An axial force of 500 with the head at 0.02 and the tip at 0 adds 500 * (0 - 0.02) = -10.
  b.Moment += axial;
  momentOthers += std::fabs(axial);
  // With 100 applied and -98 from the soil, the sum is 2, the scale 100 and the share 0.02.
  b.ForceScale = std::max(forceOthers, forceSoil);
  b.MomentScale = std::max(momentOthers, momentSoil);
  return b;
}

bool StateBalances(const LoadBalanceInput& in, double tolerance,
                   const LoadBalanceScratch& scratch) {
  return ComputeLoadBalance(in, scratch).Within(BalanceBound(tolerance));
}

}  // namespace quelmar
