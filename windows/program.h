#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "chain.h"
#include "intro_window.h"
#include "program_host.h"
#include "simulation_window.h"

namespace waves::ui {

// The running program: the one chain and the two windows. The simulation
// window is loaded when "NEXT" first needs it, and again after it was closed.
class Program final : public ProgramHost {
 public:
  // The windows are made on `platform`; quit ends the event loop, and "END"
  // calls it after closing the windows.
  Program(Platform platform, std::function<void()> quit);

  // Start-up: the introduction window over the whole screen. Given a lesson
  // string (a link's, a command line's), the simulation window opens over it
  // with the lesson applied, as if its settings had been made and NEXT
  // pressed; a bad lesson leaves the program's start and a message naming the
  // field at fault in the introduction window.
  void start(std::string_view lesson = {});
  // The page's address was given another lesson (a link pasted into the
  // tab, back, forward): true if the page should open afresh with it, as
  // opening it with that lesson would; a lesson that cannot be opened is
  // said in the introduction, brought forward, and nothing else changes.
  bool lessonInAddress(std::string_view lesson);

  SimulationWindow& simulationWindow() override;
  void endProgram() override;
  void showIntroduction() override;
  const Platform& platform() const override { return platform_; }
  const Texts& texts() const override { return texts_; }
  void chooseLanguage(std::string_view tag) override;
  std::string chosenLanguage() const override { return chosen_; }

  Chain& chain() override;
  IntroWindow* introWindow() { return intro_.get(); }
  // The simulation window if it is loaded and open, else null.
  SimulationWindow* openSimulationWindow();

 private:
  // Declared first, so destroyed last: the windows point at these.
  Platform platform_;
  std::unique_ptr<Chain> chain_;
  Texts texts_;
  std::string chosen_;
  std::unique_ptr<IntroWindow> intro_;
  std::unique_ptr<SimulationWindow> simulation_;
  std::function<void()> quit_;
  bool ended_ = false;
};

}  // namespace waves::ui
