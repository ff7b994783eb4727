#include "runs/ui/analyze_dialog_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "model/codes.h"
#include "runs/special_analysis.h"

namespace quelmar {
namespace {

using Op = AnalyzeDialogOperation;

// The last text put into a field by an update, if any.
std::optional<std::string> TextOf(const AnalyzeDialogUpdate& update, int field) {
  std::optional<std::string> text;
  for (const AnalyzeDialogAction& a : update)
    if (a.Operation == Op::PutText && a.Field == field) text = a.Text;
  return text;
}

std::optional<int> StateOf(const AnalyzeDialogUpdate& update, int field) {
  std::optional<int> state;
  for (const AnalyzeDialogAction& a : update)
    if (a.Operation == Op::FieldState && a.Field == field) state = a.State;
  return state;
}

std::optional<int> ColourOf(const AnalyzeDialogUpdate& update, int field) {
  std::optional<int> colour;
  for (const AnalyzeDialogAction& a : update) {
    if (a.Operation == Op::Colour && a.Field == field) {
      EXPECT_EQ(a.BackgroundColour, -1);
      colour = a.TextColour;
    }
  }
  return colour;
}

std::vector<Op> Operations(const AnalyzeDialogUpdate& update) {
  std::vector<Op> ops;
  for (const AnalyzeDialogAction& a : update) ops.push_back(a.Operation);
  return ops;
}

// Lines of the other analyses that state an outcome, as the run gives them.
std::vector<RunSummaryLine> Verdicts(const std::vector<std::string>& texts) {
  std::vector<RunSummaryLine> lines;
  for (const std::string& text : texts) lines.push_back(VerdictLine(text));
  return lines;
}

constexpr int kBlue = 255 * 65536;  // red + 256 green + 65536 blue
constexpr int kRed = 255;

// ---------------------------------------------------------------- summary

TEST(RunSummary, TextsPerStatus) {
  struct Case {
    std::vector<RunStatus> statuses;
    std::string summary;
    bool allSuccessful;
  };
  const Case cases[] = {
      {{107}, " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.", true},
      // 105 + 109 = 2 x 107: the test is per case, not on a sum.
      {{105, 109},
       " Analysis Summary:\r\n\r\n"
       " Load Case 1: Analysis failed to converge within the specified tolerance.\r\n"
       " Load Case 2: Analysis failed to converge due to nonlinear bending stiffness.",
       false},
      {{106, 111, 112},
       " Analysis Summary:\r\n\r\n"
       " Load Case 1: Analysis failed to converge within the specified maximum deflection.\r\n"
       " Load Case 2: Analysis failed to converge due to load advance issue.\r\n"
       " Load Case 3: Analysis failed to converge due to structural instability.",
       false},
      // Codes without a text of their own, "no outcome" among them.
      {{108, 110, 0},
       " Analysis Summary:\r\n\r\n Load Case 1: Analysis failed to converge.\r\n"
       " Load Case 2: Analysis failed to converge.\r\n Load Case 3: Analysis failed to converge.",
       false},
      // No load case: the heading alone, and no case failed.
      {{}, " Analysis Summary:\r\n", true},
  };
  for (const Case& c : cases) {
    const AnalyzeDialogUpdate update = RunSummaryUpdate(c.statuses);
    EXPECT_EQ(TextOf(update, 1225), c.summary);
    EXPECT_EQ(StateOf(update, 1223), 3);             // progress bar hidden
    EXPECT_EQ(StateOf(update, 1032), 1);             // "OK" enabled
    EXPECT_EQ(StateOf(update, 1582), std::nullopt);  // "View Log" untouched
    EXPECT_EQ(ColourOf(update, 1274), c.allSuccessful ? kBlue : kRed);
    EXPECT_EQ(TextOf(update, 1274),
              c.allSuccessful
                  ? "All analyses are successful. Open the output window to view the results."
                  : "Warning: Not all analyses are successful. No results are available for "
                    "viewing.Please check the inputs for the related load cases without "
                    "convergence.");
    EXPECT_EQ(Operations(update).front(), Op::Select);
    EXPECT_EQ(Operations(update)[1], Op::Show);
  }
  EXPECT_EQ(kAllAnalysesSuccessful.size(), 72u);
  EXPECT_EQ(kNotAllAnalysesSuccessful.size(), 150u);
}

// Converged load cases beside an analysis without results: the summary
// names it and the final line is no success.
TEST(RunSummary, OtherFailuresAreNamedAndNoSuccessIsClaimed) {
  const std::vector<RunStatus> converged = {107, 107};
  const std::vector<RunSummaryLine> failures =
      Verdicts({"The pushover analysis failed at every step: it has no result."});
  const AnalyzeDialogUpdate update = RunSummaryUpdate(converged, failures);
  EXPECT_EQ(TextOf(update, 1225),
            " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.\r\n"
            " Load Case 2: Analysis is successful.\r\n"
            " The pushover analysis failed at every step: it has no result.");
  EXPECT_EQ(ColourOf(update, 1274), kRed);
  EXPECT_EQ(TextOf(update, 1274), std::string(kOtherAnalysesFailed));
  // A failed load case keeps its own warning.
  const std::vector<RunStatus> failed = {107, 105};
  EXPECT_EQ(TextOf(RunSummaryUpdate(failed, failures), 1274),
            std::string(kNotAllAnalysesSuccessful));
}

TEST(RunSummary, CaseNumbersStandWithoutLeadingBlanks) {
  const std::vector<RunStatus> statuses(12, 107);
  const std::string text = RunSummaryText(statuses);
  EXPECT_NE(text.find("\r\n Load Case 9: Analysis is successful.\r\n Load Case 10: Analysis"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n Load Case 12: Analysis is successful."));
}

TEST(RunSummary, HundredCasesAreCountedPast2048CharactersButAllJudged) {
  // The heading and its CR LF take 20 characters. A successful line is
  // " Load Case " (11), the number and ": Analysis is successful." (25),
  // each joined by CR LF: 39 characters for cases 1-9, 40 for 10-99. After
  // case 48: 20 + 9 x 39 + 39 x 40 = 1931; the line counting the rest
  // takes 79, the failed case it names 16 and its CR LF: 2028. Case 49 (40
  // more) would overflow. No results are made available, so the count line
  // is the only place that says which case failed.
  std::vector<RunStatus> statuses(100, 107);
  statuses[99] = 105;  // case 100, among those counted
  const AnalyzeDialogUpdate update = RunSummaryUpdate(statuses);
  const std::string text = *TextOf(update, 1225);
  EXPECT_EQ(text.size(), 2028u);
  EXPECT_TRUE(
      text.ends_with("\r\n Load Case 48: Analysis is successful."
                     "\r\n Load Cases 49 to 100 are not listed for lack of room: 51 "
                     "successful, 1 failed (Load Case 100)."))
      << text.substr(1800);
  EXPECT_EQ(ColourOf(update, 1274), kRed);

  // Failed cases among the unlisted ones, scattered or together, are each
  // named; where every unlisted case failed, the range names them.
  struct Row {
    std::vector<std::size_t> failed;  // case numbers
    std::string countLine;
  };
  const std::string room = " are not listed for lack of room: ";
  const Row rows[] = {
      {{60}, " Load Cases 49 to 100" + room + "51 successful, 1 failed (Load Case 60)."},
      {{52, 60, 71, 72},
       " Load Cases 49 to 100" + room +
           "48 successful, 4 failed (Load Cases 52, 60 and 71 to 72)."},
      {{3}, ""},  // listed with its own line
  };
  for (const Row& row : rows) {
    std::vector<RunStatus> mixed(100, 107);
    for (std::size_t c : row.failed) mixed[c - 1] = 105;
    const std::string summary = RunSummaryText(mixed);
    SCOPED_TRACE(summary.substr(1700));
    EXPECT_LE(summary.size(), 2048u);
    if (!row.countLine.empty()) {
      EXPECT_TRUE(summary.ends_with("\r\n" + row.countLine));
    }
    for (std::size_t c : row.failed) {
      const std::string number = std::to_string(c);
      EXPECT_TRUE(summary.find(" Load Case " + number + ": Analysis failed") != std::string::npos ||
                  row.countLine.find(number) != std::string::npos)
          << "case " << c << " is not named";
    }
  }
}

// A long run whose other analyses failed: the failures are not cut off
// behind the load cases. The load cases listed before them are as many as
// fit, the rest counted on one line.
//   heading 20, cases 1-9 39 each, 10-44 40 each: 1771;
//   " Load Cases 45 to 100 are not listed for lack of room: 55 successful,
//   1 failed." 79 + CR LF: 1852; the two failure lines 45 and 129 + CR LF
//   each: 2030. Case 45's line (40 more) would overflow the 2048.
TEST(RunSummary, HundredCasesKeepEveryFailureOfTheOtherAnalyses) {
  std::vector<RunStatus> statuses(100, 107);
  statuses[99] = 105;
  const std::vector<RunSummaryLine> failures = Verdicts(
      {"The pushover analysis: 6 of 15 steps failed.",
       "Pushover steps 10 to 15 (load multiplier 2.0000 to 2.5000): Analysis failed to converge "
       "within the specified maximum deflection."});
  const std::string text = RunSummaryText(statuses, failures);
  EXPECT_EQ(text.size(), 2046u);
  EXPECT_EQ(text.rfind(" Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.\r\n", 0),
            0u);
  EXPECT_TRUE(text.ends_with(
      "\r\n Load Case 44: Analysis is successful."
      "\r\n Load Cases 45 to 100 are not listed for lack of room: 55 successful, 1 failed "
      "(Load Case 100)."
      "\r\n " +
      failures[0].Text + "\r\n " + failures[1].Text))
      << text.substr(1700);
  EXPECT_EQ(text.find(" Load Case 45:"), std::string::npos);

  // The outcome of the unlisted cases, one or several. With its CR LF the
  // line of a successful case takes 39 or 40 characters, of one that failed
  // within the tolerance 75 to 77: under the heading 50 successful cases
  // take 2011, 100 failed ones 7612, 26 failed ones 1987.
  struct Case {
    std::vector<RunStatus> statuses;
    std::size_t failureLength;
    std::string tail;  // the last listed case and the count line
  };
  const std::string tolerance = ": Analysis failed to converge within the specified tolerance.";
  const Case cases[] = {
      {std::vector<RunStatus>(50, 107), 60,
       " Load Case 47: Analysis is successful."
       "\r\n Load Cases 48 to 50 are not listed for lack of room: 3 successful."},
      {std::vector<RunStatus>(100, 105), 40,
       " Load Case 25" + tolerance +
           "\r\n Load Cases 26 to 100 are not listed for lack of room: 75 failed."},
      {std::vector<RunStatus>(26, 105), 59,
       " Load Case 25" + tolerance + "\r\n Load Case 26 is not listed for lack of room: 1 failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statuses.size());
    const std::vector<RunSummaryLine> failure = Verdicts({std::string(c.failureLength, 'x')});
    const std::string shortened = RunSummaryText(c.statuses, failure);
    EXPECT_LE(shortened.size(), 2048u);
    EXPECT_TRUE(shortened.ends_with("\r\n" + c.tail + "\r\n " + failure[0].Text))
        << shortened.substr(1700);
  }

  // Failures that fit after every load case leave the summary as it was.
  const std::vector<RunStatus> twenty(20, 107);
  const std::string fits = RunSummaryText(twenty, failures);
  EXPECT_TRUE(fits.ends_with("\r\n Load Case 20: Analysis is successful.\r\n " + failures[0].Text +
                             "\r\n " + failures[1].Text));
}

// The lines a run gives its summary for a special analysis whose steps
// `first` to `last` of `stepCount` failed, alternately in a soil movement
// that did not settle and out of tolerance, so that each is named alone.
void AddFailedSteps(std::vector<RunSummaryLine>& lines, const std::string& name,
                    const char* stepName, const char* valueName, const char* unit, int stepCount,
                    int first, int last) {
  SpecialAnalysisOutcome outcome;
  outcome.Ran = true;
  outcome.StepCount = stepCount;
  outcome.ValueName = valueName;
  outcome.ValueUnit = unit;
  for (int k = first; k <= last; ++k)
    outcome.Failed.push_back(
        {k, 0.1 * k, k % 2 == 0 ? kRunStatusSoilMovementNotSettled : kRunStatusToleranceNotMet});
  lines.push_back(VerdictLine("The " + name + " analysis: " + std::to_string(last - first + 1) +
                              " of " + std::to_string(stepCount) + " steps failed."));
  const std::vector<RunSummaryLine> steps = FailedStepsSummary(stepName, outcome);
  lines.insert(lines.end(), steps.begin(), steps.end());
}

// Where the soil movement of load cases 1 to `cases` stopped.
void AddSoilMovementStops(std::vector<RunSummaryLine>& lines, int cases) {
  for (int c = 1; c <= cases; ++c)
    lines.push_back(
        SoilMovementLine(c, "Load Case " + std::to_string(c) + ": " +
                                SoilMovementFailureText(30 + c, 500, 0.72, 2.0, kUnitsSI)));
}

// Reads a summary back: within its 2048 characters, every line after the
// heading is one the run gave, whole, or one that counts what was left
// out; every load case's verdict, every outcome of the other analyses,
// every failed step and every soil movement that stopped is there exactly
// once, listed or counted.
void ExpectEveryVerdictListedOrCounted(std::span<const RunStatus> statuses,
                                       std::span<const RunSummaryLine> others,
                                       const std::string& text) {
  EXPECT_LE(text.size(), 2048u);
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end == std::string::npos ? end : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], " Analysis Summary:");
  EXPECT_EQ(lines[1], "");

  std::vector<int> caseSeen(statuses.size(), 0), lineSeen(others.size(), 0);
  std::map<std::string, int> stepsFailed, stepsSeen;
  int soilStops = 0, soilSeen = 0, linesCounted = 0;
  for (const RunSummaryLine& other : others) {
    if (other.Kind == RunSummaryLineKind::FailedSteps) stepsFailed[other.Analysis] += other.Steps;
    if (other.Kind == RunSummaryLineKind::SoilMovement) ++soilStops;
  }
  const std::regex casesCounted(
      R"( Load Cases? (\d+)(?: to (\d+))? (?:is|are) not listed for lack of room: (?:(\d+) successful)?(?:, )?(?:(\d+) failed)?(?: \(Load Cases? ([^)]+)\))?\.)");
  const std::regex stepsCounted(R"( (.+): (\d+) more steps? failed\.)");
  const std::regex stepsUnlisted(
      R"( (.+): (\d+) failed steps? (?:is|are) not listed for lack of room\.)");
  // The failed load cases a count line names ("52, 60 and 71 to 72").
  const auto namedCases = [](std::string text) {
    std::vector<int> cases;
    const std::regex range(R"((\d+)(?: to (\d+))?)");
    for (std::sregex_iterator it(text.begin(), text.end(), range), end; it != end; ++it) {
      const int a = std::stoi((*it)[1]), b = (*it)[2].matched ? std::stoi((*it)[2]) : a;
      for (int c = a; c <= b; ++c) cases.push_back(c);
    }
    return cases;
  };
  std::string lastNamedSteps;  // the analysis whose failed steps the line above names
  const std::regex soilCounted(
      R"( Soil movement of Load Cases? (\d+)(?: to (\d+))? is not listed for lack of room: (?:it|(\d+)) did not settle\.)");
  const std::regex restCounted(R"( (\d+) more lines? (?:is|are) not listed for lack of room\.)");
  for (std::size_t n = 2; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    bool given = false;
    for (std::size_t c = 0; c < statuses.size() && !given; ++c) {
      given = line == " Load Case " + std::to_string(c + 1) + RunStatusText(statuses[c]);
      if (given) ++caseSeen[c];
    }
    for (std::size_t i = 0; i < others.size() && !given; ++i) {
      given = lineSeen[i] == 0 && line == " " + others[i].Text;
      if (!given) continue;
      ++lineSeen[i];
      if (others[i].Kind == RunSummaryLineKind::FailedSteps) {
        stepsSeen[others[i].Analysis] += others[i].Steps;
        // A line the run gave may itself count steps after named ones.
        EXPECT_TRUE(line.find(" more step") == std::string::npos ||
                    lastNamedSteps == others[i].Analysis)
            << "\"more\" with no step named before it: " << line;
        lastNamedSteps = others[i].Analysis;
      } else {
        lastNamedSteps.clear();
      }
      if (others[i].Kind == RunSummaryLineKind::SoilMovement) ++soilSeen;
    }
    if (given) continue;
    const std::string namedAbove = lastNamedSteps;
    lastNamedSteps.clear();
    std::smatch m;
    if (std::regex_match(line, m, casesCounted)) {
      const int first = std::stoi(m[1]), last = m[2].matched ? std::stoi(m[2]) : first;
      int successful = 0, failed = 0;
      for (int c = first; c <= last && c <= static_cast<int>(statuses.size()); ++c) {
        ++caseSeen[static_cast<std::size_t>(c - 1)];
        ++(statuses[static_cast<std::size_t>(c - 1)] == kRunStatusSuccessful ? successful : failed);
      }
      EXPECT_EQ(m[3].matched ? std::stoi(m[3]) : 0, successful) << line;
      EXPECT_EQ(m[4].matched ? std::stoi(m[4]) : 0, failed) << line;
      // Every failed case is named: by the range when all of it failed,
      // else one by one.
      if (successful > 0 && failed > 0) {
        std::vector<int> expected;
        for (int c = first; c <= last && c <= static_cast<int>(statuses.size()); ++c)
          if (statuses[static_cast<std::size_t>(c - 1)] != kRunStatusSuccessful)
            expected.push_back(c);
        EXPECT_TRUE(m[5].matched) << line;
        EXPECT_EQ(namedCases(m[5]), expected) << line;
      }
    } else if (std::regex_match(line, m, stepsCounted)) {
      EXPECT_EQ(namedAbove, m[1].str()) << "\"more\" with no step named before it: " << line;
      stepsSeen[m[1]] += std::stoi(m[2]);
    } else if (std::regex_match(line, m, stepsUnlisted)) {
      stepsSeen[m[1]] += std::stoi(m[2]);
    } else if (std::regex_match(line, m, soilCounted)) {
      soilSeen += m[3].matched ? std::stoi(m[3]) : 1;
    } else if (std::regex_match(line, m, restCounted)) {
      linesCounted += std::stoi(m[1]);
    } else {
      ADD_FAILURE() << "neither a line given whole nor a count: \"" << line << '"';
    }
  }
  for (std::size_t c = 0; c < statuses.size(); ++c) EXPECT_EQ(caseSeen[c], 1) << "case " << c + 1;
  int verdictsLeftOut = 0;
  for (std::size_t i = 0; i < others.size(); ++i)
    if (others[i].Kind == RunSummaryLineKind::Verdict && lineSeen[i] == 0) ++verdictsLeftOut;
  EXPECT_EQ(verdictsLeftOut, linesCounted);
  EXPECT_EQ(stepsSeen, stepsFailed);
  EXPECT_EQ(soilSeen, soilStops);
}

// Whatever the run gives its summary, no line of it is cut and no verdict
// lost: what does not fit is left out whole and counted.
TEST(RunSummary, NoLineIsCutAndEveryVerdictIsListedOrCounted) {
  struct Case {
    const char* name;
    std::vector<RunStatus> statuses;
    std::vector<RunSummaryLine> others = {};
    std::vector<std::string> shown = {};  // lines the summary must hold whole
    std::size_t length = 0;               // when given, the summary's length
  };
  std::vector<Case> cases;

  // Two soil spreads that failed, and four special analyses with 59 failed
  // steps between them, each named on a line of its own: the reasons the
  // load cases failed stay, the steps are partly counted.
  {
    Case c{"two soil spreads, 59 failed steps",
           {kRunStatusSoilMovementNotSettled, kRunStatusSoilMovementNotSettled}};
    AddFailedSteps(c.others, "strength reduction", "Strength reduction",
                   "strength reduction factor", "", 10, 2, 10);
    AddFailedSteps(c.others, "pushover", "Pushover", "load multiplier", "", 25, 6, 25);
    AddFailedSteps(c.others, "pile length variation", "Pile length variation", "pile length", " m",
                   20, 6, 20);
    AddFailedSteps(c.others, "pile-head stiffness matrix", "Pile-head stiffness", "load fraction",
                   "", 20, 6, 20);
    AddSoilMovementStops(c.others, 2);
    c.shown = {" Load Cases 1 to 2 are not listed for lack of room: 2 failed.",
               " " + c.others[c.others.size() - 2].Text, " " + c.others.back().Text};
    int failedSteps = 0;
    for (const RunSummaryLine& line : c.others) failedSteps += line.Steps;
    EXPECT_EQ(failedSteps, 59);
    cases.push_back(std::move(c));
  }
  // A hundred soil spreads that failed, and a pushover: the load cases
  // counted, the soil movements listed as far as they fit and counted on.
  {
    Case c{"a hundred soil spreads", std::vector<RunStatus>(100, kRunStatusSoilMovementNotSettled)};
    AddFailedSteps(c.others, "pushover", "Pushover", "load multiplier", "", 15, 10, 15);
    AddSoilMovementStops(c.others, 100);
    c.shown = {" Load Cases 1 to 100 are not listed for lack of room: 100 failed.",
               " Pushover: 6 failed steps are not listed for lack of room.",
               " " + c.others[7].Text};
    cases.push_back(std::move(c));
  }
  // A hundred load cases alone, and with one that failed among those
  // counted: the count names it.
  cases.push_back({"a hundred load cases", std::vector<RunStatus>(100, kRunStatusSuccessful)});
  {
    Case c{"a hundred load cases, one failed", std::vector<RunStatus>(100, kRunStatusSuccessful)};
    c.statuses[59] = kRunStatusToleranceNotMet;
    c.shown = {
        " Load Cases 49 to 100 are not listed for lack of room: 51 successful, 1 failed "
        "(Load Case 60)."};
    cases.push_back(std::move(c));
  }
  // Outcomes of other analyses that cannot all fit even after every load
  // case is counted: the last are counted as lines.
  cases.push_back({"thirty long outcomes",
                   {kRunStatusSuccessful},
                   Verdicts(std::vector<std::string>(30, std::string(100, 'v'))),
                   {" Load Case 1 is not listed for lack of room: 1 successful."}});
  // Under the heading (20 characters) 50 successful cases take 2011; a line
  // of 34 characters after them, with its CR LF and blank, makes exactly
  // 2048: nothing is left out. One character more and something is.
  {
    Case full{"exactly 2048 characters", std::vector<RunStatus>(50, kRunStatusSuccessful),
              Verdicts({std::string(34, 'x')})};
    full.shown = {" Load Case 50: Analysis is successful.", " " + std::string(34, 'x')};
    full.length = 2048;
    cases.push_back(std::move(full));
    Case over{"2049 characters", std::vector<RunStatus>(50, kRunStatusSuccessful),
              Verdicts({std::string(35, 'x')})};
    over.shown = {" Load Cases 49 to 50 are not listed for lack of room: 2 successful.",
                  " " + std::string(35, 'x')};
    cases.push_back(std::move(over));
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = RunSummaryText(c.statuses, c.others);
    ExpectEveryVerdictListedOrCounted(c.statuses, c.others, text);
    for (const std::string& line : c.shown)
      EXPECT_TRUE(text.find("\r\n" + line + "\r\n") != std::string::npos ||
                  text.ends_with("\r\n" + line))
          << line << "\n"
          << text;
    if (c.length > 0) {
      EXPECT_EQ(text.size(), c.length);
    }
  }
}

// ---------------------------------------------------------------- progress

TEST(AnalyzeProgress, LoadCaseProgressDuringTheStandardRun) {
  AnalyzeProgressTexts texts;
  texts.SetRunKind(1);

  // Case 7, after its nonlinear-bending loop.
  AnalyzeDialogUpdate update = texts.LoadCaseProgress(7, 0, 0);
  EXPECT_EQ(Operations(update),
            (std::vector<Op>{Op::Select, Op::PutText, Op::Colour, Op::PutText}));
  EXPECT_EQ(update[1].Text, " ");
  EXPECT_EQ(ColourOf(update, 1225), kBlue);
  EXPECT_EQ(TextOf(update, 1225), " Analysis Summary:\r\n\r\n Load Case 7.....calculating");
  EXPECT_EQ(TextOf(update, 1274), std::nullopt);

  // Case 1 loads and shows the dialog afresh and hides "View Log".
  update = texts.LoadCaseProgress(1, 0, 1);
  EXPECT_EQ(Operations(update), (std::vector<Op>{Op::Load, Op::Select, Op::Show, Op::FieldState,
                                                 Op::PutText, Op::Colour, Op::PutText}));
  EXPECT_EQ(StateOf(update, 1582), 3);
  EXPECT_EQ(TextOf(update, 1225), " Analysis Summary:\r\n\r\n Load Case 1.....calculating");
}

TEST(AnalyzeProgress, SoilMovementIterations) {
  AnalyzeProgressTexts texts;
  texts.SetRunKind(1);
  // Flag 1: in the message field, the case in four columns, k in three.
  AnalyzeDialogUpdate update = texts.LoadCaseProgress(2, 5, 1);
  EXPECT_EQ(TextOf(update, 1225),
            "Load Case    2 \r\n\r\nCalculating.....Soil Movement Loading Iteration   5");
  // Another flag: the line goes to the final-line field, the message field
  // keeps its blank.
  update = texts.LoadCaseProgress(2, 12, 0);
  EXPECT_EQ(TextOf(update, 1225), " ");
  EXPECT_EQ(TextOf(update, 1274), "Calculating.....Soil Movement Loading Iteration  12");
  // An iteration number of 1000 shows as a number, not as asterisks.
  update = texts.LoadCaseProgress(2, 1000, 1);
  EXPECT_EQ(TextOf(update, 1225),
            "Load Case    2 \r\n\r\nCalculating.....Soil Movement Loading Iteration 1000");
}

TEST(AnalyzeProgress, SpecialAnalysesShowOnlyTheBendingProgress) {
  AnalyzeProgressTexts texts;
  texts.SetRunKind(2);
  EXPECT_TRUE(texts.LoadCaseProgress(1, 0, 0).empty());
  EXPECT_TRUE(texts.RunningSummary(0.01, 1.0, 1).empty());
  EXPECT_EQ(TextOf(texts.NonlinearBendingProgress(1, 3, 0.5, 100), 1225),
            "Load Case    1 \r\n\r\nCalculating.....Load Step with Nonlinear Bending 3 of 100  "
            "Error = 5.0000E-01");
  // Before any run nothing is the standard run either.
  AnalyzeProgressTexts idle;
  EXPECT_TRUE(idle.LoadCaseProgress(1, 0, 0).empty());
}

TEST(AnalyzeProgress, NonlinearBendingProgress) {
  AnalyzeProgressTexts texts;
  texts.SetRunKind(1);
  // 0.00123456 with (ES12.4): 1.2346E-03 (rounded at the fifth digit).
  AnalyzeDialogUpdate update = texts.NonlinearBendingProgress(1, 3, 0.00123456, 1500);
  EXPECT_EQ(Operations(update), (std::vector<Op>{Op::Select, Op::Show, Op::Colour, Op::PutText}));
  EXPECT_EQ(ColourOf(update, 1225), kBlue);
  EXPECT_EQ(TextOf(update, 1225),
            "Load Case    1 \r\n\r\nCalculating.....Load Step with Nonlinear Bending 3 of 1500  "
            "Error = 1.2346E-03");

  // The limit without leading blanks: I1 below 10, I2 to 99, I4 from 100.
  const std::pair<int, const char*> limits[] = {
      {5, "5"}, {50, "50"}, {100, "100"}, {9999, "9999"}, {10000, "****"}};
  for (const auto& [limit, shown] : limits) {
    const std::string text = *TextOf(texts.NonlinearBendingProgress(4, 2, 0.25, limit), 1225);
    EXPECT_EQ(text, std::string("Load Case    4 \r\n\r\nCalculating.....Load Step with Nonlinear "
                                "Bending 2 of ") +
                        shown + "  Error = 2.5000E-01")
        << limit;
  }

  // The first iteration of the next case shows no line of the last one.
  update = texts.NonlinearBendingProgress(5, 1, 0.0, 1500);
  EXPECT_EQ(TextOf(update, 1225), "Load Case    5 \r\n\r\n");
}

TEST(AnalyzeProgress, RunningSummary) {
  AnalyzeProgressTexts texts;
  texts.SetRunKind(1);
  // 0.0123 m = 12.3 mm, right-aligned in fifteen columns; the load stage
  // 0.75 with (ES20.8) is 7.50000000E-01.
  AnalyzeDialogUpdate update = texts.RunningSummary(0.0123, 0.75, 1);
  EXPECT_EQ(ColourOf(update, 1274), kBlue);
  EXPECT_EQ(TextOf(update, 1274),
            "Running Summary:\r\nMax Displacement (mm)   =       12.30000     Load Stage    "
            "=7.50000000E-01");
  // English units: 0.0123 x 39.37007874 = 0.484252 in.
  update = texts.RunningSummary(0.0123, 0.75, 2);
  EXPECT_EQ(TextOf(update, 1274),
            "Running Summary:\r\nMax Displacement (inch)   =        0.48425     Load Stage    "
            "=7.50000000E-01");
}

}  // namespace
}  // namespace quelmar
