// Every dialog and window the program opens belongs to the window it was
// opened from: the window system holds it as transient for that window (the
// main window, the output window, or the dialog that opened it), so no
// window manager can put it behind the window it greys. Each dialog is
// opened as the program opens it, through its menu command where it has
// one, on the example project, before and after a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/example_dialog_fixture.h"
#include "results/windows/output_window.h"
#include "views/3d/ui/results_3d_window.h"

namespace quelmar {
namespace {

constexpr int kFirstChildWindow = 1001;
constexpr int kLastChildWindow = 1100;

// Dialogs the program shows from another dialog, with that dialog.
const std::map<int, int> kOpenedFromDialog = {
    {kCptLoadDialog, kCptManagerDialog},  // its file-type step hides itself first
    {kCptOptionDialog, kCptManagerDialog},
    {kCptEditDialog, kCptManagerDialog},
    {kSoilMaterialDialogId, kMaterialSetsDialogId},
};

class WindowOwnersTest : public app_test::ExampleDialogTest {
 protected:
  // The menu command of `window`'s menu bar that opens `dialog`; 0 none.
  static int MenuCommandOf(int dialog, int window) {
    const std::vector<int> ids = KitTest::MenuBarIds(window);
    for (const CommandRow& row : ProgramCommands()) {
      if (row.Dialog != dialog) continue;
      for (int id : ids)
        if (id == row.Command && KitTest::MenuState(window, id, 1) == 1) return id;
    }
    return 0;
  }

  // Opens `m` from `window` (its menu command, else as the program's
  // buttons do); the window or dialog it should belong to, or -1 when it
  // did not open.
  int OpenFrom(const DialogModule& m, int window) {
    int expected = window;
    if (const int command = MenuCommandOf(m.Dialog, window); command != 0) {
      EXPECT_TRUE(KitTest::ChooseMenu(window, command)) << command;
      Dispatch();
    } else {
      if (const auto d = kOpenedFromDialog.find(m.Dialog); d != kOpenedFromDialog.end())
        expected = d->second;
      Open(m);
    }
    return KitTest::DialogShown(m.Dialog) ? expected : -1;
  }

  // Nothing on show belongs to nothing, to itself or to a window not shown.
  void ExpectEveryShownWindowOwned() {
    for (int id = 100; id < 1000; ++id) {
      if (!KitTest::DialogOnItsOwn(id)) continue;
      const int owner = KitTest::TransientOwner(id);
      EXPECT_GE(owner, 0) << "dialog " << id << " owner " << owner;
      EXPECT_NE(owner, id) << "dialog " << id;
    }
    for (int w = kFirstChildWindow; w <= kLastChildWindow; ++w) {
      if (!KitTest::WindowOpenNow(w)) continue;
      const int owner = KitTest::TransientOwner(w);
      EXPECT_GE(owner, 0) << "window " << w << " owner " << owner;
      EXPECT_NE(owner, w) << "window " << w;
    }
  }

  // Every dialog that `results` says, opened from `window`; how many opened.
  int CheckDialogs(bool results, int window) {
    int opened = 0;
    std::string notOpened;
    for (const DialogModule* m : ProgramDialogs()) {
      if (MainPane(m->Dialog) || app_test::NotReached().count(m->Dialog) != 0 ||
          (results && m->Dialog == kAnalyzeDialog) ||
          (app_test::NeedResults().count(m->Dialog) != 0) != results)
        continue;
      SCOPED_TRACE(std::string(m->Name) + " (" + std::to_string(m->Dialog) + ")");
      const int expected = OpenFrom(*m, window);
      if (expected < 0) {
        notOpened += std::to_string(m->Dialog) + " ";
        HideDialogs();
        continue;
      }
      ++opened;
      for (const std::string& failure : kitFailures_) ADD_FAILURE() << failure;
      kitFailures_.clear();
      if (KitTest::DialogOnItsOwn(m->Dialog)) {
        EXPECT_EQ(KitTest::TransientOwner(m->Dialog), expected);
      } else {
        // A pane of a window of its own: that window was opened from there.
        for (int w = kFirstChildWindow; w <= kLastChildWindow; ++w)
          if (KitTest::WindowOpenNow(w) && w != window)
            EXPECT_EQ(KitTest::TransientOwner(w), expected) << w;
      }
      ExpectEveryShownWindowOwned();
      HideDialogs();
    }
    std::printf("window owners: %d dialogs opened; not opened: %s\n", opened, notOpened.c_str());
    return opened;
  }
};

TEST_F(WindowOwnersTest, EveryInputDialogBelongsToTheWindowItWasOpenedFrom) {
  ImportSounding();
  HideDialogs();
  EXPECT_GT(CheckDialogs(false, kMainWindow), 40);
}

TEST_F(WindowOwnersTest, ResultWindowsBelongToTheOutputWindow) {
  ImportSounding();
  HideDialogs();
  // The run from the main window's menu: its Analyze dialog is the main
  // window's; OK on it opens the output window, which the main window holds
  // as well (the Analyze dialog hides itself first).
  SpecialAnalysisSettings& special = App().Store->Special;
  special.RunStrengthReduction = special.RunPushover = special.RunLengthVariation =
      special.RunPileHeadStiffness = 1;
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, kCmdRunAnalysis));
  Dispatch();
  ASSERT_EQ(App().Store->ResultsAvailable, 1);
  ASSERT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::TransientOwner(kAnalyzeDialog), kMainWindow);
  ASSERT_TRUE(KitTest::Press(kAnalyzeDialog, kAnalyzeOkButton));
  Dispatch();
  for (const DialogModule* m : ProgramDialogs())
    if (KitTest::DialogShown(m->Dialog)) mainPanes_.insert(m->Dialog);
  const int output = OutputWindow(App().Settings).Handle;
  ASSERT_TRUE(KitTest::WindowOpenNow(output));
  EXPECT_EQ(KitTest::TransientOwner(output), kMainWindow);
  HideDialogs();
  EXPECT_GE(CheckDialogs(true, output), 8);
}

// The 3D results window, opened from the output window's toolbar, is a
// window of its own that the window manager lists; once out of sight
// (minimised, or behind the output window after a click there) its command
// says it is open and brings it back to the front, restored and active: the
// same window, showing what it showed.
TEST_F(WindowOwnersTest, TheResults3dWindowComesBackToTheFront) {
  RunExample();
  const int output = OutputWindow(App().Settings).Handle;
  ASSERT_TRUE(KitTest::WindowOpenNow(output));
  ASSERT_TRUE(KitTest::ChooseMenu(output, kCmdViewResults3DTool));
  Dispatch();
  const Results3dWindowState& shown = Results3dWindow(App().Settings);
  ASSERT_EQ(shown.Open, 1);
  const int handle = shown.Handle;
  ASSERT_TRUE(KitTest::Choose(kResults3dControls, kResults3dLoadCaseCombo, 2));
  Dispatch();
  EXPECT_EQ(KitTest::FrontWindow(), -1) << "opening needs no raise";

  for (const bool minimised : {false, true}) {
    SCOPED_TRACE(minimised ? "minimised" : "behind the output window");
    if (minimised) ASSERT_TRUE(KitTest::MinimiseWindow(handle));
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::ChooseMenu(output, kCmdViewResults3DTool));
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitTest::MessageBoxes().back().text, kResults3dWindowAlreadyOpen);
    EXPECT_EQ(KitTest::FrontWindow(), handle);
    EXPECT_FALSE(KitTest::WindowMinimised(handle));
    EXPECT_EQ(Results3dWindow(App().Settings).Handle, handle) << "no second window";
    DialogContext ctx = ProgramDialogContext();
    EXPECT_EQ(Results3dLoadCase(ctx), 2);
  }
}

}  // namespace
}  // namespace quelmar
