#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace waves::ui {

// Between the tone as it is computed, a display tick at a time, and an
// output that takes it at its own pace: one stream, opened once and never
// reopened, that is never cut. What is written waits whole until it is
// taken; an output that asks while nothing waits gets the last sample eased
// to silence, then silence, a little at a time, not a jump; stopping fades
// what waits over a few milliseconds and drops the rest. Interleaved stereo
// 16-bit samples.
class SoundQueue {
 public:
  // Sample frames (a left and a right sample each).
  static constexpr std::size_t kFadeFrames = 240;    // 5 ms at 48 kHz
  static constexpr std::size_t kEaseFrames = 96;     // 2 ms
  static constexpr std::size_t kMostFrames = 12000;  // 250 ms waiting at most
  // What is kept waiting beyond a tick's: a tick that comes late does not
  // leave the output with nothing.
  static constexpr std::size_t kCushionFrames = 800;  // one display tick

  // Appends samples (an odd last one is dropped); after a dry spell, eased
  // in. More than kMostFrames
  // waiting means the output has stalled: the oldest go, so the tone heard
  // when it comes back is the latest.
  void write(const std::vector<std::int16_t>& samples);
  // Gives `out` (interleaved, room for `samples`, an even count) what waits,
  // as much as fits; with nothing waiting, at most kEaseFrames of the last
  // sample eased towards silence. Returns how many samples it gave.
  std::size_t take(std::int16_t* out, std::size_t samples);
  // Fades what waits to silence over kFadeFrames and drops the rest.
  void fadeOut();

  std::size_t waitingFrames() const { return waiting_.size() / 2; }
  // What to write next to keep a cushion and a tick waiting: the output
  // takes at its own pace, and the window's ticks come when they can.
  int framesWanted() const;

 private:
  std::deque<std::int16_t> waiting_;
  std::int16_t last_[2] = {0, 0};  // the last sample frame given out
  bool dry_ = true;                // the output has found nothing waiting
  int easeStep_[2] = {0, 0};       // the ease's step, from where it began
};

}  // namespace waves::ui
