#pragma once
// The program's one open project and the state around it that outlives a
// single command: the model store, the display units, the run state, the
// paths and the flags the menus and the title follow. GUI code reaches it
// through App(); core routines receive the parts they need as parameters.
#include <memory>

#include "app/core/recent_files.h"
#include "app/load_project.h"

#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/project_paths.h"
#include "model/unit_table.h"
#include "runs/run_observer.h"
#include "ui/program_settings.h"
#include "views/core/model_view_options.h"

namespace quelmar {

// Width and height in pixels of the ground-profile picture when the window
// opened; the reference size of the profile's texts.
struct PictureSize {
  int Width = 0;
  int Height = 0;
};

struct AppState {
  std::unique_ptr<ModelStore> Store = std::make_unique<ModelStore>();
  ProjectPaths Paths;         // the open project's file and the path shown for it
  UnitTable Units;            // the display units of Store->Options.UnitSystem
  RunState Run;               // kept between runs ("View Log", p-multipliers)
  bool ModelChanged = false;  // changed since it was last saved or opened
  bool InputLocked = false;   // "Lock" of the model menu
  // What the ground-profile view shows; kept while the program runs.
  ModelViewDisplayOptions ViewOptions;
  // The records the dialogs and panes keep while the program runs.
  ProgramSettings Settings;
  // The object last picked in the 3D model view (soil layers first).
  int PickedModelObject = 1;
  // The recent-project list of the File menu and the start dialog.
  RecentProjects Recent;
  // Whether a project is in place, and the main window's hooks.
  ProjectSession Session;
  // The right-hand pane: toolbar 30102 and the status bar that reads
  // "Quelmar Input Model". Selected before any change of their states.
  int MainWindowHandle = 2;
  PictureSize ProfileInitialSize;
  // Set when the main window has closed: the event loop ends.
  bool ProgramEnding = false;
};

// The one instance, created on first use. The GUI keeps no other state of
// its own beyond the dialogs' records in Settings.
AppState& App();

// What the program gives a new project beyond the model's own defaults:
// the default line styles of the load cases and the resets of the results
// plots' settings.
NewProjectServices ProgramNewProjectServices();

}  // namespace quelmar
