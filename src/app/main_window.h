#pragma once
// The main window: the frame with menu bar 30001 and toolbar 30101, a left
// column of two panes (the section and load-case lists above, the input
// tree below) and the right pane with the model views, toolbar 30102 and a
// status bar of its own; and the enabled states of its commands.
#include "views/3d/ui/model_view_3d_pane.h"  // kModelView3DPane, kModelPicture
#include "views/ground_profile.h"            // kGroundProfilePicture, the page's picture

namespace quelmar {

// Pane dialogs.
inline constexpr int kInputListTabs = 224;      // tab control 1555
inline constexpr int kSectionListPage = 223;    // "Pile"
inline constexpr int kLoadCaseListPage = 228;   // "Load"
inline constexpr int kMainViewTabs = 275;       // tab control 1745
inline constexpr int kGroundProfilePane = 130;  // picture 1031, "Ground Profile"
inline constexpr int kInputListTabControl = 1555;
inline constexpr int kMainViewTabControl = 1745;

// Resources of the main window.
inline constexpr int kMainMenuBar = 30001;
inline constexpr int kMainToolbar = 30101;
inline constexpr int kPaneToolbar = 30102;

// Builds the main window once at start-up, with every editing command off.
void OpenMainWindow();

// The start-up states of the commands (called by OpenMainWindow).
void SetInitialCommandStates();

// 1 switches the model-editing commands on (Lock/Unlock off), 2 switches
// them off (Lock/Unlock on).
void SetInputEditingEnabled(int mode);

// The commands that show results: enabled only while the model holds the
// results of a complete run.
void UpdateResultCommandStates();

}  // namespace quelmar
