#include "app/analyze_observer.h"

#include "app/app_state.h"
#include "app/load_project.h"
#include "app/project_commands.h"

namespace quelmar {

void AnalyzeObserver::SetInputEditingEnabled(int state) {
  ProjectWindowHooks* hooks = Session().Hooks;
  if (hooks != nullptr) hooks->SetInputEditingEnabled(state);
  ReportResultsAvailable();
}
bool AnalyzeObserver::SaveProject() { return SaveProjectTo(CurrentProjectFilePath()); }

}  // namespace quelmar
