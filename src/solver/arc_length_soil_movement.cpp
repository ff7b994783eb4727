/*
 * Drives a pile from zero displacement towards the full reference load, with the soil springs
 * following the deflection relative to the moved soil. Each pass evaluates the springs at u,
 * assembles the stiffness, iterates one arc-length step into workspace buffers and copies its
 * result back into u. The input and output bindings are made once before the loop and view those
 * same arrays, so a step sees the updated values without rebinding. The loop is left only through
 * its returns.
 */
#include "solver/arc_length_soil_movement.h"

#include "solver/arc_length_sequence.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

void RunSoilMovementLoadSteps(const SoilMovementLoadStepInput& in, SoilMovementLoadStepOutput& out,
                              SoilMovementLoadStepWorkspace& work,
                              LoadStepSequenceProgress& progress) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const std::span<double> u = out.Displacement.first(At(count));
  BeginSequenceOutput(out);
  for (int r = 0; r < count; ++r) {
    u[At(r)] = 0.0;
    work.BaseDisplacement[At(r)] = 0.0;
  }
  for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = 0.0;
  for (int e = 0; e < n; ++e) out.SpringStiffness[At(e)] = in.BendingStiffness[At(e)];
  if (in.MaxLoadSteps <= 0) return;
  // Nothing to carry: the pile stays where it is.
  const double loadSize = VectorNorm(in.ReferenceLoad, count);
  if (!(loadSize > 0.0)) {
    out.Status = kRunStatusLoadStepConverged;
    return;
  }

  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  const auto [y, kt, internal, scratch] = SequenceViewsOf(work, count, nodes);
  const std::span<const double> springEi = out.SpringStiffness.first(At(n));

  ArcLengthStepInput arc = BindArcLengthStepInput(in, work, &curves, u, count);
  arc.AssemblyStiffness = in.BendingStiffness;
  arc.SpringStiffness = springEi;
  arc.StartTangent = &work.Stiffness;

  ArcLengthStepOutput step = BindArcLengthStepOutput(work, internal, count, nodes);

  double lambda = 0.0;
  double arcLength = 0.0;
  double maxArcLength = 0.0;
  int stalled = 0;  // steps whose load factor did not rise, never reset
  int falling = 0;  // steps in a row whose load factor fell
  const SequenceEndTests ends{in.Tolerance, in.MaxLoadSteps, in.MaxDeflection, kStalledStepLimit};
  for (int j = 1;; ++j) {
    if (j == 1) {
      for (int r = 0; r < count; ++r) work.PreviousIncrement[At(r)] = 0.0;
    }
    // The springs, and the side of each curve, follow the deflection of the
    // pile relative to the moved soil.
    for (int i = 0; i < nodes; ++i) y[At(i)] = u[At(2 * i)] - in.SoilDisplacement[At(2 * i)];
    curves.SelectDirections(y, 1);
    EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, springEi, y, kt, out.SecantModulus);
    AssembleGlobalStiffness(in.Pile, in.BendingStiffness, kt, in.PileHeadCondition, work.Stiffness);
    // Has to follow the first assembly, since it solves with work.Stiffness to get the arc length.
    if (j == 1 && !StartArcLengthSequence(in, work, out, n, arcLength, maxArcLength)) return;
    // The start tangent of the step is the matrix just assembled.
    arc.StartLoadFactor = lambda;
    arc.ArcLength = arcLength;
    arc.MaxArcLength = maxArcLength;
    IterateArcLengthStep(arc, step, work.Arc);
    out.Status = step.Status;
    // Leaving before the hand-over keeps u and the per-step records as the previous step left
    // them.
    if (step.Status == kRunStatusStructuralInstability) {
      out.Solve = step.Solve;
      return;
    }

    const double lambdaStart = lambda;
    lambda = step.LoadFactor;
    TakeArcLengthStep(step, lambdaStart, u, work.PreviousIncrement, out.SecantModulus, count, nodes,
                      falling);
    // An unchanged load factor counts as stalled too, and the count is a total over the sequence,
    // not a run.
    if (lambda <= lambdaStart) stalled = stalled + 1;
    // From the fifth stalled step on, a proposed length of 0.4 is used as 0.2; the bound
    // maxArcLength stays as it was.
    arcLength =
        stalled >= kStalledStepsBeforeHalving ? step.NextArcLength / 2.0 : step.NextArcLength;

    RecordStep(out.LoadFactor, out.HeadDeflection, out.HeadRotation, j, lambda, u);
    if (in.AllElastic == 1)
      progress.ShowLoadCaseProgress(in.LoadCaseNumber, in.StageNumber, 0, j, lambda, out.Status,
                                    in.AllElastic);

    double rho = 0.0;
    // Measured against the full F, not lambda times F: an internal force of 0.9 F gives 0.1, so a
    // balanced partial load does not end the sequence at a small tolerance.
    ComputeResidualRatio(n, internal, in.ReferenceLoad, scratch, 1.0, rho);
    const double largest = LargestDeflection(u, nodes);
    progress.ShowRunningSummary(largest, rho);

    const RunStatus end = SequenceEndStatus(ends, j, rho, falling, stalled, largest);
    if (end != kRunStatusNone) {
      out.Status = end;
      // Other endings leave StepsUsed at the 1 set by BeginSequenceOutput.
      if (end == kRunStatusLoadStepConverged) out.StepsUsed = j;
      return;
    }
  }
}

}  // namespace quelmar
