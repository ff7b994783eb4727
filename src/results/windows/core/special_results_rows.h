#pragma once
// The rows of the special-analysis results dialog: which steps of the
// strength reduction, pushover and length-variation runs are listed, their
// step values and results in display units, the grid headings, the combo
// entries and the texts when nothing converged.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

enum SpecialResultsKind {
  kSraResultsKind = 1,
  kPushoverResultsKind = 2,
  kLengthVariationResultsKind = 3
};

struct SpecialResultRows {
  std::vector<int> Steps;  // the converged steps listed, in step order
  std::vector<float> X;    // grid column 1 and the chart's abscissa
  std::vector<float> Y;    // grid column 2
  // The grid's row labels: each row is numbered as the step it holds, the
  // number the note of failed steps names it by.
  std::vector<std::string> RowLabels;
  std::string Heading1;
  std::string Heading2;
  int N() const { return static_cast<int>(X.size()); }
};

// Exactly the converged steps (status successful), each with its own step
// value and results; never past the step count or the tables' 1000 entries.
// `choice` is the 1-based entry of the plot combo (pushover 1..3).
SpecialResultRows BuildSpecialResultRows(const ModelStore& store, const UnitTable& units, int kind,
                                         int choice);

// The row label of a grid row that holds step (or loading increment)
// `step`: two characters wide and right-aligned, in full from 100 on.
std::string StepRowLabel(int step);

// Step numbers in increasing order as ranges of neighbours ("10 to 15",
// "2, 5 and 7 to 9"); after four ranges the rest are counted ("and 3 more").
std::string StepRangesText(const std::vector<int>& steps);

// The sentences that name the steps (`noun`: "step", "increment") of a run
// of `count` that gave no result: those that did not converge ("Not
// converged, <how>: steps 10 to 15 of 15."), then those with no status at
// all, which were not analysed or not kept by the file ("No result, <how>:
// ..."); empty when there are none.
std::string UnconvergedStepsText(const StepTable<int>& statuses, const std::vector<int>& failed,
                                 std::string_view how, std::string_view noun, int count);

// The note beside the grid naming the steps of the last run that did not
// converge and so are not listed ("Not converged, not listed: steps 10 to
// 15 of 15."); empty when every step converged.
std::string FailedStepsNote(const ModelStore& store, int kind);

std::string SpecialResultsTitle(int kind);
std::vector<std::string> SpecialResultsComboItems(int kind);
// The message when no step converged (or there is no table), in the same
// words for the three analyses.
std::string NoSpecialResultsMessage(int kind);

}  // namespace quelmar
