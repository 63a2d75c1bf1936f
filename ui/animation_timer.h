#pragma once

#include <functional>

#include "tick_pacer.h"

namespace waves::ui {

// A window's animation timer, as the program sees it: a nominal interval it
// reads back, and on or off. Ticks come on a 60 Hz grid of wall time, one at
// a time, never during another handler.
class AnimationTimer {
 public:
  virtual ~AnimationTimer() = default;
  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void setOn(bool on) = 0;
  virtual bool on() const = 0;
};

// The timer of every platform: its state and its pacing. A platform only
// drives it from its own clock: a display's frames, or a timer of its own that
// it sets for the next tick due; each is a frame.
class TimerModel final : public AnimationTimer {
 public:
  // tick runs the window's tick; switched tells the platform the timer went
  // on or off, so that it can start or stop its clock.
  TimerModel(std::function<void()> tick, std::function<void(bool on)> switched)
      : tick_(std::move(tick)), switched_(std::move(switched)) {}

  void setInterval(int ms) override { interval_ = ms < 1 ? 1 : ms; }
  int interval() const override { return interval_; }
  void setOn(bool on) override {
    if (on == on_) return;
    on_ = on;
    pacer_.restart();  // the first frame after switching on sets the grid
    if (switched_) switched_(on);
  }
  bool on() const override { return on_; }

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
