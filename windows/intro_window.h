#pragma once

#include <memory>
#include <string>

#include "chain.h"
#include "form.h"
#include "program_host.h"
#include "scene.h"
#include "timer_model.h"

namespace waves::ui {

// "SORMELIC WAVES": what the program shows, and the way in.
class IntroWindow final : public FormListener {
 public:
  // Creates and loads the window: its controls take their design values and
  // the load handler runs.
  IntroWindow(Chain& chain, ProgramHost& host);

  Form& form() { return *form_; }

  void loaded();
  void nextClicked();  // "NEXT"
  void endClicked();   // "END"
  // A message under the texts (a lesson that could not be opened).
  void showMessage(const std::string& text);

  void onTick() override {}
  void onClosed() override {}

 private:
  Chain& chain_;
  ProgramHost& host_;
  std::unique_ptr<Form> form_;
  int circles_ = -1;
  Control message_;
};

}  // namespace waves::ui
