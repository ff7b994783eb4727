// The owner a dialog or message box gets when the window acted in last is no
// longer usable: the main frame while it is on show, else none. A window
// hidden or closing must never be the owner: the window system would keep
// the new dialog with it, out of sight.
#include <gtest/gtest.h>

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace {

class WindowOwnerTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  }
};

TEST_F(WindowOwnerTest, AHiddenOrClosingMainFrameOwnsNothing) {
  enum Frame { kShown, kHidden, kClosing };
  const struct {
    const char* name;
    Frame frame;
    bool actedInFrame;  // else nothing was acted in
    int owner;
  } cases[] = {
      {"shown, nothing acted in", kShown, false, kMainWindow},
      {"shown, acted in", kShown, true, kMainWindow},
      {"hidden, nothing acted in", kHidden, false, KitTest::kNoOwner},
      {"hidden, acted in last", kHidden, true, KitTest::kNoOwner},
      {"closing, acted in last", kClosing, true, KitTest::kNoOwner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KitTest::Reset();
    WindowOpen(0, -1, -1, 800, 600, 30001, 0, "Frame", -1);
    kit::State().lastSource = nullptr;
    if (c.actedInFrame) {
      ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40001));
      KitTest::Drain();
    }
    kit::KitWindow* frame = kit::MainFrame();
    ASSERT_NE(frame, nullptr);
    if (c.frame == kHidden) frame->hide();
    if (c.frame == kClosing) frame->closing = true;
    EXPECT_EQ(KitTest::OwnerOfNextBox(), c.owner);
    WDialogLoad(907);
    WDialogShow(kDialogModeless);
    ASSERT_TRUE(KitTest::DialogShown(907));
    EXPECT_EQ(KitTest::TransientOwner(907), c.owner);
  }
}

}  // namespace
}  // namespace quelmar
