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

// The step input fields that both sequences take from their own input as
// they stand (the pile, the curves, the head condition, the arc tolerance and
// iteration limit, F and d_g); the caller binds the rest.
template <class SequenceInput>
ArcLengthStepInput BindArcLengthStepInput(const SequenceInput& in, const NodeSoilCurves* curves) {
  ArcLengthStepInput arc;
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
