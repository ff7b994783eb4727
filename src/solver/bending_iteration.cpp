#include "solver/bending_iteration.h"

#include <algorithm>
#include <cmath>

#include "solver/load_vector.h"
#include "solver/movement_restart.h"
#include "solver/spring_forces.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The largest change of one element's stiffness, relative to its new value.
double LargestElementChange(std::span<const double> newEi, std::span<const double> ei, int n) {
  double largest = 0.0;
  for (int e = 0; e < n; ++e) {
    const double change = std::fabs(newEi[At(e)] - ei[At(e)]);
    largest = std::max(largest, RelativeChange(change, std::fabs(newEi[At(e)])));
  }
  return largest;
}

// The case ends with its load step's outcome.
void TakeLoadStepOutcome(const LoadStepOutput& stepOut, LoadCaseOutput& out) {
  out.Status = stepOut.Status;
  out.Solve = stepOut.Solve;
  out.SoilMovementStage = stepOut.SoilMovementStage;
  out.SoilMovementCarried = stepOut.SoilMovementCarried;
}

}  // namespace

bool CarriesSoilMovement(std::span<const double> nodeMovement, int nodes) {
  for (int i = 0; i < nodes; ++i)
    if (nodeMovement[At(i)] != 0.0) return true;
  return false;
}

void ComputePileSecantBendingStiffness(const PileStructure& pile, const PileBendingSections& s,
                                       std::span<const double> displacement,
                                       std::span<double> result) {
  ComputeSecantBendingStiffness(pile.ElementCount, pile.NodeDepth, s.ElasticEI, s.BendingOption,
                                s.PlasticMoment, s.MomentCurvatureCount, s.Curvature, s.Moment,
                                s.RowLength, displacement, result);
}

void IterateNonlinearBending(const LoadCaseInput& in, LoadCaseOutput& out, LoadCaseWorkspace& work,
                             SolverProgress& progress) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  for (int r = 0; r < count; ++r) {
    out.Displacement[At(r)] = 0.0;
    work.Latest[At(r)] = 0.0;
    work.Previous[At(r)] = 0.0;
  }
  for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = 0.0;
  for (int e = 0; e < n; ++e) out.BendingStiffness[At(e)] = 0.0;
  BeginIterationOutput(out);

  const std::span<double> ei = out.BendingStiffness.first(At(n));
  const std::span<double> latest(work.Latest.data(), At(count));
  const std::span<double> newEi(work.NewStiffness.data(), At(n));
  // Stiffnesses at zero curvature: elastic EI, or the initial slope of the
  // moment-curvature curve.
  ComputePileSecantBendingStiffness(in.Pile, in.Sections, out.Displacement.first(At(count)), ei);

  const std::span<double> applied(work.AppliedLoads.data(), At(count));
  BuildAppliedLoads(n, in.PileHeadCondition, in.NodeForce, in.NodeMoment, in.HeadValue1,
                    in.HeadValue2, applied);
  const std::span<double> movement(work.SoilMovement.data(), At(count));
  for (int i = 0; i < nodes; ++i) {
    movement[At(2 * i)] = in.SoilMovement[At(i)];
    movement[At(2 * i + 1)] = 0.0;
  }

  LoadStepInput step;
  step.Pile = in.Pile;
  step.ElementDiameter = in.ElementDiameter;
  step.BendingStiffness = ei;
  step.Curves = in.Curves;
  step.PileHeadCondition = in.PileHeadCondition;
  step.HeadValue1 = in.HeadValue1;
  step.HeadValue2 = in.HeadValue2;
  step.AppliedLoads = applied;
  step.SoilMovement = movement;
  step.Limits = in.Limits;

  LoadStepOutput stepOut;
  stepOut.SecantModulus = out.SecantModulus;
  stepOut.Steps = out.Steps;

  if (in.AllElastic == 1) {
    stepOut.Displacement = out.Displacement;
    IterateLoadStep(step, stepOut, work.Step);
    out.StepCount = stepOut.StepCount;
    TakeLoadStepOutcome(stepOut, out);
    return;
  }

  stepOut.Displacement = latest;
  const int limit = in.Limits.MaxLoadSteps;
  if (limit <= 0) {
    out.Status = kRunStatusBendingNotConverged;
    return;
  }
  double rhoU = 1.0;
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  work.Cycles.Start(n, limit);
  const bool carriesMovement = CarriesSoilMovement(in.SoilMovement, nodes);
  OuterLoadSteps loadSteps(carriesMovement);
  for (int k = 1;; ++k) {
    ++hooks.BendingIterations;
    // Under a soil movement an iteration after the first seeks the
    // movement's end from the last one's (movement_restart.h).
    loadSteps.Take(k, step, std::span<const double>(work.Previous.data(), At(count)), stepOut,
                   work.Step);
    out.StepCount = stepOut.StepCount;
    ComputePileSecantBendingStiffness(in.Pile, in.Sections, latest, newEi);
    // Measured against the new stiffnesses (a zero reference: all
    // stiffnesses zero, or no displacement at all).
    const double stiffnessChange = NormOfDifference(newEi, ei, n);
    const double stiffnessSize = VectorNorm(newEi, n);
    const double rhoEi = RelativeChange(stiffnessChange, stiffnessSize);
    double displacementChange = 0.0;
    double displacementReference = 0.0;
    if (k >= 2) {
      displacementChange = NormOfDifference(latest, work.Previous, count);
      displacementReference = VectorNorm(work.Previous, count);
      rhoU = RelativeChange(displacementChange, displacementReference);
    }
    // Stiffnesses taken from a pile that did not carry its load prove
    // nothing: the failure of the load step is the failure of the case.
    if (stepOut.Status != kRunStatusLoadStepConverged) {
      TakeLoadStepOutcome(stepOut, out);
      return;
    }
    const double tolerance = in.Limits.ConvergenceTolerance;
    // Under a soil movement the stiffnesses settle only when every element's
    // own stiffness does: the ratio over the whole pile is ruled by the stiff
    // elastic elements, and a yielding element whose stiffness still falls
    // by a share a hundred times the tolerance per iteration passes it.
    const bool stiffnessesSettled =
        rhoEi <= tolerance && (!carriesMovement || LargestElementChange(newEi, ei, n) <= tolerance);
    if ((stiffnessesSettled || rhoU <= tolerance) &&
        loadSteps.EndStands(step, stepOut, work.Step)) {
      for (int r = 0; r < count; ++r) out.Displacement[At(r)] = latest[At(r)];
      for (int e = 0; e < n; ++e) ei[At(e)] = newEi[At(e)];
      out.Status = kRunStatusSuccessful;
      return;
    }
    if (stiffnessesSettled || rhoU <= tolerance) {
      // A restarted end the stages from rest did not reach: on from theirs,
      // whole load steps from here (a state of the restarts is no state of
      // this iteration).
      if (stepOut.Status != kRunStatusLoadStepConverged) {
        TakeLoadStepOutcome(stepOut, out);
        return;
      }
      ComputePileSecantBendingStiffness(in.Pile, in.Sections, latest, newEi);
      work.Cycles.Start(n, limit);
    }
    // The state the next outer iteration starts from: the stiffnesses its
    // load step is solved with and the displacement its change is measured
    // from.
    if (hooks.EndCycles && work.Cycles.Ends(k, newEi, latest)) {
      ++hooks.CyclesEnded;
      out.Status = kRunStatusBendingNotConverged;
      return;
    }
    if (k >= limit) {
      out.Status = kRunStatusBendingNotConverged;
      return;
    }
    progress.ShowNonlinearBendingProgress(in.LoadCaseNumber, k, rhoEi, limit);
    for (int e = 0; e < n; ++e) ei[At(e)] = newEi[At(e)];
    for (int r = 0; r < count; ++r) work.Previous[At(r)] = latest[At(r)];
  }
}

}  // namespace quelmar
