#include "program.h"

#include <algorithm>

#include "lesson.h"

namespace waves::ui {

namespace {

// The language the system asks for, as the platform tells it.
Texts SystemTexts(const Platform& platform) {
  return Texts(MatchLanguage(platform.preferredLanguages ? platform.preferredLanguages()
                                                         : std::vector<std::string>{}));
}

// Whether a lesson (read already) gives nothing but its language, or nothing.
bool OnlyLanguage(std::string_view lesson) {
  const std::vector<std::string> given = FieldsGiven(lesson);
  return std::all_of(given.begin(), given.end(), [](const std::string& f) { return f == "lang"; });
}

// A lesson as the program reads it, in any of its languages; none: the design's.
LessonRequest Read(std::string_view lessonText) {
  if (lessonText.empty()) return Lesson{};
  std::vector<std::string_view> tags;
  for (const Language& l : Languages()) tags.push_back(l.tag);
  return ParseLesson(lessonText, tags);
}

}  // namespace

Program::Program(Platform platform, std::function<void()> quit)
    : platform_(std::move(platform)), texts_(SystemTexts(platform_)), quit_(std::move(quit)) {}

void Program::chooseLanguage(std::string_view tag) {
  const Language* language = FindLanguage(tag);
  if (language == nullptr) return;
  chosen_ = std::string(language->tag);
  if (&texts_.language() == language) return;
  texts_ = Texts(*language);
  if (intro_) intro_->relabel();
  if (simulation_ && !simulation_->closed()) simulation_->relabel();
  if (SimulationWindow* simulation = openSimulationWindow()) simulation->toolsChanged();
}

bool Program::lessonInAddress(std::string_view lessonText) {
  const LessonRequest request = Read(lessonText);
  const auto* error = std::get_if<LessonError>(&request);
  if (error == nullptr || ended_) return true;
  if (!error->language.empty()) chooseLanguage(error->language);
  showIntroduction();
  intro_->showLessonError(*error, true);
  return false;
}

void Program::start(std::string_view lessonText) {
  const ScreenSize screen = platform_.screenSize();
  const LessonRequest request = Read(lessonText);
  // The lesson's language from the first word on, the introduction's included.
  if (const auto* lesson = std::get_if<Lesson>(&request); lesson && !lesson->language.empty()) {
    chooseLanguage(lesson->language);
  } else if (const auto* error = std::get_if<LessonError>(&request);
             error && !error->language.empty()) {
    chooseLanguage(error->language);
  }
  if (!intro_) intro_ = std::make_unique<IntroWindow>(*this);
  Form& form = intro_->form();
  form.setWindowBounds(0, 0, screen.width, screen.height);
  form.open();
  if (const auto* error = std::get_if<LessonError>(&request)) {
    intro_->showLessonError(*error);
    return;
  }
  const Lesson& lesson = std::get<Lesson>(request);
  // A lesson of nothing but its language opens the introduction in it, as a
  // link that only chooses the class's language should.
  if (OnlyLanguage(lessonText)) return;
  SimulationWindow& simulation = simulationWindow();
  simulation.takeSettings(lesson);
  intro_->nextClicked();
  simulation.startLesson(lesson);
}

Chain& Program::chain() {
  if (!chain_) chain_ = std::make_unique<Chain>();
  return *chain_;
}

SimulationWindow& Program::simulationWindow() {
  // A closed window is gone with its control values: load a new one.
  if (simulation_ && simulation_->closed()) simulation_.reset();
  if (!simulation_) simulation_ = std::make_unique<SimulationWindow>(chain(), *this);
  return *simulation_;
}

SimulationWindow* Program::openSimulationWindow() {
  return simulation_ && !simulation_->closed() ? simulation_.get() : nullptr;
}

void Program::showIntroduction() {
  if (ended_) return;
  if (!intro_) intro_ = std::make_unique<IntroWindow>(*this);
  intro_->form().open();
}

void Program::endProgram() {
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
