// Windows, panes, child windows, status bars, cursors, menus and toolbars
// (from the test resources in data/menus.json).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace {

class WindowTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WindowOpen(39, -1, -1, 1366, 768, 30001, 30101, "Quelmar", 239 + 256 * 239 + 65536 * 239);
    KitTest::Drain();
    InfoError();
  }
};

TEST_F(WindowTest, TheMainFrame) {
  EXPECT_TRUE(KitTest::WindowOpenNow(kMainWindow));
  EXPECT_EQ(KitTest::CurrentWindow(), kMainWindow);
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar");
  EXPECT_EQ(KitTest::WindowWidth(kMainWindow), 1366);
  EXPECT_EQ(KitTest::WindowHeight(kMainWindow), 768);
  WindowTitle("Quelmar  -  C:\\data\\pile.kvx");
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  C:\\data\\pile.kvx");
  ASSERT_FALSE(KitTest::Titles().empty());
  EXPECT_EQ(KitTest::Titles().back().text, "Quelmar  -  C:\\data\\pile.kvx");
  // The close box asks and closes nothing.
  ASSERT_TRUE(KitTest::CloseWindow(kMainWindow));
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kEventClose);
  EXPECT_EQ(events[0].msg.win, kMainWindow);
  EXPECT_TRUE(KitTest::WindowOpenNow(kMainWindow));
  CloseAllWindows();
  EXPECT_FALSE(KitTest::WindowOpenNow(kMainWindow));
}

TEST_F(WindowTest, ScreenSizeIsTheTests) {
  KitTest::SetScreenSize(1280, 1024);
  EXPECT_EQ(WInfoScreen(1), 1280);
  EXPECT_EQ(WInfoScreen(2), 1024);
}

TEST_F(WindowTest, SplitsNumberPanesInOrderOfCreation) {
  int left = 0, right = 0;
  WindowSplit(1, 1500, 1024, 1056, 0, 909, left, right);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 2);
  EXPECT_EQ(KitTest::CurrentWindow(), 1);  // the first new pane
  WindowSize(2040);
  SelectWindow(right);
  WMenuToolbar(30102);
  EXPECT_EQ(KitTest::ToolbarTip(2, 40103), "Copy Graph");
  SelectWindow(left);
  int upper = 0, lower = 0;
  WindowSplit(2, -1, 1024, 1024, 906, 907, upper, lower);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(lower, 4);
  EXPECT_EQ(InfoError(), 0);
  // The pane's dialog answers as itself.
  ASSERT_TRUE(KitTest::Press(906, 1401));
  bool pressed = false;
  for (const auto& e : KitTest::Drain())
    if (e.kind == kEventButton && e.msg.win == 906 && e.msg.value1 == 1401) pressed = true;
  EXPECT_TRUE(pressed);
  SelectWindow(77);
  EXPECT_EQ(InfoError(), kErrNoWindow);
  EXPECT_EQ(KitTest::CurrentWindow(), upper);  // unchanged by the failed call
}

// The panes are parts of the frame, never windows of their own, whether
// their dialogs were loaded before the split or by it, and however deep the
// splits go; a child window and a dialog shown on its own stand alone.
TEST_F(WindowTest, PanesAndTheirDialogsStayInsideTheFrame) {
  EXPECT_TRUE(KitTest::StrayWindows().empty());
  WDialogLoad(909);
  int left = 0, right = 0;
  WindowSplit(1, 1500, 1024, 1056, 0, 909, left, right);
  SelectWindow(right);
  WMenuToolbar(30102);
  const int paneWidths[] = {1, 2499, -1};
  WindowStatusBarParts(3, paneWidths);
  SelectWindow(left);
  WDialogLoad(906);
  int upper = 0, lower = 0;
  WindowSplit(2, -1, 1024, 1024, 906, 907, upper, lower);
  int child = 0;
  WindowOpenChild(child, 32, 400, 300, "Output");
  WDialogLoad(901);
  WDialogShow(-1, -1, 0, 2);
  EXPECT_EQ(InfoError(), 0);
  for (const std::string& stray : KitTest::StrayWindows()) ADD_FAILURE() << stray;
  EXPECT_TRUE(KitTest::DialogShown(909));
  EXPECT_TRUE(KitTest::DialogShown(906));
  EXPECT_TRUE(KitTest::DialogShown(901));
  EXPECT_EQ(KitTest::ToolbarTip(right, 40103), "Copy Graph");
}

TEST_F(WindowTest, StatusPartsAreShareOfTheWidth) {
  // Widths in 1/10000 of the bar; -1 takes the rest. On any width every
  // part is there and the parts fill the bar.
  const int widths[] = {2500, 2500, -1};
  WindowStatusBarParts(3, widths);
  for (int width : {1366, 800}) {
    ASSERT_TRUE(KitTest::ResizeWindow(kMainWindow, width, 600));
    std::vector<int> px = KitTest::StatusPartWidths(kMainWindow);
    ASSERT_EQ(px.size(), 3u);
    int total = px[0] + px[1] + px[2];
    EXPECT_GT(total, width - 40);  // the bar less its grip
    EXPECT_EQ(px[0], total * 2500 / 10000);
    EXPECT_EQ(px[1], px[0]);
    EXPECT_GT(px[2], 0);
  }
  WindowOutStatusBar(3, "C:\\data\\pile.kvx   ");
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), "C:\\data\\pile.kvx");
  ASSERT_FALSE(KitTest::StatusTexts().empty());
  EXPECT_EQ(KitTest::StatusTexts().back().part, 3);
  WindowOutStatusBar(4, "no such part");
  EXPECT_EQ(InfoError(), kErrBadArgument);
  // A pane with style 32 has its own bar.
  int a = 0, b = 0;
  WindowSplit(1, 1500, 1024, 1056, 0, 0, a, b);
  SelectWindow(b);
  const int paneWidths[] = {1, 2499, -1};
  WindowStatusBarParts(3, paneWidths);
  WindowOutStatusBar(2, "Quelmar Input Model");
  EXPECT_EQ(KitTest::StatusText(b, 2), "Quelmar Input Model");
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 2), "");
}

TEST_F(WindowTest, ChildWindowsAreNumberedFrom1001) {
  int h1 = 0, h2 = 0;
  WindowOpenChild(h1, 32, 400, 300, "Output");
  WindowOpenChild(h2, 0, 10, 10, 300, 200, "3D Results", 30001);
  EXPECT_EQ(h1, 1001);
  EXPECT_EQ(h2, 1002);
  EXPECT_EQ(KitTest::CurrentWindow(), 1002);
  EXPECT_EQ(KitTest::Title(1001), "Output");
  ASSERT_TRUE(KitTest::CloseWindow(1001));
  auto events = KitTest::Drain();
  bool asked = false;
  for (const auto& e : events)
    if (e.kind == kEventClose && e.msg.win == 1001) asked = true;
  EXPECT_TRUE(asked);
  EXPECT_TRUE(KitTest::WindowOpenNow(1001));  // only the program closes it
  WindowCloseChild(1001);
  EXPECT_FALSE(KitTest::WindowOpenNow(1001));
  WindowCloseChild(1001);
  EXPECT_EQ(InfoError(), kErrNoWindow);
  WindowCloseChild(0);  // the frame is no child
  EXPECT_EQ(InfoError(), kErrNoWindow);
}

TEST_F(WindowTest, Cursors) {
  WCursorShape(1);
  EXPECT_EQ(KitTest::Cursor(kMainWindow), 1);
  WCursorShape(2053);  // a cursor resource
  EXPECT_EQ(KitTest::Cursor(kMainWindow), 2053);
  EXPECT_EQ(InfoError(), 0);
  WCursorShape(2099);  // no such resource: the arrow, and an error
  EXPECT_EQ(InfoError(), kErrResource);
  WCursorShape(0);
  EXPECT_EQ(KitTest::Cursors().size(), 4u);
  EXPECT_EQ(KitTest::Cursors().back(), std::make_pair(0, 0));
}

TEST_F(WindowTest, MenuItemsFromTheResource) {
  EXPECT_EQ(KitTest::MenuBarIds(kMainWindow),
            (std::vector<int>{40001, 40002, 40010, 40011, 40003, 40020, 40021}));
  // Resource states: the recent items greyed, Grid ticked.
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40010, kMenuEnable), 0);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40020, kMenuTick), 1);
  WMenuSetString(40010, "&1 C:\\a && b.kvx");
  WMenuSetState(40010, kMenuEnable, 1);
  EXPECT_EQ(KitTest::MenuText(kMainWindow, 40010), "&1 C:\\a && b.kvx");
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40010, kMenuEnable), 1);
  WMenuSetState(40021, kMenuTick, 1);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40021, kMenuTick), 1);
  WMenuItemDelete(40002);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40002, kMenuEnable), -1);
  EXPECT_EQ(KitTest::MenuBarIds(kMainWindow).size(), 6u);
  WMenuSetState(49999, kMenuEnable, 1);  // an id the window lacks is ignored
  EXPECT_EQ(InfoError(), 0);
  ASSERT_EQ(KitTest::MenuStates().size(), 3u);
  EXPECT_EQ(KitTest::MenuStates()[1].id, 40021);
  EXPECT_EQ(KitTest::MenuStates()[1].what, kMenuTick);
}

TEST_F(WindowTest, CommandsFromMenusAndToolbars) {
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40001));
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40102));  // a toolbar button
  // Choosing a ticked item does not untick it: the program ticks.
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40020));
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40020, kMenuTick), 1);
  // A greyed item cannot be chosen.
  EXPECT_FALSE(KitTest::ChooseMenu(kMainWindow, 40011));
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 3u);
  const int ids[] = {40001, 40102, 40020};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(events[static_cast<std::size_t>(k)].kind, kEventMenu);
    EXPECT_EQ(events[static_cast<std::size_t>(k)].msg.win, kMainWindow);
    EXPECT_EQ(events[static_cast<std::size_t>(k)].msg.value1, ids[k]);
  }
  // Toolbar buttons: their tips are the strings of their ids, and state
  // calls reach them.
  EXPECT_EQ(KitTest::ToolbarTip(kMainWindow, 40101), "New File");
  WMenuSetState(40101, kMenuEnable, 0);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, 40101, kMenuEnable), 0);
  EXPECT_FALSE(KitTest::ChooseMenu(kMainWindow, 40101));
  WMenuToolbar(39999);
  EXPECT_EQ(InfoError(), kErrResource);
}

TEST_F(WindowTest, FloatingMenusTakeScriptedChoices) {
  KitTest::AnswerFloatingMenu(40030);
  KitTest::AnswerFloatingMenu(0);  // dismissed
  WMenuFloating(30003, 100, 100);
  WMenuFloating(30003, 100, 100);
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kEventMenu);
  EXPECT_EQ(events[0].msg.value1, 40030);
  EXPECT_EQ(KitTest::FloatingMenus(), (std::vector<int>{30003, 30003}));
  // A choice the menu does not offer is the test's mistake.
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  KitTest::AnswerFloatingMenu(40001);
  WMenuFloating(30003, 0, 0);
  WMenuFloating(30003, 0, 0);  // and one with no answer at all
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("no command 40001"), std::string::npos);
  EXPECT_NE(seen[1].find("floating menu 30003"), std::string::npos);
  EXPECT_TRUE(KitTest::Drain().empty());
}

// A context menu offers its commands in the states the window's own menu
// gives them: what is greyed there cannot be chosen here; commands the
// window does not have keep the resource's state.
TEST_F(WindowTest, FloatingMenusFollowTheWindowsCommandStates) {
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  WMenuSetState(40020, kMenuEnable, 0);
  KitTest::AnswerFloatingMenu(40020);
  WMenuFloating(30003, 0, 0);
  EXPECT_TRUE(KitTest::Drain().empty());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("command 40020 is greyed"), std::string::npos);

  WMenuSetState(40020, kMenuEnable, 1);
  KitTest::AnswerFloatingMenu(40020);
  KitTest::AnswerFloatingMenu(40030);
  WMenuFloating(30003, 0, 0);
  WMenuFloating(30003, 0, 0);
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  EXPECT_EQ(seen.size(), 1u);
  const auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].msg.value1, 40020);
  EXPECT_EQ(events[1].msg.value1, 40030);
}

TEST_F(WindowTest, ResizeSendsOnlyTheLastSize) {
  ASSERT_TRUE(KitTest::ResizeWindow(kMainWindow, 900, 600));
  ASSERT_TRUE(KitTest::ResizeWindow(kMainWindow, 1000, 650));
  ASSERT_TRUE(KitTest::ResizeWindow(kMainWindow, 1100, 700));
  int resizes = 0;
  WindowMessage last;
  for (const auto& e : KitTest::Drain()) {
    if (e.kind == kEventResize && e.msg.win == kMainWindow) {
      ++resizes;
      last = e.msg;
    }
  }
  EXPECT_EQ(resizes, 1);
  // The client area: the frame's width, less the bars in height.
  EXPECT_EQ(last.x, 1100);
  EXPECT_LT(last.y, 700);
  EXPECT_GT(last.y, 500);
}

}  // namespace
}  // namespace quelmar

namespace quelmar {
namespace {

TEST_F(WindowTest, PaneAreasAreExposedAndFollowTheirSize) {
  int a = 0, b = 0;
  WindowSplit(1, 5000, 0, 0, 909, 0, a, b);
  KitTest::Drain();
  ASSERT_TRUE(KitTest::ResizeWindow(kMainWindow, 1000, 700));
  // The tree follows the pane dialog's size (its resize rule); the picture
  // keeps the template's 50 x 50.
  WDialogSelect(909);
  int x = 0, y = 0, w = 0, h = 0;
  WDialogFieldPos(1601, x, y, w, h);
  EXPECT_EQ(w, WInfoDialog(8));
  EXPECT_EQ(h, WInfoDialog(9));
  WDialogFieldPos(1602, x, y, w, h);
  EXPECT_EQ(w, 50);
  // A resized pane reports its own size with its number.
  bool paneResized = false;
  for (const auto& e : KitTest::Drain())
    if (e.kind == kEventResize && e.msg.win == a && e.msg.x > 0) paneResized = true;
  EXPECT_TRUE(paneResized);
  // Opening a window exposes its area.
  int child = 0;
  WindowOpenChild(child, 0, 300, 200, "Child");
  bool exposed = false;
  for (const auto& e : KitTest::Drain())
    if (e.kind == kEventExpose && e.msg.win == child && e.msg.value4 == 0) exposed = true;
  EXPECT_TRUE(exposed);
}

TEST_F(WindowTest, MouseOverAPicture) {
  int a = 0, b = 0;
  WindowSplit(1, 5000, 0, 0, 909, 0, a, b);
  KitTest::Drain();
  ASSERT_TRUE(KitTest::MouseMove(909, 1602, 1, 10, 10));
  ASSERT_TRUE(KitTest::MouseRelease(909, 1602, 1, 10, 10));
  EXPECT_TRUE(KitTest::Drain().empty());  // moves and releases are off at the start
  EnableEventKind(kEventMouseRelease, 1);
  EnableEventKind(kEventMouseMove, 1);
  ASSERT_TRUE(KitTest::MousePress(909, 1602, 3, 10, 40));
  ASSERT_TRUE(KitTest::MouseMove(909, 1602, 1, 25, 5, true, false));
  ASSERT_TRUE(KitTest::MouseRelease(909, 1602, 3, 10, 40));
  ASSERT_TRUE(KitTest::Wheel(909, 1602, true, 0, 0));
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 4u);
  // The picture is 50 x 50 at the dialog's corner; without units set, the
  // area runs 0..1 across and 0..1 upwards: pixel (10, 40) is (0.2, 0.2).
  EXPECT_EQ(events[0].kind, kEventMousePress);
  EXPECT_EQ(events[0].msg.win, 909);
  EXPECT_EQ(events[0].msg.value1, 3);
  EXPECT_EQ(events[0].msg.value4, 1602);
  EXPECT_EQ(events[0].msg.px, 10);
  EXPECT_EQ(events[0].msg.py, 40);
  EXPECT_FLOAT_EQ(events[0].msg.gx, 0.2f);
  EXPECT_FLOAT_EQ(events[0].msg.gy, 0.2f);
  EXPECT_EQ(events[1].kind, kEventMouseMove);
  EXPECT_EQ(events[1].msg.value2, 1 + 4);  // Ctrl, left held
  EXPECT_EQ(events[2].kind, kEventMouseRelease);
  EXPECT_EQ(events[2].msg.value1, 3);
  EXPECT_EQ(events[3].kind, kEventMousePress);
  EXPECT_EQ(events[3].msg.value1, 4);  // the wheel turned away
}

}  // namespace
}  // namespace quelmar
