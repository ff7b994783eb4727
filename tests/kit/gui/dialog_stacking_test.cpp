// Semi-modeless dialogs stack: the newest is usable, and hiding it gives
// back what showing it disabled, in whatever order they are hidden.
#include <gtest/gtest.h>

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace {

class StackingTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WindowOpen(0, -1, -1, 800, 600, 30001, 0, "Frame", -1);
    int a = 0, b = 0;
    WindowSplit(1, 3000, 0, 0, 909, 0, a, b);
  }
  static void Show(int id, int type) {
    WDialogLoad(id);
    WDialogShow(type);
  }
  static void Hide(int id) {
    WDialogSelect(id);
    WDialogHide();
  }
};

TEST_F(StackingTest, TheNewestSemiModelessDialogIsTheUsableOne) {
  Show(906, kDialogSemiModeless);
  EXPECT_TRUE(KitTest::DialogEnabled(906));
  EXPECT_FALSE(KitTest::WindowEnabled(kMainWindow));
  EXPECT_FALSE(KitTest::DialogEnabled(909));  // the pane goes with its window
  EXPECT_FALSE(KitTest::ChooseMenu(kMainWindow, 40001));
  Show(907, kDialogSemiModeless);
  EXPECT_TRUE(KitTest::DialogEnabled(907));
  EXPECT_FALSE(KitTest::DialogEnabled(906));
  EXPECT_FALSE(KitTest::Press(906, 1401));
  EXPECT_TRUE(KitTest::Press(907, 1402));
  Hide(907);
  EXPECT_TRUE(KitTest::DialogEnabled(906));
  EXPECT_FALSE(KitTest::WindowEnabled(kMainWindow));
  Hide(906);
  EXPECT_TRUE(KitTest::WindowEnabled(kMainWindow));
  EXPECT_TRUE(KitTest::DialogEnabled(909));
  EXPECT_TRUE(KitTest::ChooseMenu(kMainWindow, 40001));
}

TEST_F(StackingTest, HidingOutOfOrderLeavesNothingDisabled) {
  Show(906, kDialogSemiModeless);
  Show(907, kDialogSemiModeless);
  Hide(906);  // the older one first
  EXPECT_TRUE(KitTest::DialogEnabled(907));
  EXPECT_FALSE(KitTest::WindowEnabled(kMainWindow));  // 907 still holds it
  Hide(907);
  EXPECT_TRUE(KitTest::WindowEnabled(kMainWindow));
  // Showing a shown dialog again takes nothing more.
  Show(906, kDialogSemiModeless);
  Show(906, kDialogSemiModeless);
  Hide(906);
  EXPECT_TRUE(KitTest::WindowEnabled(kMainWindow));
}

TEST_F(StackingTest, AModelessDialogFromASemiModelessOneIsUsableAlongside) {
  Show(906, kDialogSemiModeless);
  Show(907, kDialogModeless);
  EXPECT_TRUE(KitTest::DialogEnabled(906));
  EXPECT_TRUE(KitTest::DialogEnabled(907));
  EXPECT_FALSE(KitTest::WindowEnabled(kMainWindow));
  EXPECT_TRUE(KitTest::Press(906, 1401));
  EXPECT_TRUE(KitTest::Press(907, 1402));
  std::vector<KitTest::Event> events;
  for (const auto& e : KitTest::Drain())
    if (e.kind == kEventButton) events.push_back(e);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].msg.win, 906);
  EXPECT_EQ(events[1].msg.win, 907);
}

// A modeless dialog (the start dialog) is not left behind the main window
// when a semi-modeless one shown over both (the About box) goes.
TEST_F(StackingTest, AModelessDialogComesBackToTheFrontWhenASemiModelessOneGoes) {
  Show(907, kDialogModeless);
  EXPECT_EQ(KitTest::FrontDialog(), 907);
  Show(906, kDialogSemiModeless);
  EXPECT_EQ(KitTest::FrontDialog(), 906);
  Hide(906);
  EXPECT_EQ(KitTest::FrontDialog(), 907);
  // Hiding a modeless dialog brings nothing forward.
  Hide(907);
  EXPECT_EQ(KitTest::FrontDialog(), 0);
}

TEST_F(StackingTest, UnloadingAShownDialogGivesBackWhatItTook) {
  Show(906, kDialogSemiModeless);
  WDialogUnload();
  EXPECT_TRUE(KitTest::WindowEnabled(kMainWindow));
  EXPECT_FALSE(KitTest::DialogLoaded(906));
}

}  // namespace
}  // namespace quelmar
