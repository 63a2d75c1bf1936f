#include "sound_stream.h"

#include <algorithm>
#include <cmath>

namespace waves::ui {
namespace {

// The tone written is remembered this far back: farther than anything queued.
constexpr std::int64_t kKeptFrames = 12000;  // 250 ms

std::int16_t Scaled(std::int16_t x, double gain) {
  return static_cast<std::int16_t>(std::lround(x * gain));
}

}  // namespace

void SoundStream::keep(std::int64_t at, const std::vector<std::int16_t>& samples) {
  const auto keptEnd = kept_ + static_cast<std::int64_t>(kept_samples_.size() / 2);
  if (at < kept_ || at > keptEnd) {
    // Not joining what is kept (the tone had run out): kept afresh from here.
    kept_samples_.clear();
    kept_ = at;
  } else {
    kept_samples_.resize(static_cast<std::size_t>(2 * (at - kept_)));
  }
  kept_samples_.insert(kept_samples_.end(), samples.begin(), samples.end());
  const auto frames = static_cast<std::int64_t>(kept_samples_.size() / 2);
  if (frames > kKeptFrames) {
    const std::int64_t drop = frames - kKeptFrames;
    kept_samples_.erase(kept_samples_.begin(), kept_samples_.begin() + 2 * drop);
    kept_ += drop;
  }
}

SoundStream::Write SoundStream::append(const std::vector<std::int16_t>& samples,
                                       std::int64_t heard) {
  Write w;
  w.samples.assign(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2 * 2));
  const auto frames = static_cast<std::int64_t>(w.samples.size() / 2);
  w.at = toneEnd();
  if (heard >= w.at) {
    // What was queued has run out (the window fell behind, or nothing was
    // written yet): the tone comes back eased in, just ahead of the ear.
    w.at = heard + kAheadFrames;
    for (std::int64_t f = 0; f < std::min(frames, kEaseFrames); ++f) {
      const double gain = static_cast<double>(f) / static_cast<double>(kEaseFrames);
      for (std::int64_t c = 0; c < 2; ++c) {
        std::int16_t& x = w.samples[static_cast<std::size_t>(2 * f + c)];
        x = Scaled(x, gain);
      }
    }
  }
  keep(w.at, w.samples);
  end_ = w.at + frames;
  writtenTo_ = std::max(writtenTo_, end_);
  faded_ = false;
  return w;
}

SoundStream::Write SoundStream::fadeOut(std::int64_t heard) {
  Write w;
  w.at = std::max(heard + kAheadFrames, kept_);
  const std::int64_t toneLeft = toneEnd() - w.at;
  if (toneLeft <= 0 || faded_) return w;
  // From the tone as written there, so that the fade joins it.
  const std::int64_t fade = std::min(toneLeft, kFadeFrames);
  w.samples.assign(static_cast<std::size_t>(2 * (end_ - w.at)), 0);
  for (std::int64_t f = 0; f < fade; ++f) {
    const double gain = 1.0 - static_cast<double>(f + 1) / static_cast<double>(fade + 1);
    for (std::int64_t c = 0; c < 2; ++c) {
      const auto i = static_cast<std::size_t>(2 * f + c);
      w.samples[i] = Scaled(kept_samples_[static_cast<std::size_t>(2 * (w.at - kept_)) + i], gain);
    }
  }
  // What comes next follows the fade; the silence after it is overwritten.
  keep(w.at, std::vector<std::int16_t>(w.samples.begin(), w.samples.begin() + 2 * fade));
  writtenTo_ = std::max(writtenTo_, end_);
  end_ = w.at + fade;
  faded_ = true;
  return w;
}

int SoundStream::framesWanted(std::int64_t heard) const {
  const std::int64_t lead = std::max<std::int64_t>(toneEnd() - heard, 0);
  if (lead > kLeadFrames - kSlackFrames) return 0;
  return static_cast<int>(kLeadFrames - lead);
}

}  // namespace waves::ui
