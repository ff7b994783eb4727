#pragma once
// The check every list of dialog modules must pass: each module's template
// loads, every control it declares is in that template, and no two modules
// claim one dialog id. The program's registry test runs it over the whole
// list; a helper adding a module sees here what is wrong with it.
#include <span>
#include <string>
#include <vector>

#include "ui/dialog_module.h"

namespace quelmar {

// One line per fault, naming the module and the dialog; empty when sound.
// Needs the kit started (it builds each template once, off screen).
std::vector<std::string> DialogModuleProblems(std::span<const DialogModule* const> modules);

}  // namespace quelmar
