#include "solver/load_step_iteration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/codes.h"
#include "solver/arc_length_iteration.h"
#include "solver/load_vector.h"
#include "solver/spring_forces.h"
#include "solver/spring_moduli.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

constexpr double kNegligibleNorm = 1e-8;
constexpr double kStageFraction = 0.002;  // 1 / kSoilMovementStageCount

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

bool PrescribesHeadDeflection(int pileHeadCondition) {
  return pileHeadCondition == kHeadDeflectionAndMoment ||
         pileHeadCondition == kHeadDeflectionAndRotation;
}

void BeginLoadStep(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  for (int k = 0; k < count; ++k) {
    out.Displacement[At(k)] = 0.0;
    work.Previous[At(k)] = 0.0;
    work.Solution[At(k)] = 0.0;
  }
  for (int i = 0; i <= n; ++i) {
    out.SecantModulus[At(i)] = 0.0;
    work.Deflection[At(i)] = 0.0;
  }
  BeginIterationOutput(out);
}

// The secant iteration on the whole load. The first solution uses the
// tangent springs at zero deflection (equal to the secants there), every
// later one the secant springs of the solution before it.
void RunLoadPhase(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work,
                  PyCurveSetSoilCurves& curves) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const std::span<double> u = out.Displacement.first(At(count));
  const std::span<double> secant = out.SecantModulus.first(At(nodes));
  const std::span<double> x(work.Solution.data(), At(count));
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> tangent(work.Tangent.data(), At(nodes));
  const std::span<const double> rhs(work.LoadVector.data(), At(count));

  // No iteration allowed is no convergence shown.
  if (in.Limits.MaxLoadSteps <= 0) {
    out.Status = kRunStatusToleranceNotMet;
    return;
  }
  // The beam part is assembled once, in the first iteration; the later ones
  // change the spring diagonal alone where the formulation allows it. The
  // load vector's head coupling reads no spring entry, so it stays too.
  PrepareSpringDiagonal(in.Pile, in.BendingStiffness, in.PileHeadCondition, work.Springs);
  for (int k = 1;; ++k) {
    curves.SelectDirections(u, 2);
    if (k == 1) {
      EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, y, tangent,
                              secant);
      AssembleLoadStepSystem(in, tangent, work);
    } else {
      for (int r = 0; r < count; ++r) work.Previous[At(r)] = u[At(r)];
    }
    if (!SolveLoadStepSystem(rhs, x, out, work, n)) return;

    for (int i = 0; i < nodes; ++i) y[At(i)] = x[At(2 * i)];
    EvaluateNodeSoilSecants(n, curves, in.ElementDiameter, in.BendingStiffness, y, secant);
    if (work.Springs.Usable) {
      UpdateSpringDiagonal(in.Pile, work.Springs, secant, work.Stiffness);
    } else {
      AssembleLoadStepSystem(in, secant, work);
    }

    for (int r = 0; r < count; ++r) u[At(r)] = x[At(r)];
    const double size = VectorNorm(u, count);
    const double rho =
        size <= kNegligibleNorm ? 0.0 : NormOfDifference(u, work.Previous, count) / size;
    const double largest = LargestDeflection(u, nodes);

    if (EndSecantIteration(in.Limits, k, rho, largest, out)) return;
    if (k >= in.Limits.MaxLoadSteps) {
      out.Status = kRunStatusToleranceNotMet;
      return;
    }
  }
}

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
// deflection yEnd, with the resistance there.
void ComputeStageChords(const LoadStepInput& in, PyCurveSetSoilCurves& curves,
                        LoadStepWorkspace& work, std::span<const double> yEnd,
                        std::span<double> chord) {
  const int nodes = in.Pile.ElementCount + 1;
  const std::span<double> endTangent(work.StageEndTangent.data(), At(nodes));
  const std::span<double> endSecant(work.StageEndSecant.data(), At(nodes));
  const std::span<double> endResistance(work.StageEndResistance.data(), At(nodes));
  EvaluateSignedResistance(in, curves, yEnd, endTangent, endSecant, endResistance);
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
// stage's start and end, within kSoilMovementStageAccuracy.
bool TangentStageFollowsTheCurves(const LoadStepInput& in, PyCurveSetSoilCurves& curves,
                                  LoadStepWorkspace& work, std::span<const double> tangent,
                                  std::span<const double> du, std::span<const double> yEnd) {
  const int nodes = in.Pile.ElementCount + 1;
  const std::span<double> endTangent(work.StageEndTangent.data(), At(nodes));
  const std::span<double> endSecant(work.StageEndSecant.data(), At(nodes));
  const std::span<double> endResistance(work.StageEndResistance.data(), At(nodes));
  EvaluateSignedResistance(in, curves, yEnd, endTangent, endSecant, endResistance);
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
  return std::sqrt(error) <= kSoilMovementStageAccuracy * std::sqrt(std::max(curve, implied));
}

enum class StageEnd { kSettled, kUnsettled, kUnsolvable };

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
  for (int i = PrescribesHeadDeflection(in.PileHeadCondition) ? 1 : 0; i < nodes; ++i) {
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

// One part of a stage solved for its equilibrium by Newton steps. The pile
// starts in equilibrium at the relative deflection yStart with the
// resistances pStart; the soil moves on by dS (per node). The increment du
// satisfies K0 du + T (p(yStart + du - dS) - pStart) = 0, with K0 the
// matrix of the beam without soil springs and T the tributary lengths. The
// matrix of each step takes the curves' tangents (never below 0); a step
// is shortened until the out-of-balance force falls. On settling the
// resistances, tangents and secants at the end are in work.Newton*.
template <class Assemble>
StageEnd SolvePartForEquilibrium(const LoadStepInput& in, LoadStepWorkspace& work,
                                 PyCurveSetSoilCurves& curves, const Assemble& assemble,
                                 std::span<const double> yStart, std::span<const double> pStart,
                                 std::span<const double> dS, std::span<double> du) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const bool fixedHeadDeflection = PrescribesHeadDeflection(in.PileHeadCondition);
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> kt(work.NewtonTangent.data(), At(nodes));
  const std::span<double> ks(work.NewtonSecant.data(), At(nodes));
  const std::span<double> p(work.NewtonResistance.data(), At(nodes));
  const std::span<double> springs(work.TrialTangent.data(), At(nodes));
  std::span<double> r(work.Residual.data(), At(count));
  std::span<double> trialResidual(work.StageForces.data(), At(count));
  const std::span<double> step(work.NewtonStep.data(), At(count));
  const std::span<double> trial(work.TrialIncrement.data(), At(count));

  const auto outOfBalance = [&](std::span<const double> d, std::span<double> res) {
    for (int i = 0; i < nodes; ++i) y[At(i)] = yStart[At(i)] + d[At(2 * i)] - dS[At(i)];
    EvaluateSignedResistance(in, curves, y, kt, ks, p);
    MultiplyStiffnessVector(work.BeamStiffness, d, res, n);
    // A prescribed head deflection is met by the head row itself.
    for (int i = fixedHeadDeflection ? 1 : 0; i < nodes; ++i)
      res[At(2 * i)] += work.Tributary[At(i)] * (p[At(i)] - pStart[At(i)]);
    return VectorNorm(res, count);
  };

  for (int r0 = 0; r0 < count; ++r0) du[At(r0)] = 0.0;
  double size = outOfBalance(du, r);
  // Against the soil forces that act, an out-of-balance force of rounding
  // size is balance: a part over the plateaus of the curves starts there.
  double acting = 0.0;
  for (int i = 0; i < nodes; ++i) {
    const double f = work.Tributary[At(i)] * pStart[At(i)];
    acting += f * f;
  }
  acting = std::sqrt(acting) + size;
  const double first = size;
  const double target = std::max(kNewtonTolerance * first, kNewtonForceFloor * acting);
  const double floor = std::max(kNewtonRoundingFloor * first, kNewtonForceFloor * acting);
  if (size <= target) return StageEnd::kSettled;
  double movementSize = 0.0;
  for (int i = 0; i < nodes; ++i) movementSize += dS[At(i)] * dS[At(i)];
  movementSize = std::sqrt(movementSize);

  for (int k = 1; k <= kNewtonStepLimit; ++k) {
    if (size <= target) return StageEnd::kSettled;
    for (int i = 0; i < nodes; ++i) springs[At(i)] = std::max(kt[At(i)], 0.0);
    assemble(springs);
    for (int q = 0; q < count; ++q) r[At(q)] = -r[At(q)];
    if (!SolveSkylineSystem(work.Stiffness, r, step, n, work.Solve).Solved())
      return StageEnd::kUnsettled;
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
        return size <= floor ? StageEnd::kSettled : StageEnd::kUnsettled;
      }
    }
    for (int q = 0; q < count; ++q) du[At(q)] = trial[At(q)];
    std::swap(r, trialResidual);
    size = trialSize;
    if (alpha == 1.0 &&
        VectorNorm(step, count) <= kNewtonTolerance * (VectorNorm(du, count) + movementSize))
      return StageEnd::kSettled;
  }
  return size <= floor ? StageEnd::kSettled : StageEnd::kUnsettled;
}

// Carries the converged pile through the prescribed soil movement in equal
// stages. Each stage is solved incrementally on tangent springs at the
// deflection of the pile relative to the moved soil, until the secant
// springs of the stage settle. A stage whose tangents cannot follow the
// curves (TangentStageFollowsTheCurves) is solved again on the chords of
// the curves over the stage.
void RunSoilMovementPhase(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work,
                          PyCurveSetSoilCurves& curves) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const std::span<double> u = out.Displacement.first(At(count));
  const std::span<double> secant = out.SecantModulus.first(At(nodes));
  const std::span<double> y(work.Deflection.data(), At(nodes));
  std::span<double> tangent(work.Tangent.data(), At(nodes));
  std::span<double> trialTangent(work.TrialTangent.data(), At(nodes));
  const std::span<double> trialSecant(work.TrialSecant.data(), At(nodes));
  const std::span<double> stageMovement(work.StageMovement.data(), At(count));
  const std::span<double> dys(work.MovementIncrement.data(), At(nodes));
  const std::span<double> pu(work.UltimateResistance.data(), At(nodes));
  const std::span<double> forces(work.StageForces.data(), At(count));
  const std::span<double> du(work.Increment.data(), At(count));
  const std::span<double> yStart(work.StageStartDeflection.data(), At(nodes));
  const std::span<double> startResistance(work.StageStartResistance.data(), At(nodes));
  const std::span<double> startTangent(work.StageStartTangent.data(), At(nodes));
  std::span<double> chord(work.Chord.data(), At(nodes));
  std::span<double> trialChord(work.TrialChord.data(), At(nodes));
  const bool fixedHeadDeflection = PrescribesHeadDeflection(in.PileHeadCondition);
  for (int i = 1; i <= nodes; ++i)
    work.Tributary[At(i - 1)] = NodeTributaryLength(n, in.Pile.NodeDepth, i);

  // The matrix of the load phase, which this phase follows, has the same
  // beam part: only the springs are new.
  const auto assemble = [&](std::span<const double> springs) {
    if (work.Springs.Usable) {
      UpdateSpringDiagonal(in.Pile, work.Springs, springs, work.Stiffness);
    } else {
      AssembleGlobalStiffness(in.Pile, in.BendingStiffness, springs, in.PileHeadCondition,
                              work.Stiffness);
    }
  };

  // The passes of the stage on tangent springs; on settling,
  // du holds the increment and `tangent` the springs it was solved on.
  const auto tangentPasses = [&]() {
    curves.SelectDirections(y, 1);
    for (int i = 0; i < nodes; ++i) pu[At(i)] = curves.Set(i + 1).UltimateResistance;
    EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, y, tangent, secant);
    for (int j = 1;; ++j) {
      ComputeSpringForces(n, in.Pile.NodeDepth, tangent, pu, dys, forces);
      // A prescribed head deflection is already met: its increment is zero.
      if (fixedHeadDeflection) forces[0] = 0.0;
      assemble(tangent);
      if (!SolveLoadStepSystem(forces, du, out, work, n)) return StageEnd::kUnsolvable;
      for (int i = 0; i < nodes; ++i) {
        y[At(i)] = u[At(2 * i)] + du[At(2 * i)] - stageMovement[At(2 * i)];
      }
      EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, y, trialTangent,
                              trialSecant);
      const double rho = RelativeChange(trialSecant, secant, nodes);
      for (int i = 0; i < nodes; ++i) secant[At(i)] = trialSecant[At(i)];
      if (rho <= kSoilMovementStageTolerance) return StageEnd::kSettled;
      if (j == kSoilMovementPassLimit) return StageEnd::kUnsettled;
      std::swap(tangent, trialTangent);
    }
  };

  // The same stage on the chord of each curve from the stage's start to its
  // end, until the chords settle: the spring forces then change exactly as
  // the curves say, however far the stage runs along them.
  const auto chordPasses = [&]() {
    for (int i = 0; i < nodes; ++i) y[At(i)] = yStart[At(i)] - dys[At(i)];
    ComputeStageChords(in, curves, work, y, chord);
    for (int j = 1;; ++j) {
      for (int r = 0; r < count; ++r) forces[At(r)] = 0.0;
      for (int i = 0; i < nodes; ++i)
        forces[At(2 * i)] = chord[At(i)] * dys[At(i)] * work.Tributary[At(i)];
      if (fixedHeadDeflection) forces[0] = 0.0;
      assemble(chord);
      if (!SolveLoadStepSystem(forces, du, out, work, n)) return StageEnd::kUnsolvable;
      for (int i = 0; i < nodes; ++i) {
        y[At(i)] = u[At(2 * i)] + du[At(2 * i)] - stageMovement[At(2 * i)];
      }
      ComputeStageChords(in, curves, work, y, trialChord);
      for (int i = 0; i < nodes; ++i) secant[At(i)] = work.StageEndSecant[At(i)];
      const double rho = RelativeChange(trialChord, chord, nodes);
      if (rho <= kSoilMovementStageTolerance && ChordStageBalances(in, work, chord, trialChord, y))
        return StageEnd::kSettled;
      if (j == kSoilMovementPassLimit) return StageEnd::kUnsettled;
      std::swap(chord, trialChord);
    }
  };

  // The stage for its equilibrium itself, in parts: a part that does not
  // converge is halved, one that does lets the next be twice as long. On
  // settling du holds the stage's increment and work.StageEnd* the curves at
  // its end; the stage's start arrays then hold its end.
  const std::span<double> partMovement(work.PartMovement.data(), At(nodes));
  const std::span<double> increment(work.PartIncrement.data(), At(count));
  const auto equilibriumParts = [&]() {
    AssembleGlobalStiffness(in.Pile, in.BendingStiffness,
                            std::span<const double>(work.NoSprings.data(), At(nodes)),
                            in.PileHeadCondition, work.BeamStiffness);
    for (int r = 0; r < count; ++r) du[At(r)] = 0.0;
    const double smallest = std::ldexp(1.0, -kSoilMovementSplitLimit);
    double done = 0.0;
    double part = 1.0;
    while (done < 1.0) {
      const double share = std::min(part, 1.0 - done);
      for (int i = 0; i < nodes; ++i) partMovement[At(i)] = share * dys[At(i)];
      const StageEnd end = SolvePartForEquilibrium(in, work, curves, assemble, yStart,
                                                   startResistance, partMovement, increment);
      if (end != StageEnd::kSettled) {
        part /= 2.0;
        if (part < smallest) return StageEnd::kUnsettled;
        continue;
      }
      for (int r = 0; r < count; ++r) du[At(r)] += increment[At(r)];
      for (int i = 0; i < nodes; ++i) {
        yStart[At(i)] = work.Deflection[At(i)];
        startResistance[At(i)] = work.NewtonResistance[At(i)];
      }
      done += share;
      part = std::min(1.0, 2.0 * part);
    }
    for (int i = 0; i < nodes; ++i) {
      work.StageEndResistance[At(i)] = work.NewtonResistance[At(i)];
      work.StageEndTangent[At(i)] = work.NewtonTangent[At(i)];
      secant[At(i)] = work.NewtonSecant[At(i)];
    }
    return StageEnd::kSettled;
  };

  // The start of stage 1: the pile as the load phase left it, the soil at rest.
  for (int i = 0; i < nodes; ++i) yStart[At(i)] = u[At(2 * i)];
  EvaluateSignedResistance(in, curves, yStart, startTangent,
                           std::span<double>(work.StageEndSecant.data(), At(nodes)),
                           startResistance);

  for (int s = 1; s <= kSoilMovementStageCount; ++s) {
    const double fraction = kStageFraction * s;
    for (int r = 0; r < count; ++r) stageMovement[At(r)] = fraction * in.SoilMovement[At(r)];
    for (int i = 0; i < nodes; ++i) {
      dys[At(i)] = kStageFraction * in.SoilMovement[At(2 * i)];
      y[At(i)] = u[At(2 * i)] - stageMovement[At(2 * i)];
    }
    // The springs act on the pile's deflection relative to the moved soil;
    // so does the choice of curve direction.
    StageEnd end = tangentPasses();
    if (end == StageEnd::kUnsolvable) return;
    bool followed = false;
    if (end == StageEnd::kSettled)
      followed = TangentStageFollowsTheCurves(in, curves, work, tangent, du, y);
    if (!followed) {
      end = chordPasses();
      if (end == StageEnd::kUnsolvable) return;
      if (end == StageEnd::kUnsettled) end = equilibriumParts();
      if (end == StageEnd::kUnsettled) {
        out.Status = kRunStatusSoilMovementNotSettled;
        out.SoilMovementStage = s;
        out.SoilMovementCarried =
            kStageFraction * (s - 1) * LargestDeflection(in.SoilMovement, nodes);
        return;
      }
    }
    for (int r = 0; r < count; ++r) u[At(r)] = u[At(r)] + du[At(r)];
    // Where this stage ends the next one starts.
    for (int i = 0; i < nodes; ++i) {
      yStart[At(i)] = u[At(2 * i)] - stageMovement[At(2 * i)];
      startResistance[At(i)] = work.StageEndResistance[At(i)];
      startTangent[At(i)] = work.StageEndTangent[At(i)];
    }
  }
}

}  // namespace

bool SolveLoadStepSystem(std::span<const double> rhs, std::span<double> result, LoadStepOutput& out,
                         LoadStepWorkspace& work, int elementCount) {
  const EquationSolveResult solved =
      SolveSkylineSystem(work.Stiffness, rhs, result, elementCount, work.Solve);
  if (solved.Solved()) return true;
  out.Solve = solved;
  out.Status = kRunStatusStructuralInstability;
  return false;
}

bool EndSecantIteration(const IterationLimits& limits, int k, double changeRatio,
                        double largestDeflection, LoadStepOutput& out) {
  if (changeRatio <= limits.ConvergenceTolerance) {
    out.Status = kRunStatusLoadStepConverged;
    out.StepCount = k;
    return true;
  }
  if (k == kLoadStepIterationCap) {
    out.Status = kRunStatusToleranceNotMet;
    return true;
  }
  if (largestDeflection >= limits.MaxDeflection) {
    out.Status = kRunStatusMaxDeflectionExceeded;
    return true;
  }
  return false;
}

void AssembleLoadStepSystem(const LoadStepInput& in, std::span<const double> springModulus,
                            LoadStepWorkspace& work) {
  HeadCoupling coupling;
  AssembleStiffnessAndHeadCoupling(in.Pile, in.BendingStiffness, springModulus,
                                   in.PileHeadCondition, in.HeadValue1, in.HeadValue2,
                                   work.Stiffness, coupling);
  AddHeadCoupling(in.Pile.ElementCount, in.AppliedLoads, coupling, work.LoadVector);
}

PyCurveSetSoilCurves SoilCurvesOf(const PileNodeCurves& curves, int elementCount) {
  return PyCurveSetSoilCurves(elementCount, curves.LoadCycle, curves.Positive, curves.Negative,
                              curves.PMultiplier);
}

void StepArrays::Clear() const {
  for (double& v : Step1) v = 0.0;
  for (double& v : Step2) v = 0.0;
  for (double& v : Step3) v = 0.0;
}

void IterateLoadStep(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work) {
  BeginLoadStep(in, out, work);
  const int n = in.Pile.ElementCount;
  double movementSize = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double ys = in.SoilMovement[At(2 * i)];
    movementSize = movementSize + ys * ys;
  }
  movementSize = std::sqrt(movementSize);

  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  RunLoadPhase(in, out, work, curves);
  // The soil can only be moved under a pile that carries its load.
  if (out.Status != kRunStatusLoadStepConverged) return;
  if (movementSize <= kNegligibleNorm) return;
  RunSoilMovementPhase(in, out, work, curves);
  // The movement may carry the pile past the bound the load phase was held to.
  if (out.Status == kRunStatusLoadStepConverged &&
      LargestDeflection(out.Displacement, n + 1) >= in.Limits.MaxDeflection)
    out.Status = kRunStatusMaxDeflectionExceeded;
}

void IterateLoadStepWithoutSoilMovement(const LoadStepInput& in, LoadStepOutput& out,
                                        LoadStepWorkspace& work) {
  BeginLoadStep(in, out, work);
  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, in.Pile.ElementCount);
  RunLoadPhase(in, out, work, curves);
}

}  // namespace quelmar
