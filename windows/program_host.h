#pragma once

#include "form.h"
#include "scene.h"
#include "texts.h"
#include "timer_model.h"

namespace waves {
struct Chain;
}

namespace waves::ui {

class SimulationWindow;

// What the windows need of the program that owns them.
class ProgramHost {
 public:
  // The simulation window, loaded (with its design values, its load handler
  // run) if it is not loaded yet or was closed.
  virtual SimulationWindow& simulationWindow() = 0;
  // The chain the windows share, made when first asked for: its histories
  // (6.8 MB) are not written at start, where a browser's allocator would
  // clear them before the introduction is shown.
  virtual Chain& chain() = 0;
  // Brings the introduction window to the front, opened again if it was
  // closed: its NEXT is the only way new coefficients reach the chain.
  virtual void showIntroduction() = 0;
  // Stops the timers, closes every window and ends the program.
  virtual void endProgram() = 0;
  // The platform the windows are made on.
  virtual const Platform& platform() const = 0;
  // The language the program speaks now.
  virtual const Texts& texts() const = 0;
  // Speaks another language (a tag of Languages()): both windows relabelled
  // at once, the run kept. Nothing for a tag it does not know.
  virtual void chooseLanguage(std::string_view tag) = 0;
  // The language chosen in the program or by a lesson, as a lesson names it;
  // "" while the program speaks the one the system asked for.
  virtual std::string chosenLanguage() const = 0;

 protected:
  ~ProgramHost() = default;
};

}  // namespace waves::ui
