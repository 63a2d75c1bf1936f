#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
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
// it queued and never wait; what voices there are comes back once known.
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

 private:
  // A voice the service has: its language and its name.
  struct Voice {
    QLocale locale;
    QString name;
  };
  void start();

  QThread thread_;
  // Lives on thread_: the engine, made there, and what runs there.
  std::unique_ptr<QObject> worker_;
  QTextToSpeech* engine_ = nullptr;  // owned by worker_, on thread_
  QObject here_;                     // this thread's end: the voices come back to it
  bool started_ = false;
  bool known_ = false;  // the voices have come back
  std::vector<Voice> voices_;
  std::vector<Request> requests_;
};

}  // namespace waves::ui
