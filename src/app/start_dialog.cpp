/*
 * Runs the start dialog as a module: Open fills and shows it, Field follows the list selection,
 * and Button starts a project, opens one or closes the dialog. The handlers keep no selection of
 * their own but read the row back from the list control when they need it. The dialog calls take
 * no dialog id and act on the selected dialog, so each handler selects one before using them.
 */
#include "app/start_dialog.h"

#include <string>

#include "app/kit_preferences.h"
#include "app/main_window.h"
#include "app/program_identity.h"
#include "app/project_commands.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/windows.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr std::string_view kProjectFilter = "Quelmar file (*.kvx)|*.kvx|";

void ClearModelPicture() {
  WDialogSelect(kModelView3DPane);
  IGrSelect(3, kModelPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  // One byte per colour, all at 255, gives 16777215, which is white.
  IGrClearColour(255 + 256 * 255 + 65536 * 255);
  IGrAreaClear();
}

// Row 2 and up name recent projects, one slot lower: row 2 is slot 1. Row 1, or a row left at 0,
// goes to the file chooser.
void OpenFromStartDialog() {
  WDialogSelect(kStartDialog);
  int row = 0;
  WDialogGetMenu(kStartProjectList, row);
  std::string path;
  if (row >= 2) {
    RecentProjects& recent = ProgramRecentProjects();
    // A row beyond the last slot does nothing and leaves the dialog up.
    if (row - 1 > kRecentFileSlots) return;
    path = std::string(recent.RecentFileList(row - 1).Trimmed());
  } else {
    std::string name;
    WSelectFile(kProjectFilter, kFileFollowFolder + kFileAppendExt, name, "Open file");
    if (WInfoDialog(15) != 1) return;
    // Only the outer blanks go, so a name with blanks inside stays whole; a name of nothing but
    // blanks ends the command.
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    if (first == std::string::npos) return;
    path = name.substr(first, last - first + 1);
  }
  // The dialog stays up when the project cannot be opened, so the user can
  // choose again.
  if (!OpenProjectPath(PathFromKitText(path))) return;
  // Selected again because loading a project may have left another dialog selected, and the hide
  // would then hit that one.
  WDialogSelect(kStartDialog);
  WDialogHide();
  SelectWindow(kMainWindow);
}

DialogOutcome Open(DialogContext&, int) {
  WDialogLoad(kStartDialog);
  WDialogSelect(kStartDialog);
  WDialogTitle(kProgramIcon);
  WDialogPutString(kStartNoticeField, kProgramNotice);
  WDialogPutString(kStartNameVersionField,
                   std::string(kProgramName) + " " + std::string(kProgramVersion));
  KitPreferences preferences;
  const StartDialogList list = FillNewModelDialog(ProgramRecentProjects(), preferences);
  WDialogPutMenu(kStartProjectList, list.Rows, static_cast<int>(list.Rows.size()),
                 list.SelectedRow);
  WDialogPutString(kStartFolderField, list.FolderText);
  WDialogShow(kDialogModeless);
  return DialogOutcome::Done();
}

// Keeps field 1713 in step with the row chosen in list 1712.
DialogOutcome Field(DialogContext&, const WindowMessage& msg) {
  // Changes in other fields are left unhandled.
  if (msg.value2 != kStartProjectList) return DialogOutcome::NotHandled();
  WDialogSelect(kStartDialog);
  int row = 0;
  WDialogGetMenu(kStartProjectList, row);
  KitPreferences preferences;
  const std::string folder = HandleStartListSelection(ProgramRecentProjects(), preferences, row);
  WDialogSelect(kStartDialog);
  WDialogPutString(kStartFolderField, folder);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  switch (msg.value1) {
    case kStartNewButton:
      // Hidden before the project is created, unlike the open path: StartNewProject returns no
      // result that could call for keeping the dialog up.
      WDialogSelect(kStartDialog);
      WDialogHide();
      StartNewProject();
      SelectWindow(kMainWindow);
      return DialogOutcome::Done();
    case kStartOpenButton: OpenFromStartDialog(); return DialogOutcome::Done();
    case kCloseBox:
      WDialogSelect(kStartDialog);
      WDialogHide();
      ClearModelPicture();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

// The module is built on the first call and lives until the program ends, so the reference stays
// valid.
const DialogModule& StartDialog() {
  static const DialogModule module{
      .Dialog = kStartDialog,
      .Name = "New Model Initialization",
      .Controls = {kStartNewButton, kStartOpenButton, kStartNoticeField, kStartNameVersionField,
                   kStartProjectList, kStartFolderField},
      .Open = Open,
      .Button = Button,
      .Field = Field,
  };
  return module;
}

}  // namespace quelmar
