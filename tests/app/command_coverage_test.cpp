// Nothing a user can act on is silent: every command of the menus, context
// menus and toolbars has a row in the command table or stands on the list
// of commands without a route, with its reason; every push button, choice
// field, grid and picture of every dialog template belongs to a registered
// module that handles its kind of event, or stands on the display-only list
// with its reason. Neither list holds anything stale.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "app/unrouted_controls.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using Kind = KitTest::ControlKind;

const fs::path kResources = fs::path(QUELMAR_SOURCE_DIR) / "src/resources";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every command id of menus.json (menus and toolbars are numbered below the
// command range, so every id in it is a command).
std::set<int> ResourceCommands() {
  const std::string json = ReadAll(kResources / "menus.json");
  const std::regex id(R"("id": (\d+))");
  std::set<int> ids;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), id); it != std::sregex_iterator();
       ++it) {
    const int n = std::stoi((*it)[1]);
    if (n >= kFirstCommandId && n <= kLastCommandId) ids.insert(n);
  }
  return ids;
}

const UnroutedCommand* FindUnrouted(int command) {
  for (const UnroutedCommand& u : UnroutedCommands())
    if (u.Command == command) return &u;
  return nullptr;
}

TEST(CommandCoverage, EveryCommandHasARowOrAReasonForNone) {
  const std::set<int> commands = ResourceCommands();
  ASSERT_GT(commands.size(), 150u);
  for (int c : commands) {
    const bool row = FindCommand(ProgramCommands(), c) != nullptr;
    const UnroutedCommand* unrouted = FindUnrouted(c);
    EXPECT_TRUE(row || unrouted != nullptr) << "command " << c << " has no route";
    EXPECT_FALSE(row && unrouted != nullptr)
        << "command " << c << " has a route: drop it from the unrouted list";
  }
  for (const UnroutedCommand& u : UnroutedCommands()) {
    EXPECT_EQ(commands.count(u.Command), 1u) << u.Command << " is in no menu or toolbar";
    EXPECT_GT(std::string(u.Reason).size(), 10u) << u.Command;
  }
}

// The column-template dialogs: each "<grid> columns <dialog>" line of the
// extra settings.
std::set<int> ColumnTemplates() {
  std::set<int> templates;
  const std::regex columns(R"((\d+) columns (\d+))");
  for (const auto& e : fs::directory_iterator(kResources / "dialogs")) {
    if (e.path().extension() != ".ext") continue;
    const std::string text = ReadAll(e.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), columns);
         it != std::sregex_iterator(); ++it)
      templates.insert(std::stoi((*it)[2]));
  }
  return templates;
}

// grid control -> its column-template dialog, per dialog.
std::map<std::pair<int, int>, int> GridColumns() {
  std::map<std::pair<int, int>, int> grids;
  const std::regex columns(R"((\d+) columns (\d+))");
  const std::regex name(R"(dlg(\d+)\.ext)");
  for (const auto& e : fs::directory_iterator(kResources / "dialogs")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    const int dialog = std::stoi(m[1]);
    const std::string text = ReadAll(e.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), columns);
         it != std::sregex_iterator(); ++it)
      grids[{dialog, std::stoi((*it)[1])}] = std::stoi((*it)[2]);
  }
  return grids;
}

std::vector<int> TemplateDialogs() {
  std::vector<int> ids;
  const std::regex name(R"(dlg(\d+)\.ui)");
  for (const auto& e : fs::directory_iterator(kResources / "dialogs")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) ids.push_back(std::stoi(m[1]));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::kButton: return "push button";
    case Kind::kCheck: return "check box";
    case Kind::kRadio: return "radio button";
    case Kind::kCombo: return "combo";
    case Kind::kList: return "list";
    case Kind::kSpin: return "spin";
    case Kind::kTree: return "tree";
    case Kind::kGrid: return "grid";
    case Kind::kPicture: return "picture";
    default: return "";
  }
}

// Whether a module's handlers take events of what the control is. A push
// button needs the button handler. A choice field is acted on by the field
// handler or read by the buttons (OK, Apply). A grid whose columns hold push
// buttons reports grid events; any other grid is filled (and read) by the
// module that lists it. A picture is drawn on expose or answers the mouse.
bool Handles(const DialogModule& m, Kind kind, bool buttonCells) {
  switch (kind) {
    case Kind::kButton: return m.Button != nullptr;
    case Kind::kCheck:
    case Kind::kRadio:
    case Kind::kCombo:
    case Kind::kList:
    case Kind::kSpin:
    case Kind::kTree: return m.Field != nullptr || m.Button != nullptr;
    case Kind::kGrid: return !buttonCells || m.Grid != nullptr;
    case Kind::kPicture: return m.Expose != nullptr || m.Mouse != nullptr;
    default: return true;
  }
}

class ControlCoverage : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(kResources.string());
  }
  void TearDown() override {
    SetKitResourceFolder("");
    KitGuiTest::TearDown();
  }
};

TEST_F(ControlCoverage, EveryControlAUserCanActOnHasARouteOrAReasonForNone) {
  const std::set<int> columnTemplates = ColumnTemplates();
  const std::map<std::pair<int, int>, int> gridColumns = GridColumns();
  std::map<std::pair<int, int>, const DisplayOnlyControl*> listed;
  for (const DisplayOnlyControl& d : DisplayOnlyControls()) {
    EXPECT_TRUE(listed.emplace(std::make_pair(d.Dialog, d.Control), &d).second)
        << d.Dialog << "/" << d.Control << " is listed twice";
    EXPECT_GT(std::string(d.Reason).size(), 10u) << d.Dialog << "/" << d.Control;
    // A whole dialog is display-only only as a column template.
    if (d.Control == 0)
      EXPECT_EQ(columnTemplates.count(d.Dialog), 1u)
          << "dialog " << d.Dialog << " is listed whole but is no column template";
  }
  std::set<std::pair<int, int>> used;
  int checked = 0;
  int buttonGrids = 0;
  for (int dialog : TemplateDialogs()) {
    const std::vector<KitTest::TemplateControl> controls = KitTest::TemplateControlKinds(dialog);
    EXPECT_FALSE(controls.empty()) << "dialog " << dialog << " does not build";
    const DialogModule* m = FindDialogModule(ProgramDialogs(), dialog);
    const bool wholeListed = listed.count({dialog, 0}) == 1;
    if (wholeListed) used.insert({dialog, 0});
    for (const KitTest::TemplateControl& c : controls) {
      const std::string kind = KindName(c.kind);
      if (kind.empty()) continue;
      ++checked;
      const std::string where =
          "dialog " + std::to_string(dialog) + " " + kind + " " + std::to_string(c.id);
      bool buttonCells = false;
      if (c.kind == Kind::kGrid) {
        const auto g = gridColumns.find({dialog, c.id});
        if (g != gridColumns.end())
          for (const KitTest::TemplateControl& col : KitTest::TemplateControlKinds(g->second))
            buttonCells = buttonCells || col.kind == Kind::kButton;
        buttonGrids += buttonCells ? 1 : 0;
      }
      const bool routed = m != nullptr &&
                          std::count(m->Controls.begin(), m->Controls.end(), c.id) == 1 &&
                          Handles(*m, c.kind, buttonCells);
      const bool displayOnly = wholeListed || listed.count({dialog, c.id}) == 1;
      if (listed.count({dialog, c.id}) == 1) used.insert({dialog, c.id});
      std::string why;
      if (m == nullptr)
        why = ": no module registers the dialog";
      else if (std::count(m->Controls.begin(), m->Controls.end(), c.id) != 1)
        why = ": its module (" + std::string(m->Name) + ") does not list it";
      else
        why = ": its module (" + std::string(m->Name) + ") has no handler for it";
      EXPECT_TRUE(routed || displayOnly) << where << why;
      EXPECT_FALSE(routed && listed.count({dialog, c.id}) == 1)
          << where << " is routed: drop it from the display-only list";
    }
  }
  EXPECT_GT(checked, 400);
  EXPECT_GE(buttonGrids, 6);  // the grids with push-button columns were found
  for (const auto& [key, d] : listed)
    EXPECT_EQ(used.count(key), 1u)
        << "display-only " << key.first << "/" << key.second << " is no control a user can act on";
}

}  // namespace
}  // namespace quelmar
