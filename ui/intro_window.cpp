/*
 * Greets the user with a text on the two cases of wave motion and leads on to the simulation. The
 * constructor builds the form with this window as its listener and hides the circles; clicks then
 * arrive in onClick by control name. NEXT prepares the Chain and the simulation window through
 * SetUpChain and adds guide lines there, while END goes to the host.
 */
#include "intro_window.h"

#include "set_up_chain.h"
#include "simulation_window.h"

namespace waves::ui {
namespace {

constexpr int kCircles = 55;
constexpr FontChoice kLabelFont{15.75};
constexpr LabelLook kLabelLook{kLabelFont, false, true, false};

}  // namespace

IntroWindow::IntroWindow(Chain& chain, ProgramHost& host)
    : chain_(chain), host_(host), form_(CreateForm(*this)) {
  Form& f = *form_;
  f.setCaption("SORMELIC WAVES");
  f.setWindowFont(FontChoice{8.25});
  circles_ = f.addShapeGroup(ShapeKind::Circle, kCircles, 135, 135);
  f.addLabel("Label1",
             "In this software the behaviour of sormelic waves is examined for 2 cases: a)fixed "
             "end  b)free end",
             {360, 1440, 7335, 1215}, kLabelLook);
  f.addLabel("Label2", "a) End Fixed", {360, 2760, 7335, 375}, kLabelLook);
  f.addLabel("Label3", "b) End Free", {360, 3360, 7335, 495}, kLabelLook);
  f.addLabel("Label4",
             "Press \"Next\". You can change the speed of the waves so you can have 2 media. (If "
             "the velocity is the same then you have only one medium)",
             {360, 3960, 7335, 1215}, kLabelLook);
  f.addButton("Command4", "NEXT", {1920, 600, 975, 495});
  f.addButton("Command3", "END", {2880, 600, 1215, 495});
  f.setTabOrder({"Command3", "Command4"});
  Form_Load();
}

void IntroWindow::Form_Load() {
  for (int i = 0; i < kCircles; ++i) form_->setShapeVisible(circles_, i, false);
}

void IntroWindow::Command4_Click() {
  // SetUpChain has to run first: it sets lastParticle and spacing, which the loop below reads.
  SimulationWindow& simulation = SetUpChain(chain_, host_);
  simulation.setLineWidth(1);
  simulation.setLineStyle(LineStyle::Dotted);
  const int n = chain_.lastParticle + 1;
  // Guide k marks the starting place of bar k - 1, as SetUpChain puts bar i at (i + 1) * spacing.
  // The y values -10 and 20 overshoot the window's 0.62 to -0.3, so the guides span its full
  // height.
  for (int k = 1; k <= n; ++k) {
    const auto x = static_cast<float>(k * chain_.spacing);
    simulation.drawLine(x, -10.0F, x, 20.0F, RgbColor(255, 0, 255));
  }
  simulation.setLineStyle(LineStyle::Solid);
  simulation.setLineWidth(1);
}

void IntroWindow::Command3_Click() { host_.EndProgram(); }

void IntroWindow::onClick(std::string_view control) {
  if (control == "Command4") {
    Command4_Click();
  } else if (control == "Command3") {
    Command3_Click();
  }
}

}  // namespace waves::ui
