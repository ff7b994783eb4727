#pragma once
// Telling an iteration that has fallen into a cycle for good.
//
// The secant iterations of the solver (the load-step iteration on the soil
// springs, the outer iteration on the bending stiffnesses, the passes that
// settle a stage of a soil movement) are fixed-point iterations. On a curve that falls past its
// peak (a p-y curve with a spike, a moment-curvature curve that drops) the fixed point can repel
// them, and they swing for good between two or a few states: every iteration moves the pile by the
// full swing, yet after a period it is back where it was. Such an iteration passes none of its
// tests however long it runs; it ends only at its limit (1000 iterations, MaxLoadSteps outer
// iterations), each iteration a full solution of the pile, and in the outer iteration each a whole
// load-step iteration with its soil-movement stages.
//
// Each of these iterations is deterministic: everything an iteration does
// follows from the state the iteration before left behind (the load phase:
// its displacement, whose signs choose the p-y curves and from which the
// next change is measured, and the spring moduli the next matrix is made
// of; the outer iteration: the new stiffnesses the next load step is solved
// with and the displacement the next change is measured from). A cycle
// watch keeps that state for the last iterations and finds when the latest
// is, bit for bit, the state of `period` iterations before. From there on
// every iteration repeats the one a period before it, with the same tests
// and the same outcomes, whatever its limit: the iteration goes on only to
// the iteration of the cycle its limit falls on (the state it would have
// ended with) and stops there with the status of the limit. It ends as it
// would have ended, only sooner.
//
// A state that comes back only nearly proves nothing, however closely it
// comes back: a part below what one period shows may grow in later ones,
// or a swing shrink past the tolerance. Such an iteration runs on.
#include <array>
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

// The longest period looked for; a state is kept for one iteration more.
inline constexpr int kLongestCycle = 16;
inline constexpr int kCycleRecords = kLongestCycle + 1;

// A setting the tests use, and what the solver's iterations did, for the
// tests and the benchmarks that bound the work of a run. Held per thread; a
// run changes the counts alone.
struct SolverIterationHooks {
  // Off: an iteration in a cycle runs on to its limit, as if the watch were not
  // there (the tests compare the two ends).
  bool EndCycles = true;
  long long LoadStepIterations = 0;  // iterations of the load phases, all calls
  long long BendingIterations = 0;   // outer iterations on the bending stiffnesses
  long long CyclesEnded = 0;         // iterations ended on a cycle (any kind)
};
SolverIterationHooks& SolverIterationHooksForTesting();

// The state of the last kCycleRecords iterations, each made of two vectors
// of the sizes given to Start.
class IterationStates {
 public:
  void Start(int firstSize, int secondSize);
  void Add(std::span<const double> first, std::span<const double> second);
  // The least period (1 to kLongestCycle) after which the latest state comes
  // back to the bit, or 0.
  int RepeatPeriod() const;

 private:
  std::span<const double> Back(int age) const;

  std::array<std::array<double, 2 * kEquationBound>, kCycleRecords> states_{};
  int firstSize_ = 0;
  int secondSize_ = 0;
  int count_ = 0;
  int latest_ = -1;
};

// The iteration at which an iteration found in a cycle of `period` at
// iteration k stops: the one of the cycle its limit would have stopped it
// at (limit >= k).
int CycleEnd(int k, int period, int limit);

// The watch of one iteration: told the state after each iteration that
// passed none of its tests, in turn from iteration 1, it says at which
// iteration the iteration stops.
class CycleWatch {
 public:
  // limit: the iteration at which the iteration ends when nothing else ends
  // it.
  void Start(int firstSize, int secondSize, int limit);
  // Whether iteration k, which left `first` and `second`, is the one to stop
  // at.
  bool Ends(int k, std::span<const double> first, std::span<const double> second);

 private:
  IterationStates states_;
  int limit_ = 0;
  int end_ = 0;  // the iteration a cycle found stops at; 0 while none is
};

// The watch of the load-step iteration (phase 1): the state iteration k
// leaves is its solution u_k (2n+2 entries) and the secant moduli (n+1)
// the matrix of iteration k+1 is assembled with.
class LoadPhaseCycleWatch {
 public:
  void Start(int elementCount, int limit);
  bool Ends(int k, std::span<const double> u, std::span<const double> secant);

 private:
  CycleWatch watch_;
};

// The watch of the outer iteration on the bending stiffnesses: the state
// outer iteration k leaves is the stiffnesses EI_new (n) the next load step
// is solved with and its displacement u_k (2n+2), from which the next
// displacement change is measured. Each load step starts from nothing, so
// it follows from the stiffnesses alone.
class BendingCycleWatch {
 public:
  void Start(int elementCount, int limit);
  bool Ends(int k, std::span<const double> newStiffness, std::span<const double> u);

 private:
  CycleWatch watch_;
};

}  // namespace quelmar
