#pragma once

#include <algorithm>

namespace waves::ui {

// When the animation's next tick falls due. Ticks keep a steady pace of one
// display frame each on a fixed grid; a late tick is not made up for with a
// quicker one after it: the next comes at least a period (less a little
// slack for the timer's own jitter) after the late one.
class TickPacer {
 public:
  static constexpr double kPeriodMs = 1000.0 / 60.0;
  static constexpr double kSlackMs = 1.5;

  // The timer starts at `now`; returns the first deadline.
  double start(double now) {
    deadline_ = now + kPeriodMs;
    return deadline_;
  }

  // A tick fired at `firedAt`; returns the next deadline.
  double next(double firedAt) {
    deadline_ = std::max(deadline_ + kPeriodMs, firedAt + kPeriodMs - kSlackMs);
    return deadline_;
  }

 private:
  double deadline_ = 0.0;
};

// Ticks on a display's own frames (a browser's animation frames): whether the
// frame at `now` carries a tick, on a fixed 60 Hz grid. On a 60 Hz display
// every frame does; on 75, 120 or 144 Hz displays some frames pass without
// one. A frame that comes late by less than a period is the display's rhythm,
// not a busy program, and keeps the grid; after a longer pause (a hidden
// page) one tick comes and the grid starts again from there: no catching up.
class DisplayFramePacer {
 public:
  // Display frames come a little early or late; a tick that falls due within
  // this many milliseconds goes with the frame at hand.
  static constexpr double kEarlyMs = 4.0;

  void restart() { started_ = false; }

  bool tickAt(double now) {
    if (!started_) {
      deadline_ = now + TickPacer::kPeriodMs;
      started_ = true;
      return false;
    }
    if (now + kEarlyMs < deadline_) return false;
    deadline_ += TickPacer::kPeriodMs;
    if (deadline_ + kEarlyMs < now) deadline_ = now + TickPacer::kPeriodMs;
    return true;
  }

 private:
  double deadline_ = 0.0;
  bool started_ = false;
};

}  // namespace waves::ui
