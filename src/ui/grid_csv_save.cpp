/*
 * Takes one save from the chooser to the opened file, returning false at the first step that
 * yields no file.
 */
#include "ui/grid_csv_save.h"

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/gui/os_services.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

namespace {

constexpr int kCsvFlags = kFileSave | kFileAskOverwrite | kFileFollowFolder | kFileAppendExt;

}  // namespace

bool SaveGridAsCsv(int dialog, int grid, std::string& lastName) {
  std::string name = lastName;
  WSelectFile("CSV file|*.CSV|", kCsvFlags, name, "Save file");
  if (WInfoDialog(15) != 1) return false;
  const std::string file(TrimBlanks(name));
  if (file.empty()) return false;
  // Stored before the write, so a failed save still offers this name next time; a cancelled
  // chooser or blank name leaves it unchanged.
  lastName = file;
  WDialogSelect(dialog);
  // Discards an earlier error, so the check below sees only that of WGridSave.
  InfoError();
  WGridSave(grid, file, 2);
  if (InfoError() != 0) {
    WMessageBox(kMessageOk, kMessageExclamation, 1,
                "The file\r\n" + file +
                    "\r\ncould not be written: the folder may not exist, or the file may be open "
                    "in another program or write-protected.",
                "Save to CSV File");
    return false;
  }
  // The result is ignored because the file is already written, and OpenWrittenFile reports its own
  // failure.
  OpenWrittenFile(file);
  return true;
}

}  // namespace quelmar
