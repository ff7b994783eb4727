#pragma once
// "Run Analysis": refused for a project that is not on disk; otherwise the
// switched-on special analyses, the standard run and the save, with the
// "Analyze" dialog (105) showing progress and summary. And that dialog as a
// module: "OK" (1032), "View Log" (1582) and the close box.
#include "ui/dialog_module.h"

namespace quelmar {

// The command-table action of "Run Analysis" and its toolbar twin.
DialogOutcome RunAnalysisCommand(DialogContext& ctx, int);

const DialogModule& AnalyzeDialog();

}  // namespace quelmar
