// A control id that the current dialog does not have. The program addresses
// controls by number, so a wrong number would otherwise do nothing at all:
// in test mode it fails the test, naming the dialog and the control; in the
// program it leaves a line in the debug trace.
#include <string>

#include "kit/gui/debug_trace.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"

namespace quelmar::kit {

void ReportMissingControl(int dialog, int control) {
  const std::string what =
      "dialog " + std::to_string(dialog) + " has no control " + std::to_string(control);
  if (KitTest::Active()) {
    TestFailure(what);
  } else {
    WDebugText(what);
  }
}

}  // namespace quelmar::kit
