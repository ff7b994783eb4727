#include "model/pile_head_table_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/case_load_factor.h"
#include "model/codes.h"

namespace quelmar {

namespace {

using K = UnitConversionConstants;

// The status of a converged step (the run status "successful").
constexpr int kConverged = 107;

// Two values that one quantity gave, each rounded through its own unit
// factor on the way to the file and back, differ by a few units in the
// last place; values that agree so closely at every increment are no
// coincidence. Below the smallest normal number a unit in the last place
// no longer shrinks with the value: there the floor is a few of the
// smallest steps a double can take.
bool SameUpToRounding(double a, double b) {
  constexpr double kUlps = 8.0 * std::numeric_limits<double>::epsilon();
  constexpr double kFloor = 16.0 * std::numeric_limits<double>::denorm_min();
  return std::fabs(a - b) <= std::max(kUlps * std::max(std::fabs(a), std::fabs(b)), kFloor);
}

// One way of reading the table: the condition it was made under and the
// factors (file to SI) of its head value and its second value.
struct Reading {
  int Condition = 0;  // 0: forces and moments
  double Value = 1.0, Moment = 1.0;
};

bool DeflectionGiven(const Reading& r) { return r.Condition != 0; }
bool RotationGiven(const Reading& r) { return r.Condition == kHeadDeflectionAndRotation; }

// How the converged increments' head values agree with the head's response
// under a reading: how many converged, at how many every given displacement
// agrees, and at how many of those a value is not zero.
struct ResponseAgreement {
  int Converged = 0;
  int Agreeing = 0;
  int AgreeingNotZero = 0;
  bool All() const { return Agreeing == Converged; }
};

ResponseAgreement ResponseAgreementOf(std::span<const PileHeadStepValues> held,
                                      const StepTable<int>& status, const Reading& r, double foot) {
  ResponseAgreement a;
  for (std::size_t i = 0; i < held.size(); ++i) {
    // A failed increment keeps its applied values but no response.
    if (status(static_cast<int>(i) + 1) != kConverged) continue;
    ++a.Converged;
    const PileHeadStepValues& h = held[i];
    const double value = h.HeadShear * r.Value, deflection = h.HeadDeflection * foot;
    const double moment = h.HeadMoment * r.Moment;
    bool same = SameUpToRounding(value, deflection);
    bool notZero = value != 0.0 || deflection != 0.0;
    if (RotationGiven(r)) {
      same = same && SameUpToRounding(moment, h.HeadRotation);
      notZero = notZero || moment != 0.0 || h.HeadRotation != 0.0;
    }
    if (!same) continue;
    ++a.Agreeing;
    if (notZero) ++a.AgreeingNotZero;
  }
  return a;
}

// Whether load case c of the file, applied in the table's N increments as
// the run applies it (the fractions k / N of its values times its load
// factor, the moment or rotation with its sign reversed), gives the table's
// head values at every increment, failed or not, under the reading.
bool LoadCaseGivesTable(const ModelStore& store, int c, std::span<const PileHeadStepValues> held,
                        const Reading& r) {
  const LoadCase& lc = store.LoadCases(c);
  const double f = CaseLoadFactor(store, c);
  const double value = lc.ShearOrDeflection * f, moment = lc.MomentOrRotation * -f;
  const double n = static_cast<double>(held.size());
  for (std::size_t i = 0; i < held.size(); ++i) {
    const double fraction = static_cast<double>(i + 1) / n;
    if (!SameUpToRounding(held[i].HeadShear * r.Value, fraction * value)) return false;
    // A head with its rotation fixed takes no second value the file holds.
    if (lc.Condition != kHeadRotationFixed &&
        !SameUpToRounding(held[i].HeadMoment * r.Moment, fraction * moment))
      return false;
  }
  return true;
}

// Whether a load case of the file under the reading's condition (any of
// the three force conditions for forces) gives the table.
bool SomeLoadCaseGivesTable(const ModelStore& store, std::span<const PileHeadStepValues> held,
                            const Reading& r) {
  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  for (int c = 1; c <= cases; ++c) {
    const int condition = store.LoadCases(c).Condition;
    const bool fits = DeflectionGiven(r)
                          ? condition == r.Condition
                          : condition == kHeadFree || condition == kHeadRotationFixed ||
                                condition == kHeadRotationalSpring;
    if (fits && LoadCaseGivesTable(store, c, held, r)) return true;
  }
  return false;
}

struct TableReading {
  Reading Read;
  bool Doubtful = false;
};

TableReading ReadingOf(std::span<const PileHeadStepValues> held, const ModelStore& store,
                       const StepTable<int>& status) {
  const bool english = store.Options.UnitSystem != kUnitsSI;
  const double kip = english ? K::Kip : 1.0, kipFoot = english ? K::KipFoot : 1.0;
  const double foot = english ? K::Foot : 1.0;
  const Reading forces{0, kip, kipFoot};
  // This build writes every head value with the kip and kip.ft factors;
  // earlier ones wrote a specified deflection in ft, as the deflection
  // itself, and a specified rotation as it is. In SI they are one reading.
  const std::array<Reading, 4> displacements = {{
      {kHeadDeflectionAndMoment, kip, kipFoot},
      {kHeadDeflectionAndRotation, kip, kipFoot},
      {kHeadDeflectionAndMoment, foot, kipFoot},
      {kHeadDeflectionAndRotation, foot, 1.0},
  }};

  // A table no run has made (no increment has a status) holds nothing to
  // doubt.
  bool run = false;
  for (std::size_t i = 0; i < held.size(); ++i)
    if (status(static_cast<int>(i) + 1) != 0) run = true;
  if (!run) return {forces, false};

  // Read as specified displacements only where a load case of that
  // condition gives the table and the head's response agrees with it.
  const Reading* found = nullptr;
  bool rotationInDoubt = false;
  bool responseAgrees = false;  // some reading the values alone would allow
  for (const Reading& r : displacements) {
    const ResponseAgreement a = ResponseAgreementOf(held, status, r, foot);
    if (a.All() || a.AgreeingNotZero > 0) responseAgrees = true;
    if (!a.All() || !SomeLoadCaseGivesTable(store, held, r)) continue;
    if (found == nullptr) {
      found = &r;
    } else if (found->Condition != r.Condition) {
      rotationInDoubt = true;
    }
  }
  const bool forcesGiven = SomeLoadCaseGivesTable(store, held, forces);
  if (found != nullptr && !forcesGiven) {
    if (!rotationInDoubt) return {*found, false};
    // Cases of both conditions give it: the second values are shown as
    // moments, in doubt.
    for (const Reading& r : displacements)
      if (r.Condition == kHeadDeflectionAndMoment && r.Value == found->Value) return {r, true};
  }
  // Forces where a force case gives the table and none of a specified
  // displacement does; in doubt where both do, or where none does and the
  // values alone might be specified displacements.
  return {forces, found != nullptr || (!forcesGiven && responseAgrees)};
}

}  // namespace

void TakePileHeadTableFromFile(std::span<const PileHeadStepValues> held, ModelStore& store) {
  PileHeadStiffnessResults& table = store.SpecialResults.PileHeadStiffness;
  const TableReading r = ReadingOf(held, store, table.Status);
  const double foot = store.Options.UnitSystem == kUnitsSI ? 1.0 : K::Foot;
  for (std::size_t i = 0; i < held.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    table.HeadShear(k) = held[i].HeadShear * r.Read.Value;
    table.HeadMoment(k) = held[i].HeadMoment * r.Read.Moment;
    table.HeadRotation(k) = held[i].HeadRotation;
    table.HeadDeflection(k) = held[i].HeadDeflection * foot;
  }
  table.Condition = r.Read.Condition;
  table.Doubtful = r.Doubtful;
}

}  // namespace quelmar
