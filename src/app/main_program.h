#pragma once
// The program's start-up and its one event loop.
#include <filesystem>
#include <string>

#include "kit/gui/window_message.h"

namespace quelmar {

// Start-up after the kit is started: the defaults, the main window, the
// project named by `commandLinePath` (empty: the start dialog over a new
// default model) and the event kinds the routers need.
void StartProgram(const std::filesystem::path& commandLinePath);

// Hands one event to the router of its kind. False once the program is to
// end (the main window was closed or Exit chosen).
bool DispatchEvent(int kind, const WindowMessage& msg);

// Start-up, then the loop until the program ends. Returns the exit status.
int RunProgram(const std::filesystem::path& commandLinePath);

// What `quelmar --help` prints.
std::string CommandLineUsage();

}  // namespace quelmar
