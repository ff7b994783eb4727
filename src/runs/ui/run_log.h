#pragma once
// The run log (the ".DAT" or ".SRA" file beside the project) opened with the
// program the desktop gives it, from "View Log" and from "Calculation
// Information".
#include <filesystem>
#include <string>
#include <string_view>

namespace quelmar {

// The message naming a run log that is not there.
std::string RunLogMissingMessage(const std::filesystem::path& log);

// Opens `log`; when it is not there (a project opened without a run, a file
// deleted since), says so in a message titled `title` naming the file and
// opens nothing. True when the file was handed to the desktop.
bool OpenRunLog(const std::filesystem::path& log, std::string_view title);

}  // namespace quelmar
