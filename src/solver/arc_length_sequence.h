#pragma once
// Pieces of the arc-length load-step sequences (with soil movement, with
// nonlinear bending) that the sequences share: the binding of a step's output
// to the workspace, the first arc length, the hand-over from one step to the
// next and the per-step records.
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

// The first arc length, initialFactor x |K^-1 F| (the solution goes to
// `first`), and its bound, limitFactor times that. A failed factorization is
// returned and leaves both lengths unchanged.
EquationSolveResult StartArcLength(const GlobalStiffnessMatrix& k,
                                   std::span<const double> reference, std::span<double> first,
                                   int elementCount, BandedSolveWork& solve, double initialFactor,
                                   double limitFactor, double& arcLength, double& maxArcLength);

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

}  // namespace quelmar
