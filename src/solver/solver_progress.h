#pragma once
// What the solver tells the user while it works. The solver never touches a
// window: the runs hand it an implementation that writes the texts of the
// "Analyze" dialog; tests and batch callers use the silent default.
#include "solver/run_status.h"

namespace quelmar {

class SolverProgress {
 public:
  virtual ~SolverProgress() = default;

  // One load case has been analysed (iteration 0) or a soil-movement
  // iteration is under way (iteration >= 2). The two counters and the real
  // are carried for the dialog and not used by the texts; `flag` is the
  // all-elastic flag of the case.
  virtual void ShowLoadCaseProgress(int load_case, int iteration, int counter1, int counter2,
                                    double value, RunStatus status, int flag) {
    (void)load_case, (void)iteration, (void)counter1, (void)counter2;
    (void)value, (void)status, (void)flag;
  }

  // One outer iteration of the nonlinear bending stiffness loop goes on:
  // its number, the relative change of the stiffnesses and the limit.
  virtual void ShowNonlinearBendingProgress(int load_case, int iteration, double relative_change,
                                            int limit) {
    (void)load_case, (void)iteration, (void)relative_change, (void)limit;
  }
};

// The silent progress: shows nothing.
inline SolverProgress& SilentSolverProgress() {
  static SolverProgress silent;
  return silent;
}

}  // namespace quelmar
