#include "app/app_state.h"

#include "views/core/load_case_line_styles.h"

namespace quelmar {

AppState& App() {
  static AppState* state = new AppState();  // lives until exit; never destroyed mid-event
  return *state;
}

NewProjectServices ProgramNewProjectServices() {
  NewProjectServices services;
  services.InitLoadCaseLineStyles = InitLoadCaseLineStyles;
  return services;
}

}  // namespace quelmar
