#pragma once
// "Print" of the 3D results window: one page with the view as the window
// shows it, a dark blue frame and a header block with the project's time
// and date, the program name and the result summary.
#include <string>

#include "model/model_store.h"
#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

// The size factor of the header's font by size mode (1 2.0, 2 1.5, 3 1.0,
// 4 0.75, any other 1.5).
double HeaderBlockSizeFactor(int sizeMode);

// The header block's lines: time and date, the program name, an empty line
// and `text` (which brings its own line breaks), joined by CR LF.
std::string ReportHeaderBlockText(const ProjectTitleBlock& title, const std::string& programName,
                                  const std::string& text);

// Draws the frame and the header block over the open page.
void DrawReportHeaderBlock(const ProjectTitleBlock& title, const std::string& programName,
                           const std::string& text, int sizeMode);

void Print3DResults(DialogContext& ctx);
DialogOutcome Print3DResultsCommand(DialogContext& ctx, int);

}  // namespace quelmar
