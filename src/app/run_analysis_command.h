#pragma once
// "Run Analysis": refused for a project that is not on disk; otherwise the
// switched-on special analyses, the standard run and the save, with the
// "Analyze" dialog (105) showing progress and summary. And that dialog as a
// module: "OK" (1032), "View Log" (1582) and the close box.
#include "ui/dialog_module.h"

namespace quelmar {

// The command-table action of "Run Analysis" and its toolbar twin.
DialogOutcome RunAnalysisCommand(DialogContext& ctx, int);
// The single special analyses, whose menu items are removed at start-up:
// the one analysis of `kind` (1 strength reduction, 2 pushover, 3 pile
// length variation), without the saved-project test, the standard run or
// the save.
DialogOutcome RunSpecialAnalysisAloneCommand(DialogContext& ctx, int kind);

const DialogModule& AnalyzeDialog();

}  // namespace quelmar
