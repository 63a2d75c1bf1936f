/*
 * Turns presses, moves and releases into steps, drags and choices, without touching a platform:
 * each call returns what the caller is to do. ScrollGesture fixes the pressed part at the press
 * and keeps it until the release or cancel. An arrow or the track runs on its HoldRepeat, whose
 * clock the caller drives through nextDue and repeat; the thumb starts no hold and answers moves
 * instead. NextOption stands apart and keeps no state.
 */
#include "pointer_gestures.h"

#include <algorithm>
#include <utility>

namespace waves::ui {

bool HoldRepeat::press(int target, int pointer, double now) {
  if (held_) return false;
  held_ = Held{target, pointer, now + kRepeatDelayMs, false};
  return true;
}

bool HoldRepeat::due(double now) {
  if (!held_ || now < held_->next) return false;
  held_->repeated = true;
  // Counted from now, not from the time that was due, so a late call gives one repeat and not a
  // burst to catch up.
  held_->next = now + kRepeatIntervalMs;
  return true;
}

std::optional<double> HoldRepeat::nextDue() const {
  return held_ ? std::optional<double>(held_->next) : std::nullopt;
}

bool HoldRepeat::release(int target, int pointer) {
  if (!held_ || held_->target != target || held_->pointer != pointer) return false;
  const bool repeated = held_->repeated;
  held_.reset();
  return repeated;
}

std::optional<ScrollGesture::Step> ScrollGesture::press(int bar, int pointer, double along,
                                                        const ScrollBarModel& model,
                                                        const ScrollGeometry& g, double now) {
  if (active()) return std::nullopt;
  bar_ = bar;
  pointer_ = pointer;
  part_ = model.partAt(g, along);
  along_ = along;
  // With the thumb at 40 and the press at 47 this is 7; a move to 60 then puts the thumb at 53, so
  // it doesn't jump to the pointer.
  grab_ = along - g.thumbAt;
  if (part_ == ScrollPart::Thumb) return std::nullopt;
  repeat_.press(bar, pointer, now);
  return stepTowardsPointer(model, g);
}

// The track stops stepping where the thumb reaches the pointer.
std::optional<ScrollGesture::Step> ScrollGesture::stepTowardsPointer(const ScrollBarModel& model,
                                                                     const ScrollGeometry& g) {
  // The part is looked up afresh, as each step may have moved the thumb and each move the pointer.
  // The hold goes on meanwhile, so stepping resumes if the pointer is over the pressed part again.
  if (model.partAt(g, along_) != part_) return std::nullopt;
  return Step{model.clamped(model.value() + model.stepOf(part_))};
}

std::optional<ScrollGesture::Drag> ScrollGesture::move(int bar, int pointer, double along,
                                                       const ScrollBarModel& model,
                                                       const ScrollGeometry& g) {
  if (!active() || pointer != pointer_ || bar != bar_) return std::nullopt;
  along_ = along;
  if (part_ != ScrollPart::Thumb) return std::nullopt;
  // The thumb follows the pointer; the value follows when it is let go.
  const double at = std::clamp(along - grab_ - g.trackStart, 0.0, static_cast<double>(g.span));
  return Drag{g.trackStart + static_cast<int>(at), model.valueAtThumb(g, along - grab_)};
}

std::optional<ScrollGesture::Step> ScrollGesture::repeat(double now, const ScrollBarModel& model,
                                                         const ScrollGeometry& g) {
  if (!active() || !repeat_.due(now)) return std::nullopt;
  return stepTowardsPointer(model, g);
}

std::optional<ScrollGesture::End> ScrollGesture::release(int bar, int pointer, double along,
                                                         bool counts, const ScrollBarModel& model,
                                                         const ScrollGeometry& g) {
  if (!active() || pointer != pointer_ || bar != bar_) return std::nullopt;
  const bool dragged = part_ == ScrollPart::Thumb;
  // Must come before the ids are reset, since the hold ends only for the bar and pointer that
  // began it.
  repeat_.release(bar_, pointer_);
  bar_ = -1;
  pointer_ = -1;
  if (counts && dragged) return End{model.valueAtThumb(g, along - grab_)};
  // An End without a value still tells the caller that its gesture is over, unlike nullopt, which
  // means the event wasn't this gesture's.
  return End{};
}

void ScrollGesture::cancel() {
  repeat_.release(bar_, pointer_);
  bar_ = -1;
  pointer_ = -1;
}

std::optional<std::size_t> NextOption(const std::vector<PixelRect>& places, std::size_t focused,
                                      NavigationKey key) {
  const bool back = key == NavigationKey::Up || key == NavigationKey::Left;
  const bool on = key == NavigationKey::Down || key == NavigationKey::Right;
  if ((!back && !on) || focused >= places.size()) return std::nullopt;
  // Reading order: above, or on the same row to the left.
  const auto order = [&](std::size_t i) { return std::pair{places[i].top, places[i].left}; };
  const auto here = order(focused);
  std::optional<std::size_t> next;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto at = order(i);
    // The strict comparison leaves out the focused option itself and any at the very same place.
    if (back ? !(at < here) : !(here < at)) continue;
    // Keeps the nearest candidate: with (top, left) places (0, 0), (0, 50) and (20, 0) and the
    // second focused, Down gives the third and Left the first.
    if (!next || (back ? order(*next) < at : at < order(*next))) next = i;
  }
  return next;
}

}  // namespace waves::ui
