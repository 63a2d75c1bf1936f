/*
 * Runs an animation handler from a single-shot Qt timer: each firing calls the handler, then arms
 * the timer for the pacer's next deadline, so ticks cannot pile up behind a slow handler.
 */
#include "tick_timer.h"

#include <algorithm>
#include <cmath>

namespace waves::ui {

TickTimer::TickTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {
  ticker_.setSingleShot(true);
  ticker_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker_, &QTimer::timeout, &ticker_, [this] { fire(); });
  wallClock_.start();
}

TickTimer::~TickTimer() { ticker_.stop(); }

double TickTimer::nowMs() const { return double(wallClock_.nsecsElapsed()) / 1e6; }

void TickTimer::setInterval(int ms) { interval_ = std::max(ms, 1); }

void TickTimer::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  if (on) {
    schedule(pacer_.start(nowMs()));
  } else {
    ticker_.stop();
  }
}

// Rounded to whole milliseconds, 16.67 becoming 17; the pacer keeps the fraction, so the error
// does not add up. A past deadline gives 0.
void TickTimer::schedule(double deadline) {
  ticker_.start(static_cast<int>(std::max(0.0, std::round(deadline - nowMs()))));
}

void TickTimer::fire() {
  if (!on_) return;
  const double firedAt = nowMs();
  onTick_();
  if (observer_) observer_();
  // The handler may have switched the timer off, or closed the window.
  if (on_) schedule(pacer_.next(firedAt));
}

}  // namespace waves::ui
