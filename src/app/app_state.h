#pragma once
// The program's one open project and the state around it that outlives a
// single command: the model store, the display units, the run state, the
// path and the flags the menus and the title follow. GUI code reaches it
// through App(); core routines receive the parts they need as parameters.
#include <memory>

#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/unit_table.h"
#include "runs/run_observer.h"
#include "ui/program_settings.h"
#include "views/core/model_view_options.h"

namespace quelmar {

struct AppState {
  std::unique_ptr<ModelStore> Store = std::make_unique<ModelStore>();
  UnitTable Units;            // the display units of Store->Options.UnitSystem
  RunState Run;               // kept between runs ("View Log", p-multipliers)
  bool ModelChanged = false;  // changed since it was last saved or opened
  bool InputLocked = false;   // "Lock" of the model menu
  // What the ground-profile view shows; kept while the program runs.
  ModelViewDisplayOptions ViewOptions;
  // The records the dialogs and panes keep while the program runs.
  ProgramSettings Settings;
};

// The one instance, created on first use.
AppState& App();

// What the program gives a new project beyond the model's own defaults:
// the default line styles of the load cases and the resets of the results
// plots' settings.
NewProjectServices ProgramNewProjectServices();

}  // namespace quelmar
