#pragma once

#include <optional>

#include "pointer_phase.h"
#include "widget_rules.h"

namespace waves::ui {


// Time comes in from outside, in milliseconds of any one clock, so that a
// test holds every rule without a platform: a platform asks when the next
// repeat is due and calls back then.

// A control held down that acts again while held: at once (the platform's
// own press or click does that), again after kRepeatDelayMs, then every
// kRepeatIntervalMs, until it is let go. One pointer holds one control at a
// time; a second press elsewhere is not a hold.
class HoldRepeat {
 public:
  // A press on `target` by `pointer`: false (ignored) if something is held.
  bool press(int target, int pointer, double now);
  // A repeat due by `now`: true once per due repeat, the next then scheduled.
  bool due(double now);
  // When the next repeat is due, while held.
  std::optional<double> nextDue() const;
  // The pointer let go of, or lost, the target. True if it had repeated:
  // then the click that letting go makes is not one more.
  bool release(int target, int pointer);
  bool held() const { return held_.has_value(); }
  int target() const { return held_ ? held_->target : -1; }

 private:
  struct Held {
    int target, pointer;
    double next;
    bool repeated;
  };
  std::optional<Held> held_;
};

// A pointer on a scroll bar a platform draws itself: pressed on an arrow or
// the track it steps at once and, held, repeats (until the thumb reaches the
// pointer, for the track); pressed on the thumb, it drags the thumb, which
// sets the value once, when it is let go over the bar. A cancelled or lost
// drag changes nothing. The platform gives the bar's model and geometry with
// each event (the bar may have moved), and does what the answer says.
class ScrollGesture {
 public:
  struct Step {
    int value;  // the value to set
  };
  struct Drag {
    int thumbAt;  // where to draw the thumb (pixels along the bar)
    int value;    // the value it would give, for a preview
  };
  struct End {
    std::optional<int> value;  // the dragged thumb's value, if it counts
  };

  bool active() const { return bar_ >= 0; }
  int bar() const { return bar_; }
  // Pressed: the first step for an arrow or the track; nothing for the
  // thumb, or when another gesture is going on.
  std::optional<Step> press(int bar, int pointer, double along, const ScrollBarModel& model,
                            const ScrollGeometry& g, double now);
  // Moved: where the dragged thumb is drawn; nothing if no thumb is dragged
  // by this pointer on this bar.
  std::optional<Drag> move(int bar, int pointer, double along, const ScrollBarModel& model,
                           const ScrollGeometry& g);
  // The repeat clock: a step due by `now`, if the part is still under the
  // pointer.
  std::optional<Step> repeat(double now, const ScrollBarModel& model, const ScrollGeometry& g);
  std::optional<double> nextDue() const { return repeat_.nextDue(); }
  // Let go (`counts`: over the bar) or lost: the gesture's end, if it was this
  // pointer's on this bar.
  std::optional<End> release(int bar, int pointer, double along, bool counts,
                             const ScrollBarModel& model, const ScrollGeometry& g);
  // Ends the gesture going on without counting (its bar went away).
  void cancel();

 private:
  std::optional<Step> stepTowardsPointer(const ScrollBarModel& model, const ScrollGeometry& g);

  int bar_ = -1;
  int pointer_ = -1;
  ScrollPart part_ = ScrollPart::Thumb;
  double along_ = 0.0;
  double grab_ = 0.0;  // where on the thumb it was taken
  HoldRepeat repeat_;
};

// The arrow keys on a group of options move through them as they stand on
// the screen (Up and Left to the one before in reading order, Down and
// Right to the one after), choosing it; at either end they stay. `places`
// are the group's options' places; the answer is an index into them, or
// nothing (at an end, or not an arrow key).
std::optional<std::size_t> NextOption(const std::vector<PixelRect>& places, std::size_t focused,
                                      NavigationKey key);

}  // namespace waves::ui
