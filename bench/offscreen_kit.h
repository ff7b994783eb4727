#pragma once
// The kit started once for a benchmark program that draws, on Qt's
// offscreen platform, in the kit's test mode; false where it did not start.
#include <cstdlib>

#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"

namespace quelmar {

inline bool StartedOffscreenKit() {
  static const bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    const bool ok = StartKit(1, argv);
    KitTest::Begin();
    return ok;
  }();
  return started;
}

}  // namespace quelmar
