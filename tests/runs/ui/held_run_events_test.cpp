// Events a run's poll takes between its steps are not lost: they go back to
// the head of the kit's queue, in their order, when the run is over; only
// what the user did in the "Analyze" dialog meanwhile is dropped, so the
// summary the run ends with stays until its OK.
#include <gtest/gtest.h>

#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_observer.h"
#include "runs/ui/held_run_events.h"

namespace quelmar {
namespace {

WindowMessage Message(int win, int value1, int value4 = 0, int x = 0) {
  WindowMessage m;
  m.win = win;
  m.value1 = value1;
  m.value4 = value4;
  m.x = x;
  return m;
}

TEST_F(KitGuiTest, ACloseRequestDuringARunIsHandledAfterIt) {
  KitTest::Post(kEventClose, Message(0, 0));
  // A pane's "Run" button, pressed during the run.
  KitTest::Post(kEventButton, Message(223, 1075));
  {
    AnalyzeDialogObserver observer(1);
    // Three steps poll: two events taken, then nothing.
    observer.PollEvents();
    observer.PollEvents();
    observer.PollEvents();
    // What comes after the last poll stays behind what the polls took.
    KitTest::Post(kEventMenu, Message(1, 7));
  }
  int kind = 0;
  WindowMessage msg;
  EventWait(kind, msg);
  EXPECT_EQ(kind, kEventClose);
  EventWait(kind, msg);
  EXPECT_EQ(kind, kEventButton);
  EXPECT_EQ(msg.win, 223);
  EXPECT_EQ(msg.value1, 1075);
  EventWait(kind, msg);
  EXPECT_EQ(kind, kEventMenu);
  EXPECT_EQ(msg.value1, 7);
  EventPeek(kind, msg);
  EXPECT_EQ(kind, -1);
}

TEST_F(KitGuiTest, EscapeAndTheCloseBoxDuringARunLeaveItsSummaryUntilOk) {
  {
    AnalyzeDialogObserver observer(1);
    observer.StartProgress({.Title = "Analyze",
                            .CountsSteps = true,
                            .RangeLow = 0,
                            .RangeHigh = 1,
                            .Heading = "File Name: run.kvx",
                            .Status = " ",
                            .Verdict = " "});
    ASSERT_TRUE(KitTest::Escape(kAnalyzeDialog));
    observer.PollEvents();
    ASSERT_TRUE(KitTest::CloseBox(kAnalyzeDialog));
    // The main window's close box, a key and a field of another dialog.
    KitTest::Post(kEventClose, Message(0, 0));
    KitTest::Post(kEventKey, Message(kAnalyzeDialog, 27));
    KitTest::Post(kEventFieldChanged, Message(173, 0));
    observer.PollEvents();
    const RunStatus statuses[] = {kRunStatusSuccessful};
    observer.ShowRunSummary(statuses);
    // Pressed after the last poll, while the run ends: before its message
    // box shows, and as it returns.
    ASSERT_TRUE(KitTest::Escape(kAnalyzeDialog));
    KitTest::AnswerMessageBox(1);
    observer.ShowMessage(MessageIcon::Stop, "Run Analysis", "The results could not be saved.");
    for (const KitTest::Event& e : KitTest::Drain()) EXPECT_NE(e.msg.win, kAnalyzeDialog) << e.kind;
    KitTest::Post(kEventClose, Message(0, 0));
    ASSERT_TRUE(KitTest::Escape(kAnalyzeDialog));
  }
  // Only what was not the user's doing in the dialog comes back.
  std::vector<int> kinds;
  for (const KitTest::Event& e : KitTest::Drain()) {
    if (e.kind == kEventExpose || e.kind == kEventResize) continue;
    EXPECT_NE(e.msg.win, kAnalyzeDialog) << e.kind;
    kinds.push_back(e.kind);
  }
  EXPECT_EQ(kinds, (std::vector<int>{kEventClose, kEventFieldChanged, kEventClose}));

  EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField),
            " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.");
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField),
            "All analyses are successful. Open the output window to view the results.");
  // Its OK, now on, is what the user presses next.
  ASSERT_TRUE(KitTest::Press(kAnalyzeDialog, kAnalyzeOkButton));
  const std::vector<KitTest::Event> after = KitTest::Drain();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back().kind, kEventButton);
  EXPECT_EQ(after.back().msg.win, kAnalyzeDialog);
  EXPECT_EQ(after.back().msg.value1, kAnalyzeOkButton);
}

TEST(HeldRunEvents, RepaintsAndMovesOfOneTargetKeepTheirLatest) {
  struct Row {
    int kind;
    WindowMessage msg;
  };
  const Row polled[] = {
      {kEventExpose, Message(185, 0, 1030, 1)},
      {kEventMouseMove, Message(185, 0, 1030, 1)},
      {kEventExpose, Message(185, 0, 1030, 2)},
      {kEventExpose, Message(184, 0, 1504, 3)},
      {kEventButton, Message(105, 2)},
      {kEventButton, Message(105, 2)},
      {kEventMouseMove, Message(185, 0, 1030, 4)},
      {kEventResize, Message(185, 0, 0, 5)},
      {-1, Message(-1, -1)},
  };
  HeldRunEvents held;
  for (const Row& r : polled) held.Hold(r.kind, r.msg);
  // Both presses stay; each target's repaint and move keep their last.
  const std::vector<std::pair<int, int>> expected = {{kEventExpose, 2},    {kEventExpose, 3},
                                                     {kEventButton, 0},    {kEventButton, 0},
                                                     {kEventMouseMove, 4}, {kEventResize, 5}};
  ASSERT_EQ(held.Held().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(held.Held()[i].kind, expected[i].first) << i;
    EXPECT_EQ(held.Held()[i].msg.x, expected[i].second) << i;
  }
}

}  // namespace
}  // namespace quelmar
