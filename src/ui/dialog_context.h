#pragma once
// What a dialog works on. The router builds it from the program's state for
// every call; a dialog never reaches for that state itself.
#include <filesystem>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "runs/run_observer.h"
#include "ui/program_settings.h"
#include "views/core/model_view_options.h"

namespace quelmar {

struct DialogContext {
  ModelStore& Store;
  const UnitTable& Units;                // display units of Store.Options.UnitSystem
  ModelViewDisplayOptions& ViewOptions;  // what the ground profile and 3D view show
  ProgramSettings& Settings;             // per-dialog records that outlive a dialog
  RunState& Run;                         // the last run (log path, node p-multipliers)
  bool InputLocked = false;              // "Lock" of the model menu
  std::filesystem::path ProjectPath;     // empty for an untitled project
  int MainWindow = 0;                    // handle of the main window (parent of child windows)
  int EventKind = 0;          // the kit's kind of the event being routed (kEventMousePress,
                              // kEventMouseRelease, kEventMouseMove, kEventExpose, ...)
  int PickedModelObject = 1;  // the object last picked in the 3D model view
  bool ModelLoaded = true;    // a project (new or opened) is in place
  std::filesystem::path OpenedProjectPath;  // the path shown for the project (status bar, plots)
};

}  // namespace quelmar
