#pragma once
// Making a project the current one (a new default project or a project
// file) and bringing the main window into line with it; the project paths,
// the recent projects and the save of the current project that the File
// commands share.
#include <filesystem>
#include <string>
#include <string_view>

#include "model/project_paths.h"

namespace quelmar {

class ProjectWindowHooks;

// The paths themselves are App().Paths: the file Save writes (empty for a
// project without a file) and the path shown in the title and the status
// bar.
struct ProjectSession {
  bool ModelLoaded = false;  // a project (new or opened) is in place
  ProjectWindowHooks* Hooks = nullptr;
  // The file this program last read or wrote, and how it was then: a save
  // over it asks first when it has changed since.
  std::filesystem::path StampedFile;
  ProjectFileStamp Stamp;
};

ProjectSession& Session();

const std::filesystem::path& CurrentProjectFilePath();
const std::filesystem::path& CurrentOpenedProjectPath();

inline constexpr int kLoadNewProject = 1;
inline constexpr int kLoadProjectFile = 0;

// Mode 1: a new default project (the paths stay as they were). Any other
// mode: opens `path`. A file that is refused (its message shown) leaves a
// new untitled project without a path, and is not added to the recent
// list. Returns false for a refused file.
// The path is made absolute first (links are not resolved).
bool LoadProject(int mode, const std::filesystem::path& path);

// The two forms of the main window's title: "Quelmar  -  <path>" and
// "Quelmar  -  [<path>]".
void SetProjectTitle(const std::filesystem::path& path);
void SetBracketedProjectTitle(const std::filesystem::path& path);
// Part 3 of the status bar: the project path.
void ShowProjectPathInStatusBar(const std::filesystem::path& path);

// Writes the current project to `path`; a failure is reported in a stop box
// that names the file and the reason, and false is returned. An empty path
// is never written. A good save clears App().ModelChanged. When the file
// was changed on disk since the project was read from it or saved to it
// (another instance of the program, another program), the user is asked
// first ("Warning", Yes/No); No writes nothing and returns false.
// A file whose mode marks it read-only (FileModeDeniesWriting) is not
// replaced: the box names it read-only and points to Save As.
bool SaveProjectTo(const std::filesystem::path& path);

inline constexpr std::string_view kReadOnlyProjectFileReason =
    "The file is read-only; it was left as it was.";

// Puts `path` at the top of the recent list (and its file), then shows the
// list in the File menu.
void AddRecentProject(const std::filesystem::path& path);
void UpdateRecentFilesMenu();

// Tells the hooks (when there are any) whether results are available.
void ReportResultsAvailable();

}  // namespace quelmar
