/*
 * Keeps the list of recent projects in step with the preferences file and derives the File menu's
 * items from it. ReadRecentFiles fills the slots and recomputes the count; AddRecentFile reads
 * first if that has not happened yet, reorders the slots and has WriteRecentFiles replace the
 * file. The menu and path helpers leave the list untouched.
 */
#include "app/core/recent_files.h"

#include "ui/command_ids.h"
#include "kit/base/min_max.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// The reference binds only to an array of exactly nine, so a command table of another size fails
// to compile.
constexpr const int (&kRecentFileCommands)[kRecentFileSlots] = kCmdRecentFiles;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b, bool caseSensitive) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (caseSensitive ? a[i] != b[i] : LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The slot 1..9 that a key names ("prev1".."prev9" in any letter case), 0
// for any other key.
int SlotOfKey(std::string_view key) {
  key = TrimBlanks(key);
  // Guards the substr and key[4] below; "prev10", with six characters, is rejected here, while
  // "Prev3" gives 3.
  if (key.size() != 5) return 0;
  if (!SameText(key.substr(0, 4), "prev", false)) return 0;
  const char digit = key[4];
  if (digit < '1' || digit > '9') return 0;
  return digit - '0';
}

std::string KeyOfSlot(int slot) { return "Prev" + std::to_string(slot); }

int HighestNonBlankSlot(const RecentProjects& recent) {
  // Scanning downwards tolerates gaps: with only slots 1 and 4 filled the result is 4, and slots 2
  // and 3 count as blank entries.
  for (int n = kRecentFileSlots; n >= 1; --n)
    if (!recent.RecentFileList(n).IsBlank()) return n;
  return 0;
}

}  // namespace

void ReadRecentFiles(RecentProjects& recent, PreferencesAccess& preferences) {
  // Set before the file is opened, so a missing file also counts as read and AddRecentFile does
  // not try again.
  recent.ReadFromFile = true;
  const int handle = preferences.Open(kRecentFilesFolder, kRecentFilesBase, kPreferencesRead);
  if (handle == -1) {
    // No file (a fresh profile): the count covers what the list holds, so
    // a blank slot never shows as an entry.
    recent.RecentFileCount = HighestNonBlankSlot(recent);
    return;
  }
  while (true) {
    std::string key, value;
    // End of file and a read error both stop the loop; slots filled so far are kept.
    if (preferences.GetString(handle, key, value) != 0) break;
    const int slot = SlotOfKey(key);
    if (slot != 0)
      recent.RecentFileList(slot) = TrimBlanks(value);  // whole: a cut path names another file
  }
  recent.RecentFileCount = HighestNonBlankSlot(recent);
  preferences.Close(handle);
}

void WriteRecentFiles(const RecentProjects& recent, PreferencesAccess& preferences) {
  const int handle = preferences.Open(kRecentFilesFolder, kRecentFilesBase, kPreferencesReplace);
  if (handle == -1) return;
  // Unused slots are written as bare keys, because a later read does not clear the list and relies
  // on them to blank old slots.
  for (int n = 1; n <= kRecentFileSlots; ++n) {
    const std::string_view path =
        n <= recent.RecentFileCount ? TrimBlanks(recent.RecentFileList(n).View()) : "";
    preferences.PutString(handle, KeyOfSlot(n), path);
  }
  preferences.Close(handle);
}

bool AddRecentFile(RecentProjects& recent, PreferencesAccess& preferences, std::string_view path,
                   bool caseSensitiveNames) {
  // The text is copied before any slot changes, so the path may itself be a view into the list.
  const RecentPath entry(TrimBlanks(path));
  if (entry.IsBlank()) return false;
  if (!recent.ReadFromFile) ReadRecentFiles(recent, preferences);
  auto& list = recent.RecentFileList;
  int& count = recent.RecentFileCount;
  // A count from outside 0..9 must not index beyond the list.
  count = TakeSmaller(TakeLarger(count, 0), kRecentFileSlots);

  // Adding B to A, B, C closes the gap to A, C with a count of 2; the shift and insertion below
  // then give B, A, C with a count of 3.
  for (int k = 1; k <= count; ++k) {
    if (!SameText(TrimBlanks(list(k).View()), entry.View(), caseSensitiveNames)) continue;
    for (int m = k; m < count; ++m) list(m) = list(m + 1);
    --count;
    break;
  }
  // Runs from the last slot down, so each entry is copied before it is overwritten.
  for (int m = kRecentFileSlots; m >= 2; --m) list(m) = list(m - 1);
  list(1) = entry;
  count = TakeSmaller(count + 1, kRecentFileSlots);
  WriteRecentFiles(recent, preferences);
  return true;
}

int RecentFileCommandId(int slot) {
  if (slot < 1 || slot > kRecentFileSlots) return 0;
  return kRecentFileCommands[slot - 1];
}

int RecentFileSlotOfCommand(int commandId) {
  for (int n = 1; n <= kRecentFileSlots; ++n)
    if (kRecentFileCommands[n - 1] == commandId) return n;
  return 0;
}

std::vector<RecentFileMenuItem> RecentFilesMenuItems(const RecentProjects& recent) {
  std::vector<RecentFileMenuItem> items;
  const int count = TakeSmaller(recent.RecentFileCount, kRecentFileSlots);
  for (int n = 1; n <= count; ++n) {
    // Doubled, "&" shows as itself instead of marking a mnemonic.
    std::string path;
    for (const char c : TrimTrailingBlanks(recent.RecentFileList(n).View())) {
      path += c;
      if (c == '&') path += '&';
    }
    // The limit applies after the ampersands are doubled and excludes the slot prefix.
    if (path.size() > static_cast<std::size_t>(kRecentPathLength)) path.resize(kRecentPathLength);
    items.push_back({RecentFileCommandId(n), "&" + std::to_string(n) + " " + path});
  }
  return items;
}

bool SplitPathAndGetFileDate(std::string_view path, std::string& fileName, std::string& folder) {
  // For "C:\a\b.prj" the cut is 4, giving the name "b.prj" and the folder "C:\a".
  const std::size_t cut = path.find_last_of("\\/");
  // Position 1, 2 or 3 counted from 1: "C:\name" stays whole.
  if (cut == std::string_view::npos || cut < 3) return false;
  fileName = std::string(TrimTrailingBlanks(path.substr(cut + 1)));
  folder = std::string(path.substr(0, cut));
  return true;
}

}  // namespace quelmar
