// A whole job in SI units, built in the program from nothing through the
// kit's events, run, read, printed, exported and reopened; the model and its
// results equal those of the same job built and run in code.
#include "app/end_to_end/end_to_end_steps.h"

namespace quelmar::e2e {
namespace {

using SiUnitsEndToEndTest = EndToEndTest;

TEST_F(SiUnitsEndToEndTest, AJobBuiltInTheProgramRunsAndReopensAsBuiltInCode) {
  BuildRunAndReopen(kUnitsSI);
}

}  // namespace
}  // namespace quelmar::e2e
