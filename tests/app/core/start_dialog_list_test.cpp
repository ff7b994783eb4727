#include "app/core/start_dialog_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_preferences.h"

namespace quelmar {
namespace {

using test::MemoryPreferences;

TEST(StartDialogList, RowsAndFolderOfTheRecentProjects) {
  MemoryPreferences prefs;
  prefs.SetRecentFilesLines({"Prev1 C:\\Projects\\Pile A.kvx", "Prev2 D:\\Work\\bridge\\b.kvx",
                             "Prev3 E:\\root.kvx", "Prev4"});
  RecentProjects recent;
  const StartDialogList list = FillNewModelDialog(recent, prefs);
  // A path in the root folder of a drive is not split: it shows whole.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"<<Open more files>>", "1   Pile A.kvx",
                                                 "2   b.kvx", "3   E:\\root.kvx"}));
  EXPECT_EQ(list.SelectedRow, 1);
  EXPECT_EQ(list.FolderText, "C:\\Projects");
  EXPECT_EQ(recent.RecentFileCount, 3);
}

TEST(StartDialogList, EmptyOrMissingPreferencesFile) {
  // An empty file: only "<<Open more files>>" and no folder.
  MemoryPreferences empty;
  empty.SetRecentFilesLines({});
  RecentProjects recent;
  StartDialogList list = FillNewModelDialog(recent, empty);
  EXPECT_EQ(list.Rows, std::vector<std::string>{"<<Open more files>>"});
  EXPECT_EQ(list.FolderText, "");

  // No file at all (a fresh profile): no numbered row for the blank slot.
  MemoryPreferences none;
  RecentProjects fresh;
  list = FillNewModelDialog(fresh, none);
  EXPECT_EQ(list.Rows, std::vector<std::string>{"<<Open more files>>"});
  EXPECT_EQ(list.FolderText, "");
  EXPECT_EQ(fresh.RecentFileCount, 0);
}

TEST(StartDialogList, FolderOfTheChosenRow) {
  MemoryPreferences prefs;
  prefs.SetRecentFilesLines(
      {"Prev1 C:\\Projects\\a.kvx", "Prev2 D:\\Work\\b.kvx", "Prev3 E:\\root.kvx"});
  RecentProjects recent;
  FillNewModelDialog(recent, prefs);
  const std::pair<int, const char*> choices[] = {
      {1, ""},  // "<<Open more files>>"
      {0, ""},  // no row chosen
      {2, "C:\\Projects"},
      {3, "D:\\Work"},
      {4, ""},  // no separator after the third character
      {5, ""},  // beyond the entries
  };
  for (const auto& [row, folder] : choices)
    EXPECT_EQ(HandleStartListSelection(recent, prefs, row), folder) << row;

  // The file lost entries since the list was filled: the row of a lost
  // entry shows no folder.
  prefs.SetRecentFilesLines({"Prev1 C:\\Projects\\a.kvx", "Prev2", "Prev3"});
  EXPECT_EQ(HandleStartListSelection(recent, prefs, 3), "");
  EXPECT_EQ(HandleStartListSelection(recent, prefs, 2), "C:\\Projects");
}

}  // namespace
}  // namespace quelmar
