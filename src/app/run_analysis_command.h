#pragma once
// "Run Analysis": refused for a project that is not on disk; otherwise the
// switched-on special analyses, the standard run and the save, with the
// "Analyze" dialog showing progress and summary. And the buttons of that
// dialog.
namespace quelmar {

// Returns true when the runs were started (the project file exists).
bool RunAnalysisCommand();

// "OK" (1032), "View Log" (1582) and the close box (2) of dialog 105; false
// for any other button.
bool HandleAnalyzeDialogButton(int buttonId);

}  // namespace quelmar
