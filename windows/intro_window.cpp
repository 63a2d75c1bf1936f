#include "intro_window.h"

#include "chain_setup.h"
#include "set_up_chain.h"
#include "simulation_window.h"

namespace waves::ui {
namespace {

constexpr int kCircles = 55;
constexpr FontChoice kLabelFont{15.75};
constexpr LabelLook kLabelLook{.font = kLabelFont, .whiteBackground = true};

}  // namespace

IntroWindow::IntroWindow(Chain& chain, ProgramHost& host)
    : chain_(chain), host_(host), form_(host.platform().createForm(*this)) {
  Form& f = *form_;
  f.setCaption("SORMELIC WAVES");
  f.setMinimumClientSize(540 * 15, 370 * 15);  // the texts and the buttons
  f.setWindowFont(FontChoice{8.25});
  circles_ = f.surface().addShapeGroup(ShapeKind::Circle, kCircles, 135, 135);
  Control texts[4];
  texts[0] = f.addLabel("Label1",
             "In this software the behaviour of sormelic waves is examined for 2 cases: a)fixed "
             "end  b)free end",
             {360, 1440, 7335, 1215}, kLabelLook);
  texts[1] = f.addLabel("Label2", "a) End Fixed", {360, 2760, 7335, 375}, kLabelLook);
  texts[2] = f.addLabel("Label3", "b) End Free", {360, 3360, 7335, 495}, kLabelLook);
  texts[3] = f.addLabel("Label4",
             "Press \"Next\". You can change the speed of the waves so you can have 2 media. (If "
             "the velocity is the same then you have only one medium)",
             {360, 3960, 7335, 1215}, kLabelLook);
  const Control next =
      f.addButton("Command4", "NEXT", {1920, 600, 975, 495}, [this] { nextClicked(); });
  const Control end =
      f.addButton("Command3", "END", {2880, 600, 1215, 495}, [this] { endClicked(); });
  message_ = f.addLabel("lessonMessage", "", {360, 5220, 7335, 900},
                       LabelLook{.font = FontChoice{9.75, false}, .whiteBackground = true,
                                 .border = true});
  f.setVisible(message_, false);
  f.setAnnounced(message_);
  f.setTabOrder({end, next});
  // On a small screen: the buttons first, as they stand above the texts.
  f.setCompactRows({{next, end}, {message_}, {texts[0]}, {texts[1], texts[2]}, {texts[3]}});
  // Enter or Space at once goes on to the simulation, not out of the program.
  f.setFirstFocus(next);
  loaded();
}

void IntroWindow::loaded() {
  for (int i = 0; i < kCircles; ++i) form_->surface().setShapeVisible(circles_, i, false);
}

void IntroWindow::nextClicked() {
  SimulationWindow& simulation = SetUpChain(chain_, host_);
  // One guide more than LayOutPulse draws: also at the place of the last bar.
  DrawGuides(simulation, chain_.spacing, chain_.lastParticle + 1);
}

void IntroWindow::endClicked() { host_.EndProgram(); }

void IntroWindow::showMessage(const std::string& text) {
  form_->setLabelText(message_, text);
  form_->setVisible(message_, true);
}

}  // namespace waves::ui
