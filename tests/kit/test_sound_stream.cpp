// The desktop's one sound stream, written by the window's ticks straight into
// the sound server's buffer: heard whole and in order however the ticks
// fall, seldom written, never a click, a pause heard within milliseconds,
// the tone eased back in after a busy window. A model of the server plays
// the frames on an injected clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sound_stream.h"
#include "tones.h"

namespace waves::ui {
namespace {

// The largest step between neighbouring samples of one channel.
int LargestJump(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = 0) {
  if (to == 0) to = s.size() / 2;
  int largest = 0;
  for (std::size_t f = from + 1; f < to; ++f) {
    for (std::size_t c = 0; c < 2; ++c) {
      largest = std::max(largest, std::abs(s[2 * f + c] - s[2 * f - 2 + c]));
    }
  }
  return largest;
}

// The server: a buffer of frames from the stream's start, played one frame
// per 1/48000 s of the clock. A write replaces what it covers, except what
// was played already (that is gone); what was never written is silence.
class Server {
 public:
  void write(const SoundStream::Write& w) {
    ++writes_;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
      const auto frame = w.at + static_cast<std::int64_t>(i / 2);
      if (frame < played_) continue;
      const auto at = static_cast<std::size_t>(2 * frame) + i % 2;
      if (at >= buffer_.size()) buffer_.resize(at + 1, 0);
      buffer_[at] = w.samples[i];
    }
  }
  void playFor(std::int64_t frames) { played_ += frames; }
  std::int64_t heard() const { return played_; }
  // What was heard, frame by frame.
  std::vector<std::int16_t> heardSamples() const {
    std::vector<std::int16_t> s(buffer_.begin(), buffer_.begin() + std::min<std::size_t>(
                                                                        buffer_.size(),
                                                                        2 * played_));
    s.resize(static_cast<std::size_t>(2 * played_), 0);
    return s;
  }
  int writes() const { return writes_; }

 private:
  std::vector<std::int16_t> buffer_;
  std::int64_t played_ = 0;
  int writes_ = 0;
};

// Loud, at both ends of the pitch.
const std::vector<ToneVoice> kLoud = {{-1.0, -1.0}, {1.0, 1.0}};

// One display tick of the window: ask, compute, write.
void Tick(SoundStream& stream, Server& server, ToneMaker& tone) {
  const int wanted = stream.framesWanted(server.heard());
  if (wanted > 0) server.write(stream.append(tone.render(kLoud, wanted), server.heard()));
}

int OwnJump() {
  ToneMaker tone;
  return LargestJump(tone.render(kLoud, 48000));
}

TEST(SoundStream, TicksOfAnyPaceAreHeardWholeAndSeldomWritten) {
  SoundStream stream;
  Server server;
  ToneMaker tone;
  // Uneven ticks, now and then one 50 ms late (a busy window).
  const int ticks = 600;
  for (int t = 0; t < ticks; ++t) {
    Tick(stream, server, tone);
    server.playFor(t % 97 == 50 ? 2400 : 800 + (t % 5) * 40 - 80);
  }
  const std::vector<std::int16_t> heard = server.heardSamples();
  // From the first frame of the tone on, no jump; once it has swelled from
  // silence (the first write), no silence.
  const auto first = static_cast<std::size_t>(SoundStream::kAheadFrames);
  EXPECT_LE(LargestJump(heard, first), OwnJump() + 1);
  int longestSilence = 0, silence = 0;
  for (std::size_t f = first + SoundStream::kLeadFrames; f < heard.size() / 2; ++f) {
    silence = heard[2 * f] == 0 && heard[2 * f + 1] == 0 ? silence + 1 : 0;
    longestSilence = std::max(longestSilence, silence);
  }
  EXPECT_LE(longestSilence, 2) << "only where the tone itself crosses zero";
  // About every other tick, not every tick: the window's writes are what
  // the sound costs.
  EXPECT_LT(server.writes(), ticks * 6 / 10);
  EXPECT_GT(server.writes(), ticks / 4);
}

// A class pauses and continues, steps, turns SOUND off and on, in any order:
// silent within 15 ms of the press, never a jump larger than the tone's own.
TEST(SoundStream, PausesStepsAndTogglesAreHeardAtOnceWithoutAClick) {
  SoundStream stream;
  Server server;
  ToneMaker tone;
  for (int round = 0; round < 20; ++round) {
    for (int tick = 0; tick < 10 + round % 4; ++tick) {
      Tick(stream, server, tone);
      server.playFor(800);
    }
    // Pause, a step or SOUND off: the tone faded where it is heard.
    const std::int64_t pressed = server.heard();
    server.write(stream.fadeOut(pressed));
    tone.reset();
    server.playFor(4000);
    const std::vector<std::int16_t> heard = server.heardSamples();
    const std::int64_t quiet = pressed + SoundStream::kAheadFrames + SoundStream::kFadeFrames;
    for (auto f = quiet; f < server.heard(); ++f) {
      ASSERT_EQ(heard[static_cast<std::size_t>(2 * f)], 0) << "round " << round << " frame " << f;
    }
    if (round % 2 == 0) {
      // A step's blip, heard whole after the fade.
      server.write(stream.append(tone.blip(kLoud), server.heard()));
      server.playFor(6000);
    }
  }
  EXPECT_LE(LargestJump(server.heardSamples()), OwnJump() + 1);
}

// A window that stops writing for longer than the lead (a long stall): the
// queued lead is heard out, and the tone, when it comes back, eased in.
TEST(SoundStream, AWindowThatFallsBehindFadesAndEasesBackIn) {
  SoundStream stream;
  Server server;
  ToneMaker tone;
  for (int tick = 0; tick < 30; ++tick) {
    Tick(stream, server, tone);
    server.playFor(800);
  }
  const std::int64_t stalled = server.heard();
  server.playFor(12000);  // 250 ms with no tick
  EXPECT_GT(stream.framesWanted(server.heard()), 0);
  for (int tick = 0; tick < 30; ++tick) {
    Tick(stream, server, tone);
    server.playFor(800);
  }
  const std::vector<std::int16_t> heard = server.heardSamples();
  const std::int64_t out = stalled + SoundStream::kLeadFrames;
  EXPECT_LE(LargestJump(heard, static_cast<std::size_t>(out) + 1), OwnJump() + 1);
  // The queued lead was heard out before the silence.
  EXPECT_NE(heard[static_cast<std::size_t>(2 * (stalled + SoundStream::kLeadFrames / 2))], 0);
  // And the tone is back just after the stall.
  const std::int64_t back = stalled + 12000 + SoundStream::kAheadFrames + 2 * SoundStream::kEaseFrames;
  int loudest = 0;
  for (std::int64_t f = back; f < back + 800; ++f) {
    loudest = std::max(loudest, std::abs(heard[static_cast<std::size_t>(2 * f)]));
  }
  EXPECT_GT(loudest, 3000);
}

// Nothing to fade (never written, or faded already) writes nothing; what a
// fade's silence reaches is still written, whatever comes after it.
TEST(SoundStream, FadingSilenceWritesNothing) {
  SoundStream stream;
  EXPECT_TRUE(stream.fadeOut(0).samples.empty());
  ToneMaker tone;
  stream.append(tone.render(kLoud, 4000), 0);
  const std::int64_t queued = stream.writtenTo();
  const SoundStream::Write fade = stream.fadeOut(0);
  EXPECT_EQ(fade.at + static_cast<std::int64_t>(fade.samples.size() / 2), queued);
  EXPECT_TRUE(stream.fadeOut(0).samples.empty());
  EXPECT_TRUE(stream.fadeOut(100000).samples.empty());
  // A short tone after the fade, ending before its silence does.
  stream.append(tone.render(kLoud, 100), 0);
  EXPECT_LT(stream.toneEnd(), queued);
  EXPECT_EQ(stream.writtenTo(), queued);
}

}  // namespace
}  // namespace waves::ui
