#pragma once
// The start dialog 139 "New Model Initialization": shown modeless when no
// project is named on the command line, with the recent projects in list
// 1712 and the folder of the chosen one in field 1713.
namespace quelmar {

inline constexpr int kStartNewButton = 1148;
inline constexpr int kStartOpenButton = 1149;

// Loads, fills and shows the dialog.
void ShowStartDialog();

// Keeps field 1713 in step with the row chosen in list 1712.
void HandleStartListSelection();

// Buttons 1148 "Start a new project" and 1149 "Open an existing project",
// and the close box: true when the button was one of the dialog's.
bool HandleStartDialogButton(int buttonId);

}  // namespace quelmar
