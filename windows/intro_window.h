#pragma once

#include <memory>
#include <optional>
#include <string>

#include "chain.h"
#include "form.h"
#include "lesson.h"
#include "program_host.h"
#include "scene.h"
#include "timer_model.h"

namespace waves::ui {

// "SORMELIC WAVES": what the program shows, and the way in.
class IntroWindow final : public FormListener {
 public:
  // Creates the window with its controls and texts.
  explicit IntroWindow(ProgramHost& host);

  Form& form() { return *form_; }

  void nextClicked();  // "NEXT"
  void endClicked();   // "END"
  // A message under the texts: the lesson could not be opened, and why.
  // A lesson that could not be opened, said above the texts: on opening
  // (the program starts as designed) or, kept, later in the address
  // (everything stays as it was).
  void showLessonError(const LessonError& error, bool kept = false);
  // The language list: another language chosen.
  void languageChosen();
  // Every text again in the language the program now speaks.
  void relabel();

  void onTick() override {}
  void onClosed() override {}

 private:
  ProgramHost& host_;
  std::unique_ptr<Form> form_;
  Control texts_[4];
  Control next_, end_, language_;
  Control message_;
  std::optional<LessonError> lessonError_;
  bool lessonKept_ = false;  // the error came later: nothing changed
};

}  // namespace waves::ui
