#pragma once
// A line of the standard run's closing summary after the load cases' own
// lines, with what it stands for. The summary holds 2048 characters: where
// its lines do not all fit, it leaves some out whole and counts them on a
// line of their own, so it must know which lines may go and what they
// count.
#include <string>
#include <string_view>
#include <utility>

namespace quelmar {

enum class RunSummaryLineKind {
  // An analysis's outcome ("The pushover analysis: 6 of 15 steps failed.",
  // a load-settlement curve without points): always shown.
  Verdict,
  // Failed steps of one special analysis ("Pushover steps 10 to 15 ...");
  // those left out are counted as "Pushover: 12 more steps failed.".
  FailedSteps,
  // Where the soil movement of one load case stopped; those left out are
  // counted with their load cases.
  SoilMovement,
};

struct RunSummaryLine {
  RunSummaryLineKind Kind = RunSummaryLineKind::Verdict;
  std::string Text;
  // FailedSteps: the analysis as its step lines begin ("Pushover") and the
  // number of steps the line stands for.
  std::string Analysis;
  int Steps = 0;
  // SoilMovement: the load case.
  int LoadCase = 0;
};

inline RunSummaryLine VerdictLine(std::string text) {
  RunSummaryLine line;
  line.Text = std::move(text);
  return line;
}

inline RunSummaryLine FailedStepsLine(std::string analysis, int steps, std::string text) {
  RunSummaryLine line;
  line.Kind = RunSummaryLineKind::FailedSteps;
  line.Text = std::move(text);
  line.Analysis = std::move(analysis);
  line.Steps = steps;
  return line;
}

inline RunSummaryLine SoilMovementLine(int loadCase, std::string text) {
  RunSummaryLine line;
  line.Kind = RunSummaryLineKind::SoilMovement;
  line.Text = std::move(text);
  line.LoadCase = loadCase;
  return line;
}

// The line that counts failed steps of `analysis` not named one by one:
// "Pushover: 12 more steps failed.".
std::string MoreStepsFailedText(std::string_view analysis, int steps);

// The line that counts failed steps of `analysis` where none of them is
// named: "Pushover: 12 failed steps are not listed for lack of room.".
std::string UnlistedStepsText(std::string_view analysis, int steps);

}  // namespace quelmar
