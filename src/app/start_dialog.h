#pragma once
// The start dialog 139 "New Model Initialization": shown modeless when no
// project is named on the command line, with the recent projects in list
// 1712 and the folder of the chosen one in field 1713. The list's rules are
// in app/core/start_dialog_list.h.
#include "app/core/start_dialog_list.h"  // kStartDialog, kStartProjectList, kStartFolderField
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kStartNewButton = 1148;   // "Start a new project"
inline constexpr int kStartOpenButton = 1149;  // "Open an existing project"
inline constexpr int kStartNoticeField = 1152;
inline constexpr int kStartNameVersionField = 1180;

const DialogModule& StartDialog();

}  // namespace quelmar
