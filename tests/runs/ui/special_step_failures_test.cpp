// Failed steps of the special analyses are never passed over: through the
// real "Analyze" dialog, each failed step is named with its status as it
// fails, the analysis's closing line says which step its value is, the
// run's summary lists the failed steps and its final line counts them; a
// run whose every step converges still says that it succeeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "runs/elastic_subgrade_pile.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_observer.h"
#include "runs/ui/analyze_dialog_texts.h"

namespace quelmar {
namespace {

// The dialog's own observer, with what it was told kept for the checks and
// message boxes answered here rather than shown.
struct WatchingObserver : AnalyzeDialogObserver {
  WatchingObserver() : AnalyzeDialogObserver(kUnitsSI) {}
  std::vector<std::string> statuses, verdicts, messages;  // statuses of special analyses
  int runKind = kRunKindNone;
  void RunKindChanged(int kind) override {
    runKind = kind;
    AnalyzeDialogObserver::RunKindChanged(kind);
  }
  void ShowStatus(std::string_view text) override {
    if (runKind == kRunKindSpecial) statuses.emplace_back(text);
    AnalyzeDialogObserver::ShowStatus(text);
  }
  void ShowVerdict(std::string_view text) override {
    verdicts.emplace_back(text);
    AnalyzeDialogObserver::ShowVerdict(text);
  }
  void ShowMessage(MessageIcon, std::string_view, std::string_view text) override {
    messages.emplace_back(text);
  }
};

// A pass that fails at the scripted passes (counted over the whole run):
// the real pass, then its results cleared and status 105.
SpecialAnalysisPass FailingAt(std::set<int> failing, int* calls) {
  return [failing, calls](const SolverModelData& data, const RunNumericalOptions& options,
                          LoadCaseRunResults& results, SolverProgress& progress,
                          LoadCaseRunWorkspace& work) {
    const int pass = ++*calls;
    RunSpecialAnalysisPass(data, options, results, progress, work);
    if (failing.count(pass) != 0) {
      results.Clear();
      results.Status[0] = kRunStatusToleranceNotMet;
    }
  };
}

constexpr const char* kTolerance = ": Analysis failed to converge within the specified tolerance.";
constexpr const char* kDeflection =
    ": Analysis failed to converge within the specified maximum deflection.";

// The pile of the closed-form checks (40 m, D = 1 m, EI = 3e7 pi / 64 kN.m2,
// springs k = 20000 kN/m2) with H = 100 kN at its free head. Its head
// deflection is y0 = 2 H lambda / k, lambda = (k / 4 EI)^(1/4) = 0.24139 /m,
// so y0 = 2.4139 mm per 100 kN: under a limit of 4.7 mm a load multiplier
// up to 1.9 converges (4.59 mm) and one from 2.0 (4.83 mm) does not, and a
// strength reduction factor f (springs f k) gives y0 f^(-3/4): 0.55 still
// converges (3.78 mm), 0.4 (4.80 mm) and 0.25 (6.83 mm) do not.
std::unique_ptr<ModelStore> MakeModel() {
  auto store = runs_test::ElasticSubgradePile(20000.0, 3.0e7, 160);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, 100.0, 0.0, 0.0, 1, 0, 0, 0};
  return store;
}

void PushoverPastTheDeflectionLimit(ModelStore& s) {
  s.Options.MaxDeflection = 0.0047;
  s.Special.RunPushover = 1;
  s.Special.PushoverSteps = 15;  // 1.1, 1.2, ..., 2.5
  s.Special.PushoverMinimum = 1.0;
  s.Special.PushoverMaximum = 2.5;
}

// A pushover of `Steps` steps from 1.1 by 0.1 past the deflection limit:
// steps 10 (2.0) to `Steps` fail.
template <int Steps>
void LongPushoverPastTheDeflectionLimit(ModelStore& s) {
  PushoverPastTheDeflectionLimit(s);
  s.Special.PushoverSteps = Steps;
  s.Special.PushoverMaximum = 1.0 + 0.1 * Steps;
}

struct Case {
  const char* name;
  void (*setup)(ModelStore&);
  std::set<int> failing;  // scripted failing passes; none: every pass is real
  // The failed steps as the dialog names them, in order.
  std::vector<std::string> named;
  // The analysis's closing line (the last one when several ran).
  std::string analysisVerdict;
  // The run summary's lines after the load case's.
  std::vector<std::string> summary;
  // The run's final line.
  std::string verdict;
  // When given, the whole status text after the last failure.
  std::string lastStatus = {};
};

// Steps 10 to `last` of a pushover by 0.1 from 1.0, named as they fail.
std::vector<std::string> PushoverNamed(int last = 15) {
  std::vector<std::string> named;
  const char* values[] = {"2.0000", "2.1000", "2.2000", "2.3000", "2.4000", "2.5000",
                          "2.6000", "2.7000", "2.8000", "2.9000", "3.0000", "3.1000"};
  for (int k = 10; k <= last; ++k)
    named.push_back("Step " + std::to_string(k) + " (load multiplier " + values[k - 10] + ")" +
                    kDeflection);
  return named;
}

// The status text of a pushover once steps 10 to `last` failed: the please-
// wait text, an empty line, `counted` (the count of the older failures) and
// steps `firstShown` to `last` named.
std::string PushoverStatus(int firstShown, int last, const char* counted) {
  const std::vector<std::string> named = PushoverNamed(last);
  std::string text = "Please wait. Pushover analysis is being carried out.\r\n\r\n";
  text += counted;
  for (int k = firstShown; k <= last; ++k)
    text += named[static_cast<std::size_t>(k - 10)] + (k < last ? "\r\n" : "");
  return text;
}

// A pushover of `steps` steps whose steps from 10 on fail, the last of them
// at `lastValue`.
Case LongPushoverCase(const char* name, void (*setup)(ModelStore&), int steps,
                      const char* lastValue, std::string lastStatus) {
  const std::string failed = std::to_string(steps - 9);
  const std::string of = " of " + std::to_string(steps);
  return {name,
          setup,
          {},
          PushoverNamed(steps),
          "The calculated load multiplier is 1.9000 (step 9" + of + ", the last converged step; " +
              failed + " steps failed)",
          {"The pushover analysis: " + failed + of + " steps failed.",
           "Pushover steps 10 to " + std::to_string(steps) + " (load multiplier 2.0000 to " +
               lastValue + ")" + kDeflection},
          "Warning: Not all analyses are successful. The load cases converged; " + failed +
              " steps of the special analyses failed, named in the analysis summary.",
          std::move(lastStatus)};
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kPushoverSummary =
    std::string("Pushover steps 10 to 15 (load multiplier 2.0000 to 2.5000)") + kDeflection;

TEST_F(KitGuiTest, FailedSpecialStepsAreNamedAndCounted) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  const Case cases[] = {
      {"pushover past the maximum deflection",
       PushoverPastTheDeflectionLimit,
       {},
       PushoverNamed(),
       "The calculated load multiplier is 1.9000 (step 9 of 15, the last converged step; 6 steps "
       "failed)",
       {"The pushover analysis: 6 of 15 steps failed.", kPushoverSummary},
       "Warning: Not all analyses are successful. The load cases converged; 6 steps of the special "
       "analyses failed, named in the analysis summary."},
      // The status text names the eight newest failures and counts the
      // older ones.
      LongPushoverCase("eight pushover steps past the maximum deflection, all named",
                       LongPushoverPastTheDeflectionLimit<17>, 17, "2.7000",
                       PushoverStatus(10, 17, "")),
      LongPushoverCase("nine pushover steps past the maximum deflection, the oldest counted",
                       LongPushoverPastTheDeflectionLimit<18>, 18, "2.8000",
                       PushoverStatus(11, 18, "1 earlier step failed as well.\r\n")),
      LongPushoverCase("twelve pushover steps past the maximum deflection, four counted",
                       LongPushoverPastTheDeflectionLimit<21>, 21, "3.1000",
                       PushoverStatus(14, 21, "4 earlier steps failed as well.\r\n")),
      {"strength reduction, steps 2 and 5 scripted to fail",
       [](ModelStore& s) {
         s.Special.RunStrengthReduction = 1;
         s.Special.StrengthReductionSteps = 5;  // 0.85, 0.7, 0.55, 0.4, 0.25
       },
       {2, 5},
       {std::string("Step 2 (strength reduction factor 0.7000)") + kTolerance,
        std::string("Step 5 (strength reduction factor 0.2500)") + kTolerance},
       "The strength reduction factor is calculated to be 0.8500 (step 1 of 5, the last converged "
       "step before the first failure; 2 steps failed)",
       {"The strength reduction analysis: 2 of 5 steps failed.",
        std::string("Strength reduction step 2 (strength reduction factor 0.7000)") + kTolerance,
        std::string("Strength reduction step 5 (strength reduction factor 0.2500)") + kTolerance},
       "Warning: Not all analyses are successful. The load cases converged; 2 steps of the special "
       "analyses failed, named in the analysis summary."},
      {"pile length variation, the two shortest piles scripted to fail",
       [](ModelStore& s) {
         s.Special.RunLengthVariation = 1;
         s.Special.LengthVariationSteps = 4;  // 10, 15, 20, 25, 30 m
         s.Special.LengthVariationMinimum = 10.0;
         s.Special.LengthVariationMaximum = 30.0;
       },
       {1, 2},
       {std::string("Step 1 (pile length 10.0000 m)") + kTolerance,
        std::string("Step 2 (pile length 15.0000 m)") + kTolerance},
       "The maximum pile length is calculated to be 30.0000 (step 5 of 5, the last converged "
       "step; 2 steps failed)",
       {"The pile length variation analysis: 2 of 5 steps failed.",
        std::string("Pile length variation steps 1 to 2 (pile length 10.0000 to 15.0000 m)") +
            kTolerance},
       "Warning: Not all analyses are successful. The load cases converged; 2 steps of the special "
       "analyses failed, named in the analysis summary."},
      {"pile-head stiffness, increment 3 scripted to fail",
       [](ModelStore& s) {
         s.Special.RunPileHeadStiffness = 1;
         s.Special.PileHeadStiffnessSteps = 4;
       },
       {3},
       {std::string("Step 3 (load fraction 0.7500)") + kTolerance},
       "1 of 4 loading increments failed; the last converged increment is 4 (load fraction "
       "1.0000).",
       {"The pile-head stiffness matrix analysis: 1 of 4 steps failed.",
        std::string("Pile-head stiffness step 3 (load fraction 0.7500)") + kTolerance},
       "Warning: Not all analyses are successful. The load cases converged; 1 step of the special "
       "analyses failed, named in the analysis summary."},
      {"strength reduction and pushover past the deflection limit, counted together",
       [](ModelStore& s) {
         PushoverPastTheDeflectionLimit(s);
         s.Special.RunStrengthReduction = 1;
         s.Special.StrengthReductionSteps = 5;
       },
       {},
       Join({std::string("Step 4 (strength reduction factor 0.4000)") + kDeflection,
             std::string("Step 5 (strength reduction factor 0.2500)") + kDeflection},
            PushoverNamed()),
       "The calculated load multiplier is 1.9000 (step 9 of 15, the last converged step; 6 steps "
       "failed)",
       {"The strength reduction analysis: 2 of 5 steps failed.",
        std::string(
            "Strength reduction steps 4 to 5 (strength reduction factor 0.4000 to 0.2500)") +
            kDeflection,
        "The pushover analysis: 6 of 15 steps failed.", kPushoverSummary},
       "Warning: Not all analyses are successful. The load cases converged; 8 steps of the special "
       "analyses failed, named in the analysis summary."},
      {"pushover whose every step converges",
       [](ModelStore& s) {
         s.Special.RunPushover = 1;
         s.Special.PushoverSteps = 2;  // 0.75, 1.0
         s.Special.PushoverMinimum = 0.5;
         s.Special.PushoverMaximum = 1.0;
       },
       {},
       {},
       "The calculated load multiplier is 1.0000",
       {},
       std::string(kAllAnalysesSuccessful)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs_test::TempFolder folder("step_failures");
    auto store = MakeModel();
    c.setup(*store);
    RunState state;
    state.Project = {folder.path / "sf.kvx", folder.path / "sf.kvx"};
    WatchingObserver observer;
    int calls = 0;
    const SpecialAnalysisPass pass =
        c.failing.empty() ? SpecialAnalysisPass{} : FailingAt(c.failing, &calls);
    EXPECT_EQ(RunAllAnalyses(*store, state, observer, pass), StandardRunOutcome::AllSucceeded);
    EXPECT_TRUE(observer.messages.empty());

    // Named as they fail: each failure adds its step as the status text's
    // last line, under the please-wait text.
    EXPECT_EQ(observer.statuses.size(), c.named.size());
    for (std::size_t i = 0; i < c.named.size() && i < observer.statuses.size(); ++i) {
      const std::string& text = observer.statuses[i];
      EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.named[i].size())), c.named[i])
          << i;
      EXPECT_EQ(text.rfind("Please wait. ", 0), 0u) << i;
    }
    if (!c.lastStatus.empty() && !observer.statuses.empty()) {
      EXPECT_EQ(observer.statuses.back(), c.lastStatus);
    }
    // The special analyses' closing lines come before the standard run's.
    ASSERT_FALSE(observer.verdicts.empty());
    EXPECT_EQ(observer.verdicts.back(), c.analysisVerdict);

    std::string summary = " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.";
    for (const std::string& line : c.summary) summary += "\r\n " + line;
    EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField), summary);
    EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField), c.verdict);
    // Blue only for a run that succeeded throughout, else the warning's red.
    EXPECT_EQ(KitTest::FieldColour(kAnalyzeDialog, kAnalyzeFinalLineField, 1),
              c.named.empty() ? kColourBlue : kColourRed);
  }
  SetKitResourceFolder("");
}

// A hundred load cases fill the summary's 2048 characters by themselves;
// the failed special steps are named all the same, below the cases that fit
// before them:
//   heading 20, cases 1-9 39 each, 10-39 40 each: 1571;
//   " Load Cases 40 to 100 are not listed for lack of room: 61 successful."
//   69 + CR LF: 1642; the four failure lines 54, 147, 45 and 129 + CR LF
//   each: 2025. Case 40 (40 more) would overflow.
TEST_F(KitGuiTest, FailedSpecialStepsAreNamedAfterAHundredLoadCases) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  runs_test::TempFolder folder("step_failures_long");
  auto store = MakeModel();
  store->LoadCases.Count = 100;
  for (int c = 2; c <= 100; ++c) store->LoadCases(c) = store->LoadCases(1);
  PushoverPastTheDeflectionLimit(*store);
  store->Special.RunStrengthReduction = 1;
  store->Special.StrengthReductionSteps = 5;
  RunState state;
  state.Project = {folder.path / "sf.kvx", folder.path / "sf.kvx"};
  WatchingObserver observer;
  EXPECT_EQ(RunAllAnalyses(*store, state, observer), StandardRunOutcome::AllSucceeded);

  std::string expected = " Analysis Summary:\r\n";
  for (int c = 1; c <= 39; ++c)
    expected += "\r\n Load Case " + std::to_string(c) + ": Analysis is successful.";
  expected += "\r\n Load Cases 40 to 100 are not listed for lack of room: 61 successful.";
  for (const std::string& line :
       {std::string("The strength reduction analysis: 2 of 5 steps failed."),
        std::string(
            "Strength reduction steps 4 to 5 (strength reduction factor 0.4000 to 0.2500)") +
            kDeflection,
        std::string("The pushover analysis: 6 of 15 steps failed."), kPushoverSummary})
    expected += "\r\n " + line;
  EXPECT_EQ(expected.size(), 2025u);
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField), expected);
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField),
            "Warning: Not all analyses are successful. The load cases converged; 8 steps of the "
            "special analyses failed, named in the analysis summary.");
  SetKitResourceFolder("");
}

}  // namespace
}  // namespace quelmar
