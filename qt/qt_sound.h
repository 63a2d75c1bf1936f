#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "form.h"
#include "media_modules.h"
#include "sound_stream.h"

struct pa_context;
struct pa_mainloop;
struct pa_stream;

namespace waves::ui {

// The desktop's sound: one stream to the sound server (PulseAudio, or
// PipeWire's server for its clients), opened when first played and kept
// until the program ends. The window's ticks write into it themselves and
// do the stream's talk with the server on the way, a write every other tick
// or so: no thread of ours wakes for the sound. What is written, and where,
// is the kit's SoundStream: a queued lead that a busy moment does not
// interrupt, a pause or step heard within 40 ms as a fade, never a cut.
class QtSound final : public SoundModule {
 public:
  QtSound() = default;
  ~QtSound() override = default;
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  SoundOutcome play(const std::vector<std::int16_t>& samples) override;
  void stop() override;
  int framesWanted() const override;

 private:
  bool open();
  bool ready() const;
  // Does what the server has sent and sends what waits, without waiting.
  void talk() const;
  // The frame the server takes from now, on our clock, which its timing
  // sets again now and then.
  std::int64_t heard() const;
  void send(const SoundStream::Write& w);
  static std::int64_t Now();

  // Each let go of in its library's way; the stream before its context,
  // the context before its loop.
  struct Let {
    void operator()(pa_mainloop* loop) const;
    void operator()(pa_context* context) const;
    void operator()(pa_stream* stream) const;
  };
  std::unique_ptr<pa_mainloop, Let> loop_;
  std::unique_ptr<pa_context, Let> context_;
  std::unique_ptr<pa_stream, Let> stream_;
  SoundStream written_;
  bool tried_ = false;
  mutable unsigned talks_ = 0;     // ticks of talk, for the timing's pace
  mutable unsigned asks_ = 0;      // the window's asks, for the talk's
  // Where the server takes from: the place, when it was there (our clock,
  // µs), the time of its last timing taken, and of the last start after a
  // wait.
  mutable std::int64_t place_ = 0;
  mutable std::int64_t placedAt_ = 0;
  mutable std::int64_t toldAt_ = 0;
  std::int64_t startedAt_ = 0;
};

}  // namespace waves::ui
