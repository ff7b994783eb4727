#pragma once
// The recent-project list of the start dialog 139 "New Model
// Initialization": list 1712 with "<<Open more files>>" and one row per
// recent project, and field 1713, the folder of the project chosen in it.
// Both are built from the preferences file, read afresh each time.
#include <string>
#include <vector>

#include "app/core/recent_files.h"

namespace quelmar {

inline constexpr int kStartDialog = 139;
inline constexpr int kStartProjectList = 1712;
inline constexpr int kStartFolderField = 1713;
inline constexpr std::string_view kOpenMoreFilesRow = "<<Open more files>>";

struct StartDialogList {
  std::vector<std::string> Rows;  // row 1 "<<Open more files>>", row n + 1 recent project n
  int SelectedRow = 1;
  std::string FolderText;  // field 1713
};

// The contents of list 1712 and field 1713 when the dialog is filled. The
// count is set to 1 before the file is read, so without a preferences file
// the list keeps one numbered row for slot 1. Row n + 1 is the digit n,
// three blanks and the project's file name; a path that cannot be split
// shows whole. The field holds the folder of the most recent project.
StartDialogList FillNewModelDialog(RecentProjects& recent, PreferencesAccess& preferences);

// Field 1713 for the row chosen in list 1712 (1-based; 0 or less when none
// is chosen): the folder of recent project row - 1, read afresh from the
// preferences file; empty for "<<Open more files>>", for no choice and for a
// row beyond the entries the file now holds.
std::string HandleStartListSelection(RecentProjects& recent, PreferencesAccess& preferences,
                                     int selectedRow);

}  // namespace quelmar
