/*
 * Holds interleaved stereo samples in one deque between a writer and an output that takes them at
 * its own pace. write appends at the back and take removes from the front, keeping the last frame
 * given. When take finds nothing waiting it sets dry_ and ramps down from that frame; the next
 * write reads dry_, ramps its first frames up and clears it. Every size is kept even, so left and
 * right never swap.
 */
#include "sound_queue.h"

#include <algorithm>
#include <cmath>

#include "tones.h"

namespace waves::ui {

void SoundQueue::write(const std::vector<std::int16_t>& samples) {
  const std::size_t whole = samples.size() / 2 * 2;
  if (whole == 0) return;
  const std::size_t from = waiting_.size();
  const std::size_t start = waiting_.size();
  waiting_.insert(waiting_.end(), samples.begin(), samples.begin() + static_cast<long>(whole));
  // The gain runs from 0 at frame 0 through 0.5 at frame 48 to 95/96.
  if (dry_ && from == 0) {
    for (std::size_t f = 0; f < kEaseFrames && 2 * f + 1 < whole; ++f) {
      const double gain = static_cast<double>(f) / static_cast<double>(kEaseFrames);
      for (std::size_t c = 0; c < 2; ++c) {
        std::int16_t& x = waiting_[start + 2 * f + c];
        x = static_cast<std::int16_t>(std::lround(x * gain));
      }
    }
  }
  dry_ = false;
  if (waiting_.size() > 2 * kMostFrames) {
    waiting_.erase(waiting_.begin(),
                   waiting_.begin() + static_cast<long>(waiting_.size() - 2 * kMostFrames));
  }
}

std::size_t SoundQueue::take(std::int16_t* out, std::size_t samples) {
  samples = samples / 2 * 2;
  if (waiting_.size() >= 2) {
    const std::size_t given = std::min(samples, waiting_.size());
    std::copy_n(waiting_.begin(), given, out);
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(given));
    last_[0] = out[given - 2];
    last_[1] = out[given - 1];
    return given;
  }
  // Nothing waits: from the last sample down to silence in a straight line,
  // each step far smaller than the tone's own; a little at a time, so that
  // the tone when it comes is not queued behind much silence.
  if (!dry_) {
    // Set only on turning dry, since last_ shrinks from call to call. Rounded up so that the ramp
    // ends within kEaseFrames: from 1000 the step is (1000 + 95) / 96 = 11, silent after 91
    // frames.
    for (std::size_t c = 0; c < 2; ++c) {
      easeStep_[c] = (std::abs(static_cast<int>(last_[c])) + static_cast<int>(kEaseFrames) - 1) /
                     static_cast<int>(kEaseFrames);
    }
  }
  dry_ = true;
  const std::size_t given = std::min(samples, 2 * kEaseFrames);
  for (std::size_t i = 0; i < given; i += 2) {
    for (std::size_t c = 0; c < 2; ++c) {
      const int step = easeStep_[c];
      const int v = last_[c];
      // Stops at zero from either side; once there it stays and gives silence.
      last_[c] = static_cast<std::int16_t>(v > 0 ? std::max(v - step, 0) : std::min(v + step, 0));
      out[i + c] = last_[c];
    }
  }
  return given;
}

int SoundQueue::framesWanted() const {
  const std::size_t target = kCushionFrames + kSamplesPerTick;
  const std::size_t waiting = waitingFrames();
  // Compared before subtracting, because the unsigned difference would wrap.
  return waiting >= target ? 0
                           : static_cast<int>(std::min<std::size_t>(target - waiting,
                                                                    4 * kSamplesPerTick));
}

void SoundQueue::fadeOut() {
  const std::size_t frames = std::min(waitingFrames(), kFadeFrames);
  for (std::size_t f = 0; f < frames; ++f) {
    // Three frames get 0.75, 0.5 and 0.25.
    const double gain = 1.0 - static_cast<double>(f + 1) / static_cast<double>(frames + 1);
    for (std::size_t c = 0; c < 2; ++c) {
      std::int16_t& s = waiting_[2 * f + c];
      s = static_cast<std::int16_t>(std::lround(s * gain));
    }
  }
  waiting_.resize(2 * frames);
}

}  // namespace waves::ui
