/*
 * Forwards the solver's progress calls to the observer first, then polls its events if the last
 * poll is long enough ago; forced and timed draws share lastDraw_, which starts at construction.
 */
#include "runs/paced_run_progress.h"

namespace quelmar {

PacedRunProgress::PacedRunProgress(RunObserver& observer, ClockReading now)
    : observer_(observer), now_(now), lastDraw_(now()) {}

void PacedRunProgress::DrawNow() {
  observer_.PollEvents();
  // Read after PollEvents returns, so drawing time does not count: a draw ending at 1000 ms makes
  // the next due at 1150.
  lastDraw_ = now_();
}

void PacedRunProgress::DrawWhenDue() {
  if (now_() - lastDraw_ >= kDrawInterval) DrawNow();
}

void PacedRunProgress::ShowLoadCaseProgress(int load_case, int iteration, int counter1,
                                            int counter2, double value, RunStatus status,
                                            int flag) {
  observer_.ShowLoadCaseProgress(load_case, iteration, counter1, counter2, value, status, flag);
  if (iteration >= 2) DrawWhenDue();
}

void PacedRunProgress::ShowNonlinearBendingProgress(int load_case, int iteration,
                                                    double relative_change, int limit) {
  observer_.ShowNonlinearBendingProgress(load_case, iteration, relative_change, limit);
  DrawWhenDue();
}

}  // namespace quelmar
