#pragma once
// Whether the desktop can open a local file with a program. The opener
// (xdg-open) is started without waiting and returns before the program it
// picks has started: when that program is missing, or needs a terminal the
// desktop lacks, nothing opens and nobody is told. So the kit asks first:
// the default program of the file's type, as xdg-mime names it (or as the
// desktop's mimeapps.list names it, when xdg-mime passes over an entry whose
// program is written in quotes), must be installed and startable.
#include <string>

namespace quelmar::kit {

// `file`: a UTF-8 path of an existing file. True as well when the desktop
// cannot be asked (no xdg-mime is installed): the opener then decides.
bool DesktopHasProgramFor(const std::string& file);

}  // namespace quelmar::kit
