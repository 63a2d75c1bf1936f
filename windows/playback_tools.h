#pragma once

#include <iterator>
#include <optional>

#include "tool_context.h"

namespace waves::ui {

// Pause and continue, single frames back and forward through the history,
// slow motion, and the frame number while paused. Untouched, they leave the
// window's run as it is: every display tick is an animation tick.
class PlaybackTools {
 public:
  explicit PlaybackTools(ToolContext& context) : c_(context) {}

  // Whether this display tick runs the animation tick (slow motion skips some).
  bool takeTick();
  // A fresh run: its ticks counted from its first.
  void restartTicks() { tickCount_ = 0; }

  void pauseOrContinue();
  // The row FRAME BACK shows (the host shows it), if any.
  std::optional<int> frameBack() const;
  void frameForward();
  void slower();
  void faster();
  void nextSpeed();
  void setSpeedDivisor(int divisor);
  int speedDivisor() const { return kDivisors[speed_]; }

  void relabel();
  // Captions and states as the run now stands.
  void refresh();

 private:
  static constexpr int kDivisors[] = {1, 2, 4};

 public:
  // The speeds, full to a quarter: one a divisor of the ticks.
  static constexpr int kSpeeds = static_cast<int>(std::size(kDivisors));

 private:
  ToolContext& c_;
  int speed_ = 0;
  int tickCount_ = 0;
};

}  // namespace waves::ui
