#include "solver/iteration_cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace quelmar {
namespace {

constexpr double kTolerance = 1e-5;
constexpr double kMaxDeflection = 5.0;
constexpr double kNegligible = 1e-8;
constexpr int kLimit = 1000;

// A pile of one element (two nodes, four entries: deflection and rotation of
// each node) fed to a load-phase watch iterate by iterate, as the load-step
// iteration feeds it: the change from the iterate before (the first from
// zero), the size and the largest deflection. Gives the iteration at which
// the watch first finds a cycle and its period (0, 0 when it never does).
struct Found {
  int iteration = 0;
  int period = 0;
};

Found WatchLoadPhase(const std::function<std::vector<double>(int)>& iterate, int iterations,
                     int limit = kLimit) {
  LoadPhaseCycleWatch watch;
  watch.Start(1);
  std::vector<double> before(4, 0.0);
  for (int k = 1; k <= iterations; ++k) {
    const std::vector<double> u = iterate(k);
    double change = 0.0, size = 0.0;
    for (int r = 0; r < 4; ++r) {
      change += (u[r] - before[r]) * (u[r] - before[r]);
      size += u[r] * u[r];
    }
    const double largest = std::max(std::fabs(u[0]), std::fabs(u[2]));
    watch.Record(u, std::sqrt(change), std::sqrt(size), largest);
    const int period = watch.SettledPeriod(limit - k, kTolerance, kMaxDeflection, kNegligible);
    if (period > 0) return {k, period};
    before = u;
  }
  return {};
}

// Three states of the pile, in binary fractions so that the iterates below,
// and their differences, are exact: |A| = 0.0432, |B| = 0.0378,
// |B - A| = 0.0090.
const std::vector<double> kA = {0.0390625, -0.009765625, 0.015625, -0.001953125};
const std::vector<double> kB = {0.03125, -0.0078125, 0.01953125, -0.0029296875};
const std::vector<double> kC = {0.046875, -0.01171875, 0.009765625, -0.0009765625};

// A plus s times (B - A).
std::vector<double> Between(double s) {
  std::vector<double> v(4);
  for (int r = 0; r < 4; ++r) v[r] = kA[r] + s * (kB[r] - kA[r]);
  return v;
}

std::vector<double> Plus(std::vector<double> v, int entry, double d) {
  v[entry] += d;
  return v;
}

TEST(IterationCyclesTest, WhenTheLoadPhaseWatchFindsACycle) {
  struct Case {
    const char* name;
    std::function<std::vector<double>(int)> iterate;
    int iterations;
    int limit;
    Found expected;
  };
  const Case cases[] = {
      // Found once two full periods repeat the ones before: 3p iterates.
      {"two states in turn", [](int k) { return k % 2 ? kA : kB; }, 100, kLimit, {6, 2}},
      {"three states in turn",
       [](int k) { return k % 3 == 1   ? kA
                          : k % 3 == 2 ? kB
                                       : kC; },
       100,
       kLimit,
       {9, 3}},
      // A swing that dies away converges: it never settles into a cycle.
      {"a swing that dies away",
       [](int k) { return Between(0.5 + 0.5 * std::pow(-0.9, k)); },
       400,
       kLimit,
       {}},
      // A swing that does not die away is a cycle, found once it has come
      // within the share kCycleRepeat of itself: the drift over a period,
      // 3 (0.5^k) |B - A| = 0.027 (0.5^k), under 1e-8 of the smallest size
      // |B| for the period before the last too, at k = 30.
      {"a swing settling onto two states",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) + std::pow(0.5, k)); },
       100,
       kLimit,
       {30, 2}},
      // A swing of 1.27 times the tolerance (2^-14 |B - A| against |A|)
      // that drifts by 1.34e-10 a period, 3.1e-9 of the size: over the 994
      // iterations left the drift could bring the change down to the
      // tolerance, 1.17e-7 below it; over 10 it could not.
      {"a small swing drifting, many iterations left",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) * 0x1p-14 + 0x1p-27 * k); },
       100,
       kLimit,
       {}},
      {"a small swing drifting, few iterations left",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) * 0x1p-14 + 0x1p-27 * k); },
       10,
       16,
       {6, 2}},
      // A node whose deflection (2^-34 m in state A) drifts towards zero,
      // to cross it at iteration 512, could turn to its other p-y curve
      // before the limit; held where it is the cycle is found.
      {"a node drifting towards its other side",
       [](int k) { return Plus(k % 2 ? kA : kB, 2, -0.015625 + 0x1p-34 - 0x1p-43 * k); },
       100,
       kLimit,
       {}},
      {"the same node held off zero",
       [](int k) { return Plus(k % 2 ? kA : kB, 2, -0.015625 + 0x1p-34); },
       100,
       kLimit,
       {6, 2}},
      // A drift that grows from period to period is no cycle.
      {"a drift that grows",
       [](int k) { return Between((k % 2 ? 0.0 : 1.0) + 0x1p-40 * k * k); },
       100,
       kLimit,
       {}},
      // Deflections that alternate in sign repeat with the period.
      {"a node turning every iteration",
       [](int k) { return Plus(kA, 0, k % 2 ? -0.078125 : 0.0); },
       100,
       kLimit,
       {6, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Found found = WatchLoadPhase(c.iterate, c.iterations, c.limit);
    EXPECT_EQ(found.iteration, c.expected.iteration);
    EXPECT_EQ(found.period, c.expected.period);
  }
}

// A cycle whose swing the test passes at one of its iterates (a change below
// the tolerance, a negligible solution, a deflection at the maximum) is no
// cycle that runs to the limit.
TEST(IterationCyclesTest, ACycleThatPassesATestIsNotEnded) {
  const auto small = [](int k) { return Between(k % 2 ? 0.0 : 0x1p-16); };
  EXPECT_EQ(WatchLoadPhase(small, 100).period, 0);
  const auto tiny = [](int k) {
    std::vector<double> v = k % 2 ? kA : kB;
    for (double& x : v) x *= 1e-9;
    return v;
  };
  EXPECT_EQ(WatchLoadPhase(tiny, 100).period, 0);
  // A deflection of 4.989 m in the cycle stays below the maximum of 5 m;
  // one of 5.009 m is beyond it.
  const auto below = [](int k) { return Plus(k % 2 ? kA : kB, 0, k % 2 ? 4.95 : 0.0); };
  EXPECT_EQ(WatchLoadPhase(below, 100).period, 2);
  const auto beyond = [](int k) { return Plus(k % 2 ? kA : kB, 0, k % 2 ? 4.97 : 0.0); };
  EXPECT_EQ(WatchLoadPhase(beyond, 100).period, 0);
}

// The outer iteration on the bending stiffnesses: two elements' stiffnesses
// and the displacement swing between two states, each load step taking the
// iterations given.
Found WatchBending(const std::function<int(int)>& loadSteps, double stiffnessSwing) {
  BendingCycleWatch watch;
  watch.Start(1);
  const std::vector<double> eiA = {3.0e7}, eiB = {3.0e7 * (1.0 - stiffnessSwing)};
  for (int k = 2; k <= 60; ++k) {
    const std::vector<double>& ei = k % 2 ? eiA : eiB;
    const std::vector<double>& before = k % 2 ? eiB : eiA;
    const std::vector<double>& u = k % 2 ? kA : kB;
    const std::vector<double>& uBefore = k % 2 ? kB : kA;
    double du = 0.0, ub = 0.0;
    for (int r = 0; r < 4; ++r) {
      du += (u[r] - uBefore[r]) * (u[r] - uBefore[r]);
      ub += uBefore[r] * uBefore[r];
    }
    watch.Record(ei, std::fabs(ei[0] - before[0]), ei[0], u, std::sqrt(du), std::sqrt(ub),
                 std::max(std::fabs(u[0]), std::fabs(u[2])), loadSteps(k));
    const int period = watch.SettledPeriod(1500 - k, kTolerance, kMaxDeflection);
    if (period > 0) return {k, period};
  }
  return {};
}

TEST(IterationCyclesTest, WhenTheBendingWatchFindsACycle) {
  // Found after three periods of records, which start at iteration 2.
  const Found found = WatchBending([](int k) { return k % 2 ? 4 : 2; }, 0.3);
  EXPECT_EQ(found.iteration, 7);
  EXPECT_EQ(found.period, 2);
  // The load steps must repeat with the stiffnesses: one period of both is
  // the least common one of each.
  EXPECT_EQ(WatchBending([](int k) { return k; }, 0.3).period, 0);
  const Found six = WatchBending([](int k) { return k % 3 ? 4 : 2; }, 0.3);
  EXPECT_EQ(six.iteration, 19);
  EXPECT_EQ(six.period, 6);
  // Stiffnesses that swing by less than the tolerance settle: no cycle
  // (the displacement ratio alone does not make one).
  EXPECT_EQ(WatchBending([](int k) { return k % 2 ? 4 : 2; }, 0.5e-5).period, 0);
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
