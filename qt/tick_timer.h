#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "timer_model.h"

namespace waves::ui {

// Drives a window's timer model on Qt: a precise single-shot QTimer set for
// each tick the model has due.
class TickTimer {
 public:
  explicit TickTimer(TimerModel& model);
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;
  ~TickTimer();

  // The model went on or off.
  void switched(bool on);

  // Called after every tick has been handled; for measuring the pace.
  void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void fire();
  void schedule(double deadline);
  double nowMs() const;

  TimerModel& model_;
  std::function<void()> observer_;
  QTimer ticker_;
  QElapsedTimer wallClock_;
};

}  // namespace waves::ui
