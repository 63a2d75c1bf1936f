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
// to silence, then silence, not a jump; stopping fades what waits over a few
// milliseconds and drops the rest. Interleaved stereo 16-bit samples.
class SoundQueue {
 public:
  // Sample frames (a left and a right sample each).
  static constexpr std::size_t kFadeFrames = 240;    // 5 ms at 48 kHz
  static constexpr std::size_t kEaseFrames = 96;     // 2 ms
  static constexpr std::size_t kMostFrames = 12000;  // 250 ms waiting at most
  // After the output has found nothing waiting, the tone comes back behind
  // this much silence, eased in: a cushion that a late tick does not empty.
  static constexpr std::size_t kCushionFrames = 800;  // one display tick

  // Appends samples (an odd last one is dropped); after a dry spell, behind
  // the cushion and eased in. More than kMostFrames
  // waiting means the output has stalled: the oldest go, so the tone heard
  // when it comes back is the latest.
  void write(const std::vector<std::int16_t>& samples);
  // Fills `out` (interleaved, an even count) with what waits, then eases.
  void take(std::int16_t* out, std::size_t samples);
  // Fades what waits to silence over kFadeFrames and drops the rest.
  void fadeOut();

  std::size_t waitingFrames() const { return waiting_.size() / 2; }

 private:
  std::deque<std::int16_t> waiting_;
  std::int16_t last_[2] = {0, 0};  // the last sample frame given out
  bool dry_ = true;                // the output has found nothing waiting
};

}  // namespace waves::ui
