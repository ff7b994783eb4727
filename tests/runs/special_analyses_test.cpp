#include <gtest/gtest.h>

#include "elastic_subgrade_pile.h"
#include "recording_observer.h"
#include "temp_folder.h"

#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/project_file.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"
#include "runs/length_variation.h"
#include "runs/pile_head_stiffness.h"
#include "runs/pushover.h"
#include "runs/special_analysis.h"
#include "runs/standard_run.h"
#include "runs/strength_reduction.h"

namespace quelmar {
namespace {

using runs_test::TempFolder;

// The solver's own progress calls are not followed here.
struct RecordingObserver : runs_test::RecordingObserver {
  RecordingObserver() { recordSolverProgress = false; }
};

// The pile of the closed-form checks: 40 m, D = 1 m, E = 3e7 kPa
// (EI = 3e7 pi / 64), 160 equal elements, in one layer of the elastic
// subgrade model with Kh = 20000 kN/m3: uniform springs k = Kh D = 20000
// kN/m2 (times the p-multiplier), lambda = (k / 4 EI)^(1/4) = 0.24138 /m,
// lambda L = 9.7. The head carries H = 100 kN and no vertical load, so the
// pile is linear and, for a free head, the semi-infinite beam (Hetenyi)
// gives with a = lambda z:
//   y = (2 H lambda / k) e^-a cos a, M = (H / lambda) e^-a sin a,
// so y0 = 2 H lambda / k, the largest moment (H / lambda) e^-pi/4 sin pi/4
// = 0.32240 H / lambda (at a = pi/4), the smallest deflection
// y0 e^-3pi/4 cos 3pi/4 = -0.067020 y0, and the largest shear H, at the head.
// (In the model with lumped springs the head node's own spring takes a
// share of H: the shear below it is H - k (h/2) y0.)
constexpr double kKh = 20000.0;
constexpr double kE = 3.0e7;
constexpr double kH = 100.0;
constexpr int kElements = 160;

double Ei() { return kE * 3.14159265358979323846 / 64.0; }
double LambdaOf(double k) { return std::pow(k / (4.0 * Ei()), 0.25); }
double HeadDeflection(double h, double k) { return 2.0 * h * LambdaOf(k) / k; }
double LargestMoment(double h, double k) {
  const double q = 3.14159265358979323846 / 4.0;
  return h / LambdaOf(k) * std::exp(-q) * std::sin(q);
}

std::unique_ptr<ModelStore> MakeModel() {
  auto store = runs_test::ElasticSubgradePile(kKh, kE, kElements);
  store->LoadCases.Count = 2;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, kH, 0.0, 0.0, 1, 0, 0, 0};
  store->LoadCases(2) = LoadCase{kHeadFree, 0.0, 2.0 * kH, 0.0, 0.0, 1, 0, 0, 0};
  return store;
}

// A pass that fails at the scripted steps: the real pass, then the step's
// results cleared and status 105, as a pass that did not converge leaves
// them.
SpecialAnalysisPass FailingAt(std::set<int> failing, int* calls) {
  return [failing, calls](const SolverModelData& data, const RunNumericalOptions& options,
                          LoadCaseRunResults& results, SolverProgress& progress,
                          LoadCaseRunWorkspace& work) {
    const int step = ++*calls;
    RunSpecialAnalysisPass(data, options, results, progress, work);
    if (failing.count(step) != 0) {
      results.Clear();
      results.Status[0] = kRunStatusToleranceNotMet;
    }
  };
}

TEST(SpecialAnalysesTest, ProgressAndStepTexts) {
  struct Case {
    int k, n, percent;
  };
  // k x 100 / N, so the bar moves for any N and reaches 100 at the last step.
  const Case cases[] = {{1, 3, 33},  {2, 3, 66},  {3, 3, 100},     {1, 1, 100},
                        {1, 150, 0}, {2, 150, 1}, {150, 150, 100}, {999, 1000, 99}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.k, c.n), c.percent) << c.k << "/" << c.n;
  EXPECT_EQ(StepNumberText(7), "7");
  EXPECT_EQ(StepNumberText(1000), "1000");  // fits its field
  EXPECT_EQ(ReportedValueText(0.9625), "0.9625");
  EXPECT_EQ(ReportedValueText(25.0), "25.0000");
  // The factors of the initial strength reduction settings.
  EXPECT_DOUBLE_EQ(SteppedValue(1, 20, 1.0, 0.25), 0.9625);
  EXPECT_DOUBLE_EQ(SteppedValue(20, 20, 1.0, 0.25), 0.25);
}

// Factors 1 - 0.0375 k. With MaxDeflection 5 mm the head deflection
// y0(f) = y0(1) f^-3/4 (springs f k: 2 H lambda_f / (f k), lambda_f =
// lambda f^1/4) stays below it down to f = 0.4 (4.80 mm) and passes it at
// f = 0.3625 (5.17 mm): steps 1..16 converge, 17..20 fail (106).
TEST(SpecialAnalysesTest, StrengthReductionTableAgainstClosedForm) {
  TempFolder folder("sra");
  auto store = MakeModel();
  store->Options.MaxDeflection = 0.005;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  const SpecialAnalysisOutcome outcome = RunStrengthReductionAnalysis(*store, state, observer);
  ASSERT_TRUE(outcome.Ran);
  EXPECT_EQ(outcome.Steps, 20);
  EXPECT_EQ(outcome.ConvergedSteps, 16);
  const StrengthReductionResults& t = store->SpecialResults.StrengthReduction;
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    const double f = 1.0 - 0.0375 * k;
    if (k <= 16) {
      ASSERT_EQ(t.Status(k), kRunStatusSuccessful);
      EXPECT_NEAR(t.Factor(k), f, 1e-12);
      const double y0 = HeadDeflection(kH, f * kKh);
      EXPECT_NEAR(t.MaxUx(k), y0, 0.01 * y0);
      EXPECT_NEAR(t.MinUx(k), -0.067020 * y0, 0.003 * y0);
      EXPECT_NEAR(t.MaxBM(k), LargestMoment(kH, f * kKh), 0.01 * LargestMoment(kH, f * kKh));
      // The head node carries its lumped spring, f k h / 2 over h = 0.25 m,
      // so the element below it takes H less that spring's force.
      const double headShear = kH - f * kKh * 0.125 * y0;
      EXPECT_NEAR(std::fmax(std::fabs(t.MaxSF(k)), std::fabs(t.MinSF(k))), headShear, 0.01 * kH);
    } else {
      EXPECT_EQ(t.Status(k), kRunStatusMaxDeflectionExceeded);
      EXPECT_EQ(t.Factor(k), t.Factor(16));
      EXPECT_EQ(t.MaxUx(k), t.MaxUx(16));
      EXPECT_EQ(t.MinBM(k), t.MinBM(16));
      EXPECT_EQ(t.MaxSF(k), t.MaxSF(16));
    }
  }
  EXPECT_EQ(observer.LastText("Verdict"),
            "The strength reduction factor is calculated to be 0.4000 (step 16 of 20, the last "
            "converged step; 4 steps failed)");
  EXPECT_EQ(observer.Count("PollEvents"), 20);
  EXPECT_EQ(state.RunKind, kRunKindSpecial);
  EXPECT_EQ(state.RunLogPath, folder.path / "sp.SRA");
  EXPECT_EQ(store->ResultsAvailable, 0);
}

// A short rigid pile (3 m, E = 3e11 kPa, 4 elements of h = 0.75 m) whose
// tip node carries a spring as large as the head's: the factor must reach
// every node. A rigid pile on lumped springs f Kh D w_i (w = h/2, h, h, h,
// h/2 at z_i = i h) under H at its free head moves as y = a + b z with
//   f Kh D (a S0 + b S1) = H,  f Kh D (a S1 + b S2) = 0,
// S0 = sum w = L, S1 = sum w z = L^2/2, S2 = sum w z^2 = L^3/3 + h^2 L/6,
// so a = H / (f Kh D (S0 - S1^2/S2)) is the head (largest) deflection and
// a + b L = a (1 - L S1/S2) the tip's (smallest). Factors 0.625 and 0.25.
TEST(SpecialAnalysesTest, StrengthReductionReachesTheTipNode) {
  TempFolder folder("sra_tip");
  auto store = MakeModel();
  store->Sections(1).Length = 3.0;
  store->Sections(1).ElasticModulus = 3.0e11;
  store->Options.PileElementCount = 5;
  ComputeNodeCoordinates(*store);
  store->Special.StrengthReductionSteps = 2;
  store->Special.StrengthReductionMaximum = 1.0;
  store->Special.StrengthReductionMinimum = 0.25;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  std::vector<std::vector<double>> multipliers;
  const SpecialAnalysisPass recording =
      [&multipliers](const SolverModelData& data, const RunNumericalOptions& options,
                     LoadCaseRunResults& results, SolverProgress& progress,
                     LoadCaseRunWorkspace& work) {
        std::vector<double> m;
        for (int i = 1; i <= data.ElementCount + 1; ++i) m.push_back(data.Nodes.NodePMultiplier(i));
        multipliers.push_back(m);
        RunSpecialAnalysisPass(data, options, results, progress, work);
      };
  RunStrengthReductionAnalysis(*store, state, observer, recording);
  const double factors[] = {0.625, 0.25};
  ASSERT_EQ(multipliers.size(), 2u);
  const double L = 3.0, h = 0.6;
  const double s0 = L, s1 = L * L / 2.0, s2 = L * L * L / 3.0 + h * h * L / 6.0;
  const StrengthReductionResults& t = store->SpecialResults.StrengthReduction;
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const double f = factors[k - 1];
    EXPECT_EQ(multipliers[static_cast<std::size_t>(k - 1)], std::vector<double>(6, f));
    ASSERT_EQ(t.Status(k), kRunStatusSuccessful);
    const double a = kH / (f * kKh * (s0 - s1 * s1 / s2));
    EXPECT_NEAR(t.MaxUx(k), a, 1e-4 * a);
    EXPECT_NEAR(t.MinUx(k), a * (1.0 - L * s1 / s2), 1e-4 * a);
  }
}

// A head shear of -100 kN moves the head the negative way: on the
// semi-infinite beam the head deflection is -y0 and the largest deflection
// +0.067020 y0 (at lambda z = 3 pi / 4). The pushover reports the head's
// deflection, the strength reduction and the length variation the largest.
TEST(SpecialAnalysesTest, NegativeHeadShearKeepsHeadAndLargestDeflectionApart) {
  TempFolder folder("negative_shear");
  auto store = MakeModel();
  store->LoadCases(1).ShearOrDeflection = -kH;
  store->Special.StrengthReductionSteps = 2;  // 0.625, 0.25
  store->Special.StrengthReductionMaximum = 1.0;
  store->Special.StrengthReductionMinimum = 0.25;
  store->Special.PushoverSteps = 2;  // 1.5, 2
  store->Special.PushoverMinimum = 1.0;
  store->Special.PushoverMaximum = 2.0;
  store->Special.PushoverLoadCase = 1;
  store->Special.LengthVariationSteps = 1;  // 30 m and 40 m, both long
  store->Special.LengthVariationMinimum = 30.0;
  store->Special.LengthVariationMaximum = 40.0;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  RunStrengthReductionAnalysis(*store, state, observer);
  RunPushoverAnalysis(*store, state, observer);
  RunPileLengthVariationAnalysis(*store, state, observer);
  const SpecialAnalysisResults& r = store->SpecialResults;
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(r.StrengthReduction.Status(k), kRunStatusSuccessful);
    ASSERT_EQ(r.Pushover.Status(k), kRunStatusSuccessful);
    ASSERT_EQ(r.LengthVariation.Status(k), kRunStatusSuccessful);
    const double reduced = HeadDeflection(kH, (1.0 - 0.375 * k) * kKh);
    EXPECT_NEAR(r.StrengthReduction.MaxUx(k), 0.067020 * reduced, 0.003 * reduced);
    EXPECT_NEAR(r.StrengthReduction.MinUx(k), -reduced, 0.01 * reduced);
    const double pushed = (1.0 + 0.5 * k) * HeadDeflection(kH, kKh);
    EXPECT_NEAR(r.Pushover.TopUx(k), -pushed, 0.01 * pushed);
    EXPECT_NEAR(r.Pushover.MinUx(k), -pushed, 0.01 * pushed);
    const double y0 = HeadDeflection(kH, kKh);
    EXPECT_NEAR(r.LengthVariation.MaxUx(k), 0.067020 * y0, 0.003 * y0);
    EXPECT_NEAR(r.LengthVariation.MinUx(k), -y0, 0.01 * y0);
  }
}

// A failure at step 3 breaks the run of converged steps: later converged
// factors are not the limit, so the factor stays that of step 2 while the
// extremes of step 4 on are its own. A failure at step 1 leaves no factor.
TEST(SpecialAnalysesTest, StrengthReductionScriptedFailures) {
  TempFolder folder("sra_scripted");
  auto store = MakeModel();
  store->Special.StrengthReductionSteps = 5;  // 0.85, 0.7, 0.55, 0.4, 0.25
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  {
    RecordingObserver observer;
    int calls = 0;
    RunStrengthReductionAnalysis(*store, state, observer, FailingAt({3}, &calls));
    const StrengthReductionResults& t = store->SpecialResults.StrengthReduction;
    EXPECT_EQ(t.Status(3), kRunStatusToleranceNotMet);
    EXPECT_EQ(t.Status(4), kRunStatusSuccessful);
    EXPECT_NEAR(t.Factor(2), 0.7, 1e-12);
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(t.Factor(k), t.Factor(2)) << k;
    EXPECT_EQ(t.MaxUx(3), t.MaxUx(2));
    EXPECT_NEAR(t.MaxUx(4), HeadDeflection(kH, 0.4 * kKh), 0.01 * HeadDeflection(kH, 0.4 * kKh));
    EXPECT_EQ(observer.LastText("Verdict"),
              "The strength reduction factor is calculated to be 0.7000 (step 2 of 5, the last "
              "converged step before the first failure; 1 step failed)");
  }
  {
    RecordingObserver observer;
    int calls = 0;
    RunStrengthReductionAnalysis(*store, state, observer, FailingAt({1}, &calls));
    const StrengthReductionResults& t = store->SpecialResults.StrengthReduction;
    EXPECT_EQ(t.Factor(1), 1.0);  // the start value, carried
    EXPECT_EQ(t.MaxUx(1), 0.0);
    EXPECT_EQ(t.MaxBM(1), 0.0);
    EXPECT_EQ(t.Status(2), kRunStatusSuccessful);
    EXPECT_EQ(t.Factor(5), 1.0);
    EXPECT_NE(t.MaxUx(2), 0.0);  // a converged step keeps its extremes
    EXPECT_EQ(observer.LastText("Heading"),
              "Calculating.....Strength Reduction Analysis\r\nCalculation step of 5\r\n"
              "No strength reduction factor has converged.");
    EXPECT_EQ(observer.LastText("Verdict"), "No strength reduction factor has converged.");
  }
  // A run of fewer steps leaves none of the earlier run's steps behind and
  // notes its own count and range with its results.
  {
    store->Special.StrengthReductionSteps = 3;
    RecordingObserver observer;
    RunStrengthReductionAnalysis(*store, state, observer);
    const StrengthReductionResults& t = store->SpecialResults.StrengthReduction;
    EXPECT_EQ(t.Status(3), kRunStatusSuccessful);
    EXPECT_EQ(t.Status(4), 0);
    EXPECT_EQ(t.Factor(5), 0.0);
    EXPECT_EQ(t.Range.Steps, 3);
    EXPECT_EQ(t.Range.Minimum, store->Special.StrengthReductionMinimum);
    EXPECT_EQ(t.Range.Maximum, store->Special.StrengthReductionMaximum);
  }
}

TEST(SpecialAnalysesTest, StrengthReductionCallSequence) {
  TempFolder folder("sra_calls");
  auto store = MakeModel();
  store->Special.StrengthReductionSteps = 2;  // 0.625, 0.25
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  RunStrengthReductionAnalysis(*store, state, observer);
  const std::string file = "File Name: " + (folder.path / "sp.kvx").string();
  // (The solver's own progress calls are not recorded here.)
  const std::vector<std::string> expected = {
      "StartProgress SRA Analysis 2050 counts",
      "Heading " + file,
      "Verdict  ",
      "Status Please wait. Strength reduction analysis is being carried out.",
      "RunKindChanged 2",
      "SetProgress 50",
      "Heading Calculating.....Strength Reduction Analysis\r\nCalculation step of 1\r\n"
      "The calculated strength reduction factor is 0.6250",
      "PollEvents",
      "SetProgress 100",
      "Heading Calculating.....Strength Reduction Analysis\r\nCalculation step of 2\r\n"
      "The calculated strength reduction factor is 0.2500",
      "PollEvents",
      "Verdict The strength reduction factor is calculated to be 0.2500",
  };
  EXPECT_EQ(observer.calls, expected);
}

// Multipliers 1 + 0.1 k on load case 2 (H = 200 kN, with a vertical load of
// 300 kN, far below buckling, so the closed form of the free head holds).
// Head deflection X y0(200): under MaxDeflection 8.4 mm up to X = 1.7
// (8.21 mm), over it from X = 1.8 (8.69 mm): steps 1..7 converge, 8..10
// fail. Every step hands the solver all three head actions times X.
TEST(SpecialAnalysesTest, PushoverTableAgainstClosedForm) {
  TempFolder folder("pushover");
  auto store = MakeModel();
  constexpr double kVertical = 300.0;
  store->LoadCases(2).AxialLoad = kVertical;
  store->Special.PushoverSteps = 10;
  store->Special.PushoverLoadCase = 2;
  store->Options.MaxDeflection = 0.0084;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  struct HeadActions {
    double vertical, value1, value2;
  };
  std::vector<HeadActions> handed;
  const SpecialAnalysisPass recording = [&handed](const SolverModelData& data,
                                                  const RunNumericalOptions& options,
                                                  LoadCaseRunResults& results,
                                                  SolverProgress& progress,
                                                  LoadCaseRunWorkspace& work) {
    handed.push_back({data.CaseVerticalLoad(1), data.CaseHeadValue1(1), data.CaseHeadValue2(1)});
    RunSpecialAnalysisPass(data, options, results, progress, work);
  };
  const SpecialAnalysisOutcome outcome = RunPushoverAnalysis(*store, state, observer, recording);
  EXPECT_EQ(outcome.ConvergedSteps, 7);
  ASSERT_EQ(handed.size(), 10u);
  const PushoverResults& t = store->SpecialResults.Pushover;
  const double y0 = HeadDeflection(2.0 * kH, kKh);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const double x = 1.0 + 0.1 * k;
    const HeadActions& a = handed[static_cast<std::size_t>(k - 1)];
    EXPECT_NEAR(a.vertical, x * kVertical, 1e-9);
    EXPECT_NEAR(a.value1, x * 2.0 * kH, 1e-9);
    EXPECT_EQ(a.value2, 0.0);
    if (k <= 7) {
      ASSERT_EQ(t.Status(k), kRunStatusSuccessful);
      EXPECT_NEAR(t.Multiplier(k), x, 1e-12);
      EXPECT_NEAR(t.TopUx(k), x * y0, 0.01 * x * y0);
      EXPECT_NEAR(t.MaxBM(k), LargestMoment(x * 2.0 * kH, kKh),
                  0.01 * LargestMoment(x * 2.0 * kH, kKh));
    } else {
      EXPECT_EQ(t.Status(k), kRunStatusMaxDeflectionExceeded);
      EXPECT_NEAR(t.Multiplier(k), 1.7, 1e-12);
      EXPECT_EQ(t.TopUx(k), t.TopUx(7));
      EXPECT_EQ(t.MinSF(k), t.MinSF(7));
    }
  }
  EXPECT_EQ(observer.LastText("Verdict"),
            "The calculated load multiplier is 1.7000 (step 7 of 10, the last converged step; 3 "
            "steps failed)");
  // The message field is coloured blue before every step text.
  EXPECT_EQ(observer.Count("HighlightStatus"), 10);
  // The load case itself is not changed by the scaling.
  EXPECT_EQ(store->LoadCases(2).ShearOrDeflection, 2.0 * kH);
  EXPECT_EQ(store->LoadCases(2).AxialLoad, kVertical);
}

// Pushover carries the last converged multiplier, converged or not after a
// failure; a failure at step 1 reports the minimum and zero extremes.
TEST(SpecialAnalysesTest, PushoverScriptedFailures) {
  TempFolder folder("pushover_scripted");
  auto store = MakeModel();
  store->Special.PushoverSteps = 5;  // 1.2, 1.4, 1.6, 1.8, 2.0
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  int calls = 0;
  RunPushoverAnalysis(*store, state, observer, FailingAt({1, 4}, &calls));
  const PushoverResults& t = store->SpecialResults.Pushover;
  EXPECT_EQ(t.Multiplier(1), 1.0);
  EXPECT_EQ(t.TopUx(1), 0.0);
  EXPECT_NEAR(t.Multiplier(3), 1.6, 1e-12);
  EXPECT_EQ(t.Multiplier(4), t.Multiplier(3));
  EXPECT_EQ(t.TopUx(4), t.TopUx(3));
  EXPECT_NEAR(t.Multiplier(5), 2.0, 1e-12);
  EXPECT_EQ(observer.LastText("Verdict"),
            "The calculated load multiplier is 2.0000 (step 5 of 5, the last converged step; 2 "
            "steps failed)");
}

// Candidate lengths 10, 15, 20, 25, 30 m; the model's own pile stays.
TEST(SpecialAnalysesTest, LengthVariationTableAndCarryForward) {
  TempFolder folder("length");
  auto store = MakeModel();
  store->Special.LengthVariationSteps = 4;
  store->Special.LengthVariationMinimum = 10.0;
  store->Special.LengthVariationMaximum = 30.0;
  const NodeTable depths = store->NodeDepths;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  int calls = 0;
  const SpecialAnalysisOutcome outcome =
      RunPileLengthVariationAnalysis(*store, state, observer, FailingAt({3}, &calls));
  EXPECT_EQ(outcome.Steps, 5);
  const LengthVariationResults& t = store->SpecialResults.LengthVariation;
  EXPECT_EQ(t.Length(1), 10.0);
  EXPECT_EQ(t.Length(2), 15.0);
  EXPECT_EQ(t.Status(3), kRunStatusToleranceNotMet);
  EXPECT_EQ(t.Length(3), 15.0);
  EXPECT_EQ(t.MaxUx(3), t.MaxUx(2));
  EXPECT_EQ(t.Length(4), 25.0);
  EXPECT_EQ(t.Length(5), 30.0);
  // A 30 m pile is long (lambda L = 7.2): the semi-infinite beam's values.
  EXPECT_NEAR(t.MaxUx(5), HeadDeflection(kH, kKh), 0.01 * HeadDeflection(kH, kKh));
  EXPECT_EQ(observer.LastText("Verdict"),
            "The maximum pile length is calculated to be 30.0000 (step 5 of 5, the last converged "
            "step; 1 step failed)");
  EXPECT_EQ(observer.calls[0].substr(observer.calls[0].size() - 4), " 1-5");
  EXPECT_EQ(observer.Count("SetProgress 5"), 1);
  // The candidates never replace the model's pile or mesh.
  EXPECT_EQ(store->Options.PileElementCount, kElements);
  EXPECT_EQ(store->Sections(1).Length, 40.0);
  EXPECT_TRUE(store->NodeDepths.data == depths.data);
  // No interim input file and no log name of its own.
  EXPECT_FALSE(std::filesystem::exists(folder.path / "sp.INP"));
  EXPECT_EQ(state.RunLogPath, std::filesystem::path("NewFile.DAT"));
}

TEST(SpecialAnalysesTest, LengthVariationWithNoConvergedLengthSaysSo) {
  TempFolder folder("length_none");
  auto store = MakeModel();
  store->Special.LengthVariationSteps = 2;
  store->Special.LengthVariationMinimum = 10.0;
  store->Special.LengthVariationMaximum = 20.0;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  int calls = 0;
  RunPileLengthVariationAnalysis(*store, state, observer, FailingAt({1, 2, 3}, &calls));
  const LengthVariationResults& t = store->SpecialResults.LengthVariation;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(t.Length(k), 10.0);
    EXPECT_EQ(t.MaxBM(k), 0.0);
  }
  EXPECT_EQ(observer.LastText("Verdict"), "No candidate pile length has converged.");
}

// The closing summary's lines of a run's failed steps: neighbouring steps
// that failed alike share a line, a step with another status or after a gap
// starts one, a step that never reached the solver says so, values too wide
// for the value line are written with an exponent, and past five lines the
// rest are counted. Each line carries the steps it stands for, which the
// run's summary counts when it has no room for the line.
TEST(SpecialAnalysesTest, FailedStepsSummaryGroupsNeighboursThatFailedAlike) {
  constexpr RunStatus kTol = kRunStatusToleranceNotMet, kDefl = kRunStatusMaxDeflectionExceeded;
  const std::string tol = ": Analysis failed to converge within the specified tolerance.";
  const std::string defl = ": Analysis failed to converge within the specified maximum deflection.";
  struct Case {
    const char* name;
    std::vector<FailedSpecialStep> failed;
    std::vector<std::string> lines;
    std::vector<int> steps;  // per line
  };
  const Case cases[] = {
      {"one run of steps",
       {{10, 2.0, kDefl}, {11, 2.1, kDefl}, {12, 2.2, kDefl}},
       {"Pushover steps 10 to 12 (load multiplier 2.0000 to 2.2000)" + defl},
       {3}},
      {"a gap and a change of status",
       {{2, 1.2, kTol}, {4, 1.4, kTol}, {5, 1.5, kDefl}},
       {"Pushover step 2 (load multiplier 1.2000)" + tol,
        "Pushover step 4 (load multiplier 1.4000)" + tol,
        "Pushover step 5 (load multiplier 1.5000)" + defl},
       {1, 1, 1}},
      {"never analysed, and too wide for ten columns",
       {{1, 0.5, kRunStatusNone}, {2, 1.0, kRunStatusNone}, {3, 1.5e6, kTol}},
       {"Pushover steps 1 to 2 (load multiplier 0.5000 to 1.0000): The steps could not be "
        "analysed.",
        "Pushover step 3 (load multiplier 1.5000E+06)" + tol},
       {2, 1}},
      {"scattered failures",
       {{1, 1.1, kTol},
        {3, 1.3, kTol},
        {5, 1.5, kTol},
        {7, 1.7, kTol},
        {9, 1.9, kTol},
        {11, 2.1, kTol},
        {12, 2.2, kTol},
        {14, 2.4, kTol}},
       {"Pushover step 1 (load multiplier 1.1000)" + tol,
        "Pushover step 3 (load multiplier 1.3000)" + tol,
        "Pushover step 5 (load multiplier 1.5000)" + tol,
        "Pushover step 7 (load multiplier 1.7000)" + tol,
        "Pushover step 9 (load multiplier 1.9000)" + tol, "Pushover: 3 more steps failed."},
       {1, 1, 1, 1, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpecialAnalysisOutcome outcome;
    outcome.Failed = c.failed;
    outcome.ValueName = "load multiplier";
    std::vector<std::string> lines;
    std::vector<int> steps;
    for (const RunSummaryLine& line : FailedStepsSummary("Pushover", outcome)) {
      EXPECT_EQ(line.Kind, RunSummaryLineKind::FailedSteps);
      EXPECT_EQ(line.Analysis, "Pushover");
      lines.push_back(line.Text);
      steps.push_back(line.Steps);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(steps, c.steps);
  }
}

// Failed steps keep their status through a save and a read of the project:
// each analysis's steps scripted to end with the statuses a failed pass can
// leave (a soil movement that did not settle, the deflection limit),
// written and read back entry by entry. The file holds as many length
// steps as increments, so the length variation's last length is not kept.
TEST(SpecialAnalysesTest, FailedStepStatusesRoundTripThroughTheProjectFile) {
  TempFolder folder("step_statuses");
  auto store = MakeModel();
  SpecialAnalysisSettings& s = store->Special;
  s.RunStrengthReduction = s.RunPushover = s.RunLengthVariation = s.RunPileHeadStiffness = 1;
  s.StrengthReductionSteps = s.PushoverSteps = s.PileHeadStiffnessSteps = 3;
  s.LengthVariationSteps = 2;  // three lengths
  s.LengthVariationMinimum = 20.0;
  s.LengthVariationMaximum = 30.0;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  const std::map<int, RunStatus> failing = {{2, kRunStatusSoilMovementNotSettled},
                                            {3, kRunStatusMaxDeflectionExceeded}};
  int calls = 0;
  const SpecialAnalysisPass pass =
      [&](const SolverModelData& data, const RunNumericalOptions& options,
          LoadCaseRunResults& results, SolverProgress& progress, LoadCaseRunWorkspace& work) {
        const int step = ++calls;
        RunSpecialAnalysisPass(data, options, results, progress, work);
        if (failing.count(step) != 0) {
          results.Clear();
          results.Status[0] = failing.at(step);
        }
      };
  RecordingObserver observer;
  for (auto* run : {&RunStrengthReductionAnalysis, &RunPushoverAnalysis,
                    &RunPileLengthVariationAnalysis, &RunPileHeadStiffnessAnalysis}) {
    calls = 0;
    EXPECT_TRUE(run(*store, state, observer, pass).Ran);
  }
  const SpecialAnalysisResults& written = store->SpecialResults;
  ASSERT_EQ(written.Pushover.Status(3), kRunStatusMaxDeflectionExceeded);
  ASSERT_EQ(written.LengthVariation.Status(2), kRunStatusSoilMovementNotSettled);

  const std::vector<unsigned char> bytes = EncodeProjectFile(*store);
  auto read = std::make_unique<ModelStore>();
  const ProjectReadResult result = ReadProjectFileBytes(bytes, *read);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  const SpecialAnalysisResults& got = read->SpecialResults;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const RunStatus expected = k == 1 ? kRunStatusSuccessful : failing.at(k);
    EXPECT_EQ(got.StrengthReduction.Status(k), expected);
    EXPECT_EQ(got.StrengthReduction.MaxUx(k), written.StrengthReduction.MaxUx(k));
    EXPECT_EQ(got.Pushover.Status(k), expected);
    EXPECT_EQ(got.Pushover.TopUx(k), written.Pushover.TopUx(k));
    if (k <= 2) {
      EXPECT_EQ(got.LengthVariation.Status(k), expected);
      EXPECT_EQ(got.LengthVariation.Length(k), written.LengthVariation.Length(k));
    } else {
      EXPECT_EQ(got.LengthVariation.Status(k), kRunStatusNone);
    }
    EXPECT_EQ(got.PileHeadStiffness.Status(k), expected);
    EXPECT_EQ(got.PileHeadStiffness.HeadDeflection(k), written.PileHeadStiffness.HeadDeflection(k));
  }
}

struct StepRefusal {
  const char* name;
  void (*change)(ModelStore&);
  SpecialAnalysisKind kind;
  const char* named;
};

// Step counts outside their bounds and load cases that do not exist are
// refused before anything runs; the length variation's 1000 steps would
// need 1001 entries of a 1000-entry table.
TEST(SpecialAnalysesTest, SettingsOutsideTheirBoundsAreRefused) {
  const StepRefusal cases[] = {
      {"length variation 1000 steps", [](ModelStore& s) { s.Special.LengthVariationSteps = 1000; },
       SpecialAnalysisKind::LengthVariation, "is 1000; it must lie between 1 and 999"},
      {"length variation 0 steps", [](ModelStore& s) { s.Special.LengthVariationSteps = 0; },
       SpecialAnalysisKind::LengthVariation, "is 0"},
      {"strength reduction 1001 steps",
       [](ModelStore& s) { s.Special.StrengthReductionSteps = 1001; },
       SpecialAnalysisKind::StrengthReduction, "is 1001"},
      {"pushover load case 3", [](ModelStore& s) { s.Special.PushoverLoadCase = 3; },
       SpecialAnalysisKind::Pushover, "is 3; it must lie between 1 and 2"},
      {"stiffness MaxLoadSteps", [](ModelStore& s) { s.Options.MaxLoadSteps = 5000; },
       SpecialAnalysisKind::PileHeadStiffness, "is 5000"},
  };
  TempFolder folder("refused");
  for (const StepRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = MakeModel();
    c.change(*store);
    store->SpecialResults.LengthVariation.Length(1) = 7.0;
    RunState state;
    state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
    RecordingObserver observer;
    SpecialAnalysisOutcome outcome;
    switch (c.kind) {
      case SpecialAnalysisKind::StrengthReduction:
        outcome = RunStrengthReductionAnalysis(*store, state, observer);
        break;
      case SpecialAnalysisKind::Pushover:
        outcome = RunPushoverAnalysis(*store, state, observer);
        break;
      case SpecialAnalysisKind::LengthVariation:
        outcome = RunPileLengthVariationAnalysis(*store, state, observer);
        break;
      case SpecialAnalysisKind::PileHeadStiffness:
        outcome = RunPileHeadStiffnessAnalysis(*store, state, observer);
        break;
    }
    EXPECT_FALSE(outcome.Ran);
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_NE(observer.calls[0].find(c.named), std::string::npos) << observer.calls[0];
    EXPECT_EQ(store->SpecialResults.LengthVariation.Length(1), 7.0);
    EXPECT_EQ(state.RunKind, kRunKindNone);
  }
}

TEST(SpecialAnalysesTest, LengthChecksOfRunAnalysis) {
  auto store = std::make_unique<ModelStore>();
  store->Special.LengthVariationMinimum = 10.0;
  store->Special.LengthVariationMaximum = 30.0;
  store->Special.LengthVariationNullThickness = 12.0;
  EXPECT_EQ(CheckLengthVariationLengths(*store).Message,
            "The total null soil layer thickness of 12.00 is greater than the varying pile length "
            "starting from 10.00. Pile length variation analysis will not be carried out.");
  store->Special.LengthVariationNullThickness = 0.0;
  store->Special.LengthVariationMaximum = 10.0;
  EXPECT_EQ(CheckLengthVariationLengths(*store).Message,
            "The minimum pile length is greater than the maximum pile length. Pile length "
            "variation analysis will not be carried out.");
  store->Special.LengthVariationMaximum = 25.0;
  EXPECT_TRUE(CheckLengthVariationLengths(*store).Valid);
}

// Free head, H = 100, M = 50 in four increments; the head of the
// semi-infinite beam (head value M0 = -M):
//   y(0) = 2 H l / k - 2 M0 l^2 / k,
//   theta(0) = l (C2 - C1) = M0 / (EI l) - H / (2 EI l^2),
// both scaled by the fraction. Increment 2 is scripted to fail.
TEST(SpecialAnalysesTest, PileHeadStiffnessTableInSI) {
  TempFolder folder("stiffness");
  auto store = MakeModel();
  store->LoadCases(1).MomentOrRotation = 50.0;
  store->Special.PileHeadStiffnessSteps = 4;
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  int calls = 0;
  RunPileHeadStiffnessAnalysis(*store, state, observer, FailingAt({2}, &calls));
  const PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  const double l = LambdaOf(kKh), m0 = -50.0;
  const double y0 = 2.0 * kH * l / kKh - 2.0 * m0 * l * l / kKh;
  const double theta0 = m0 / (Ei() * l) - kH / (2.0 * Ei() * l * l);
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE(s);
    const double f = s / 4.0;
    EXPECT_DOUBLE_EQ(t.HeadShear(s), 100.0 * f);
    EXPECT_DOUBLE_EQ(t.HeadMoment(s), -50.0 * f);
    if (s == 2) {
      EXPECT_EQ(t.Status(s), kRunStatusToleranceNotMet);
      EXPECT_EQ(t.HeadDeflection(s), 0.0);
      EXPECT_EQ(t.HeadRotation(s), 0.0);
    } else {
      EXPECT_EQ(t.Status(s), kRunStatusSuccessful);
      EXPECT_NEAR(t.HeadDeflection(s), f * y0, 0.01 * f * y0);
      EXPECT_NEAR(t.HeadRotation(s), f * theta0, 0.01 * std::fabs(f * theta0));
    }
  }
  EXPECT_EQ(observer.LastText("Heading"),
            "Calculating.....Pile Head Stiffness Matrix Analysis\r\n\r\nCalculation step of 4");
  // No final sentence of a value: the failed increment is counted.
  EXPECT_EQ(observer.LastText("Verdict"),
            "1 of 4 loading increments failed; the last converged increment is 4 (load fraction "
            "1.0000).");
  EXPECT_EQ(observer.Count("SetProgress 1"), 1);
  EXPECT_EQ(observer.Count("SetProgress 100"), 1);
}

// English display units: forces and moments with the kip factors, a
// prescribed deflection (conditions 4, 5) with the length factor, a
// prescribed rotation (condition 5) and the head rotation unconverted; a
// table whose condition is not known (0) as the project file holds it,
// with the kip factors.
TEST(SpecialAnalysesTest, PileHeadStiffnessDisplayValuesByCondition) {
  auto table = std::make_unique<PileHeadStiffnessResults>();
  table->HeadShear(1) = 0.03048;  // m, or kN
  table->HeadMoment(1) = -0.002;  // rad, or kN.m
  table->HeadDeflection(1) = 0.3048;
  table->HeadRotation(1) = 0.004;
  struct Case {
    int condition, units;
    double shear, moment;
  };
  const Case cases[] = {
      {0, kUnitsEnglish, 0.03048 / 4.4482216152605, -0.002 / 1.3558179483314003},
      {kHeadFree, kUnitsEnglish, 0.03048 / 4.4482216152605, -0.002 / 1.3558179483314003},
      {kHeadDeflectionAndMoment, kUnitsEnglish, 0.1, -0.002 / 1.3558179483314003},
      {kHeadDeflectionAndRotation, kUnitsEnglish, 0.1, -0.002},
      {kHeadDeflectionAndRotation, kUnitsSI, 0.03048, -0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const PileHeadStiffnessEntry e =
        PileHeadStiffnessDisplayValues(*table, 1, c.condition, c.units);
    EXPECT_NEAR(e.HeadShear, c.shear, 1e-15);
    EXPECT_NEAR(e.HeadMoment, c.moment, 1e-15);
    EXPECT_NEAR(e.HeadDeflection, c.units == kUnitsSI ? 0.3048 : 1.0, 1e-15);
    EXPECT_EQ(e.HeadRotation, 0.004);
  }
}

// A prescribed head deflection is scaled like a load and recorded in
// metres: the head follows it.
TEST(SpecialAnalysesTest, PileHeadStiffnessWithPrescribedDeflection) {
  TempFolder folder("stiffness_deflection");
  auto store = MakeModel();
  store->LoadCases(1) = LoadCase{kHeadDeflectionAndMoment, 0.0, 0.002, 0.0, 0.0, 1, 0, 0, 0};
  store->Special.PileHeadStiffnessSteps = 2;
  store->Options.UnitSystem = kUnitsEnglish;  // the table stays in SI
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  RecordingObserver observer;
  RunPileHeadStiffnessAnalysis(*store, state, observer);
  const PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  EXPECT_DOUBLE_EQ(t.HeadShear(1), 0.001);
  EXPECT_DOUBLE_EQ(t.HeadShear(2), 0.002);
  EXPECT_NEAR(t.HeadDeflection(2), 0.002, 1e-9);
}

}  // namespace
}  // namespace quelmar

namespace quelmar {
namespace {

// A special analysis started alone runs that one analysis, notes its kind
// and neither runs the standard analysis nor saves; an unknown kind runs
// nothing.
TEST(SpecialAnalysesTest, StartedAloneRunsOnlyItself) {
  struct Case {
    int kind;
    int sra, pushover, length;  // steps written into each table
  };
  const Case cases[] = {{kSpecialAloneStrengthReduction, 2, 0, 0},
                        {kSpecialAlonePushover, 0, 2, 0},
                        {kSpecialAloneLengthVariation, 0, 0, 2},
                        {0, 0, 0, 0},
                        {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TempFolder folder("alone");
    auto store = MakeModel();
    store->Special.StrengthReductionSteps = 2;
    store->Special.PushoverSteps = 2;
    store->Special.LengthVariationSteps = 2;
    store->Special.LengthVariationMinimum = 20.0;
    store->Special.LengthVariationMaximum = 40.0;
    // Switches of "Run Analysis" play no part here.
    store->Special.RunPileHeadStiffness = 1;
    RunState state;
    state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
    RecordingObserver observer;
    RunSpecialAnalysisAlone(*store, state, observer, c.kind);
    EXPECT_EQ(state.SpecialRunKind, c.kind);
    EXPECT_EQ(store->SpecialResults.StrengthReduction.Range.Steps, c.sra);
    EXPECT_EQ(store->SpecialResults.Pushover.Range.Steps, c.pushover);
    EXPECT_EQ(store->SpecialResults.LengthVariation.Range.Steps, c.length);
    EXPECT_TRUE(observer.summary.empty());
    EXPECT_EQ(observer.saves, 0);
    EXPECT_EQ(store->ResultsAvailable, 0);
  }
}

}  // namespace
}  // namespace quelmar
