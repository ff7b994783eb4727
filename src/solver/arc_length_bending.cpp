#include "solver/arc_length_bending.h"

#include "kit/base/min_max.h"
#include "solver/arc_length_sequence.h"
#include "solver/spring_forces.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Above this load factor the arc steps aim at the full load.
constexpr double kFullLoadApproach = 0.95;

}  // namespace

void RunNonlinearBendingLoadSteps(const NonlinearBendingLoadStepInput& in,
                                  NonlinearBendingLoadStepOutput& out,
                                  NonlinearBendingLoadStepWorkspace& work,
                                  LoadStepSequenceProgress& progress) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  BeginSequenceOutput(out);
  // Work copies first: the caller may hand an output as an input too.
  for (int r = 0; r < count; ++r) {
    work.BaseDisplacement[At(r)] = in.BaseDisplacement[At(r)];
    work.PreviousIncrement[At(r)] = in.PreviousIncrement[At(r)];
    work.Displacement[At(r)] = 0.0;
  }
  for (int r = 0; r < count; ++r) {
    out.Displacement[At(r)] = 0.0;
    out.LastIncrement[At(r)] = 0.0;
  }
  for (int e = 0; e < n; ++e) out.BendingStiffness[At(e)] = 0.0;
  for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = 0.0;

  const std::span<double> u(work.Displacement.data(), At(count));
  const std::span<const double> base(work.BaseDisplacement.data(), At(count));
  if (!(VectorNorm(in.ReferenceLoad, count) > 0.0)) {
    // Nothing to carry: the pile stays where it is.
    for (int r = 0; r < count; ++r) out.Displacement[At(r)] = base[At(r)];
    out.Status = kRunStatusLoadStepConverged;
    return;
  }

  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  const auto [y, kt, internal, scratch] = SequenceViewsOf(work, count, nodes);
  const std::span<double> total(work.Total.data(), At(count));
  const std::span<double> eiStep = out.BendingStiffness.first(At(n));
  const std::span<double> eiCurrent(work.CurrentStiffness.data(), At(n));
  const std::span<double> eiNew(work.NewStiffness.data(), At(n));
  const std::span<const double> elasticEi = in.Sections.ElasticEI;

  ArcLengthStepInput arc = BindArcLengthStepInput(in, work, &curves, u, count);
  arc.SpringStiffness = elasticEi;
  arc.StartTangent = &work.Tangent;

  ArcLengthStepOutput step = BindArcLengthStepOutput(work, internal, count, nodes);

  double lambda = 0.0;
  double arcLength = 0.0;
  double maxArcLength = 0.0;
  int falling = 0;        // steps in a row whose load factor fell
  int passes = 0;         // bending passes of the current step
  double lastRise = 0.0;  // load gained by the last step that gained any
  // A bending stiffness settled more loosely than the load would leave the
  // result that far from the pile's equilibrium, whatever the load matched.
  const double passTolerance = TakeSmaller(kBendingPassTolerance, in.Tolerance);
  const SequenceEndTests ends{in.Tolerance, in.MaxLoadSteps, in.MaxDeflection};
  for (int j = 1;; ++j) {
    for (int i = 0; i < nodes; ++i)
      y[At(i)] = u[At(2 * i)] + base[At(2 * i)] - in.DirectionDisplacement[At(2 * i)];
    curves.SelectDirections(y, 1);
    EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, elasticEi, y, kt, out.SecantModulus);
    // The pile bends by its total displacement d_b + u, not by what this
    // call adds to it.
    for (int r = 0; r < count; ++r) total[At(r)] = base[At(r)] + u[At(r)];
    ComputePileSecantBendingStiffness(in.Pile, in.Sections, total, eiStep);
    AssembleGlobalStiffness(in.Pile, eiStep, kt, in.PileHeadCondition, work.Stiffness);
    if (j == 1 && !StartArcLengthSequence(in, work, out, n, arcLength, maxArcLength)) return;
    arc.StartLoadFactor = lambda;
    arc.ArcLength = arcLength;
    arc.MaxArcLength = maxArcLength;
    // Once less load remains than the last step gained, the last step goes
    // to the full load itself: an arc length extrapolated to it can be too
    // short for the correction a re-evaluated bending stiffness needs, and
    // every halving then makes it shorter still. It must meet the sequence's
    // own tolerance, or the sequence would never end there.
    const bool toFullLoad = lambda > kFullLoadApproach && 1.0 - lambda <= lastRise;
    arc.Tolerance = toFullLoad ? TakeSmaller(in.ArcTolerance, in.Tolerance) : in.ArcTolerance;
    auto takeStep = [&]() {
      if (toFullLoad)
        IterateFullLoadStep(arc, step, work.Arc);
      else
        IterateArcLengthStep(arc, step, work.Arc);
    };

    if (in.AllElastic == 1) {
      work.Tangent = work.Stiffness;
      arc.AssemblyStiffness = eiStep;
      takeStep();
    } else {
      for (int e = 0; e < n; ++e) eiCurrent[At(e)] = eiStep[At(e)];
      arc.AssemblyStiffness = eiCurrent;
      for (passes = 1;; ++passes) {
        // Every pass starts from the same step-start state.
        AssembleGlobalStiffness(in.Pile, eiCurrent, kt, in.PileHeadCondition, work.Tangent);
        takeStep();
        // A refused step hands back its start: there is no new curvature to
        // learn from, and the next step tries again with half the arc length.
        if (step.Status != kRunStatusArcLengthStepConverged) break;
        for (int r = 0; r < count; ++r) total[At(r)] = base[At(r)] + step.Displacement[At(r)];
        ComputePileSecantBendingStiffness(in.Pile, in.Sections, total, eiNew);
        const double rhoBending = RelativeChange(eiNew, eiCurrent, n);
        if (rhoBending <= passTolerance) {
          for (int e = 0; e < n; ++e) eiStep[At(e)] = eiCurrent[At(e)];
          break;
        }
        if (passes >= in.BendingIterationLimit) {
          out.Status = kRunStatusBendingNotConverged;
          return;
        }
        progress.ShowNonlinearBendingProgress(in.LoadCaseNumber, passes, rhoBending,
                                              in.BendingIterationLimit);
        // Under-relaxed: a convex mix of two positive stiffnesses.
        for (int e = 0; e < n; ++e)
          eiCurrent[At(e)] = RelaxBendingStiffness(eiCurrent[At(e)], eiNew[At(e)]);
      }
    }
    out.Status = step.Status;
    if (step.Status == kRunStatusStructuralInstability) {
      out.Solve = step.Solve;
      return;
    }

    const double lambdaStart = lambda;
    lambda = step.LoadFactor;
    arcLength = step.NextArcLength;
    if (step.Status == kRunStatusArcLengthStepConverged && lambda > lambdaStart)
      lastRise = lambda - lambdaStart;
    // A refused step to the full load hands the approach back to the arc
    // steps, with half the arc length.
    if (toFullLoad && step.Status != kRunStatusArcLengthStepConverged) lastRise = 0.0;
    TakeArcLengthStep(step, lambdaStart, u, work.PreviousIncrement, out.SecantModulus, count, nodes,
                      falling);

    RecordStep(out.LoadFactor, out.HeadDeflection, out.HeadRotation, j, lambda, u);
    progress.ShowLoadCaseProgress(in.LoadCaseNumber, in.StageNumber, passes, j, lambda, out.Status,
                                  in.AllElastic);
    double rho = 0.0;
    ComputeResidualRatio(n, internal, in.ReferenceLoad, scratch, 1.0, rho);
    const double largest = LargestDeflection(u, nodes);
    progress.ShowRunningSummary(largest, lambda);

    const RunStatus end = SequenceEndStatus(ends, j, rho, falling, 0, largest);
    if (end == kRunStatusLoadStepConverged) {
      out.Status = end;
      for (int r = 0; r < count; ++r) {
        out.Displacement[At(r)] = base[At(r)] + u[At(r)];
        out.LastIncrement[At(r)] = work.PreviousIncrement[At(r)];
      }
      out.StepsUsed = j;
      return;
    }
    if (end != kRunStatusNone) {
      out.Status = end;
      return;
    }
    // No convergence in the longest sequence a call may make.
    if (j >= kLoadStepSequenceCap) {
      out.Status = kRunStatusToleranceNotMet;
      return;
    }
  }
}

}  // namespace quelmar
