// The pile-head stiffness table as its run made it, after the project is
// saved and opened again in a new session and after the unit system is
// switched: whatever load case the new session has chosen for the analysis,
// every value reads back bit for bit, and is named as the run named it.
#include <gtest/gtest.h>

#include <memory>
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

void ExpectSameTable(const std::vector<StepRow>& run, const ModelStore& store) {
  const std::vector<StepRow> now = TableOf(store);
  for (int k = 0; k < kSteps; ++k) {
    SCOPED_TRACE("increment " + std::to_string(k + 1));
    EXPECT_EQ(now[k].status, run[k].status);
    EXPECT_EQ(now[k].shear, run[k].shear);
    EXPECT_EQ(now[k].moment, run[k].moment);
    EXPECT_EQ(now[k].rotation, run[k].rotation);
    EXPECT_EQ(now[k].deflection, run[k].deflection);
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

        // Switched to the other unit system, saved and opened again.
        opened->Options.UnitSystem = units == kUnitsSI ? kUnitsEnglish : kUnitsSI;
        ExpectSameTable(run, *opened);
        auto again = Reopened(*opened, chosen == 1 ? 2 : 1);
        ExpectSameTable(run, *again);
        // And back.
        again->Options.UnitSystem = units;
        ExpectSameTable(run, *Reopened(*again, chosen));
      }
    }
  }
}

}  // namespace
}  // namespace quelmar
