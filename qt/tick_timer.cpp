#include "tick_timer.h"

#include <algorithm>
#include <cmath>

namespace waves::ui {

TickTimer::TickTimer(TimerModel& model) : model_(model) {
  ticker_.setSingleShot(true);
  ticker_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker_, &QTimer::timeout, &ticker_, [this] { fire(); });
  wallClock_.start();
}

TickTimer::~TickTimer() { ticker_.stop(); }

double TickTimer::nowMs() const { return double(wallClock_.nsecsElapsed()) / 1e6; }

void TickTimer::switched(bool on) {
  if (on) {
    model_.frame(nowMs());  // sets the grid
    schedule(model_.nextDue());
  } else {
    ticker_.stop();
  }
}

void TickTimer::schedule(double deadline) {
  ticker_.start(static_cast<int>(std::max(0.0, std::round(deadline - nowMs()))));
}

// Painting that falls behind makes the timer fire late: the ticks that fell
// due meanwhile run now, and the window paints once after them.
void TickTimer::fire() {
  if (!model_.on()) return;
  model_.frame(nowMs());
  if (observer_) observer_();
  // A tick may have switched the timer off, or closed the window.
  if (model_.on()) schedule(model_.nextDue());
}

}  // namespace waves::ui
