#pragma once

namespace waves::ui {

// When the animation's ticks fall due: on a 60 Hz grid of wall time, on every
// platform. A frame of the platform at `now` (a display frame, or its timer
// firing) runs the ticks that fell due since the frame before, up to a few,
// and the window is painted once after them: a display or a renderer that
// delivers fewer frames (30 Hz, software rendering) keeps model time on the
// grid, and a faster display (120, 144 Hz) gets no tick on some frames.
// After a pause (a hidden page, a suspended machine) one tick comes and the
// grid starts again from there: no burst of the frames missed.
class FramePacer {
 public:
  static constexpr double kPeriodMs = 1000.0 / 60.0;
  // Frames come a little early or late: a tick that falls due within this
  // many milliseconds goes with the frame at hand.
  static constexpr double kEarlyMs = 4.0;
  // The most ticks one frame runs; further behind than that, the grid goes
  // on from the frame at hand.
  static constexpr int kMostPerFrame = 4;
  // A frame later than this after the tick due is after a pause.
  static constexpr double kPauseMs = 250.0;

  // The timer went on: the first frame sets the grid.
  void restart() { started_ = false; }

  // The ticks that the frame at `now` runs.
  int ticksDue(double now) {
    if (!started_) {
      started_ = true;
      deadline_ = now + kPeriodMs;
      return 0;
    }
    if (now + kEarlyMs < deadline_) return 0;
    if (now - deadline_ > kPauseMs) {
      deadline_ = now + kPeriodMs;
      return 1;
    }
    int ticks = 0;
    while (now + kEarlyMs >= deadline_ && ticks < kMostPerFrame) {
      deadline_ += kPeriodMs;
      ++ticks;
    }
    if (now + kEarlyMs >= deadline_) deadline_ = now + kPeriodMs;
    return ticks;
  }

  // When the next tick falls due (a platform timer is set for it).
  double nextDue() const { return deadline_; }

 private:
  double deadline_ = 0.0;
  bool started_ = false;
};

}  // namespace waves::ui
