#pragma once
// Arc-length load stepping of the pile model with constant element bending
// stiffness and a prescribed soil displacement taken off the pile
// displacement wherever the soil springs are evaluated: the load factor runs
// from 0 towards the full reference load in steps of IterateArcLengthStep,
// the arc length of the first step being a fraction of the linear response.
// Once the load has repeatedly failed to rise, every proposed arc length is
// halved; a load that keeps falling or stops rising ends the sequence.
#include <span>

#include "solver/arc_length_iteration.h"
#include "solver/load_step_iteration.h"

namespace quelmar {

struct SoilMovementLoadStepInput {
  int LoadCaseNumber = 1;              // for the progress texts
  int StageNumber = 0;                 // shown as the soil-movement iteration number
  int MaxLoadSteps = 1500;             // also the length of the per-step outputs
  int ArcIterationLimit = 100;         // of one arc-length step
  double InitialStepFactor = 0.1;      // S_1 = factor x |K^-1 F|
  double ArcLengthLimitFactor = 10.0;  // S_max = factor x S_1
  double ArcTolerance = 1e-8;          // of one arc-length step
  double Tolerance = 0.00001;          // |F - F_int| / |F| that ends the sequence
  double MaxDeflection = 5.0;          // m
  PileStructure Pile;
  std::span<const double> ElementDiameter;   // n
  std::span<const double> BendingStiffness;  // n, used unchanged in every assembly
  PileNodeCurves Curves;                     // both directions of every node
  int PileHeadCondition = 1;
  int AllElastic = 1;                        // the progress text is shown only when 1
  std::span<const double> ReferenceLoad;     // F, 2n+2
  std::span<const double> SoilDisplacement;  // d_s, 2n+2 (deflection entries)
};

struct SoilMovementLoadStepOutput {
  std::span<double> SpringStiffness;  // n, the EI the p-y curves are given (a copy)
  std::span<double> LoadFactor;       // per step
  std::span<double> HeadDeflection;   // per step
  std::span<double> HeadRotation;     // per step
  std::span<double> Displacement;     // 2n+2, u
  std::span<double> SecantModulus;    // n+1
  int StepsUsed = 1;
  RunStatus Status = kRunStatusNone;
  EquationSolveResult Solve;  // the failed pivot when the status is 112
};

struct SoilMovementLoadStepWorkspace {
  ArcLengthWorkspace Arc;
  GlobalStiffnessMatrix Stiffness;  // K of the step start
  GlobalStiffnessMatrix EndTangent;
  BandedSolveWork Solve;
  std::array<double, kEquationBound> PreviousIncrement{};
  std::array<double, kEquationBound> BaseDisplacement{};
  std::array<double, kEquationBound> FirstSolution{};
  std::array<double, kEquationBound> StepDisplacement{};
  std::array<double, kEquationBound> StepIncrement{};
  std::array<double, kEquationBound> InternalForce{};
  std::array<double, kEquationBound> Work{};
  std::array<double, kMaxNodes> Deflection{};
  std::array<double, kMaxNodes> TangentModulus{};
  std::array<double, kMaxNodes> StepTangent{};
  std::array<double, kMaxNodes> StepSecant{};
};

// Steps whose load factor did not rise, before every next arc length is
// halved, and beyond which the pile counts as unstable.
inline constexpr int kStalledStepsBeforeHalving = 5;
inline constexpr int kStalledStepLimit = 19;

// Status on return: 104 the internal force matches F within the tolerance
// (with the steps used); 105 the maximum number of steps passed; 111 more
// than 9 steps in a row in which the load factor fell; 112 more than 19
// steps without a rise of the load factor, or a singular matrix; 106 the
// largest pile deflection reached the maximum deflection; 0 when no step is
// allowed. A zero reference load is carried at once (104, u = 0).
void RunSoilMovementLoadSteps(const SoilMovementLoadStepInput& in, SoilMovementLoadStepOutput& out,
                              SoilMovementLoadStepWorkspace& work,
                              LoadStepSequenceProgress& progress);

}  // namespace quelmar
