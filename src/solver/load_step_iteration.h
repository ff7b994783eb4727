#pragma once
// The load-step iteration: the pile model under the whole load of a case,
// for a fixed set of element bending stiffnesses, iterated on secant soil
// springs until the displacements stop changing. What the analysis options
// call a load step is one iteration; MaxLoadSteps bounds their number.
//
// When the case prescribes a soil movement, a second phase then carries the
// converged pile through that movement in 500 equal stages, each iterated on
// tangent springs at the deflection of the pile relative to the moved soil.
//
// Nothing is allocated here: every array lives in the caller's
// LoadStepWorkspace (fixed capacity, one per load case or per run).
#include <array>
#include <span>

#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"
#include "solver/banded_solver.h"
#include "solver/iteration_cycles.h"
#include "solver/run_status.h"
#include "solver/spring_moduli.h"
#include "solver/stiffness_assembly.h"

namespace quelmar {

// The numerical options of the iterations (AnalysisOptions).
struct IterationLimits {
  int MaxLoadSteps = 1500;                // limit of the load-step and the outer bending iterations
  double ConvergenceTolerance = 0.00001;  // of their relative-change tests
  double MaxDeflection = 5.0;             // m, bound on the largest pile deflection
};

// The p-y data of every node (n+1 entries each) in both directions of
// movement, as the runs set them up for one load case.
struct PileNodeCurves {
  std::span<const NodePyCurveSet> Positive;
  std::span<const NodePyCurveSet> Negative;
  std::span<const double> PMultiplier;
  int LoadCycle = 1;  // 1 = static
};

// The three per-step arrays of the load-step history of a case. The solver
// clears them whole and records nothing in them.
struct StepArrays {
  std::span<double> Step1;
  std::span<double> Step2;
  std::span<double> Step3;
  void Clear() const;
};

// The soil curves of every node (both directions) that an iteration
// evaluates, each node on the side it is later chosen to.
PyCurveSetSoilCurves SoilCurvesOf(const PileNodeCurves& curves, int elementCount);

struct LoadStepInput {
  PileStructure Pile;                        // geometry, node springs, axial force, formulation
  std::span<const double> ElementDiameter;   // n, width facing the soil
  std::span<const double> BendingStiffness;  // n, EI in use
  PileNodeCurves Curves;
  int PileHeadCondition = 1;
  double HeadValue1 = 0.0;  // lateral load, or the prescribed deflection (conditions 4, 5)
  double HeadValue2 = 0.0;  // moment, or the prescribed rotation (condition 5)
  // The applied loads of the case (BuildAppliedLoads), 2n+2 entries. The
  // coupling of a prescribed head is added from the matrix of every iteration.
  std::span<const double> AppliedLoads;
  // The prescribed soil movement as a displacement vector: entry 2i-1 the
  // lateral movement of node i, rotation entries 0 (2n+2 entries).
  std::span<const double> SoilMovement;
  IterationLimits Limits;
};

struct LoadStepOutput {
  std::span<double> Displacement;   // 2n+2, the DisplacementVector
  std::span<double> SecantModulus;  // n+1, as last computed
  StepArrays Steps;
  int StepCount = 1;  // iterations of the converged load phase; 1 otherwise
  RunStatus Status = kRunStatusNone;
  EquationSolveResult Solve;  // which pivot failed when the status is 112
  // When a soil-movement stage did not settle (status 113): its number and
  // the largest node movement the pile had carried (m); 0 otherwise.
  int SoilMovementStage = 0;
  double SoilMovementCarried = 0.0;
};

// The start of an iteration's output (LoadStepOutput and the outputs built
// like it): the step history cleared, no status, one step, no failed pivot.
template <class IterationOutput>
void BeginIterationOutput(IterationOutput& out) {
  out.Steps.Clear();
  out.Status = kRunStatusNone;
  out.StepCount = 1;
  out.Solve = EquationSolveResult{};
  if constexpr (requires { out.SoilMovementStage; }) {
    out.SoilMovementStage = 0;
    out.SoilMovementCarried = 0.0;
  }
}

// Fixed-capacity work storage of the load-step iteration.
struct LoadStepWorkspace {
  GlobalStiffnessMatrix Stiffness;
  // What the deflection diagonal of Stiffness is made of besides the soil
  // springs, for the load step under way: with a lumped formulation an
  // iteration rewrites that diagonal only.
  SpringDiagonal Springs;
  BandedSolveWork Solve;
  std::array<double, kEquationBound> Solution{};       // x
  std::array<double, kEquationBound> Previous{};       // u of the previous iteration
  std::array<double, kEquationBound> LoadVector{};     // applied loads plus head coupling
  std::array<double, kEquationBound> StageMovement{};  // soil movement of the stage
  std::array<double, kEquationBound> StageForces{};    // spring forces of a stage increment
  std::array<double, kEquationBound> Increment{};      // du
  std::array<double, kMaxNodes> Deflection{};          // y handed to the spring routines
  std::array<double, kMaxNodes> Tangent{};
  std::array<double, kMaxNodes> TrialTangent{};
  std::array<double, kMaxNodes> TrialSecant{};
  std::array<double, kMaxNodes> MovementIncrement{};   // dys per node
  std::array<double, kMaxNodes> UltimateResistance{};  // of each node's chosen set
  // A soil-movement stage checked against the curves themselves: the
  // relative deflection and signed resistance at its start and end, the
  // chord between them, the tributary lengths, and scratch moduli.
  std::array<double, kMaxNodes> StageStartDeflection{};
  std::array<double, kMaxNodes> StageStartResistance{};
  std::array<double, kMaxNodes> StageStartTangent{};
  std::array<double, kMaxNodes> StageEndResistance{};
  std::array<double, kMaxNodes> StageEndTangent{};
  std::array<double, kMaxNodes> StageEndSecant{};
  std::array<double, kMaxNodes> Chord{};
  std::array<double, kMaxNodes> TrialChord{};
  std::array<double, kMaxNodes> Tributary{};
  // A stage solved for equilibrium by Newton steps: the matrix of the beam
  // without soil springs, the residual, the step and a trial increment, and
  // the springs, resistances and movement of the part of the stage under way.
  GlobalStiffnessMatrix BeamStiffness;
  std::array<double, kEquationBound> Residual{};
  std::array<double, kEquationBound> NewtonStep{};
  std::array<double, kEquationBound> TrialIncrement{};
  std::array<double, kEquationBound> PartIncrement{};
  std::array<double, kMaxNodes> NoSprings{};
  std::array<double, kMaxNodes> NewtonTangent{};
  std::array<double, kMaxNodes> NewtonSecant{};
  std::array<double, kMaxNodes> NewtonResistance{};
  std::array<double, kMaxNodes> PartMovement{};
  // The pile at the start of a soil movement, to carry it through again.
  std::array<double, kEquationBound> MovementStart{};
  std::array<double, kMaxNodes> MovementStartSecant{};
  // The last iterates of the load phase, to tell a cycle (iteration_cycles.h).
  LoadPhaseCycleWatch Cycles;
  // The increments of the last passes of a soil-movement stage, likewise.
  CycleWatch PassCycles;
  // The sums of a state's balance (load_balance.h).
  std::array<double, kMaxNodes> BalanceRelative{};
  std::array<double, kMaxNodes> BalanceSecant{};
  std::array<double, kEquationBound> BalanceSoil{};
};

inline constexpr int kLoadStepIterationCap = 1000;
inline constexpr int kSoilMovementStageCount = 500;
inline constexpr int kSoilMovementPassLimit = 100;
inline constexpr double kSoilMovementStageTolerance = 1e-4;
// A stage solved on tangent springs is kept when the spring forces it
// implies differ from those of the curves at its start and end by at most
// this share of their change; otherwise it is solved again on the chords
// of the curves over the stage.
inline constexpr double kSoilMovementStageAccuracy = 1e-5;
// A stage that settles neither on tangents nor on chords is solved for the
// equilibrium itself by Newton steps, in parts of the stage halved down to
// 1/2^kSoilMovementSplitLimit of it where a part does not converge.
inline constexpr int kSoilMovementSplitLimit = 20;
// The parts one stage may try, settled or not: a stage that needs more has
// not settled. Without it a stage whose parts settle only near the smallest
// size would try some 2^21 parts, each up to a full Newton solve.
inline constexpr int kSoilMovementPartLimit = 100;

// Each node's spring is read on the side of the solution just found (its
// deflection's sign), and the phase is converged only when the change ratio
// is met, no node turned to a curve of its own in that iteration
// (PyCurveSetSoilCurves::SelectDirectionsCountingTurns), and the solution
// balances its loads within BalanceBound of the tolerance (load_balance.h);
// a change met out of balance iterates on.
//
// Status on return: 104 converged (with the step count); 105 the iteration
// cap (1000) or the MaxLoadSteps limit passed without convergence, or a
// load phase whose state came back to the bit, so that it would have gone
// on in that cycle to that limit (iteration_cycles.h; it stops at the
// iteration of the cycle the limit falls on, so the outputs are those of
// the limit); 113 a
// soil-movement stage did not settle (with the stage and the movement
// carried); 106 the largest pile deflection reached MaxDeflection, at the
// end of the load phase or of the soil movement; 112 the matrix could not
// be factored (in a soil-movement stage: by any of the ways of settling it,
// soil_movement_stages.h). The outputs hold the last state reached.
//
// A stage on tangent springs taken at its end cannot follow a curve over a
// stage that runs past the curve's bend: a spring driven from rest to its
// ultimate resistance within one stage shows a tangent near 0 and so takes
// almost no force. Such a stage (and one whose tangent passes do not settle)
// is solved again on the chord of each curve between the stage's start and
// end, which carries exactly the change of the spring force, so a larger
// movement never gives a smaller effect. A stage whose chords do not settle
// either (they swing between a spring past the bend and one before it) is
// solved by Newton steps on its equilibrium, beam plus the curves' forces,
// with the step shortened until the out-of-balance force falls, and split
// into smaller parts where that does not converge. Where no part converges
// because the equilibrium of the stage lies beyond a jump of the pile (a
// curve falling steeply past its peak), the stage is solved together with
// the next ones, over ever more of the movement.
void IterateLoadStep(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work);

// The same iteration without the soil-movement phase: the soil movement of
// the input is not used.
void IterateLoadStepWithoutSoilMovement(const LoadStepInput& in, LoadStepOutput& out,
                                        LoadStepWorkspace& work);

// The matrix at the given spring moduli (into work.Stiffness) and the load
// vector that goes with it (work.LoadVector): the coupling of a prescribed
// head comes from this very matrix.
void AssembleLoadStepSystem(const LoadStepInput& in, std::span<const double> springModulus,
                            LoadStepWorkspace& work);

// Solves the assembled system K x = rhs; a pile that cannot be solved sets
// structural instability and the failed pivot in `out`, and gives false.
bool SolveLoadStepSystem(std::span<const double> rhs, std::span<double> result, LoadStepOutput& out,
                         LoadStepWorkspace& work, int elementCount);

// The tests that end a secant iteration after iteration k, in this order:
// the change ratio met (converged in k iterations), the iteration cap, the
// deflection limit. True, with the status set, when one of them ends it; the
// caller's own iteration budget is tested after them.
bool EndSecantIteration(const IterationLimits& limits, int k, double changeRatio,
                        double largestDeflection, LoadStepOutput& out);

}  // namespace quelmar
