/*
 * Turns run statuses, progress numbers and check codes into ordered lists of dialog actions, each
 * started by Op. At the end of a run RunSummaryUpdate takes its summary from RunSummaryText, which
 * drops lines from a SummaryListing until the joined text fits, and then picks the closing
 * verdict. During a run AnalyzeProgressTexts builds the updates and keeps the run kind and the
 * second bending line between calls. Input checks and outcomes look up their two lines in constant
 * tables, show them in the dialog and also store them in the caller's message lines.
 */
#include "runs/ui/analyze_dialog_texts.h"

#include "kit/base/field_states.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Compared with the size of the whole joined text, so the heading and the CR LF pairs use up room
// too.
constexpr std::size_t kSummaryLength = 2048;
constexpr std::size_t kLineLength = 256;  // a remedy line
constexpr const char* kCrLf = "\r\n";

// The values stand in the order of the struct's members, so a reordering there must be followed
// here. Length is not given and keeps its default 0, which means no fixed length.
AnalyzeDialogAction Op(AnalyzeDialogOperation operation) {
  return {operation, 0, 0, 0, kColourDefault, {}};
}

AnalyzeDialogAction State(int field, int state) {
  AnalyzeDialogAction a = Op(AnalyzeDialogOperation::FieldState);
  a.Field = field;
  a.State = state;
  return a;
}

AnalyzeDialogAction Colour(int field, int textColour) {
  AnalyzeDialogAction a = Op(AnalyzeDialogOperation::Colour);
  a.Field = field;
  a.TextColour = textColour;
  a.BackgroundColour = kColourDefault;
  return a;
}

// Takes the text by value and moves it in. A caller that needs a fixed length sets Length on the
// returned action.
AnalyzeDialogAction Put(int field, std::string text) {
  AnalyzeDialogAction a = Op(AnalyzeDialogOperation::PutText);
  a.Field = field;
  a.Text = std::move(text);
  return a;
}

// Copies the result into a string of its own, so it may be called on a temporary.
std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// An integer in a text as wide as its field ("(I4)": four characters, four
// asterisks when it does not fit).
std::string IntegerField(int value, const char* descriptor, int width) {
  // The width is given twice, inside the descriptor and as a number, so the two have to change
  // together.
  return IntegerToString(value, descriptor, width);
}

// An iteration number in three columns; a number too wide for them is
// written whole instead of as asterisks.
std::string IterationColumns(int iteration) {
  // 7 becomes "  7" with its leading blanks kept. 1000 becomes "***", and the second try in eleven
  // columns, enough for a 32-bit integer with its sign, gives "1000".
  std::string text = IntegerField(iteration, "(I3)", 3);
  if (text.find('*') != std::string::npos) text = Trimmed(IntegerToString(iteration, "(I11)"));
  return text;
}

// A limit without leading blanks up to 9999.
std::string LimitText(int limit) {
  // Each value goes through the narrowest of three fields: 7 takes one column, 50 two, and 250
  // four, losing its leading blank in Trimmed.
  if (limit < 10) return Trimmed(IntegerField(limit, "(I1)", 1));
  if (limit <= 99) return Trimmed(IntegerField(limit, "(I2)", 2));
  return Trimmed(IntegerField(limit, "(I4)", 4));
}

// The summary's lines one after the other under its heading, each without
// its trailing blanks. Nothing is cut: the caller leaves out whole lines.
std::string JoinSummaryLines(std::span<const std::string> lines) {
  // The heading ends with a CR LF and each line is preceded by another. That makes the empty line
  // under the heading and leaves no line break after the last line.
  std::string summary = std::string(" Analysis Summary:") + kCrLf;
  for (const std::string& line : lines) {
    summary.resize(TrimTrailingBlanks(summary).size());
    summary += kCrLf;
    summary += TrimTrailingBlanks(line);
  }
  return summary;
}

// Case numbers in increasing order as ranges of neighbours, every one
// named: "7", "52, 60 and 71 to 72".
std::string CaseRangesText(const std::vector<std::size_t>& cases) {
  std::vector<std::string> ranges;
  for (std::size_t i = 0; i < cases.size();) {
    // j moves to the last index of the neighbours that start at i. For 52, 60, 71, 72 the passes
    // cover the indexes 0 to 0, 1 to 1 and 2 to 3, which gives "52", "60" and "71 to 72".
    std::size_t j = i;
    while (j + 1 < cases.size() && cases[j + 1] == cases[j] + 1) ++j;
    ranges.push_back(i == j ? std::to_string(cases[i])
                            : std::to_string(cases[i]) + " to " + std::to_string(cases[j]));
    i = j + 1;
  }
  std::string text;
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    // The last range is joined with "and", the earlier ones with commas; a single range gets
    // neither.
    if (r > 0) text += r + 1 == ranges.size() ? " and " : ", ";
    text += ranges[r];
  }
  return text;
}

// The line that stands for the load cases `first` to the last, which are
// not listed one by one, with how many of them succeeded and failed. The
// failed ones are named among successful ones: with no results made
// available, nothing else in the program says which they are.
std::string UnlistedCasesLine(std::span<const RunStatus> statuses, std::size_t first) {
  // Needs `first` below statuses.size(), which Lines() checks before the call. `first` is a
  // zero-based index while the text names index plus one: 44 with 100 statuses gives "Load Cases
  // 45 to 100".
  int successful = 0;
  std::vector<std::size_t> failed;
  for (std::size_t c = first; c < statuses.size(); ++c) {
    if (statuses[c] == kRunStatusSuccessful) {
      ++successful;
    } else {
      failed.push_back(c + 1);
    }
  }
  const std::string from = std::to_string(first + 1);
  const std::string to = std::to_string(statuses.size());
  std::string line =
      first + 1 == statuses.size()
          ? " Load Case " + to + " is not listed for lack of room: "
          : " Load Cases " + from + " to " + to + " are not listed for lack of room: ";
  if (successful > 0) line += std::to_string(successful) + " successful";
  if (successful > 0 && !failed.empty()) line += ", ";
  if (!failed.empty()) line += std::to_string(failed.size()) + " failed";
  // When all of them failed, the range at the start already names them, so the list is added to a
  // mixed result only. With case 60 the one failure among 45 to 100 the line ends "55 successful,
  // 1 failed (Load Case 60).".
  if (successful > 0 && !failed.empty())
    line += std::string(failed.size() == 1 ? " (Load Case " : " (Load Cases ") +
            CaseRangesText(failed) + ")";
  return line + ".";
}

// The line that stands for the soil movements of load cases `first` to
// `last` not listed, `count` of them (each one that did not settle).
std::string UnlistedSoilMovementsLine(int first, int last, int count) {
  if (count == 1)
    return " Soil movement of Load Case " + std::to_string(first) +
           " is not listed for lack of room: it did not settle.";
  // The range runs from the first to the last case left out and may span cases that have no such
  // line: 7 and 9 give "7 to 9" with the count 2.
  return " Soil movement of Load Cases " + std::to_string(first) + " to " + std::to_string(last) +
         " is not listed for lack of room: " + std::to_string(count) + " did not settle.";
}

// A line of another kind does not even match itself, and LeaveOutOne relies on that to get an
// empty group for it. The callers walk over neighbours, so a group is an unbroken stretch of
// failed-steps lines of one analysis.
bool SameStepsGroup(const RunSummaryLine& a, const RunSummaryLine& b) {
  return a.Kind == RunSummaryLineKind::FailedSteps && b.Kind == RunSummaryLineKind::FailedSteps &&
         a.Analysis == b.Analysis;
}

// Which lines of the summary are listed; those left out are counted.
class SummaryListing {
 public:
  // Starts with everything listed. The spans are views, so the statuses and lines passed in must
  // outlive the listing.
  SummaryListing(std::span<const RunStatus> statuses, std::span<const RunSummaryLine> others)
      : statuses_(statuses), others_(others), cases_(statuses.size()), listed_(others.size(), 1) {}

  // Rebuilds the lines from the current marks and changes no state, so it can be called again
  // after each LeaveOutOne. A counter line stands where the first line it replaces would have
  // stood.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < cases_; ++i)
      lines.push_back(" Load Case " + Trimmed(IntegerField(static_cast<int>(i + 1), "(I3)", 3)) +
                      RunStatusText(statuses_[i]));
    if (cases_ < statuses_.size()) lines.push_back(UnlistedCasesLine(statuses_, cases_));
    bool soilCounted = false;
    for (std::size_t i = 0; i < others_.size(); ++i) {
      const RunSummaryLine& line = others_[i];
      if (listed_[i]) {
        lines.push_back(" " + line.Text);
      } else if (line.Kind == RunSummaryLineKind::FailedSteps) {
        // The steps of the group's lines left out, counted at the first of them.
        if (i > 0 && SameStepsGroup(others_[i - 1], line) && !listed_[i - 1]) continue;
        // LeaveOutOne takes a group's lines from its end, so those left out form its tail. With
        // three lines of one step each and only the first listed, the pass at the second line
        // counts 2 and the pass at the third is skipped above.
        int steps = 0;
        for (std::size_t j = i; j < others_.size() && SameStepsGroup(others_[j], line); ++j)
          if (!listed_[j]) steps += others_[j].Steps;
        // "more" only after a step of the analysis named above.
        const bool named = i > 0 && SameStepsGroup(others_[i - 1], line);
        lines.push_back(" " + (named ? MoreStepsFailedText(line.Analysis, steps)
                                     : UnlistedStepsText(line.Analysis, steps)));
      } else if (line.Kind == RunSummaryLineKind::SoilMovement && !soilCounted) {
        // Soil movements share one counter for the whole summary, even with other lines between
        // them, while failed steps get one per group. The flag keeps the later ones from adding a
        // second counter.
        soilCounted = true;
        int count = 0, last = line.LoadCase;
        for (std::size_t j = i; j < others_.size(); ++j) {
          if (others_[j].Kind != RunSummaryLineKind::SoilMovement || listed_[j]) continue;
          ++count;
          last = others_[j].LoadCase;
        }
        lines.push_back(UnlistedSoilMovementsLine(line.LoadCase, last, count));
      }
    }
    return lines;
  }

  // Leaves out one more line: a load case's line, the last first; else a
  // failed-steps line of the analysis that lists the most of them (the
  // later one of equals), its last first; else a soil movement's, the last
  // first. False when none is left to leave out.
  bool LeaveOutOne() {
    // The first removal swaps a case's line for the counter line, which can be the longer of the
    // two, so the caller has to measure the text again after every call.
    if (cases_ > 0) {
      --cases_;
      return true;
    }
    // A `best` equal to others_.size() means that nothing has been found yet.
    std::size_t best = others_.size(), bestListed = 0;
    for (std::size_t i = 0; i < others_.size();) {
      // Counts the listed lines of the group that starts at i and remembers the last of them. Two
      // groups with 3 listed lines each first lose one from the second group, then, at 3 against
      // 2, one from the first, so they shrink evenly.
      std::size_t end = i, listed = 0, last = i;
      for (; end < others_.size() && SameStepsGroup(others_[end], others_[i]); ++end) {
        if (!listed_[end]) continue;
        ++listed;
        last = end;
      }
      if (listed > 0 && listed >= bestListed) {
        best = last;
        bestListed = listed;
      }
      // A line of another kind leaves `end` at i; stepping by one then keeps the loop from
      // standing still.
      i = end > i ? end : i + 1;
    }
    // Reached with nothing found only when no failed-steps line is listed any more. A line of
    // neither kind would stay listed, so the text can still be too long when this method returns
    // false.
    if (best == others_.size()) {
      for (std::size_t i = others_.size(); i-- > 0;)
        if (others_[i].Kind == RunSummaryLineKind::SoilMovement && listed_[i]) {
          best = i;
          break;
        }
    }
    if (best == others_.size()) return false;
    listed_[best] = 0;
    return true;
  }

 private:
  std::span<const RunStatus> statuses_;
  std::span<const RunSummaryLine> others_;
  std::size_t cases_;         // load cases listed, from case 1
  std::vector<char> listed_;  // per line of the other analyses
};

// The summary of `lines` as far as they fit, then a line that counts the
// rest; only for lines that nothing else counts.
std::string FittedLines(const std::vector<std::string>& lines) {
  // Starts one line short of all, since the counter needs a place, and goes down to the counter
  // alone. If 38 of 40 lines fit along with it, the text ends "2 more lines are not listed for
  // lack of room."
  for (std::size_t kept = lines.size(); kept-- > 0;) {
    std::vector<std::string> shown(lines.begin(),
                                   lines.begin() + static_cast<std::ptrdiff_t>(kept));
    const std::size_t rest = lines.size() - kept;
    shown.push_back(" " + std::to_string(rest) + (rest == 1 ? " more line is" : " more lines are") +
                    " not listed for lack of room.");
    std::string text = JoinSummaryLines(shown);
    if (text.size() <= kSummaryLength) return text;
  }
  return JoinSummaryLines({});
}

}  // namespace

// The whole text is rebuilt after each removal, because a removal also adds or rewords a counter
// line. The loop ends because each successful LeaveOutOne takes away one listed entry; if the text
// is still too long, FittedLines cuts the list from its end.
std::string RunSummaryText(std::span<const RunStatus> statuses,
                           std::span<const RunSummaryLine> failures) {
  // Whatever does not fit is left out whole and counted, the load cases
  // first (their count keeps every verdict), then the failed steps named
  // one by one (the analysis's own line counts them), then where soil
  // movements stopped.
  SummaryListing listing(statuses, failures);
  std::string summary = JoinSummaryLines(listing.Lines());
  while (summary.size() > kSummaryLength && listing.LeaveOutOne())
    summary = JoinSummaryLines(listing.Lines());
  if (summary.size() > kSummaryLength) summary = FittedLines(listing.Lines());
  return summary;
}

// Uses the number as given; RunSummaryUpdate calls it only for counts above 0. 1 gives "1 step of
// the special analyses failed", 3 gives "3 steps".
std::string SpecialStepsFailedVerdict(int failedSteps) {
  return "Warning: Not all analyses are successful. The load cases converged; " +
         std::to_string(failedSteps) +
         (failedSteps == 1 ? " step of the special analyses failed"
                           : " steps of the special analyses failed") +
         ", named in the analysis summary.";
}

// The order of the branches ranks the verdicts: a failed load case outranks failed special steps,
// and those outrank the entries of `failures`. With all cases successful, two failed steps and one
// entry in `failures`, the final line counts the two steps. An empty list of statuses counts as
// successful.
AnalyzeDialogUpdate RunSummaryUpdate(std::span<const RunStatus> statuses,
                                     std::span<const RunSummaryLine> failures,
                                     int failedSpecialSteps) {
  bool allSuccessful = true;
  for (const RunStatus status : statuses)
    if (status != kRunStatusSuccessful) allSuccessful = false;

  AnalyzeDialogUpdate update;
  update.push_back(Op(AnalyzeDialogOperation::Select));
  update.push_back(Op(AnalyzeDialogOperation::Show));
  update.push_back(Put(kAnalyzeMessageField, RunSummaryText(statuses, failures)));
  update.push_back(State(kAnalyzeProgressBar, kFieldHidden));
  update.push_back(State(kAnalyzeOkButton, kFieldEnabled));
  if (allSuccessful && failures.empty() && failedSpecialSteps < 1) {
    update.push_back(Colour(kAnalyzeFinalLineField, kColourBlue));
    update.push_back(Put(kAnalyzeFinalLineField, std::string(kAllAnalysesSuccessful)));
  } else if (allSuccessful && failedSpecialSteps > 0) {
    update.push_back(Colour(kAnalyzeFinalLineField, kColourRed));
    update.push_back(Put(kAnalyzeFinalLineField, SpecialStepsFailedVerdict(failedSpecialSteps)));
  } else if (allSuccessful) {
    update.push_back(Colour(kAnalyzeFinalLineField, kColourRed));
    update.push_back(Put(kAnalyzeFinalLineField, std::string(kOtherAnalysesFailed)));
  } else {
    update.push_back(Colour(kAnalyzeFinalLineField, kColourRed));
    update.push_back(Put(kAnalyzeFinalLineField, std::string(kNotAllAnalysesSuccessful)));
  }
  return update;
}

AnalyzeDialogUpdate AnalyzeProgressTexts::LoadCaseProgress(int loadCase, int iteration, int flag) {
  AnalyzeDialogUpdate update;
  if (runKind_ != kRunKindStandard) return update;
  const std::string caseText = IntegerField(loadCase, "(I4)", 4);
  if (loadCase == 1) {
    update.push_back(Op(AnalyzeDialogOperation::Load));
    update.push_back(Op(AnalyzeDialogOperation::Select));
    update.push_back(Op(AnalyzeDialogOperation::Show));
    update.push_back(State(kAnalyzeViewLogButton, kFieldHidden));
  } else {
    update.push_back(Op(AnalyzeDialogOperation::Select));
  }
  // The message field is blanked before the iteration is looked at, so with a flag other than 1 it
  // stays blank while the iteration shows in the final line.
  update.push_back(Put(kAnalyzeMessageField, " "));
  update.push_back(Colour(kAnalyzeMessageField, kColourBlue));
  if (iteration >= 2) {
    // The trimmed text is copied into a string within this statement, while the joined temporary
    // still exists.
    const std::string secondLine(TrimTrailingBlanks(
        "Calculating.....Soil Movement Loading Iteration " + IterationColumns(iteration)));
    if (flag == 1) {
      update.push_back(
          Put(kAnalyzeMessageField, "Load Case " + caseText + " " + kCrLf + kCrLf + secondLine));
    } else {
      update.push_back(Put(kAnalyzeFinalLineField, secondLine));
    }
    return update;
  }
  // The case number is trimmed here but keeps its four columns in the iteration text above: case 3
  // reads "Load Case 3.....calculating" here and "Load Case    3 " there.
  update.push_back(Put(kAnalyzeMessageField, std::string(" Analysis Summary:") + kCrLf + kCrLf +
                                                 " Load Case " + Trimmed(caseText) +
                                                 ".....calculating"));
  return update;
}

// Selects and shows the dialog without a Load action, unlike LoadCaseProgress for case 1.
AnalyzeDialogUpdate AnalyzeProgressTexts::NonlinearBendingProgress(int loadCase, int iteration,
                                                                   double relativeChange,
                                                                   int limit) {
  const std::string caseText = IntegerField(loadCase, "(I4)", 4);
  AnalyzeDialogUpdate update;
  update.push_back(Op(AnalyzeDialogOperation::Select));
  update.push_back(Op(AnalyzeDialogOperation::Show));
  update.push_back(Colour(kAnalyzeMessageField, kColourBlue));
  if (iteration >= 2) {
    // Iteration 3 of limit 50 with a change of 0.00125 gives "3 of 50  Error = 1.2500E-03" after
    // the opening words.
    bendingSecondLine_ = "Calculating.....Load Step with Nonlinear Bending " +
                         Trimmed(IntegerField(iteration, "(I4)", 4)) + " of " + LimitText(limit) +
                         "  Error = " + Trimmed(IDoubleToString(relativeChange, "(ES12.4)"));
  } else {
    bendingSecondLine_.clear();
  }
  update.push_back(
      Put(kAnalyzeMessageField, "Load Case " + caseText + " " + kCrLf + kCrLf +
                                    std::string(TrimTrailingBlanks(bendingSecondLine_))));
  return update;
}

AnalyzeDialogUpdate AnalyzeProgressTexts::RunningSummary(double maxDisplacement, double loadStage,
                                                         int unitSystem) {
  AnalyzeDialogUpdate update;
  if (runKind_ != kRunKindStandard) return update;
  const bool si = unitSystem == 1;
  // 0.0125 m shows as 12.50000 mm and 0.0254 m as 1.00000 inch. A unit system other than 1 takes
  // the inch branch.
  const double shown = si ? maxDisplacement * 1000.0 : maxDisplacement * 39.37007874;
  // The displacement keeps its 15 columns, so the load stage starts at the same place from one
  // update to the next; the load stage itself is trimmed.
  std::string text = std::string("Running Summary:") + kCrLf +
                     (si ? "Max Displacement (mm)   =" : "Max Displacement (inch)   =") +
                     IDoubleToString(shown, "(F15.5)") + "     " +
                     "Load Stage    =" + Trimmed(IDoubleToString(loadStage, "(ES20.8)"));
  update.push_back(Op(AnalyzeDialogOperation::Select));
  update.push_back(Colour(kAnalyzeFinalLineField, kColourBlue));
  update.push_back(Put(kAnalyzeFinalLineField, std::string(TrimTrailingBlanks(text))));
  return update;
}

namespace {

// The two lines of one code, each a label and a message. The pointers refer to string literals, so
// an entry owns nothing.
struct RemedyText {
  int Code;
  const char* FirstLabel;
  const char* First;
  const char* SecondLabel;
  const char* Second;
};

// Shared by codes 105 and 1051, so a change of wording reaches both.
constexpr const char* kToleranceReason =
    "This may be caused by the insufficient load steps, excessive pile loadings, plastic hinge or other "
    "errors in the input file.";

// Searched with the outcome code. 107 is the success entry, and InputCheckWithRemediesUpdate tests
// for that number to choose the colour, so the two must stay in step.
constexpr RemedyText kOutcomeTexts[] = {
    {105, "Warning:", "Lateral force analysis cannot be completed within the specified tolerance.",
     "Reason:", kToleranceReason},
    {106, "Warning:", "Pile head deflection is larger than the specified allowable deflection.",
     "Reason:", "This may be caused by excessive pile loadings or other errors in the input file."},
    {107, "Analysis:",
     "Lateral force analysis is successfully completed within the specified tolerance.",
     "Results:", "Click OK Button to view analysis results."},
    {108, "Warning:",
     "Applied lateral force and bending moment at the pile head or along the pile shaft are zero.",
     "Solution:", "Non-zero lateral loads must be applied."},
    {109, "Warning:", "Pile Nonlinear Bending Stiffness cannot converge.",
     "Solution:", "Check input pile bending stiffness option."},
    {1051, "Warning:",
     "Lateral force analysis cannot be completed within the specified steps for continuous reduced step size",
     "Reason:", kToleranceReason},
};

// Searched with the check code, separately from the outcomes, so one call can find an entry in
// each table.
constexpr RemedyText kCheckTexts[] = {
    {21, "Warning:", "Only null-material layers are present. Calculation cannot proceed.",
     "Solution:", "Review the soil layer input file data."},
    {22, "Warning:", "The whole pile length is within null-material layers.",
     "Solution:", "Review the pile length and soil layer input file data."},
    {23, "Warning:", "Null-material layers cannot be below the soil/rock layers with strength.",
     "Solution:", "Review the soil layer input file data."},
    {24, "Warning:", "Pile length is greater than the total thickness of the input soil layers.",
     "Solution:", "Review the pile length and soil layer input file data."},
    {25, "Warning:",
     "Soil layer above the water table (Dry) cannot be below the soil layer below the water table (Wet).",
     "Solution:", "Review the watertable input file data."},
    {26, "Warning:",
     "The angle of the sloping ground surface is greater than the effective friction angle of sand layer (Phi).",
     "Solution:",
     "Review the sloping ground input file data and decrease the ground surface angle."},
    {27, "Warning:",
     "The angle of the sloping ground surface is greater than the minimum of (45-Phi/2) and Phi where Phi is "
     "effective friction angle of sand layer.",
     "Solution:",
     "Review the sloping ground input file data and decrease the ground surface angle."},
    {28, "Warning:", "Pile length is less than 2 times pile diameter.",
     "Solution:", "Review and increase the pile length."},
};

// Taking the array by reference lets one function serve both tables with their own lengths. The
// result points into a constant table and stays valid; null means that the code has no text.
template <std::size_t N>
const RemedyText* FindRemedy(const RemedyText (&texts)[N], int code) {
  for (const RemedyText& t : texts)
    if (t.Code == code) return &t;
  return nullptr;
}

// Label, TAB, message, blank-padded to the line's 256 characters.
std::string RemedyLine(const char* label, const char* message) {
  // resize pads a short line and would cut a longer one, so the result has exactly 256 characters,
  // the TAB counting as one.
  std::string line = std::string(label) + '\t' + message;
  line.resize(kLineLength, ' ');
  return line;
}

}  // namespace

AnalyzeDialogUpdate InputCheckWithRemediesUpdate(int checkCode, int outcomeCode,
                                                 AnalyzeMessageLines& lines) {
  AnalyzeDialogUpdate update = {Op(AnalyzeDialogOperation::Load),
                                Op(AnalyzeDialogOperation::Select)};
  AnalyzeDialogAction title = Op(AnalyzeDialogOperation::TitleIcon);
  title.State = 2060;
  update.push_back(title);
  update.push_back(Op(AnalyzeDialogOperation::Show));
  // Both lines start as blanks. If neither code has a text, they are still stored in `lines`, and
  // the field gets a bare CR LF.
  std::string first(kLineLength, ' '), second(kLineLength, ' ');
  AnalyzeDialogAction blank = Put(kAnalyzeFinalLineField, " ");
  blank.Length = 1;
  if (const RemedyText* t = FindRemedy(kOutcomeTexts, outcomeCode)) {
    first = RemedyLine(t->FirstLabel, t->First);
    second = RemedyLine(t->SecondLabel, t->Second);
    // Success leaves the final line as it is; the warnings also overwrite it with a blank.
    if (outcomeCode == 107) {
      update.push_back(Colour(kAnalyzeMessageField, kColourBlue));
    } else {
      update.push_back(Colour(kAnalyzeMessageField, kColourRed));
      update.push_back(blank);
    }
  }
  // Comes after the outcome lookup so that its lines replace the outcome's and its colour action
  // follows in the list. Outcome 107 with check 28 gives blue, then red, and the text of the pile
  // length warning.
  if (const RemedyText* t = FindRemedy(kCheckTexts, checkCode)) {
    first = RemedyLine(t->FirstLabel, t->First);
    second = RemedyLine(t->SecondLabel, t->Second);
    update.push_back(Colour(kAnalyzeMessageField, kColourRed));
    update.push_back(blank);
  }
  // A negative Count is taken as 0. The vector only grows: with Count 3 and three lines it becomes
  // five long and indexes 3 and 4 are filled. Count itself is left unchanged.
  const int n = lines.Count < 0 ? 0 : lines.Count;
  if (static_cast<int>(lines.Lines.size()) < n + 2)
    lines.Lines.resize(static_cast<std::size_t>(n) + 2);
  lines.Lines[static_cast<std::size_t>(n)] = first;
  lines.Lines[static_cast<std::size_t>(n) + 1] = second;
  // The padding is trimmed for display while the stored copies keep it. Both lines together are
  // held to the 256 characters of a single stored line.
  std::string text =
      std::string(TrimTrailingBlanks(first)) + kCrLf + std::string(TrimTrailingBlanks(second));
  if (text.size() > kLineLength) text.resize(kLineLength);
  AnalyzeDialogAction put = Put(kAnalyzeMessageField, text);
  put.Length = kLineLength;
  update.push_back(put);
  update.push_back(State(kAnalyzeProgressBar, 3));
  return update;
}

}  // namespace quelmar
