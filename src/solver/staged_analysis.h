#pragma once
// The analysis of one load case in ten equal stages: every stage adds one
// tenth of the applied loads and of the prescribed soil displacement,
// evaluates the soil springs at the displacement reached so far and carries
// the accumulated load by arc-length load steps with nonlinear bending,
// starting from where the previous stage ended. It takes the inputs of
// AnalyzeLoadCase and ends, for a case both can carry, where that analysis
// ends.
#include <span>

#include "solver/arc_length_bending.h"
#include "solver/bending_iteration.h"

namespace quelmar {

inline constexpr int kLoadStageCount = 10;

// The numerical settings of the arc-length load steps beside the limits of
// LoadCaseInput (MaxLoadSteps, ConvergenceTolerance, MaxDeflection).
struct StagedAnalysisSettings {
  int BendingIterationLimit = 3000;    // per load step
  int ArcIterationLimit = 100;         // of one arc-length step
  double InitialStepFactor = 0.1;      // first arc length over the linear response
  double ArcLengthLimitFactor = 10.0;  // largest over first arc length
  double ArcTolerance = 1e-8;          // of one arc-length step
};

// Results; the per-step records, steps used and the stiffnesses describe the
// last stage that ran load steps.
struct StagedAnalysisOutput {
  std::span<double> LoadFactor;        // per load step (MaxLoadSteps entries)
  std::span<double> HeadDeflection;    // per load step
  std::span<double> HeadRotation;      // per load step
  std::span<double> Displacement;      // 2n+2, total
  std::span<double> BendingStiffness;  // n, secant EI
  std::span<double> SecantModulus;     // n+1
  int StepsUsed = 1;
  RunStatus Status = kRunStatusNone;
  EquationSolveResult Solve;
};

struct StagedAnalysisWorkspace {
  NonlinearBendingLoadStepWorkspace Steps;
  GlobalStiffnessMatrix LoadVectorWork;
  std::array<double, kEquationBound> StageMovement{};           // D_s
  std::array<double, kEquationBound> PreviousStageMovement{};   // D_(s-1)
  std::array<double, kEquationBound> AccumulatedLoad{};         // L_acc
  std::array<double, kEquationBound> AccumulatedSpringForce{};  // P_acc
  std::array<double, kEquationBound> StageReference{};          // F_s
  std::array<double, kEquationBound> StageLoad{};               // L
  std::array<double, kEquationBound> StageSpringForce{};        // P
  std::array<double, kEquationBound> PreviousDisplacement{};    // U_prev
  std::array<double, kEquationBound> PreviousIncrement{};       // dU_prev
  std::array<double, kEquationBound> LastIncrement{};
  std::array<double, kMaxNodes> Deflection{};
  std::array<double, kMaxNodes> TangentModulus{};
  std::array<double, kMaxNodes> SecantModulus{};
  std::array<double, kMaxNodes> StageForce{};
  std::array<double, kMaxNodes> StageMoment{};
  std::array<double, kMaxNodes> StageSoilMovement{};
  std::array<double, kMaxNodes> UltimateResistance{};
};

// Status on return: 107 after the tenth stage, or as soon as a stage has no
// load left to carry; otherwise the failure of a stage's load steps (105,
// 106, 109, 111, 112), which ends the analysis. The spans of `out` must hold
// 2n+2, n and n+1 entries and the per-step records MaxLoadSteps entries (at
// least one).
void AnalyzeLoadCaseInStages(const LoadCaseInput& in, const StagedAnalysisSettings& settings,
                             StagedAnalysisOutput& out, StagedAnalysisWorkspace& work,
                             LoadStepSequenceProgress& progress);

}  // namespace quelmar
