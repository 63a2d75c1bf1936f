#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "form.h"

class QAudioSink;
class QIODevice;

namespace waves::ui {

// The desktop's sound: the kit's samples pushed to the system's default
// output through Qt Multimedia, opened when first played. Writing never
// waits: what the device's buffer has no room for is dropped.
class QtSound {
 public:
  QtSound();
  ~QtSound();
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  SoundOutcome play(const std::vector<std::int16_t>& samples);
  void stop();

 private:
  bool open();

  std::unique_ptr<QAudioSink> sink_;
  QIODevice* device_ = nullptr;  // the sink's, while it plays
  bool tried_ = false;
};

}  // namespace waves::ui
