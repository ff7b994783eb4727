#pragma once
// The solver's progress during the standard run, on its way to the run's
// observer. A load case can keep the solver busy for seconds, and windows
// the window system is not let draw meanwhile look hung: the "Analyze"
// dialog stays an empty frame, the menu that started the run stays open
// over the main window. So the observer is asked to let the windows draw
// (RunObserver::PollEvents): by the run at each new load case (DrawNow),
// and in between from the solver's progress calls once kDrawInterval has
// passed on a steady clock since the last draw. A draw costs far more than
// a progress call; the interval keeps a run of many quick iterations from
// paying for a draw at each.
#include <chrono>

#include "runs/run_observer.h"
#include "solver/solver_progress.h"

namespace quelmar {

class PacedRunProgress final : public SolverProgress {
 public:
  using Clock = std::chrono::steady_clock;
  using ClockReading = Clock::time_point (*)();
  static constexpr std::chrono::milliseconds kDrawInterval{150};
  static Clock::time_point SteadyNow() { return Clock::now(); }

  // `now` reads the clock (a test's own clock in the tests).
  explicit PacedRunProgress(RunObserver& observer, ClockReading now = SteadyNow);

  // Asks for a draw at once (a new load case, a new message).
  void DrawNow();

  // Passed on to the observer; an iteration under way (soil movement,
  // nonlinear bending) asks for a draw when one is due. The end of a case
  // does not: the run draws after it anyway.
  void ShowLoadCaseProgress(int load_case, int iteration, int counter1, int counter2, double value,
                            RunStatus status, int flag) override;
  void ShowNonlinearBendingProgress(int load_case, int iteration, double relative_change,
                                    int limit) override;

 private:
  void DrawWhenDue();

  RunObserver& observer_;
  ClockReading now_;
  Clock::time_point lastDraw_;
};

}  // namespace quelmar
