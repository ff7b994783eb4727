#pragma once
// "View Output File" of the results output window, and the report in an
// editor window (a routine no command reaches).
#include <string_view>

#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

// The program's switch between opening the written report (0) and printing
// it (1); the command sets it to 0 before every call.
struct TextReportSettings {
  int PrintFlag = 0;
};

// Writes the text report beside the project file, then opens it with the
// program the desktop associates with it, or prints it when the switch is
// 1. A refusal or failure is shown in a message box and nothing is opened.
void WriteAndShowTextReport(DialogContext& ctx, std::string_view programName);

// The command: the switch to 0, then the report.
DialogOutcome ViewOutputFile(DialogContext& ctx, std::string_view programName);

// Opens a child window with the report in the kit's editor; its handle, or
// 0 when there are no results to report.
int ShowTextReportInEditor(DialogContext& ctx);

}  // namespace quelmar
