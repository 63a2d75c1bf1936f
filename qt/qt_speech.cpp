#include "qt_speech.h"

#include <QMetaObject>
#include <QTextToSpeech>
#include <QVoice>

namespace waves::ui {
namespace {

// A program's language tag as Qt names a locale: "pt-BR" as "pt_BR".
QLocale LocaleOf(std::string_view tag) {
  QString name = QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()));
  name.replace(QLatin1Char('-'), QLatin1Char('_'));
  return QLocale(name);
}

// The voice for a language: with its country where the service has it,
// else any of its countries ("pt-BR" is spoken by a Portuguese voice).
template <class List, class LocaleOfItem>
int Pick(const List& items, const QLocale& wanted, LocaleOfItem locale) {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (locale(items[i]) == wanted) return i;
  }
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (locale(items[i]).language() == wanted.language()) return i;
  }
  return -1;
}

// How long leaving waits for a service that does not answer.
constexpr unsigned long kLeaveMs = 1000;

}  // namespace

QtSpeech::QtSpeech() = default;

QtSpeech::~QtSpeech() {
  if (!started_) return;
  // The engine goes with its thread's end, on its thread; Qt owns it from here.
  worker_.release()->deleteLater();
  thread_.quit();
  // A service that hangs holds the thread in a call that never returns.
  if (!thread_.wait(kLeaveMs)) {
    thread_.terminate();
    thread_.wait();
  }
}

void QtSpeech::start() {
  if (started_) return;
  started_ = true;
  worker_ = std::make_unique<QObject>();
  worker_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      worker_.get(),
      [this] {
        std::vector<Voice> voices;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
          engine_ = new QTextToSpeech(worker_.get());
          if (engine_->state() == QTextToSpeech::Error) {
            delete engine_;
            engine_ = nullptr;
          }
        }
        if (engine_ != nullptr) {
          for (const QLocale& locale : engine_->availableLocales()) {
            engine_->setLocale(locale);
            QString name = engine_->voice().name();
            if (name.isEmpty()) name = engine_->engine();
            voices.push_back({locale, name});
          }
        }
        QMetaObject::invokeMethod(
            &here_,
            [this, voices] {
              voices_ = voices;
              known_ = true;
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void QtSpeech::speak(const std::string& text, std::string_view tag) {
  requests_.push_back({text, std::string(tag)});
  start();
  const QLocale wanted = LocaleOf(tag);
  const QString said = QString::fromStdString(text);
  QMetaObject::invokeMethod(
      worker_.get(),
      [this, wanted, said] {
        if (engine_ == nullptr) return;
        const QList<QLocale> locales = engine_->availableLocales();
        const int i = Pick(locales, wanted, [](const QLocale& l) { return l; });
        if (i >= 0) engine_->setLocale(locales[i]);
        // A newer text replaces one still being said: a pulse's news goes stale.
        engine_->stop();
        engine_->say(said);
      },
      Qt::QueuedConnection);
}

void QtSpeech::stop() {
  if (!started_) return;
  QMetaObject::invokeMethod(
      worker_.get(),
      [this] {
        if (engine_ != nullptr) engine_->stop();
      },
      Qt::QueuedConnection);
}

SpeechVoice QtSpeech::voiceFor(std::string_view tag) {
  start();
  if (!known_) return {"", false, true};
  const int i = Pick(voices_, LocaleOf(tag), [](const Voice& v) { return v.locale; });
  if (i >= 0) {
    const Voice& v = voices_[static_cast<std::size_t>(i)];
    return {(v.name + " (" + v.locale.name() + ")").toStdString(), true};
  }
  if (voices_.empty()) return {};
  return {(voices_.front().name + " (" + voices_.front().locale.name() + ")").toStdString(), false};
}

}  // namespace waves::ui
