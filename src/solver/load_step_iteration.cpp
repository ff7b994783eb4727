#include "solver/load_step_iteration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/load_balance.h"
#include "solver/load_vector.h"
#include "solver/soil_movement_stages.h"
#include "solver/spring_moduli.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

constexpr double kNegligibleNorm = 1e-8;

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

void BeginLoadStep(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  for (int k = 0; k < count; ++k) {
    out.Displacement[At(k)] = 0.0;
    work.Previous[At(k)] = 0.0;
    work.Solution[At(k)] = 0.0;
  }
  for (int i = 0; i <= n; ++i) {
    out.SecantModulus[At(i)] = 0.0;
    work.Deflection[At(i)] = 0.0;
  }
  BeginIterationOutput(out);
}

// A change ratio that no tolerance passes: the iteration has not settled
// whatever its last change.
constexpr double kUnsettled = std::numeric_limits<double>::infinity();

// The state of the load phase as a free body: the soil does not move in it.
LoadBalanceInput LoadPhaseBalanceOf(const LoadStepInput& in, std::span<const double> u) {
  LoadBalanceInput b;
  b.Pile = in.Pile;
  b.ElementDiameter = in.ElementDiameter;
  b.CurveStiffness = in.BendingStiffness;
  b.SectionStiffness = in.BendingStiffness;
  b.Curves = in.Curves;
  b.PileHeadCondition = in.PileHeadCondition;
  b.HeadValue2 = in.HeadValue2;
  b.AppliedLoads = in.AppliedLoads;
  b.Displacement = u;
  return b;
}

// The secant iteration on the whole load. The first solution uses the
// tangent springs at zero deflection (equal to the secants there), every
// later one the secant springs of the solution before it.
void RunLoadPhase(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work,
                  PyCurveSetSoilCurves& curves) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const std::span<double> u = out.Displacement.first(At(count));
  const std::span<double> secant = out.SecantModulus.first(At(nodes));
  const std::span<double> x(work.Solution.data(), At(count));
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> tangent(work.Tangent.data(), At(nodes));
  const std::span<const double> rhs(work.LoadVector.data(), At(count));

  // No iteration allowed is no convergence shown.
  if (in.Limits.MaxLoadSteps <= 0) {
    out.Status = kRunStatusToleranceNotMet;
    return;
  }
  // The beam part is assembled once, in the first iteration; the later ones
  // change the spring diagonal alone where the formulation allows it. The
  // load vector's head coupling reads no spring entry, so it stays too.
  PrepareSpringDiagonal(in.Pile, in.BendingStiffness, in.PileHeadCondition, work.Springs);
  // The iteration that ends it when nothing else does: the cap, or the
  // caller's own limit when that is smaller.
  const int limit = std::min(kLoadStepIterationCap, in.Limits.MaxLoadSteps);
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  work.Cycles.Start(n, limit);
  for (int k = 1;; ++k) {
    ++hooks.LoadStepIterations;
    if (k == 1) {
      curves.SelectDirections(u, 2);
      EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, y, tangent,
                              secant);
      AssembleLoadStepSystem(in, tangent, work);
    } else {
      for (int r = 0; r < count; ++r) work.Previous[At(r)] = u[At(r)];
    }
    if (!SolveLoadStepSystem(rhs, x, out, work, n)) return;

    for (int i = 0; i < nodes; ++i) y[At(i)] = x[At(2 * i)];
    // Each node's secant on the side of the solution just found: one taken
    // from the side it stood on before would leave the next solution where
    // this one is, in balance with a curve the node has left.
    const int turned = curves.SelectDirectionsCountingTurns(x, 2);
    EvaluateNodeSoilSecants(n, curves, in.ElementDiameter, in.BendingStiffness, y, secant);
    if (work.Springs.Usable) {
      UpdateSpringDiagonal(in.Pile, work.Springs, secant, work.Stiffness);
    } else {
      AssembleLoadStepSystem(in, secant, work);
    }

    for (int r = 0; r < count; ++r) u[At(r)] = x[At(r)];
    const double size = VectorNorm(u, count);
    const double change = size <= kNegligibleNorm ? 0.0 : NormOfDifference(u, work.Previous, count);
    const double rho = size <= kNegligibleNorm ? 0.0 : change / size;
    const double largest = LargestDeflection(u, nodes);

    // Converged only on the sides it was solved on, and in balance.
    const bool settled = turned == 0 && rho <= in.Limits.ConvergenceTolerance &&
                         StateBalances(LoadPhaseBalanceOf(in, u), in.Limits.ConvergenceTolerance,
                                       BalanceScratchOf(work, n));
    if (EndSecantIteration(in.Limits, k, settled ? rho : kUnsettled, largest, out)) return;
    // The state the next iteration starts from: this solution and the
    // secants its matrix has just been made of.
    if (hooks.EndCycles && work.Cycles.Ends(k, u, secant)) {
      ++hooks.CyclesEnded;
      out.Status = kRunStatusToleranceNotMet;
      return;
    }
    if (k >= in.Limits.MaxLoadSteps) {
      out.Status = kRunStatusToleranceNotMet;
      return;
    }
  }
}

}  // namespace

bool SolveLoadStepSystem(std::span<const double> rhs, std::span<double> result, LoadStepOutput& out,
                         LoadStepWorkspace& work, int elementCount) {
  const EquationSolveResult solved =
      SolveSkylineSystem(work.Stiffness, rhs, result, elementCount, work.Solve);
  if (solved.Solved()) return true;
  out.Solve = solved;
  out.Status = kRunStatusStructuralInstability;
  return false;
}

bool EndSecantIteration(const IterationLimits& limits, int k, double changeRatio,
                        double largestDeflection, LoadStepOutput& out) {
  if (changeRatio <= limits.ConvergenceTolerance) {
    out.Status = kRunStatusLoadStepConverged;
    out.StepCount = k;
    return true;
  }
  if (k == kLoadStepIterationCap) {
    out.Status = kRunStatusToleranceNotMet;
    return true;
  }
  if (largestDeflection >= limits.MaxDeflection) {
    out.Status = kRunStatusMaxDeflectionExceeded;
    return true;
  }
  return false;
}

void AssembleLoadStepSystem(const LoadStepInput& in, std::span<const double> springModulus,
                            LoadStepWorkspace& work) {
  HeadCoupling coupling;
  AssembleStiffnessAndHeadCoupling(in.Pile, in.BendingStiffness, springModulus,
                                   in.PileHeadCondition, in.HeadValue1, in.HeadValue2,
                                   work.Stiffness, coupling);
  AddHeadCoupling(in.Pile.ElementCount, in.AppliedLoads, coupling, work.LoadVector);
}

PyCurveSetSoilCurves SoilCurvesOf(const PileNodeCurves& curves, int elementCount) {
  return PyCurveSetSoilCurves(elementCount, curves.LoadCycle, curves.Positive, curves.Negative,
                              curves.PMultiplier);
}

void StepArrays::Clear() const {
  for (double& v : Step1) v = 0.0;
  for (double& v : Step2) v = 0.0;
  for (double& v : Step3) v = 0.0;
}

void IterateLoadStep(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work) {
  BeginLoadStep(in, out, work);
  const int n = in.Pile.ElementCount;
  double movementSize = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double ys = in.SoilMovement[At(2 * i)];
    movementSize = movementSize + ys * ys;
  }
  movementSize = std::sqrt(movementSize);

  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  RunLoadPhase(in, out, work, curves);
  // The soil can only be moved under a pile that carries its load.
  if (out.Status != kRunStatusLoadStepConverged) return;
  if (movementSize <= kNegligibleNorm) return;
  RunSoilMovementStages(in, out, work, curves);
  // The movement may carry the pile past the bound the load phase was held to.
  if (out.Status == kRunStatusLoadStepConverged &&
      LargestDeflection(out.Displacement, n + 1) >= in.Limits.MaxDeflection)
    out.Status = kRunStatusMaxDeflectionExceeded;
}

void IterateLoadStepWithoutSoilMovement(const LoadStepInput& in, LoadStepOutput& out,
                                        LoadStepWorkspace& work) {
  BeginLoadStep(in, out, work);
  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, in.Pile.ElementCount);
  RunLoadPhase(in, out, work, curves);
}

}  // namespace quelmar
