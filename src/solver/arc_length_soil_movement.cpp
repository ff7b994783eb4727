#include "solver/arc_length_soil_movement.h"

#include <cmath>

#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

void Record(std::span<double> values, int step, double value) {
  if (step >= 1 && At(step - 1) < values.size()) values[At(step - 1)] = value;
}

// The bound is on deflections, as in the load-step iteration: rotations are
// slopes, not lengths.
double LargestDeflection(std::span<const double> u, int nodes) {
  double largest = 0.0;
  for (int i = 0; i < nodes; ++i) {
    const double d = std::fabs(u[At(2 * i)]);
    if (d > largest) largest = d;
  }
  return largest;
}

}  // namespace

void RunSoilMovementLoadSteps(const SoilMovementLoadStepInput& in,
                              SoilMovementLoadStepOutput& out,
                              SoilMovementLoadStepWorkspace& work,
                              LoadStepSequenceProgress& progress) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const std::span<double> u = out.Displacement.first(At(count));
  for (double& v : out.LoadFactor) v = 0.0;
  for (double& v : out.HeadDeflection) v = 0.0;
  for (double& v : out.HeadRotation) v = 0.0;
  for (int r = 0; r < count; ++r) {
    u[At(r)] = 0.0;
    work.BaseDisplacement[At(r)] = 0.0;
  }
  for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = 0.0;
  for (int e = 0; e < n; ++e) out.SpringStiffness[At(e)] = in.BendingStiffness[At(e)];
  out.Status = kRunStatusNone;
  out.StepsUsed = 1;
  out.Solve = EquationSolveResult{};
  if (in.MaxLoadSteps <= 0) return;
  // Nothing to carry: the pile stays where it is.
  const double loadSize = VectorNorm(in.ReferenceLoad, count);
  if (!(loadSize > 0.0)) {
    out.Status = kRunStatusLoadStepConverged;
    return;
  }

  PyCurveSetSoilCurves curves(n, in.Curves.LoadCycle, in.Curves.Positive, in.Curves.Negative,
                              in.Curves.PMultiplier);
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> kt(work.TangentModulus.data(), At(nodes));
  const std::span<double> internal(work.InternalForce.data(), At(count));
  const std::span<double> scratch(work.Work.data(), At(count));
  const std::span<const double> springEi = out.SpringStiffness.first(At(n));

  ArcLengthStepInput arc;
  arc.Pile = in.Pile;
  arc.ElementDiameter = in.ElementDiameter;
  arc.AssemblyStiffness = in.BendingStiffness;
  arc.SpringStiffness = springEi;
  arc.Curves = &curves;
  arc.PileHeadCondition = in.PileHeadCondition;
  arc.Tolerance = in.ArcTolerance;
  arc.IterationLimit = in.ArcIterationLimit;
  arc.ReferenceLoad = in.ReferenceLoad;
  arc.BaseDisplacement = std::span<const double>(work.BaseDisplacement.data(), At(count));
  arc.SoilDisplacement = in.SoilDisplacement;
  arc.StartDisplacement = u;
  arc.PreviousIncrement = std::span<const double>(work.PreviousIncrement.data(), At(count));
  arc.StartTangent = &work.Stiffness;

  ArcLengthStepOutput step;
  step.Displacement = std::span<double>(work.StepDisplacement.data(), At(count));
  step.Increment = std::span<double>(work.StepIncrement.data(), At(count));
  step.Tangent = &work.EndTangent;
  step.TangentModulus = std::span<double>(work.StepTangent.data(), At(nodes));
  step.SecantModulus = std::span<double>(work.StepSecant.data(), At(nodes));
  step.InternalForce = internal;

  double lambda = 0.0;
  double arcLength = 0.0;
  double maxArcLength = 0.0;
  int stalled = 0;  // steps whose load factor did not rise, never reset
  int falling = 0;  // steps in a row whose load factor fell
  for (int j = 1;; ++j) {
    if (j == 1) {
      for (int r = 0; r < count; ++r) work.PreviousIncrement[At(r)] = 0.0;
    }
    // The springs, and the side of each curve, follow the deflection of the
    // pile relative to the moved soil.
    for (int i = 0; i < nodes; ++i)
      y[At(i)] = u[At(2 * i)] - in.SoilDisplacement[At(2 * i)];
    curves.SelectDirections(y, 1);
    EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, springEi, y, kt, out.SecantModulus);
    AssembleGlobalStiffness(in.Pile, in.BendingStiffness, kt, in.PileHeadCondition,
                            work.Stiffness);
    if (j == 1) {
      const std::span<double> first(work.FirstSolution.data(), At(count));
      const EquationSolveResult solved =
          SolveSkylineSystem(work.Stiffness, in.ReferenceLoad, first, n, work.Solve);
      if (!solved.Solved()) {
        out.Solve = solved;
        out.Status = kRunStatusStructuralInstability;
        return;
      }
      arcLength = VectorNorm(first, count) * in.InitialStepFactor;
      maxArcLength = in.ArcLengthLimitFactor * arcLength;
    }
    // The start tangent of the step is the matrix just assembled.
    arc.StartLoadFactor = lambda;
    arc.ArcLength = arcLength;
    arc.MaxArcLength = maxArcLength;
    IterateArcLengthStep(arc, step, work.Arc);
    out.Status = step.Status;
    if (step.Status == kRunStatusStructuralInstability) {
      out.Solve = step.Solve;
      return;
    }

    const double lambdaStart = lambda;
    lambda = step.LoadFactor;
    for (int r = 0; r < count; ++r) {
      u[At(r)] = step.Displacement[At(r)];
      work.PreviousIncrement[At(r)] = step.Increment[At(r)];
    }
    for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = step.SecantModulus[At(i)];

    if (lambda <= lambdaStart) stalled = stalled + 1;
    if (step.LoadFell == 1) {
      falling = falling + 1;
    } else if (lambda > lambdaStart) {
      falling = 0;
    }
    arcLength = stalled >= kStalledStepsBeforeHalving ? step.NextArcLength / 2.0
                                                      : step.NextArcLength;

    Record(out.LoadFactor, j, lambda);
    Record(out.HeadDeflection, j, u[0]);
    Record(out.HeadRotation, j, u[1]);
    if (in.AllElastic == 1)
      progress.ShowLoadCaseProgress(in.LoadCaseNumber, in.StageNumber, 0, j, lambda, out.Status,
                                    in.AllElastic);

    double rho = 0.0;
    ComputeResidualRatio(n, internal, in.ReferenceLoad, scratch, 1.0, rho);
    const double largest = LargestDeflection(u, nodes);
    progress.ShowRunningSummary(largest, rho);

    if (rho <= in.Tolerance) {
      out.Status = kRunStatusLoadStepConverged;
      out.StepsUsed = j;
      return;
    }
    if (j >= in.MaxLoadSteps) {
      out.Status = kRunStatusToleranceNotMet;
      return;
    }
    if (falling > kFallingStepLimit) {
      out.Status = kRunStatusLoadAdvanceProblem;
      return;
    }
    if (stalled > kStalledStepLimit) {
      out.Status = kRunStatusStructuralInstability;
      return;
    }
    if (largest >= in.MaxDeflection) {
      out.Status = kRunStatusMaxDeflectionExceeded;
      return;
    }
  }
}

}  // namespace quelmar
