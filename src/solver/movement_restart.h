#pragma once
// The load steps of the outer bending iterations under a soil movement.
// The p-y curves keep no memory of the way the pile came: the end of a
// movement is an equilibrium of the beam, with the iteration's stiffnesses,
// and of the curves at the whole movement. The stages carry the pile there
// from the load phase's end so that a curve falling past its peak is
// followed the way the soil goes, and the first outer iteration takes them.
// Each later one (its stiffnesses a little changed) seeks the equilibrium
// by Newton steps from where the one before ended, instead of carrying the
// pile through all 500 stages again; where the steps do not find it, the
// load step is taken whole, stages and all.
//
// An equilibrium found from the last end need not be the one the stages
// reach from the soil at rest: past a peak there may be several. So an
// iteration whose tests pass on a restarted load step is taken once more
// whole, with the same stiffnesses: where the stages end near the same
// state, the restart's end stands (it balances more closely than the
// stages' end); where they end elsewhere, the case goes on from the stages'
// end with every later load step taken whole, as without restarts.
#include <array>
#include <span>

#include "solver/load_step_iteration.h"

namespace quelmar {

// The Newton steps a restart may take, and the out-of-balance force, as a
// share of the forces acting on the pile, that ends them (and that a
// restart whose steps no longer lower it must still meet).
inline constexpr int kRestartStepLimit = 50;
inline constexpr double kRestartBalance = 1e-11;
inline constexpr double kRestartRoundingBalance = 1e-8;
// The stages from rest confirm a restarted end when their own end differs
// from it by at most this share of its size: the stages settle each of
// their 500 steps to about 1e-5 of its change; another equilibrium stands
// apart by far more.
inline constexpr double kSameEndShare = 1e-3;

// Counts of what the restarts did, and a switch for the tests and
// benchmarks that compare them with the stages taken every time. Held per
// thread.
struct MovementRestartHooks {
  bool Restart = true;                // false: every load step carries all its stages
  int StepLimit = kRestartStepLimit;  // the Newton steps a restart may take
  long long Restarts = 0;             // load steps settled from the iteration before
  long long FullSteps = 0;            // load steps the restart handed to the stages
  long long NewtonSteps = 0;          // Newton steps the restarts took
  long long Confirmed = 0;            // restarted ends the stages from rest confirmed
  long long StagesDiffer = 0;         // restarted ends the stages from rest did not reach
};
MovementRestartHooks& MovementRestartHooksForTesting();

// The load step of `in` (IterateLoadStep: its load phase, then its soil
// movement), the movement's equilibrium sought from `start`, the end of the
// outer iteration before (2n+2 entries, not out.Displacement). The load
// phase runs as in IterateLoadStep, with its step count and statuses; a
// movement that the Newton steps settle ends with status 104 (106 where
// the pile reaches MaxDeflection), the displacement balanced and the
// secant moduli at the relative deflection, and gives true; any other ends
// as the whole IterateLoadStep, and gives false.
bool IterateLoadStepFrom(const LoadStepInput& in, std::span<const double> start,
                         LoadStepOutput& out, LoadStepWorkspace& work);

// The load steps of one case's outer iterations (bending_iteration.h).
class OuterLoadSteps {
 public:
  explicit OuterLoadSteps(bool carriesMovement) : carriesMovement_(carriesMovement) {}
  // The load step of outer iteration k: restarted from `previous` (the end
  // of iteration k-1) under a movement from the second on, unless the
  // stages from rest once ended elsewhere.
  void Take(int k, const LoadStepInput& in, std::span<const double> previous, LoadStepOutput& out,
            LoadStepWorkspace& work);
  // Asked when the iteration's tests pass: true when its end stands. False
  // when it was restarted and the stages from rest, with the same
  // stiffnesses, failed (out.Status says how) or ended elsewhere: out then
  // holds their end, and the case goes on from it.
  bool EndStands(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work);

 private:
  const bool carriesMovement_;
  bool restarts_ = true;    // until the stages from rest end elsewhere
  bool restarted_ = false;  // the load step just taken
  std::array<double, kEquationBound> end_{};
  std::array<double, kMaxNodes> endSecant_{};
};

}  // namespace quelmar
