#include "solver/movement_restart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/unit_conversion.h"
#include "solver/arc_length_iteration.h"
#include "solver/spring_forces.h"
#include "solver/spring_moduli.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// IterateLoadStep's bound below which there is no movement to carry.
constexpr double kNegligibleMovement = 1e-8;
constexpr double kSmallestLineStep = 1.0 / 4096.0;

double MovementSize(const LoadStepInput& in) {
  double size = 0.0;
  for (int i = 0; i <= in.Pile.ElementCount; ++i) {
    const double ys = in.SoilMovement[At(2 * i)];
    size = size + ys * ys;
  }
  return std::sqrt(size);
}

// Newton steps from `start` to the equilibrium of the whole movement. The
// load phase left the pile at u0 with the soil at rest; the stages keep
// K0 (u - u0) + T (p(u - s) - p(u0)) = 0 (K0 the beam without soil
// springs, T the tributary lengths, s the movement, p each node's signed
// resistance on the curve of its direction), so they end where the loads
// are balanced but for what the load phase left out of balance (within its
// tolerance) and their own error. These steps seek the balance itself,
// K0 u + T p(u - s) = f with f the load vector, where the soil springs of
// the pile's matrix are the curves times the tributary lengths (the lumped
// formulations); elsewhere they keep the stages' balance.
class WholeMovement {
 public:
  WholeMovement(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work)
      : in_(in),
        work_(work),
        curves_(SoilCurvesOf(in.Curves, in.Pile.ElementCount)),
        n_(in.Pile.ElementCount),
        count_(2 * n_ + 2),
        nodes_(n_ + 1),
        fixedHeadDeflection_(PileHeadDeflectionGiven(in.PileHeadCondition)),
        u_(out.Displacement.first(At(count_))),
        secant_(out.SecantModulus.first(At(nodes_))),
        u0_(work.MovementStart.data(), At(count_)),
        pStart_(work.StageStartResistance.data(), At(nodes_)),
        y_(work.Deflection.data(), At(nodes_)),
        p_(work.NewtonResistance.data(), At(nodes_)),
        ks_(work.NewtonSecant.data(), At(nodes_)),
        springs_(work.TrialTangent.data(), At(nodes_)),
        du_(work.Increment.data(), At(count_)),
        step_(work.NewtonStep.data(), At(count_)),
        trial_(work.TrialIncrement.data(), At(count_)),
        leftOver_(work.PartIncrement.data(), At(count_)) {}

  // True with u_ and secant_ at the equilibrium; false leaves u_ and the
  // secants as the load phase left them (the workspace's scratch arrays
  // anywhere).
  bool Settle(std::span<const double> start);

 private:
  // The out-of-balance force at u0 + d into res; its norm, and in `acting`
  // the size of the forces it is the balance of.
  double OutOfBalance(std::span<const double> d, std::span<double> res, double& acting);
  void Assemble(std::span<const double> springs);
  // The force a deflection's rounding can leave at the nodes, on the slopes
  // in springs_: where the soil beside a node moves and the pile follows it
  // within a millionth of a millimetre (a curve made all but rigid), no
  // deflection that can be written balances it more closely.
  double DeflectionRounding() const;

  const LoadStepInput& in_;
  LoadStepWorkspace& work_;
  PyCurveSetSoilCurves curves_;
  const int n_, count_, nodes_;
  const bool fixedHeadDeflection_;
  const std::span<double> u_, secant_, u0_, pStart_, y_, p_, ks_, springs_, du_, step_, trial_;
  // K0 u0 + T p(u0) - f: what the load phase left out of balance.
  const std::span<double> leftOver_;
  double loads_ = 0.0;  // |f|
};

double WholeMovement::OutOfBalance(std::span<const double> d, std::span<double> res,
                                   double& acting) {
  for (int i = 0; i < nodes_; ++i)
    y_[At(i)] = u0_[At(2 * i)] + d[At(2 * i)] - in_.SoilMovement[At(2 * i)];
  curves_.SelectDirections(y_, 1);
  EvaluateNodeSoilSecants(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_, ks_);
  MultiplyStiffnessVector(work_.BeamStiffness, d, res, n_);
  double beam = 0.0, soil = 0.0, before = 0.0;
  for (int r = 0; r < count_; ++r) beam += res[At(r)] * res[At(r)];
  for (int r = 0; r < count_; ++r) res[At(r)] += leftOver_[At(r)];
  // A prescribed head deflection is met by the head row itself.
  for (int i = fixedHeadDeflection_ ? 1 : 0; i < nodes_; ++i) {
    p_[At(i)] = ks_[At(i)] * y_[At(i)];
    const double t = work_.Tributary[At(i)];
    res[At(2 * i)] += t * (p_[At(i)] - pStart_[At(i)]);
    soil += t * p_[At(i)] * t * p_[At(i)];
    before += t * pStart_[At(i)] * t * pStart_[At(i)];
  }
  acting = std::sqrt(beam) + std::sqrt(soil) + std::sqrt(before) + loads_;
  return VectorNorm(res, count_);
}

double WholeMovement::DeflectionRounding() const {
  double sum = 0.0;
  for (int i = 0; i < nodes_; ++i) {
    const double reach = std::fabs(u0_[At(2 * i)]) + std::fabs(du_[At(2 * i)]) +
                         std::fabs(in_.SoilMovement[At(2 * i)]);
    const double f = work_.Tributary[At(i)] * springs_[At(i)] * 4.0 *
                     std::numeric_limits<double>::epsilon() * reach;
    sum += f * f;
  }
  return std::sqrt(sum);
}

void WholeMovement::Assemble(std::span<const double> springs) {
  // The load phase left the matrix of this beam in work.Stiffness: only the
  // springs are new where the formulation lets them be rewritten alone.
  if (work_.Springs.Usable) {
    UpdateSpringDiagonal(in_.Pile, work_.Springs, springs, work_.Stiffness);
  } else {
    AssembleGlobalStiffness(in_.Pile, in_.BendingStiffness, springs, in_.PileHeadCondition,
                            work_.Stiffness);
  }
}

bool WholeMovement::Settle(std::span<const double> start) {
  for (int r = 0; r < count_; ++r) u0_[At(r)] = u_[At(r)];
  for (int i = 1; i <= nodes_; ++i)
    work_.Tributary[At(i - 1)] = NodeTributaryLength(n_, in_.Pile.NodeDepth, i);
  // The resistances the load phase ended on, the soil at rest.
  for (int i = 0; i < nodes_; ++i) y_[At(i)] = u0_[At(2 * i)];
  curves_.SelectDirections(y_, 1);
  EvaluateNodeSoilSecants(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_, ks_);
  for (int i = 0; i < nodes_; ++i) pStart_[At(i)] = ks_[At(i)] * y_[At(i)];
  for (int i = 0; i < nodes_; ++i) work_.NoSprings[At(i)] = 0.0;
  AssembleGlobalStiffness(in_.Pile, in_.BendingStiffness,
                          std::span<const double>(work_.NoSprings.data(), At(nodes_)),
                          in_.PileHeadCondition, work_.BeamStiffness);
  // The load phase's matrix took the load vector (its head coupling
  // included) in work.LoadVector.
  const std::span<const double> loads(work_.LoadVector.data(), At(count_));
  for (int r = 0; r < count_; ++r) leftOver_[At(r)] = 0.0;
  loads_ = VectorNorm(loads, count_);
  if (work_.Springs.Usable) {
    MultiplyStiffnessVector(work_.BeamStiffness, u0_, leftOver_, n_);
    for (int i = fixedHeadDeflection_ ? 1 : 0; i < nodes_; ++i)
      leftOver_[At(2 * i)] += work_.Tributary[At(i)] * pStart_[At(i)];
    for (int r = 0; r < count_; ++r) leftOver_[At(r)] -= loads[At(r)];
  }

  std::span<double> r(work_.Residual.data(), At(count_));
  std::span<double> trialResidual(work_.StageForces.data(), At(count_));
  for (int q = 0; q < count_; ++q) du_[At(q)] = start[At(q)] - u0_[At(q)];
  double acting = 0.0;
  double size = OutOfBalance(du_, r, acting);
  MovementRestartHooks& hooks = MovementRestartHooksForTesting();
  bool balanced = size <= kRestartBalance * acting;
  for (int k = 1; k <= hooks.StepLimit && !balanced; ++k) {
    ++hooks.NewtonSteps;
    // y and the curves' directions are those where du stands.
    EvaluateNodeSoilSlopes(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_, springs_);
    for (int i = 0; i < nodes_; ++i) springs_[At(i)] = std::max(springs_[At(i)], 0.0);
    Assemble(springs_);
    for (int q = 0; q < count_; ++q) r[At(q)] = -r[At(q)];
    const EquationSolveResult solved =
        SolveSkylineSystem(work_.Stiffness, r, step_, n_, work_.Solve);
    if (!solved.Solved()) return false;
    double alpha = 1.0;
    double trialSize = 0.0, trialActing = 0.0;
    for (;; alpha /= 2.0) {
      for (int q = 0; q < count_; ++q) trial_[At(q)] = du_[At(q)] + alpha * step_[At(q)];
      trialSize = OutOfBalance(trial_, trialResidual, trialActing);
      if (trialSize < (1.0 - 1e-4 * alpha) * size) break;
      if (alpha <= kSmallestLineStep) {
        // Nothing lowers the out-of-balance force: balance only where it is
        // rounding, of the sums or of the deflections themselves.
        size = OutOfBalance(du_, r, acting);
        if (size > kRestartRoundingBalance * acting + DeflectionRounding()) return false;
        balanced = true;
        break;
      }
    }
    if (balanced) break;
    for (int q = 0; q < count_; ++q) du_[At(q)] = trial_[At(q)];
    std::swap(r, trialResidual);
    size = trialSize;
    acting = trialActing;
    balanced = size <= kRestartBalance * acting;
  }
  if (!balanced) return false;
  // y_ and ks_ are those of du_ (the last balance taken).
  for (int q = 0; q < count_; ++q) u_[At(q)] = u0_[At(q)] + du_[At(q)];
  for (int i = 0; i < nodes_; ++i) secant_[At(i)] = ks_[At(i)];
  return true;
}

}  // namespace

MovementRestartHooks& MovementRestartHooksForTesting() {
  thread_local MovementRestartHooks hooks;
  return hooks;
}

bool IterateLoadStepFrom(const LoadStepInput& in, std::span<const double> start,
                         LoadStepOutput& out, LoadStepWorkspace& work) {
  MovementRestartHooks& hooks = MovementRestartHooksForTesting();
  if (MovementSize(in) <= kNegligibleMovement) {
    IterateLoadStep(in, out, work);
    return false;
  }
  IterateLoadStepWithoutSoilMovement(in, out, work);
  // The soil can only be moved under a pile that carries its load.
  if (out.Status != kRunStatusLoadStepConverged) return false;
  if (WholeMovement(in, out, work).Settle(start)) {
    ++hooks.Restarts;
    // The movement may carry the pile past the bound the load phase was
    // held to.
    if (LargestDeflection(out.Displacement, in.Pile.ElementCount + 1) >= in.Limits.MaxDeflection)
      out.Status = kRunStatusMaxDeflectionExceeded;
    return true;
  }
  ++hooks.FullSteps;
  IterateLoadStep(in, out, work);
  return false;
}

void OuterLoadSteps::Take(int k, const LoadStepInput& in, std::span<const double> previous,
                          LoadStepOutput& out, LoadStepWorkspace& work) {
  restarted_ = false;
  if (carriesMovement_ && restarts_ && k >= 2 && MovementRestartHooksForTesting().Restart) {
    restarted_ = IterateLoadStepFrom(in, previous, out, work);
  } else {
    IterateLoadStep(in, out, work);
  }
}

bool OuterLoadSteps::EndStands(const LoadStepInput& in, LoadStepOutput& out,
                               LoadStepWorkspace& work) {
  if (!restarted_) return true;
  const int count = 2 * in.Pile.ElementCount + 2;
  const int nodes = in.Pile.ElementCount + 1;
  const std::span<const double> end(end_.data(), At(count));
  for (int r = 0; r < count; ++r) end_[At(r)] = out.Displacement[At(r)];
  for (int i = 0; i < nodes; ++i) endSecant_[At(i)] = out.SecantModulus[At(i)];
  const int steps = out.StepCount;
  IterateLoadStep(in, out, work);
  MovementRestartHooks& hooks = MovementRestartHooksForTesting();
  if (out.Status == kRunStatusLoadStepConverged &&
      RelativeChange(NormOfDifference(out.Displacement, end, count), VectorNorm(end, count)) <=
          kSameEndShare) {
    ++hooks.Confirmed;
    for (int r = 0; r < count; ++r) out.Displacement[At(r)] = end_[At(r)];
    for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = endSecant_[At(i)];
    out.StepCount = steps;
    return true;
  }
  ++hooks.StagesDiffer;
  restarts_ = false;
  restarted_ = false;
  return false;
}

}  // namespace quelmar
