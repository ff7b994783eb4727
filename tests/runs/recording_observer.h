/*
 * Turns each recorded observer call into text appended to one list, which tests then search by
 * kind or by exact line. Counters and copies of the latest summary and failure texts sit beside
 * that list, so a test can check them without parsing lines. Nothing resets the list or the
 * counters between runs, so an observer used for two runs holds the calls of both.
 */
#pragma once
// A run observer for the run tests: every call the runs make, one line each,
// in order, with the last text of each kind at hand.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runs/run_observer.h"

namespace quelmar::runs_test {

struct RecordingObserver : RunObserver {
  std::vector<std::string> calls;
  std::vector<RunStatus> summary;
  std::vector<std::string> failures;
  int beeps = 0;
  int failedSpecialSteps = 0;  // as the last ShowSpecialStepFailures gave it
  int saves = 0;
  // The solver's own progress calls are recorded only when asked.
  bool recordSolverProgress = true;

  void Add(std::string s) { calls.push_back(std::move(s)); }
  void StartProgress(const RunProgressStart& s) override {
    Add("StartProgress " + s.Title + " " + std::to_string(s.Icon) +
        (s.CountsSteps ? " counts" : " no-count") +
        (s.RangeHigh > s.RangeLow
             ? " " + std::to_string(s.RangeLow) + "-" + std::to_string(s.RangeHigh)
             : std::string()));
    // The opening texts are logged in the same form as the later Show calls, so LastText finds
    // them even if the run never changes them.
    Add("Heading " + s.Heading);
    Add("Verdict " + s.Verdict);
    Add("Status " + s.Status);
  }
  void ShowHeading(std::string_view text) override { Add("Heading " + std::string(text)); }
  void ShowStatus(std::string_view text) override { Add("Status " + std::string(text)); }
  void HighlightStatus() override { Add("HighlightStatus"); }
  void ShowVerdict(std::string_view text) override { Add("Verdict " + std::string(text)); }
  void SetProgress(int value) override { Add("SetProgress " + std::to_string(value)); }
  void ShowRunSummary(std::span<const RunStatus> statuses) override {
    summary.assign(statuses.begin(), statuses.end());
    std::string s = "ShowRunSummary";
    for (RunStatus st : statuses) s += " " + std::to_string(st);
    Add(s);
  }
  void ShowRunFailures(std::span<const RunSummaryLine> texts) override {
    // Only the latest call's texts are kept here, while the call list keeps them all. An empty
    // span empties this vector and logs no line.
    failures.clear();
    for (const RunSummaryLine& t : texts) {
      failures.push_back(t.Text);
      Add("ShowRunFailures " + t.Text);
    }
  }
  void ShowSpecialStepFailures(std::span<const RunSummaryLine> texts, int failedSteps) override {
    failedSpecialSteps = failedSteps;
    Add("ShowSpecialStepFailures " + std::to_string(failedSteps));
    // Passing the texts on replaces the failures vector and logs a "ShowRunFailures" line for each
    // text after the line with the count.
    ShowRunFailures(texts);
  }
  void PollEvents() override { Add("PollEvents"); }
  void RunKindChanged(int kind) override { Add("RunKindChanged " + std::to_string(kind)); }
  void Beep() override {
    ++beeps;
    Add("Beep");
  }
  void SetInputEditingEnabled(int state) override {
    Add("SetInputEditingEnabled " + std::to_string(state));
  }
  void ShowMessage(MessageIcon icon, std::string_view title, std::string_view text) override {
    Add("ShowMessage " + std::to_string(static_cast<int>(icon)) + " " + std::string(title) + ": " +
        std::string(text));
  }
  // A fixed date keeps any text built from it the same on every day the tests run.
  std::string DateText() override { return "05 Mar 2024"; }
  bool SaveProject() override {
    ++saves;
    Add("SaveProject");
    // The run is told that the save succeeded, though nothing is written here.
    return true;
  }
  void ShowLoadCaseProgress(int loadCase, int iteration, int, int, double, RunStatus status,
                            int flag) override {
    if (!recordSolverProgress) return;
    Add("ShowLoadCaseProgress " + std::to_string(loadCase) + " " + std::to_string(iteration) + " " +
        std::to_string(status) + " " + std::to_string(flag));
  }
  void ShowNonlinearBendingProgress(int loadCase, int iteration, double, int limit) override {
    if (!recordSolverProgress) return;
    Add("ShowNonlinearBendingProgress " + std::to_string(loadCase) + " " +
        std::to_string(iteration) + " " + std::to_string(limit));
  }

  // The text of the last call of a kind ("Heading", "Status", "Verdict").
  std::string LastText(std::string_view kind) const {
    // The trailing space makes the kind match as a whole word at the start of a line, so "Status"
    // finds "Status Ready" and returns "Ready", but passes over "HighlightStatus".
    const std::string prefix = std::string(kind) + " ";
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return it->substr(prefix.size());
    // An empty result means either that no such call was made or that its last text was empty.
    return {};
  }
  int Count(const std::string& call) const {
    int n = 0;
    // The whole line must be equal: "SetProgress 10" does not count "SetProgress 100".
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

}  // namespace quelmar::runs_test
