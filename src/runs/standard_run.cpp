#include "runs/standard_run.h"

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "model/model_value_check.h"
#include "pycurves/vertical_stresses.h"
#include "runs/interim_input_file.h"
#include "runs/length_variation.h"
#include "runs/load_case_runs.h"
#include "runs/load_settlement.h"
#include "runs/pile_head_stiffness.h"
#include "runs/pushover.h"
#include "runs/run_checks.h"
#include "runs/special_analysis.h"
#include "runs/strength_reduction.h"
#include "solver/design_factors.h"
#include "solver/load_step_iteration.h"
#include "solver/run_status.h"
#include "solver/solver_model.h"

namespace quelmar {

namespace {

constexpr const char* kNoSettlementCurve =
    "The axial load-settlement curve could not be computed: it has no points.";

std::string SpecialFailureText(const SpecialAnalysisOutcome& outcome, const char* name) {
  if (!outcome.Ran)
    return std::string("The ") + name + " analysis was not carried out: its input was refused.";
  return std::string("The ") + name + " analysis failed at every step: it has no result.";
}

std::string SpecialStepsFailedText(const SpecialAnalysisOutcome& outcome, const char* name) {
  return std::string("The ") + name + " analysis: " + std::to_string(outcome.Failed.size()) +
         " of " + std::to_string(outcome.StepCount) + " steps failed.";
}

constexpr std::string_view kRunTitle = "Run Analysis";

std::size_t Size(int n) { return static_cast<std::size_t>(n); }

// The bar counts the load cases done.
void OpenAnalyzeDialog(const RunState& state, int loadCases, RunObserver& observer) {
  observer.StartProgress({.Title = "Analyze",
                          .Icon = kIconStandardRun,
                          .CountsSteps = true,
                          .RangeLow = 0,
                          .RangeHigh = loadCases,
                          .Heading = "File Name: " + KitTextFromPath(state.Project.Shown),
                          .Status = " ",
                          .Verdict = " "});
}

// Results of every case into the store; entries beyond the model's counts
// keep what they held.
void CopyResults(const LoadCaseRunResults& r, int steps, ModelStore& store) {
  const int n = r.ElementCount;
  ResultStore& rs = store.Results;
  for (int c = 1; c <= r.LoadCaseCount; ++c) {
    const auto y = r.NodeRow(r.Deflection, c);
    const auto theta = r.NodeRow(r.Rotation, c);
    const auto m = r.NodeRow(r.BendingMoment, c);
    const auto v = r.NodeRow(r.ShearForce, c);
    const auto p = r.NodeRow(r.SoilReaction, c);
    const auto k = r.NodeRow(r.SpringStiffness, c);
    const auto pu = r.NodeRow(r.UltimateResistance, c);
    const auto ei = r.ElementRow(c);
    for (int i = 1; i <= n + 1; ++i) {
      const std::size_t at = Size(i - 1);
      rs.Deflection(c)(i - 1) = y[at];
      rs.Rotation(c)(i - 1) = theta[at];
      rs.BendingMoment(c)(i - 1) = m[at];
      rs.ShearForce(c)(i - 1) = v[at];
      rs.SoilReaction(c)(i - 1) = p[at];
      rs.SpringStiffness(c)(i - 1) = k[at];
      rs.UltimateResistance(c)(i - 1) = pu[at];
      // A node carries the element below it; the tip the last element.
      rs.BendingStiffness(c)(i - 1) = ei[Size((i <= n ? i : n) - 1)];
    }
  }
  LoadStepHistory& h = store.StepHistory;
  for (int c = 1; c <= r.LoadCaseCount; ++c) h.StepsUsed(c) = r.StepCount[Size(c - 1)];
  for (int c = 1; c <= r.LoadCaseCount; ++c) {
    const auto s1 = r.StepRow(r.Step1, c);
    const auto s2 = r.StepRow(r.Step2, c);
    const auto s3 = r.StepRow(r.Step3, c);
    for (int k = 1; k <= steps; ++k) {
      h.StepValues(c)(k, 1) = s1[Size(k - 1)];
      h.StepValues(c)(k, 2) = s2[Size(k - 1)];
      h.StepValues(c)(k, 3) = s3[Size(k - 1)];
    }
  }
  for (int c = 1; c <= r.LoadCaseCount; ++c) {
    const auto row = r.EquivalentDepthRow(c);
    for (int l = 1; l <= r.LayerCount; ++l) store.EquivalentDepths(c, l) = row[Size(l - 1)];
  }
}

void StoreNodeStresses(const SolverModelData& data, ModelStore& store) {
  auto profile = std::make_unique<PySoilProfile>();
  FillPySoilProfile(data, *profile);
  for (int i = 1; i <= data.ElementCount + 1; ++i) {
    const VerticalStresses s =
        ComputeVerticalStresses(data.Nodes.NodeDepth(i), *profile, data.WaterTableDepth);
    store.Results.TotalVerticalStress(i - 1) = s.Total;
    store.Results.EffectiveVerticalStress(i - 1) = s.Effective;
    store.Results.PorePressure(i - 1) = s.PorePressure;
    store.Results.AverageUnitWeight(i - 1) = s.AverageUnitWeight;
  }
}

// Why the pile's own results of a converged case are not finite (a solver
// that "converged" on numbers that overflowed); empty when they all are.
std::string DescribeNonFiniteResults(const ModelStore& store, std::span<const RunStatus> statuses,
                                     int elements) {
  const ResultStore& r = store.Results;
  const struct {
    const CaseNodeTable* table;
    const char* name;
  } quantities[] = {{&r.Deflection, "deflection"},
                    {&r.Rotation, "rotation"},
                    {&r.BendingMoment, "bending moment"},
                    {&r.ShearForce, "shear force"}};
  for (std::size_t c = 1; c <= statuses.size(); ++c) {
    if (statuses[c - 1] != kRunStatusSuccessful) continue;
    for (const auto& q : quantities) {
      for (int k = 0; k <= elements; ++k) {
        const double v = (*q.table)(static_cast<int>(c))(k);
        if (std::isfinite(v)) continue;
        return "The results of load case " + std::to_string(c) + " are not finite: the " + q.name +
               " at node " + std::to_string(k + 1) + " is " + ModelValueText(v) +
               ". Please check the inputs of the load case. No results are kept.";
      }
    }
  }
  return {};
}

}  // namespace

StandardRunOutcome RunStandardAnalysis(ModelStore& store, RunState& state, RunObserver& observer,
                                       std::span<const RunSummaryLine> earlierFailures,
                                       int failedSpecialSteps) {
  store.ResultsAvailable = 0;
  const RunInputCheck check = CheckStandardRunInputs(store);
  if (!check.Valid) {
    observer.ShowMessage(MessageIcon::Stop, kRunTitle, check.Message);
    return StandardRunOutcome::Refused;
  }
  const int E = store.Options.PileElementCount;
  const int L = store.Layers.Count;
  const int C = store.LoadCases.Count;
  // The history keeps at most its 1500 steps, whatever the setting.
  const int S = BoundedMaxLoadSteps(store.Options);

  auto data = std::make_unique<SolverModelData>();
  LoadCaseRunResults results;
  results.Allocate(E, L, C, S);
  LoadCaseRunWorkspace work;

  BuildSolverModelData(store, E, L, C, *data);
  SetSoilDataSource(store);
  WriteInterimInputFile(store, state, *data, observer);
  state.RunLogPath = ProjectFileWithSuffix(state.Project.File, ".DAT");
  store.TitleBlock.Date = observer.DateText();
  OpenAnalyzeDialog(state, C, observer);
  SetRunKind(state, observer, kRunKindStandard);
  // The dialog appears, and the menu that started the run closes, before
  // the run works.
  observer.PollEvents();
  state.TraceStepCounter = 0;

  CaseLayerParameters factored;
  // The factors were checked above, so this cannot refuse.
  ApplyDesignApproachFactors(L, C, data->LayerParameters, store.DesignApproaches, factored);
  RunLoadCases(*data, factored, NumericalOptionsOf(store), results, observer, work);

  CopyResults(results, S, store);
  std::string resultsProblem = DescribeNonFiniteResults(store, results.Status, E);
  const std::string settlementProblem = UpdateLoadSettlementCurve(*data, store);
  if (resultsProblem.empty()) resultsProblem = settlementProblem;
  StoreNodeStresses(*data, store);

  bool allSucceeded = true;
  for (const RunStatus status : results.Status)
    if (status != kRunStatusSuccessful) allSucceeded = false;
  if (!resultsProblem.empty()) {
    // Numbers that are not finite are no results: none are made available
    // (so none are saved), and the summary ends with why.
    observer.ShowRunSummary(results.Status);
    observer.ShowVerdict("Warning: " + resultsProblem);
    observer.ShowMessage(MessageIcon::Stop, kRunTitle, resultsProblem);
    return StandardRunOutcome::ResultsNotFinite;
  }
  if (allSucceeded) {
    observer.Beep();
    observer.SetInputEditingEnabled(kInputEditingLockedWithResults);
    store.ResultsAvailable = 1;
  }
  observer.ShowRunSummary(results.Status);
  std::vector<RunSummaryLine> failures(earlierFailures.begin(), earlierFailures.end());
  // A soil movement that did not settle says where it stopped, so the user
  // sees how much of it the pile carried and what to change.
  for (int c = 1; c <= C; ++c) {
    if (results.Status[static_cast<std::size_t>(c - 1)] != kRunStatusSoilMovementNotSettled)
      continue;
    const LoadCaseRunResults::SoilMovementStop& stop =
        results.SoilMovementStops[static_cast<std::size_t>(c - 1)];
    failures.push_back(SoilMovementLine(
        c, "Load Case " + std::to_string(c) + ": " +
               SoilMovementFailureText(stop.Stage, kSoilMovementStageCount, stop.Carried,
                                       stop.Largest, store.Options.UnitSystem)));
  }
  if (store.SettlementCurve.PointCount < 1) failures.push_back(VerdictLine(kNoSettlementCurve));
  if (failedSpecialSteps > 0) {
    observer.ShowSpecialStepFailures(failures, failedSpecialSteps);
  } else if (!failures.empty()) {
    observer.ShowRunFailures(failures);
  }
  return allSucceeded ? StandardRunOutcome::AllSucceeded : StandardRunOutcome::CasesFailed;
}

StandardRunOutcome RunAllAnalyses(ModelStore& store, RunState& state, RunObserver& observer,
                                  const SpecialAnalysisPass& pass) {
  const SpecialAnalysisSettings& s = store.Special;
  // A special analysis that was refused or converged at no step has no
  // result, and one whose steps failed has fewer than asked: the closing
  // summary says so, naming the failed steps, and the verdict counts them.
  std::vector<RunSummaryLine> failures;
  int failedSteps = 0;
  const auto note = [&](const SpecialAnalysisOutcome& outcome, SpecialAnalysisKind kind,
                        const char* name, const char* stepName) {
    // A refused analysis keeps no table of an earlier run.
    if (!outcome.Ran) ClearSpecialAnalysisResults(store, kind);
    if (!outcome.Ran || outcome.ConvergedSteps < 1) {
      failures.push_back(VerdictLine(SpecialFailureText(outcome, name)));
    } else if (!outcome.Failed.empty()) {
      failures.push_back(VerdictLine(SpecialStepsFailedText(outcome, name)));
    }
    const std::vector<RunSummaryLine> steps = FailedStepsSummary(stepName, outcome);
    failures.insert(failures.end(), steps.begin(), steps.end());
    failedSteps += static_cast<int>(outcome.Failed.size());
  };
  using Kind = SpecialAnalysisKind;
  // An analysis switched off is not carried out: its table of an earlier
  // run goes too, so that switching it on shows no result this model did
  // not give.
  const auto notRun = [&](Kind kind) { ClearSpecialAnalysisResults(store, kind); };
  if (s.RunStrengthReduction == 1) {
    note(RunStrengthReductionAnalysis(store, state, observer, pass), Kind::StrengthReduction,
         "strength reduction", "Strength reduction");
  } else {
    notRun(Kind::StrengthReduction);
  }
  if (s.RunPushover == 1) {
    note(RunPushoverAnalysis(store, state, observer, pass), Kind::Pushover, "pushover", "Pushover");
  } else {
    notRun(Kind::Pushover);
  }
  if (s.RunLengthVariation == 1) {
    const RunInputCheck lengths = CheckLengthVariationLengths(store);
    if (lengths.Valid) {
      note(RunPileLengthVariationAnalysis(store, state, observer, pass), Kind::LengthVariation,
           "pile length variation", "Pile length variation");
    } else {
      observer.ShowMessage(MessageIcon::Stop, kLengthVariationInputTitle, lengths.Message);
      note(SpecialAnalysisOutcome{}, Kind::LengthVariation, "pile length variation",
           "Pile length variation");
    }
  } else {
    notRun(Kind::LengthVariation);
  }
  if (s.RunPileHeadStiffness == 1) {
    note(RunPileHeadStiffnessAnalysis(store, state, observer, pass), Kind::PileHeadStiffness,
         "pile-head stiffness matrix", "Pile-head stiffness");
  } else {
    notRun(Kind::PileHeadStiffness);
  }
  const StandardRunOutcome outcome =
      RunStandardAnalysis(store, state, observer, failures, failedSteps);
  observer.SaveProject();
  return outcome;
}

void RunSpecialAnalysisAlone(ModelStore& store, RunState& state, RunObserver& observer, int kind) {
  state.SpecialRunKind = kind;
  // A refused analysis keeps no table of an earlier run; the others' tables
  // stay as they were.
  const auto refused = [&](const SpecialAnalysisOutcome& outcome, SpecialAnalysisKind k) {
    if (!outcome.Ran) ClearSpecialAnalysisResults(store, k);
  };
  switch (kind) {
    case kSpecialAloneStrengthReduction:
      refused(RunStrengthReductionAnalysis(store, state, observer),
              SpecialAnalysisKind::StrengthReduction);
      break;
    case kSpecialAlonePushover:
      refused(RunPushoverAnalysis(store, state, observer), SpecialAnalysisKind::Pushover);
      break;
    case kSpecialAloneLengthVariation:
      refused(RunPileLengthVariationAnalysis(store, state, observer),
              SpecialAnalysisKind::LengthVariation);
      break;
    default: break;
  }
}

}  // namespace quelmar
