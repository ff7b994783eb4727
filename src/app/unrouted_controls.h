#pragma once
// What a user can see but that leads nowhere, by design, each with its
// reason: commands of the menus and toolbars without a row in the command
// table, and controls of the dialog templates that take no event of their
// kind (display-only). A control or command on neither list must have a
// route; the coverage test holds the program to that.
#include <span>

namespace quelmar {

struct UnroutedCommand {
  int Command = 0;
  const char* Reason = "";
};

struct DisplayOnlyControl {
  int Dialog = 0;
  int Control = 0;  // 0: every control of the dialog
  const char* Reason = "";
};

std::span<const UnroutedCommand> UnroutedCommands();
std::span<const DisplayOnlyControl> DisplayOnlyControls();

}  // namespace quelmar
