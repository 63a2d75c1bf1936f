#include "qt_speech.h"

#include <QMetaObject>
#include <QTextToSpeech>

namespace waves::ui {
namespace {

// A program's language tag as Qt names a locale: "pt-BR" as "pt_BR".
QLocale LocaleOf(std::string_view tag) {
  QString name = QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()));
  name.replace(QLatin1Char('-'), QLatin1Char('_'));
  return QLocale(name);
}

// The language as the service has it: with its country where it has that,
// else any of its countries ("pt-BR" is spoken by a Portuguese voice).
template <class List>
int Pick(const List& locales, const QLocale& wanted) {
  for (int i = 0; i < static_cast<int>(locales.size()); ++i) {
    if (locales[i] == wanted) return i;
  }
  for (int i = 0; i < static_cast<int>(locales.size()); ++i) {
    if (locales[i].language() == wanted.language()) return i;
  }
  return -1;
}

// How long closing waits for a service that does not answer.
constexpr unsigned long kLeaveMs = 2000;

}  // namespace

QtSpeech::QtSpeech() = default;

QtSpeech::~QtSpeech() {
  if (!thread_) return;
  // The engine goes with the worker, on its thread, as the thread ends.
  worker_.release()->deleteLater();
  thread_->quit();
  if (!thread_->wait(kLeaveMs)) {
    // Held up in a call to a service that does not answer: ending the
    // thread by force would unwind through Qt and crash. It is left to end
    // when the service answers (or with the process); it touches nothing
    // of this object's but what it shares.
    static_cast<void>(thread_.release());
  }
}

template <class Work>
void QtSpeech::post(Work work) {
  QMetaObject::invokeMethod(worker_.get(), std::move(work), Qt::QueuedConnection);
}

void QtSpeech::start() {
  if (thread_) return;
  thread_ = std::make_unique<QThread>();
  worker_ = std::make_unique<QObject>();
  worker_->moveToThread(thread_.get());
  thread_->start();
  QObject* worker = worker_.get();
  post([s = shared_, worker] {
    std::vector<QLocale> locales;
    QString name;
    if (!QTextToSpeech::availableEngines().isEmpty()) {
      s->engine = new QTextToSpeech(worker);
      if (s->engine->state() == QTextToSpeech::Error) {
        delete s->engine;
        s->engine = nullptr;
      }
    }
    if (s->engine != nullptr) {
      name = s->engine->engine();
      const QList<QLocale> found = s->engine->availableLocales();
      locales.assign(found.begin(), found.end());
    }
    const std::lock_guard<std::mutex> hold(s->lock);
    s->engineName = name;
    s->locales = std::move(locales);
    s->known = true;
  });
}

void QtSpeech::speak(const std::string& text, std::string_view tag) {
  requests_.push_back({text, std::string(tag)});
  start();
  post([s = shared_, wanted = LocaleOf(tag), said = QString::fromStdString(text)] {
    if (s->engine == nullptr) return;
    const QList<QLocale> locales = s->engine->availableLocales();
    const int i = Pick(locales, wanted);
    if (i >= 0 && s->engine->locale() != locales[i]) s->engine->setLocale(locales[i]);
    // A newer text replaces one still being said: a pulse's news goes stale.
    s->engine->stop();
    s->engine->say(said);
  });
}

void QtSpeech::stop() {
  if (!thread_) return;
  post([s = shared_] {
    if (s->engine != nullptr) s->engine->stop();
  });
}

SpeechVoice QtSpeech::voiceFor(std::string_view tag) {
  start();
  const std::lock_guard<std::mutex> hold(shared_->lock);
  if (!shared_->known) return {"", false, true};
  if (shared_->locales.empty()) return {};
  const int i = Pick(shared_->locales, LocaleOf(tag));
  const QLocale& locale = shared_->locales[static_cast<std::size_t>(i >= 0 ? i : 0)];
  return {(shared_->engineName + " (" + locale.name() + ")").toStdString(), i >= 0};
}

}  // namespace waves::ui
