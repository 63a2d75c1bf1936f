#include "tones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace waves::ui {
namespace {

// Each voice's peak, well below full scale: two voices together never clip.
constexpr double kPeak = 0.3 * 32767.0;
constexpr int kBlipFrames = kSoundRate / 10;  // 100 ms

std::int16_t Sample(double x) {
  return static_cast<std::int16_t>(std::lround(std::clamp(x, -32767.0, 32767.0)));
}

}  // namespace

double ToneMaker::Pitch(double level) {
  const double x = std::clamp(level, -1.0, 1.0);
  return 440.0 * std::exp2(x);
}

double ToneMaker::Loudness(double level) {
  if (!std::isfinite(level)) return 0.0;
  return std::min(std::fabs(level) / 0.05, 1.0);
}

std::vector<std::int16_t> ToneMaker::render(const std::vector<ToneVoice>& voices, int frames) {
  frames = std::max(frames, 0);
  std::vector<double> left(static_cast<std::size_t>(frames)), right(left.size());
  // A voice new since the last call starts silent at its pitch; one gone
  // fades out over this call.
  states_.resize(std::max(states_.size(), voices.size()));
  for (std::size_t v = 0; v < states_.size(); ++v) {
    State& s = states_[v];
    const bool here = v < voices.size();
    const double level = here ? voices[v].level : 0.0;
    const double pitch = here && std::isfinite(level) ? Pitch(level) : s.pitch;
    const double loudness = here ? Loudness(level) : 0.0;
    const double pan = here ? std::clamp(voices[v].pan, -1.0, 1.0) : s.pan;
    // A silent voice starts at its pitch and on its side: a glide of either
    // from silence is not heard, and a pan glide at the edge would be (the
    // far side's gain falls steeply to nothing).
    if (s.loudness == 0.0) {
      s.pitch = pitch;
      s.pan = pan;
    }
    // The pitch glides straight from the last voice to this one over the
    // call: each sample turns the tone's phasor on by the next sample's
    // step, and each step by the glide's. Two complex products a sample,
    // no sine; the phase itself is carried exactly from call to call.
    const double glide = frames > 0 ? (pitch - s.pitch) / frames : 0.0;
    const double turn = 2.0 * std::numbers::pi / kSoundRate;
    double zr = std::cos(2.0 * std::numbers::pi * s.phase);
    double zi = std::sin(2.0 * std::numbers::pi * s.phase);
    double wr = std::cos(turn * (s.pitch + glide)), wi = std::sin(turn * (s.pitch + glide));
    const double dr = std::cos(turn * glide), di = std::sin(turn * glide);
    // Equal loudness across the middle: each side at √((1 ∓ pan)/2); worked
    // out a sample at a time only while the pan moves (a probe placed).
    const bool panMoves = pan != s.pan;
    double gainLeft = std::sqrt((1.0 - pan) / 2.0), gainRight = std::sqrt((1.0 + pan) / 2.0);
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i + 1) / frames;
      const double a = s.loudness + (loudness - s.loudness) * t;
      const double r = zr * wr - zi * wi;
      zi = zr * wi + zi * wr;
      zr = r;
      const double u = wr * dr - wi * di;
      wi = wr * di + wi * dr;
      wr = u;
      const double y = a * zi;
      if (panMoves) {
        const double p = s.pan + (pan - s.pan) * t;
        gainLeft = std::sqrt((1.0 - p) / 2.0);
        gainRight = std::sqrt((1.0 + p) / 2.0);
      }
      left[static_cast<std::size_t>(i)] += y * gainLeft;
      right[static_cast<std::size_t>(i)] += y * gainRight;
    }
    // Σ of the steps: frames at the old pitch, and the glide's 1 + 2 + … + frames.
    const double n = frames;
    s.phase += (n * s.pitch + glide * n * (n + 1.0) / 2.0) / kSoundRate;
    s.phase -= std::floor(s.phase);
    if (frames > 0) {
      s.pitch = pitch;
      s.loudness = loudness;
      s.pan = pan;
    }
  }
  states_.resize(voices.size());
  std::vector<std::int16_t> samples(2 * left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    samples[2 * i] = Sample(kPeak * left[i]);
    samples[2 * i + 1] = Sample(kPeak * right[i]);
  }
  return samples;
}

std::vector<std::int16_t> ToneMaker::blip(const std::vector<ToneVoice>& voices) {
  // Up to the voices in a tenth of the blip, held, then faded to nothing.
  std::vector<std::int16_t> samples = render(voices, kBlipFrames / 10);
  const std::vector<std::int16_t> held = render(voices, kBlipFrames / 2);
  samples.insert(samples.end(), held.begin(), held.end());
  const std::vector<std::int16_t> fade =
      render({}, kBlipFrames - kBlipFrames / 10 - kBlipFrames / 2);
  samples.insert(samples.end(), fade.begin(), fade.end());
  reset();
  return samples;
}

void ToneMaker::reset() { states_.clear(); }

}  // namespace waves::ui
