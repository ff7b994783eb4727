/*
 * Detects when an iteration has returned exactly to an earlier state and works out where it may
 * stop. Each state goes into a ring of recent records, and the newest is compared with the older
 * ones. Once a repeat is found, the stopping iteration is fixed and recording ends. The two
 * watches at the end only set the vector sizes for their kind of iteration.
 */
#include "solver/iteration_cycles.h"

#include <algorithm>
#include <cstring>

#include "kit/base/table.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

SolverIterationHooks& SolverIterationHooksForTesting() {
  thread_local SolverIterationHooks hooks;
  return hooks;
}

void IterationStates::Start(int firstSize, int secondSize) {
  // Each vector may fill at most half a record, since the two are stored end to end in 2 x
  // kEquationBound entries.
  if (firstSize < 0 || firstSize > kEquationBound) TableIndexFault(firstSize, 0, kEquationBound);
  if (secondSize < 0 || secondSize > kEquationBound) TableIndexFault(secondSize, 0, kEquationBound);
  firstSize_ = firstSize;
  secondSize_ = secondSize;
  count_ = 0;
  latest_ = -1;
}

void IterationStates::Add(std::span<const double> first, std::span<const double> second) {
  // From -1 the first record goes to slot 0; once all slots are used, the oldest is overwritten.
  latest_ = (latest_ + 1) % kCycleRecords;
  double* const slot = states_[At(latest_)].data();
  std::copy_n(first.data(), firstSize_, slot);
  std::copy_n(second.data(), secondSize_, slot + firstSize_);
  if (count_ < kCycleRecords) ++count_;
}

std::span<const double> IterationStates::Back(int age) const {
  if (age < 0 || age >= count_) TableIndexFault(age, 0, count_ - 1);
  return std::span<const double>(
      states_[At((latest_ - age + kCycleRecords) % kCycleRecords)].data(),
      At(firstSize_ + secondSize_));
}

int IterationStates::RepeatPeriod() const {
  if (count_ == 0) return 0;
  const std::span<const double> latest = Back(0);
  // The bits themselves: two values equal as numbers (0 and -0) may still
  // lead an iteration different ways.
  for (int period = 1; period < count_; ++period) {
    if (std::memcmp(latest.data(), Back(period).data(), latest.size_bytes()) == 0) return period;
  }
  return 0;
}

// With k = 41, period 3 and limit 1000 the remainder of 959 / 3 is 2, so the stop is at 43, a
// whole 319 periods before the limit.
int CycleEnd(int k, int period, int limit) { return k + (limit - k) % period; }

void CycleWatch::Start(int firstSize, int secondSize, int limit) {
  states_.Start(firstSize, secondSize);
  limit_ = limit;
  end_ = 0;
}

bool CycleWatch::Ends(int k, std::span<const double> first, std::span<const double> second) {
  if (end_ == 0) {
    states_.Add(first, second);
    const int period = states_.RepeatPeriod();
    if (period > 0) end_ = CycleEnd(k, period, limit_);
  }
  // An equality test, so k must rise by one from call to call or the stop could be stepped over.
  return k == end_;
}

void LoadPhaseCycleWatch::Start(int elementCount, int limit) {
  watch_.Start(2 * elementCount + 2, elementCount + 1, limit);
}

bool LoadPhaseCycleWatch::Ends(int k, std::span<const double> u, std::span<const double> secant) {
  return watch_.Ends(k, u, secant);
}

// Stiffnesses come first and displacements second, the reverse of the load-phase watch; Start and
// Ends must keep the same order.
void BendingCycleWatch::Start(int elementCount, int limit) {
  watch_.Start(elementCount, 2 * elementCount + 2, limit);
}

bool BendingCycleWatch::Ends(int k, std::span<const double> newStiffness,
                             std::span<const double> u) {
  return watch_.Ends(k, newStiffness, u);
}

}  // namespace quelmar
