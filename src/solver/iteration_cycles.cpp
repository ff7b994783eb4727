#include "solver/iteration_cycles.h"

#include <algorithm>
#include <cmath>

#include "kit/base/table.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

int RingIndex(int latest, int age) { return (latest - age + kCycleRecords) % kCycleRecords; }

// Whether every one of the 2p latest values is within kCycleRepeat of its
// size of the value a period before it. The sizes of iterates that repeat
// must repeat as closely, so this cheap test turns away most iterations
// before their vectors are compared.
bool ValuesRepeat(const ValueRing& values, int period) {
  for (int a = 0; a < 2 * period; ++a) {
    const double v = values.Back(a);
    if (!(std::fabs(v - values.Back(a + period)) <= kCycleRepeat * std::fabs(v))) return false;
  }
  return true;
}

double SmallestOf(const ValueRing& values, int count) {
  double smallest = values.Back(0);
  for (int a = 1; a < count; ++a) smallest = std::min(smallest, values.Back(a));
  return smallest;
}

// Whether the iterates of `ring` come back, over the last two periods, to
// within kCycleRepeat of `size` of the ones a period before, the last period
// no farther than the one before it. Gives the drift of the last period.
bool IteratesRepeat(const IterateRing& ring, int period, double size, double& drift) {
  drift = ring.Drift(period, 0);
  const double before = ring.Drift(period, period);
  return drift <= kCycleRepeat * size && before <= kCycleRepeat * size && drift <= before;
}

// The number of periods by which the drift of one period is multiplied to
// bound how far the iterates can move before the limit: every period
// left, and the one under way.
double PeriodsLeft(int remaining, int period) {
  return static_cast<double>(remaining / period + 1);
}

}  // namespace

SolverIterationHooks& SolverIterationHooksForTesting() {
  thread_local SolverIterationHooks hooks;
  return hooks;
}

void IterateRing::Start(int size) {
  if (size < 0 || size > kEquationBound) TableIndexFault(size, 0, kEquationBound);
  size_ = size;
  count_ = 0;
  latest_ = -1;
}

void IterateRing::Add(std::span<const double> iterate) {
  latest_ = (latest_ + 1) % kCycleRecords;
  std::array<double, kEquationBound>& slot = iterates_[At(latest_)];
  for (int r = 0; r < size_; ++r) slot[At(r)] = iterate[At(r)];
  if (count_ < kCycleRecords) ++count_;
}

std::span<const double> IterateRing::Back(int age) const {
  if (age < 0 || age >= count_) TableIndexFault(age, 0, count_ - 1);
  return std::span<const double>(iterates_[At(RingIndex(latest_, age))].data(), At(size_));
}

double IterateRing::Drift(int period, int age) const {
  double largest = 0.0;
  for (int a = age; a < age + period; ++a) {
    largest = std::max(largest, NormOfDifference(Back(a), Back(a + period), size_));
  }
  return largest;
}

void ValueRing::Start() { latest_ = -1; }

void ValueRing::Add(double value) {
  latest_ = (latest_ + 1) % kCycleRecords;
  values_[At(latest_)] = value;
}

double ValueRing::Back(int age) const { return values_[At(RingIndex(latest_, age))]; }

bool FailsEvenAfterDrift(double change, double reference, double drift, double tolerance,
                         double referenceFloor) {
  return reference - drift > referenceFloor &&
         change - 2.0 * drift > tolerance * (reference + drift);
}

int CycleEnd(int k, int period, int limit) { return k + (limit - k) % period; }

void LoadPhaseCycleWatch::Start(int elementCount) {
  nodes_ = elementCount + 1;
  u_.Start(2 * elementCount + 2);
  change_.Start();
  size_.Start();
  largest_.Start();
}

void LoadPhaseCycleWatch::Record(std::span<const double> u, double change, double size,
                                 double largest) {
  u_.Add(u);
  change_.Add(change);
  size_.Add(size);
  largest_.Add(largest);
}

int LoadPhaseCycleWatch::SettledPeriod(int remaining, double tolerance, double maxDeflection,
                                       double negligibleSize) const {
  for (int period = 2; period <= kLongestCycle; ++period) {
    if (Settled(period, remaining, tolerance, maxDeflection, negligibleSize)) return period;
  }
  return 0;
}

bool LoadPhaseCycleWatch::Settled(int period, int remaining, double tolerance, double maxDeflection,
                                  double negligibleSize) const {
  if (u_.Count() < 3 * period || !ValuesRepeat(size_, period)) return false;
  double drift = 0.0;
  if (!IteratesRepeat(u_, period, SmallestOf(size_, 2 * period), drift)) return false;
  const double periods = PeriodsLeft(remaining, period);
  const double reach = drift * periods;
  for (int a = 0; a < period; ++a) {
    if (!FailsEvenAfterDrift(change_.Back(a), size_.Back(a), reach, tolerance, negligibleSize))
      return false;
    if (!(largest_.Back(a) + reach < maxDeflection)) return false;
  }
  // Each node takes the p-y curve of the side it moved to in the iteration
  // before: the sides must repeat, and no node may come within its own
  // drift of turning.
  for (int i = 0; i < nodes_; ++i) {
    const int r = 2 * i;
    double entryDrift = 0.0;
    for (int a = 0; a < period; ++a)
      entryDrift = std::max(entryDrift, std::fabs(u_.Back(a)[At(r)] - u_.Back(a + period)[At(r)]));
    for (int a = 0; a < 2 * period; ++a) {
      if ((u_.Back(a)[At(r)] >= 0.0) != (u_.Back(a + period)[At(r)] >= 0.0)) return false;
    }
    if (entryDrift == 0.0) continue;
    for (int a = 0; a < period; ++a) {
      if (!(std::fabs(u_.Back(a)[At(r)]) > entryDrift * periods)) return false;
    }
  }
  return true;
}

void BendingCycleWatch::Start(int elementCount) {
  stiffness_.Start(elementCount);
  u_.Start(2 * elementCount + 2);
  for (ValueRing* v : {&stiffnessChange_, &stiffnessSize_, &displacementChange_,
                       &displacementReference_, &displacementSize_, &largest_, &loadSteps_})
    v->Start();
}

void BendingCycleWatch::Record(std::span<const double> newStiffness, double stiffnessChange,
                               double stiffnessSize, std::span<const double> u,
                               double displacementChange, double displacementReference,
                               double largest, int loadSteps) {
  stiffness_.Add(newStiffness);
  u_.Add(u);
  stiffnessChange_.Add(stiffnessChange);
  stiffnessSize_.Add(stiffnessSize);
  displacementChange_.Add(displacementChange);
  displacementReference_.Add(displacementReference);
  displacementSize_.Add(VectorNorm(u, static_cast<int>(u.size())));
  largest_.Add(largest);
  loadSteps_.Add(static_cast<double>(loadSteps));
}

int BendingCycleWatch::SettledPeriod(int remaining, double tolerance, double maxDeflection) const {
  for (int period = 2; period <= kLongestCycle; ++period) {
    if (Settled(period, remaining, tolerance, maxDeflection)) return period;
  }
  return 0;
}

bool BendingCycleWatch::Settled(int period, int remaining, double tolerance,
                                double maxDeflection) const {
  if (u_.Count() < 3 * period) return false;
  if (!ValuesRepeat(stiffnessSize_, period) || !ValuesRepeat(displacementSize_, period))
    return false;
  // Each load step must take as many iterations as the one a period before.
  for (int a = 0; a < 2 * period; ++a) {
    if (loadSteps_.Back(a) != loadSteps_.Back(a + period)) return false;
  }
  double stiffnessDrift = 0.0;
  double displacementDrift = 0.0;
  if (!IteratesRepeat(stiffness_, period, SmallestOf(stiffnessSize_, 2 * period), stiffnessDrift) ||
      !IteratesRepeat(u_, period, SmallestOf(displacementSize_, 2 * period), displacementDrift))
    return false;
  const double periods = PeriodsLeft(remaining, period);
  for (int a = 0; a < period; ++a) {
    if (!FailsEvenAfterDrift(stiffnessChange_.Back(a), stiffnessSize_.Back(a),
                             stiffnessDrift * periods, tolerance, 0.0) ||
        !FailsEvenAfterDrift(displacementChange_.Back(a), displacementReference_.Back(a),
                             displacementDrift * periods, tolerance, 0.0))
      return false;
    if (!(largest_.Back(a) + displacementDrift * periods < maxDeflection)) return false;
  }
  return true;
}

}  // namespace quelmar
