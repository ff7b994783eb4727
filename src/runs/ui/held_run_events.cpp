#include "runs/ui/held_run_events.h"

#include <algorithm>

#include "kit/gui/event_loop.h"

namespace quelmar {

namespace {

// Kinds whose latest event says all that the earlier ones of the same
// target said.
bool Replaceable(int kind) {
  return kind == kEventExpose || kind == kEventResize || kind == kEventMouseMove;
}

// Kinds raised by what the user does in a dialog, addressed to it by id.
bool UserInput(int kind) {
  return kind == kEventKey || kind == kEventButton || kind == kEventMousePress ||
         kind == kEventMouseRelease || kind == kEventMouseMove || kind == kEventFieldChanged ||
         kind == kEventTabChanged || kind == kEventGrid;
}

}  // namespace

void HeldRunEvents::Hold(int kind, const WindowMessage& msg) {
  if (kind < 0) return;
  if (runDialog_ != 0 && msg.win == runDialog_ && UserInput(kind)) return;
  if (Replaceable(kind)) {
    const auto same = [&](const Event& e) {
      return e.kind == kind && e.msg.win == msg.win && e.msg.value4 == msg.value4;
    };
    held_.erase(std::remove_if(held_.begin(), held_.end(), same), held_.end());
  }
  held_.push_back({kind, msg});
}

void HeldRunEvents::PutBack() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) EventPutBack(it->kind, it->msg);
  held_.clear();
}

}  // namespace quelmar
