// When the standard run lets the windows draw while the solver reports its
// progress, on a clock of the test's own: at once when the run asks, and
// from the solver's reports only once the draw interval has passed since
// the last draw, however often the solver reports or however long it works
// between reports.
#include "runs/paced_run_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "recording_observer.h"

namespace quelmar {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Clock::time_point testNow;
Clock::time_point TestClock() { return testNow; }

enum class Call { Bending, SoilMovementIteration, CaseDone, DrawNow };

struct Step {
  std::chrono::milliseconds after;  // since the step before
  Call call;
  bool draws;
};

TEST(PacedRunProgressTest, DrawsWhenAskedAndOnceAnIntervalHasPassed) {
  static_assert(PacedRunProgress::kDrawInterval == 150ms);
  const Step steps[] = {
      {100ms, Call::Bending, false},
      {49ms, Call::Bending, false},  // 149 ms since the start
      {1ms, Call::Bending, true},    // 150 ms: due
      {10ms, Call::Bending, false},
      {139ms, Call::SoilMovementIteration, false},  // 149 ms since that draw
      {1ms, Call::SoilMovementIteration, true},
      // The end of a case draws nothing itself, however late: the run
      // draws after it.
      {500ms, Call::CaseDone, false},
      {0ms, Call::DrawNow, true},
      {0ms, Call::DrawNow, true},  // asked twice, drawn twice
      {100ms, Call::Bending, false},
      // A report after a long stretch of work draws at once, and the next
      // interval counts from that draw.
      {3000ms, Call::Bending, true},
      {100ms, Call::Bending, false},
      {3000ms, Call::Bending, true},
  };
  testNow = Clock::time_point{} + 1000h;
  runs_test::RecordingObserver observer;
  PacedRunProgress progress(observer, &TestClock);
  int reports = 0;
  int step = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(step++);
    testNow += s.after;
    const int before = observer.Count("PollEvents");
    switch (s.call) {
      case Call::Bending: progress.ShowNonlinearBendingProgress(3, 4, 0.5, 100); break;
      case Call::SoilMovementIteration:
        progress.ShowLoadCaseProgress(3, 2, 0, 0, 0.0, kRunStatusNone, 1);
        break;
      case Call::CaseDone:
        progress.ShowLoadCaseProgress(3, 0, 0, 0, 0.0, kRunStatusSuccessful, 1);
        break;
      case Call::DrawNow: progress.DrawNow(); break;
    }
    if (s.call != Call::DrawNow) ++reports;
    EXPECT_EQ(observer.Count("PollEvents") - before, s.draws ? 1 : 0);
  }
  // Every report reaches the observer as it came.
  EXPECT_EQ(static_cast<int>(observer.calls.size()) - observer.Count("PollEvents"), reports);
  EXPECT_EQ(observer.Count("ShowNonlinearBendingProgress 3 4 100"), 8);
  EXPECT_EQ(observer.Count("ShowLoadCaseProgress 3 2 0 1"), 2);
}

}  // namespace
}  // namespace quelmar
