/*
 * Supplies the bookkeeping around an arc-length step: a linear solve sets the first arc length, a
 * step's end state is copied into the start state of the next, and the end tests decide whether to
 * go on. Nothing is kept here between calls; the caller owns the vectors and counters.
 * TakeArcLengthStep has to run before SequenceEndStatus, which judges the `falling` count it
 * updates.
 */
#include "solver/arc_length_sequence.h"

#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

void Record(std::span<double> values, int step, double value) {
  // Step 1 goes to entry 0; an array of 3 entries keeps steps 1 to 3 and drops step 4 silently.
  if (step >= 1 && At(step - 1) < values.size()) values[At(step - 1)] = value;
}

}  // namespace

EquationSolveResult StartArcLength(const GlobalStiffnessMatrix& k,
                                   std::span<const double> reference, std::span<double> first,
                                   int elementCount, BandedSolveWork& solve, double initialFactor,
                                   double limitFactor, double& arcLength, double& maxArcLength) {
  const EquationSolveResult solved = SolveSkylineSystem(k, reference, first, elementCount, solve);
  if (!solved.Solved()) return solved;
  // A solution of norm 0.02 with factors 0.1 and 10 gives an arc length of 0.002 and a bound of
  // 0.02.
  arcLength = VectorNorm(first, 2 * elementCount + 2) * initialFactor;
  maxArcLength = limitFactor * arcLength;
  return solved;
}

void TakeArcLengthStep(const ArcLengthStepOutput& step, double lambdaStart,
                       std::span<double> displacement, std::span<double> previousIncrement,
                       std::span<double> secantModulus, int count, int nodes, int& falling) {
  for (int r = 0; r < count; ++r) {
    displacement[At(r)] = step.Displacement[At(r)];
    previousIncrement[At(r)] = step.Increment[At(r)];
  }
  for (int i = 0; i < nodes; ++i) secantModulus[At(i)] = step.SecantModulus[At(i)];
  // A load factor equal to its start, not flagged as fallen, leaves the count alone.
  if (step.LoadFell == 1) {
    falling = falling + 1;
  } else if (step.LoadFactor > lambdaStart) {
    falling = 0;
  }
}

void ClearStepRecords(std::span<double> loadFactor, std::span<double> headDeflection,
                      std::span<double> headRotation) {
  for (double& v : loadFactor) v = 0.0;
  for (double& v : headDeflection) v = 0.0;
  for (double& v : headRotation) v = 0.0;
}

void RecordStep(std::span<double> loadFactor, std::span<double> headDeflection,
                std::span<double> headRotation, int step, double lambda,
                std::span<const double> displacement) {
  Record(loadFactor, step, lambda);
  Record(headDeflection, step, displacement[0]);
  Record(headRotation, step, displacement[1]);
}

RunStatus SequenceEndStatus(const SequenceEndTests& tests, int step, double residualRatio,
                            int falling, int stalled, double largestDeflection) {
  // Tested first, so a sequence that converges on its last allowed step still counts as converged.
  if (residualRatio <= tests.Tolerance) return kRunStatusLoadStepConverged;
  if (step >= tests.MaxLoadSteps) return kRunStatusToleranceNotMet;
  if (falling > kFallingStepLimit) return kRunStatusLoadAdvanceProblem;
  if (tests.StalledLimit >= 0 && stalled > tests.StalledLimit)
    return kRunStatusStructuralInstability;
  if (largestDeflection >= tests.MaxDeflection) return kRunStatusMaxDeflectionExceeded;
  return kRunStatusNone;
}

}  // namespace quelmar
