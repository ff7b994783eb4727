/*
 * Lists the commands and controls that have no action of their own, each with the reason in words.
 * The two tables are constant and are handed out as read-only spans; no message is handled here.
 * The reasons describe behaviour found elsewhere, so an entry has to change together with that
 * behaviour.
 */
#include "app/unrouted_controls.h"

#include "ui/command_ids.h"

namespace quelmar {

namespace {

// Shared by the rows whose control id is 0.
constexpr char kColumnTemplate[] =
    "a column template: its controls only define the columns of a grid";

constexpr char kRunDialogNeverShown[] =
    "dialog 129 \"Run\" is loaded by no command; its \"Display Results\" has no route of its own";
// Shared by the eight rows of dialog 140, so their wording can't drift apart.
constexpr char kAnalysisResultsNeverShown[] =
    "dialog 140 \"Analysis Results\" is shown by no command";
constexpr char kPlotStyleNeverShown[] =
    "dialog 239 \"Plot Style\" is never shown; its colour and OK buttons are those of the plot "
    "selection dialog";

// Each row pairs a command id with its reason.
constexpr UnroutedCommand kUnroutedCommands[] = {
    {kCmdResults3DRotate, "a mode indicator: the right button in the 3D results pane ticks it"},
    {kCmdResults3DPan, "a mode indicator: the left button in the 3D results pane ticks it"},
    {kCmdMomentCurvatureTool,
     "removed from the menu at start-up; the tool's window, its menu and the circular-section "
     "calculator it offers are not part of this program"},
};

// A row holds a dialog id, a control id and the reason. Control 0 stands for the dialog's controls
// as a whole: {114, 0} covers all of dialog 114, while {225, 1556} covers one control.
constexpr DisplayOnlyControl kDisplayOnlyControls[] = {
    {114, 0, kColumnTemplate},
    {153, 0, kColumnTemplate},
    {155, 0, kColumnTemplate},
    {157, 0, kColumnTemplate},
    {167, 0, kColumnTemplate},
    {172, 0, kColumnTemplate},
    {175, 0, kColumnTemplate},
    {195, 0, kColumnTemplate},
    {215, 0, kColumnTemplate},
    {237, 0, kColumnTemplate},
    {238, 0, kColumnTemplate},
    {242, 0, kColumnTemplate},
    {244, 0, kColumnTemplate},
    {291, 0, kColumnTemplate},
    {225, 1556, "the input tree only shows the model: nothing reacts to its items"},
    // Shown by no command: what they hold is reachable only if they ever are.
    {129, 1089, kRunDialogNeverShown},
    {140, 1171, kAnalysisResultsNeverShown},
    {140, 1172, kAnalysisResultsNeverShown},
    {140, 1173, kAnalysisResultsNeverShown},
    {140, 1174, kAnalysisResultsNeverShown},
    {140, 1176, kAnalysisResultsNeverShown},
    {140, 1177, kAnalysisResultsNeverShown},
    {140, 1178, kAnalysisResultsNeverShown},
    {140, 1297, kAnalysisResultsNeverShown},
    {141, 1191, "the older results summary grid (141) is shown by no command"},
    {239, 1610, kPlotStyleNeverShown},
    {239, 1611, kPlotStyleNeverShown},
    {280, 1777, "the progress spin only shows how far the opening has come"},
    {186, 1505,
     "the results table of the output window only shows values: its cells are read-only and "
     "report nothing"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed, and it stays
// valid because the array lasts as long as the program.
std::span<const UnroutedCommand> UnroutedCommands() { return kUnroutedCommands; }
std::span<const DisplayOnlyControl> DisplayOnlyControls() { return kDisplayOnlyControls; }

}  // namespace quelmar
