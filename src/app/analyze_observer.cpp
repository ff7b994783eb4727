#include "app/analyze_observer.h"

#include "app/app_state.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "results/plots/core/result_quantity.h"

namespace quelmar {

void AnalyzeObserver::SetInputEditingEnabled(int state) {
  ProjectWindowHooks* hooks = Session().Hooks;
  if (hooks != nullptr) hooks->SetInputEditingEnabled(state);
  ReportResultsAvailable();
}
bool AnalyzeObserver::SaveProject() {
  // The file keeps the chart levels of the results it keeps: saved before
  // they were made, a reopened project drew every result chart empty.
  AppState& app = App();
  if (app.Store->ResultsAvailable == 1) ComputeResultAxisLevels(*app.Store, app.Units);
  return SaveProjectTo(CurrentProjectFilePath());
}

}  // namespace quelmar
