#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "form.h"
#include "sound_queue.h"

class QAudioSink;
class QIODevice;

namespace waves::ui {

// The desktop's sound: one output stream, opened when first played and kept
// until the program ends, that takes the kit's samples from a queue as it
// needs them (the output pulls; when nothing waits it is given silence, so it
// never runs dry and is never reopened). Stopping fades what waits.
class QtSound {
 public:
  QtSound();
  ~QtSound();
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  SoundOutcome play(const std::vector<std::int16_t>& samples);
  void stop();

 private:
  class Source;
  bool open();

  // The queue is written by the window's ticks and read by the output.
  std::mutex lock_;
  SoundQueue queue_;
  std::unique_ptr<Source> source_;
  std::unique_ptr<QAudioSink> sink_;
  bool tried_ = false;
};

}  // namespace waves::ui
