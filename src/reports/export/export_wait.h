#pragma once
// Starts an export program and follows it to its end under the wait dialog,
// pausing half a second at a time so that windows keep repainting; a program
// still running after the last poll is stopped.
#include <string>
#include <string_view>
#include <vector>

#include "reports/export/core/export_outcome.h"

namespace quelmar {

// The wait dialog, shared with the other short waits of the program.
inline constexpr int kExportWaitDialog = 162;
inline constexpr int kExportWaitText = 1778;

ProgramRun RunProgramAndWait(const std::vector<std::string>& args, std::string_view caption,
                             std::string_view text);

}  // namespace quelmar
