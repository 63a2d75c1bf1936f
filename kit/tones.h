#pragma once

#include <cstdint>
#include <vector>

namespace waves::ui {

// SOUND: a quantity heard as a tone whose pitch follows it. Each voice is a
// level in [-1, 1] (a probe's displacement over its graph's band), heard at
// 220 Hz at -1, 440 at 0 and 880 at +1 (two octaves, equal steps of pitch
// for equal steps of level), and as loud as it stands away from 0: silent
// at rest, full from a twentieth of the band. Computed here, the same on
// every platform, as interleaved stereo 16-bit samples at kSoundRate.
inline constexpr int kSoundRate = 48000;
// One display tick (60 Hz) of sound.
inline constexpr int kSamplesPerTick = kSoundRate / 60;

struct ToneVoice {
  double level = 0.0;  // -1..1; outside it is held at the edge
  double pan = 0.0;    // -1 the left channel only, +1 the right, 0 both
};

class ToneMaker {
 public:
  // `frames` stereo sample frames (2 × frames samples) that glide from the
  // voices last heard to these, phase kept across calls: consecutive calls
  // join without a click. Voices may come and go (a probe placed).
  std::vector<std::int16_t> render(const std::vector<ToneVoice>& voices, int frames);
  // A short blip at these voices (a step): the tone, fading out to silence.
  std::vector<std::int16_t> blip(const std::vector<ToneVoice>& voices);
  // Silence from here: the next render starts from nothing.
  void reset();

  static double Pitch(double level);     // Hz
  static double Loudness(double level);  // 0..1

 private:
  struct State {
    double pitch = 440.0;
    double loudness = 0.0;
    double pan = 0.0;
    double phase = 0.0;  // in turns, 0..1
  };
  std::vector<State> states_;
};

}  // namespace waves::ui
