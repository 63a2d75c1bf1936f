// SOUND's samples: a level heard at its pitch (220 Hz at -1, 440 at 0, 880
// at +1), silent at rest, each voice on its side, joined without a click
// from one tick to the next, the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tones.h"

namespace waves::ui {
namespace {

// Upward zero crossings of one channel (0 left, 1 right), per second.
double Frequency(const std::vector<std::int16_t>& s, int channel) {
  int crossings = 0;
  for (std::size_t i = 2 + channel; i < s.size(); i += 2) {
    if (s[i - 2] < 0 && s[i] >= 0) ++crossings;
  }
  return crossings * static_cast<double>(kSoundRate) / static_cast<double>(s.size() / 2);
}

int Peak(const std::vector<std::int16_t>& s, int channel) {
  int peak = 0;
  for (std::size_t i = channel; i < s.size(); i += 2) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

TEST(Tones, PitchFollowsTheLevel) {
  const struct {
    double level, hertz;
  } cases[] = {{-1.0, 220.0}, {-0.5, 311.1}, {0.5, 622.3}, {1.0, 880.0}, {3.0, 880.0}};
  for (const auto& c : cases) {
    ToneMaker maker;
    maker.render({{c.level, 0.0}}, kSoundRate / 10);  // the glide from silence
    const std::vector<std::int16_t> second = maker.render({{c.level, 0.0}}, kSoundRate);
    EXPECT_NEAR(Frequency(second, 0), c.hertz, 2.0) << c.level;
    EXPECT_NEAR(ToneMaker::Pitch(c.level), c.hertz, 0.1) << c.level;
    EXPECT_GT(Peak(second, 0), 5000) << "loud away from rest";
  }
}

TEST(Tones, SilentAtRestAndLouderAway) {
  ToneMaker maker;
  const std::vector<std::int16_t> rest = maker.render({{0.0, 0.0}}, kSamplesPerTick);
  EXPECT_EQ(Peak(rest, 0), 0);
  EXPECT_EQ(Peak(rest, 1), 0);
  EXPECT_EQ(ToneMaker::Loudness(0.0), 0.0);
  EXPECT_EQ(ToneMaker::Loudness(std::nan("")), 0.0);
  EXPECT_LT(ToneMaker::Loudness(0.01), ToneMaker::Loudness(0.03));
  EXPECT_EQ(ToneMaker::Loudness(0.2), 1.0);
}

// Two probes: the left one only in the left channel, the right one only in
// the right; one probe in both, alike.
TEST(Tones, EachProbeOnItsSide) {
  ToneMaker maker;
  maker.render({{-0.5, -1.0}, {0.5, 1.0}}, kSamplesPerTick);
  const std::vector<std::int16_t> both = maker.render({{-0.5, -1.0}, {0.5, 1.0}}, kSoundRate / 2);
  EXPECT_NEAR(Frequency(both, 0), 311.1, 3.0);
  EXPECT_NEAR(Frequency(both, 1), 622.3, 3.0);
  ToneMaker one;
  one.render({{0.5, 0.0}}, kSamplesPerTick);
  const std::vector<std::int16_t> middle = one.render({{0.5, 0.0}}, kSamplesPerTick);
  for (std::size_t i = 0; i < middle.size(); i += 2) ASSERT_EQ(middle[i], middle[i + 1]);
}

// Tick after tick at a changing level: no step between two samples larger
// than the tone's own steepest (no click where the ticks join), and the
// same samples from the same levels every time.
TEST(Tones, TicksJoinWithoutAClickAndRepeatExactly) {
  const auto run = [] {
    ToneMaker maker;
    std::vector<std::int16_t> all;
    for (int tick = 0; tick < 60; ++tick) {
      const double level = std::sin(tick / 10.0);
      const std::vector<std::int16_t> s = maker.render({{level, 0.0}}, kSamplesPerTick);
      all.insert(all.end(), s.begin(), s.end());
    }
    return all;
  };
  const std::vector<std::int16_t> all = run();
  ASSERT_EQ(all.size(), 2u * 60 * kSamplesPerTick);
  // 880 Hz at the peak 0.3 of full scale: at most 2π·880/48000·9830 ≈ 1132 a sample.
  for (std::size_t i = 2; i < all.size(); i += 2) {
    ASSERT_LE(std::abs(all[i] - all[i - 2]), 1200) << "sample " << i / 2;
  }
  EXPECT_EQ(run(), all);
}

// A step's blip: a tenth of a second, at the level's pitch, ending silent.
TEST(Tones, ABlipFadesOut) {
  ToneMaker maker;
  const std::vector<std::int16_t> blip = maker.blip({{1.0, 0.0}});
  ASSERT_EQ(blip.size(), 2u * kSoundRate / 10);
  EXPECT_GT(Peak(blip, 0), 5000);
  const std::vector<std::int16_t> tail(blip.end() - 40, blip.end());
  EXPECT_LT(Peak(tail, 0), 200);
}

}  // namespace
}  // namespace waves::ui
