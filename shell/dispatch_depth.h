// Whether an event is being dispatched: idle work that touches the buffer
// (the state kept against a crash) waits for the main loop.
#pragma once

// True while Dispatch handles an event (a command, its dialogs).
bool DispatchRunning();

// Held by Dispatch for the length of one event; nested dispatches (a
// dialog's own events) count up.
class Dispatching {
 public:
  Dispatching();
  ~Dispatching();
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;
};
