#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace waves::ui {

// What the desktop writes into the sound server's buffer, and where. The
// server holds a stream of sample frames addressed from its start; it plays
// them at its own pace, and a write at a place it has not played yet
// replaces what was there. That lets the window write straight into it from
// its own ticks, a few ticks at a time (no thread of ours woken 50 times a
// second), and still be heard at once:
// - the tone is written on from where it ended, never over itself (a
//   server that resamples is heard to jump where it is made to go back);
// - a pause, a step or SOUND off replaces what is queued, from just ahead of
//   the sample being heard, with a fade from there and silence, instead of
//   letting it play out;
// - after the queued tone has run out (a window busy for longer than the
//   lead), the next is eased in.
// Interleaved stereo 16-bit samples; places and counts in sample frames.
class SoundStream {
 public:
  static constexpr std::int64_t kFadeFrames = 240;  // 5 ms at 48 kHz
  static constexpr std::int64_t kEaseFrames = 96;   // 2 ms
  // How far ahead of the sample being heard a replacement starts: what the
  // server may already have handed to the sound card, and the time the
  // write takes to reach it.
  static constexpr std::int64_t kAheadFrames = 1920;  // 40 ms
  // How much tone is kept queued ahead of what is heard: a window busy for
  // up to that less the slack (or a late tick) is not heard.
  static constexpr std::int64_t kLeadFrames = 4608;  // 96 ms
  // Written when the lead falls this far below its target, so that the
  // window writes every other tick or so, not every tick.
  static constexpr std::int64_t kSlackFrames = 1600;  // two display ticks

  struct Write {
    std::int64_t at = 0;                // the first frame's place
    std::vector<std::int16_t> samples;  // interleaved
  };

  // The samples, placed after the tone already written. `heard` is the
  // frame the server plays now; past the tone's end, the samples are eased
  // in just ahead of it.
  Write append(const std::vector<std::int16_t>& samples, std::int64_t heard);
  // The queued tone from kAheadFrames past `heard` faded out and silenced;
  // nothing where nothing is queued there.
  Write fadeOut(std::int64_t heard);
  // How many frames the window should compute now to keep kLeadFrames
  // queued: none while the lead is within kSlackFrames of it.
  int framesWanted(std::int64_t heard) const;

  // The place after the last tone written.
  std::int64_t toneEnd() const { return end_; }
  // The place after the farthest write (a fade's silence included): what
  // a shorter write after it leaves there is still played, and a server
  // that runs dry waits there.
  std::int64_t writtenTo() const { return writtenTo_; }

 private:
  // The tone written, from frame `kept_` on: what a fade starts from.
  std::deque<std::int16_t> kept_samples_;
  std::int64_t kept_ = 0;
  std::int64_t end_ = 0;  // the place after the tone written
  std::int64_t writtenTo_ = 0;
  bool faded_ = false;     // what is queued ends in a fade: nothing to fade
  void keep(std::int64_t at, const std::vector<std::int16_t>& samples);
};

}  // namespace waves::ui
