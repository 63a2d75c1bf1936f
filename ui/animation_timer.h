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
// drives it from its own clock: a display's frames (frame), or a timer of its
// own that it sets for the deadlines the model gives (start, fired).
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
    displayPacer_.restart();  // the first frame after switching on sets the grid
    if (switched_) switched_(on);
  }
  bool on() const override { return on_; }

  // A display frame at `now` (ms): a tick when the grid says one is due.
  void frame(double now) {
    if (on_ && displayPacer_.tickAt(now)) tick_();
  }

  // A platform timer: the first deadline after switching on at `now`, and
  // after a tick fired at `firedAt` (that tick is run here) the next one.
  double start(double now) { return timerPacer_.start(now); }
  double fired(double firedAt) {
    if (on_) tick_();
    return timerPacer_.next(firedAt);
  }

 private:
  std::function<void()> tick_;
  std::function<void(bool)> switched_;
  TickPacer timerPacer_;
  DisplayFramePacer displayPacer_;
  int interval_ = 1;
  bool on_ = false;
};

}  // namespace waves::ui
