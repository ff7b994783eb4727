#pragma once
// The nonlinear bending iteration by Newton steps: it seeks the element
// bending stiffness vector x that agrees with the deflected shape it
// produces, x = g(x), g being the secant bending stiffness read off the
// solution of the pile under stiffness x. For every element a Newton step on
// F(x) = g(x) - x is taken, its derivative a five-point forward difference
// over five probe vectors lying just on the softer side of the estimate; the
// step is kept between bounds of the element's bending option, and one
// substitution follows. Elements whose stiffness does not change with
// curvature keep their stiffness.
#include <array>
#include <span>

#include "solver/bending_iteration.h"
#include "solver/load_step_iteration.h"
#include "solver/solver_progress.h"

namespace quelmar {

struct BendingNewtonInput {
  int LoadCaseNumber = 1;  // for the progress texts
  // The pile, its p-y data, head condition, applied loads, the displacement
  // taken off the pile for the spring deflections (SoilMovement) and the
  // limits: MaxLoadSteps bounds both the Newton iterations and every
  // inner solution; ConvergenceTolerance serves both. BendingStiffness is
  // not read: the probe stiffnesses take its place.
  LoadStepInput Step;
  // Bending options and moment-curvature data; ElasticEI is not read (the
  // element stiffness argument below plays its part).
  PileBendingSections Sections;
  int AllElastic = 1;
};

struct BendingNewtonOutput {
  std::span<double> Displacement;      // 2n+2, of the accepted stiffness
  std::span<double> BendingStiffness;  // n, accepted secant EI (the zero-curvature EI until then)
  std::span<double> SecantModulus;     // n+1, of the last inner solution
  StepArrays Steps;                    // cleared
  int StepCount = 1;                   // iterations of the last converged inner solution
  RunStatus Status = kRunStatusNone;
  EquationSolveResult Solve;
};

struct BendingNewtonWorkspace {
  LoadStepWorkspace Step;
  std::array<double, kEquationBound> Displacement{};  // of the latest inner solution
  std::array<double, kEquationBound> Zero{};
  std::array<double, kMaxElements> Elastic{};                // the elements' own elastic EI
  std::array<double, kMaxElements> Initial{};                // EI0
  std::array<double, kMaxElements> Estimate{};               // x0
  std::array<double, kMaxElements> Difference{};             // h
  std::array<std::array<double, kMaxElements>, 5> Probe{};   // x_j
  std::array<std::array<double, kMaxElements>, 5> Secant{};  // g_j
  std::array<double, kMaxElements> Next{};                   // x_new
  std::array<double, kMaxElements> NextSecant{};             // g_new
};

inline constexpr double kNewtonProbeStep = -1e-10;  // h = step x x0
inline constexpr double kNewtonFlatSlope = 1e-8;    // |F'| below which no step is taken
inline constexpr double kNewtonPlasticLowerBound = 1e-5;

// elementStiffness (n) holds the elastic EI on entry; every inner solution
// leaves in it the stiffness vector it was solved with. The secant stiffness
// of every solution is taken from the elastic EI of entry, never from a
// probe: an element below its plastic moment stays elastic.
//
// Status on return: 107 converged (|x - g(x)| / |x| within the tolerance);
// 109 an inner solution failed to converge or the iteration limit passed,
// the displacement staying zero and the stiffness at EI0; with AllElastic
// the status of the single inner solution (104 when it converged).
void IterateBendingStiffnessNewton(const BendingNewtonInput& in, std::span<double> elementStiffness,
                                   BendingNewtonOutput& out, BendingNewtonWorkspace& work,
                                   SolverProgress& progress);

}  // namespace quelmar
