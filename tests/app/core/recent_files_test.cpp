/*
 * Tests the recent-files list as paths are added to it, as it goes to and from its preferences
 * file, and as it appears in the menu, along with the splitting of a path into name and folder.
 * Tests that touch the file each have their own MemoryPreferences, so no lines, failure switches
 * or write counts pass from one to another. They fill a RecentProjects directly through ListOf or
 * by adding paths, act on it, and compare the slots through InUse or the raw lines through
 * RecentFilesLines.
 */
#include "app/core/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_preferences.h"

namespace quelmar {
namespace {

using test::MemoryPreferences;

// The paths of slots 1 to the count.
std::vector<std::string> InUse(const RecentProjects& recent) {
  std::vector<std::string> paths;
  for (int n = 1; n <= recent.RecentFileCount; ++n)
    paths.push_back(recent.RecentFileList(n).Trimmed());
  return paths;
}

// Fills the slots directly, without AddRecentFile, so a list can hold duplicates and no file is
// written. Vector index 0 goes to slot 1, and the count is set last to the number of paths.
RecentProjects ListOf(const std::vector<std::string>& paths) {
  RecentProjects recent;
  for (std::size_t i = 0; i < paths.size(); ++i)
    recent.RecentFileList(static_cast<int>(i) + 1) = paths[i];
  recent.RecentFileCount = static_cast<int>(paths.size());
  return recent;
}

// AddRecentFile on a list: the list it leaves, slot 1 first.
struct AddCase {
  const char* what;
  std::vector<std::string> before;
  const char* path;
  bool caseSensitive;
  std::vector<std::string> after;
};

// Where an entry matches in another letter case, the list afterwards holds the spelling just
// added, not the old one.
const AddCase kAddCases[] = {
    {"first entry", {}, "C:\\p\\a.kvx", false, {"C:\\p\\a.kvx"}},
    {"new path goes on top", {"a", "b", "c"}, "d", false, {"d", "a", "b", "c"}},
    {"slot 4 moves to the top, the others keep their order",
     {"a", "b", "c", "d", "e"},
     "d",
     false,
     {"d", "a", "b", "c", "e"}},
    {"other letter case is the same entry",
     {"C:\\P\\A.kvx", "b"},
     "c:\\p\\a.KVX",
     false,
     {"c:\\p\\a.KVX", "b"}},
    {"with case-sensitive names it is another entry",
     {"C:\\P\\A.kvx", "b"},
     "c:\\p\\a.KVX",
     true,
     {"c:\\p\\a.KVX", "C:\\P\\A.kvx", "b"}},
    {"the top entry again changes nothing", {"a", "b"}, "a", false, {"a", "b"}},
    {"the last entry moves up", {"a", "b", "c"}, "c", false, {"c", "a", "b"}},
    {"a tenth path drops the oldest",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     "10",
     false,
     {"10", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"a full list's ninth entry moves up without loss",
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     "9",
     false,
     {"9", "1", "2", "3", "4", "5", "6", "7", "8"}},
};

TEST(RecentFiles, AddRecentFileOperations) {
  for (const AddCase& c : kAddCases) {
    RecentProjects recent = ListOf(c.before);
    // There is no file in here yet, so nothing read from it can alter the list that ListOf built.
    MemoryPreferences prefs;
    EXPECT_TRUE(AddRecentFile(recent, prefs, c.path, c.caseSensitive)) << c.what;
    EXPECT_EQ(InUse(recent), c.after) << c.what;
    EXPECT_EQ(prefs.Writes, 1) << c.what;  // rewritten whether or not the list changed
  }
}

TEST(RecentFiles, OnlyTheFirstEqualEntryIsRemoved) {
  // A file edited by hand can hold a path twice.
  RecentProjects recent = ListOf({"a", "x", "b", "x"});
  MemoryPreferences prefs;
  AddRecentFile(recent, prefs, "x", false);
  // The "x" of slot 2 moves to the top while the one in slot 4 stays, so the count remains 4.
  EXPECT_EQ(InUse(recent), (std::vector<std::string>{"x", "a", "b", "x"}));
}

TEST(RecentFiles, BlankPathIsNoEntry) {
  RecentProjects recent = ListOf({"a", "b"});
  MemoryPreferences prefs;
  EXPECT_FALSE(AddRecentFile(recent, prefs, "   ", false));
  EXPECT_FALSE(AddRecentFile(recent, prefs, "", false));
  EXPECT_EQ(InUse(recent), (std::vector<std::string>{"a", "b"}));
  // A blank path must return before the write; otherwise a refused entry would still rewrite the
  // file.
  EXPECT_EQ(prefs.Writes, 0);
}

TEST(RecentFiles, FileHoldsNineKeysWithThePathsInUse) {
  RecentProjects recent;
  MemoryPreferences prefs;
  // Added in reverse, because each path goes on top: 4 comes first and ends in slot 4, 1 comes
  // last and ends in slot 1. The blanks around the last path must be gone from its line.
  for (const char* path : {"D:\\w\\4.kvx", "D:\\w\\3.kvx", "D:\\w\\2.kvx", "  D:\\w\\1.kvx  "})
    AddRecentFile(recent, prefs, path, false);
  EXPECT_EQ(prefs.RecentFilesLines(),
            (std::vector<std::string>{"Prev1 D:\\w\\1.kvx", "Prev2 D:\\w\\2.kvx",
                                      "Prev3 D:\\w\\3.kvx", "Prev4 D:\\w\\4.kvx", "Prev5", "Prev6",
                                      "Prev7", "Prev8", "Prev9"}));
  RecentProjects readBack;
  ReadRecentFiles(readBack, prefs);
  EXPECT_EQ(readBack.RecentFileCount, 4);
  EXPECT_EQ(InUse(readBack), (std::vector<std::string>{"D:\\w\\1.kvx", "D:\\w\\2.kvx",
                                                       "D:\\w\\3.kvx", "D:\\w\\4.kvx"}));
}

TEST(RecentFiles, TenDistinctProjectsLeaveNinePathsInTheFile) {
  RecentProjects recent;
  MemoryPreferences prefs;
  for (int i = 1; i <= 10; ++i) AddRecentFile(recent, prefs, "p" + std::to_string(i), false);
  // The dereference needs the file to exist, which the adds above have seen to by writing it.
  const std::vector<std::string> lines = *prefs.RecentFilesLines();
  ASSERT_EQ(lines.size(), 9u);
  // Line n holds path 11 - n: Prev1 has p10 and Prev9 has p2, so p1 is the one dropped.
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)],
              "Prev" + std::to_string(n) + " p" + std::to_string(11 - n));
}

TEST(RecentFiles, ReadingTheKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> slots;  // slots 1..9 after the read, trimmed
    // The number of the highest slot with a path, not the number of paths: a lone prev3 gives 3,
    // and blanking prev2 beside a filled prev1 gives 1.
    int count;
  };
  const Case cases[] = {
      {"only prev3: slots 1 and 2 keep their blanks and count",
       {"prev3 C:\\x.kvx"},
       {"", "", "C:\\x.kvx", "", "", "", "", "", ""},
       3},
      {"keys in capitals select their slots; prev10 and prev0 match nothing",
       {"PREV2 b", "Prev1 a", "prev10 z", "prev0 z", "recent1 z"},
       {"a", "b", "", "", "", "", "", "", ""},
       2},
      {"a later line wins; a bare key blanks its slot",
       {"prev1 a", "prev2 b", "prev1 c", "prev2"},
       {"c", "", "", "", "", "", "", "", ""},
       1},
      {"blanks and tabs inside the value are kept",
       {"prev1   C:\\My Files\\a\tb.kvx"},
       {"C:\\My Files\\a\tb.kvx", "", "", "", "", "", "", "", ""},
       1},
      {"an empty file", {}, {"", "", "", "", "", "", "", "", ""}, 0},
  };
  for (const Case& c : cases) {
    MemoryPreferences prefs;
    prefs.SetRecentFilesLines(c.lines);
    // A new list for each case, since reading leaves slots alone that the file does not name;
    // paths of the case before would show through.
    RecentProjects recent;
    ReadRecentFiles(recent, prefs);
    std::vector<std::string> slots;
    // Looks at all nine slots rather than through InUse, which stops at the count and would miss a
    // path left beyond it.
    for (int n = 1; n <= 9; ++n) slots.push_back(recent.RecentFileList(n).Trimmed());
    EXPECT_EQ(slots, c.slots) << c.what;
    EXPECT_EQ(recent.RecentFileCount, c.count) << c.what;
  }
}

TEST(RecentFiles, ReadingKeepsSlotsThatTheFileDoesNotName) {
  RecentProjects recent = ListOf({"old1", "old2", "old3"});
  MemoryPreferences prefs;
  prefs.SetRecentFilesLines({"prev2 new2"});
  ReadRecentFiles(recent, prefs);
  // The count stays 3 although the file names slot 2 alone, because slot 3 still holds a path.
  EXPECT_EQ(InUse(recent), (std::vector<std::string>{"old1", "new2", "old3"}));
}

TEST(RecentFiles, LongPathsAreKeptWhole) {
  // A path cut to a fixed length names another file: it goes into the
  // file whole and comes back whole.
  const std::string path = "/" + std::string(150, 'q') + "/" + std::string(150, 'r') + "/p.kvx";
  MemoryPreferences prefs;
  RecentProjects recent;
  AddRecentFile(recent, prefs, path, true);
  RecentProjects back;
  ReadRecentFiles(back, prefs);
  // The path is 1 + 150 + 1 + 150 + 6 = 308 characters long, so a cut at 256, as the menu text
  // has, would show here.
  EXPECT_EQ(back.RecentFileList(1).Trimmed(), path);
}

// Adding before the file was ever read (a project named on the command
// line at start-up) keeps the entries of earlier runs.
TEST(RecentFiles, TheFileIsReadBeforeTheFirstPathIsAdded) {
  MemoryPreferences prefs;
  prefs.SetRecentFilesLines({"Prev1 /p/b.kvx", "Prev2 /p/a.kvx", "Prev3 /p/c.kvx"});
  RecentProjects recent;
  AddRecentFile(recent, prefs, "/p/a.kvx", true);
  // The added path was in slot 2 of the file: it moves to the top, "/p/b.kvx" drops to slot 2 and
  // slot 3 is untouched. Without the read first, the rewrite would leave "/p/a.kvx" as the sole
  // path.
  EXPECT_EQ(InUse(recent), (std::vector<std::string>{"/p/a.kvx", "/p/b.kvx", "/p/c.kvx"}));
  EXPECT_EQ(prefs.RecentFilesLines(),
            (std::vector<std::string>{"Prev1 /p/a.kvx", "Prev2 /p/b.kvx", "Prev3 /p/c.kvx", "Prev4",
                                      "Prev5", "Prev6", "Prev7", "Prev8", "Prev9"}));
}

TEST(RecentFiles, MissingOrUnwritableFileLeavesTheListInMemory) {
  MemoryPreferences prefs;
  RecentProjects recent = ListOf({"a", "b"});
  ReadRecentFiles(recent, prefs);  // no file
  EXPECT_EQ(InUse(recent), (std::vector<std::string>{"a", "b"}));

  prefs.WriteFails = true;
  AddRecentFile(recent, prefs, "c", false);
  EXPECT_EQ(InUse(recent), (std::vector<std::string>{"c", "a", "b"}));
  // Open returns -1 before it creates an entry, so the file is still missing while the list in
  // memory has the new path.
  EXPECT_FALSE(prefs.RecentFilesLines().has_value());
}

TEST(RecentFiles, MenuItems) {
  RecentProjects recent = ListOf({"C:\\R&D\\a&b.kvx", "b", "c", "d", "e", "f", "g", "h", "i"});
  std::vector<RecentFileMenuItem> items = RecentFilesMenuItems(recent);
  // Stops the test on a wrong size, since the lines below index the items up to 8.
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0].CommandId, 40010);
  EXPECT_EQ(items[0].Text, "&1 C:\\R&&D\\a&&b.kvx");  // each "&" shows as itself
  EXPECT_EQ(items[1].Text, "&2 b");
  // The identifiers run on for slots 1 to 4 and then jump, so a slot cannot be had by subtracting
  // 40010; both directions of the mapping are checked against this table.
  const int ids[] = {40010, 40011, 40012, 40013, 40131, 40183, 40185, 40186, 40187};
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(items[static_cast<std::size_t>(n - 1)].CommandId, ids[n - 1]);
    EXPECT_EQ(RecentFileSlotOfCommand(ids[n - 1]), n);
    EXPECT_EQ(RecentFileCommandId(n), ids[n - 1]);
  }
  // The number right after slot 4's belongs to no slot, and 0 is the answer for that.
  EXPECT_EQ(RecentFileSlotOfCommand(40014), 0);
  EXPECT_EQ(recent.RecentFileList(1).Trimmed(), "C:\\R&D\\a&b.kvx");  // the list is unchanged

  // Lowering the count alone leaves slots 3 to 9 filled, which shows that the menu goes by the
  // count.
  recent.RecentFileCount = 2;
  EXPECT_EQ(RecentFilesMenuItems(recent).size(), 2u);

  // The doubled path is cut to 256 characters before "&n " is put in front.
  recent.RecentFileList(1) = std::string(255, 'x') + "&";
  // Doubling makes 255 + 2 = 257 characters; the cut to 256 takes the second "&", and "&1 " then
  // comes on top of the 256.
  EXPECT_EQ(RecentFilesMenuItems(recent)[0].Text, "&1 " + std::string(255, 'x') + "&");
}

TEST(RecentFiles, SplittingPaths) {
  struct Case {
    const char* path;
    bool split;
    const char* name;
    const char* folder;
  };
  // A path splits when its last separator is at position 4 or later, counted from 1: "C:\top.kvx"
  // has it at 3 and stays whole, "abc\d.kvx" has it at 4. The folder comes without that separator,
  // and blanks after the name are dropped.
  const Case cases[] = {
      {"C:\\Projects\\Pile A.kvx", true, "Pile A.kvx", "C:\\Projects"},
      {"C:\\a\\b\\c.kvx      ", true, "c.kvx", "C:\\a\\b"},
      {"/home/ann/piles/p1.kvx", true, "p1.kvx", "/home/ann/piles"},
      {"C:\\top.kvx", false, "keep", "keep"},  // the root folder of a drive
      {"\\\\x", false, "keep", "keep"},
      {"abc\\d.kvx", true, "d.kvx", "abc"},  // the separator at position 4
      {"plain.kvx", false, "keep", "keep"},
      {"", false, "keep", "keep"},
  };
  for (const Case& c : cases) {
    // The start value "keep" proves that a path that is not split leaves both outputs as they
    // were, rather than emptying them.
    std::string name = "keep", folder = "keep";
    EXPECT_EQ(SplitPathAndGetFileDate(c.path, name, folder), c.split) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(folder, c.folder) << c.path;
  }
}

}  // namespace
}  // namespace quelmar
