#include "qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include "tones.h"

namespace waves::ui {
namespace {

// The output's own buffer, set once: 60 ms, so that a pause or SOUND off is
// heard within that and the fade, and a busy moment of the window does not
// leave it empty.
constexpr int kBufferBytes = kSoundRate * 60 / 1000 * 2 * 2;

}  // namespace

// What the output reads: the queue, whole sample frames at a time.
class QtSound::Source final : public QIODevice {
 public:
  explicit Source(QtSound& sound) : sound_(sound) { open(QIODevice::ReadOnly); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const auto samples = static_cast<std::size_t>(maxSize / 4 * 2);
    const std::lock_guard<std::mutex> hold(sound_.lock_);
    sound_.queue_.take(reinterpret_cast<std::int16_t*>(data), samples);
    return static_cast<qint64>(samples * sizeof(std::int16_t));
  }
  qint64 writeData(const char*, qint64) override { return -1; }
  qint64 bytesAvailable() const override { return kBufferBytes + QIODevice::bytesAvailable(); }
  bool isSequential() const override { return true; }

 private:
  QtSound& sound_;
};

QtSound::QtSound() = default;
QtSound::~QtSound() {
  if (sink_) sink_->stop();
}

bool QtSound::open() {
  if (tried_) return sink_ != nullptr;
  tried_ = true;
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(kSoundRate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!output.isFormatSupported(format)) return false;
  source_ = std::make_unique<Source>(*this);
  sink_ = std::make_unique<QAudioSink>(output, format);
  sink_->setBufferSize(kBufferBytes);
  sink_->start(source_.get());
  if (sink_->error() != QAudio::NoError) {
    sink_.reset();
    return false;
  }
  return true;
}

SoundOutcome QtSound::play(const std::vector<std::int16_t>& samples) {
  if (!open()) return SoundOutcome::NoDevice;
  const std::lock_guard<std::mutex> hold(lock_);
  queue_.write(samples);
  return SoundOutcome::Playing;
}

void QtSound::stop() {
  const std::lock_guard<std::mutex> hold(lock_);
  queue_.fadeOut();
}

}  // namespace waves::ui
