#include "app/app_state.h"

namespace quelmar {

AppState& App() {
  static AppState* state = new AppState();  // lives until exit; never destroyed mid-event
  return *state;
}

}  // namespace quelmar
