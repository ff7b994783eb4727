#pragma once
// The 3D results window: a child window with the control column (dialog
// 253: quantity, load case, result summary) on the left and the 3D view
// (dialog 252, picture 1656) with toolbar 30107 on the right. One at a time.
#include <string>

#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"
#include "ui/program_settings.h"
#include "views/3d/results_scene_3d.h"

namespace quelmar {

inline constexpr int kResults3dPane = 252;
inline constexpr int kResults3dPicture = 1656;
inline constexpr int kResults3dControls = 253;
inline constexpr int kResults3dLoadCaseCombo = 1658;
inline constexpr int kResults3dSummaryField = 1654;
inline constexpr int kResults3dToolbar = 30107;
// The quantity radio buttons in the order of their codes 1..8.
inline constexpr int kResults3dQuantityRadios[kResults3dQuantityCount] = {1175, 1177, 1176, 1171,
                                                                          1172, 1173, 1657, 1178};

inline constexpr const char* kResults3dWindowAlreadyOpen =
    "Quelmar 3D Output Window is already open. Please close the output window first.";

struct Results3dWindowState {
  int Open = 0;
  int Handle = -1;     // the child window
  int PaneHandle = 0;  // the pane holding the toolbar (Rotate and Pan ticks)
  int Quantity = 1;    // 1..8
  int PanModeOn = 0;
  int RotateModeOn = 0;
  int LastX = 0;
  int LastY = 0;
  Results3dScene Scene;                 // of the last build
  std::string ProgramName = "Quelmar";  // the printed header's second line
};

inline Results3dWindowState& Results3dWindow(ProgramSettings& s) {
  return s.Get<Results3dWindowState>();
}

// The load case chosen in combo 1658 (1 when none).
int Results3dLoadCase(DialogContext& ctx);

// Builds the scene of the chosen quantity and load case and writes the
// summary field.
void BuildResults3dSceneNow(DialogContext& ctx);
// Draws the view and its labels into picture 1656 (or the page of an open
// hard copy), building the scene first when the model view's replaced it.
void RenderResults3dView(DialogContext& ctx);
// The same view and labels drawn into the current graphics target and area
// (a printed page).
void DrawResults3dViewHere(DialogContext& ctx);

void OpenResults3dWindow(DialogContext& ctx);
// Closes the window when it is open (its close box; a project or unlock
// that clears the results).
void CloseResults3dWindow(DialogContext& ctx);

// Commands: "View 3D Analysis Results" (while the window is open it says so
// and brings the window to the front; without results it does nothing),
// "2D View" and "3D View".
DialogOutcome ViewResults3dCommand(DialogContext& ctx, int);
DialogOutcome Results3dView2dCommand(DialogContext& ctx, int);
DialogOutcome Results3dView3dCommand(DialogContext& ctx, int);

const DialogModule& Results3DPane();
const DialogModule& Results3dControlPane();

}  // namespace quelmar
