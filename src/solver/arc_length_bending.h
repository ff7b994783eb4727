#pragma once
// Arc-length load stepping of the pile model with nonlinear bending: the
// load factor runs from 0 towards the full reference load in steps of
// IterateArcLengthStep. Where a section's bending stiffness depends on its
// curvature, every step is repeated with an updated secant bending stiffness
// until that stiffness settles; the update is under-relaxed, so a stiffness
// never overshoots below the value the curvature calls for and never turns
// negative.
//
// Displacements: u is what this call adds to a base displacement d_b; the
// springs of the arc-length step see u + d_b - d_g, each node's curve side
// is chosen at the step start by the sign of u + d_b - d_c, and the element
// bending stiffness follows the curvature of the whole displacement d_b + u.
#include <span>

#include "solver/arc_length_iteration.h"
#include "solver/bending_iteration.h"

namespace quelmar {

struct NonlinearBendingLoadStepInput {
  int LoadCaseNumber = 1;
  int StageNumber = 0;                 // shown as the soil-movement iteration number
  int MaxLoadSteps = 1500;             // also the length of the per-step outputs
  int BendingIterationLimit = 3000;    // per load step
  int ArcIterationLimit = 100;         // of one arc-length step
  double InitialStepFactor = 0.1;      // S_1 = factor x |K^-1 F|
  double ArcLengthLimitFactor = 10.0;  // S_max = factor x S_1
  double ArcTolerance = 1e-8;
  double Tolerance = 0.00001;  // |F - F_int| / |F| that ends the sequence
  double MaxDeflection = 5.0;  // m
  PileStructure Pile;
  std::span<const double> ElementDiameter;  // n
  PileBendingSections Sections;             // ElasticEI: the elastic EI per element
  int AllElastic = 1;
  PileNodeCurves Curves;
  int PileHeadCondition = 1;
  std::span<const double> ReferenceLoad;          // F
  std::span<const double> SoilDisplacement;       // d_g
  std::span<const double> BaseDisplacement;       // d_b
  std::span<const double> DirectionDisplacement;  // d_c
  std::span<const double> PreviousIncrement;      // at entry
};

struct NonlinearBendingLoadStepOutput {
  std::span<double> LoadFactor;        // per step
  std::span<double> HeadDeflection;    // per step, entry 1 of u (d_b not included)
  std::span<double> HeadRotation;      // per step
  std::span<double> Displacement;      // 2n+2, d_b + u once converged
  std::span<double> BendingStiffness;  // n, secant EI
  std::span<double> SecantModulus;     // n+1
  std::span<double> LastIncrement;     // 2n+2, once converged
  int StepsUsed = 1;
  RunStatus Status = kRunStatusNone;
  EquationSolveResult Solve;
};

struct NonlinearBendingLoadStepWorkspace {
  ArcLengthWorkspace Arc;
  GlobalStiffnessMatrix Stiffness;  // K of the step
  GlobalStiffnessMatrix Tangent;    // K_t the arc-length step starts from
  GlobalStiffnessMatrix EndTangent;
  BandedSolveWork Solve;
  std::array<double, kEquationBound> Displacement{};  // u
  std::array<double, kEquationBound> PreviousIncrement{};
  std::array<double, kEquationBound> BaseDisplacement{};
  std::array<double, kEquationBound> FirstSolution{};
  std::array<double, kEquationBound> StepDisplacement{};
  std::array<double, kEquationBound> StepIncrement{};
  std::array<double, kEquationBound> InternalForce{};
  std::array<double, kEquationBound> Work{};
  std::array<double, kEquationBound> Total{};  // d_b + u
  std::array<double, kMaxNodes> Deflection{};
  std::array<double, kMaxNodes> TangentModulus{};
  std::array<double, kMaxNodes> StepTangent{};
  std::array<double, kMaxNodes> StepSecant{};
  std::array<double, kMaxElements> CurrentStiffness{};  // EI_cur
  std::array<double, kMaxElements> NewStiffness{};      // EI_new
};

// The share of the change that the next bending pass takes: between 0 and 1,
// so the next stiffness lies between the current one and the one the
// curvature calls for.
inline constexpr double kBendingRelaxationFactor = 0.8;

// The stiffness of the next bending pass from the current one and the one
// the curvature of the current pass calls for.
inline double RelaxBendingStiffness(double current, double updated) {
  return current + kBendingRelaxationFactor * (updated - current);
}
// Relative change of the bending stiffnesses at which a pass is accepted;
// a tighter tolerance of the sequence tightens it to that tolerance.
inline constexpr double kBendingPassTolerance = 1e-5;
inline constexpr int kLoadStepSequenceCap = 1000;

// A pass whose arc-length step is refused ends the bending iteration of the
// step: the step is recorded with its start state and tried again with half
// the arc length.
//
// Status on return: 104 converged (Displacement = d_b + u, LastIncrement,
// StepsUsed); 105 the maximum number of steps (or 1000 steps) passed; 111
// more than 9 steps in a row in which the load factor fell; 106 the largest
// pile deflection reached the maximum deflection; 109 the bending stiffness
// of a step did not settle; 112 a singular matrix. A zero reference load is
// carried at once (104, Displacement = d_b).
void RunNonlinearBendingLoadSteps(const NonlinearBendingLoadStepInput& in,
                                  NonlinearBendingLoadStepOutput& out,
                                  NonlinearBendingLoadStepWorkspace& work,
                                  LoadStepSequenceProgress& progress);

}  // namespace quelmar
