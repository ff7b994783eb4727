/*
 * Turns the stored tables of the strength reduction, pushover and length variation runs into plot
 * rows, headings and notes. Steps are split by status: converged ones become rows in
 * BuildSpecialResultRows, the others are named by FailedStepsNote. Both use the step count stored
 * with the run, so rows and note speak of the same steps. StepRangesText and UnconvergedStepsText
 * build the wording, and the pile-head results use the latter and StepRowLabel too.
 */
#include "results/windows/core/special_results_rows.h"

#include <algorithm>
#include <cmath>

#include "runs/special_analysis.h"

namespace quelmar {

namespace {

// A step is listed only with exactly this status; any other value, 0 included, puts it among the
// failed.
constexpr int kConverged = 107;

// Works for any table with a Status indexed from 1. The numbers come out ascending, and the clamp
// keeps a bad count from indexing past the table.
template <class Table>
std::vector<int> ConvergedSteps(const Table& table, int count) {
  std::vector<int> steps;
  for (int k = 1; k <= std::clamp(count, 0, kMaxSpecialSteps); ++k)
    if (table.Status(k) == kConverged) steps.push_back(k);
  return steps;
}

// The exact complement of ConvergedSteps over the same clamped range, so a step is in one list or
// the other, never both.
template <class Table>
std::vector<int> FailedSteps(const Table& table, int count) {
  std::vector<int> steps;
  for (int k = 1; k <= std::clamp(count, 0, kMaxSpecialSteps); ++k)
    if (table.Status(k) != kConverged) steps.push_back(k);
  return steps;
}

}  // namespace

// After a few ranges the rest are counted, so that a note keeps to its two
// lines.
std::string StepRangesText(const std::vector<int>& steps) {
  // Steps 1, 2, 3, 5, 7, 8, 10, 12, 13 give "1 to 3, 5, 7 to 8, 10 and 2 more". The list must be
  // ascending without duplicates, or neighbours are not joined into ranges.
  constexpr int kShownRanges = 4;
  std::vector<std::string> ranges;
  int unnamed = 0;
  for (std::size_t i = 0; i < steps.size();) {
    std::size_t j = i;
    while (j + 1 < steps.size() && steps[j + 1] == steps[j] + 1) ++j;
    if (static_cast<int>(ranges.size()) < kShownRanges) {
      ranges.push_back(i == j ? std::to_string(steps[i])
                              : std::to_string(steps[i]) + " to " + std::to_string(steps[j]));
    } else {
      // Counts the steps of the range and not the range itself, so "more" is a number of steps.
      unnamed += static_cast<int>(j - i + 1);
    }
    i = j + 1;
  }
  if (unnamed > 0) ranges.push_back(std::to_string(unnamed) + " more");
  std::string text;
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    if (r > 0) text += r + 1 == ranges.size() ? " and " : ", ";
    text += ranges[r];
  }
  return text;
}

std::string UnconvergedStepsText(const StepTable<int>& statuses, const std::vector<int>& failed,
                                 std::string_view how, std::string_view noun, int count) {
  // A step without a status was not analysed (a length that could not be
  // meshed) or not kept (the project file holds one length step fewer than
  // the run makes): it has no result, but it did not fail to converge.
  std::vector<int> unconverged, unanalysed;
  // The conditional picks one of the two vectors itself, not a copy, so push_back fills the right
  // list.
  for (int k : failed) (statuses(k) == 0 ? unanalysed : unconverged).push_back(k);
  std::string text;
  // Adds one sentence per non-empty list, such as "Not converged, not listed: steps 3 to 4 of 10."
  // followed by "No result, not listed: step 7 of 10."
  const auto name = [&](std::string_view lead, const std::vector<int>& steps) {
    if (steps.empty()) return;
    if (!text.empty()) text += " ";
    text += std::string(lead) + ", " + std::string(how) + ": " + std::string(noun) +
            (steps.size() == 1 ? " " : "s ") + StepRangesText(steps) + " of " +
            std::to_string(count) + ".";
  };
  name("Not converged", unconverged);
  name("No result", unanalysed);
  return text;
}

std::string FailedStepsNote(const ModelStore& store, int kind) {
  const SpecialAnalysisResults& t = store.SpecialResults;
  int count = 0;
  std::vector<int> failed;
  if (kind == kSraResultsKind) {
    count = t.StrengthReduction.Range.Steps;
    failed = FailedSteps(t.StrengthReduction, count);
  } else if (kind == kPushoverResultsKind) {
    count = t.Pushover.Range.Steps;
    failed = FailedSteps(t.Pushover, count);
  } else if (kind == kLengthVariationResultsKind) {
    // This table has one entry more than its step count: 10 steps give 11 lengths.
    // BuildSpecialResultRows adds the same 1, and the two must stay alike.
    count = t.LengthVariation.Range.Steps + 1;
    failed = FailedSteps(t.LengthVariation, count);
  }
  // An unknown kind also leaves here, as its list is empty. Past this point the last branch of the
  // status choice can only mean length variation.
  if (failed.empty()) return {};
  // The same clamp as in FailedSteps, so the total in the note fits the steps that were examined.
  count = std::clamp(count, 0, kMaxSpecialSteps);
  const auto& statuses = kind == kSraResultsKind        ? t.StrengthReduction.Status
                         : kind == kPushoverResultsKind ? t.Pushover.Status
                                                        : t.LengthVariation.Status;
  return UnconvergedStepsText(statuses, failed, "not listed", "step", count);
}

// X, Y, Steps and RowLabels run in parallel, one entry per converged step. An unknown kind gives
// empty rows and headings.
SpecialResultRows BuildSpecialResultRows(const ModelStore& store, const UnitTable& units, int kind,
                                         int choice) {
  SpecialResultRows r;
  // Each run's own step count and range, never today's options.
  const SpecialAnalysisResults& t = store.SpecialResults;
  const bool si = store.Options.UnitSystem == 1;
  const std::string ux = si ? "(m)" : "(ft)";
  const double L = units.LengthToDisplay;
  const auto add = [&r](double x, double y) {
    r.X.push_back(static_cast<float>(x));
    r.Y.push_back(static_cast<float>(y));
  };
  if (kind == kSraResultsKind) {
    const SpecialRunRange& run = t.StrengthReduction.Range;
    const int n = run.Steps;
    r.Steps = ConvergedSteps(t.StrengthReduction, n);
    for (int k : r.Steps) {
      // The range ends are passed in the opposite order to the pushover's, maximum first. k is the
      // step's own number, not its row, so gaps left by failed steps do not shift the factors.
      const double f = SteppedValue(k, n, run.Maximum, run.Minimum);
      add(std::fabs(f), t.StrengthReduction.MaxUx(k) * L);
    }
    r.Heading1 = "Reduction Factor";
    r.Heading2 = "Max Ux " + ux;
  } else if (kind == kPushoverResultsKind) {
    const SpecialRunRange& run = t.Pushover.Range;
    const int n = run.Steps;
    r.Steps = ConvergedSteps(t.Pushover, n);
    const PushoverResults& p = t.Pushover;
    for (int k : r.Steps) {
      const double x = SteppedValue(k, n, run.Minimum, run.Maximum);
      switch (choice) {
        case 2: add(p.TopUx(k) * L, p.MaxBM(k) * units.MomentToDisplay); break;
        case 3: add(p.TopUx(k) * L, p.MaxSF(k) * units.ForceToDisplay); break;
        // Any choice other than 2 or 3 gives the load factor curve, and the headings below follow
        // the same split.
        default: add(std::fabs(x), p.TopUx(k) * L); break;
      }
    }
    if (choice == 2 || choice == 3) {
      r.Heading1 = "Top Ux " + ux;
      r.Heading2 = choice == 2 ? (si ? "Max BM (kN.m)" : "Max BM (kip.ft)")
                               : (si ? "Max SF (kN)" : "Max SF (kip)");
    } else {
      r.Heading1 = "Load Factor";
      r.Heading2 = "Top Ux " + ux;
    }
  } else if (kind == kLengthVariationResultsKind) {
    r.Steps = ConvergedSteps(t.LengthVariation, t.LengthVariation.Range.Steps + 1);
    for (int k : r.Steps)
      add(std::fabs(t.LengthVariation.Length(k)) * L, t.LengthVariation.MaxUx(k) * L);
    r.Heading1 = "Length " + ux;
    r.Heading2 = "Max Ux " + ux;
  }
  // Labels carry the step numbers, so a gap shows: with step 3 failed, the rows read " 1", " 2", "
  // 4".
  for (int k : r.Steps) r.RowLabels.push_back(StepRowLabel(k));
  return r;
}

// Pads to two characters: 7 gives " 7" and 12 stays "12". Longer numbers are not cut.
std::string StepRowLabel(int step) {
  std::string s = std::to_string(step);
  return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}

std::string SpecialResultsTitle(int kind) {
  switch (kind) {
    case kSraResultsKind: return "SRA Analysis Results";
    case kPushoverResultsKind: return "Pushover Analysis Results";
    default: return "Pile Length Variation Analysis Results";
  }
}

// The pushover items are in the order of the choice numbers that BuildSpecialResultRows switches
// on, so reordering them means changing both.
std::vector<std::string> SpecialResultsComboItems(int kind) {
  switch (kind) {
    case kSraResultsKind: return {"Max Deflection versus Reduction Factor"};
    case kPushoverResultsKind:
      return {"1. Top Deflection versus Load Factor", "2. Max Bending Moment versus Top Deflection",
              "3. Max Shear Force versus Top Deflection"};
    default: return {"1. Max Deflection versus Pile Length"};
  }
}

// As in the title and the item list, a kind that is neither strength reduction nor pushover gets
// the length variation text.
std::string NoSpecialResultsMessage(int kind) {
  switch (kind) {
    case kSraResultsKind:
      return "No analysis results are available for displaying. Please check the input files.";
    case kPushoverResultsKind:
      return "No pushover analysis results are available for displaying. Please check the input "
             "files.";
    default:
      return "No pile length variation analysis results are available for displaying. Please "
             "check the input files.";
  }
}

}  // namespace quelmar
