#include <array>

#include "app/about_box.h"
#include "app/event_routers.h"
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
    default:
      // The input dialogs, views and result windows bring their own
      // commands.
      return;
  }
}

}  // namespace quelmar
