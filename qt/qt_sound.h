#pragma once

#include <QThread>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "form.h"
#include "media_modules.h"
#include "sound_queue.h"

namespace waves::ui {

// The desktop's sound: one output stream, opened when first played and kept
// until the program ends. The kit's samples wait in a queue; a thread of its
// own hands the output what it has room for every few milliseconds, so a
// busy moment of the window does not starve it, and with nothing waiting
// hands it the last sample eased to silence, then silence: it is kept full,
// never runs dry at full level and is never reopened. Stopping fades what
// waits.
class QtSound final : public SoundModule {
 public:
  QtSound();
  ~QtSound() override;
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  SoundOutcome play(const std::vector<std::int16_t>& samples) override;
  void stop() override;
  int framesWanted() const override;

 private:
  class Feeder;
  bool open();

  // The queue, shared by the window's ticks and the feeding thread.
  struct Shared {
    std::mutex lock;
    SoundQueue queue;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::unique_ptr<QThread> thread_;
  bool tried_ = false;
  bool opened_ = false;
};

}  // namespace waves::ui
