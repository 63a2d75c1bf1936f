#include "qt_speech.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>

#if WAVES_SPEECH
#include <libspeechd.h>
#endif

namespace waves::ui {

// What the speech thread, the service's own notification thread and the
// window share, under the lock. Shared, so that a thread still held up in
// the service outlives the window's object.
struct QtSpeech::Shared {
  std::mutex lock;
  bool known = false;     // the voices have been asked for and listed
  bool looking = false;   // a listing is on its way
  std::vector<VoiceOffer> voices;
  bool saying = false;    // a text of ours is being said
  // When it has surely ended, told or not: the service does not tell the end
  // of a text it dropped because another client was speaking.
  std::chrono::steady_clock::time_point sayingUntil;
  std::optional<Request> waiting;
  std::function<void()> sayNext;  // posts the waiting text to the speech thread
  std::function<void()> listed;   // tells the window's thread, once listed
#if WAVES_SPEECH
  SPDConnection* connection = nullptr;  // used on the speech thread only
  int client = -1;
#endif
};

namespace {

// How long closing waits for a service that does not answer.
constexpr unsigned long kLeaveMs = 2000;

// The service's volume, -100 to 100: about half of the voice's full scale.
constexpr int kVolume = -50;

// Longer than any voice takes to say a text: a tenth of a second a
// character, and three more.
std::chrono::steady_clock::duration LongestSaid(const std::string& text) {
  return std::chrono::milliseconds(100 * static_cast<long>(text.size()) + 3000);
}

#if WAVES_SPEECH
// The service tells the end of a text to a plain function with the client's
// number and nothing else: this routes it to that client's speech. One
// table for the process, as the service's library has one callback per
// connection and no place for a pointer of ours.
struct Routes {
  std::mutex lock;
  std::map<int, std::weak_ptr<QtSpeech::Shared>> clients;
};
Routes& TheRoutes() {
  static Routes routes;
  return routes;
}

void Ended(std::size_t /*message*/, std::size_t client, SPDNotificationType /*state*/) {
  std::shared_ptr<QtSpeech::Shared> s;
  {
    Routes& r = TheRoutes();
    const std::lock_guard<std::mutex> hold(r.lock);
    const auto found = r.clients.find(static_cast<int>(client));
    if (found != r.clients.end()) s = found->second.lock();
  }
  if (!s) return;
  std::function<void()> next;
  {
    const std::lock_guard<std::mutex> hold(s->lock);
    s->saying = false;
    if (s->waiting) next = s->sayNext;
  }
  if (next) next();
}

// Says a text now, in its language's voice (on the speech thread).
void SayNow(QtSpeech::Shared& s, const QtSpeech::Request& r) {
  if (s.connection == nullptr) return;
  VoiceChoice choice;
  std::string name;
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    choice = ChooseVoice(s.voices, r.tag);
    if (choice.ofTheLanguage) name = s.voices[static_cast<std::size_t>(choice.index)].name;
    s.saying = true;
    s.sayingUntil = std::chrono::steady_clock::now() + LongestSaid(r.text);
  }
  spd_set_language(s.connection, r.tag.c_str());
  if (!name.empty()) spd_set_synthesis_voice(s.connection, name.c_str());
  // The service's "progress": said only when no other client is speaking,
  // never interrupting one (a text or a message would cut the screen
  // reader's text short), and the last of a run of them always said.
  if (spd_say(s.connection, SPD_PROGRESS, r.text.c_str()) < 0) {
    const std::lock_guard<std::mutex> hold(s.lock);
    s.saying = false;
  }
}

// Opens the connection and lists the voices (on the speech thread).
void Connect(QtSpeech::Shared& s) {
  std::vector<VoiceOffer> voices;
  if (s.connection == nullptr) {
    char* error = nullptr;
    s.connection = spd_open2("sormelic-waves", "speech", nullptr, SPD_MODE_THREADED, nullptr,
                             /*autospawn=*/1, &error);
    std::free(error);
    if (s.connection != nullptr) {
      s.client = spd_get_client_id(s.connection);
      s.connection->callback_end = Ended;
      s.connection->callback_cancel = Ended;
      // Below full scale: the voices reach it on their own, and SOUND's tone
      // may play beside them.
      spd_set_volume(s.connection, kVolume);
      spd_set_notification_on(s.connection, SPD_END);
      spd_set_notification_on(s.connection, SPD_CANCEL);
    }
  }
  if (s.connection != nullptr) {
    if (SPDVoice** listed = spd_list_synthesis_voices(s.connection)) {
      for (SPDVoice** v = listed; *v != nullptr; ++v) {
        voices.push_back({(*v)->name ? (*v)->name : "", (*v)->language ? (*v)->language : "",
                          false});
      }
      free_spd_voices(listed);
    }
  }
  std::function<void()> listed;
  {
    const std::lock_guard<std::mutex> hold(s.lock);
    s.voices = std::move(voices);
    s.known = true;
    s.looking = false;
    listed = s.listed;
  }
  if (listed) listed();
}
#endif

}  // namespace

QtSpeech::QtSpeech() : shared_(std::make_shared<Shared>()) {}

QtSpeech::~QtSpeech() {
  if (!thread_) return;
  {
    const std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->sayNext = nullptr;
    shared_->listed = nullptr;
  }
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
#if WAVES_SPEECH
  // As the thread ends, on it: what this connection said is cancelled and
  // the connection closed.
  QObject::connect(thread_.get(), &QThread::finished, worker_.get(), [s = shared_] {
    if (s->connection == nullptr) return;
    {
      Routes& r = TheRoutes();
      const std::lock_guard<std::mutex> hold(r.lock);
      r.clients.erase(s->client);
    }
    spd_cancel(s->connection);
    spd_close(s->connection);
    s->connection = nullptr;
  }, Qt::DirectConnection);
#endif
  thread_->start();
#if WAVES_SPEECH
  {
    const std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->looking = true;
    QObject* worker = worker_.get();
    shared_->sayNext = [worker, weak = std::weak_ptr<Shared>(shared_)] {
      QMetaObject::invokeMethod(
          worker,
          [weak] {
            const std::shared_ptr<Shared> s = weak.lock();
            if (!s) return;
            std::optional<Request> next;
            {
              const std::lock_guard<std::mutex> hold(s->lock);
              if (s->saying && std::chrono::steady_clock::now() < s->sayingUntil) return;
              next.swap(s->waiting);
            }
            if (next) SayNow(*s, *next);
          },
          Qt::QueuedConnection);
    };
  }
  post([s = shared_] {
    Connect(*s);
    if (s->connection != nullptr) {
      Routes& r = TheRoutes();
      const std::lock_guard<std::mutex> hold(r.lock);
      r.clients[s->client] = s;
    }
  });
#else
  const std::lock_guard<std::mutex> hold(shared_->lock);
  shared_->known = true;
#endif
}

void QtSpeech::speak(const std::string& text, std::string_view tag) {
  start();
#if WAVES_SPEECH
  post([s = shared_, r = Request{text, std::string(tag)}] {
    {
      const std::lock_guard<std::mutex> hold(s->lock);
      // Behind the text being said, in the place of one still waiting.
      if (s->saying && std::chrono::steady_clock::now() < s->sayingUntil) {
        s->waiting = r;
        return;
      }
    }
    SayNow(*s, r);
  });
#endif
}

void QtSpeech::stop() {
  if (!thread_) return;
  {
    const std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->waiting.reset();
  }
#if WAVES_SPEECH
  post([s = shared_] {
    if (s->connection != nullptr) spd_cancel(s->connection);  // this connection's own only
  });
#endif
}

void QtSpeech::onVoicesChanged(std::function<void()> handler) {
  // Posted to the window's thread, and not called once this object is gone.
  auto told = std::make_shared<std::function<void()>>(std::move(handler));
  auto here = std::make_shared<bool>(true);
  alive_ = here;
  const std::lock_guard<std::mutex> hold(shared_->lock);
  shared_->listed = [told, weak = std::weak_ptr<bool>(here)] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [told, weak] {
          if (weak.lock()) (*told)();
        },
        Qt::QueuedConnection);
  };
}

SpeechVoice QtSpeech::voiceFor(std::string_view tag) {
  start();
  const std::lock_guard<std::mutex> hold(shared_->lock);
  if (!shared_->known) return {"", false, true};
#if WAVES_SPEECH
  if (shared_->voices.empty() && !shared_->looking) {
    // None found before: look again (the service may have come up since).
    shared_->looking = true;
    shared_->known = false;
    post([s = shared_] { Connect(*s); });
    return {"", false, true};
  }
#endif
  const VoiceChoice choice = ChooseVoice(shared_->voices, tag);
  if (choice.index < 0) return {};
  const VoiceOffer& v = shared_->voices[static_cast<std::size_t>(choice.index)];
  return {v.name + " (" + v.language + ")", choice.ofTheLanguage};
}

}  // namespace waves::ui

// The module's entry: SPEAK's first use loads it and makes its speech.
extern "C" Q_DECL_EXPORT waves::ui::SpeechModule* waves_make_speech() {
  return new waves::ui::QtSpeech();  // owned by the caller
}
