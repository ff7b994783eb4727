#pragma once
// The events a run's poll takes out of the kit's queue between its steps.
// The run cannot act on them (a command or a close request in the middle of
// a step would pull the model from under it), so they are held and put back
// at the head of the queue when the run ends: a close request made during a
// run closes the program after it. Repaints, resizes and mouse moves of one
// target keep only their latest, so a long run holds few of them.
//
// What the user does in the run's own dialog while it works (its close box,
// Escape, its buttons, keys) is dropped instead: played back after the run it
// would close the summary the run has just written before anyone read it.
// That dialog's repaints and resizes are held like any other.
#include <vector>

#include "kit/gui/window_message.h"

namespace quelmar {

class HeldRunEvents {
 public:
  struct Event {
    int kind = 0;
    WindowMessage msg;
  };

  // `runDialog`: the id of the dialog showing the run's progress (0: none).
  explicit HeldRunEvents(int runDialog = 0) : runDialog_(runDialog) {}

  // Holds what a poll gave; kind -1 (nothing) and the user's input to the
  // run's dialog are dropped.
  void Hold(int kind, const WindowMessage& msg);
  // The events held, oldest first.
  const std::vector<Event>& Held() const { return held_; }
  // Puts them back in front of the kit's queue in their order, and forgets them.
  void PutBack();

 private:
  int runDialog_;
  std::vector<Event> held_;
};

}  // namespace quelmar
