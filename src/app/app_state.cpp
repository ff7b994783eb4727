/*
 * Creates the single AppState on the first App() call and bundles two callbacks for new projects,
 * one of which looks that state up only when called.
 */
#include "app/app_state.h"

#include "results/plots/core/plot_settings.h"
#include "views/core/load_case_line_styles.h"

namespace quelmar {

AppState& App() {
  static AppState* state = new AppState();  // lives until exit; never destroyed mid-event
  return *state;
}

NewProjectServices ProgramNewProjectServices() {
  NewProjectServices services;
  services.InitLoadCaseLineStyles = InitLoadCaseLineStyles;
  services.ResetResultsPlotSettings = [] { ResetResultsPlotSettings(App().Settings); };
  return services;
}

}  // namespace quelmar
