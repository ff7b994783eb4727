#pragma once
// One arc-length load step of the pile model (beam on nonlinear soil
// springs). The load factor lambda that scales a reference load vector F is
// solved for together with the displacements; every iteration keeps the
// length of the step's displacement increment equal to the arc length S
// (cylindrical constraint: displacements only, no load term). Because the
// load factor may fall, a load-displacement path can be followed through and
// past a peak, where the tangent matrix is no longer positive definite.
//
// The caller carries the state from step to step: the outputs of one step
// (load factor, next arc length, displacement, increment, tangent matrix)
// are the inputs of the next. Nothing is allocated: all work storage lives
// in the caller's ArcLengthWorkspace.
#include <array>
#include <span>

#include "kit/base/fixed_text.h"
#include "solver/banded_solver.h"
#include "solver/run_status.h"
#include "solver/solver_progress.h"
#include "solver/spring_moduli.h"
#include "solver/stiffness_assembly.h"

namespace quelmar {

// What the load-step sequences tell the user besides the texts of
// SolverProgress: the largest displacement and the "load stage" value of the
// sequence (the residual ratio or the load factor, as each sequence says).
class LoadStepSequenceProgress : public SolverProgress {
 public:
  virtual void ShowRunningSummary(double max_displacement, double load_stage) {
    (void)max_displacement, (void)load_stage;
  }
};

inline LoadStepSequenceProgress& SilentLoadStepSequenceProgress() {
  static LoadStepSequenceProgress silent;
  return silent;
}

// The arc-length step's own iteration cap, whatever the caller asks.
inline constexpr int kArcLengthIterationCap = 1000;

// Load steps in a row whose load factor fell, beyond which a load-step
// sequence gives up: the load cannot advance. A step that raises the load
// factor starts the count again.
inline constexpr int kFallingStepLimit = 9;

struct ArcLengthStepInput {
  // Node depths, E, Poisson's ratio, material area, shear coefficient, node
  // springs, head rotational spring, axial force and ElementFormulation.
  PileStructure Pile;
  std::span<const double> ElementDiameter;    // n
  std::span<const double> AssemblyStiffness;  // n, EI of the element matrices
  std::span<const double> SpringStiffness;    // n, EI the p-y curves are given
  // The p-y curves of the nodes, each on the direction its caller chose.
  const NodeSoilCurves* Curves = nullptr;
  int PileHeadCondition = 1;
  double Tolerance = 1e-8;                    // on |lambda F - F_int| / |F|
  int IterationLimit = 1;                     // below 1 counts as 1; above 1000 as 1000
  std::span<const double> ReferenceLoad;      // F, 2n+2
  std::span<const double> BaseDisplacement;   // d_b, added to u for the internal force
  std::span<const double> SoilDisplacement;   // d_g, taken off u + d_b for the springs
  double StartLoadFactor = 0.0;               // lambda0
  double ArcLength = 0.0;                     // S
  std::span<const double> StartDisplacement;  // u at the start of the step
  std::span<const double> PreviousIncrement;  // increment of the previous step
  const GlobalStiffnessMatrix* StartTangent = nullptr;
  double MaxArcLength = 0.0;  // S_max
};

struct ArcLengthStepOutput {
  double LoadFactor = 0.0;
  double NextArcLength = 0.0;
  std::span<double> Displacement;            // 2n+2
  std::span<double> Increment;               // 2n+2
  GlobalStiffnessMatrix* Tangent = nullptr;  // tangent matrix at the end of the step
  std::span<double> TangentModulus;          // n+1
  std::span<double> SecantModulus;           // n+1
  std::span<double> InternalForce;           // 2n+2
  int LoadFell = 0;  // 1 when the converged load factor is below the start one
  RunStatus Status = kRunStatusNone;
  int Iterations = 0;         // iterations made
  EquationSolveResult Solve;  // the failed pivot when the status is 112
};

struct ArcLengthWorkspace {
  GlobalStiffnessMatrix Tangent;  // K_t
  GlobalStiffnessMatrix Secant;   // K_s
  BandedSolveWork Solve;
  std::array<double, kEquationBound> Displacement{};     // u
  std::array<double, kEquationBound> Increment{};        // Delta u of the step
  std::array<double, kEquationBound> Change{};           // du of the iteration
  std::array<double, kEquationBound> TangentSolution{};  // du_t = K_t^-1 F
  std::array<double, kEquationBound> Correction{};       // du_r = K_t^-1 R
  std::array<double, kEquationBound> Total{};            // u + d_b
  std::array<double, kEquationBound> Residual{};         // R
  std::array<double, kEquationBound> Internal{};         // F_int
  std::array<double, kEquationBound> PreviousIncrement{};
  std::array<double, kEquationBound> StartDisplacement{};
  std::array<double, kEquationBound> StartIncrement{};
  std::array<double, kEquationBound> Work{};
  std::array<double, kMaxNodes> Deflection{};
  std::array<double, kMaxNodes> TangentModulus{};
  std::array<double, kMaxNodes> SecantModulus{};
};

// Status on return: 101 converged (lambda <= 1); 100 the constraint has no
// real root; 102 converged beyond the full load (lambda > 1.00001); 103 the
// iteration limit was reached; 112 the tangent matrix is singular. On 100,
// 102, 103 and 112 the step is rejected: the outputs hand back the start
// state with half the arc length, and the moduli and internal force are 0.
void IterateArcLengthStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out,
                          ArcLengthWorkspace& work);

// The last step of a sequence, to the full load under load control: from
// the start state, Newton iterations on |F - F_int| with the load factor
// held at 1, until the ratio is within the tolerance. An arc length that
// only just reaches the full load cannot absorb the correction a changed
// bending stiffness asks for; a step held at the full load can. ArcLength,
// MaxArcLength and PreviousIncrement are not read; the next arc length out
// is the step's own. Status as IterateArcLengthStep: 101 converged (load
// factor 1); 103 the iteration limit; 112 a singular tangent matrix; a
// refused step hands back its start state with half the arc length.
void IterateFullLoadStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out,
                         ArcLengthWorkspace& work);

// y = K x over 2n+2 entries (x and y may be the same); nothing for n < 0.
void MultiplyStiffnessVector(const GlobalStiffnessMatrix& k, std::span<const double> x,
                             std::span<double> y, int elementCount);

// QuadraticRootKind: 0 two real roots (x1, x2), 1 one root (x3, also in x1),
// 2 no real root.
inline constexpr int kQuadraticTwoRoots = 0;
inline constexpr int kQuadraticOneRoot = 1;
inline constexpr int kQuadraticNoRoot = 2;

// Real roots of a x^2 + b x + c = 0; a linear equation when a = 0.
void SolveQuadraticRoots(double a, double b, double c, double& x1, double& x2, double& x3,
                         int& kind);

// One iteration of an arc-length step as text cells.
struct ArcLengthTraceRow {
  FixedText<15> Step;
  FixedText<15> Iteration;
  FixedText<15> LoadFactorStart;
  FixedText<15> LoadFactorEnd;
  FixedText<20> ArcLength;
  FixedText<15> StepError;
  FixedText<15> MaxUx;
  FixedText<15> ForceError;
};

// The trace and the run state it depends on: RunKind (1 standard run) and
// the TraceStepCounter the runs set to 0 before their load cases.
struct ArcLengthTrace {
  int RunKind = 1;
  int TraceStepCounter = 0;
  ArcLengthTraceRow Row;
};

// Writes one iteration into the row; only during the standard run. The
// first iteration of a step (k = 1) counts the step.
void WriteArcLengthTraceRow(ArcLengthTrace& trace, int k, double lfStart, double lfEnd, double arc,
                            double stepError, double maxUx, double forceError);

}  // namespace quelmar
