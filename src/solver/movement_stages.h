#pragma once
// The stages of one soil movement (soil_movement_stages.h), within the
// solver: the ways of settling a stage are in soil_movement_stages.cpp, the
// order the stages are taken in, looking ahead on other threads, in
// stage_look_ahead.cpp.
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/unit_conversion.h"
#include "solver/iteration_cycles.h"
#include "solver/look_ahead_workers.h"
#include "solver/soil_movement_stages.h"
#include "solver/spring_moduli.h"

namespace quelmar::movement_stages {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// How one way of settling a stage ended.
enum class StageOutcome { kSettled, kNotSettled, kSingular };

// The stages of one soil movement, over the arrays of the caller's
// workspace. Each way of settling a stage is one member routine; Settle
// tries them in the order of kWays.
class MovementStages {
 public:
  MovementStages(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work,
                 PyCurveSetSoilCurves& curves, SoilMovementNewtonMatrix matrix)
      : in_(in),
        out_(out),
        work_(work),
        curves_(curves),
        n_(in.Pile.ElementCount),
        count_(2 * n_ + 2),
        nodes_(n_ + 1),
        fixedHeadDeflection_(PileHeadDeflectionGiven(in.PileHeadCondition)),
        u_(out.Displacement.first(At(count_))),
        secant_(out.SecantModulus.first(At(nodes_))),
        y_(work.Deflection.data(), At(nodes_)),
        tangent_(work.Tangent.data(), At(nodes_)),
        trialTangent_(work.TrialTangent.data(), At(nodes_)),
        trialSecant_(work.TrialSecant.data(), At(nodes_)),
        stageMovement_(work.StageMovement.data(), At(count_)),
        dys_(work.MovementIncrement.data(), At(nodes_)),
        pu_(work.UltimateResistance.data(), At(nodes_)),
        forces_(work.StageForces.data(), At(count_)),
        du_(work.Increment.data(), At(count_)),
        yStart_(work.StageStartDeflection.data(), At(nodes_)),
        startResistance_(work.StageStartResistance.data(), At(nodes_)),
        startTangent_(work.StageStartTangent.data(), At(nodes_)),
        chord_(work.Chord.data(), At(nodes_)),
        trialChord_(work.TrialChord.data(), At(nodes_)),
        partMovement_(work.PartMovement.data(), At(nodes_)),
        partIncrement_(work.PartIncrement.data(), At(count_)),
        matrix_(matrix) {}

  // Carries the pile through the stages: in turn, or looking ahead
  // (stage_look_ahead.cpp).
  void Run();

 private:
  using Way = StageOutcome (MovementStages::*)();
  static const Way kWays[kSoilMovementStageWayCount];
  struct TangentTrial;
  struct LookAhead;

  void StartMovement();
  void BeginStage(int s);
  // Tries the ways from firstWay on; way_ is then the one that settled.
  bool Settle(int firstWay);
  void EndStage();
  void GiveUp(int s);

  // Once the tangent passes have failed a stage they seldom settle the
  // next: the stages after it are carried on by the other ways at once,
  // while each stage's tangent passes are tried on a thread of their own
  // (TangentTrial). Every stage whose tangent passes are found not to
  // settle it was carried as the ways in turn would have carried it; at the
  // first that they settle, or at a stage the other ways do not settle,
  // the stages go back to that stage's start and take it in turn. The
  // results are those of the ways in turn to the bit, only sooner.
  bool CanLookAhead() const;
  void StartLookingAhead();
  void PostTrial(int s);
  void RunTrial(TangentTrial& trial, bool endCycles) const;
  // Waits for the oldest trial; false when its tangent passes settled (or
  // it could not tell), and the stages must go back to it.
  bool ConfirmOldest();
  // Back to the start of the trial's stage, to take it in turn; the stage.
  int GoBackTo(TangentTrial& trial);

  StageOutcome TangentPasses();
  StageOutcome ChordPasses();
  StageOutcome EquilibriumParts();
  StageOutcome JoinedStages();
  void KeepNewtonEnd();
  StageOutcome SolvePartForEquilibrium(std::span<const double> dS, std::span<double> du);

  // The passes of a way are a fixed map of the increment the last one
  // left: the pass's deflections follow from it, and from those the
  // springs of the next pass (tangents and secants, or chords). A way whose
  // increment comes back to the bit goes round to the pass limit without
  // settling (iteration_cycles.h): it ends at the pass of the cycle the
  // limit falls on, in the state it would have ended in.
  void StartPassCycles();
  bool PassCycleEnds(int pass);
  void Assemble(std::span<const double> springs);
  // Solves the matrix in work.Stiffness; a system it cannot solve is kept
  // for the report should no way settle the stage.
  bool Solve(std::span<const double> rhs, std::span<double> result);

  const LoadStepInput& in_;
  LoadStepOutput& out_;
  LoadStepWorkspace& work_;
  PyCurveSetSoilCurves& curves_;
  const int n_, count_, nodes_;
  const bool fixedHeadDeflection_;
  const std::span<double> u_, secant_, y_;
  std::span<double> tangent_, trialTangent_;
  const std::span<double> trialSecant_, stageMovement_, dys_, pu_, forces_, du_;
  const std::span<double> yStart_, startResistance_, startTangent_;
  std::span<double> chord_, trialChord_;
  const std::span<double> partMovement_, partIncrement_;
  int stage_ = 0;                 // the stage under way
  int span_ = 1;                  // the stages the way that settled it covered
  int way_ = 0;                   // the way that settled it
  int tangentPasses_ = 0;         // the passes its tangent passes made
  EquationSolveResult unsolved_;  // the last system no way could solve
  bool everySingular_ = true;     // every way tried on the stage met one
  const SoilMovementNewtonMatrix matrix_;
  LookAhead* ahead_ = nullptr;  // taken at the first stage it serves
  bool lookingAhead_ = false;
  // Tangent passes in a row that failed their stages in many passes, and
  // trials in a row that failed theirs in few: two of the first start the
  // look-ahead, two of the others end it.
  int longFailures_ = 0;
  int shortTrials_ = 0;
  long long aheadCycles_ = 0;  // cycles the confirmed trials ended
};

// One stage's tangent passes tried on a thread of its own, over copies of
// the caller's arrays, and the caller's state at the stage's start to go
// back to.
struct MovementStages::TangentTrial {
  LookAheadJob job;
  int stage = 0;
  std::array<double, kEquationBound> displacement{};
  std::array<double, kMaxNodes> secant{};
  LoadStepOutput out;
  LoadStepWorkspace work;
  std::optional<PyCurveSetSoilCurves> curves;
  // The trial's end: its outcome, the cycles its passes ended, and whether
  // it could not be run at all.
  StageOutcome outcome = StageOutcome::kNotSettled;
  int passes = 0;
  long long cyclesEnded = 0;
  bool failed = false;
  // The caller at the stage's start.
  std::array<double, kEquationBound> startDisplacement{};
  std::array<double, kMaxNodes> startDeflection{}, startResistance{}, startTangent{};
  SoilMovementStageHooks stageHooks;
  SolverIterationHooks iterationHooks;
};

// The threads and trials of the movements a thread carries, kept from one
// movement to the next (each load step of an outer iteration carries it).
struct MovementStages::LookAhead {
  // Declared before the workers, so that the threads are joined before the
  // trials they work on are gone.
  std::vector<std::unique_ptr<TangentTrial>> trials;
  std::deque<TangentTrial*> inFlight;  // oldest first
  std::vector<TangentTrial*> idle;
  LookAheadWorkers workers;
  explicit LookAhead(int threads) : workers(threads) {
    for (int t = 0; t < threads; ++t) {
      trials.push_back(std::make_unique<TangentTrial>());
      idle.push_back(trials.back().get());
    }
  }
  // Waits for the trials still out (a movement left by an exception).
  void TakeAllBack() {
    for (TangentTrial* t : inFlight) {
      t->job.Wait();
      idle.push_back(t);
    }
    inFlight.clear();
  }
};

}  // namespace quelmar::movement_stages
