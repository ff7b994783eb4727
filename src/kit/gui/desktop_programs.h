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
// means no program is known, as the opener would wait on it too), takes an
// entry's id as a file name and never as a pattern, and gives the desktop's
// tool five seconds for each question.
#include <string>

namespace quelmar::kit {

// The browsers the opener tries by name on a display when the desktop
// names none for an address.
inline constexpr const char* kDisplayBrowsers[] = {
    "x-www-browser", "firefox",   "iceweasel", "seamonkey",        "mozilla",
    "epiphany",      "konqueror", "chromium",  "chromium-browser", "google-chrome"};

// `file`: a UTF-8 path of an existing file. True as well when the desktop
// cannot be asked (no xdg-mime is installed): the opener then decides.
// False when xdg-mime does not answer in time.
bool DesktopHasProgramFor(const std::string& file);

// `address`: a web address ("https://..."). True when the opener finds a
// program for it as it looks: the desktop's default for the address's
// scheme, a browser the user names in $BROWSER, or, on a display, one of
// the browsers it tries in turn. True as well when no xdg-mime can be asked.
bool DesktopHasProgramForAddress(const std::string& address);

}  // namespace quelmar::kit
