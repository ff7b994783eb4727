#include "model/pile_head_table_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/codes.h"

namespace quelmar {

namespace {

using K = UnitConversionConstants;

// The status of a converged step (the run status "successful").
constexpr int kConverged = 107;

// Two values that one quantity gave, each rounded through its own unit
// factor on the way to the file and back, differ by a few units in the
// last place; a force and a deflection that agree so closely at every
// converged increment are no coincidence.
bool SameUpToRounding(double a, double b) {
  constexpr double kUlps = 8.0 * std::numeric_limits<double>::epsilon();
  return std::fabs(a - b) <= kUlps * std::max(std::fabs(a), std::fabs(b));
}

// How the converged increments' pairs of values agree: pairs with a value
// that is not zero, and how many of them agree.
struct Agreement {
  int Telling = 0;
  int Agreeing = 0;
  bool All() const { return Agreeing == Telling; }
  bool None() const { return Agreeing == 0; }
};

template <typename Same>
Agreement AgreementOf(std::span<const PileHeadStepValues> held, const StepTable<int>& status,
                      bool deflection, Same same) {
  Agreement a;
  for (std::size_t i = 0; i < held.size(); ++i) {
    // A failed increment keeps its applied values but no response.
    if (status(static_cast<int>(i) + 1) != kConverged) continue;
    const PileHeadStepValues& h = held[i];
    const double value = deflection ? h.HeadShear : h.HeadMoment;
    const double response = deflection ? h.HeadDeflection : h.HeadRotation;
    if (value == 0.0 && response == 0.0) continue;
    ++a.Telling;
    if (same(value, response)) ++a.Agreeing;
  }
  return a;
}

// The factors (file to SI) of the head value and the moment, the condition
// and whether the table could not be told apart.
struct TableReading {
  double Shear = 1.0, Moment = 1.0;
  int Condition = 0;
  bool Doubtful = false;
};

TableReading ReadingOf(std::span<const PileHeadStepValues> held, const StepTable<int>& status,
                       int unitSystem) {
  const bool english = unitSystem != kUnitsSI;
  const double kip = english ? K::Kip : 1.0, kipFoot = english ? K::KipFoot : 1.0;
  const double foot = english ? K::Foot : 1.0;
  TableReading r{kip, kipFoot, 0, false};
  // This build writes every head value with the kip factor; earlier ones
  // wrote a specified deflection in ft, as the deflection itself.
  const Agreement byKip = AgreementOf(
      held, status, true, [&](double v, double d) { return SameUpToRounding(v * kip, d * foot); });
  const Agreement byFoot =
      AgreementOf(held, status, true, [](double v, double d) { return SameUpToRounding(v, d); });
  if (byKip.Telling == 0) {
    r.Doubtful = !held.empty();
    return r;
  }
  const bool earlier = !byKip.All() && byFoot.All();
  if (!byKip.All() && !earlier) {
    r.Doubtful = !byKip.None() || !byFoot.None();
    return r;
  }
  r.Shear = earlier ? foot : kip;
  // A specified rotation: this build writes it with the kip.ft factor,
  // earlier ones as it is.
  const double rotationFactor = earlier ? 1.0 : kipFoot;
  const Agreement rotation = AgreementOf(held, status, false, [&](double m, double t) {
    return SameUpToRounding(m * rotationFactor, t);
  });
  if (rotation.All()) {
    r.Condition = kHeadDeflectionAndRotation;
    r.Moment = rotationFactor;
  } else {
    r.Condition = kHeadDeflectionAndMoment;
    r.Doubtful = !rotation.None();
  }
  return r;
}

}  // namespace

void TakePileHeadTableFromFile(std::span<const PileHeadStepValues> held, int unitSystem,
                               PileHeadStiffnessResults& table) {
  const TableReading r = ReadingOf(held, table.Status, unitSystem);
  const double foot = unitSystem == kUnitsSI ? 1.0 : K::Foot;
  for (std::size_t i = 0; i < held.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    table.HeadShear(k) = held[i].HeadShear * r.Shear;
    table.HeadMoment(k) = held[i].HeadMoment * r.Moment;
    table.HeadRotation(k) = held[i].HeadRotation;
    table.HeadDeflection(k) = held[i].HeadDeflection * foot;
  }
  table.Condition = r.Condition;
  table.Doubtful = r.Doubtful;
}

}  // namespace quelmar
