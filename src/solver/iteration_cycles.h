#pragma once
// Telling an iteration that has settled into a cycle from one still on its
// way.
//
// The secant iterations of the solver (the load-step iteration on the soil
// springs, the outer iteration on the bending stiffnesses) are fixed-point
// iterations. On a curve that falls past its peak (a p-y curve with a spike,
// a moment-curvature curve that drops) the fixed point can repel them, and
// they swing for good between two or a few states: every iteration moves
// the pile by the full swing, yet after a period it is back where it was.
// Such an iteration passes none of its tests however long it runs; it ends
// only at its limit (1000 iterations, MaxLoadSteps outer iterations), each
// iteration a full solution of the pile, and in the outer iteration each a
// whole load-step iteration with its soil-movement stages.
//
// A cycle watch keeps the last iterates of an iteration and says when it
// has settled into a cycle of period p (2 to kLongestCycle):
//  - each of the last 2p iterates is within kCycleRepeat of its size of the
//    iterate p before it, and the last period moved no more than the one
//    before it (the iterates come back, ever closer or as close);
//  - everything the iteration decides on repeats with them: the direction
//    of movement of each node, the iteration count of each inner iteration;
//  - and even were the iterates to keep drifting, period after period, by
//    as much as the last period moved them, no iteration up to the limit
//    could pass a test: each change stays above the tolerance, each
//    deflection below the maximum, no node turns to its other direction.
// The iteration then goes on only to the iteration of the cycle at which
// its limit would have stopped it, and stops there with the status of the
// limit: it ends as it would have ended, only sooner.
#include <array>
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

inline constexpr int kLongestCycle = 8;
inline constexpr int kCycleRecords = 3 * kLongestCycle;
// How close an iterate must come back to the one a period before, as a
// share of its size: far above rounding, far below what an iteration still
// on its way moves over a period.
inline constexpr double kCycleRepeat = 1e-8;

// A setting the tests use, and what the solver's iterations did, for the
// tests and the benchmarks that bound the work of a run. Held per thread; a
// run changes the counts alone.
struct SolverIterationHooks {
  // Off: an iteration in a cycle runs on to its limit, as if the watch were not
  // there (the tests compare the two ends).
  bool EndCycles = true;
  long long LoadStepIterations = 0;  // iterations of the load phases, all calls
  long long BendingIterations = 0;   // outer iterations on the bending stiffnesses
  long long CyclesEnded = 0;         // iterations ended on a cycle (either kind)
};
SolverIterationHooks& SolverIterationHooksForTesting();

// The last kCycleRecords iterates of one vector, of a size fixed by Start.
class IterateRing {
 public:
  void Start(int size);
  void Add(std::span<const double> iterate);
  int Count() const { return count_; }
  // The iterate `age` iterations back (0: the latest); age < Count().
  std::span<const double> Back(int age) const;
  // The largest distance (Euclidean) from each of the `period` iterates that
  // start `age` back to the iterate a period before it; needs
  // Count() >= age + 2 period.
  double Drift(int period, int age) const;

 private:
  std::array<std::array<double, kEquationBound>, kCycleRecords> iterates_{};
  int size_ = 0;
  int count_ = 0;
  int latest_ = -1;
};

// The last kCycleRecords values of one scalar.
class ValueRing {
 public:
  void Start();
  void Add(double value);
  double Back(int age) const;

 private:
  std::array<double, kCycleRecords> values_{};
  int latest_ = -1;
};

// Whether the test change / reference <= tolerance fails for every pair of
// iterates within `drift` of the recorded ones: the change may shrink by
// twice the drift, the reference grow by it; a reference at or below
// `referenceFloor` counts as passing the test (the iteration takes a
// negligible solution as converged).
bool FailsEvenAfterDrift(double change, double reference, double drift, double tolerance,
                         double referenceFloor);

// The cycle watch of the load-step iteration (phase 1): per iteration k its
// solution u_k, the change |u_k - u_(k-1)| and the size |u_k| its
// convergence ratio is made of, and its largest deflection.
class LoadPhaseCycleWatch {
 public:
  void Start(int elementCount);
  void Record(std::span<const double> u, double change, double size, double largest);
  // The period of the cycle the iteration has settled into, or 0. remaining:
  // the iterations left before its limit ends it; negligibleSize: the size
  // at or below which a solution counts as converged.
  int SettledPeriod(int remaining, double tolerance, double maxDeflection,
                    double negligibleSize) const;

 private:
  bool Settled(int period, int remaining, double tolerance, double maxDeflection,
               double negligibleSize) const;

  int nodes_ = 0;
  IterateRing u_;
  ValueRing change_, size_, largest_;
};

// The cycle watch of the outer iteration on the bending stiffnesses: per
// outer iteration k (from 2, where both its ratios are measured) the
// stiffnesses EI_new it gives with the change |EI_new - EI| and the size
// |EI_new| of its stiffness ratio, the displacement u_k with the change
// |u_k - u_(k-1)| and the reference |u_(k-1)| of its displacement ratio,
// the largest deflection of u_k and the iteration count of its load step.
class BendingCycleWatch {
 public:
  void Start(int elementCount);
  void Record(std::span<const double> newStiffness, double stiffnessChange, double stiffnessSize,
              std::span<const double> u, double displacementChange, double displacementReference,
              double largest, int loadSteps);
  int SettledPeriod(int remaining, double tolerance, double maxDeflection) const;

 private:
  bool Settled(int period, int remaining, double tolerance, double maxDeflection) const;

  IterateRing stiffness_, u_;
  ValueRing stiffnessChange_, stiffnessSize_, displacementChange_, displacementReference_,
      displacementSize_, largest_, loadSteps_;
};

// The iteration at which an iteration found in a cycle of `period` at
// iteration k stops: the one of the cycle its limit would have stopped it
// at (limit >= k).
int CycleEnd(int k, int period, int limit);

}  // namespace quelmar
