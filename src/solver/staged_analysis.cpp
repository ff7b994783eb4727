/*
 * Raises the load on a pile tenth by tenth and hands each accumulated level to
 * RunNonlinearBendingLoadSteps. A pass of the stage loop takes the pile's deflection relative to
 * the moved soil, turns it into spring moduli and a load vector, and adds that vector to running
 * sums that form the reference load of the steps. The workspace carries the state from pass to
 * pass: the sums, the last converged displacement and its last increment. A stage that fails to
 * converge ends the loop, and its status becomes the result.
 */
#include "solver/staged_analysis.h"

#include "solver/arc_length_sequence.h"
#include "solver/load_vector.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Must stay the reciprocal of kLoadStageCount: after the last stage the load fractions have to add
// up to the whole load and part * s has to reach the whole soil movement.
constexpr double kStageFraction = 0.1;  // 1 / kLoadStageCount

}  // namespace

void AnalyzeLoadCaseInStages(const LoadCaseInput& in, const StagedAnalysisSettings& settings,
                             StagedAnalysisOutput& out, StagedAnalysisWorkspace& work,
                             LoadStepSequenceProgress& progress) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  BeginSequenceOutput(out);
  // Stage 1 adds to the sums and starts from the previous displacement and increment, so values
  // left in the workspace by an earlier load case would enter this one.
  for (int r = 0; r < count; ++r) {
    out.Displacement[At(r)] = 0.0;
    work.AccumulatedLoad[At(r)] = 0.0;
    work.AccumulatedSpringForce[At(r)] = 0.0;
    work.PreviousDisplacement[At(r)] = 0.0;
    work.PreviousIncrement[At(r)] = 0.0;
  }
  for (int e = 0; e < n; ++e) out.BendingStiffness[At(e)] = 0.0;
  for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = 0.0;

  // One tenth of every applied load enters each stage; the load vector's own
  // assembly sees one tenth of the axial force too, the load steps all of it.
  const double h1 = kStageFraction * in.HeadValue1;
  const double h2 = kStageFraction * in.HeadValue2;
  // A copy, so in.Pile keeps the full axial force that steps.Pile takes below; its spans still
  // view the caller's arrays.
  PileStructure stagePile = in.Pile;
  stagePile.AxialForce = kStageFraction * in.Pile.AxialForce;
  const std::span<double> stageForce(work.StageForce.data(), At(nodes));
  const std::span<double> stageMoment(work.StageMoment.data(), At(nodes));
  const std::span<double> stageMovement(work.StageSoilMovement.data(), At(nodes));
  for (int i = 0; i < nodes; ++i) {
    stageForce[At(i)] = in.NodeForce[At(i)] * kStageFraction;
    stageMoment[At(i)] = in.NodeMoment[At(i)] * kStageFraction;
    stageMovement[At(i)] = in.SoilMovement[At(i)] * kStageFraction;
  }

  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> kt(work.TangentModulus.data(), At(nodes));
  const std::span<double> ks(work.SecantModulus.data(), At(nodes));
  const std::span<double> pu(work.UltimateResistance.data(), At(nodes));
  const std::span<double> load(work.StageLoad.data(), At(count));
  const std::span<double> springForce(work.StageSpringForce.data(), At(count));
  const std::span<double> reference(work.StageReference.data(), At(count));
  const std::span<double> movement(work.StageMovement.data(), At(count));
  const std::span<double> previousMovement(work.PreviousStageMovement.data(), At(count));

  NonlinearBendingLoadStepInput steps;
  steps.LoadCaseNumber = in.LoadCaseNumber;
  steps.MaxLoadSteps = in.Limits.MaxLoadSteps;
  steps.BendingIterationLimit = settings.BendingIterationLimit;
  steps.ArcIterationLimit = settings.ArcIterationLimit;
  steps.InitialStepFactor = settings.InitialStepFactor;
  steps.ArcLengthLimitFactor = settings.ArcLengthLimitFactor;
  steps.ArcTolerance = settings.ArcTolerance;
  steps.Tolerance = in.Limits.ConvergenceTolerance;
  steps.MaxDeflection = in.Limits.MaxDeflection;
  steps.Pile = in.Pile;
  steps.ElementDiameter = in.ElementDiameter;
  steps.Sections = in.Sections;
  steps.AllElastic = in.AllElastic;
  steps.Curves = in.Curves;
  steps.PileHeadCondition = in.PileHeadCondition;
  // The spans from here on view arrays that the stage loop rewrites in place, so the load steps
  // see each stage's values without reassignment.
  steps.ReferenceLoad = reference;
  steps.SoilDisplacement = movement;
  steps.BaseDisplacement = std::span<const double>(work.PreviousDisplacement.data(), At(count));
  steps.DirectionDisplacement = previousMovement;
  steps.PreviousIncrement = std::span<const double>(work.PreviousIncrement.data(), At(count));

  NonlinearBendingLoadStepOutput stepOut;
  stepOut.LoadFactor = out.LoadFactor;
  stepOut.HeadDeflection = out.HeadDeflection;
  stepOut.HeadRotation = out.HeadRotation;
  stepOut.Displacement = out.Displacement;
  stepOut.BendingStiffness = out.BendingStiffness;
  stepOut.SecantModulus = out.SecantModulus;
  stepOut.LastIncrement = std::span<double>(work.LastIncrement.data(), At(count));

  RunStatus status = kRunStatusNone;
  for (int s = 1; s <= kLoadStageCount; ++s) {
    for (int i = 0; i < nodes; ++i) {
      // For a soil movement of 0.05, part is 0.005: stage 3 sets movement to 0.015 and
      // previousMovement to 0.010. The odd slots are rotations, which the soil does not prescribe.
      const double part = kStageFraction * in.SoilMovement[At(i)];
      movement[At(2 * i)] = part * s;
      movement[At(2 * i + 1)] = 0.0;
      previousMovement[At(2 * i)] = part * (s - 1);
      previousMovement[At(2 * i + 1)] = 0.0;
    }
    for (int i = 0; i < nodes; ++i) {
      // Springs respond to pile minus soil: a pile at 0.012 with the soil at 0.015 gives y =
      // -0.003. Stage 1 has no converged displacement yet and evaluates the springs at zero
      // instead of at minus the first movement.
      y[At(i)] = s == 1 ? 0.0 : work.PreviousDisplacement[At(2 * i)] - movement[At(2 * i)];
    }
    // Each node's curve on the side it has moved to, as in the load steps.
    curves.SelectDirections(y, 1);
    EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.Sections.ElasticEI, y, kt, ks);
    for (int i = 0; i < nodes; ++i) pu[At(i)] = curves.Set(i + 1).UltimateResistance;
    BuildLoadVector(stagePile, ks, kt, in.Sections.ElasticEI, in.PileHeadCondition, stageForce,
                    stageMoment, stageMovement, h1, h2, pu, springForce, load, work.LoadVectorWork);
    for (int r = 0; r < count; ++r) {
      // Earlier stages are not recomputed: in stage 3 the reference is the sum of three load
      // vectors, each formed with the moduli of its own stage.
      work.AccumulatedLoad[At(r)] = work.AccumulatedLoad[At(r)] + load[At(r)];
      work.AccumulatedSpringForce[At(r)] = work.AccumulatedSpringForce[At(r)] + springForce[At(r)];
      reference[At(r)] = work.AccumulatedLoad[At(r)] + work.AccumulatedSpringForce[At(r)];
    }
    // Nothing left to carry: neither loads nor a soil movement.
    if (VectorNorm(reference, count) <= in.Limits.ConvergenceTolerance) {
      // Counts as success below; the displacement stays that of the previous stage, or zero when
      // stage 1 is already empty.
      status = kRunStatusStageEmpty;
      break;
    }

    steps.StageNumber = s;
    RunNonlinearBendingLoadSteps(steps, stepOut, work.Steps, progress);
    status = stepOut.Status;
    // Taken over before the status check, so a failing stage still reports its own step count and
    // solve result.
    out.StepsUsed = stepOut.StepsUsed;
    out.Solve = stepOut.Solve;
    if (status != kRunStatusLoadStepConverged) break;
    for (int r = 0; r < count; ++r) {
      // Reached only after convergence. The copy is needed because stepOut.Displacement is the
      // same memory as out.Displacement, which the next stage's load steps write again.
      work.PreviousDisplacement[At(r)] = out.Displacement[At(r)];
      work.PreviousIncrement[At(r)] = stepOut.LastIncrement[At(r)];
    }
  }
  // Only a stage that carried its load, or had none, leads to success.
  out.Status = (status == kRunStatusLoadStepConverged || status == kRunStatusStageEmpty)
                   ? kRunStatusSuccessful
                   : status;
}

}  // namespace quelmar
