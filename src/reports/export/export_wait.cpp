/*
 * Runs an export program to its end behind a wait dialog, polling it and stopping it when the
 * polls run out.
 */
#include "reports/export/export_wait.h"

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/child_programs.h"

namespace quelmar {

ProgramRun RunProgramAndWait(const std::vector<std::string>& args, std::string_view caption,
                             std::string_view text) {
  ProgramRun run;
  int handle = IOsProgramStart(args, kProgramHidden, run.whyNotStarted);
  // Nothing to release or hide yet: the dialog is loaded only after a successful start.
  if (handle == 0) return run;
  run.started = true;

  WDialogLoad(kExportWaitDialog);
  WDialogSelect(kExportWaitDialog);
  WDialogTitle(caption);
  WDialogShow(3);
  WDialogPutString(kExportWaitText, text);
  // The first poll comes without a pause.
  for (int poll = 0; poll < kExportPolls && IOsProgramRunning(handle); ++poll)
    IOsWait(kExportPollPause);
  // Asked again because the program may have ended during the last pause.
  if (IOsProgramRunning(handle)) {
    IOsProgramStop(handle);
    run.timedOut = true;
  }
  WDialogSelect(kExportWaitDialog);
  WDialogHide();

  // Status and error output are read through the handle, so both come before its release.
  run.exitStatus = IOsProgramExitStatus(handle);
  run.errorOutput = IOsProgramErrorOutput(handle);
  IOsProgramRelease(handle);
  return run;
}

}  // namespace quelmar
