#pragma once
// Turns what the runs report into kit calls on the "Analyze" dialog (105).
// The program adds what lies outside the dialog (the editing lock, the save
// after "Run Analysis").
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "runs/run_observer.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_texts.h"
#include "runs/ui/held_run_events.h"

namespace quelmar {

class AnalyzeDialogObserver : public RunObserver {
 public:
  explicit AnalyzeDialogObserver(int unitSystem) : unitSystem_(unitSystem) {}
  // The events the polls held go back to the queue when the run is over;
  // what the user did in the dialog meanwhile is dropped.
  ~AnalyzeDialogObserver() override;
  AnalyzeDialogObserver(const AnalyzeDialogObserver&) = delete;
  AnalyzeDialogObserver& operator=(const AnalyzeDialogObserver&) = delete;

  void StartProgress(const RunProgressStart& start) override;
  void ShowHeading(std::string_view text) override;
  void ShowStatus(std::string_view text) override;
  void HighlightStatus() override;
  void ShowVerdict(std::string_view text) override;
  void SetProgress(int value) override;
  void ShowRunSummary(std::span<const RunStatus> statuses) override;
  void ShowRunFailures(std::span<const RunSummaryLine> failures) override;
  void ShowSpecialStepFailures(std::span<const RunSummaryLine> failures, int failedSteps) override;
  void PollEvents() override;
  void RunKindChanged(int runKind) override;
  void Beep() override;
  void ShowMessage(MessageIcon icon, std::string_view title, std::string_view text) override;

  void ShowLoadCaseProgress(int load_case, int iteration, int counter1, int counter2, double value,
                            RunStatus status, int flag) override;
  void ShowNonlinearBendingProgress(int load_case, int iteration, double relative_change,
                                    int limit) override;
  // The largest displacement (m) and load stage of a load-stage loop.
  void ShowRunningSummary(double maxDisplacement, double loadStage);

  // Carries out a list of dialog operations.
  static void Apply(const AnalyzeDialogUpdate& update);

 private:
  std::vector<RunStatus> statuses_;  // of the last summary
  int unitSystem_;
  AnalyzeProgressTexts texts_;
  HeldRunEvents held_{kAnalyzeDialog};
};

}  // namespace quelmar
