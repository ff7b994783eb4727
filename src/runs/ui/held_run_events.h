#pragma once
// The events a run's poll takes out of the kit's queue between its steps.
// The run cannot act on them (a command or a close request in the middle of
// a step would pull the model from under it), so they are held and put back
// at the head of the queue when the run ends: a close request made during a
// run closes the program after it. Repaints, resizes and mouse moves of one
// target keep only their latest, so a long run holds few of them.
#include <vector>

#include "kit/gui/window_message.h"

namespace quelmar {

class HeldRunEvents {
 public:
  struct Event {
    int kind = 0;
    WindowMessage msg;
  };

  // Holds what a poll gave; kind -1 (nothing) is ignored.
  void Hold(int kind, const WindowMessage& msg);
  // The events held, oldest first.
  const std::vector<Event>& Held() const { return held_; }
  // Puts them back in front of the kit's queue in their order, and forgets them.
  void PutBack();

 private:
  std::vector<Event> held_;
};

}  // namespace quelmar
