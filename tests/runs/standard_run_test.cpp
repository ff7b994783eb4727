#include "runs/standard_run.h"

#include <gtest/gtest.h>

#include "layered_pile_model.h"
#include "recording_observer.h"
#include "temp_folder.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/section_properties.h"
#include "pycurves/equivalent_depth.h"
#include "runs/load_case_runs.h"
#include "runs/paced_run_progress.h"
#include "solver/design_factors.h"
#include "solver/solver_model.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

// Records every call of the run, one line each, in order.

// The pile and soil of the closed-form checks: a 40 m solid circular pile,
// D = 1 m, E = 3e7 kPa (EI = 3e7 pi / 64 = 1472621.556 kN m2), in 200 equal
// elements, through two layers of the elastic subgrade model (p-y model 21,
// p = Kh D y) with the same Kh = 20000 kN/m3, so the spring modulus is
// k = Kh D = 20000 kN/m2 all along the pile: lambda = (k / 4EI)^(1/4) =
// 0.24138 /m, lambda L = 9.66 (a long pile, e^-9.66 = 6e-5), lambda h =
// 0.048. The layers differ only in unit weight. The springs stay linear
// below Pu = 0.1 Kh D^2, i.e. for deflections under 0.1 m.
constexpr double kKh = 20000.0;
constexpr double kE = 3.0e7;
constexpr double kLength = 40.0;
constexpr int kElements = 200;

double BendingStiffness() { return kE * 3.14159265358979323846 / 64.0; }
double Lambda() { return std::pow(kKh / (4.0 * BendingStiffness()), 0.25); }

void SetLinearMaterial(PyMaterialSet& set, double unitWeight) {
  set.Parameters = PyMaterialParameters{unitWeight, 0.0, 0.0, kKh, 0.0, 21.0, 0.0, 0.0};
}

std::unique_ptr<ModelStore> MakeLinearModel() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 3, 5, 10, 0, 0}; };
  ResetModelToProgramStart(*store, services);

  SetLinearMaterial(store->MaterialSets(1), 18.0);
  SetLinearMaterial(store->MaterialSets(2), 20.0);
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 10.0;
  store->Layers(1).MaterialSet = 1;
  store->Layers(2).Thickness = 40.0;
  store->Layers(2).MaterialSet = 2;
  store->Site.WaterTableDepth = 100.0;

  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionCircular;
  s.ElasticModulus = kE;
  s.Dimensions(1) = 1.0;
  s.Length = kLength;
  s.BendingStiffnessOption = kBendingElastic;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = kElements;
  ComputeNodeCoordinates(*store);

  // Case 1 free head, H = 100 kN and M = 50 kN.m; case 2 fixed head,
  // H = 150 kN; case 3 free head, H = 80 kN, cyclic (cycle 2), which the
  // linear springs ignore. No vertical load: the pile bends as a beam.
  store->LoadCases.Count = 3;
  const LoadCase cases[] = {
      {kHeadFree, 0.0, 100.0, 50.0, 0.0, 1, 0, 0, 0},
      {kHeadRotationFixed, 0.0, 150.0, 0.0, 0.0, 1, 0, 0, 0},
      {kHeadFree, 0.0, 80.0, 0.0, 0.0, 2, 0, 0, 0},
  };
  for (int c = 1; c <= 3; ++c) store->LoadCases(c) = cases[c - 1];
  return store;
}

// Semi-infinite beam on springs k (Hetenyi), EI y'''' + k y = 0, with the
// solver's conventions (rotation dy/dz, head load H along +y, the head value
// M0 = -M of the entered moment M, reported moment EI y''):
//   y = e^-a (C1 cos a + C2 sin a), a = lambda z, k = 4 EI lambda^4.
// Free head: EI y'''(0) = H and -EI y''(0) = M0 give C2 = M0 / (2 EI l^2),
// C1 = H / (2 EI l^3) - C2, so y(0) = 2 H l / k - 2 M0 l^2 / k and the head
// moment EI y''(0) = -2 EI l^2 C2 = -M0 = M.
// Fixed head: y'(0) = 0 gives C1 = C2 = H / (4 EI l^3): y(0) = H l / k and
// the head moment -2 EI l^2 C1 = -H / (2 l).
double FreeHeadDeflection(double h, double m) {
  const double l = Lambda();
  const double m0 = -m;
  return 2.0 * h * l / kKh - 2.0 * m0 * l * l / kKh;
}
double FixedHeadDeflection(double h) { return h * Lambda() / kKh; }

TEST(StandardRunTest, TwoLayerModelWithThreeLoadCasesMatchesHetenyi) {
  TempFolder folder("three_cases");
  auto store = MakeLinearModel();
  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver observer;
  const StandardRunOutcome outcome = RunStandardAnalysis(*store, state, observer);

  ASSERT_EQ(outcome, StandardRunOutcome::AllSucceeded);
  EXPECT_EQ(store->ResultsAvailable, 1);
  EXPECT_EQ(observer.summary, (std::vector<RunStatus>{107, 107, 107}));
  EXPECT_EQ(observer.beeps, 1);
  EXPECT_EQ(state.RunKind, kRunKindStandard);
  EXPECT_EQ(state.RunLogPath, folder.path / "linear.DAT");
  EXPECT_TRUE(std::filesystem::exists(folder.path / "linear.INP"));
  EXPECT_EQ(store->TitleBlock.Date.Trimmed(), "05 Mar 2024");

  const ResultStore& r = store->Results;
  const double y1 = FreeHeadDeflection(100.0, 50.0);
  const double y2 = FixedHeadDeflection(150.0);
  const double y3 = FreeHeadDeflection(80.0, 0.0);
  EXPECT_NEAR(r.Deflection(1)(0), y1, 0.01 * y1);
  EXPECT_NEAR(r.Deflection(2)(0), y2, 0.01 * y2);
  EXPECT_NEAR(r.Deflection(3)(0), y3, 0.01 * y3);
  // Head moments: M of the free head, -H / (2 lambda) of the fixed head.
  EXPECT_NEAR(r.BendingMoment(1)(0), 50.0, 0.01 * 50.0);
  EXPECT_NEAR(r.BendingMoment(2)(0), -150.0 / (2.0 * Lambda()), 0.01 * 150.0 / (2.0 * Lambda()));
  // The tip, 9.7 / lambda down, does not move.
  EXPECT_LT(std::fabs(r.Deflection(1)(kElements)), 1e-3 * y1);

  // The springs are linear: the secant modulus (per unit length) is
  // Kh D at every node; Pu of a moving node is 0.1 Kh D^2.
  EXPECT_NEAR(r.SpringStiffness(1)(50), kKh, 1e-9 * kKh);
  EXPECT_DOUBLE_EQ(r.UltimateResistance(1)(0), 0.1 * kKh);
  // Every node carries the element below it; the tip the last element.
  for (int c = 1; c <= 3; ++c) {
    EXPECT_DOUBLE_EQ(r.BendingStiffness(c)(0), BendingStiffness());
    EXPECT_DOUBLE_EQ(r.BendingStiffness(c)(kElements), BendingStiffness());
  }
  // Node stresses: 18 kN/m3 in the top 10 m, 20 below; water 100 m down.
  EXPECT_NEAR(r.TotalVerticalStress(25), 18.0 * 5.0, 1e-9);
  EXPECT_NEAR(r.EffectiveVerticalStress(100), 18.0 * 10.0 + 20.0 * 10.0, 1e-9);
  EXPECT_EQ(r.PorePressure(100), 0.0);
  // The step histories are kept at zero; a linear case needs few steps.
  for (int c = 1; c <= 3; ++c) {
    EXPECT_GE(store->StepHistory.StepsUsed(c), 1);
    EXPECT_EQ(store->StepHistory.StepValues(c)(1, 1), 0.0);
  }
  // The load-settlement curve comes with every run.
  EXPECT_EQ(store->SettlementCurve.PointCount, 41);
}

// The load steps the analysis setting accepts, its limits included, run.
TEST(StandardRunTest, EveryLoadStepSettingTheDialogAcceptsRuns) {
  for (int steps : {100, 1500}) {
    SCOPED_TRACE(steps);
    TempFolder folder("load_steps");
    auto store = MakeLinearModel();
    store->Options.MaxLoadSteps = steps;
    RunState state;
    state.Project = {folder.path / "steps.kvx", folder.path / "steps.kvx"};
    RecordingObserver observer;
    ASSERT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::AllSucceeded);
    const double y1 = FreeHeadDeflection(100.0, 50.0);
    EXPECT_NEAR(store->Results.Deflection(1)(0), y1, 0.01 * y1);
    EXPECT_EQ(store->Options.MaxLoadSteps, steps);
  }
}

TEST(StandardRunTest, RecordingObserverSeesTheCallsInOrder) {
  TempFolder folder("sequence");
  auto store = MakeLinearModel();
  store->LoadCases.Count = 1;
  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver observer;
  ASSERT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::AllSucceeded);
  const std::string file = "File Name: " + (folder.path / "linear.kvx").string();
  const std::string wait =
      "Please wait.\r\n            \r\nThe p-y curve information is being calculated ... ";
  ASSERT_EQ(wait.size(), 78u);
  // The linear, all-elastic case converges in its load-step iteration (104),
  // which its progress text shows before the case records 107. The bar
  // counts the cases; the windows draw as the dialog opens, with the
  // message and after the case.
  const std::vector<std::string> expected = {
      "StartProgress Analyze 2060 counts 0-1",
      "Heading " + file,
      "Verdict  ",
      "Status  ",
      "RunKindChanged 1",
      "PollEvents",
      "HighlightStatus",
      "Status " + wait,
      "PollEvents",
      "ShowLoadCaseProgress 1 0 104 1",
      "SetProgress 1",
      "PollEvents",
      "Beep",
      "SetInputEditingEnabled 2",
      "ShowRunSummary 107",
  };
  EXPECT_EQ(observer.calls, expected);
}

// A third case pushed beyond the maximum deflection (H = 1e6 kN gives a
// linear head deflection of about 24 m, over the 5 m allowed) fails with 106.
TEST(StandardRunTest, FailedCaseLeavesZeroRowsAndNoResults) {
  TempFolder folder("failed_case");
  auto store = MakeLinearModel();
  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver good;
  ASSERT_EQ(RunStandardAnalysis(*store, state, good), StandardRunOutcome::AllSucceeded);
  ASSERT_EQ(store->ResultsAvailable, 1);
  ASSERT_NE(store->Results.Deflection(3)(0), 0.0);

  // The same model run again with case 3 failing: its rows must not keep
  // the good run's values, and nothing is marked available.
  store->LoadCases(3).ShearOrDeflection = 1.0e6;
  RecordingObserver observer;
  EXPECT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::CasesFailed);
  EXPECT_EQ(store->ResultsAvailable, 0);
  EXPECT_EQ(observer.summary, (std::vector<RunStatus>{107, 107, kRunStatusMaxDeflectionExceeded}));
  EXPECT_EQ(observer.beeps, 0);
  for (const std::string& call : observer.calls) EXPECT_NE(call, "SetInputEditingEnabled 2");
  const ResultStore& r = store->Results;
  for (int i = 0; i <= kElements; ++i) {
    for (const CaseNodeTable* q :
         {&r.Deflection, &r.Rotation, &r.BendingMoment, &r.ShearForce, &r.SoilReaction,
          &r.SpringStiffness, &r.BendingStiffness, &r.UltimateResistance}) {
      ASSERT_EQ((*q)(3)(i), 0.0) << "node " << i;
    }
  }
  // The cases that converged keep their results.
  EXPECT_NEAR(r.Deflection(1)(0), FreeHeadDeflection(100.0, 50.0),
              0.01 * FreeHeadDeflection(100.0, 50.0));
}

struct RefusalCase {
  const char* name;
  void (*change)(ModelStore&);
  const char* named;  // the value the message must name
};

TEST(StandardRunTest, InputsOutsideTheirBoundsAreRefusedBeforeTheRun) {
  const RefusalCase cases[] = {
      {"MaxLoadSteps above 1500", [](ModelStore& s) { s.Options.MaxLoadSteps = 1501; }, "1501"},
      {"MaxLoadSteps below 100", [](ModelStore& s) { s.Options.MaxLoadSteps = 99; }, "is 99"},
      {"element count above 300", [](ModelStore& s) { s.Options.PileElementCount = 301; }, "301"},
      {"load cases above 100", [](ModelStore& s) { s.LoadCases.Count = 101; }, "101"},
      {"layers above 50", [](ModelStore& s) { s.Layers.Count = 51; }, "51"},
      {"material factor 0",
       [](ModelStore& s) {
         s.DesignApproaches.DesignApproachEnabled = 1;
         s.DesignApproaches(2).MaterialFactors(3) = 0.0;
       },
       "is 0"},
      {"material factor negative",
       [](ModelStore& s) {
         s.DesignApproaches.DesignApproachEnabled = 1;
         s.DesignApproaches(1).MaterialFactors(4) = -1.5;
       },
       "-1.5"},
      // Values no model can hold, as an older project file or an edit may
      // bring them: each named with the item it belongs to.
      {"head condition 0", [](ModelStore& s) { s.LoadCases(2).Condition = 0; },
       "The pile-head condition of load case 2 is 0; it must lie between 1 and 5 (\"Define Pile "
       "Head Loads\" mends it)."},
      {"head condition 9", [](ModelStore& s) { s.LoadCases(3).Condition = 9; },
       "The pile-head condition of load case 3 is 9; it must lie between 1 and 5 (\"Define Pile "
       "Head Loads\" mends it)."},
      {"layer of a set beyond the sets",
       [](ModelStore& s) {
         s.MaterialSets.Count = 6;
         s.Layers(2).MaterialSet = 49;
       },
       "The material set of soil layer 2 is 49; it must lie between 1 and 6."},
      {"NaN ground slope",
       [](ModelStore& s) { s.Site.GroundSlope = std::numeric_limits<double>::quiet_NaN(); },
       "The ground slope is nan; it must be a finite number."},
      {"NaN pile length",
       [](ModelStore& s) { s.Sections(1).Length = std::numeric_limits<double>::quiet_NaN(); },
       "The length of pile section 1 is nan; it must be a finite number."},
      {"layer 1 top at 1e308",
       [](ModelStore& s) {
         s.Site.PileHeadElevation = 1e308;
         s.Site.PileTopLevel = 1e308;
       },
       "The elevation of the pile head (top of soil layer 1) is 1e+308 m; it must lie between "
       "-100000 m and 100000 m."},
      {"infinite load",
       [](ModelStore& s) { s.LoadCases(1).AxialLoad = std::numeric_limits<double>::infinity(); },
       "The axial load of load case 1 is inf; it must be a finite number."},
  };
  TempFolder folder("refusals");
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = MakeLinearModel();
    store->ResultsAvailable = 1;  // as after an earlier good run
    store->Results.Deflection(1)(0) = 0.123;
    c.change(*store);
    RunState state;
    state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
    RecordingObserver observer;
    EXPECT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::Refused);
    EXPECT_EQ(store->ResultsAvailable, 0);
    EXPECT_EQ(store->Results.Deflection(1)(0), 0.123);  // nothing ran
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].rfind("ShowMessage 0 Run Analysis: ", 0), 0u) << observer.calls[0];
    EXPECT_NE(observer.calls[0].find(c.named), std::string::npos) << observer.calls[0];
    EXPECT_FALSE(std::filesystem::exists(folder.path / "linear.INP"));
  }
}

// Settlement options so large that the axial load-settlement curve would
// overflow lie outside their input rules: the run refuses them before it
// starts, naming the input. No results are made available (so none are
// saved) and nothing is analysed.
TEST(StandardRunTest, SettlementOptionsNoCurveCanUseAreRefused) {
  TempFolder folder("not_finite");
  auto store = MakeLinearModel();
  for (int j = 1; j <= 2; ++j) {
    store->Layers(j).UltimateShaftResistance = 50.0;
    store->Layers(j).UltimateEndBearingResistance = 3000.0;
  }
  store->Settlement = {0.001, 0.5, 20000.0};
  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver good;
  ASSERT_EQ(RunStandardAnalysis(*store, state, good), StandardRunOutcome::AllSucceeded);
  ASSERT_EQ(store->SettlementCurve.PointCount, 41);
  EXPECT_TRUE(good.failures.empty());

  store->Settlement.FlexibilityFactorMs = 1e308;
  RecordingObserver observer;
  EXPECT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::Refused);
  EXPECT_EQ(store->ResultsAvailable, 0);
  EXPECT_EQ(observer.beeps, 0);
  // Limits are written as plain numbers (0.00001, not 1e-05).
  const std::vector<std::string> calls = {
      "ShowMessage 0 Run Analysis: The pile flexibility factor Ms is 1e+308; it must lie between "
      "0.00001 and 1e+30 (\"Pile Settlement Analysis Option\" mends it). The analysis will not "
      "be carried out."};
  EXPECT_EQ(observer.calls, calls);
}

// The soil of the equivalent-depth checks: Matlock soft clay over stiff
// clay, whose cumulative resistances differ between static and cyclic
// loading, so the equivalent depths of layer 2 depend on the cycle number.
void SetClayProfile(ModelStore& store) {
  store.MaterialSets(1).Parameters =
      PyMaterialParameters{17.0, 20.0, 0.02, 0.5, 0.0, 3.0, 2.0, 0.0};
  store.MaterialSets(2).Parameters =
      PyMaterialParameters{20.0, 100.0, 0.005, 0.5, 0.0, 4.0, 5.0, 0.0};
  store.Site.WaterTableDepth = 0.0;
  store.Site.SoilLayeringCorrection = kLayeringCorrectionAll;
}

EquivalentDepthTable DepthsFor(const ModelStore& store, int cycle) {
  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelData(store, store.Options.PileElementCount, store.Layers.Count, 1, *data);
  PySoilProfile profile;
  FillPySoilProfile(*data, profile);
  EquivalentDepthTable depths;
  ComputeEquivalentLayerDepths(profile, 1.0, 0.0, 0.0, cycle, 0.0, kLayeringCorrectionAll, depths);
  return depths;
}

// The standard run computes one table of equivalent depths from case 1 with
// load cycle number 1, whatever case 1's own cycle is, and stores it for
// every case.
TEST(StandardRunTest, EquivalentDepthsComeFromCaseOneWithStaticLoading) {
  TempFolder folder("depths");
  auto store = MakeLinearModel();
  SetClayProfile(*store);
  store->LoadCases(1).LoadCycleNumber = 2;
  store->LoadCases(3).LoadCycleNumber = 5;
  for (int c = 1; c <= 3; ++c) store->LoadCases(c).ShearOrDeflection = 50.0;
  const EquivalentDepthTable statik = DepthsFor(*store, 1);
  const EquivalentDepthTable cyclic = DepthsFor(*store, 2);
  ASSERT_NE(statik(2).PositiveDepth, cyclic(2).PositiveDepth);  // the check can tell them apart

  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver observer;
  RunStandardAnalysis(*store, state, observer);
  for (int c = 1; c <= 3; ++c) {
    for (int l = 1; l <= 2; ++l) {
      EXPECT_EQ(store->EquivalentDepths(c, l).PositiveDepth, statik(l).PositiveDepth);
      EXPECT_EQ(store->EquivalentDepths(c, l).NegativeDepth, statik(l).NegativeDepth);
      EXPECT_EQ(store->EquivalentDepths(c, l).CorrectionFlag, statik(l).CorrectionFlag);
    }
  }
}

// The special-analysis pass computes each case's equivalent depths with its
// own cycle: on a case of cycle 1 the two loops agree exactly, on a case of
// cycle 2 only the pass changes its depths, so the results differ.
TEST(StandardRunTest, SpecialPassUsesEachCasesOwnCycleForItsDepths) {
  TempFolder folder("pass_cycle");
  auto store = MakeLinearModel();
  SetClayProfile(*store);
  store->LoadCases.Count = 1;
  store->LoadCases(1).ShearOrDeflection = 200.0;
  for (const int cycle : {1, 2}) {
    SCOPED_TRACE(cycle);
    store->LoadCases(1).LoadCycleNumber = cycle;
    auto data = std::make_unique<SolverModelData>();
    BuildSolverModelData(*store, kElements, 2, 1, *data);
    CaseLayerParameters unfactored;
    ASSERT_TRUE(ApplyDesignApproachFactors(2, 1, data->LayerParameters, store->DesignApproaches,
                                           unfactored));
    const RunNumericalOptions options = NumericalOptionsOf(*store);
    LoadCaseRunWorkspace work;
    LoadCaseRunResults standard, pass;
    standard.Allocate(kElements, 2, 1, options.MaxLoadSteps);
    pass.Allocate(kElements, 2, 1, options.MaxLoadSteps);
    RunObserver silent;
    RunLoadCases(*data, unfactored, options, standard, silent, work);
    RunSpecialAnalysisPass(*data, options, pass, silent, work);
    ASSERT_EQ(standard.Status[0], kRunStatusSuccessful);
    ASSERT_EQ(pass.Status[0], kRunStatusSuccessful);
    if (cycle == 1) {
      EXPECT_EQ(pass.Deflection, standard.Deflection);
    } else {
      EXPECT_NE(pass.Deflection[0], standard.Deflection[0]);
    }
  }
}

// "Run Analysis": the switched-on special analyses, the standard run and the
// save, in this order; the length checks refuse the pile length variation
// with its own stop box and the command goes on. The store holds the tables
// of an earlier run made for another model: the refused analysis and those
// switched off keep none of them, on show or in the file saved after the
// run.
TEST(StandardRunTest, RunAllAnalysesRunsTheSwitchedOnAnalysesThenSaves) {
  TempFolder folder("all");
  auto store = MakeLinearModel();
  {
    SpecialAnalysisResults& earlier = store->SpecialResults;
    earlier.LengthVariation.Range = {8, 9.0, 17.0};
    for (int k = 1; k <= 9; ++k) {
      earlier.LengthVariation.Status(k) = kRunStatusSuccessful;
      earlier.LengthVariation.Length(k) = 8.0 + k;
      earlier.LengthVariation.MaxUx(k) = 0.01 * k;
    }
    earlier.StrengthReduction.Status(1) = kRunStatusSuccessful;
    earlier.StrengthReduction.MaxUx(1) = 0.02;
    earlier.PileHeadStiffness.Status(1) = kRunStatusSuccessful;
    earlier.PileHeadStiffness.HeadShear(1) = 260.0;
    earlier.PileHeadStiffness.Condition = kHeadFree;
    earlier.PileHeadStiffness.Doubtful = true;
  }
  store->Special.RunPushover = 1;
  store->Special.PushoverSteps = 2;
  store->Special.RunLengthVariation = 1;
  store->Special.LengthVariationMinimum = 30.0;
  store->Special.LengthVariationMaximum = 20.0;
  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver observer;
  EXPECT_EQ(RunAllAnalyses(*store, state, observer), StandardRunOutcome::AllSucceeded);
  std::vector<std::string> milestones;
  for (const std::string& call : observer.calls) {
    if (call.rfind("StartProgress", 0) == 0 || call.rfind("ShowMessage", 0) == 0 ||
        call == "SaveProject")
      milestones.push_back(call);
  }
  const std::vector<std::string> expected = {
      "StartProgress Pushover Analysis 2051 counts",
      "ShowMessage 0 Pile Length Variation Input: The minimum pile length is greater than the "
      "maximum pile length. Pile length variation analysis will not be carried out.",
      "StartProgress Analyze 2060 counts 0-3",
      "SaveProject",
  };
  EXPECT_EQ(milestones, expected);
  EXPECT_EQ(store->SpecialResults.Pushover.Status(2), kRunStatusSuccessful);
  EXPECT_EQ(store->ResultsAvailable, 1);
  // The refused analysis is a failure of the run, said with its summary.
  EXPECT_EQ(observer.failures,
            std::vector<std::string>{"The pile length variation analysis was not carried out: "
                                     "its input was refused."});
  // No table of the earlier run is left, in the store or in the file.
  auto saved = std::make_unique<ModelStore>(*store);
  ASSERT_EQ(ReadProjectFileBytes(EncodeProjectFile(*store), *saved).Status,
            ProjectReadStatus::kDone);
  for (const ModelStore* s : {store.get(), saved.get()}) {
    const SpecialAnalysisResults& t = s->SpecialResults;
    for (int k = 1; k <= 9; ++k) {
      EXPECT_EQ(t.LengthVariation.Status(k), 0) << "step " << k;
      EXPECT_EQ(t.LengthVariation.Length(k), 0.0) << "step " << k;
    }
    EXPECT_EQ(t.StrengthReduction.Status(1), 0);
    EXPECT_EQ(t.PileHeadStiffness.Status(1), 0);
    EXPECT_EQ(t.PileHeadStiffness.HeadShear(1), 0.0);
    EXPECT_FALSE(t.PileHeadStiffness.Doubtful);
  }
  EXPECT_EQ(store->SpecialResults.LengthVariation.Range.Steps, 0);
}

// "Run Analysis" with every special analysis switched off: each one's table
// of an earlier run made for another model goes, from the store and from
// the file saved after the run, so that switching it on shows no result
// this model did not give.
TEST(StandardRunTest, AnAnalysisSwitchedOffKeepsNoEarlierTable) {
  struct Row {
    const char* name;
    std::function<void(SpecialAnalysisResults&)> earlier;
    std::function<bool(const SpecialAnalysisResults&)> kept;
  };
  const Row rows[] = {
      {"strength reduction",
       [](SpecialAnalysisResults& t) {
         t.StrengthReduction.Status(1) = kRunStatusSuccessful;
         t.StrengthReduction.MaxUx(1) = 0.02;
       },
       [](const SpecialAnalysisResults& t) {
         return t.StrengthReduction.Status(1) != 0 || t.StrengthReduction.MaxUx(1) != 0.0;
       }},
      {"pushover",
       [](SpecialAnalysisResults& t) {
         t.Pushover.Status(1) = kRunStatusSuccessful;
         t.Pushover.Multiplier(1) = 1.5;
         t.Pushover.TopUx(1) = 0.03;
       },
       [](const SpecialAnalysisResults& t) {
         return t.Pushover.Status(1) != 0 || t.Pushover.Multiplier(1) != 0.0 ||
                t.Pushover.TopUx(1) != 0.0;
       }},
      {"pile length variation",
       [](SpecialAnalysisResults& t) {
         t.LengthVariation.Range = {2, 30.0, 40.0};
         t.LengthVariation.Status(1) = kRunStatusSuccessful;
         t.LengthVariation.Length(1) = 30.0;
       },
       [](const SpecialAnalysisResults& t) {
         return t.LengthVariation.Status(1) != 0 || t.LengthVariation.Length(1) != 0.0;
       }},
      {"pile-head stiffness",
       [](SpecialAnalysisResults& t) {
         t.PileHeadStiffness.Status(1) = kRunStatusSuccessful;
         t.PileHeadStiffness.HeadShear(1) = 260.0;
       },
       [](const SpecialAnalysisResults& t) {
         return t.PileHeadStiffness.Status(1) != 0 || t.PileHeadStiffness.HeadShear(1) != 0.0;
       }},
  };
  TempFolder folder("off");
  auto store = MakeLinearModel();
  for (const Row& row : rows) row.earlier(store->SpecialResults);
  store->Special.RunStrengthReduction = 0;
  store->Special.RunPushover = 0;
  store->Special.RunLengthVariation = 0;
  store->Special.RunPileHeadStiffness = 0;
  RunState state;
  state.Project = {folder.path / "linear.kvx", folder.path / "linear.kvx"};
  RecordingObserver observer;
  EXPECT_EQ(RunAllAnalyses(*store, state, observer), StandardRunOutcome::AllSucceeded);
  auto saved = std::make_unique<ModelStore>(*store);
  ASSERT_EQ(ReadProjectFileBytes(EncodeProjectFile(*store), *saved).Status,
            ProjectReadStatus::kDone);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.kept(store->SpecialResults)) << "in the store";
    EXPECT_FALSE(row.kept(saved->SpecialResults)) << "in the saved file";
  }
}

// A special analysis run alone and refused (a load case the model does not
// have) keeps no table of an earlier run; the other analyses' tables stay.
TEST(StandardRunTest, ASpecialAnalysisRunAloneAndRefusedKeepsNoEarlierTable) {
  auto store = MakeLinearModel();
  SpecialAnalysisResults& t = store->SpecialResults;
  t.StrengthReduction.Status(1) = kRunStatusSuccessful;
  t.StrengthReduction.MaxUx(1) = 0.02;
  t.Pushover.Status(1) = kRunStatusSuccessful;
  t.Pushover.TopUx(1) = 0.03;
  store->Special.StrengthReductionLoadCase = store->LoadCases.Count + 1;
  RunState state;
  RecordingObserver observer;
  RunSpecialAnalysisAlone(*store, state, observer, kSpecialAloneStrengthReduction);
  EXPECT_EQ(t.StrengthReduction.Status(1), 0);
  EXPECT_EQ(t.StrengthReduction.MaxUx(1), 0.0);
  EXPECT_EQ(t.Pushover.Status(1), kRunStatusSuccessful);
  EXPECT_EQ(t.Pushover.TopUx(1), 0.03);
}

// A special analysis that converges at no step has no result: the run's
// summary says so, though every load case of the standard run converged.
TEST(StandardRunTest, ASpecialAnalysisFailingAtEveryStepIsReportedAsAFailure) {
  TempFolder folder("failing");
  auto store = MakeLinearModel();
  store->Special.RunPushover = 1;
  store->Special.PushoverSteps = 2;
  // Loads a million times the load case's: beyond the deflection limit.
  store->Special.PushoverMinimum = 1.0e6;
  store->Special.PushoverMaximum = 2.0e6;
  RunState state;
  state.Project = {folder.path / "failing.kvx", folder.path / "failing.kvx"};
  RecordingObserver observer;
  EXPECT_EQ(RunAllAnalyses(*store, state, observer), StandardRunOutcome::AllSucceeded);
  ASSERT_NE(store->SpecialResults.Pushover.Status(1), kRunStatusSuccessful);
  ASSERT_NE(store->SpecialResults.Pushover.Status(2), kRunStatusSuccessful);
  // Both steps went past the deflection limit: one line names them.
  ASSERT_EQ(store->SpecialResults.Pushover.Status(1), kRunStatusMaxDeflectionExceeded);
  EXPECT_EQ(observer.failures,
            (std::vector<std::string>{
                "The pushover analysis failed at every step: it has no result.",
                "Pushover steps 1 to 2 (load multiplier 1.5000E+06 to 2.0000E+06): Analysis "
                "failed to converge within the specified maximum deflection."}));
  EXPECT_EQ(observer.failedSpecialSteps, 2);

  // With the multipliers back to the load case's, nothing is reported.
  store->Special.PushoverMinimum = 0.5;
  store->Special.PushoverMaximum = 1.0;
  RecordingObserver good;
  EXPECT_EQ(RunAllAnalyses(*store, state, good), StandardRunOutcome::AllSucceeded);
  EXPECT_TRUE(good.failures.empty());
}

// The run's observer, with the time of each draw.
struct TimedObserver final : RecordingObserver {
  std::vector<PacedRunProgress::Clock::time_point> drawn;
  void PollEvents() override {
    RecordingObserver::PollEvents();
    drawn.push_back(PacedRunProgress::Clock::now());
  }
};

// A run of many load cases, each through many outer iterations of nonlinear
// bending: the section cracks at 1500 kN.m and keeps a tenth of its
// stiffness up to 4000 kN.m. The run lets the windows draw after every
// case (the case's text then shows), and within the cases, when the solver
// reports, only once the draw interval has passed since the last draw,
// however fast or slow the machine.
TEST(StandardRunTest, TheWindowsDrawAtEveryLoadCaseAndAtABoundedRate) {
  TempFolder folder("draws");
  auto store = runs_test::LayeredPileModel(100, 100.0);
  PileSection& s = store->Sections(1);
  const double ei = s.ElasticModulus * 3.14159265358979323846 * std::pow(1.2, 4) / 64.0;
  const double k1 = 1500.0 / ei;
  s.BendingStiffnessOption = kBendingMomentCurvature;
  s.MomentCurvaturePairCount = 2;
  s.MomentCurvatureCurvature(1) = k1;
  s.MomentCurvatureMoment(1) = 1500.0;
  s.MomentCurvatureCurvature(2) = k1 + 2500.0 / (0.1 * ei);
  s.MomentCurvatureMoment(2) = 4000.0;
  constexpr int kCases = 12;
  store->LoadCases.Count = kCases;
  for (int c = 1; c <= kCases; ++c)
    store->LoadCases(c) = LoadCase{kHeadFree, 1000.0, 300.0 + 20.0 * c, 0.0, 0.0, 1, 0, 0, 0};
  RunState state;
  state.Project = {folder.path / "draws.kvx", folder.path / "draws.kvx"};
  TimedObserver observer;
  ASSERT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::AllSucceeded);

  // After each case's text, a draw before the next case's text (or the
  // summary after the last case).
  const std::vector<std::string>& calls = observer.calls;
  int bending = 0;
  int draws = 0;
  int caseDone = 0;  // the last case whose text came, while not yet drawn
  std::string before;
  for (const std::string& call : calls) {
    if (call.rfind("ShowNonlinearBendingProgress", 0) == 0) ++bending;
    if (call == "PollEvents") {
      // A draw a report of the solver asked for comes an interval after
      // the draw before it at least.
      if (before.rfind("ShowNonlinearBendingProgress", 0) == 0 && draws > 0) {
        EXPECT_GE(observer.drawn[static_cast<std::size_t>(draws)] -
                      observer.drawn[static_cast<std::size_t>(draws - 1)],
                  PacedRunProgress::kDrawInterval)
            << "draw " << draws << " after " << before;
      }
      ++draws;
      caseDone = 0;
    }
    if (call.rfind("ShowLoadCaseProgress", 0) == 0 || call.rfind("ShowRunSummary", 0) == 0) {
      EXPECT_EQ(caseDone, 0) << "load case " << caseDone << " was not drawn before: " << call;
      if (call.rfind("ShowLoadCaseProgress", 0) == 0) caseDone = std::stoi(call.substr(21));
    }
    before = call;
  }
  EXPECT_EQ(observer.Count("PollEvents"), draws);
  // The draws the run asks for itself: the dialog opening, the first
  // message, every case.
  EXPECT_GE(draws, 2 + kCases);
  // The solver reported many times in each case: a draw at each report
  // would have come sooner than the interval.
  EXPECT_GT(bending, 10 * kCases);
}

}  // namespace
}  // namespace quelmar
