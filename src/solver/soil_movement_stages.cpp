#include "solver/soil_movement_stages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/unit_conversion.h"
#include "solver/arc_length_iteration.h"
#include "solver/iteration_cycles.h"
#include "solver/movement_stages.h"
#include "solver/spring_forces.h"
#include "solver/spring_moduli.h"
#include "solver/vector_utils.h"

namespace quelmar {
namespace movement_stages {

namespace {

constexpr double kStageFraction = 0.002;  // 1 / kSoilMovementStageCount

// The signed resistance p(y) of every node at the relative deflection y,
// each node on the curve of its own direction, with the tangent and secant
// moduli there.
void EvaluateSignedResistance(const LoadStepInput& in, PyCurveSetSoilCurves& curves,
                              std::span<const double> y, std::span<double> tangent,
                              std::span<double> secant, std::span<double> resistance) {
  const int n = in.Pile.ElementCount;
  curves.SelectDirections(y, 1);
  EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, y, tangent, secant);
  for (int i = 0; i <= n; ++i) resistance[At(i)] = secant[At(i)] * y[At(i)];
}

// Below this change of relative deflection (m) a chord is taken as the
// tangent at the stage's start: the difference of two resistances so close
// would be rounding.
constexpr double kChordMinimumSpan = 1e-9;

// The chord of each node's curve from the stage's start to the relative
// deflection yEnd, with the resistance and secant there; the tangent there
// is left to the caller (work.StageEndTangent is not set): only the pass
// that settles needs it.
void ComputeStageChords(const LoadStepInput& in, PyCurveSetSoilCurves& curves,
                        LoadStepWorkspace& work, std::span<const double> yEnd,
                        std::span<double> chord) {
  const int nodes = in.Pile.ElementCount + 1;
  const std::span<double> endSecant(work.StageEndSecant.data(), At(nodes));
  const std::span<double> endResistance(work.StageEndResistance.data(), At(nodes));
  EvaluateSignedResistance(in, curves, yEnd, {}, endSecant, endResistance);
  for (int i = 0; i < nodes; ++i) {
    const double span = yEnd[At(i)] - work.StageStartDeflection[At(i)];
    chord[At(i)] = std::fabs(span) > kChordMinimumSpan
                       ? (endResistance[At(i)] - work.StageStartResistance[At(i)]) / span
                       : work.StageStartTangent[At(i)];
  }
}

// Whether the increment du of a stage solved on the springs `tangent`
// (forces clamp(k dys, pu)), which ends at the relative deflection yEnd,
// implies the change of spring force that the curves give between the
// stage's start and end, within kSoilMovementStageAccuracy. passSecant
// holds the secants the last pass found at yEnd on the curves of the
// directions the stage started with: where no node has turned, they are the
// end's secants and the curves need not be read again. Only a stage that
// follows them needs the tangents at its end (work.StageEndTangent).
bool TangentStageFollowsTheCurves(const LoadStepInput& in, PyCurveSetSoilCurves& curves,
                                  LoadStepWorkspace& work, std::span<const double> tangent,
                                  std::span<const double> du, std::span<const double> yEnd,
                                  std::span<const double> passSecant) {
  const int n = in.Pile.ElementCount;
  const int nodes = n + 1;
  const std::span<double> endSecant(work.StageEndSecant.data(), At(nodes));
  const std::span<double> endResistance(work.StageEndResistance.data(), At(nodes));
  bool turned = false;
  for (int i = 0; i < nodes && !turned; ++i)
    turned = curves.UsesNegativeSet(i + 1) != (yEnd[At(i)] < 0.0);
  if (turned) {
    EvaluateSignedResistance(in, curves, yEnd, {}, endSecant, endResistance);
  } else {
    for (int i = 0; i < nodes; ++i) {
      endSecant[At(i)] = passSecant[At(i)];
      endResistance[At(i)] = passSecant[At(i)] * yEnd[At(i)];
    }
  }
  double error = 0.0, curve = 0.0, implied = 0.0;
  for (int i = 0; i < nodes; ++i) {
    const double t = work.Tributary[At(i)];
    const double pu = work.UltimateResistance[At(i)];
    const double k = tangent[At(i)];
    const double pushed = std::clamp(k * work.MovementIncrement[At(i)], -pu, pu);
    const double byTangent = t * (k * du[At(2 * i)] - pushed);
    const double byCurve = t * (endResistance[At(i)] - work.StageStartResistance[At(i)]);
    error += (byCurve - byTangent) * (byCurve - byTangent);
    curve += byCurve * byCurve;
    implied += byTangent * byTangent;
  }
  if (std::sqrt(error) > kSoilMovementStageAccuracy * std::sqrt(std::max(curve, implied)))
    return false;
  // The curves' directions are those of yEnd now.
  EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, yEnd,
                          std::span<double>(work.StageEndTangent.data(), At(nodes)), endSecant);
  return true;
}

// Whether a stage solved on the chords `used` leaves the forces in balance:
// its spring forces T used (y - yStart) differ from the change the curves
// give, T (p(y) - p(yStart)) = T fresh (y - yStart), by at most
// kSoilMovementStageAccuracy of that change. The chords' own settling test
// weighs every node by its chord, so a spring run onto its plateau (chord
// near 0) beside stiff ones would pass it with its force still wrong.
bool ChordStageBalances(const LoadStepInput& in, const LoadStepWorkspace& work,
                        std::span<const double> used, std::span<const double> fresh,
                        std::span<const double> y) {
  const int nodes = in.Pile.ElementCount + 1;
  double error = 0.0, change = 0.0;
  for (int i = PileHeadDeflectionGiven(in.PileHeadCondition) ? 1 : 0; i < nodes; ++i) {
    const double t = work.Tributary[At(i)];
    const double e =
        t * (fresh[At(i)] - used[At(i)]) * (y[At(i)] - work.StageStartDeflection[At(i)]);
    const double c = t * (work.StageEndResistance[At(i)] - work.StageStartResistance[At(i)]);
    error += e * e;
    change += c * c;
  }
  return std::sqrt(error) <= kSoilMovementStageAccuracy * std::sqrt(change);
}

// Newton steps on one part of a stage, and the share of the first
// out-of-balance force (or of the step against the increment) that counts
// as equilibrium.
constexpr int kNewtonStepLimit = 60;
constexpr double kNewtonTolerance = 1e-11;
// Below this share of the first out-of-balance force a step that no longer
// lowers it is rounding, and the part is in equilibrium.
constexpr double kNewtonRoundingFloor = 1e-8;
constexpr double kSmallestLineStep = 1.0 / 4096.0;
// The share of the soil forces acting on the pile below which an
// out-of-balance force is rounding.
constexpr double kNewtonForceFloor = 1e-12;

}  // namespace

// The ways of settling a stage, in the order they are tried (the order of
// SoilMovementStageWay).
const MovementStages::Way MovementStages::kWays[kSoilMovementStageWayCount] = {
    &MovementStages::TangentPasses, &MovementStages::ChordPasses, &MovementStages::EquilibriumParts,
    &MovementStages::JoinedStages};

void MovementStages::StartPassCycles() {
  work_.PassCycles.Start(count_, 0, kSoilMovementPassLimit);
}

bool MovementStages::PassCycleEnds(int pass) {
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  if (!hooks.EndCycles || !work_.PassCycles.Ends(pass, du_, {})) return false;
  ++hooks.CyclesEnded;
  return true;
}

void MovementStages::Assemble(std::span<const double> springs) {
  // The matrix of the load phase, which this phase follows, has the same
  // beam part: only the springs are new.
  if (work_.Springs.Usable) {
    UpdateSpringDiagonal(in_.Pile, work_.Springs, springs, work_.Stiffness);
  } else {
    AssembleGlobalStiffness(in_.Pile, in_.BendingStiffness, springs, in_.PileHeadCondition,
                            work_.Stiffness);
  }
}

bool MovementStages::Solve(std::span<const double> rhs, std::span<double> result) {
  const EquationSolveResult solved =
      SolveSkylineSystem(work_.Stiffness, rhs, result, n_, work_.Solve);
  if (solved.Solved()) return true;
  unsolved_ = solved;
  return false;
}

// The passes of the stage on tangent springs at the pile's deflection
// relative to the moved soil, until the secant springs settle; the stage
// is settled when the spring forces they imply follow the curves over it
// (TangentStageFollowsTheCurves). On settling du holds the increment.
StageOutcome MovementStages::TangentPasses() {
  for (int i = 0; i < nodes_; ++i) y_[At(i)] = u_[At(2 * i)] - stageMovement_[At(2 * i)];
  curves_.SelectDirections(y_, 1);
  for (int i = 0; i < nodes_; ++i) pu_[At(i)] = curves_.Set(i + 1).UltimateResistance;
  EvaluateNodeSoilSprings(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_, tangent_,
                          secant_);
  StartPassCycles();
  for (int j = 1;; ++j) {
    tangentPasses_ = j;
    ComputeSpringForces(n_, in_.Pile.NodeDepth, tangent_, pu_, dys_, forces_);
    // A prescribed head deflection is already met: its increment is zero.
    if (fixedHeadDeflection_) forces_[0] = 0.0;
    Assemble(tangent_);
    if (!Solve(forces_, du_)) return StageOutcome::kSingular;
    for (int i = 0; i < nodes_; ++i) {
      y_[At(i)] = u_[At(2 * i)] + du_[At(2 * i)] - stageMovement_[At(2 * i)];
    }
    // The secants decide whether the passes end; the tangents are read
    // only for a pass to come.
    EvaluateNodeSoilSprings(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_, {},
                            trialSecant_);
    const double rho = RelativeChange(trialSecant_, secant_, nodes_);
    for (int i = 0; i < nodes_; ++i) secant_[At(i)] = trialSecant_[At(i)];
    if (rho <= kSoilMovementStageTolerance) break;
    if (j == kSoilMovementPassLimit || PassCycleEnds(j)) return StageOutcome::kNotSettled;
    EvaluateNodeSoilSprings(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_,
                            trialTangent_, trialSecant_);
    std::swap(tangent_, trialTangent_);
  }
  return TangentStageFollowsTheCurves(in_, curves_, work_, tangent_, du_, y_, trialSecant_)
             ? StageOutcome::kSettled
             : StageOutcome::kNotSettled;
}

// The same stage on the chord of each curve from the stage's start to its
// end, until the chords settle: the spring forces then change exactly as
// the curves say, however far the stage runs along them.
StageOutcome MovementStages::ChordPasses() {
  for (int i = 0; i < nodes_; ++i) y_[At(i)] = yStart_[At(i)] - dys_[At(i)];
  ComputeStageChords(in_, curves_, work_, y_, chord_);
  StartPassCycles();
  for (int j = 1;; ++j) {
    for (int r = 0; r < count_; ++r) forces_[At(r)] = 0.0;
    for (int i = 0; i < nodes_; ++i)
      forces_[At(2 * i)] = chord_[At(i)] * dys_[At(i)] * work_.Tributary[At(i)];
    if (fixedHeadDeflection_) forces_[0] = 0.0;
    Assemble(chord_);
    if (!Solve(forces_, du_)) return StageOutcome::kSingular;
    for (int i = 0; i < nodes_; ++i) {
      y_[At(i)] = u_[At(2 * i)] + du_[At(2 * i)] - stageMovement_[At(2 * i)];
    }
    ComputeStageChords(in_, curves_, work_, y_, trialChord_);
    for (int i = 0; i < nodes_; ++i) secant_[At(i)] = work_.StageEndSecant[At(i)];
    const double rho = RelativeChange(trialChord_, chord_, nodes_);
    if (rho <= kSoilMovementStageTolerance &&
        ChordStageBalances(in_, work_, chord_, trialChord_, y_)) {
      // The curves' directions are those of y_ already.
      EvaluateNodeSoilSprings(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y_,
                              std::span<double>(work_.StageEndTangent.data(), At(nodes_)),
                              std::span<double>(work_.StageEndSecant.data(), At(nodes_)));
      return StageOutcome::kSettled;
    }
    if (j == kSoilMovementPassLimit || PassCycleEnds(j)) return StageOutcome::kNotSettled;
    std::swap(chord_, trialChord_);
  }
}

// The stage for its equilibrium itself, in parts: a part that does not
// converge is halved, one that does lets the next be twice as long. On
// settling du holds the stage's increment and work.StageEnd* the curves at
// its end; the stage's start arrays then hold its end.
StageOutcome MovementStages::EquilibriumParts() {
  AssembleGlobalStiffness(in_.Pile, in_.BendingStiffness,
                          std::span<const double>(work_.NoSprings.data(), At(nodes_)),
                          in_.PileHeadCondition, work_.BeamStiffness);
  for (int r = 0; r < count_; ++r) du_[At(r)] = 0.0;
  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  const double smallest = std::ldexp(1.0, -hooks.SplitLimit);
  double done = 0.0;
  double part = 1.0;
  int tried = 0, halved = 0;
  while (done < 1.0) {
    if (tried >= hooks.PartLimit) return StageOutcome::kNotSettled;
    ++tried;
    const double share = std::min(part, 1.0 - done);
    for (int i = 0; i < nodes_; ++i) partMovement_[At(i)] = share * dys_[At(i)];
    const StageOutcome end = SolvePartForEquilibrium(partMovement_, partIncrement_);
    if (end != StageOutcome::kSettled) {
      part /= 2.0;
      ++halved;
      if (part < smallest) return end;
      continue;
    }
    for (int r = 0; r < count_; ++r) du_[At(r)] += partIncrement_[At(r)];
    for (int i = 0; i < nodes_; ++i) {
      yStart_[At(i)] = work_.Deflection[At(i)];
      startResistance_[At(i)] = work_.NewtonResistance[At(i)];
    }
    done += share;
    part = std::min(1.0, 2.0 * part);
  }
  if (tried > hooks.MostPartsToSettle) {
    hooks.MostPartsToSettle = tried;
    hooks.PartsHalvedThere = halved;
  }
  KeepNewtonEnd();
  return StageOutcome::kSettled;
}

// The curves where the last Newton solve ended, as the end of the stage.
void MovementStages::KeepNewtonEnd() {
  for (int i = 0; i < nodes_; ++i) {
    work_.StageEndResistance[At(i)] = work_.NewtonResistance[At(i)];
    work_.StageEndTangent[At(i)] = work_.NewtonTangent[At(i)];
    secant_[At(i)] = work_.NewtonSecant[At(i)];
  }
}

// The stage solved for its equilibrium together with the stages after it:
// 2, 4, 8, ... stages at once, up to the rest of the movement, each from
// where the last settled stage left the pile. A curve that falls steeply
// past its peak can leave no equilibrium near the last one however small
// the part: the pile jumps to the next, and only a movement that reaches
// past the jump finds it. On settling span_ holds the stages it covered.
StageOutcome MovementStages::JoinedStages() {
  const int s = stage_;
  // The parts of a stage tried before move the stage's start: back to the
  // last settled stage.
  for (int i = 0; i < nodes_; ++i)
    yStart_[At(i)] = u_[At(2 * i)] - kStageFraction * (s - 1) * in_.SoilMovement[At(2 * i)];
  EvaluateSignedResistance(in_, curves_, yStart_, startTangent_,
                           std::span<double>(work_.StageEndSecant.data(), At(nodes_)),
                           startResistance_);
  AssembleGlobalStiffness(in_.Pile, in_.BendingStiffness,
                          std::span<const double>(work_.NoSprings.data(), At(nodes_)),
                          in_.PileHeadCondition, work_.BeamStiffness);
  bool everySingular = true;
  for (int joined = 2;; joined *= 2) {
    const int last = std::min(s + joined - 1, kSoilMovementStageCount);
    for (int r = 0; r < count_; ++r)
      stageMovement_[At(r)] = kStageFraction * last * in_.SoilMovement[At(r)];
    for (int i = 0; i < nodes_; ++i)
      dys_[At(i)] = kStageFraction * (last - s + 1) * in_.SoilMovement[At(2 * i)];
    const StageOutcome end = SolvePartForEquilibrium(dys_, du_);
    if (end == StageOutcome::kSettled) {
      KeepNewtonEnd();
      span_ = last - s + 1;
      return end;
    }
    if (end != StageOutcome::kSingular) everySingular = false;
    if (last == kSoilMovementStageCount) break;
  }
  return everySingular ? StageOutcome::kSingular : StageOutcome::kNotSettled;
}

// One part of a stage solved for its equilibrium by Newton steps. The pile
// starts in equilibrium at the relative deflection yStart with the
// resistances pStart; the soil moves on by dS (per node). The increment du
// satisfies K0 du + T (p(yStart + du - dS) - pStart) = 0, with K0 the
// matrix of the beam without soil springs and T the tributary lengths. The
// matrix of each step takes the slope of the stretch of curve each node
// stands on (EvaluateNodeSoilSlopes, never below 0): the springs' tangent
// reaches a millimetre ahead, and a node just short of a sharp bend would
// take the slope beyond it and creep towards the bend. On the second run of
// a movement (RunSoilMovementStages) the matrix takes the curves' tangents
// (never below 0) instead. A step is shortened
// until the out-of-balance force falls. On settling the
// resistances, tangents and secants at the end are in work.Newton*.
StageOutcome MovementStages::SolvePartForEquilibrium(std::span<const double> dS,
                                                     std::span<double> du) {
  const std::span<const double> yStart = yStart_;
  const std::span<const double> pStart = startResistance_;
  const int count = count_;
  const int nodes = nodes_;
  const std::span<double> y = y_;
  const std::span<double> kt(work_.NewtonTangent.data(), At(nodes));
  const std::span<double> ks(work_.NewtonSecant.data(), At(nodes));
  const std::span<double> p(work_.NewtonResistance.data(), At(nodes));
  const std::span<double> springs(work_.TrialTangent.data(), At(nodes));
  std::span<double> r(work_.Residual.data(), At(count));
  std::span<double> trialResidual(work_.StageForces.data(), At(count));
  const std::span<double> step(work_.NewtonStep.data(), At(count));
  const std::span<double> trial(work_.TrialIncrement.data(), At(count));

  const auto outOfBalance = [&](std::span<const double> d, std::span<double> res) {
    for (int i = 0; i < nodes; ++i) y[At(i)] = yStart[At(i)] + d[At(2 * i)] - dS[At(i)];
    EvaluateSignedResistance(in_, curves_, y, {}, ks, p);
    MultiplyStiffnessVector(work_.BeamStiffness, d, res, n_);
    // A prescribed head deflection is met by the head row itself.
    for (int i = fixedHeadDeflection_ ? 1 : 0; i < nodes; ++i)
      res[At(2 * i)] += work_.Tributary[At(i)] * (p[At(i)] - pStart[At(i)]);
    return VectorNorm(res, count);
  };

  // The tangents are read only where the part settles (the stage's end
  // takes them): y and the curves' directions are then those of du.
  const auto settled = [&] {
    EvaluateNodeSoilSprings(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y, kt, ks);
    return StageOutcome::kSettled;
  };

  for (int r0 = 0; r0 < count; ++r0) du[At(r0)] = 0.0;
  double size = outOfBalance(du, r);
  // Against the soil forces that act, an out-of-balance force of rounding
  // size is balance: a part over the plateaus of the curves starts there.
  double acting = 0.0;
  for (int i = 0; i < nodes; ++i) {
    const double f = work_.Tributary[At(i)] * pStart[At(i)];
    acting += f * f;
  }
  acting = std::sqrt(acting) + size;
  const double first = size;
  const double target = std::max(kNewtonTolerance * first, kNewtonForceFloor * acting);
  const double floor = std::max(kNewtonRoundingFloor * first, kNewtonForceFloor * acting);
  if (size <= target) return settled();
  double movementSize = 0.0;
  for (int i = 0; i < nodes; ++i) movementSize += dS[At(i)] * dS[At(i)];
  movementSize = std::sqrt(movementSize);
  const auto settledWhenRounding = [&] {
    return size <= floor ? settled() : StageOutcome::kNotSettled;
  };

  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  for (int k = 1; k <= kNewtonStepLimit; ++k) {
    if (size <= target) return settled();
    ++hooks.NewtonSteps;
    hooks.MostNewtonSteps = std::max(hooks.MostNewtonSteps, k);
    // y and the curves' directions are those where du stands.
    if (matrix_ == SoilMovementNewtonMatrix::kStretchSlopes) {
      EvaluateNodeSoilSlopes(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y, springs);
    } else {
      EvaluateNodeSoilSprings(n_, curves_, in_.ElementDiameter, in_.BendingStiffness, y, springs,
                              ks);
    }
    for (int i = 0; i < nodes; ++i) springs[At(i)] = std::max(springs[At(i)], 0.0);
    Assemble(springs);
    for (int q = 0; q < count; ++q) r[At(q)] = -r[At(q)];
    if (!Solve(r, step)) return StageOutcome::kSingular;
    double alpha = 1.0;
    double trialSize = 0.0;
    for (;; alpha /= 2.0) {
      for (int q = 0; q < count; ++q) trial[At(q)] = du[At(q)] + alpha * step[At(q)];
      trialSize = outOfBalance(trial, trialResidual);
      if (trialSize < (1.0 - 1e-4 * alpha) * size) break;
      if (alpha <= kSmallestLineStep) {
        // Nothing lowers the out-of-balance force: it is rounding when small
        // enough, and otherwise this part asks for a smaller one. The
        // curves are taken back to where the part stands.
        outOfBalance(du, r);
        return settledWhenRounding();
      }
    }
    for (int q = 0; q < count; ++q) du[At(q)] = trial[At(q)];
    std::swap(r, trialResidual);
    size = trialSize;
    if (alpha == 1.0 &&
        VectorNorm(step, count) <= kNewtonTolerance * (VectorNorm(du, count) + movementSize))
      return settled();
  }
  return settledWhenRounding();
}

// The soil of stage s moved: its movement so far and its increment.
void MovementStages::BeginStage(int s) {
  stage_ = s;
  span_ = 1;
  const double fraction = kStageFraction * s;
  for (int r = 0; r < count_; ++r) stageMovement_[At(r)] = fraction * in_.SoilMovement[At(r)];
  for (int i = 0; i < nodes_; ++i) dys_[At(i)] = kStageFraction * in_.SoilMovement[At(2 * i)];
}

// Tries the ways in turn until one settles the stage (and, by the last
// way, perhaps the stages after it).
bool MovementStages::Settle(int firstWay) {
  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  everySingular_ = true;
  for (int way = std::max(hooks.FirstWay, firstWay);
       way <= std::min(hooks.LastWay, kSoilMovementStageWayCount - 1); ++way) {
    const StageOutcome outcome = (this->*kWays[way])();
    if (outcome == StageOutcome::kSettled) {
      way_ = way;
      hooks.SettledBy[At(way)] += span_;
      if (way == static_cast<int>(SoilMovementStageWay::kJoinedStages))
        ++hooks.JoinedSpans[At(span_)];
      return true;
    }
    if (outcome != StageOutcome::kSingular) everySingular_ = false;
  }
  return false;
}

// The stage's increment taken; where this stage ends the next one starts.
void MovementStages::EndStage() {
  for (int r = 0; r < count_; ++r) u_[At(r)] = u_[At(r)] + du_[At(r)];
  for (int i = 0; i < nodes_; ++i) {
    yStart_[At(i)] = u_[At(2 * i)] - stageMovement_[At(2 * i)];
    startResistance_[At(i)] = work_.StageEndResistance[At(i)];
    startTangent_[At(i)] = work_.StageEndTangent[At(i)];
  }
}

// No way settled stage s: the pile carried the stages before it. When every
// way met a system it could not solve, the pile itself is unstable.
void MovementStages::GiveUp(int s) {
  if (everySingular_) {
    out_.Solve = unsolved_;
    out_.Status = kRunStatusStructuralInstability;
    return;
  }
  out_.Status = kRunStatusSoilMovementNotSettled;
  out_.SoilMovementStage = s;
  out_.SoilMovementCarried = kStageFraction * (s - 1) * LargestDeflection(in_.SoilMovement, nodes_);
}

// The start of stage 1: the pile as the load phase left it, the soil at
// rest.
void MovementStages::StartMovement() {
  for (int i = 1; i <= nodes_; ++i)
    work_.Tributary[At(i - 1)] = NodeTributaryLength(n_, in_.Pile.NodeDepth, i);
  for (int i = 0; i < nodes_; ++i) yStart_[At(i)] = u_[At(2 * i)];
  EvaluateSignedResistance(in_, curves_, yStart_, startTangent_,
                           std::span<double>(work_.StageEndSecant.data(), At(nodes_)),
                           startResistance_);
}

}  // namespace movement_stages

SoilMovementStageHooks& SoilMovementStageHooksForTesting() {
  thread_local SoilMovementStageHooks hooks;
  return hooks;
}

void RunSoilMovementStages(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work,
                           PyCurveSetSoilCurves& curves) {
  using movement_stages::At;
  const int nodes = in.Pile.ElementCount + 1;
  const int count = 2 * nodes;
  // The pile as the load phase left it, to carry through the movement again.
  for (int r = 0; r < count; ++r) work.MovementStart[At(r)] = out.Displacement[At(r)];
  for (int i = 0; i < nodes; ++i) work.MovementStartSecant[At(i)] = out.SecantModulus[At(i)];
  const RunStatus loaded = out.Status;
  // The curves stay as they are over the stages, and are those the load
  // phase balanced on: its secants' linear range.
  curves.KeepResistances(true);
  curves.TakeSecantRangeForTangents(true);
  movement_stages::MovementStages(in, out, work, curves, SoilMovementNewtonMatrix::kStretchSlopes)
      .Run();
  const bool settled = out.Status == loaded;
  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  if (!settled && hooks.SecondRun) {
    ++hooks.SecondRuns;
    // Newton steps on the stretches' slopes settle stages those on the
    // tangents do not, and can carry the pile along a path on which a later
    // stage finds no equilibrium where the tangents' path jumps past it. The
    // movement is carried again from the load phase's end as the tangents
    // take it; a failure of both is told by the second, unless only the
    // first names the stage that did not settle.
    const RunStatus firstStatus = out.Status;
    const int firstStage = out.SoilMovementStage;
    const double firstCarried = out.SoilMovementCarried;
    for (int r = 0; r < count; ++r) out.Displacement[At(r)] = work.MovementStart[At(r)];
    for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = work.MovementStartSecant[At(i)];
    out.Status = loaded;
    movement_stages::MovementStages(in, out, work, curves, SoilMovementNewtonMatrix::kTangents)
        .Run();
    if (out.Status == kRunStatusStructuralInstability &&
        firstStatus == kRunStatusSoilMovementNotSettled) {
      out.Status = firstStatus;
      out.SoilMovementStage = firstStage;
      out.SoilMovementCarried = firstCarried;
    }
  }
  curves.KeepResistances(false);
  curves.TakeSecantRangeForTangents(false);
}

}  // namespace quelmar
