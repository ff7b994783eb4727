#pragma once
// Services of the operating system: folders and paths, documents opened with
// their associated program, programs started without a shell, the registry
// file, dates and times, and the last system error. Paths may use "\" or "/".
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

// The current folder, filled to the text's length (an empty string receives
// it whole).
void IOsDirName(std::string& text);
template <int N>
void IOsDirName(FixedText<N>& text) {
  std::string s(N, ' ');
  IOsDirName(s);
  text = s;
}
// Changes the current folder; false when it cannot (the system's error
// number is then what IOsLastError gives).
bool IOsDirChange(std::string_view path);
// Creates a folder (and the folders above it); true when it exists after.
bool IOsDirMake(std::string_view path);

// The full path of a name resolved against the current folder.
void IOsFullPathname(std::string_view name, std::string& full);
template <int N>
void IOsFullPathname(std::string_view name, FixedText<N>& full) {
  std::string s(N, ' ');
  IOsFullPathname(name, s);
  full = s;
}

// 16: the per-user app-data folder (KIT_APPDATA when set).
void WInfoFilename(int code, std::string& path);
template <int N>
void WInfoFilename(int code, FixedText<N>& path) {
  std::string s(N, ' ');
  WInfoFilename(code, s);
  path = s;
}

// An empty name counts as missing.
bool IOsExists(std::string_view path);
// Whether file names differ by case: yes on Linux.
bool IOsCaseSensitive();

// Open a document, a folder, or a document or web address, with the program
// the desktop associates with it. Quotes around the name are dropped and
// the call returns at once. False when the file is missing, the desktop has
// no program for it or its opener could not be started: no box is shown,
// the caller tells the user. Nothing goes through a shell.
bool IOsOpenDocument(std::string_view path);
bool IOsOpenDir(std::string_view path);
bool WHelpFile(std::string_view pathOrUrl);

// Starts a program without a shell and without waiting: the line is split
// into words at blanks, a double-quoted part being one word. flags 0 visible,
// 1 hidden (the kit starts every program detached; the flag is kept).
void IOsCommand(std::string_view commandLine, int flags = 0);

// Reads value `name` of key `key` from the registry file (registry.ini: one
// section per key path; KIT_REGISTRY names another file; without it the
// file beside the program, then the one in the app-data folder). Returns 0,
// or a negative status when the value is missing (value then blank).
int IOsRegistryGet(std::string_view key, std::string_view name, std::string& value);
template <int N>
int IOsRegistryGet(std::string_view key, std::string_view name, FixedText<N>& value) {
  std::string s(N, ' ');
  int status = IOsRegistryGet(key, name, s);
  value = s;
  return status;
}

// Today's date and the time of day, from the kit's clock.
void IOsDate(int& year, int& month, int& day);
void IOsTime(int& hour, int& minute, int& second);

// The system's last error number, and its text.
int IOsLastError();
void IOsErrorText(int code, std::string& text);

}  // namespace quelmar
