#pragma once
// The runs' observer of the program: the "Analyze" dialog (105) driven with
// kit calls, the beep, the editing lock and result commands through the
// main window's hooks, message boxes, and the save after "Run Analysis".
#include <span>
#include <string_view>

#include "app/core/analyze_dialog_texts.h"
#include "runs/run_observer.h"

namespace quelmar {

class AnalyzeObserver : public RunObserver {
 public:
  explicit AnalyzeObserver(int unitSystem) : unitSystem_(unitSystem) {}

  void LoadAnalyzeDialog() override;
  void SelectAnalyzeDialog() override;
  void ShowAnalyzeDialog() override;
  void SetAnalyzeTitle(std::string_view title, int icon) override;
  void SetFieldState(int field, int state) override;
  void SetFieldColour(int field, int textColour, int backgroundColour) override;
  void PutText(int field, std::string_view text) override;
  void SetProgressRange(int low, int high) override;
  void SetProgress(int value) override;
  void ShowRunSummary(std::span<const RunStatus> statuses) override;
  void PollEvents() override;
  void RunKindChanged(int runKind) override;
  void Beep() override;
  void SetInputEditingEnabled(int state) override;
  void ShowMessage(MessageIcon icon, std::string_view title, std::string_view text) override;
  bool SaveProject() override;

  void ShowLoadCaseProgress(int load_case, int iteration, int counter1, int counter2, double value,
                            RunStatus status, int flag) override;
  void ShowNonlinearBendingProgress(int load_case, int iteration, double relative_change,
                                    int limit) override;
  // The largest displacement (m) and load stage of a load-stage loop.
  void ShowRunningSummary(double maxDisplacement, double loadStage);

  // Carries out a list of dialog operations.
  static void Apply(const AnalyzeDialogUpdate& update);

 private:
  int unitSystem_;
  AnalyzeProgressTexts texts_;
};

}  // namespace quelmar
