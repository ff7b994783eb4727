// Events a caller took out of the queue while it could not act on them (a
// run polling between its steps) go back in front of what came since.
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_internal.h"

namespace quelmar {

void EventPutBack(int kind, const WindowMessage& msg) {
  if (!kit::EnsureKit()) return;
  kit::State().queue.push_front({kind, msg});
}

}  // namespace quelmar
