/*
 * Builds the start dialog's project rows and finds the folder for a chosen row. Both entry points
 * reread the preferences file into the shared RecentProjects and split its paths again, so no
 * split result is kept between calls. They agree on the numbering: row 1 is fixed and project n
 * stands in row n + 1.
 */
#include "app/core/start_dialog_list.h"

#include "kit/base/min_max.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

struct RecentEntry {
  std::string FileName;
  std::string Folder;
};

// Splits slots 1 to the count; a path without a usable separator keeps an
// empty folder and shows whole as its name.
std::vector<RecentEntry> SplitEntries(const RecentProjects& recent) {
  std::vector<RecentEntry> entries;
  const int count = TakeSmaller(recent.RecentFileCount, kRecentFileSlots);
  for (int n = 1; n <= count; ++n) {
    const std::string_view path = recent.RecentFileList(n).View();
    RecentEntry entry;
    if (!SplitPathAndGetFileDate(path, entry.FileName, entry.Folder))
      entry.FileName = std::string(TrimBlanks(path));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

StartDialogList FillNewModelDialog(RecentProjects& recent, PreferencesAccess& preferences) {
  recent.RecentFileCount = 1;
  ReadRecentFiles(recent, preferences);
  StartDialogList list;
  list.Rows.emplace_back(kOpenMoreFilesRow);
  const std::vector<RecentEntry> entries = SplitEntries(recent);
  for (std::size_t i = 0; i < entries.size(); ++i)
    list.Rows.push_back(std::to_string(i + 1) + "   " +
                        std::string(TrimBlanks(entries[i].FileName)));
  list.SelectedRow = 1;
  // With no entries front() would be undefined, so the folder text stays empty.
  if (!entries.empty()) list.FolderText = std::string(TrimBlanks(entries.front().Folder));
  return list;
}

std::string HandleStartListSelection(RecentProjects& recent, PreferencesAccess& preferences,
                                     int selectedRow) {
  recent.RecentFileCount = 1;
  ReadRecentFiles(recent, preferences);
  const std::vector<RecentEntry> entries = SplitEntries(recent);
  // Row 3 means project 2, held at index 1; row 1 gives 0 and returns empty. The upper check
  // matters because the file may have shrunk since the rows were filled.
  const int entry = selectedRow - 1;
  if (entry < 1 || entry > static_cast<int>(entries.size())) return {};
  return std::string(TrimBlanks(entries[static_cast<std::size_t>(entry - 1)].Folder));
}

}  // namespace quelmar
