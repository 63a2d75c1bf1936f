#pragma once

namespace waves::ui {

// When the animation's next tick falls due. Ticks keep a steady pace of one
// display frame each; a late tick is not made up for by a burst of quick
// ones: the next one comes a whole period after it.
class TickPacer {
 public:
  static constexpr double kPeriodMs = 1000.0 / 60.0;

  // The timer starts at `now`; returns the first deadline.
  double start(double now) {
    deadline_ = now + kPeriodMs;
    return deadline_;
  }

  // A tick fired at `now`; returns the next deadline.
  double next(double now) {
    deadline_ += kPeriodMs;
    if (deadline_ < now + 1.0) deadline_ = now + kPeriodMs;
    return deadline_;
  }

 private:
  double deadline_ = 0.0;
};

}  // namespace waves::ui
