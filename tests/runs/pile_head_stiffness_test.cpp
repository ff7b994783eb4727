// The pile-head stiffness table as its run made it, after the project is
// saved and opened again in a new session and after the unit system is
// switched: whatever load case the new session has chosen for the analysis,
// every value reads back bit for bit, and is named as the run named it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "elastic_subgrade_pile.h"
#include "recording_observer.h"
#include "temp_folder.h"
#include "model/codes.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/unit_conversion.h"
#include "runs/pile_head_stiffness.h"

namespace quelmar {
namespace {

using runs_test::TempFolder;

struct RecordingObserver : runs_test::RecordingObserver {
  RecordingObserver() { recordSolverProgress = false; }
};

constexpr int kSteps = 3;

// A load case under each condition: a shear of 100 kN or a deflection of
// 0.01 m, and a moment of 50 kN.m or a rotation of 0.002 rad (none for the
// rigid head).
LoadCase CaseOf(int condition) {
  LoadCase c;
  c.Condition = condition;
  const bool deflection =
      condition == kHeadDeflectionAndMoment || condition == kHeadDeflectionAndRotation;
  c.ShearOrDeflection = deflection ? 0.01 : 100.0;
  c.MomentOrRotation = condition == kHeadDeflectionAndRotation ? 0.002
                       : condition == kHeadRotationFixed       ? 0.0
                                                               : 50.0;
  c.RotationalSpring = condition == kHeadRotationalSpring ? 1.0e5 : 0.0;
  return c;
}

struct StepRow {
  int status;
  double shear, moment, rotation, deflection;
};

std::vector<StepRow> TableOf(const ModelStore& store) {
  const PileHeadStiffnessResults& t = store.SpecialResults.PileHeadStiffness;
  std::vector<StepRow> rows;
  for (int k = 1; k <= kSteps; ++k)
    rows.push_back(
        {t.Status(k), t.HeadShear(k), t.HeadMoment(k), t.HeadRotation(k), t.HeadDeflection(k)});
  return rows;
}

// The file opened in a new session whose stiffness analysis is set to
// `chosen` (a setting the file does not hold).
std::unique_ptr<ModelStore> Reopened(const ModelStore& saved, int chosen) {
  const std::vector<unsigned char> bytes = EncodeProjectFile(saved);
  auto fresh = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*fresh);
  fresh->Special.PileHeadStiffnessLoadCase = chosen;
  const ProjectReadResult read = ReadProjectFileBytes(bytes, *fresh);
  EXPECT_EQ(read.Status, ProjectReadStatus::kDone) << read.Reason;
  return fresh;
}

// The same table, bit for bit; with `oneUlp`, each value at most one unit
// in the last place away (an SI run's values saved in English, where no
// English value gives the SI value back exactly).
void ExpectSameTable(const std::vector<StepRow>& run, const ModelStore& store,
                     bool oneUlp = false) {
  const std::vector<StepRow> now = TableOf(store);
  const auto same = [oneUlp](double a, double b) {
    return a == b || (oneUlp && (std::nextafter(a, b) == b));
  };
  for (int k = 0; k < kSteps; ++k) {
    SCOPED_TRACE("increment " + std::to_string(k + 1));
    EXPECT_EQ(now[k].status, run[k].status);
    EXPECT_PRED2(same, now[k].shear, run[k].shear);
    EXPECT_PRED2(same, now[k].moment, run[k].moment);
    EXPECT_PRED2(same, now[k].rotation, run[k].rotation);
    EXPECT_PRED2(same, now[k].deflection, run[k].deflection);
  }
}

TEST(PileHeadStiffnessTable, ReadsBackAsTheRunMadeItWhateverTheSessionHasChosen) {
  struct Case {
    int condition;  // of load case 1, which the run analyses
    int other;      // load case 2, of the other kind of head value
  };
  const Case cases[] = {{kHeadFree, kHeadDeflectionAndMoment},
                        {kHeadRotationFixed, kHeadDeflectionAndRotation},
                        {kHeadRotationalSpring, kHeadDeflectionAndMoment},
                        {kHeadDeflectionAndMoment, kHeadFree},
                        {kHeadDeflectionAndRotation, kHeadFree}};
  for (const Case& c : cases) {
    for (const int units : {kUnitsSI, kUnitsEnglish}) {
      TempFolder folder("stiffness_table");
      auto store = runs_test::ElasticSubgradePile(20000.0, 3.0e7, 80);
      store->Options.UnitSystem = units;
      store->LoadCases.Count = 2;
      store->LoadCases(1) = CaseOf(c.condition);
      store->LoadCases(2) = CaseOf(c.other);
      store->Special.PileHeadStiffnessLoadCase = 1;
      store->Special.PileHeadStiffnessSteps = kSteps;
      RunState state;
      state.Project = {folder.path / "st.kvx", folder.path / "st.kvx"};
      RecordingObserver observer;
      RunPileHeadStiffnessAnalysis(*store, state, observer);
      const std::vector<StepRow> run = TableOf(*store);
      ASSERT_EQ(store->SpecialResults.PileHeadStiffness.Condition, c.condition);
      for (const StepRow& r : run) ASSERT_EQ(r.status, kRunStatusSuccessful) << c.condition;
      // The run's last increment applies the case's own head values.
      const LoadCase& applied = store->LoadCases(1);
      EXPECT_DOUBLE_EQ(run[kSteps - 1].shear, applied.ShearOrDeflection);
      EXPECT_DOUBLE_EQ(run[kSteps - 1].moment, -applied.MomentOrRotation);

      for (const int chosen : {1, 2}) {
        SCOPED_TRACE("condition " + std::to_string(c.condition) + ", units " +
                     std::to_string(units) + ", load case " + std::to_string(chosen) +
                     " chosen at opening");
        auto opened = Reopened(*store, chosen);
        ExpectSameTable(run, *opened);
        // The file does not say what the head values were; the values do:
        // a deflection, and a rotation, where the run specified them.
        const int read = opened->SpecialResults.PileHeadStiffness.Condition;
        EXPECT_EQ(PileHeadDeflectionGiven(read), PileHeadDeflectionGiven(c.condition));
        EXPECT_EQ(PileHeadRotationGiven(read), PileHeadRotationGiven(c.condition));

        // Switched to the other unit system, saved and opened again: an
        // English run's values come back exactly; an SI run keeps the
        // solver's values, which English factors may round by one unit in
        // the last place.
        const bool si = units == kUnitsSI;
        opened->Options.UnitSystem = si ? kUnitsEnglish : kUnitsSI;
        ExpectSameTable(run, *opened);
        auto again = Reopened(*opened, chosen == 1 ? 2 : 1);
        ExpectSameTable(run, *again, si);
        // And back.
        again->Options.UnitSystem = units;
        ExpectSameTable(run, *Reopened(*again, chosen), si);
      }
    }
  }
}

// A run under a specified head deflection (condition 4, with an applied
// moment of 810 kN.m) or a specified deflection and rotation (condition 5),
// saved and opened again in a new session whose analysis is set to load
// case 1 or to a free-head case, then switched to the other unit system:
// the table is named as the run named it and shows every value as the run
// showed it. The run rounds the head value through the kip factor and the
// deflection through the ft factor (English), so the two may differ in
// their last places: 0.025 m in 10 increments, 0.0978542 ft in 2. With no
// deflection (a specified rotation of 0.001 rad under condition 5) the
// same. A run clears the doubt of a table read before it.
TEST(PileHeadStiffnessTable, SpecifiedDisplacementsReadBackAsTheRunShowedThem) {
  struct Case {
    double deflection;  // m
    int steps;
  };
  std::vector<Case> cases;
  for (const double d : {0.0062, 0.025, 0.05, 0.029825960152996})
    for (const int n : {2, 4, 10}) cases.push_back({d, n});
  std::mt19937 random(92);
  std::uniform_real_distribution<double> deflection(1.0e-4, 0.1);
  std::uniform_int_distribution<int> steps(1, 12);
  for (int i = 0; i < 6; ++i) cases.push_back({deflection(random), steps(random)});
  // No deflection: under condition 5 the usual way to the rotational
  // stiffness, every head value zero.
  cases.push_back({0.0, 5});
  cases.push_back({0.0, 1});

  const auto shown = [](const ModelStore& store, int units) {
    std::vector<PileHeadStiffnessEntry> rows;
    const PileHeadStiffnessResults& t = store.SpecialResults.PileHeadStiffness;
    for (int k = 1; k <= store.Special.PileHeadStiffnessSteps; ++k)
      rows.push_back(
          PileHeadStiffnessDisplayValues(t, k, PileHeadStiffnessCondition(store), units));
    return rows;
  };
  const auto expectShown = [&](const std::vector<PileHeadStiffnessEntry>& run,
                               const ModelStore& store, int units) {
    const std::vector<PileHeadStiffnessEntry> now = shown(store, units);
    ASSERT_EQ(now.size(), run.size());
    for (std::size_t k = 0; k < run.size(); ++k) {
      SCOPED_TRACE("increment " + std::to_string(k + 1));
      EXPECT_EQ(now[k].HeadShear, run[k].HeadShear);
      EXPECT_EQ(now[k].HeadMoment, run[k].HeadMoment);
      EXPECT_EQ(now[k].HeadRotation, run[k].HeadRotation);
      EXPECT_EQ(now[k].HeadDeflection, run[k].HeadDeflection);
    }
  };

  for (const int condition : {kHeadDeflectionAndMoment, kHeadDeflectionAndRotation}) {
    for (const int units : {kUnitsSI, kUnitsEnglish}) {
      for (const Case& c : cases) {
        SCOPED_TRACE("condition " + std::to_string(condition) + ", units " + std::to_string(units) +
                     ", deflection " + std::to_string(c.deflection) + " m, " +
                     std::to_string(c.steps) + " increments");
        TempFolder folder("stiffness_table");
        auto store = runs_test::ElasticSubgradePile(20000.0, 3.0e7, 40);
        store->Options.UnitSystem = units;
        store->LoadCases.Count = 2;
        LoadCase& given = store->LoadCases(1);
        given = CaseOf(condition);
        given.ShearOrDeflection = c.deflection;
        given.MomentOrRotation = condition != kHeadDeflectionAndRotation ? 810.0
                                 : c.deflection == 0.0                   ? 0.001
                                                                         : 0.1 * c.deflection;
        store->LoadCases(2) = CaseOf(kHeadFree);
        store->Special.PileHeadStiffnessLoadCase = 1;
        store->Special.PileHeadStiffnessSteps = c.steps;
        RunState state;
        state.Project = {folder.path / "st.kvx", folder.path / "st.kvx"};
        RecordingObserver observer;
        // The table of an earlier session that the file could not tell.
        store->SpecialResults.PileHeadStiffness.Doubtful = true;
        RunPileHeadStiffnessAnalysis(*store, state, observer);
        const PileHeadStiffnessResults& table = store->SpecialResults.PileHeadStiffness;
        ASSERT_EQ(table.Condition, condition);
        EXPECT_FALSE(table.Doubtful);  // a new run clears it
        for (int k = 1; k <= c.steps; ++k) ASSERT_EQ(table.Status(k), kRunStatusSuccessful);
        // An SI run keeps its moment as typed: 810 kN.m, not 809.9999999999999.
        if (units == kUnitsSI && condition == kHeadDeflectionAndMoment)
          EXPECT_EQ(table.HeadMoment(c.steps), -810.0);
        const int other = units == kUnitsSI ? kUnitsEnglish : kUnitsSI;
        const std::vector<PileHeadStiffnessEntry> runShown = shown(*store, units);
        const std::vector<PileHeadStiffnessEntry> runShownOther = shown(*store, other);

        for (const int chosen : {1, 2}) {
          SCOPED_TRACE("load case " + std::to_string(chosen) + " chosen at opening");
          auto opened = Reopened(*store, chosen);
          const PileHeadStiffnessResults& read = opened->SpecialResults.PileHeadStiffness;
          EXPECT_EQ(read.Condition, condition);
          EXPECT_FALSE(read.Doubtful);
          expectShown(runShown, *opened, units);
          // Saved again in its own system, the file is the same.
          EXPECT_EQ(EncodeProjectFile(*opened), EncodeProjectFile(*store));
          opened->Options.UnitSystem = other;
          expectShown(runShownOther, *opened, other);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quelmar
