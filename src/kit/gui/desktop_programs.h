#pragma once
// Whether the desktop can open a local file with a program. The opener
// (xdg-open) is started without waiting and returns before the program it
// picks has started: when that program is missing, or needs a terminal the
// desktop lacks, nothing opens and nobody is told. So the kit asks first:
// the default program of the file's type, as xdg-mime names it (or as the
// desktop's mimeapps.list names it, when xdg-mime passes over an entry whose
// program is written in quotes), must be installed and startable. The
// check does not wait on what it reads: it reads only small regular files
// (a list the desktop's tool would wait on, a pipe or a file of megabytes,
// means no program is known, as the opener would wait on it too), and takes
// an entry's id as a file name and never as a pattern. The desktop's tool
// is waited for while it works, however slow a busy machine makes it; one
// that waits on something else is given up on, and then the check cannot
// tell: a slow tool says nothing about the program.
#include <string>

#include "kit/gui/tool_wait.h"

namespace quelmar::kit {

// The browsers the opener tries by name on a display when the desktop
// names none for an address.
inline constexpr const char* kDisplayBrowsers[] = {
    "x-www-browser", "firefox",   "iceweasel", "seamonkey",        "mozilla",
    "epiphany",      "konqueror", "chromium",  "chromium-browser", "google-chrome"};

// What the desktop says of a file or an address: a program opens it, none
// does (the opener would start nothing, or would wait for ever on its
// lists), or it could not tell (no xdg-mime to ask, or xdg-mime gave no
// answer), when the opener decides alone.
enum class DesktopAnswer { kProgram, kNoProgram, kCouldNotTell };

// `file`: a UTF-8 path of an existing file.
DesktopAnswer DesktopProgramFor(const std::string& file, const ToolWait& wait = {});

// `address`: a web address ("https://..."). A program when the opener finds
// one as it looks: the desktop's default for the address's scheme, a
// browser the user names in $BROWSER, or, on a display, one of the browsers
// it tries in turn.
DesktopAnswer DesktopProgramForAddress(const std::string& address, const ToolWait& wait = {});

}  // namespace quelmar::kit
