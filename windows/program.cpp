#include "program.h"

#include "lesson.h"

namespace waves::ui {

Program::Program(Platform platform, std::function<void()> quit)
    : platform_(std::move(platform)), chain_(std::make_unique<Chain>()), quit_(std::move(quit)) {}

void Program::Main(std::string_view lessonText) {
  const ScreenSize screen = platform_.screenSize();
  if (!intro_) intro_ = std::make_unique<IntroWindow>(*chain_, *this);
  Form& form = intro_->form();
  form.setWindowBounds(0, 0, screen.width, screen.height);
  form.open();
  if (lessonText.empty()) return;
  const LessonRequest request = ParseLesson(lessonText);
  if (const auto* error = std::get_if<LessonError>(&request)) {
    intro_->showMessage("This lesson could not be opened: " + error->message +
                        ". The program starts as designed.");
    return;
  }
  const Lesson& lesson = std::get<Lesson>(request);
  SimulationWindow& simulation = simulationWindow();
  simulation.takeSettings(lesson);
  intro_->nextClicked();
  simulation.startLesson(lesson);
}

SimulationWindow& Program::simulationWindow() {
  // A closed window is gone with its control values: load a new one.
  if (simulation_ && simulation_->closed()) simulation_.reset();
  if (!simulation_) simulation_ = std::make_unique<SimulationWindow>(*chain_, *this);
  return *simulation_;
}

SimulationWindow* Program::openSimulationWindow() {
  return simulation_ && !simulation_->closed() ? simulation_.get() : nullptr;
}

void Program::EndProgram() {
  if (ended_) return;
  ended_ = true;
  if (simulation_) {
    simulation_->form().timer().setOn(false);
    simulation_->form().close();
  }
  if (intro_) intro_->form().close();
  if (quit_) quit_();
}

}  // namespace waves::ui
