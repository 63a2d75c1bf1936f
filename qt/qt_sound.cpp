#include "qt_sound.h"

#include <pulse/pulseaudio.h>

#include <QtGlobal>
#include <algorithm>
#include <chrono>

#include "tones.h"

namespace waves::ui {
namespace {

constexpr std::size_t kFrameBytes = 4;  // stereo, 16 bits

pa_sample_spec SampleFormat() { return {PA_SAMPLE_S16LE, kSoundRate, 2}; }

std::uint32_t Bytes(std::int64_t frames) {
  return static_cast<std::uint32_t>(frames) * static_cast<std::uint32_t>(kFrameBytes);
}

}  // namespace

void QtSound::Let::operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }

void QtSound::Let::operator()(pa_context* context) const {
  pa_context_disconnect(context);
  pa_context_unref(context);
}

void QtSound::Let::operator()(pa_stream* stream) const {
  pa_stream_disconnect(stream);
  pa_stream_unref(stream);
}

bool QtSound::ready() const {
  return stream_.get() != nullptr && pa_stream_get_state(stream_.get()) == PA_STREAM_READY &&
         pa_context_get_state(context_.get()) == PA_CONTEXT_READY;
}

void QtSound::talk() const {
  // The server's timing, asked for every half second or so, sets our
  // clock of what it has taken again: the sound card's clock is not ours.
  if (++talks_ % 30 == 0) {
    if (pa_operation* asked = pa_stream_update_timing_info(stream_.get(), nullptr, nullptr)) {
      pa_operation_unref(asked);
    }
  }
  // Twice at most: one pass reads what came and sends what waits, a
  // second what that produced; anything left goes with the next talk.
  for (int pass = 0; pass < 2; ++pass) {
    if (pa_mainloop_iterate(loop_.get(), 0, nullptr) < 0) return;
    if (pa_context_is_pending(context_.get()) == 0) return;
  }
}

bool QtSound::open() {
  if (tried_) return ready();
  tried_ = true;
  loop_.reset(pa_mainloop_new());
  if (loop_ == nullptr) return false;
  context_.reset(pa_context_new(pa_mainloop_get_api(loop_.get()), "sormelic-waves"));
  if (context_ == nullptr || pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
    return false;
  }
  // The server answers within milliseconds; one that does not within two
  // seconds is as good as none (SOUND says so).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  const auto wait = [&](auto done) {
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (pa_mainloop_prepare(loop_.get(), 50000) < 0 || pa_mainloop_poll(loop_.get()) < 0 ||
          pa_mainloop_dispatch(loop_.get()) < 0) {
        return false;
      }
    }
    return true;
  };
  const auto contextSettled = [this] {
    const pa_context_state_t s = pa_context_get_state(context_.get());
    return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
  };
  if (!wait(contextSettled) || pa_context_get_state(context_.get()) != PA_CONTEXT_READY) return false;
  const auto format = SampleFormat();
  stream_.reset(pa_stream_new(context_.get(), "SOUND", &format, nullptr));
  if (stream_ == nullptr) return false;
  // The server keeps about the lead queued and asks for more in ticks; it
  // starts playing, and starts again after running dry, once a tick waits.
  pa_buffer_attr attr;
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = Bytes(SoundStream::kLeadFrames);
  attr.prebuf = Bytes(kSamplesPerTick);
  attr.minreq = Bytes(SoundStream::kLeadFrames / 2);
  attr.fragsize = static_cast<std::uint32_t>(-1);
  const auto flags = static_cast<pa_stream_flags_t>(
      PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream_.get(), nullptr, &attr, flags, nullptr, nullptr) < 0) {
    return false;
  }
  const auto streamSettled = [this] {
    const pa_stream_state_t s = pa_stream_get_state(stream_.get());
    return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
  };
  return wait(streamSettled) && ready();
}

std::int64_t QtSound::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t QtSound::heard() const {
  // What the server has taken from the stream (handed to the sound card,
  // no longer to be replaced). It takes at the sound's pace while there is
  // something to take, and waits where the writes end until more comes;
  // its timing, when it tells one newer than the last start, sets the place
  // again (its own clock is the sound card's, not ours).
  const std::int64_t now = Now();
  const pa_timing_info* timing = pa_stream_get_timing_info(stream_.get());
  if (timing != nullptr && timing->read_index_corrupt == 0 && timing->read_index >= 0) {
    const auto told = static_cast<std::int64_t>(pa_timeval_load(&timing->timestamp));
    const auto age = static_cast<std::int64_t>(pa_timeval_age(&timing->timestamp));
    if (told > toldAt_ && now - age > startedAt_) {
      toldAt_ = told;
      place_ = timing->read_index / static_cast<std::int64_t>(kFrameBytes);
      placedAt_ = now - age;
      if (timing->playing == 0) placedAt_ = now;
    }
  }
  const std::int64_t ran = std::max<std::int64_t>(now - placedAt_, 0) * kSoundRate / 1000000;
  place_ = std::clamp(place_ + ran, place_, std::max(place_, written_.writtenTo()));
  placedAt_ = now;
  return place_;
}

void QtSound::send(const SoundStream::Write& w) {
  if (w.samples.empty()) return;
  pa_stream_write(stream_.get(), w.samples.data(), w.samples.size() * sizeof(std::int16_t), nullptr,
                  w.at * static_cast<std::int64_t>(kFrameBytes), PA_SEEK_ABSOLUTE);
  talk();
}

SoundOutcome QtSound::play(const std::vector<std::int16_t>& samples) {
  if (!open()) return SoundOutcome::NoDevice;
  const std::int64_t at = heard();
  // A server that had run dry takes again from here: what it told before
  // is of the wait.
  if (at >= written_.writtenTo()) startedAt_ = Now();
  send(written_.append(samples, at));
  return SoundOutcome::Playing;
}

void QtSound::stop() {
  if (!ready()) return;
  send(written_.fadeOut(heard()));
}

int QtSound::framesWanted() const {
  if (!ready()) return kSamplesPerTick;
  // The server's news every third tick, its timing among it.
  if (++asks_ % 3 == 0) talk();
  return written_.framesWanted(heard());
}

}  // namespace waves::ui

// The module's entry: SOUND's first use loads it and makes its sound.
extern "C" Q_DECL_EXPORT waves::ui::SoundModule* waves_make_sound() {
  return new waves::ui::QtSound();  // owned by the caller
}
