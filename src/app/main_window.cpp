#include "app/main_window.h"

#include <array>
#include <string>

#include "app/app_state.h"
#include "app/program_identity.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"

namespace quelmar {

int MainWindowHandle = 2;
PictureSize ProfileInitialSize;

namespace {

constexpr int kRgbWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kFrameBackground = 239 + 256 * 239 + 65536 * 239;
constexpr int kFrameFlags = 39;       // resizable frame with a status bar and size grip
constexpr int kPaneStyle = 1024;
constexpr int kPaneStyleStatus = 1056;  // with a status bar of its own

// Menu items that are not offered; their commands keep their routes.
constexpr std::array<int, 5> kRemovedMenuItems = {40146, 40149, 40152, 40046, 40200};

// Model-editing commands that follow the input lock (state s).
constexpr std::array<int, 15> kEditingMenuItems = {40040, 40030, 40005, 40049, 40087,
                                                   40007, 40018, 40008, 40069, 40058,
                                                   40062, 40064, 40073, 40026, 40147};
constexpr std::array<int, 11> kEditingFrameButtons = {40137, 40117, 40108, 40106, 40113, 40109,
                                                      40138, 40123, 40124, 40111, 40121};
constexpr std::array<int, 6> kEditingPaneButtons = {40112, 40125, 40126, 40129, 40128, 40130};

constexpr int kViewResultsButton = 40103;

void SetStates(const int* ids, std::size_t n, int state) {
  for (std::size_t i = 0; i < n; ++i) WMenuSetState(ids[i], kMenuEnable, state);
}
template <std::size_t N>
void SetStates(const std::array<int, N>& ids, int state) {
  SetStates(ids.data(), N, state);
}

int DesignApproachSwitch() { return App().Store->DesignApproaches.DesignApproachEnabled; }

int ResultsState() { return App().Store->ResultsAvailable == 1 ? 1 : 0; }

}  // namespace

void OpenMainWindow() {
  // 1366 x 768 on a wide screen, else 80 % of the screen each way.
  int width = 1366;
  int height = 768;
  const int screenWidth = WInfoScreen(1);
  if (screenWidth <= 1365) {
    width = 8 * screenWidth / 10;
    height = 8 * WInfoScreen(2) / 10;
  }
  WindowOpen(kFrameFlags, -1, -1, width, height, kMainMenuBar, kMainToolbar, kProgramName,
             kFrameBackground);
  // The frame's status bar: the three parts LoadProject fills, in
  // proportion to the width so that each stays visible.
  const std::array<int, 3> frameParts = {2500, 2500, -1};
  WindowStatusBarParts(3, frameParts);
  for (int id : kRemovedMenuItems) WMenuItemDelete(id);

  // Left column and right pane side by side.
  WDialogLoad(kMainViewTabs);
  int left = 0;
  int right = 0;
  WindowSplit(1, 1500, kPaneStyle, kPaneStyleStatus, 0, kMainViewTabs, left, right);
  WindowSize(2040);

  MainWindowHandle = right;
  SelectWindow(MainWindowHandle);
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

  SetInitialCommandStates();

  WDialogSelect(kModelView3DPane);
  IGrSelect(3, kModelPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kRgbWhite);
  IGrAreaClear();

  WDialogSelect(kGroundProfilePane);
  IGrSelect(3, kGroundProfilePicture);
  ProfileInitialSize.Width = IGrInfo(4);
  ProfileInitialSize.Height = IGrInfo(5);
  SelectWindow(kMainWindow);
}

void SetInitialCommandStates() {
  SelectWindow(kMainWindow);
  const std::array<int, 18> menuItems = {40042, 40044, 40040, 40030, 40005, 40049,
                                         40087, 40007, 40018, 40008, 40069, 40058,
                                         40062, 40064, 40073, 40026, 40147, 40078};
  SetStates(menuItems, 0);
  const std::array<int, 14> frameButtons = {40127, 40137, 40117, 40116, 40119, 40108, 40106,
                                            40113, 40109, 40138, 40123, 40124, 40111, 40121};
  SetStates(frameButtons, 0);

  SelectWindow(MainWindowHandle);
  const std::array<int, 10> paneButtons = {40103, 40128, 40112, 40125, 40126,
                                           40129, 40130, 40102, 40107, 40184};
  SetStates(paneButtons, 0);

  WDialogSelect(kSectionListPage);
  WDialogFieldState(1362, 0);
  WDialogFieldState(1364, 0);
  WDialogFieldState(1438, 0);
  WDialogSelect(kLoadCaseListPage);
  WDialogFieldState(1579, 0);
  WDialogFieldState(1581, 0);
  WDialogSelect(kInputListTabs);
  WDialogSetTab(kInputListTabControl, kSectionListPage);
  WDialogTabState(kInputListTabControl, kLoadCaseListPage, 0);

  SelectWindow(kMainWindow);
  const int design = DesignApproachSwitch() == 1 ? 1 : 0;
  WMenuSetState(40157, kMenuEnable, design);
  WMenuSetState(40181, kMenuEnable, design);

  WDialogSelect(kMainViewTabs);
  WDialogTabState(kMainViewTabControl, kModelView3DPane, 0);
  WDialogTabState(kMainViewTabControl, kGroundProfilePane, 0);
  WDialogSelect(kModelView3DPane);
  WDialogFieldState(kModelPicture, 0);
}

void SetInputEditingEnabled(int mode) {
  const int s = 2 - mode;
  SelectWindow(kMainWindow);
  WMenuSetState(40042, kMenuEnable, 1);
  WMenuSetState(40044, kMenuEnable, 1);
  WMenuSetState(40045, kMenuEnable, 1);
  SetStates(kEditingMenuItems, s);
  const int lockState = mode == 1 ? 0 : 1;
  WMenuSetState(40078, kMenuEnable, lockState);
  WMenuSetState(40127, kMenuEnable, lockState);
  SetStates(kEditingFrameButtons, s);
  WMenuSetState(40116, kMenuEnable, 1);
  WMenuSetState(40119, kMenuEnable, 1);

  SelectWindow(MainWindowHandle);
  SetStates(kEditingPaneButtons, s);
  WMenuSetState(40102, kMenuEnable, 1);
  WMenuSetState(40107, kMenuEnable, 1);
  WMenuSetState(40184, kMenuEnable, 1);
  // Results can only be viewed when there are results to view.
  WMenuSetState(kViewResultsButton, kMenuEnable, ResultsState());

  WDialogSelect(kSectionListPage);
  WDialogFieldState(1362, s);
  WDialogFieldState(1438, s);
  WDialogSelect(kLoadCaseListPage);
  WDialogFieldState(1579, s);
  WDialogFieldState(1581, s);
  WDialogSelect(kInputListTabs);
  WDialogSetTab(kInputListTabControl, kSectionListPage);
  WDialogTabState(kInputListTabControl, kLoadCaseListPage, s);

  SelectWindow(kMainWindow);
  const int design = DesignApproachSwitch() == 1 ? s : 0;
  WMenuSetState(40157, kMenuEnable, design);
  WMenuSetState(40181, kMenuEnable, design);
}

void UpdateResultCommandStates() {
  SelectWindow(MainWindowHandle);
  WMenuSetState(kViewResultsButton, kMenuEnable, ResultsState());
  SelectWindow(kMainWindow);
}

}  // namespace quelmar
