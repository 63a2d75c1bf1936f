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

}  // namespace waves::ui
