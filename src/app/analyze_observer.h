#pragma once
// The runs' observer of the program: the "Analyze" dialog from src/runs/ui,
// plus the editing lock and result commands through the main window's
// hooks and the save after "Run Analysis".
#include "runs/ui/analyze_dialog_observer.h"

namespace quelmar {

class AnalyzeObserver : public AnalyzeDialogObserver {
 public:
  using AnalyzeDialogObserver::AnalyzeDialogObserver;

  void SetInputEditingEnabled(int state) override;
  bool SaveProject() override;
};

}  // namespace quelmar
