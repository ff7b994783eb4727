#pragma once
// A long computation of the core (the equivalent layer depths) lets the
// window repaint now and then by polling the event queue through this
// interface. The GUI side fills it with a non-blocking kit wait; core code
// and tests pass nullptr (or NoEventPoller), and nothing happens.

namespace quelmar {

struct EventPoller {
  virtual ~EventPoller() = default;
  // Take one pending event, if any, without waiting; the event is not acted on.
  virtual void Poll() = 0;
};

struct NoEventPoller final : EventPoller {
  void Poll() override {}
};

// Polls through `poller` when there is one.
inline void PollEvents(EventPoller* poller) {
  if (poller != nullptr) poller->Poll();
}

}  // namespace quelmar
