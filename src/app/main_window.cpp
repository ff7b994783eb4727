/*
 * Builds the main window from a frame, a left column and a right pane, and switches its menu
 * items, buttons and tabs on and off as the model changes. OpenMainWindow comes first: it creates
 * the windows, stores the right pane's handle in App().MainWindowHandle and applies the start-up
 * states. After that SetInputEditingEnabled follows the input lock, and UpdateResultCommandStates
 * refreshes the results button alone. A state call works on the window or dialog selected before
 * it, so each group of ids stands behind its own select call.
 */
#include "app/main_window.h"

#include <array>
#include <string>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/event_routers.h"
#include "app/program_identity.h"
#include "input/loads/load_case_page.h"
#include "input/pile/section_list_page.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"
#include "views/ground_profile_pane.h"

namespace quelmar {

namespace {

// Three equal bytes, weighted 1, 256 and 65536: 255 in each gives 16777215.
constexpr int kRgbWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kFrameBackground = 239 + 256 * 239 + 65536 * 239;
constexpr int kFrameFlags = 39;  // resizable frame with a status bar and size grip
constexpr int kPaneStyle = 1024;
constexpr int kPaneStyleStatus = 1056;  // with a status bar of its own

// Menu items that are not offered; their commands keep their routes.
constexpr std::array<int, 5> kRemovedMenuItems = {kCmdRunSra, kCmdRunPushover,
                                                  kCmdRunLengthVariation, kCmdInspectPyCurves,
                                                  kCmdMomentCurvatureTool};

// Model-editing commands that follow the input lock (state s): every
// command that changes the input or what its results were made from. The
// CPT Manager's menu item is not among them: while editing is off it opens
// the soundings for viewing only (its toolbar button follows the lock).
constexpr std::array<int, 22> kEditingMenuItems = {kCmdSave,
                                                   kCmdProjectProperties,
                                                   kCmdAnalysisOptions,
                                                   kCmdDefinePileSection,
                                                   kCmdDefineSoilMaterials,
                                                   kCmdDefineSoilLayers,
                                                   kCmdDefineBendingStiffness,
                                                   kCmdDefinePileHeadLoads,
                                                   kCmdDefineSurchargeLoads,
                                                   kCmdDefinePointLoads,
                                                   kCmdDefineLineLoads,
                                                   kCmdDefineDisplacementLoads,
                                                   kCmdDefineStruts,
                                                   kCmdRunAnalysis,
                                                   kCmdAnalysisSetting,
                                                   kCmdDefineSlopeAndBatter,
                                                   kCmdSettlementOption,
                                                   kCmdGroupEffectOption,
                                                   kCmdSraOption,
                                                   kCmdPushoverOption,
                                                   kCmdLengthVariationOption,
                                                   kCmdStiffnessMatrixOption};
// Kept apart from the pane's buttons below because each set needs its own window selected before
// its states are set.
constexpr std::array<int, 11> kEditingFrameButtons = {
    kCmdCptManagerTool,          kCmdSaveTool,
    kCmdRunAnalysisTool,         kCmdProjectPropertiesTool,
    kCmdAnalysisOptionsTool,     kCmdDefineSlopeAndBatterTool,
    kCmdDefinePileSectionTool,   kCmdDefineBendingStiffnessTool,
    kCmdDefineSoilMaterialsTool, kCmdDefineSoilLayersTool,
    kCmdGroupEffectOptionTool};
constexpr std::array<int, 6> kEditingPaneButtons = {
    kCmdDefinePileHeadLoadsTool,     kCmdDefineLineLoadsTool, kCmdDefinePointLoadsTool,
    kCmdDefineDisplacementLoadsTool, kCmdDefineStrutsTool,    kCmdDefineSurchargeLoadsTool};

// Not among the editing buttons, since it follows the results and not the lock: it can be on while
// the input is locked.
constexpr int kViewResultsButton = kCmdViewResultsTool;

// Selects no window itself; the caller must first select the one that owns the ids.
void SetStates(const int* ids, std::size_t n, int state) {
  for (std::size_t i = 0; i < n; ++i) WMenuSetState(ids[i], kMenuEnable, state);
}
template <std::size_t N>
void SetStates(const std::array<int, N>& ids, int state) {
  SetStates(ids.data(), N, state);
}

int DesignApproachSwitch() { return App().Store->DesignApproaches.DesignApproachEnabled; }

// Folds the stored value to the 0 or 1 a menu state takes; a value other than 1, such as 2, counts
// as no results.
int ResultsState() { return App().Store->ResultsAvailable == 1 ? 1 : 0; }

}  // namespace

// The store must already hold a model, as it does in StartProgram, because the start-up states
// read the design approach switch from it.
void OpenMainWindow() {
  // 1366 x 768 on a wide screen, else 80 % of the screen each way.
  int width = 1366;
  int height = 768;
  const int screenWidth = WInfoScreen(1);
  if (screenWidth <= 1365) {
    // Multiplying first keeps the integer division from losing the factor: a 1280 x 720 screen
    // gives 1024 x 576, while 8 / 10 alone would be 0.
    width = 8 * screenWidth / 10;
    height = 8 * WInfoScreen(2) / 10;
  }
  WindowOpen(kFrameFlags, -1, -1, width, height, kMainMenuBar, kMainToolbar, kProgramName,
             kFrameBackground);
  // The frame's status bar: the three parts LoadProject fills, in
  // proportion to the width so that each stays visible.
  const std::array<int, 3> frameParts = {2500, 2500, -1};
  WindowStatusBarParts(3, frameParts);
  // The items can only go once WindowOpen has put the menu bar in place. None of them is named in
  // the state lists above, so later state changes do not address a deleted item.
  for (int id : kRemovedMenuItems) WMenuItemDelete(id);

  // Left column and right pane side by side.
  WDialogLoad(kMainViewTabs);
  int left = 0;
  int right = 0;
  WindowSplit(1, 1500, kPaneStyle, kPaneStyleStatus, 0, kMainViewTabs, left, right);
  WindowSize(2040);

  // Despite the field's name this is the right pane, not the frame, which is kMainWindow.
  // SetInitialCommandStates selects it for the pane's toolbar, so it must be stored before that
  // call.
  App().MainWindowHandle = right;
  SelectWindow(App().MainWindowHandle);
  WMenuToolbar(kPaneToolbar);
  const std::array<int, 3> paneParts = {1, 2499, -1};
  WindowStatusBarParts(3, paneParts);
  WindowOutStatusBar(2, "Quelmar Input Model");

  // The lists above, the input tree below.
  SelectWindow(left);
  WDialogLoad(kInputListTabs);
  WDialogLoad(225);
  int upper = 0;
  int lower = 0;
  WindowSplit(2, -1, kPaneStyle, kPaneStyle, kInputListTabs, 225, upper, lower);

  // Has to follow both splits and the dialog loads, because it selects the list pages, the view
  // tabs and the right pane.
  SetInitialCommandStates();

  WDialogSelect(kModelView3DPane);
  IGrSelect(3, kModelPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  // The colour is set before the clear that uses it, so the model picture starts out white.
  IGrClearColour(kRgbWhite);
  IGrAreaClear();

  WDialogSelect(kGroundProfilePane);
  IGrSelect(3, kGroundProfilePicture);
  // IGrInfo reports on the picture selected just above, so the order matters. The size is taken
  // once, at start-up, and becomes the reference size of the ground profile.
  App().ProfileInitialSize.Width = IGrInfo(4);
  App().ProfileInitialSize.Height = IGrInfo(5);
  DialogContext ctx = ProgramDialogContext();
  SetGroundProfileReferenceSize(ctx, App().ProfileInitialSize.Width,
                                App().ProfileInitialSize.Height);
  SelectWindow(kMainWindow);
}

// Switches off even buttons that do not depend on the lock, such as Save As and Print;
// SetInputEditingEnabled turns those on later. The two view tabs and the model picture come back
// through the RefreshModelViews hook.
void SetInitialCommandStates() {
  SelectWindow(kMainWindow);
  // At start-up the graph commands and Lock/Unlock are off with the editing ones.
  SetStates(std::array<int, 2>{kCmdPrintGraph, kCmdCopyGraph}, 0);
  SetStates(kEditingMenuItems, 0);
  WMenuSetState(kCmdLockUnlock, kMenuEnable, 0);
  const std::array<int, 14> frameButtons = {kCmdLockUnlockTool,
                                            kCmdCptManagerTool,
                                            kCmdSaveTool,
                                            kCmdSaveAsTool,
                                            kCmdPrintGraphTool,
                                            kCmdRunAnalysisTool,
                                            kCmdProjectPropertiesTool,
                                            kCmdAnalysisOptionsTool,
                                            kCmdDefineSlopeAndBatterTool,
                                            kCmdDefinePileSectionTool,
                                            kCmdDefineBendingStiffnessTool,
                                            kCmdDefineSoilMaterialsTool,
                                            kCmdDefineSoilLayersTool,
                                            kCmdGroupEffectOptionTool};
  SetStates(frameButtons, 0);

  SelectWindow(App().MainWindowHandle);
  const std::array<int, 10> paneButtons = {
      kCmdViewResultsTool,          kCmdDefineStrutsTool,     kCmdDefinePileHeadLoadsTool,
      kCmdDefineLineLoadsTool,      kCmdDefinePointLoadsTool, kCmdDefineDisplacementLoadsTool,
      kCmdDefineSurchargeLoadsTool, kCmdDisplaySettingsTool,  kCmdCopyGraphTool,
      kCmdResetView2DTool};
  SetStates(paneButtons, 0);

  WDialogSelect(kSectionListPage);
  WDialogFieldState(1362, 0);
  WDialogFieldState(1364, 0);
  WDialogFieldState(1438, 0);
  WDialogFieldState(kSectionRunButton, 0);
  WDialogSelect(kLoadCaseListPage);
  WDialogFieldState(1579, 0);
  WDialogFieldState(1581, 0);
  WDialogFieldState(kRunFromPaneButton, 0);
  WDialogSelect(kInputListTabs);
  // The section page is brought to the front before the load-case tab goes off, so the disabled
  // tab is not the one showing.
  WDialogSetTab(kInputListTabControl, kSectionListPage);
  WDialogTabState(kInputListTabControl, kLoadCaseListPage, 0);

  SelectWindow(kMainWindow);
  const int design = DesignApproachSwitch() == 1 ? 1 : 0;
  WMenuSetState(kCmdDefineDesignApproach, kMenuEnable, design);
  WMenuSetState(kCmdDefineDesignApproachTool, kMenuEnable, design);

  WDialogSelect(kMainViewTabs);
  WDialogTabState(kMainViewTabControl, kModelView3DPane, 0);
  WDialogTabState(kMainViewTabControl, kGroundProfilePane, 0);
  WDialogSelect(kModelView3DPane);
  WDialogFieldState(kModelPicture, 0);
}

// Changes only the states of the controls. App().InputLocked is not touched here, so the caller
// has to keep it in line with mode.
void SetInputEditingEnabled(int mode) {
  // Mode 1 gives 1 and mode 2 gives 0. No other mode is valid: 0 would give the state 2.
  const int s = 2 - mode;
  SelectWindow(kMainWindow);
  // On in both modes, since printing, copying and saving under another name leave the input
  // unchanged.
  WMenuSetState(kCmdPrintGraph, kMenuEnable, 1);
  WMenuSetState(kCmdCopyGraph, kMenuEnable, 1);
  WMenuSetState(kCmdSaveAs, kMenuEnable, 1);
  SetStates(kEditingMenuItems, s);
  const int lockState = mode == 1 ? 0 : 1;
  WMenuSetState(kCmdLockUnlock, kMenuEnable, lockState);
  WMenuSetState(kCmdLockUnlockTool, kMenuEnable, lockState);
  SetStates(kEditingFrameButtons, s);
  WMenuSetState(kCmdSaveAsTool, kMenuEnable, 1);
  WMenuSetState(kCmdPrintGraphTool, kMenuEnable, 1);

  SelectWindow(App().MainWindowHandle);
  SetStates(kEditingPaneButtons, s);
  WMenuSetState(kCmdDisplaySettingsTool, kMenuEnable, 1);
  WMenuSetState(kCmdCopyGraphTool, kMenuEnable, 1);
  WMenuSetState(kCmdResetView2DTool, kMenuEnable, 1);
  // Results can only be viewed when there are results to view.
  WMenuSetState(kViewResultsButton, kMenuEnable, ResultsState());

  // "Add", "Delete" and "Edit" of the pile page: off while locked, else by the section count.
  SetPileSectionListEditing(*App().Store, mode != 1);
  WDialogSelect(kLoadCaseListPage);
  WDialogFieldState(1579, s);
  WDialogFieldState(1581, s);
  WDialogFieldState(kRunFromPaneButton, s);  // "Run" follows "Run Analysis"
  WDialogSelect(kInputListTabs);
  // Done in both modes, so a change of the lock always brings the section page back to the front.
  WDialogSetTab(kInputListTabControl, kSectionListPage);
  WDialogTabState(kInputListTabControl, kLoadCaseListPage, s);

  SelectWindow(kMainWindow);
  // Needs both the switch and editing: switch 1 gives 1 in mode 1 and 0 in mode 2, and any other
  // switch value gives 0. That is why the command is not in kEditingMenuItems.
  const int design = DesignApproachSwitch() == 1 ? s : 0;
  WMenuSetState(kCmdDefineDesignApproach, kMenuEnable, design);
  WMenuSetState(kCmdDefineDesignApproachTool, kMenuEnable, design);
}

// For results that come or go while the lock stays as it is. The state is read from the store and
// not passed in, so ResultsAvailable must be up to date before the call.
void UpdateResultCommandStates() {
  SelectWindow(App().MainWindowHandle);
  WMenuSetState(kViewResultsButton, kMenuEnable, ResultsState());
  SelectWindow(kMainWindow);
}

}  // namespace quelmar
