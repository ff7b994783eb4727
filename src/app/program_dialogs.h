#pragma once
// The program's dialog modules: every dialog, pane and window the routers
// find by dialog id. A new module adds one line to program_dialogs.cpp.
#include <span>

#include "ui/dialog_module.h"

namespace quelmar {

std::span<const DialogModule* const> ProgramDialogs();

}  // namespace quelmar
