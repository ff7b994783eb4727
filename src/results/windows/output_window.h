#pragma once
// The results output window: a child window with its own menu, two toolbars
// and a status bar; the result tree and the load-case list on the left, the
// "Plots" and "Table" tabs on the right. Only one is open at a time.
#include <filesystem>
#include <string>

#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"
#include "ui/program_settings.h"

namespace quelmar {

inline constexpr int kOutputMenu = 30005;
inline constexpr int kOutputToolbar = 30105;
inline constexpr int kOutputSummaryToolbar = 30108;
inline constexpr int kResultPlotMenu = 30008;

inline constexpr int kResultTabsPane = 274;
inline constexpr int kResultTabControl = 1743;
inline constexpr int kResultListTabsPane = 262;
inline constexpr int kResultListTabControl = 1555;
inline constexpr int kResultTreePane = 184;
inline constexpr int kResultTree = 1504;
inline constexpr int kOpenSelectedResultsButton = 1152;

// Lasts while the program runs; nothing of it is saved.
struct OutputWindowState {
  int Open = 0;                         // 1 while the window is open
  int Handle = -1;                      // the kit's child handle; -1 before the first opening
  std::string ProgramName = "Quelmar";  // the plot's head line
  std::string ProgramVersion;
};

// The quantity the multiple-load-case plots open with.
struct MultipleLoadCasePlotChoice {
  int Quantity = 1;
};

inline OutputWindowState& OutputWindow(ProgramSettings& s) { return s.Get<OutputWindowState>(); }

inline constexpr const char* kOutputWindowAlreadyOpen =
    "Quelmar Output Window is already open. Please close the output window first.";

// Builds the window, fills the tree, the list and the grid and draws the
// first plot (every load case). The caller has made sure it is closed.
void OpenOutputWindow(DialogContext& ctx);

// "View Analysis Results": refuses while the window is open, else opens it.
DialogOutcome ViewAnalysisResultsCommand(DialogContext& ctx, int);

// An open window's title names `projectFile` (after Save As); nothing
// happens while it is closed.
void RetitleOutputWindow(ProgramSettings& settings, const std::filesystem::path& projectFile);

// Closes the window without saving and leaves the arrow cursor (File "Exit"
// of the window, its close box, and a new or opened project). Nothing
// happens while it is closed.
void CloseOutputWindow(DialogContext& ctx);
DialogOutcome ExitOutputWindowCommand(DialogContext& ctx, int);

// The commands of the plot's context menu and toolbar.
DialogOutcome PlotQuantityCommand(DialogContext& ctx, int quantity);  // 1..11
DialogOutcome CopyResultPlotCommand(DialogContext& ctx, int);
DialogOutcome PrintResultPlotCommand(DialogContext& ctx, int);
// Prints the results grid in landscape, headed by the project's name as
// it was opened.
DialogOutcome PrintResultTableCommand(const std::filesystem::path& openedProject);

// Redraws the plot and refills the grid for the load cases chosen now.
void RedrawResultsPlot(DialogContext& ctx);

// An open window shows the results again as the program now stands: the
// plot (its units, and the project named at its foot) and the grid. Called
// after the unit system changes and after Save As; nothing happens while
// the window is closed. With no load case chosen, only the grid is refilled
// (the plot waits for a choice, and nobody is asked).
void RefreshOutputWindow(DialogContext& ctx);

// The panes: plot (185), load-case list (189), tabs (274), tree (184).
const DialogModule& ResultPlotPaneModule();
const DialogModule& ResultLoadCaseListModule();
const DialogModule& ResultTabsModule();
const DialogModule& ResultTreeModule();

}  // namespace quelmar
