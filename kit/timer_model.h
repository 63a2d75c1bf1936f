#pragma once

#include <functional>

#include "tick_pacer.h"

namespace waves::ui {

// A window's animation timer, the same on every platform: a nominal
// interval the program reads back, on or off, and its pacing: ticks come on a
// 60 Hz grid of wall time, one at a time, never during another handler. A platform only
// drives it from its own clock: a display's frames, or a timer of its own that
// it sets for the next tick due; each is a frame.
class TimerModel final {
 public:
  // tick runs the window's tick; switched tells the platform the timer went
  // on or off, so that it can start or stop its clock.
  TimerModel(std::function<void()> tick, std::function<void(bool on)> switched)
      : tick_(std::move(tick)), switched_(std::move(switched)) {}

  void setInterval(int ms) { interval_ = ms < 1 ? 1 : ms; }
  int interval() const { return interval_; }
  void setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    pacer_.restart();  // the first frame after switching on sets the grid
    if (switched_) switched_(on);
  }
  bool on() const { return on_; }

  // A frame of the platform's clock at `now` (ms): runs the ticks that fell
  // due on the grid, one at a time; a tick may switch the timer off.
  void frame(double now) {
    if (!on_) return;
    const int due = pacer_.ticksDue(now);
    for (int i = 0; i < due && on_; ++i) tick_();
  }

  // For a platform timer: when it should fire next.
  double nextDue() const { return pacer_.nextDue(); }

 private:
  std::function<void()> tick_;
  std::function<void(bool)> switched_;
  FramePacer pacer_;
  int interval_ = 1;
  bool on_ = false;
};

}  // namespace waves::ui
