// The program's registry of dialog modules and its command table: every
// module's template loads and holds every control the module declares, no
// two modules claim a dialog, every command row is a named command once and
// opens a registered module or runs a function; the named command ids are
// exactly those of the menus and toolbars, and no other source file spells
// a command id as a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ui/command_ids.h"
#include "app/command_table.h"
#include "app/program_dialogs.h"
#include "kit/gui/kit_test_environment.h"
#include "ui/dialog_registry.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// name -> id of every kCmd constant of command_ids.h.
std::map<std::string, int> NamedCommands() {
  const std::string text = ReadAll(fs::path(QUELMAR_SOURCE_DIR) / "src/ui/command_ids.h");
  const std::regex def(R"(inline constexpr int (kCmd\w+) = (\d+);)");
  std::map<std::string, int> named;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), def); it != std::sregex_iterator();
       ++it)
    named[(*it)[1]] = std::stoi((*it)[2]);
  return named;
}

TEST_F(KitGuiTest, EveryModuleLoadsWithItsControlsAndOwnsItsDialog) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  for (const std::string& p : DialogModuleProblems(ProgramDialogs())) ADD_FAILURE() << p;
  SetKitResourceFolder("");
}

TEST(CommandTable, EachCommandOnceOpeningARegisteredModuleOrRunningAFunction) {
  std::set<int> seen;
  for (const CommandRow& row : ProgramCommands()) {
    EXPECT_TRUE(seen.insert(row.Command).second) << row.Command << " has two rows";
    EXPECT_GE(row.Command, kFirstCommandId);
    EXPECT_LE(row.Command, kLastCommandId);
    if (row.Dialog != 0) {
      const DialogModule* m = FindDialogModule(ProgramDialogs(), row.Dialog);
      ASSERT_NE(m, nullptr) << row.Command << " opens unregistered dialog " << row.Dialog;
      EXPECT_NE(m->Open, nullptr) << row.Command;
      EXPECT_EQ(row.Action, nullptr) << row.Command;
    } else {
      EXPECT_NE(row.Action, nullptr) << row.Command;
    }
  }
}

TEST(CommandIds, EveryIdOfTheMenusAndToolbarsIsNamedOnce) {
  const std::map<std::string, int> named = NamedCommands();
  std::set<int> values;
  for (const auto& [name, id] : named) {
    EXPECT_TRUE(values.insert(id).second) << name << " repeats " << id;
    EXPECT_GE(id, kFirstCommandId) << name;
    EXPECT_LE(id, kLastCommandId) << name;
  }
  // Every "id" of menus.json (menu items and toolbar buttons; menus,
  // toolbars and icons are numbered below the command range).
  const std::string json = ReadAll(fs::path(QUELMAR_SOURCE_DIR) / "src/resources/menus.json");
  const std::regex id(R"("id": (\d+))");
  int count = 0;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), id); it != std::sregex_iterator();
       ++it) {
    ++count;
    EXPECT_TRUE(values.count(std::stoi((*it)[1])) == 1) << (*it)[1] << " of menus.json has no name";
  }
  EXPECT_GT(count, 100);
}

TEST(CommandIds, NoCommandNumberOutsideTheirHeader) {
  const std::regex number(R"(\b40[0-2]\d\d\b)");
  std::string hits;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(QUELMAR_SOURCE_DIR) / "src")) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (e.path().filename() == "command_ids.h") continue;
    std::ifstream in(e.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, number))
        hits += e.path().string() + ":" + std::to_string(n) + ": " + line + "\n";
  }
  EXPECT_TRUE(hits.empty()) << hits;
}

}  // namespace
}  // namespace quelmar
