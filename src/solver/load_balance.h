#pragma once
// Whether the state an iteration ends on balances its loads, summed over the
// whole pile as a free body, from the curves and the loads themselves rather
// than from the matrix the state was solved with: a small change of the last
// iteration is no proof of balance (a repeated step on a curve a node has
// left changes nothing).
//
// What it sums, each as a force on the pile (positive with positive
// deflection) and as its moment about the head (a force at depth z turns the
// pile by f (z - z_head), a moment by itself, the sense of a positive
// rotation dy/dz):
// - the soil: each node's curve on the side of its own deflection relative
//   to the moved soil, read afresh at the final state, p = -p(y - s); in the
//   lumped formulations (1, 4) p times the node's tributary length (half of
//   each element beside it), in the consistent ones (2, 3, 5) the element
//   soil terms of the secants p/y applied to the element's relative
//   displacements, as the solver's springs act;
// - the applied point and line loads as the load vector holds them (nodes 2
//   to n+1, and the head's given force and moment);
// - the node springs (struts, -k y) and rotational springs (-k theta), and
//   the head's rotational spring of condition 3;
// - the reactions of a prescribed head (its deflection under conditions 4
//   and 5, its rotation under 2 and 5): what node 1 needs to stand in
//   balance with the element below it (bending and axial parts of that
//   element's matrix, at the EI of the pile's sections) and its own soil and
//   springs; the sum then weighs the rest of the pile against it;
// - the axial load on the deflected pile: P (y_tip - y_head) about the head.
// Each sum is measured against the larger of the soil's share and the
// others' share (the sums of their absolute values).
#include <span>

#include "solver/load_step_iteration.h"

namespace quelmar {

struct LoadBalanceInput {
  PileStructure Pile;
  std::span<const double> ElementDiameter;   // n
  std::span<const double> CurveStiffness;    // n, the EI the p-y curves are read with
  std::span<const double> SectionStiffness;  // n, the EI of the pile's internal forces
  PileNodeCurves Curves;
  int PileHeadCondition = 1;
  double HeadValue2 = 0.0;               // the head moment given under condition 4
  std::span<const double> AppliedLoads;  // 2n+2, BuildAppliedLoads
  std::span<const double> SoilMovement;  // 2n+2 (rotation entries 0), or empty: none
  std::span<const double> Displacement;  // 2n+2
};

struct LoadBalance {
  double Force = 0.0;        // kN, sum of the horizontal forces
  double Moment = 0.0;       // kN m, sum of the moments about the head
  double ForceScale = 0.0;   // kN, the larger of the soil's and the others' shares
  double MomentScale = 0.0;  // kN m, likewise
  // The sums relative to their scales (0 where nothing acts).
  double ForceShare() const;
  double MomentShare() const;
  // Both shares within `bound` (a NaN is never within it).
  bool Within(double bound) const;
};

// Scratch of the sums (the caller's: LoadStepWorkspace keeps one).
struct LoadBalanceScratch {
  std::span<double> Relative;  // n+1, y - s per node
  std::span<double> Secant;    // n+1
  std::span<double> Soil;      // 2n+2, soil forces on the pile by equation
};

// The scratch a load-step workspace keeps for the sums.
inline LoadBalanceScratch BalanceScratchOf(LoadStepWorkspace& work, int elementCount) {
  const std::size_t nodes = static_cast<std::size_t>(elementCount + 1);
  return LoadBalanceScratch{std::span<double>(work.BalanceRelative.data(), nodes),
                            std::span<double>(work.BalanceSecant.data(), nodes),
                            std::span<double>(work.BalanceSoil.data(), 2 * nodes)};
}

LoadBalance ComputeLoadBalance(const LoadBalanceInput& in, const LoadBalanceScratch& scratch);

// Whether the state balances within BalanceBound(tolerance).
bool StateBalances(const LoadBalanceInput& in, double tolerance, const LoadBalanceScratch& scratch);

}  // namespace quelmar
