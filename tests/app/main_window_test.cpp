// The main window at start-up, driven offscreen through the kit's test mode:
// with a project on the command line and without (the start dialog), the
// input tree against the content it is built from, and the menus.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/app_state.h"
#include "app/core/input_tree.h"
#include "app/core/start_dialog_list.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/windows.h"
#include "kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "app/ground_profile_labels.h"
#include "model/model_defaults.h"
#include "ui/picked_model_object.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    folder_ = app_test::MakeTestFolder("mainwin_");
    KitTest::SetScreenSize(1920, 1080);
  }
  // A two-layer, two-load-case project saved by the project-file writer.
  std::string SaveProject(const std::string& name) {
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(app_test::WriteTwoLayerProject(path));
    return path;
  }
  fs::path folder_;
};

TEST_F(MainWindowTest, ProjectOnTheCommandLineOpensWithTitleStatusAndEditingOn) {
  const std::string path = SaveProject("pile.kvx");
  StartProgram(path);

  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  " + path);
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), path);
  EXPECT_EQ(KitTest::StatusText(App().MainWindowHandle, 2), "Quelmar Input Model");
  EXPECT_FALSE(KitTest::DialogShown(kStartDialog));
  EXPECT_EQ(App().Store->Layers.Count, 2);
  // 1366 x 768 on a screen wider than 1365 pixels.
  EXPECT_EQ(KitTest::WindowWidth(kMainWindow), 1366);
  EXPECT_EQ(KitTest::WindowHeight(kMainWindow), 768);

  // Editing on: the model commands enabled, Lock/Unlock greyed.
  for (int id : {40040, 40045, 40026, 40049, 40007, 40008})
    EXPECT_EQ(KitTest::MenuState(kMainWindow, id, 1), 1) << id;
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40078, 1), 0);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40127, 1), 0);
  EXPECT_EQ(KitTest::MenuState(App().MainWindowHandle, 40112, 1), 1);
  // No results yet: "View Analysis Results" stays greyed.
  EXPECT_EQ(KitTest::MenuState(App().MainWindowHandle, 40103, 1), 0);
  EXPECT_TRUE(KitTest::TabEnabled(kMainViewTabs, kMainViewTabControl, kGroundProfilePane));
  EXPECT_TRUE(KitTest::TabEnabled(kInputListTabs, kInputListTabControl, kLoadCaseListPage));
}

TEST_F(MainWindowTest, WithoutAProjectTheStartDialogOffersTheRecentProjects) {
  const std::string path = SaveProject("recent one.kvx");
  fs::create_directories(folder_ / "appdata" / "Quelmar");
  std::ofstream(folder_ / "appdata" / "Quelmar" / "RecentFiles.cfg") << "Prev1 " << path << "\r\n";

  StartProgram("");
  ASSERT_TRUE(KitTest::DialogShown(kStartDialog));
  EXPECT_EQ(KitTest::FieldText(kStartDialog, 1180), "Quelmar 2.6.3");
  const std::vector<std::string> rows = KitTest::MenuItems(kStartDialog, kStartProjectList);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "<<Open more files>>");
  EXPECT_EQ(rows[1], "1   recent one.kvx");
  // The main window stays usable under the modeless dialog, editing off.
  EXPECT_TRUE(KitTest::WindowEnabled(kMainWindow));
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40026, 1), 0);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40041, 1), 1);

  // Choosing the recent project shows its folder; row 1 clears it.
  ASSERT_TRUE(KitTest::Choose(kStartDialog, kStartProjectList, 2));
  for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  EXPECT_EQ(KitTest::FieldText(kStartDialog, kStartFolderField), folder_.string());
  ASSERT_TRUE(KitTest::Choose(kStartDialog, kStartProjectList, 1));
  for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  EXPECT_EQ(KitTest::FieldText(kStartDialog, kStartFolderField), "");
}

TEST_F(MainWindowTest, InputTreeShowsTheBuiltContent) {
  const std::string path = SaveProject("tree.kvx");
  StartProgram(path);
  const InputTreeContent expected = BuildInputTree(*App().Store, App().Units);
  const std::vector<KitTest::TreeItem> shown =
      KitTest::TreeItems(kInputTreePane, kInputTreeControl);
  ASSERT_EQ(shown.size(), expected.Items.size());
  // Every item of the content, with its parent and text, is shown once (the
  // content lists items in insertion order, the tree depth first).
  std::map<int, KitTest::TreeItem> byId;
  for (const KitTest::TreeItem& item : shown) byId[item.id] = item;
  ASSERT_EQ(byId.size(), shown.size());
  for (const InputTreeItem& item : expected.Items) {
    ASSERT_EQ(byId.count(item.Id), 1u) << item.Id;
    EXPECT_EQ(byId[item.Id].parent, item.ParentId) << item.Id;
    EXPECT_EQ(byId[item.Id].text, item.Text) << item.Id;
  }
  std::vector<int> topLevel;
  for (const KitTest::TreeItem& item : shown)
    if (item.parent == 0) topLevel.push_back(item.id);
  EXPECT_EQ(topLevel, (std::vector<int>{1000, 2000, 30000, 4000, 5000, 6000, 7000}));
  for (int top : {1000, 2000, 30000, 4000, 5000, 6000, 7000})
    EXPECT_TRUE(KitTest::TreeItemExpanded(kInputTreePane, kInputTreeControl, top)) << top;
  EXPECT_FALSE(KitTest::TreeItemExpanded(kInputTreePane, kInputTreeControl, 2001));
  // A line the tree cuts shows whole as a tip (the pile's total length at
  // the end of its line is cut in the pane as the program opens); one shown
  // whole shows none.
  for (const KitTest::TreeItem& item : shown) {
    const std::string tip = KitTest::TreeItemTip(kInputTreePane, kInputTreeControl, item.id);
    if (item.id == 2000 || !tip.empty()) {
      EXPECT_EQ(tip, item.text) << item.id;
    }
  }
}

TEST_F(MainWindowTest, MenusHoldOnlyKnownCommandsAndResultCommandsFollowResults) {
  StartProgram("");
  const std::vector<int> ids = KitTest::MenuBarIds(kMainWindow);
  const std::set<int> unique(ids.begin(), ids.end());
  EXPECT_EQ(unique.size(), ids.size());
  for (int id : ids) EXPECT_TRUE(id >= 40001 && id <= 40210) << id;
  // The items not offered are gone; their neighbours are not.
  for (int removed : {40146, 40149, 40152, 40046, 40200})
    EXPECT_EQ(unique.count(removed), 0u) << removed;
  for (int kept : {40041, 40039, 40010, 40187, 40026, 40043, 40047, 40063, 40001})
    EXPECT_EQ(unique.count(kept), 1u) << kept;
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40043, 2), 1);
  EXPECT_EQ(KitTest::ToolbarTip(kMainWindow, 40108), "Run");
  EXPECT_EQ(KitTest::ToolbarTip(App().MainWindowHandle, 40103), "View Analysis Results");

  App().Store->ResultsAvailable = 0;
  SetInputEditingEnabled(2);
  EXPECT_EQ(KitTest::MenuState(App().MainWindowHandle, 40103, 1), 0);
  App().Store->ResultsAvailable = 1;
  SetInputEditingEnabled(2);
  EXPECT_EQ(KitTest::MenuState(App().MainWindowHandle, 40103, 1), 1);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40040, 1), 0);  // Save greyed while locked
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40045, 1), 1);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40078, 1), 1);
  App().Store->ResultsAvailable = 0;
}

// With editing off (results held) every command that changes the input or
// what its results were made from is greyed, on the menus and on both
// toolbars; what only looks, saves a copy or unlocks stays usable. With
// editing on again the same commands are usable.
TEST_F(MainWindowTest, EditingOffGreysEveryCommandThatChangesTheModel) {
  StartProgram(SaveProject("locked.kvx"));
  const int pane = App().MainWindowHandle;
  struct Case {
    int window;  // 0 the main frame, else the right-hand pane's toolbar
    int command;
    int whenOff;  // its state with editing off
  };
  const std::vector<Case> cases = {
      // Model commands of the menus.
      {0, 40040, 0},
      {0, 40030, 0},
      {0, 40005, 0},
      {0, 40049, 0},
      {0, 40087, 0},
      {0, 40007, 0},
      {0, 40018, 0},
      {0, 40029, 0},
      {0, 40073, 0},
      {0, 40008, 0},
      {0, 40069, 0},
      {0, 40058, 0},
      {0, 40062, 0},
      {0, 40064, 0},
      {0, 40026, 0},
      {0, 40147, 0},
      // The options that change the input: settlement, group effect and
      // the special analyses.
      {0, 40048, 0},
      {0, 40050, 0},
      {0, 40145, 0},
      {0, 40148, 0},
      {0, 40151, 0},
      {0, 40175, 0},
      // Their toolbar buttons.
      {0, 40137, 0},
      {0, 40117, 0},
      {0, 40108, 0},
      {0, 40106, 0},
      {0, 40113, 0},
      {0, 40109, 0},
      {0, 40138, 0},
      {0, 40123, 0},
      {0, 40124, 0},
      {0, 40111, 0},
      {0, 40121, 0},
      {pane, 40112, 0},
      {pane, 40125, 0},
      {pane, 40126, 0},
      {pane, 40129, 0},
      {pane, 40128, 0},
      {pane, 40130, 0},
      // Looking, printing, saving a copy, the units and unlocking.
      // The CPT Manager's menu item stays: it opens for viewing only.
      {0, 40170, 1},
      {0, 40045, 1},
      {0, 40042, 1},
      {0, 40044, 1},
      {0, 40078, 1},
      {0, 40127, 1},
      {0, 40116, 1},
      {0, 40119, 1},
      {0, 40038, 1},
      {0, 40037, 1},
      {0, 40003, 1},
      {0, 40043, 1},
      {0, 40047, 1},
      {0, 40041, 1},
      {0, 40039, 1},
      {0, 40009, 1},
      {pane, 40103, 1},
      {pane, 40102, 1},
      {pane, 40107, 1},
      {pane, 40184, 1},
  };
  App().Store->ResultsAvailable = 1;
  SetInputEditingEnabled(2);
  for (const Case& c : cases)
    EXPECT_EQ(KitTest::MenuState(c.window, c.command, 1), c.whenOff) << "off: " << c.command;
  App().Store->ResultsAvailable = 0;
  SetInputEditingEnabled(1);
  for (const Case& c : cases) {
    // Lock/Unlock is greyed while editing is on, and View Analysis Results
    // while there are no results.
    const int whenOn = c.command == 40078 || c.command == 40127 || c.command == 40103 ? 0 : 1;
    EXPECT_EQ(KitTest::MenuState(c.window, c.command, 1), whenOn) << "on: " << c.command;
  }
}

// The ground profile is drawn as soon as a project opens: one "Layer No"
// label for each of the project's two layers. Showing the page redraws it
// from the model (the display list is made anew, not kept).
TEST_F(MainWindowTest, GroundProfilePageShowsTheOpenProject) {
  StartProgram(SaveProject("profile.kvx"));
  EXPECT_EQ(app_test::GroundProfileLayerLabels(), 2);
  App().Store->Layers.Count = 1;
  ASSERT_TRUE(KitTest::ChooseTab(kMainViewTabs, kMainViewTabControl, kGroundProfilePane));
  for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  EXPECT_EQ(app_test::GroundProfileLayerLabels(), 1);
}

// One window: the tree column and the tabbed pane, with their dialogs,
// toolbar and status bar, are inside the frame, and nothing else stands on
// its own but the start dialog when it is shown.
TEST_F(MainWindowTest, TheMainWindowIsOneWindowHoldingBothPanes) {
  for (const bool withProject : {true, false}) {
    SCOPED_TRACE(withProject ? "with a project" : "with the start dialog");
    KitTest::Reset();
    KitTest::SetScreenSize(1920, 1080);
    StartProgram(withProject ? SaveProject("one.kvx") : "");
    EXPECT_EQ(KitTest::DialogShown(kStartDialog), !withProject);
    for (const std::string& stray : KitTest::StrayWindows()) ADD_FAILURE() << stray;
    // The main view tabs, the lists and the input tree (225) are on show.
    for (int dialog : {kMainViewTabs, kInputListTabs, 225})
      EXPECT_TRUE(KitTest::DialogShown(dialog)) << dialog;
  }
}

// Status-bar parts in proportion to the width: on 1366 pixels every part is
// visible, and on a small screen the window is 80 % of it each way
// (1280 x 1024 -> 8 * 1280 / 10 = 1024, 8 * 1024 / 10 = 819).
TEST_F(MainWindowTest, WindowSizeAndStatusBarPartsFollowTheScreen) {
  StartProgram("");
  for (int window : {kMainWindow, App().MainWindowHandle}) {
    const std::vector<int> widths = KitTest::StatusPartWidths(window);
    ASSERT_EQ(widths.size(), 3u) << window;
    int sum = 0;
    for (std::size_t i = 1; i < widths.size(); ++i) {
      EXPECT_GT(widths[i], 100) << window << " part " << i + 1;
      sum += widths[i];
    }
    EXPECT_LE(sum + widths[0], KitTest::WindowWidth(window)) << window;
  }
  KitTest::Reset();
  KitTest::SetScreenSize(1280, 1024);
  StartProgram("");
  EXPECT_EQ(KitTest::WindowWidth(kMainWindow), 1024);
  EXPECT_EQ(KitTest::WindowHeight(kMainWindow), 819);
}

// The whole frame, title bar and borders included, lies inside the part of
// the screen a panel leaves free: on a screen whose free area cannot hold
// 1366 x 768 and the frame the window gives way; on larger screens the
// window keeps its size (1366 x 768, or 80 % of a narrower screen).
TEST_F(MainWindowTest, TheWholeFrameFitsTheScreensFreeArea) {
  struct Screen {
    int width, height;
    int panel;                      // the height of a task bar along the bottom
    int windowWidth, windowHeight;  // 0: smaller than the design's, to fit
  };
  const Screen screens[] = {
      {1366, 768, 40, 0, 0},
      {1366, 768, 0, 0, 0},
      {1280, 1024, 40, 1024, 819},
      {1920, 1080, 40, 1366, 768},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height) + ", panel " +
                 std::to_string(s.panel));
    KitTest::Reset();
    KitTest::SetScreenSize(s.width, s.height);
    KitTest::SetAvailableArea(0, 0, s.width, s.height - s.panel);
    StartProgram(SaveProject("fit.kvx"));
    const std::array<int, 4> frame = KitTest::WindowFrame(kMainWindow);
    EXPECT_GE(frame[0], 0);
    EXPECT_GE(frame[1], 0);
    EXPECT_LE(frame[0] + frame[2], s.width);
    EXPECT_LE(frame[1] + frame[3], s.height - s.panel);
    if (s.windowWidth > 0) {
      EXPECT_EQ(KitTest::WindowWidth(kMainWindow), s.windowWidth);
      EXPECT_EQ(KitTest::WindowHeight(kMainWindow), s.windowHeight);
    } else {
      EXPECT_LT(KitTest::WindowHeight(kMainWindow), 768);
      // The status bar's parts, the project path among them, are on show.
      EXPECT_EQ(KitTest::StatusPartWidths(kMainWindow).size(), 3u);
      EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), (folder_ / "fit.kvx").string());
    }
  }
}

// Started with a project, the program keeps the recent projects of earlier
// runs (the list is read before the project joins it), and a relative name
// enters the list and the title as an absolute path.
TEST_F(MainWindowTest, ProjectOnTheCommandLineJoinsTheRecentListAsAnAbsolutePath) {
  const std::string older = SaveProject("older.kvx");
  const std::string other = SaveProject("other.kvx");
  SaveProject("pile.kvx");
  fs::create_directories(folder_ / "appdata" / "Quelmar");
  std::ofstream(folder_ / "appdata" / "Quelmar" / "RecentFiles.cfg")
      << "Prev1 " << older << "\r\nPrev2 " << other << "\r\n";
  const fs::path start = fs::current_path();
  fs::current_path(folder_);
  StartProgram("pile.kvx");
  fs::current_path(start);

  const std::string absolute = (folder_ / "pile.kvx").string();
  EXPECT_EQ(App().Paths.File, folder_ / "pile.kvx");
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  " + absolute);
  std::ifstream in(folder_ / "appdata" / "Quelmar" / "RecentFiles.cfg");
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  EXPECT_EQ(l1, "Prev1 " + absolute + "\r");
  EXPECT_EQ(l2, "Prev2 " + older + "\r");
  EXPECT_EQ(l3, "Prev3 " + other + "\r");
}

// A file on the command line that is refused leaves the default model, and
// the title and the status bar say "Untitled", not the refused name.
TEST_F(MainWindowTest, ARefusedFileOnTheCommandLineLeavesAnUntitledWindow) {
  for (const char* name : {"missing.kvx", "empty.kvx"}) {
    SCOPED_TRACE(name);
    KitTest::Reset();
    KitTest::SetScreenSize(1920, 1080);
    if (std::string(name) == "empty.kvx") std::ofstream(folder_ / name);
    KitTest::AnswerMessageBox(1);
    StartProgram(folder_ / name);
    EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  Untitled");
    EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), "Untitled");
    EXPECT_TRUE(App().Paths.File.empty());
  }
}

// New and Open leave no read-out of the object picked in the previous
// project's 3D view: the views' status bar is cleared and the pick forgotten.
TEST_F(MainWindowTest, NewAndOpenClearThePreviousPick) {
  const std::string path = SaveProject("pile.kvx");
  StartProgram(path);
  const int pane = App().MainWindowHandle;
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "Open" : "New");
    App().Settings.Get<PickedModelObject>().Number = 2;
    SelectWindow(pane);
    WindowOutStatusBar(3, "Soil Layer 2: API Soft Clay");
    App().ModelChanged = false;
    if (open)
      KitTest::AnswerFile(path);
    else
      KitTest::AnswerMessageBox(1);  // the information box of New
    app_test::RunCommand(open ? 40039 : 40041);
    EXPECT_EQ(KitTest::StatusText(pane, 3), "");
    EXPECT_EQ(App().Settings.Get<PickedModelObject>().Number, PickedModelObject{}.Number);
  }
}

}  // namespace
}  // namespace quelmar
