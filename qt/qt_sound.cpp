#include "qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include "tones.h"

namespace waves::ui {
namespace {

// The output's own buffer, set once and kept full: 60 ms, so that a pause or
// SOUND off is heard within that and the fade.
constexpr int kBufferBytes = kSoundRate * 60 / 1000 * 2 * 2;
// How often the output is topped up from the queue: a third of what it
// holds (every 5 ms cost a core's 1.5 % in the feeding thread and the sound
// server's, 20 ms 0.6 %).
constexpr int kFeedMs = 20;

QAudioFormat Format() {
  QAudioFormat format;
  format.setSampleRate(kSoundRate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

}  // namespace

// Lives on the sound's thread: the output, and the timer that feeds it.
class QtSound::Feeder final : public QObject {
 public:
  Feeder(std::shared_ptr<Shared> shared, QAudioDevice output)
      : shared_(std::move(shared)), output_(std::move(output)) {}

  // On the thread, once it runs.
  void begin() {
    sink_ = std::make_unique<QAudioSink>(output_, Format());
    sink_->setBufferSize(kBufferBytes);
    device_ = sink_->start();
    if (device_ == nullptr) return;
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, this, [this] { feed(); });
    timer_->start(kFeedMs);
    feed();
  }

  // On the thread, before it ends: what it made goes with it.
  void end() {
    timer_.reset();
    if (sink_) sink_->stop();
    sink_.reset();
    device_ = nullptr;
  }

 private:
  void feed() {
    const auto room = static_cast<std::size_t>(sink_->bytesFree() / 4 * 2);
    if (room == 0) return;
    chunk_.resize(room);
    std::size_t given = 0;
    {
      // What waits, then the ease to silence and silence: the output is
      // kept full, never left to run dry (it would skip the start of what
      // came next).
      const std::lock_guard<std::mutex> hold(shared_->lock);
      while (given < room) given += shared_->queue.take(chunk_.data() + given, room - given);
    }
    device_->write(reinterpret_cast<const char*>(chunk_.data()),
                   static_cast<qint64>(given * sizeof(std::int16_t)));
  }

  std::shared_ptr<Shared> shared_;
  QAudioDevice output_;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* device_ = nullptr;  // the sink's, for as long as the sink lives
  std::unique_ptr<QTimer> timer_;
  std::vector<std::int16_t> chunk_;
};

QtSound::QtSound() = default;

QtSound::~QtSound() {
  if (!thread_) return;
  thread_->quit();
  thread_->wait();
}

bool QtSound::open() {
  if (tried_) return opened_;
  tried_ = true;
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull() || !output.isFormatSupported(Format())) return false;
  thread_ = std::make_unique<QThread>();
  auto* feeder = new Feeder(shared_, output);
  feeder->moveToThread(thread_.get());
  // The feeder is made and ended on its thread, and deleted as it ends.
  QObject::connect(thread_.get(), &QThread::started, feeder, [feeder] { feeder->begin(); });
  QObject::connect(thread_.get(), &QThread::finished, feeder, [feeder] {
    feeder->end();
    delete feeder;
  });
  thread_->start();
  opened_ = true;
  return true;
}

SoundOutcome QtSound::play(const std::vector<std::int16_t>& samples) {
  if (!open()) return SoundOutcome::NoDevice;
  const std::lock_guard<std::mutex> hold(shared_->lock);
  shared_->queue.write(samples);
  return SoundOutcome::Playing;
}

void QtSound::stop() {
  const std::lock_guard<std::mutex> hold(shared_->lock);
  shared_->queue.fadeOut();
}

int QtSound::framesWanted() const {
  const std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->queue.framesWanted();
}

}  // namespace waves::ui

// The module's entry: SOUND's first use loads it and makes its sound.
extern "C" Q_DECL_EXPORT waves::ui::SoundModule* waves_make_sound() {
  return new waves::ui::QtSound();  // owned by the caller
}
