#pragma once
// Programs started from an argument list and followed to their end: the
// start gives a handle, through which the caller asks whether the program
// still runs, how it ended and what it wrote to its error output, and can
// stop it. Nothing goes through a shell and no name is searched for: the
// first word is the program's full path, every other word one argument.
// Standard input and output are the null device; the error output is kept
// (its first 64 KB).
#include <string>
#include <vector>

namespace quelmar {

// Flags of IOsProgramStart†: 0 shown, 1 hidden (no window of its own; the
// kit's programs have none on this platform, the flag is kept).
inline constexpr int kProgramHidden = 1;

// Starts args[0] with args[1..] as its arguments. Returns a handle above 0,
// or 0 when the program could not be started (no arguments, a path without
// a folder, a missing or not executable file); `why` then gets the reason
// (Windows-1252 text), else it is emptied.
int IOsProgramStart(const std::vector<std::string>& args, int flags, std::string& why);

// Whether the program of the handle still runs (false for an unknown handle).
bool IOsProgramRunning(int handle);

// Its exit status once it ended by itself; -1 while it runs, after a crash
// or a stop, or for an unknown handle.
int IOsProgramExitStatus(int handle);

// What it wrote to its error output so far (Windows-1252 text).
std::string IOsProgramErrorOutput(int handle);

// Stops it (and waits for it to go); nothing when it has ended.
void IOsProgramStop(int handle);

// Forgets the handle, stopping the program first if it still runs.
void IOsProgramRelease(int handle);

// The folder of the running program's executable (Windows-1252 text); the
// program's helpers are started from there.
std::string IOsProgramFolder();

// The folder that was current when the program was loaded, before any
// window opened; it never changes.
std::string IOsStartupFolder();

}  // namespace quelmar
