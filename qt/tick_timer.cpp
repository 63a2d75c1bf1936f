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
    schedule(model_.start(nowMs()));
  } else {
    ticker_.stop();
  }
}

void TickTimer::schedule(double deadline) {
  ticker_.start(static_cast<int>(std::max(0.0, std::round(deadline - nowMs()))));
}

void TickTimer::fire() {
  if (!model_.on()) return;
  const double next = model_.fired(nowMs());
  if (observer_) observer_();
  // The tick may have switched the timer off, or closed the window.
  if (model_.on()) schedule(next);
}

}  // namespace waves::ui
