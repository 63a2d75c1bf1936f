#pragma once

#include <QLibrary>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"

namespace waves::ui {

// Sound and speech live in modules of their own, loaded the first time
// SOUND or SPEAK asks for them: the program starts without the sound
// server's and the speech service's libraries. A build or an
// installation without one of them runs, and the tool says so.
class SoundModule {
 public:
  virtual ~SoundModule() = default;
  virtual SoundOutcome play(const std::vector<std::int16_t>& samples) = 0;
  virtual void stop() = 0;
  virtual int framesWanted() const = 0;
};

class SpeechModule {
 public:
  virtual ~SpeechModule() = default;
  virtual void speak(const std::string& text, std::string_view tag) = 0;
  virtual void stop() = 0;
  virtual SpeechVoice voiceFor(std::string_view tag) = 0;
  // Called on the window's thread once the voices are listed.
  virtual void onVoicesChanged(std::function<void()> handler) = 0;
};

// Each module's one entry, as it exports it.
using MakeSound = SoundModule* (*)();
using MakeSpeech = SpeechModule* (*)();

// Loads a module ("sound", "speech") at first asking and makes its object;
// none where the module is not there or does not load. The library stays
// loaded for as long as the program runs.
template <class Module>
class LazyModule {
 public:
  explicit LazyModule(const char* name) : name_(name) {}
  Module* get();
  // The object, if it was loaded already; never loads.
  Module* loaded() const { return made_.get(); }

 private:
  const char* name_;
  bool tried_ = false;
  QLibrary library_;
  std::unique_ptr<Module> made_;
};

// Where the modules are looked for, in order: beside the installed program
// (its lib folder), then the build's own folder.
QStringList ModulePlaces(const char* name);

template <class Module>
Module* LazyModule<Module>::get() {
  if (tried_) return made_.get();
  tried_ = true;
  const QByteArray entry = QByteArray("waves_make_") + name_;
  for (const QString& place : ModulePlaces(name_)) {
    library_.setFileName(place);
    if (!library_.load()) continue;
    using Make = Module* (*)();
    if (const auto make = reinterpret_cast<Make>(library_.resolve(entry.constData()))) {
      made_.reset(make());
      return made_.get();
    }
  }
  return nullptr;
}

}  // namespace waves::ui
