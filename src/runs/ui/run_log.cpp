/*
 * Opens a run's log through OpenWrittenFile, or, when IOsExists does not find it, shows a message
 * naming the path and returns false.
 */
#include "runs/ui/run_log.h"

#include <string>

#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/os_services.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

std::string RunLogMissingMessage(const std::filesystem::path& log) {
  return "The run log file " + KitTextFromPath(log) +
         " was not found. Run the analysis to write it.";
}

bool OpenRunLog(const std::filesystem::path& log, std::string_view title) {
  const std::string name = KitTextFromPath(log);
  if (!IOsExists(name)) {
    WMessageBox(kMessageOk, kMessageInformation, 1, RunLogMissingMessage(log), title);
    return false;
  }
  // From here on the result is whatever OpenWrittenFile reports.
  return OpenWrittenFile(name);
}

}  // namespace quelmar
