#pragma once
// The recent projects: the last nine project files opened or saved under a
// new name, kept in memory, in the user's preferences file "RecentFiles.cfg"
// (folder "Quelmar", keys Prev1 to Prev9) and shown as the nine numbered
// items of the File menu's "Recent Files" popup.
//
// The preferences file is reached through PreferencesAccess, which the GUI
// kit's preferences routines implement; nothing here touches a window. The
// caller adds a path only once the project was read or written: a file that
// was refused never becomes an entry.
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/table.h"
#include "kit/base/trim_text.h"

namespace quelmar {

inline constexpr int kRecentFileSlots = 9;
// The longest path a File-menu item shows (the item opens the whole path).
inline constexpr int kRecentPathLength = 256;
inline constexpr std::string_view kRecentFilesFolder = "Quelmar";
inline constexpr std::string_view kRecentFilesBase = "RecentFiles";

// Modes of PreferencesAccess::Open (the kit's codes).
inline constexpr int kPreferencesRead = 0;     // an existing file, read only
inline constexpr int kPreferencesReplace = 1;  // any existing file replaced, write only

// A recent project's path, held whole: a path cut to a fixed length would
// open, or save over, another file.
struct RecentPath {
  std::string Text;
  RecentPath() = default;
  RecentPath(std::string_view text) : Text(text) {}
  RecentPath& operator=(std::string_view text) {
    Text = std::string(text);
    return *this;
  }
  std::string_view View() const { return Text; }
  std::string Trimmed() const { return std::string(TrimBlanks(Text)); }
  bool IsBlank() const { return TrimBlanks(Text).empty(); }
};

struct RecentProjects {
  // Slot 1 the most recent; slots above the count keep what they held.
  Table1<RecentPath, kRecentFileSlots> RecentFileList;
  // Slots in use, 0..9; after a read the highest non-blank slot.
  int RecentFileCount = 0;
  // The preferences file was read into the list at least once; until then
  // an added path would replace the whole list on disk.
  bool ReadFromFile = false;
};

// The kit's preferences file, one key and value a line.
class PreferencesAccess {
 public:
  virtual ~PreferencesAccess() = default;
  // The file <app data>/<folder>/<base>.cfg, its folder created when
  // missing; the handle, or -1 when it cannot be opened.
  virtual int Open(std::string_view folder, std::string_view base, int mode) = 0;
  // The next line as its key (first word, at most 12 characters, lower
  // case) and value (the rest without leading blanks). Returns 0, or
  // non-zero at the end of the file or on an error.
  virtual int GetString(int handle, std::string& key, std::string& value) = 0;
  // Writes the key alone when the value is blank, else the key, a blank and
  // the value without blanks around it.
  virtual void PutString(int handle, std::string_view key, std::string_view value) = 0;
  virtual void Close(int handle) = 0;
};

// Refreshes the list from the preferences file. A file that cannot be
// opened leaves list and count as they were. Keys "prev1".."prev9" (any
// letter case) fill their slots, a later line winning and a bare key
// blanking its slot; other keys are skipped.
void ReadRecentFiles(RecentProjects& recent, PreferencesAccess& preferences);

// Rewrites the file: nine lines Prev1..Prev9, each with its path while the
// slot is in use, bare otherwise. A file that cannot be created is not
// written and nothing is reported.
void WriteRecentFiles(const RecentProjects& recent, PreferencesAccess& preferences);

// Puts `path` at the top of the list: the first equal entry is removed, the
// others move down one place, the ninth drops off; then the file is
// rewritten. A list that was never read from the file is read first, so
// the entries of earlier runs are kept. Paths are equal ignoring letter case unless the system's
// file names are case-sensitive. A blank path is no project: nothing changes and false is returned.
bool AddRecentFile(RecentProjects& recent, PreferencesAccess& preferences, std::string_view path,
                   bool caseSensitiveNames);

// File-menu command of slot 1..9, and the slot of a command (0: none).
int RecentFileCommandId(int slot);
int RecentFileSlotOfCommand(int commandId);

struct RecentFileMenuItem {
  int CommandId = 0;
  std::string Text;  // "&<slot> <path>", each "&" of the path doubled
};

// The items that show slots 1 to the count, each to be given its text and
// enabled; items above the count are left as they are. The menu shows what
// the file holds, so the caller reads the list first.
std::vector<RecentFileMenuItem> RecentFilesMenuItems(const RecentProjects& recent);

// Splits `path` at its last folder separator (a backslash, or the slash of
// this system's paths) into the file name after it, up to its last
// non-blank character, and the folder before it. When there is no
// separator, or it stands at position 1, 2 or 3 (a drive's root folder),
// the outputs are left unchanged and false is returned. The file date that
// the name speaks of is not needed by any caller and is not read.
bool SplitPathAndGetFileDate(std::string_view path, std::string& fileName, std::string& folder);

}  // namespace quelmar
