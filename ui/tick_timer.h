#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "tick_pacer.h"

namespace waves::ui {

// A window's animation timer on Qt. Its interval is the nominal one the
// program reads back; the ticks come at the display's pace (TickPacer), one at
// a time, never while another handler runs, and without backlog.
class TickTimer {
 public:
  explicit TickTimer(std::function<void()> onTick);
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;
  ~TickTimer();

  void setInterval(int ms);
  int interval() const { return interval_; }
  void setOn(bool on);
  bool on() const { return on_; }

  // Called after every tick has been handled; for measuring the pace.
  void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void fire();
  void schedule(double deadline);
  double nowMs() const;

  std::function<void()> onTick_;
  std::function<void()> observer_;
  QTimer ticker_;
  QElapsedTimer wallClock_;
  TickPacer pacer_;
  int interval_ = 1;
  bool on_ = false;
};

}  // namespace waves::ui
