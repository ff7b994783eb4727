// The one event queue: what the user does arrives through EventWait in the
// order it happened, with the words its kind defines; switches per kind; the
// non-blocking poll; waits that keep events queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/os_services.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace {

// Plays scripted user actions against dialog 901 and checks what comes out of the event queue.
// SetUp shows the dialog modeless and drains what that raised, so a test body starts with an empty
// queue. Tests put events in with Click, Press, Choose, Type, Key or Post and take them out with
// EventWait, EventPeek or Drain. Field-change events start switched off, so tests that depend on
// them enable that kind first.
class EventQueueTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WDialogLoad(901);
    WDialogShow(kDialogModeless);
    KitTest::Drain();
  }
  // Every word of the record but those named is 0.
  static void ExpectOnly(const WindowMessage& m, std::vector<int> nonZeroWords) {
    // Reads the record as 32-bit words, so k is a word index, not a byte offset. Named words are
    // skipped, not checked; the caller compares those itself. If the record grows past 17 words,
    // this bound must grow too or the new words go unchecked.
    const auto* words = reinterpret_cast<const std::int32_t*>(&m);
    for (int k = 0; k < 17; ++k) {
      bool named = std::find(nonZeroWords.begin(), nonZeroWords.end(), k) != nonZeroWords.end();
      if (!named) {
        EXPECT_EQ(words[k], 0) << "word " << k;
      }
    }
  }
};

TEST_F(EventQueueTest, WidgetEventsArriveInOrderWithTheirWords) {
  // Without this switch the three field changes would not be queued, and the first wait would
  // return the button press instead.
  EnableEventKind(kEventFieldChanged, 1);
  ASSERT_TRUE(KitTest::Click(901, 1005));         // check box
  ASSERT_TRUE(KitTest::Press(901, 1018));         // push button
  ASSERT_TRUE(KitTest::Choose(901, 1011, 3));     // combo
  ASSERT_TRUE(KitTest::Type(901, 1002, "Pile"));  // edit committed
  struct Expect {
    int kind;
    int win;
    int value1;
    int value2;
  } expected[] = {
      {kEventFieldChanged, 901, 0, 1005},
      {kEventButton, 901, 1018, 0},
      {kEventFieldChanged, 901, 0, 1011},
      {kEventFieldChanged, 901, 0, 1002},
  };
  // One wait per queued event; a further wait would find the queue empty and report a failure. The
  // control's id sits in value2 for a field change (1005) but in value1 for a button (1018).
  for (const Expect& e : expected) {
    int kind = 0;
    WindowMessage msg;
    EventWait(kind, msg);
    EXPECT_EQ(kind, e.kind);
    EXPECT_EQ(msg.win, e.win);
    EXPECT_EQ(msg.value1, e.value1);
    EXPECT_EQ(msg.value2, e.value2);
    ExpectOnly(msg, {0, 1, 2});
  }
  int choice = 0;
  WDialogGetMenu(1011, choice);
  EXPECT_EQ(choice, 3);
  EXPECT_TRUE(KitTest::Drain().empty());
}

TEST_F(EventQueueTest, KindsAreSwitchedAtTheirSource) {
  // Field changes are off at the start; buttons are on.
  ASSERT_TRUE(KitTest::Click(901, 1005));
  EXPECT_TRUE(KitTest::Drain().empty());
  // Switching the kind on does not bring back the earlier click: only the second one is counted
  // below.
  EnableEventKind(kEventFieldChanged, 1);
  ASSERT_TRUE(KitTest::Click(901, 1005));
  EXPECT_EQ(KitTest::Drain().size(), 1u);
  EnableEventKind(kEventButton, 0);
  ASSERT_TRUE(KitTest::Press(901, 1018));
  EXPECT_TRUE(KitTest::Drain().empty());
  EnableEventKind(40, 1);
  EXPECT_EQ(InfoError(), kErrBadArgument);
}

TEST_F(EventQueueTest, PutsRaiseNoEvents) {
  // Enabled so that the empty queue at the end means something; with the kind off, even a user's
  // click would leave it empty.
  EnableEventKind(kEventFieldChanged, 1);
  WDialogPutCheckBox(1005, 1);
  WDialogPutString(1002, "x");
  WDialogPutDouble(1003, 2.0);
  std::vector<std::string> items = {"a", "b"};
  WDialogPutMenu(1011, items, 2, 2);
  WDialogPutMenu(1012, items, 2, 1);
  WDialogPutInteger(1015, 3);
  WDialogPutRadioButton(1007);
  EXPECT_TRUE(KitTest::Drain().empty());
}

TEST_F(EventQueueTest, PostedRecordsComeBackWhole) {
  WindowMessage m;
  m.win = 276;
  m.value1 = kKeyPageDown;
  m.gx = 0.25f;
  m.py = 7;
  KitTest::Post(kEventKey, m);
  int kind = 0;
  WindowMessage got;
  EventWait(kind, got);
  EXPECT_EQ(kind, kEventKey);
  // Comparing bytes also covers the fields left at their defaults, which must come back unchanged
  // too.
  EXPECT_EQ(std::memcmp(&got, &m, sizeof m), 0);
}

TEST_F(EventQueueTest, PeekDoesNotBlockAndTakesTheEvent) {
  int kind = 0;
  WindowMessage m;
  EventPeek(kind, m);
  // An empty queue is told by kind -1, and the record's words are set to -1 as well, not to 0.
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(m.win, -1);
  EXPECT_EQ(m.value1, -1);
  EXPECT_EQ(m.unused16, -1);
  ASSERT_TRUE(KitTest::Press(901, 1018));
  EventPeek(kind, m);
  EXPECT_EQ(kind, kEventButton);
  EXPECT_EQ(m.value1, 1018);
  EventPeek(kind, m);  // taken: the queue is empty again
  EXPECT_EQ(kind, -1);
}

TEST_F(EventQueueTest, WaitsKeepEventsQueuedAndMoveTheClock) {
  // The last seconds of a 31-day month make the wait carry through minute, hour, day and month at
  // once.
  KitTest::SetClock(2026, 3, 31, 23, 59, 58);
  ASSERT_TRUE(KitTest::Press(901, 1018));
  IOsWait(350);  // 3.5 s
  EXPECT_EQ(KitTest::WaitedCentiseconds(), 350);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  IOsDate(y, mo, d);
  IOsTime(h, mi, s);
  // 23:59:58 + 3.5 s = 00:00:01.5 on the next day.
  EXPECT_EQ(y, 2026);
  EXPECT_EQ(mo, 4);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(mi, 0);
  EXPECT_EQ(s, 1);
  // The press made before the wait is still queued, so IOsWait passed time without consuming it.
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].msg.value1, 1018);
}

TEST_F(EventQueueTest, WaitingOnAnEmptyQueueFailsInsteadOfHanging) {
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  int kind = 0;
  WindowMessage m;
  EventWait(kind, m);
  // The handler above holds a reference to the local seen, so it must be replaced before this test
  // returns. The new one turns later reports into test failures again.
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  EXPECT_EQ(kind, -1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("EventWait"), std::string::npos);
}

TEST_F(EventQueueTest, KeysInAPaneDialogAndItsPicture) {
  WindowOpen(0, -1, -1, 600, 400, 0, 0, "Frame", -1);
  int a = 0, b = 0;
  WindowSplit(1, 5000, 0, 0, 909, 0, a, b);
  // Drops whatever opening and splitting the window raised, so that the count of 3 below covers
  // the keys alone.
  KitTest::Drain();
  ASSERT_TRUE(KitTest::Key(909, 0, kKeyUp));
  ASSERT_TRUE(KitTest::Key(909, 1602, kKeyPageUp));
  ASSERT_TRUE(KitTest::Key(909, 1602, 'a'));
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 3u);
  const int codes[] = {kKeyUp, kKeyPageUp, 'a'};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(events[static_cast<std::size_t>(k)].kind, kEventKey);
    // The window is the dialog 909 even for the two keys sent to its picture 1602.
    EXPECT_EQ(events[static_cast<std::size_t>(k)].msg.win, 909);
    EXPECT_EQ(events[static_cast<std::size_t>(k)].msg.value1, codes[k]);
  }
}

TEST_F(EventQueueTest, CommandLineArguments) {
  // The test program was started with no arguments.
  std::string arg(256, 'x');
  // The filled string shows that a missing argument blanks the text at its existing length, 256,
  // and does not shorten it.
  ReadCommandLineArgument(1, arg);
  EXPECT_EQ(arg, std::string(256, ' '));
  std::string name;
  // Here the string starts empty and grows to hold the program name.
  ReadCommandLineArgument(0, name);
  EXPECT_EQ(name, "kit-test");
}

}  // namespace
}  // namespace quelmar
