#pragma once
// The one table from command to action. A command either opens a dialog
// module (by its dialog id, in a mode) or runs a function that gets the
// dialog context and an argument; both return an outcome the menu router
// carries out like any dialog's. One row per command id: a menu item, its
// context-menu twin and its toolbar button are three short rows.
#include <span>

#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

using CommandAction = DialogOutcome (*)(DialogContext&, int argument);

struct CommandRow {
  int Command = 0;
  int Dialog = 0;  // a module to open, 0 for a function row
  int Mode = 0;    // the mode it opens in
  CommandAction Action = nullptr;
  int Argument = 0;  // handed to Action
};

constexpr CommandRow OpensDialog(int command, int dialog, int mode = 0) {
  return CommandRow{command, dialog, mode, nullptr, 0};
}
constexpr CommandRow Runs(int command, CommandAction action, int argument = 0) {
  return CommandRow{command, 0, 0, action, argument};
}

// The program's rows.
std::span<const CommandRow> ProgramCommands();

// The row of `command` among `rows`, nullptr when it has none.
const CommandRow* FindCommand(std::span<const CommandRow> rows, int command);

}  // namespace quelmar
