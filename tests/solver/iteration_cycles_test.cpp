#include "solver/iteration_cycles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "solver/load_step_iteration.h"
#include "solver/vector_utils.h"

namespace quelmar {
namespace {

constexpr double kTolerance = 1e-5;
constexpr double kMaxDeflection = 5.0;

// A pile of one element: two nodes, four entries (deflection and rotation of
// each node), two secant moduli.
struct State {
  std::vector<double> u, secant;
};

// Secants that follow from the deflections, as the curves give them.
std::vector<double> SecantsOf(const std::vector<double>& u) {
  return {1.0e3 / (1.0 + 100.0 * std::fabs(u[0])), 1.0e3 / (1.0 + 100.0 * std::fabs(u[2]))};
}

// How a load phase ended: its status, at which iteration, in which state.
struct End {
  RunStatus status = kRunStatusNone;
  int iteration = 0;
  State state;
};

struct Ended {
  RunStatus status;
  int iteration;
};

// A watched run ends as the run without the watch, at the iteration
// expected: same status, same state to the bit.
void ExpectEndsAsUnwatched(const End& full, const End& watched, const Ended& expected,
                           int stoppedAfter) {
  EXPECT_EQ(full.status, expected.status);
  EXPECT_EQ(full.iteration, expected.iteration);
  EXPECT_EQ(watched.iteration, stoppedAfter);
  EXPECT_EQ(watched.status, full.status);
  EXPECT_EQ(watched.state.u, full.state.u);
  EXPECT_EQ(watched.state.secant, full.state.secant);
}

// The load phase fed `iterate` (the state iteration k leaves) as the
// load-step iteration runs: its tests in their order, then, with the watch
// on, the watch; the project's maximum of load steps ends it as a cap below
// 1000 does.
End RunLoadPhaseOn(const std::function<State(int)>& iterate, int maxLoadSteps, bool watch) {
  IterationLimits limits;
  limits.MaxLoadSteps = maxLoadSteps;
  limits.ConvergenceTolerance = kTolerance;
  limits.MaxDeflection = kMaxDeflection;
  auto cycles = std::make_unique<LoadPhaseCycleWatch>();
  cycles->Start(1, std::min(kLoadStepIterationCap, maxLoadSteps));
  std::vector<double> before(4, 0.0);
  for (int k = 1;; ++k) {
    const State s = iterate(k);
    const double size = VectorNorm(s.u, 4);
    const double rho = size <= 1e-8 ? 0.0 : NormOfDifference(s.u, before, 4) / size;
    LoadStepOutput out;
    if (EndSecantIteration(limits, k, rho, LargestDeflection(s.u, 2), out))
      return {out.Status, k, s};
    if (watch && cycles->Ends(k, s.u, s.secant)) return {kRunStatusToleranceNotMet, k, s};
    if (k >= maxLoadSteps) return {kRunStatusToleranceNotMet, k, s};
    before = s.u;
  }
}

State WithSecants(std::vector<double> u) {
  State s{std::move(u), {}};
  s.secant = SecantsOf(s.u);
  return s;
}

// Three states of the pile, in binary fractions so that the iterates below,
// and their differences, are exact: |A| = 0.0432, |B| = 0.0378,
// |B - A| = 0.0090.
const std::vector<double> kA = {0.0390625, -0.009765625, 0.015625, -0.001953125};
const std::vector<double> kB = {0.03125, -0.0078125, 0.01953125, -0.0029296875};
const std::vector<double> kC = {0.046875, -0.01171875, 0.009765625, -0.0009765625};

// A plus s times (B - A).
State Between(double s) {
  std::vector<double> v(4);
  for (int r = 0; r < 4; ++r) v[r] = kA[r] + s * (kB[r] - kA[r]);
  return WithSecants(v);
}

State Plus(std::vector<double> v, int entry, double d) {
  v[entry] += d;
  return WithSecants(v);
}

// The head swinging around its place of rest 0 by (-1)^k d, the toe still:
// the change of an iteration is the sum of two swings, |d_k + d_(k-1)|, its
// size nearly that of the toe.
constexpr double kToeDeflection = 0.0390625;
constexpr double kToeRotation = -0.001953125;
State HeadSwing(int k, double d) {
  return WithSecants({k % 2 ? d : -d, 0.0, kToeDeflection, kToeRotation});
}

// A 2-cycle of +-2^-10 m around a fixed point: its stable part (2^-10 0.6^k)
// dies out while an unstable part grows by 1.09 an iteration from a few
// units of rounding (1.07e-15 of the swing), to cancel the swing at
// iteration 400. Over hundreds of iterations the swing repeats far closer
// than any tolerance, yet it converges (a stop on periods that come back
// within 1e-8 of their size ends it at 33, not converged).
State CycleLeftForItsFixedPoint(int k) {
  const double a = 0x1p-10;
  const double unstable = 2.0 * a / (std::pow(1.09, 399) * 2.09);
  return HeadSwing(k, a + a * std::pow(0.6, k) - unstable * std::pow(1.09, k));
}

// A swing 0.1 % above the tolerance that grows by a share of 1e-4 up to
// its peak at iteration 20.5, then shrinks ever faster, to converge at 148
// (that stop ends it at 15).
State SwingShrinkingAfterAPeak(int k) {
  const double threshold = kTolerance * std::hypot(kToeDeflection, kToeRotation) / 2.0;
  const double q = (k - 20.5) / 40.0;
  return HeadSwing(k, threshold * (1.001 / 1.0001) * (1.0 + 1e-4 - 1e-4 * q * q));
}

TEST(IterationCyclesTest, ALoadPhaseEndsAsItWouldHaveEndedOnlySooner) {
  struct Case {
    const char* name;
    std::function<State(int)> iterate;
    int maxLoadSteps;
    Ended full;        // the run to its end
    int stoppedAfter;  // the iteration the watched run stops at
  };
  const Case cases[] = {
      // Found when the state of iteration 3 is that of iteration 1; the
      // cap's iteration 1000 comes at B, so it stops at 4.
      {"two states in turn",
       [](int k) { return WithSecants(k % 2 ? kA : kB); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       4},
      // With a maximum of 101 load steps the swing ends at A.
      {"two states in turn, at most 101 load steps",
       [](int k) { return WithSecants(k % 2 ? kA : kB); },
       101,
       {kRunStatusToleranceNotMet, 101},
       3},
      {"three states in turn",
       [](int k) {
         return WithSecants(k % 3 == 1 ? kA : k % 3 == 2 ? kB : kC);
       },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       4},
      // A swing that dies away converges.
      {"a swing that dies away",
       [](int k) { return Between(0.5 + 0.5 * std::pow(-0.9, k)); },
       1500,
       {kRunStatusLoadStepConverged, 96},
       96},
      // A swing settling onto two states is stopped once its iterates repeat
      // to the bit: 0.5^k is lost beside 1 from k = 53 on, beside 0 never,
      // but its share of B - A is lost beside A about as soon.
      {"a swing settling onto two states",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) + std::pow(0.5, k)); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       54},
      {"a 2-cycle leaving for its fixed point",
       CycleLeftForItsFixedPoint,
       1500,
       {kRunStatusLoadStepConverged, 400},
       400},
      {"a swing above the tolerance shrinking ever faster after a peak",
       SwingShrinkingAfterAPeak,
       1500,
       {kRunStatusLoadStepConverged, 148},
       148},
      // A swing of 1.27 times the tolerance drifting by 3.1e-9 of its size
      // a period: it never repeats.
      {"a small swing drifting",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) * 0x1p-14 + 0x1p-27 * k); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       1000},
      // A node drifting towards zero, to cross it at iteration 512.
      {"a node drifting towards its other side",
       [](int k) { return Plus(k % 2 ? kA : kB, 2, -0.015625 + 0x1p-34 - 0x1p-43 * k); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       1000},
      {"a drift that grows",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) + 0x1p-40 * k * k); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       1000},
      {"a node turning every iteration",
       [](int k) { return Plus(kA, 0, k % 2 ? -0.078125 : 0.0); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       4},
      // The displacements swing between the same two states while the
      // toe's spring still creeps, until the swing settles within the
      // cap's last period: the springs are part of the state.
      {"a swing settling in its last part-period",
       [](int k) {
         State s = WithSecants(k % 2 || k == 1000 ? kA : kB);
         s.secant[1] += 0x1p-20 * k;
         return s;
       },
       1500,
       {kRunStatusLoadStepConverged, 1000},
       1000},
      // A cycle whose swing the tests pass ends with their status.
      {"a swing below the tolerance",
       [](int k) { return Between(k % 2 ? 0.0 : 0x1p-16); },
       1500,
       {kRunStatusLoadStepConverged, 2},
       2},
      {"a swing of a negligible solution",
       [](int k) {
         std::vector<double> v = k % 2 ? kA : kB;
         for (double& x : v) x *= 1e-9;
         return WithSecants(v);
       },
       1500,
       {kRunStatusLoadStepConverged, 1},
       1},
      {"a swing reaching the maximum deflection",
       [](int k) { return Plus(k % 2 ? kB : kA, 0, k % 2 ? 0.0 : 4.97); },
       1500,
       {kRunStatusMaxDeflectionExceeded, 2},
       2},
      {"a swing just below it",
       [](int k) { return Plus(k % 2 ? kB : kA, 0, k % 2 ? 0.0 : 4.95); },
       1500,
       {kRunStatusToleranceNotMet, 1000},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const End full = RunLoadPhaseOn(c.iterate, c.maxLoadSteps, false);
    const End watched = RunLoadPhaseOn(c.iterate, c.maxLoadSteps, true);
    ExpectEndsAsUnwatched(full, watched, c.full, c.stoppedAfter);
  }
}

// A state equal as numbers but not to the bit (0 against -0) is no repeat:
// a value compared as a number would end this iteration at 2.
TEST(IterationCyclesTest, AStateRepeatsOnlyToTheBit) {
  auto cycles = std::make_unique<LoadPhaseCycleWatch>();
  cycles->Start(1, 1000);
  const std::vector<double> secant = {1.0, 2.0};
  EXPECT_FALSE(cycles->Ends(1, std::vector<double>{0.0, 1.0, 2.0, 3.0}, secant));
  EXPECT_FALSE(cycles->Ends(2, std::vector<double>{-0.0, 1.0, 2.0, 3.0}, secant));
  // Found at 3 (the state of 1): the cap's 1000 falls on 4.
  EXPECT_FALSE(cycles->Ends(3, std::vector<double>{0.0, 1.0, 2.0, 3.0}, secant));
  EXPECT_TRUE(cycles->Ends(4, std::vector<double>{-0.0, 1.0, 2.0, 3.0}, secant));
}

// The outer iteration on the bending stiffnesses fed, per outer iteration
// k, the stiffness of its one element, its displacement and the status of
// its load step, as that iteration runs: the load step's failure, then the
// two ratios, then the watch, then the limit.
struct BendingState {
  std::vector<double> ei, u;
  RunStatus loadStep = kRunStatusLoadStepConverged;
};

End RunBendingOn(const std::function<BendingState(int)>& iterate, int limit, bool watch) {
  auto cycles = std::make_unique<BendingCycleWatch>();
  cycles->Start(1, limit);
  std::vector<double> ei = {3.3e7}, before(4, 0.0);  // the elastic stiffness
  for (int k = 1;; ++k) {
    const BendingState s = iterate(k);
    const End here{kRunStatusNone, k, {s.u, s.ei}};
    if (s.loadStep != kRunStatusLoadStepConverged) return {s.loadStep, k, here.state};
    const double rhoEi = RelativeChange(NormOfDifference(s.ei, ei, 1), VectorNorm(s.ei, 1));
    const double rhoU =
        k >= 2 ? RelativeChange(NormOfDifference(s.u, before, 4), VectorNorm(before, 4)) : 1.0;
    if (rhoEi <= kTolerance || rhoU <= kTolerance) return {kRunStatusSuccessful, k, here.state};
    if (watch && cycles->Ends(k, s.ei, s.u)) return {kRunStatusBendingNotConverged, k, here.state};
    if (k >= limit) return {kRunStatusBendingNotConverged, k, here.state};
    ei = s.ei;
    before = s.u;
  }
}

// The load step fails at the maximum deflection.
BendingState Bending(double ei, std::vector<double> u) {
  const RunStatus step = LargestDeflection(u, 2) >= kMaxDeflection ? kRunStatusMaxDeflectionExceeded
                                                                   : kRunStatusLoadStepConverged;
  return {{ei}, std::move(u), step};
}

TEST(IterationCyclesTest, AnOuterIterationEndsAsItWouldHaveEndedOnlySooner) {
  struct Case {
    const char* name;
    std::function<BendingState(int)> iterate;
    Ended full;
    int stoppedAfter;
  };
  const Case cases[] = {
      {"stiffnesses and displacements in turn",
       [](int k) { return Bending(k % 2 ? 3.0e7 : 2.1e7, k % 2 ? kA : kB); },
       {kRunStatusBendingNotConverged, 1500},
       4},
      // A period of 2 and one of 3 make one of 6, found at 7: the limit's
      // 1500 falls on 12.
      {"a period of six",
       [](int k) {
         return Bending(k % 2 ? 3.0e7 : 2.1e7, k % 3 == 1 ? kA : k % 3 == 2 ? kB : kC);
       },
       {kRunStatusBendingNotConverged, 1500},
       12},
      {"stiffnesses swinging by less than the tolerance",
       [](int k) { return Bending(k % 2 ? 3.0e7 : 3.0e7 * (1.0 - 0.5e-5), k % 2 ? kA : kB); },
       {kRunStatusSuccessful, 2},
       2},
      // The stiffnesses repeat from the first iteration on, while the
      // displacement creeps by 2^-10 m an iteration towards the maximum
      // deflection: its load step reaches it at iteration 1004.
      {"a swing creeping towards the maximum deflection",
       [](int k) {
         return Bending(k % 2 ? 3.0e7 : 2.1e7, Plus(k % 2 ? kA : kB, 2, 4.0 + 0x1p-10 * k).u);
       },
       {kRunStatusMaxDeflectionExceeded, 1004},
       1004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const End full = RunBendingOn(c.iterate, 1500, false);
    const End watched = RunBendingOn(c.iterate, 1500, true);
    ExpectEndsAsUnwatched(full, watched, c.full, c.stoppedAfter);
  }
}

// The iteration a cycle stops at is the one of the cycle the limit falls on.
TEST(IterationCyclesTest, ACycleStopsWhereItsLimitWouldHave) {
  EXPECT_EQ(CycleEnd(6, 2, 1000), 6);
  EXPECT_EQ(CycleEnd(7, 2, 1000), 8);
  EXPECT_EQ(CycleEnd(10, 3, 1500), 12);
  EXPECT_EQ(CycleEnd(36, 6, 1500), 36);
  EXPECT_EQ(CycleEnd(37, 6, 1500), 42);
  EXPECT_EQ(CycleEnd(999, 4, 1000), 1000);
}

}  // namespace
}  // namespace quelmar
