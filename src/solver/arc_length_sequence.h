#pragma once
// Pieces of the arc-length load-step sequences (with soil movement, with
// nonlinear bending) that the sequences share: the binding of a step's input
// and output, the first arc length, the hand-over from one step to the next,
// the per-step records and the tests that end a sequence.
#include <span>

#include "solver/arc_length_iteration.h"
#include "solver/banded_solver.h"

namespace quelmar {

// The output of IterateArcLengthStep bound to the step arrays of a sequence
// workspace (StepDisplacement, StepIncrement, EndTangent, StepTangent,
// StepSecant) and to the given internal-force vector.
template <class Workspace>
ArcLengthStepOutput BindArcLengthStepOutput(Workspace& work, std::span<double> internalForce,
                                            int count, int nodes) {
  const auto size = [](int k) { return static_cast<std::size_t>(k); };
  ArcLengthStepOutput step;
  step.Displacement = std::span<double>(work.StepDisplacement.data(), size(count));
  step.Increment = std::span<double>(work.StepIncrement.data(), size(count));
  step.Tangent = &work.EndTangent;
  step.TangentModulus = std::span<double>(work.StepTangent.data(), size(nodes));
  step.SecantModulus = std::span<double>(work.StepSecant.data(), size(nodes));
  step.InternalForce = internalForce;
  return step;
}

// The step input fields that both sequences bind alike: from their own
// input as it stands (the pile, the curves, the head condition, the arc
// tolerance and iteration limit, F and d_g), from their workspace (d_b and
// the previous increment, `count` entries each) and u at the step start
// (`start`); the caller binds the rest.
template <class SequenceInput, class Workspace>
ArcLengthStepInput BindArcLengthStepInput(const SequenceInput& in, const Workspace& work,
                                          const NodeSoilCurves* curves,
                                          std::span<const double> start, int count) {
  const auto size = static_cast<std::size_t>(count);
  ArcLengthStepInput arc;
  arc.BaseDisplacement = std::span<const double>(work.BaseDisplacement.data(), size);
  arc.StartDisplacement = start;
  arc.PreviousIncrement = std::span<const double>(work.PreviousIncrement.data(), size);
  arc.Pile = in.Pile;
  arc.ElementDiameter = in.ElementDiameter;
  arc.Curves = curves;
  arc.PileHeadCondition = in.PileHeadCondition;
  arc.Tolerance = in.ArcTolerance;
  arc.IterationLimit = in.ArcIterationLimit;
  arc.ReferenceLoad = in.ReferenceLoad;
  arc.SoilDisplacement = in.SoilDisplacement;
  return arc;
}

// The views of a sequence workspace that every step uses: y and k_t of the
// `nodes` nodes, the internal force and a scratch vector of `count` entries.
struct ArcLengthSequenceViews {
  std::span<double> Deflection;
  std::span<double> TangentModulus;
  std::span<double> InternalForce;
  std::span<double> Scratch;
};
template <class Workspace>
ArcLengthSequenceViews SequenceViewsOf(Workspace& work, int count, int nodes) {
  const auto size = [](int k) { return static_cast<std::size_t>(k); };
  return {std::span<double>(work.Deflection.data(), size(nodes)),
          std::span<double>(work.TangentModulus.data(), size(nodes)),
          std::span<double>(work.InternalForce.data(), size(count)),
          std::span<double>(work.Work.data(), size(count))};
}

// The first arc length, initialFactor x |K^-1 F| (the solution goes to
// `first`), and its bound, limitFactor times that. A failed factorization is
// returned and leaves both lengths unchanged.
EquationSolveResult StartArcLength(const GlobalStiffnessMatrix& k,
                                   std::span<const double> reference, std::span<double> first,
                                   int elementCount, BandedSolveWork& solve, double initialFactor,
                                   double limitFactor, double& arcLength, double& maxArcLength);

// The first step of a sequence: the arc length and its bound from K just
// assembled in work.Stiffness. A pile that cannot be solved ends the sequence
// with structural instability and the failed pivot; false then.
template <class SequenceInput, class Workspace, class SequenceOutput>
bool StartArcLengthSequence(const SequenceInput& in, Workspace& work, SequenceOutput& out,
                            int elementCount, double& arcLength, double& maxArcLength) {
  const std::span<double> first(work.FirstSolution.data(),
                                static_cast<std::size_t>(2 * elementCount + 2));
  const EquationSolveResult solved =
      StartArcLength(work.Stiffness, in.ReferenceLoad, first, elementCount, work.Solve,
                     in.InitialStepFactor, in.ArcLengthLimitFactor, arcLength, maxArcLength);
  if (solved.Solved()) return true;
  out.Solve = solved;
  out.Status = kRunStatusStructuralInstability;
  return false;
}

// The end of a step becomes the start of the next: u and the previous
// increment from the step, the secant moduli out; a step whose load fell
// adds to `falling`, one whose load rose resets it.
void TakeArcLengthStep(const ArcLengthStepOutput& step, double lambdaStart,
                       std::span<double> displacement, std::span<double> previousIncrement,
                       std::span<double> secantModulus, int count, int nodes, int& falling);

// Per-step records: entry `step` (1-based) of each, where the arrays reach.
void ClearStepRecords(std::span<double> loadFactor, std::span<double> headDeflection,
                      std::span<double> headRotation);
void RecordStep(std::span<double> loadFactor, std::span<double> headDeflection,
                std::span<double> headRotation, int step, double lambda,
                std::span<const double> displacement);

// The start of a sequence's output: the per-step records cleared, no
// status, one step, no failed pivot.
template <class SequenceOutput>
void BeginSequenceOutput(SequenceOutput& out) {
  ClearStepRecords(out.LoadFactor, out.HeadDeflection, out.HeadRotation);
  out.Status = kRunStatusNone;
  out.StepsUsed = 1;
  out.Solve = EquationSolveResult{};
}

// How a sequence stands after step `step`, tested in this order: the
// residual ratio met (converged), the step budget spent, the load falling too
// many steps in a row, stalled steps past `stalledLimit` (when one is given),
// the largest deflection reached. kRunStatusNone: take another step.
struct SequenceEndTests {
  double Tolerance = 0.0;
  int MaxLoadSteps = 0;
  double MaxDeflection = 0.0;
  int StalledLimit = -1;  // below 0: stalled steps never end the sequence
};
RunStatus SequenceEndStatus(const SequenceEndTests& tests, int step, double residualRatio,
                            int falling, int stalled, double largestDeflection);

}  // namespace quelmar
