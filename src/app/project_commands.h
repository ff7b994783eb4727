#pragma once
// The project and run commands of the main window: New, Open, the recent
// projects, Save, Save As, Run Analysis, Lock/Unlock, the unit switch and
// Exit, the start-up opening of a project and the "save changes?" question.
//
// The main window's routers call in here; what has to change in the window
// after an open, a run or an unlock that is not a title, status-bar or
// project-menu matter (the input tree, the editing lock, the result
// commands, the views) goes back out through ProjectWindowHooks, which the
// main window implements.
#include <filesystem>
#include <string>
#include <string_view>

#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

// What the main window brings into line when the project changes.
class ProjectWindowHooks {
 public:
  virtual ~ProjectWindowHooks() = default;
  // 1 editing on, 2 editing off (a project locked with results).
  virtual void SetInputEditingEnabled(int mode) = 0;
  // Rebuilds the input tree from the store in the current display units.
  virtual void RebuildInputTree() = 0;
  // Redraws the ground profile (0: no layer highlighted).
  virtual void DrawGroundProfile(int highlightedLayer) = 0;
  // The list pages, the analysis options, the 3D model view and the
  // right-hand pane after a new or opened project (called once per
  // LoadProject, after the input tree and the ground profile).
  virtual void RefreshModelViews() = 0;
  // Fills the input list pages (the pile sections first) after a new or
  // opened project, before the input tree is rebuilt.
  virtual void FillInputListPages() {}
  // The result commands (output window, result tables, ...) are enabled
  // exactly while `resultsAvailable`; called whenever it may have changed.
  virtual void SetResultCommandsEnabled(bool resultsAvailable) = 0;
  // True while the results output window is open (Lock/Unlock refuses).
  virtual bool OutputWindowOpen() const { return false; }
  // "OK" of the "Analyze" dialog with results available and the output
  // window closed: open the results output window.
  virtual void OpenOutputWindow() {}
  // A new or opened project: the output window closes unsaved first, so it
  // never shows another project's results.
  virtual void CloseOutputWindow() {}
  // The project was saved under a new name: the open output window's
  // title names that file.
  virtual void RetitleOutputWindow(const std::filesystem::path&) {}
  // The unit system changed, or the project was saved under a new name:
  // the open windows of results show them again in the units and with the
  // path now in force.
  virtual void RefreshResultWindows() {}
  // The program is to end (Exit, or the close box after the question):
  // close every window and leave the event loop.
  virtual void EndProgram() = 0;
};

// The hooks to use from now on (not owned; nullptr: none). The kit is told
// from here on which file is the open project, so that no file the user
// names elsewhere replaces it.
void SetProjectWindowHooks(ProjectWindowHooks* hooks);

// The command-table actions of New, New without questions, Open, a recent
// project (argument: its slot 1..9), Save, Save As, Lock/Unlock, the unit
// switch (argument: 1 SI, 2 English) and Exit.
DialogOutcome NewProjectCommand(DialogContext& ctx, int);
DialogOutcome NewProjectQuietCommand(DialogContext& ctx, int);
DialogOutcome OpenProjectCommand(DialogContext& ctx, int);
DialogOutcome OpenRecentProjectCommand(DialogContext& ctx, int slot);
DialogOutcome SaveProjectCommand(DialogContext& ctx, int);
DialogOutcome SaveProjectAsCommand(DialogContext& ctx, int);
DialogOutcome UnlockProjectCommand(DialogContext& ctx, int);
DialogOutcome UnitSystemCommand(DialogContext& ctx, int system);
DialogOutcome ExitCommand(DialogContext& ctx, int);

// Start-up: opens the project named on the command line and returns true;
// with an empty name returns false and changes nothing (the caller shows the
// start dialog). A refused file leaves a new untitled project and returns
// true (the refusal was already shown).
bool StartWithCommandLine(const std::filesystem::path& pathOrEmpty);

// The start dialog's choices: a new default project, and a project file
// (a recent one or one chosen through "<<Open more files>>"). OpenProjectPath
// shows "Not found" for a file that does not exist and returns false then.
void StartNewProject();
bool OpenProjectPath(const std::filesystem::path& path);

// The "save changes?" question, asked before the model is replaced or the
// program ends. True when the caller may go on: nothing changed since the
// last save, the user answered No, or answered Yes and the save succeeded.
// False on Cancel or a failed save.
bool ConfirmDiscardChanges();

// The close box of the main window: asks ConfirmDiscardChanges, then ends
// the program through the hooks. Returns false when the user cancelled.
bool CloseMainWindow();

// The path Save writes ("" for a project without a file), and the project
// path shown in the title and the status bar.
std::filesystem::path ProjectFilePath();
std::filesystem::path OpenedProjectPath();

}  // namespace quelmar
