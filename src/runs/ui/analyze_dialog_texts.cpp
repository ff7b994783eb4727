#include "runs/ui/analyze_dialog_texts.h"

#include "kit/base/field_states.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

constexpr std::size_t kSummaryLength = 2048;
constexpr std::size_t kLineLength = 256;
constexpr const char* kCrLf = "\r\n";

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

AnalyzeDialogAction Put(int field, std::string text) {
  AnalyzeDialogAction a = Op(AnalyzeDialogOperation::PutText);
  a.Field = field;
  a.Text = std::move(text);
  return a;
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// An integer in a text as wide as its field ("(I4)": four characters, four
// asterisks when it does not fit).
std::string IntegerField(int value, const char* descriptor, int width) {
  return IntegerToString(value, descriptor, width);
}

// An iteration number in three columns; a number too wide for them is
// written whole instead of as asterisks.
std::string IterationColumns(int iteration) {
  std::string text = IntegerField(iteration, "(I3)", 3);
  if (text.find('*') != std::string::npos) text = Trimmed(IntegerToString(iteration, "(I11)"));
  return text;
}

// A limit without leading blanks up to 9999.
std::string LimitText(int limit) {
  if (limit < 10) return Trimmed(IntegerField(limit, "(I1)", 1));
  if (limit <= 99) return Trimmed(IntegerField(limit, "(I2)", 2));
  return Trimmed(IntegerField(limit, "(I4)", 4));
}

// The summary's lines one after the other under its heading, each at most
// 256 characters and without trailing blanks. The text lives in a buffer of
// 2048 characters: with `cut`, what does not fit is cut off.
std::string JoinSummaryLines(std::span<const std::string> lines, bool cut) {
  std::string summary = std::string(" Analysis Summary:") + kCrLf;
  for (std::string line : lines) {
    if (line.size() > kLineLength) line.resize(kLineLength);
    summary =
        std::string(TrimTrailingBlanks(summary)) + kCrLf + std::string(TrimTrailingBlanks(line));
    if (cut && summary.size() > kSummaryLength) summary.resize(kSummaryLength);
  }
  return summary;
}

// The line that stands for the load cases `first` to the last, which are
// not listed one by one, with how many of them succeeded and failed.
std::string UnlistedCasesLine(std::span<const RunStatus> statuses, std::size_t first) {
  int successful = 0;
  int failed = 0;
  for (std::size_t c = first; c < statuses.size(); ++c)
    ++(statuses[c] == kRunStatusSuccessful ? successful : failed);
  const std::string from = std::to_string(first + 1);
  const std::string to = std::to_string(statuses.size());
  std::string line =
      first + 1 == statuses.size()
          ? " Load Case " + to + " is not listed for lack of room: "
          : " Load Cases " + from + " to " + to + " are not listed for lack of room: ";
  if (successful > 0) line += std::to_string(successful) + " successful";
  if (successful > 0 && failed > 0) line += ", ";
  if (failed > 0) line += std::to_string(failed) + " failed";
  return line + ".";
}

}  // namespace

std::string RunSummaryText(std::span<const RunStatus> statuses,
                           std::span<const std::string> failures) {
  std::vector<std::string> cases;
  int c = 0;
  for (const RunStatus status : statuses) {
    ++c;
    cases.push_back(" Load Case " + Trimmed(IntegerField(c, "(I3)", 3)) + RunStatusText(status));
  }
  std::vector<std::string> others;
  for (const std::string& failure : failures) others.push_back(" " + failure);

  std::vector<std::string> lines = cases;
  lines.insert(lines.end(), others.begin(), others.end());
  if (others.empty() || JoinSummaryLines(lines, false).size() <= kSummaryLength)
    return JoinSummaryLines(lines, true);

  // The other analyses' failures would be cut off behind the load cases: the
  // load cases that do not fit before them are counted on one line instead.
  for (std::size_t listed = cases.size(); listed-- > 0;) {
    lines.assign(cases.begin(), cases.begin() + static_cast<std::ptrdiff_t>(listed));
    lines.push_back(UnlistedCasesLine(statuses, listed));
    lines.insert(lines.end(), others.begin(), others.end());
    const std::string summary = JoinSummaryLines(lines, false);
    if (summary.size() <= kSummaryLength) return summary;
  }
  // The failures alone overflow the buffer.
  return JoinSummaryLines(lines, true);
}

std::string SpecialStepsFailedVerdict(int failedSteps) {
  return "Warning: Not all analyses are successful. The load cases converged; " +
         std::to_string(failedSteps) +
         (failedSteps == 1 ? " step of the special analyses failed"
                           : " steps of the special analyses failed") +
         ", named in the analysis summary.";
}

AnalyzeDialogUpdate RunSummaryUpdate(std::span<const RunStatus> statuses,
                                     std::span<const std::string> failures,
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
  update.push_back(Put(kAnalyzeMessageField, " "));
  update.push_back(Colour(kAnalyzeMessageField, kColourBlue));
  if (iteration >= 2) {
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
  update.push_back(Put(kAnalyzeMessageField, std::string(" Analysis Summary:") + kCrLf + kCrLf +
                                                 " Load Case " + Trimmed(caseText) +
                                                 ".....calculating"));
  return update;
}

AnalyzeDialogUpdate AnalyzeProgressTexts::NonlinearBendingProgress(int loadCase, int iteration,
                                                                   double relativeChange,
                                                                   int limit) {
  const std::string caseText = IntegerField(loadCase, "(I4)", 4);
  AnalyzeDialogUpdate update;
  update.push_back(Op(AnalyzeDialogOperation::Select));
  update.push_back(Op(AnalyzeDialogOperation::Show));
  update.push_back(Colour(kAnalyzeMessageField, kColourBlue));
  if (iteration >= 2) {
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
  const double shown = si ? maxDisplacement * 1000.0 : maxDisplacement * 39.37007874;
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

struct RemedyText {
  int Code;
  const char* FirstLabel;
  const char* First;
  const char* SecondLabel;
  const char* Second;
};

constexpr const char* kToleranceReason =
    "This may be caused by the insufficient load steps, excessive pile loadings, plastic hinge or other "
    "errors in the input file.";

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

template <std::size_t N>
const RemedyText* FindRemedy(const RemedyText (&texts)[N], int code) {
  for (const RemedyText& t : texts)
    if (t.Code == code) return &t;
  return nullptr;
}

// Label, TAB, message, blank-padded to the line's 256 characters.
std::string RemedyLine(const char* label, const char* message) {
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
  std::string first(kLineLength, ' '), second(kLineLength, ' ');
  AnalyzeDialogAction blank = Put(kAnalyzeFinalLineField, " ");
  blank.Length = 1;
  if (const RemedyText* t = FindRemedy(kOutcomeTexts, outcomeCode)) {
    first = RemedyLine(t->FirstLabel, t->First);
    second = RemedyLine(t->SecondLabel, t->Second);
    if (outcomeCode == 107) {
      update.push_back(Colour(kAnalyzeMessageField, kColourBlue));
    } else {
      update.push_back(Colour(kAnalyzeMessageField, kColourRed));
      update.push_back(blank);
    }
  }
  if (const RemedyText* t = FindRemedy(kCheckTexts, checkCode)) {
    first = RemedyLine(t->FirstLabel, t->First);
    second = RemedyLine(t->SecondLabel, t->Second);
    update.push_back(Colour(kAnalyzeMessageField, kColourRed));
    update.push_back(blank);
  }
  const int n = lines.Count < 0 ? 0 : lines.Count;
  if (static_cast<int>(lines.Lines.size()) < n + 2)
    lines.Lines.resize(static_cast<std::size_t>(n) + 2);
  lines.Lines[static_cast<std::size_t>(n)] = first;
  lines.Lines[static_cast<std::size_t>(n) + 1] = second;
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
