#include "qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>

#include "tones.h"

namespace waves::ui {
namespace {

// A fifth of a second queued at most: the tone follows the frames closely.
constexpr int kBufferBytes = kSoundRate / 5 * 2 * 2;

}  // namespace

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
  sink_ = std::make_unique<QAudioSink>(output, format);
  sink_->setBufferSize(kBufferBytes);
  return true;
}

SoundOutcome QtSound::play(const std::vector<std::int16_t>& samples) {
  if (!open()) return SoundOutcome::NoDevice;
  if (device_ == nullptr || sink_->state() == QAudio::StoppedState) {
    device_ = sink_->start();
    if (device_ == nullptr) return SoundOutcome::NoDevice;
  }
  const auto bytes = static_cast<qint64>(samples.size() * sizeof(std::int16_t));
  // Whole sample frames only, as many as there is room for.
  const qint64 room = std::min<qint64>(sink_->bytesFree() / 4 * 4, bytes);
  if (room > 0) device_->write(reinterpret_cast<const char*>(samples.data()), room);
  return SoundOutcome::Playing;
}

void QtSound::stop() {
  if (sink_) sink_->reset();
  device_ = nullptr;
}

}  // namespace waves::ui
