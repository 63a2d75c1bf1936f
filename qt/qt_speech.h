#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"

class QTextToSpeech;

namespace waves::ui {

// The desktop's voice: Qt's text to speech, through speech-dispatcher (and
// the voices it has, espeak-ng's among them). Qt's engine talks to the
// speech service synchronously, and a service that hangs (it can, starting
// its output with no sound device) would hang the window: so the engine
// lives on a thread of its own, made when first asked for. Requests go to
// it queued and never wait; what languages there are comes back once known.
class QtSpeech {
 public:
  QtSpeech();
  ~QtSpeech();
  QtSpeech(const QtSpeech&) = delete;
  QtSpeech& operator=(const QtSpeech&) = delete;

  // Speaks in the language `tag`, stopping whatever is still being said.
  void speak(const std::string& text, std::string_view tag);
  void stop();
  SpeechVoice voiceFor(std::string_view tag);

  // What was handed to the speech service, newest last (text and language),
  // as a test reads it.
  struct Request {
    std::string text, tag;
  };
  const std::vector<Request>& requests() const { return requests_; }

  // What the speech thread and this one share: the engine (touched on the
  // speech thread only) and the languages found (under the lock). Shared,
  // so that a thread still held up in the service outlives this object.
  struct Shared {
    QTextToSpeech* engine = nullptr;  // owned by the worker, on its thread
    std::mutex lock;
    bool known = false;
    QString engineName;
    std::vector<QLocale> locales;
  };

 private:
  void start();
  // Runs on the speech thread, after what was asked before.
  template <class Work>
  void post(Work work);

  std::unique_ptr<QThread> thread_;
  std::unique_ptr<QObject> worker_;  // lives on thread_: its requests run there
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::vector<Request> requests_;
};

}  // namespace waves::ui
