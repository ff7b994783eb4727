#include "solver/movement_stages.h"

#include <algorithm>

namespace quelmar::movement_stages {

bool MovementStages::CanLookAhead() const {
  const SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  // Only where every way is tried: the trials take the first, the caller
  // the others.
  return hooks.FirstWay <= 0 && hooks.LastWay >= kSoilMovementStageWayCount - 1 &&
         (hooks.LookAheadThreads < 0 ? LookAheadThreadsOfThisMachine() : hooks.LookAheadThreads) >
             0;
}

void MovementStages::StartLookingAhead() {
  lookingAhead_ = true;
  shortTrials_ = 0;
  if (ahead_) return;
  const SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  const int threads =
      hooks.LookAheadThreads < 0 ? LookAheadThreadsOfThisMachine() : hooks.LookAheadThreads;
  thread_local std::unique_ptr<LookAhead> kept;
  if (!kept || static_cast<int>(kept->trials.size()) != threads)
    kept = std::make_unique<LookAhead>(threads);
  ahead_ = kept.get();
  // What a trial reads of the workspace besides the stage's start: the
  // pile's matrix (its springs are rewritten) and the tributary lengths,
  // the same over the movement. The rest it writes before it reads.
  for (const auto& trial : ahead_->trials) {
    trial->work.Stiffness = work_.Stiffness;
    trial->work.Springs = work_.Springs;
    trial->work.Tributary = work_.Tributary;
    trial->curves.emplace(curves_);
    trial->out.Displacement = std::span<double>(trial->displacement.data(), At(count_));
    trial->out.SecantModulus = std::span<double>(trial->secant.data(), At(nodes_));
  }
}

// Stage s begun (BeginStage): its tangent passes handed to a trial, with the
// caller's state to come back to.
void MovementStages::PostTrial(int s) {
  TangentTrial& trial = *ahead_->idle.back();
  ahead_->idle.pop_back();
  ahead_->inFlight.push_back(&trial);
  trial.stage = s;
  std::copy_n(u_.begin(), count_, trial.startDisplacement.begin());
  std::copy_n(yStart_.begin(), nodes_, trial.startDeflection.begin());
  std::copy_n(startResistance_.begin(), nodes_, trial.startResistance.begin());
  std::copy_n(startTangent_.begin(), nodes_, trial.startTangent.begin());
  trial.stageHooks = SoilMovementStageHooksForTesting();
  trial.iterationHooks = SolverIterationHooksForTesting();
  // What the tangent passes read of the stage's start.
  std::copy_n(u_.begin(), count_, trial.displacement.begin());
  std::copy_n(yStart_.begin(), nodes_, trial.work.StageStartDeflection.begin());
  std::copy_n(startResistance_.begin(), nodes_, trial.work.StageStartResistance.begin());
  std::copy_n(startTangent_.begin(), nodes_, trial.work.StageStartTangent.begin());
  trial.job.Begin();
  const bool endCycles = trial.iterationHooks.EndCycles;
  ahead_->workers.Post([this, &trial, endCycles] { RunTrial(trial, endCycles); });
}

// On the trial's thread: the tangent passes of its stage, as the caller
// would have tried them.
void MovementStages::RunTrial(TangentTrial& trial, bool endCycles) const {
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks.EndCycles = endCycles;
  const long long cyclesBefore = hooks.CyclesEnded;
  try {
    MovementStages stages(in_, trial.out, trial.work, *trial.curves, matrix_);
    stages.BeginStage(trial.stage);
    trial.outcome = stages.TangentPasses();
    trial.passes = stages.tangentPasses_;
    trial.failed = false;
  } catch (...) {
    trial.failed = true;  // the caller takes the stage in turn
  }
  trial.cyclesEnded = hooks.CyclesEnded - cyclesBefore;
  trial.job.Finish();
}

bool MovementStages::ConfirmOldest() {
  TangentTrial& trial = *ahead_->inFlight.front();
  trial.job.Wait();
  if (trial.failed || trial.outcome == StageOutcome::kSettled) return false;
  aheadCycles_ += trial.cyclesEnded;
  shortTrials_ =
      trial.passes < SoilMovementStageHooksForTesting().LookAheadPasses ? shortTrials_ + 1 : 0;
  ++SoilMovementStageHooksForTesting().TrialsConfirmed;
  ahead_->inFlight.pop_front();
  ahead_->idle.push_back(&trial);
  return true;
}

int MovementStages::GoBackTo(TangentTrial& trial) {
  for (TangentTrial* t : ahead_->inFlight) t->job.Wait();
  std::copy_n(trial.startDisplacement.begin(), count_, u_.begin());
  std::copy_n(trial.startDeflection.begin(), nodes_, yStart_.begin());
  std::copy_n(trial.startResistance.begin(), nodes_, startResistance_.begin());
  std::copy_n(trial.startTangent.begin(), nodes_, startTangent_.begin());
  // The counts of the stages carried since, but those of the look-ahead.
  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  const long long confirmed = hooks.TrialsConfirmed;
  const long long wentBack = hooks.WentBack;
  hooks = trial.stageHooks;
  hooks.TrialsConfirmed = confirmed;
  hooks.WentBack = wentBack + 1;
  SolverIterationHooksForTesting() = trial.iterationHooks;
  const int s = trial.stage;
  for (TangentTrial* t : ahead_->inFlight) ahead_->idle.push_back(t);
  ahead_->inFlight.clear();
  lookingAhead_ = false;
  longFailures_ = 0;
  return s;
}

void MovementStages::Run() {
  StartMovement();
  const bool canLookAhead = CanLookAhead();
  // No trial outlives the stages, however they end.
  struct TrialsBack {
    MovementStages& stages;
    ~TrialsBack() {
      if (stages.ahead_) stages.ahead_->TakeAllBack();
    }
  } trialsBack{*this};
  int s = 1;
  for (;;) {
    if (s > kSoilMovementStageCount) {
      // Every stage carried: done once the tangent passes of the stages
      // looked ahead are found not to settle them.
      if (!lookingAhead_ || ahead_->inFlight.empty()) break;
      if (!ConfirmOldest()) s = GoBackTo(*ahead_->inFlight.front());
      continue;
    }
    if (!lookingAhead_) {
      BeginStage(s);
      if (!Settle(0)) {
        GiveUp(s);
        break;
      }
      EndStage();
      s += span_;  // the stages settled with it
      const bool longFailure = way_ != static_cast<int>(SoilMovementStageWay::kTangentPasses) &&
                               tangentPasses_ >= SoilMovementStageHooksForTesting().LookAheadPasses;
      longFailures_ = longFailure ? longFailures_ + 1 : 0;
      if (longFailures_ >= 2 && canLookAhead) StartLookingAhead();
      continue;
    }
    if (shortTrials_ >= 2) {
      // Back to the stages in turn once those looked ahead are confirmed.
      if (ahead_->inFlight.empty()) {
        lookingAhead_ = false;
        longFailures_ = 0;
      } else if (!ConfirmOldest()) {
        s = GoBackTo(*ahead_->inFlight.front());
      }
      continue;
    }
    if (ahead_->idle.empty() && !ConfirmOldest()) {
      s = GoBackTo(*ahead_->inFlight.front());
      continue;
    }
    BeginStage(s);
    PostTrial(s);
    if (!Settle(static_cast<int>(SoilMovementStageWay::kChordPasses))) {
      // The stages before it first, in order; then this one in turn.
      while (ahead_->inFlight.front()->stage != s && ConfirmOldest()) {
      }
      s = GoBackTo(*ahead_->inFlight.front());
      continue;
    }
    EndStage();
    s += span_;
  }
  SolverIterationHooksForTesting().CyclesEnded += aheadCycles_;
}

}  // namespace quelmar::movement_stages
