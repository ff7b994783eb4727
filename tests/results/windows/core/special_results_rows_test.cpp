#include "results/windows/core/special_results_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/base/number_text.h"
#include "model/model_defaults.h"

namespace quelmar {
namespace {

constexpr int kOk = 107;
constexpr int kFailed = 104;

std::unique_ptr<ModelStore> Project(int unitSystem) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->Options.UnitSystem = unitSystem;
  return store;
}

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

// Statuses 1..n from a pattern: "f" at the failed steps.
void SetSraSteps(ModelStore& s, int n, const std::string& failed) {
  s.SpecialResults.StrengthReduction.Range = {n, 0.25, 1.0};
  for (int k = 1; k <= n; ++k) {
    const bool fail = failed.find("," + std::to_string(k) + ",") != std::string::npos;
    s.SpecialResults.StrengthReduction.Status(k) = fail ? kFailed : kOk;
    s.SpecialResults.StrengthReduction.MaxUx(k) = 0.001 * k;
  }
}

TEST(SpecialResultRows, StrengthReductionListsExactlyTheConvergedSteps) {
  struct Case {
    const char* name;
    std::string failed;  // ",k," for each failed step
    int rows;
    int lastStep;
    int thirdStep;
  };
  std::string tail;
  for (int k = 41; k <= 100; ++k) tail += "," + std::to_string(k) + ",";
  for (const Case& c :
       {Case{"all converge", "", 100, 100, 3}, Case{"41 to 100 fail", tail, 40, 40, 3},
        Case{"step 3 fails", ",3,", 99, 100, 4}}) {
    auto store = Project(kUnitsSI);
    SetSraSteps(*store, 100, c.failed);
    const SpecialResultRows r = BuildSpecialResultRows(*store, Units(kUnitsSI), kSraResultsKind, 1);
    ASSERT_EQ(r.N(), c.rows) << c.name;
    EXPECT_EQ(r.Steps.back(), c.lastStep) << c.name;
    EXPECT_EQ(r.Steps[2], c.thirdStep) << c.name;
    // Each row carries its own step's factor and deflection.
    EXPECT_EQ(IRealToString(r.X[2], "(F13.5)"),
              IRealToString(static_cast<float>(1.0 - 0.0075 * c.thirdStep), "(F13.5)"))
        << c.name;
    EXPECT_FLOAT_EQ(r.Y[2], 0.001f * c.thirdStep) << c.name;
  }
  auto store = Project(kUnitsSI);
  SetSraSteps(*store, 100, "");
  const SpecialResultRows r = BuildSpecialResultRows(*store, Units(kUnitsSI), kSraResultsKind, 1);
  EXPECT_EQ(IRealToString(r.X.front(), "(F13.5)"), "      0.99250");
  EXPECT_EQ(IRealToString(r.X.back(), "(F13.5)"), "      0.25000");
  EXPECT_EQ(r.Heading1, "Reduction Factor");
  EXPECT_EQ(r.Heading2, "Max Ux (m)");
}

TEST(SpecialResultRows, NeverReadsPastTheStepCountOrTheTables) {
  auto store = Project(kUnitsSI);
  SetSraSteps(*store, 1000, "");
  store->SpecialResults.StrengthReduction.Status(5) = kOk;
  store->SpecialResults.StrengthReduction.Range.Steps = 4;  // statuses past it stay unread
  EXPECT_EQ(BuildSpecialResultRows(*store, Units(kUnitsSI), kSraResultsKind, 1).N(), 4);
  store->SpecialResults.StrengthReduction.Range.Steps = 5000;
  EXPECT_EQ(BuildSpecialResultRows(*store, Units(kUnitsSI), kSraResultsKind, 1).N(), 1000);
}

// Options changed after a run relabel nothing: the rows follow the step count
// and range the run noted with its results.
TEST(SpecialResultRows, ChangedOptionsLeaveOlderResultsAsTheyWere) {
  auto store = Project(kUnitsSI);
  SetSraSteps(*store, 4, "");
  store->Special.StrengthReductionSteps = 10;
  store->Special.StrengthReductionMinimum = 0.5;
  store->Special.StrengthReductionMaximum = 0.9;
  store->SpecialResults.StrengthReduction.Status(7) = kOk;  // a stale status past the run
  const SpecialResultRows r = BuildSpecialResultRows(*store, Units(kUnitsSI), kSraResultsKind, 1);
  ASSERT_EQ(r.N(), 4);
  EXPECT_EQ(IRealToString(r.X.back(), "(F13.5)"), "      0.25000");
  EXPECT_EQ(IRealToString(r.X.front(), "(F13.5)"), "      0.81250");
}

TEST(SpecialResultRows, PushoverChoicesAndEnglishUnits) {
  struct Case {
    int system;
    int choice;
    const char* h1;
    const char* h2;
    const char* x;
    const char* y;
  };
  for (const Case& c : {
           Case{kUnitsSI, 1, "Load Factor", "Top Ux (m)", "0.50000", "0.010"},
           Case{kUnitsSI, 2, "Top Ux (m)", "Max BM (kN.m)", "0.01000", "250.000"},
           Case{kUnitsSI, 3, "Top Ux (m)", "Max SF (kN)", "0.01000", "-40.000"},
           Case{kUnitsEnglish, 1, "Load Factor", "Top Ux (ft)", "0.50000", "0.033"},
           Case{kUnitsEnglish, 3, "Top Ux (ft)", "Max SF (kip)", "0.03281", "-8.992"},
       }) {
    auto store = Project(c.system);
    PushoverResults& p = store->SpecialResults.Pushover;
    p.Range = {2, 0.0, 1.0};
    p.Status(1) = kOk;
    p.Status(2) = kFailed;
    p.TopUx(1) = 0.01;
    p.MaxBM(1) = 250.0;
    p.MaxSF(1) = -40.0;
    const SpecialResultRows r =
        BuildSpecialResultRows(*store, Units(c.system), kPushoverResultsKind, c.choice);
    ASSERT_EQ(r.N(), 1);
    EXPECT_EQ(r.Heading1, c.h1);
    EXPECT_EQ(r.Heading2, c.h2);
    EXPECT_EQ(std::string(IRealToString(r.X[0], "(F13.5)")).substr(13 - std::string(c.x).size()),
              c.x);
    EXPECT_EQ(std::string(IRealToString(r.Y[0], "(F13.3)")).substr(13 - std::string(c.y).size()),
              c.y);
  }
}

TEST(SpecialResultRows, LengthVariationConvertsLengthsAndKeepsStepOrder) {
  auto store = Project(kUnitsEnglish);
  LengthVariationResults& t = store->SpecialResults.LengthVariation;
  t.Range.Steps = 3;  // four length steps
  const int status[] = {kFailed, kFailed, kOk, kOk};
  for (int k = 1; k <= 4; ++k) {
    t.Status(k) = status[k - 1];
    t.Length(k) = 9.0 + k;
    t.MaxUx(k) = 0.01;
  }
  const SpecialResultRows r =
      BuildSpecialResultRows(*store, Units(kUnitsEnglish), kLengthVariationResultsKind, 1);
  ASSERT_EQ(r.N(), 2);
  EXPECT_EQ(r.Steps, (std::vector<int>{3, 4}));
  EXPECT_EQ(IRealToString(r.X[1], "(F13.5)"), "     42.65092");
  EXPECT_EQ(IRealToString(r.Y[0], "(F13.3)"), "        0.033");
  EXPECT_EQ(r.Heading1, "Length (ft)");
  EXPECT_EQ(r.Heading2, "Max Ux (ft)");
  t.Length(4) = 12.0;
  EXPECT_EQ(
      IRealToString(
          BuildSpecialResultRows(*store, Units(kUnitsEnglish), kLengthVariationResultsKind, 1).X[1],
          "(F13.5)"),
      "     39.37008");
}

// Each row is labelled with the step it holds, the number the note of
// failed steps names it by, in every analysis: steps 1 to 3 of a length
// variation failed, so its rows read 4 to 8.
TEST(SpecialResultRows, EachRowIsLabelledWithItsStep) {
  struct Case {
    int kind;
    std::string failed;  // ",k," for each failed step
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {kLengthVariationResultsKind, ",1,2,3,", {" 4", " 5", " 6", " 7", " 8"}},
      {kSraResultsKind, ",2,5,6,", {" 1", " 3", " 4", " 7", " 8"}},
      {kPushoverResultsKind, ",1,8,", {" 2", " 3", " 4", " 5", " 6", " 7"}},
      {kPushoverResultsKind, "", {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + c.failed);
    auto store = Project(kUnitsSI);
    SpecialAnalysisResults& t = store->SpecialResults;
    t.StrengthReduction.Range = {8, 0.25, 1.0};
    t.Pushover.Range = {8, 1.0, 2.5};
    t.LengthVariation.Range = {7, 10.0, 24.0};  // eight length steps
    for (int k = 1; k <= 8; ++k) {
      const int status =
          c.failed.find("," + std::to_string(k) + ",") != std::string::npos ? kFailed : kOk;
      t.StrengthReduction.Status(k) = status;
      t.Pushover.Status(k) = status;
      t.LengthVariation.Status(k) = status;
      t.LengthVariation.Length(k) = 8.0 + 2.0 * k;
    }
    const SpecialResultRows r = BuildSpecialResultRows(*store, Units(kUnitsSI), c.kind, 1);
    EXPECT_EQ(r.RowLabels, c.labels);
    ASSERT_EQ(r.RowLabels.size(), static_cast<std::size_t>(r.N()));
    // The row labelled k holds step k's values.
    if (c.kind == kLengthVariationResultsKind) {
      for (int i = 0; i < r.N(); ++i)
        EXPECT_FLOAT_EQ(r.X[static_cast<std::size_t>(i)],
                        8.0f + 2.0f * std::stoi(r.RowLabels[static_cast<std::size_t>(i)]));
    }
  }
  EXPECT_EQ(StepRowLabel(100), "100");
  EXPECT_EQ(StepRowLabel(1000), "1000");
}

// The note beside the grid names the steps that did not converge, as
// ranges of neighbouring steps, out of the run's own step count (the length
// variation's N + 1); a run whose every step converged has none.
TEST(SpecialResultRows, FailedStepsNoteNamesTheStepsLeftOut) {
  struct Case {
    int kind;
    int n;               // the run's increments
    const char* failed;  // ",k," for each failed step
    const char* note;
  };
  const Case cases[] = {
      {kPushoverResultsKind, 15, ",10,11,12,13,14,15,",
       "Not converged, not listed: steps 10 to 15 of 15."},
      {kSraResultsKind, 5, ",3,", "Not converged, not listed: step 3 of 5."},
      {kSraResultsKind, 5, ",1,2,4,", "Not converged, not listed: steps 1 to 2 and 4 of 5."},
      {kLengthVariationResultsKind, 4, ",5,", "Not converged, not listed: step 5 of 5."},
      {kPushoverResultsKind, 12, ",1,3,5,7,9,11,12,",
       "Not converged, not listed: steps 1, 3, 5, 7 and 3 more of 12."},
      {kPushoverResultsKind, 15, "", ""},
      {kLengthVariationResultsKind, 4, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + c.failed);
    auto store = Project(kUnitsSI);
    SpecialAnalysisResults& t = store->SpecialResults;
    const int steps = c.kind == kLengthVariationResultsKind ? c.n + 1 : c.n;
    for (int k = 1; k <= steps; ++k) {
      const bool fail =
          std::string(c.failed).find("," + std::to_string(k) + ",") != std::string::npos;
      const int status = fail ? kFailed : kOk;
      t.StrengthReduction.Status(k) = status;
      t.Pushover.Status(k) = status;
      t.LengthVariation.Status(k) = status;
    }
    // Entries past the run's steps are no steps of it.
    t.StrengthReduction.Status(steps + 1) = kFailed;
    t.Pushover.Status(steps + 1) = kFailed;
    t.LengthVariation.Status(steps + 1) = kFailed;
    t.StrengthReduction.Range = {c.n, 0.25, 1.0};
    t.Pushover.Range = {c.n, 1.0, 2.5};
    t.LengthVariation.Range = {c.n, 10.0, 30.0};
    EXPECT_EQ(FailedStepsNote(*store, c.kind), c.note);
  }
  // A length without a status was not analysed, or not kept by the file
  // (which holds one length step fewer than the run makes): no result, but
  // not said to have failed to converge, nor does it make the step that
  // did fail read as one without a result.
  auto store = Project(kUnitsSI);
  LengthVariationResults& t = store->SpecialResults.LengthVariation;
  t.Range = {2, 10.0, 20.0};
  t.Status(1) = kFailed;
  t.Status(2) = kOk;
  t.Status(3) = 0;
  EXPECT_EQ(FailedStepsNote(*store, kLengthVariationResultsKind),
            "Not converged, not listed: step 1 of 3. No result, not listed: step 3 of 3.");
}

TEST(SpecialResultRows, TextsPerAnalysis) {
  EXPECT_EQ(SpecialResultsTitle(kPushoverResultsKind), "Pushover Analysis Results");
  EXPECT_EQ(SpecialResultsComboItems(kPushoverResultsKind).size(), 3u);
  EXPECT_EQ(SpecialResultsComboItems(kSraResultsKind),
            std::vector<std::string>{"Max Deflection versus Reduction Factor"});
  EXPECT_EQ(NoSpecialResultsMessage(kSraResultsKind),
            "No analysis results are available for displaying. Please check the input files.");
  EXPECT_EQ(NoSpecialResultsMessage(kPushoverResultsKind),
            "No pushover analysis results are available for displaying. Please check the input "
            "files.");
  EXPECT_EQ(NoSpecialResultsMessage(kLengthVariationResultsKind),
            "No pile length variation analysis results are available for displaying. Please "
            "check the input files.");
}

}  // namespace
}  // namespace quelmar
