// The desktop's one sound stream: the tone as the window computes it, a tick
// at a time, taken by an output at its own pace, through pauses, steps and
// SOUND toggles, never cut, never dropped, never a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sound_queue.h"
#include "tones.h"

namespace waves::ui {
namespace {

// The largest step between neighbouring samples of one channel.
int LargestJump(const std::vector<std::int16_t>& s) {
  int largest = 0;
  for (std::size_t i = 2; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 2]));
  return largest;
}

// The output asks in chunks of its own size, here 10 ms.
constexpr std::size_t kChunk = 2 * 480;

std::vector<std::int16_t> Take(SoundQueue& q, std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  out.resize(q.take(out.data(), out.size()));
  return out;
}

TEST(SoundQueue, WhatIsWrittenIsHeardWholeAndInOrder) {
  SoundQueue q;
  ToneMaker tone;
  std::vector<std::int16_t> written, heard;
  // Ticks of uneven length (a busy window), taken in the output's chunks.
  for (int tick = 0; tick < 120; ++tick) {
    const auto s = tone.render({{0.5, 0.0}}, kSamplesPerTick + (tick % 7) * 13 - 39);
    written.insert(written.end(), s.begin(), s.end());
    q.write(s);
    while (q.waitingFrames() > SoundQueue::kCushionFrames) {
      const auto chunk = Take(q, kChunk);
      heard.insert(heard.end(), chunk.begin(), chunk.end());
    }
  }
  while (q.waitingFrames() > 0) {
    const auto chunk = Take(q, kChunk);
    heard.insert(heard.end(), chunk.begin(), chunk.end());
  }
  // Every sample written, the first eased in, nothing else.
  ASSERT_EQ(heard.size(), written.size());
  const std::size_t eased = 2 * SoundQueue::kEaseFrames;
  EXPECT_TRUE(std::equal(written.begin() + eased, written.end(), heard.begin() + eased));
  EXPECT_LE(LargestJump(heard), LargestJump(written));
  // Then the last sample eased to silence, a little at a time.
  const auto after = Take(q, kChunk);
  EXPECT_EQ(after.size(), 2 * SoundQueue::kEaseFrames);
  EXPECT_EQ(after.back(), 0);
}

// A class pauses and continues, steps, turns SOUND off and on, in any order:
// the output never hears a jump larger than the tone's own, and never a
// silence of more than 10 ms while the tone is being written.
TEST(SoundQueue, PausesStepsAndTogglesNeverClick) {
  SoundQueue q;
  ToneMaker tone;
  std::vector<std::int16_t> heard, reference;
  const auto output = [&](int chunks) {
    for (int i = 0; i < chunks; ++i) {
      const auto chunk = Take(q, kChunk);
      heard.insert(heard.end(), chunk.begin(), chunk.end());
    }
  };
  const std::vector<ToneVoice> loud = {{-1.0, -1.0}, {1.0, 1.0}};  // both ends of the pitch
  reference = tone.render(loud, 48000);
  tone.reset();
  for (int round = 0; round < 20; ++round) {
    for (int tick = 0; tick < 10; ++tick) {
      q.write(tone.render(loud, kSamplesPerTick));
      output(tick % 3 == 0 ? 1 : 2);  // the output's pace is not the window's
    }
    // Pause (or SOUND off): fade; a step's blip after it every other round.
    q.fadeOut();
    tone.reset();
    output(3);
    if (round % 2 == 0) {
      q.write(tone.blip(loud));
      output(12);
    }
  }
  EXPECT_LE(LargestJump(heard), LargestJump(reference) + 1);
  // What the window is asked for keeps a tick and the cushion waiting, no more.
  while (q.waitingFrames() > 0) Take(q, kChunk);
  const int wanted = q.framesWanted();
  EXPECT_EQ(wanted, static_cast<int>(SoundQueue::kCushionFrames) + kSamplesPerTick);
  q.write(tone.render(loud, wanted));
  EXPECT_EQ(q.framesWanted(), 0);
}

TEST(SoundQueue, AStalledOutputHearsTheLatestTone) {
  SoundQueue q;
  std::vector<std::int16_t> second(2 * 48000, 7);
  q.write(std::vector<std::int16_t>(2 * 48000, 5));
  q.write(second);
  EXPECT_EQ(q.waitingFrames(), SoundQueue::kMostFrames);
  EXPECT_EQ(Take(q, 2).front(), 7);
  q.fadeOut();
  EXPECT_EQ(q.waitingFrames(), SoundQueue::kFadeFrames);
  EXPECT_EQ(Take(q, 2 * SoundQueue::kFadeFrames + 200).size(), 2 * SoundQueue::kFadeFrames);
  EXPECT_EQ(Take(q, kChunk).back(), 0);
}

}  // namespace
}  // namespace waves::ui
