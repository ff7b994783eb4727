#include <array>

#include "app/about_box.h"
#include "app/event_routers.h"
#include "app/ground_profile_commands.h"
#include "app/main_window.h"
#include "app/project_commands.h"

namespace quelmar {

namespace {

constexpr int kFirstCommand = 40001;
constexpr int kLastCommand = 40210;

}  // namespace

void HandleMenuCommand(const WindowMessage& msg) {
  const int id = msg.value1;
  if (id < kFirstCommand || id > kLastCommand) return;
  // New, Open, the recent projects, Save, Save As, Run Analysis,
  // Lock/Unlock, the unit switch and Exit.
  if (HandleProjectCommand(id)) return;
  switch (id) {
    case 40063:
    case 40090:
      ShowAboutBox();
      return;
    // The ground-profile view: its commands stand in the File menu, in the
    // view's context menu and on the pane's toolbar.
    case 40044:
    case 40077:
    case 40107:
      CopyGroundProfileToClipboard(MainWindowHandle);
      return;
    case 40042:
    case 40094:
    case 40119:
      PrintGroundProfile();
      return;
    case 40074:
    case 40102:
      OpenGroundProfileDisplayOptions();
      return;
    default:
      // The input dialogs, views and result windows bring their own
      // commands.
      return;
  }
}

}  // namespace quelmar
