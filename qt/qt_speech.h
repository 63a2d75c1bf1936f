#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "media_modules.h"
#include "voice_choice.h"

namespace waves::ui {

// The desktop's voice: speech-dispatcher (and the voices it has, espeak-ng's
// among them), spoken to over a connection of the program's own. Stopping
// cancels what this connection said, never what another client says (the
// student's screen reader speaks through the same service). A text being
// said is heard to its end; the newest one waits behind it, and a newer one
// still takes the waiting one's place, so that what is heard next is never
// stale. The service can hang (starting its output with no sound device),
// so the connection lives on a thread of its own, made when first asked
// for; requests go to it queued and never wait.
class QtSpeech final : public SpeechModule {
 public:
  QtSpeech();
  ~QtSpeech() override;
  QtSpeech(const QtSpeech&) = delete;
  QtSpeech& operator=(const QtSpeech&) = delete;

  void speak(const std::string& text, std::string_view tag) override;
  void stop() override;
  SpeechVoice voiceFor(std::string_view tag) override;
  void onVoicesChanged(std::function<void()> handler) override;

  struct Request {
    std::string text, tag;
  };

  struct Shared;

 private:
  void start();
  // Runs on the speech thread, after what was asked before.
  template <class Work>
  void post(Work work);

  std::unique_ptr<QThread> thread_;
  std::unique_ptr<QObject> worker_;  // lives on thread_: its requests run there
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<bool> alive_;  // while it lives, what is posted to the window may run
};

}  // namespace waves::ui
