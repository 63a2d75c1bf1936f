/*
 * Runs the simulation window, whose controls set the coefficients, end condition and pulse of the
 * chain and whose timer plays the motion. The form reports events by control name; onClick and
 * onChange pass them on to the handlers. These read the controls afresh, write to the Chain held
 * by reference, and hand this window to LayOutPulse, ResetPulse or AdvanceFrame. A tick shows one
 * row of the position history before the chain advances.
 */
#include "simulation_window.h"

#include "frame_advance.h"
#include "pulse.h"
#include "readouts.h"

namespace waves::ui {

SimulationWindow::SimulationWindow(Chain& chain, ProgramHost& host)
    : chain_(chain), host_(host), form_(CreateForm(*this)) {
  Form& f = *form_;
  f.setCaption("YOU CAN MAKE 2 MEDIA");
  f.setBackgroundWhite();
  f.setWindowFont(FontChoice{8.25, false});
  // At 15 twips to the pixel a bar is 1 pixel wide and 193 high, and a circle 9 pixels across.
  bars_ = f.addShapeGroup(ShapeKind::Bar, kBars, 15, 2895);
  circles_ = f.addShapeGroup(ShapeKind::Circle, kCircles, 135, 135);

  f.addLabel("Label1", "", {1680, 480, 735, 375}, LabelLook{{}, true, false, false});
  f.addLabel("Label2", "", {1680, 840, 855, 375}, LabelLook{});
  f.addLabel("Label3", "", {360, 2760, 1695, 735}, LabelLook{{}, false, false, true});
  f.addLabel("Label4", "", {4320, 1200, 1335, 495}, LabelLook{});
  f.addOption("elefthero1", "FREE END", {5280, 600, 3015, 495}, FontChoice{14.25}, false);
  f.addOption("stathero1", "FIXED END", {5280, 0, 3615, 615}, FontChoice{15.75}, true);
  f.addScrollBar("cmeso1", Orientation::Horizontal, {0, 480, 1575, 255}, {1, 200, 1, 10, 5}, true);
  f.addScrollBar("cmesso2", Orientation::Horizontal, {0, 840, 1575, 255}, {1, 200, 1, 10, 30},
                 true);
  f.addScrollBar("platos", Orientation::Vertical, {120, 1320, 255, 1575}, {-20, 20, 1, 2, 5}, true);
  f.addTextBox("Text1", {960, 120, 4215, 375});
  // Hidden, yet still read: START takes the timer interval from it.
  f.addScrollBar("rythmisidt", Orientation::Horizontal, {2880, 1080, 1455, 255}, {1, 10, 1, 1, 1},
                 false);
  f.addButton("diafor", "START", {4080, 600, 1095, 375});
  f.addButton("Command4", "STOP", {2880, 600, 615, 615});
  f.addButton("Command5", "NO INITIAL DISPLACEMENT", {5760, 1200, 1935, 495});
  f.addButton("Command6", "END", {8160, 1200, 1575, 495});
  f.setAccessibleName("cmeso1", "c1");
  f.setAccessibleName("cmesso2", "c2");
  f.setAccessibleName("platos", "amplitude of the pulse");
  f.setAccessibleName("Text1", "amplitude ratios");
  f.setAccessibleName("rythmisidt", "timer interval");
  // The form passes over names whose controls take no keyboard focus, such as the labels.
  f.setTabOrder({"elefthero1", "stathero1", "cmeso1", "Label1", "cmesso2", "Label2", "platos",
                 "Text1", "Label3", "rythmisidt", "Label4", "diafor", "Command4", "Command5",
                 "Command6"});
  f.addTimer(1, true);
  // Comes last because it reads the scroll bars and the option button created above.
  Form_Load();
}

void SimulationWindow::Form_Load() {
  Form& f = *form_;
  const ScreenSize screen = GetScreenSize();
  f.setWindowBounds(0, 0, screen.width, screen.height);
  for (int i = 0; i < kCircles; ++i) f.setShapeVisible(circles_, i, false);
  // Maps x from -45 at the left to 1083 at the right, and y from 0.62 at the top down to -0.3, so
  // y grows upwards. It must precede firstPulse(), which works from these coordinates.
  f.setUserCoordinates(-45.0F, 0.62F, 1083.0F, -0.3F);

  const float c1 = coefficient("cmeso1");
  const float c2 = coefficient("cmesso2");
  f.setLabelText("Label3", AmplitudeText(firstPulse()));
  writeRatios();
  f.setLabelText("Label4", TimerText(f.scrollValue("rythmisidt")));
  f.setLabelText("Label2", CoefficientText("c2= ", c2));
  f.setLabelText("Label1", CoefficientText("c1= ", c1));

  chain_.c2 = c2;
  chain_.c1 = c1;
  chain_.spacing = SpacingFormula(chain_.c1, chain_.c2);
  // A fresh window has "FIXED END" selected; the equations follow the buttons.
  takeEndCondition();
}

float SimulationWindow::coefficient(const char* scrollBar) const {
  return CoefficientFromScroll(form_->scrollValue(scrollBar));
}

float SimulationWindow::firstPulse() const {
  return FirstPulseAmplitude(form_->scrollValue("platos"), BandBelowZero(form_->userCoordinates()));
}

void SimulationWindow::writeRatios() {
  form_->setBoxText(
      "Text1",
      RatiosText(ReflectionRatio(coefficient("cmeso1"), coefficient("cmesso2")), firstPulse()));
}

// Both option buttons end up here, and only "FIXED END" is asked: choosing "FREE END" deselects
// it, which makes fixedEnd false.
void SimulationWindow::takeEndCondition() { chain_.fixedEnd = form_->optionValue("stathero1"); }

// Either medium's scroll bar hands both coefficients to the equations, so that
// the coefficients on the screen are always the ones the chain moves with.
void SimulationWindow::mediumChanged(const char* scrollBar, const char* label, const char* prefix) {
  // Only the equations' coefficients change here; c1, c2 and spacing keep the values from
  // Form_Load or SetUpChain.
  chain_.c1Eq = coefficient("cmeso1");
  chain_.c2Eq = coefficient("cmesso2");
  writeRatios();
  form_->setLabelText(label, CoefficientText(prefix, coefficient(scrollBar)));
}

void SimulationWindow::cmeso1_Change() { mediumChanged("cmeso1", "Label1", "c1 = "); }
void SimulationWindow::cmesso2_Change() { mediumChanged("cmesso2", "Label2", "c2 = "); }

void SimulationWindow::platos_Change() {
  form_->clearDrawing();
  form_->setLabelText("Label3", AmplitudeText(firstPulse()));
  writeRatios();
  // The scroll bar runs from -20 to 20, so the narrowing to 16 bits loses nothing.
  LayOutPulse(chain_, *this, static_cast<std::int16_t>(form_->scrollValue("platos")));
}

void SimulationWindow::rythmisidt_Change() {
  // Only the read-out follows at once; the timer takes the new interval at the next START.
  form_->setLabelText("Label4", TimerText(form_->scrollValue("rythmisidt")));
}

// Starts over rather than resuming: the pulse is reset and the interval set before the timer goes
// on, so that the first tick finds the chain ready.
void SimulationWindow::diafor_Click() {
  form_->clearDrawing();
  ResetPulse(chain_, *this);
  form_->setTimerInterval(form_->scrollValue("rythmisidt"));
  form_->setTimerOn(true);
}

void SimulationWindow::Command4_Click() { form_->setTimerOn(false); }

void SimulationWindow::Command5_Click() {
  form_->clearDrawing();
  // Moving the bar to 0 triggers platos_Change, but a bar already at 0 reports no change; the
  // ResetPulse below runs in both cases.
  form_->setScrollValue("platos", 0);
  ResetPulse(chain_, *this);
}

void SimulationWindow::Command6_Click() { host_.EndProgram(); }

void SimulationWindow::stathero1_Click() { takeEndCondition(); }
void SimulationWindow::elefthero1_Click() { takeEndCondition(); }

// The timer is on from construction, so ticks can come before the chain is set up; the guard drops
// them before positionHistory is indexed.
void SimulationWindow::Timer3_Timer() {
  // The clock only ever points at rows 0..3500; the frame advance sees to it.
  if (chain_.clock < 0 || chain_.clock > kLastFrame || !chain_.isSetUp()) return;
  for (int i = 0; i <= chain_.lastParticle; ++i) {
    form_->setShapeLeft(bars_, i, static_cast<float>(chain_.positionHistory(chain_.clock, i)));
  }
  // Advancing after the drawing means that the row the clock pointed to on entry is the one shown.
  AdvanceFrame(chain_, *this);
}

// The names must match those given to addButton and addOption in the constructor; an unknown name
// is ignored.
void SimulationWindow::onClick(std::string_view control) {
  if (control == "diafor") {
    diafor_Click();
  } else if (control == "Command4") {
    Command4_Click();
  } else if (control == "Command5") {
    Command5_Click();
  } else if (control == "Command6") {
    Command6_Click();
  } else if (control == "stathero1") {
    stathero1_Click();
  } else if (control == "elefthero1") {
    elefthero1_Click();
  }
}

void SimulationWindow::onChange(std::string_view control) {
  if (control == "cmeso1") {
    cmeso1_Change();
  } else if (control == "cmesso2") {
    cmesso2_Change();
  } else if (control == "platos") {
    platos_Change();
  } else if (control == "rythmisidt") {
    rythmisidt_Change();
  }
}

// The form has already stopped its timer when it reports the closing.
void SimulationWindow::onClosed() { closed_ = true; }

// Lets the chain code read the scroll bars by role instead of by control name, with the value
// current at the time of the call.
int SimulationWindow::scrollValue(ChainControl control) const {
  switch (control) {
    case ChainControl::Medium1:
      return form_->scrollValue("cmeso1");
    case ChainControl::Medium2:
      return form_->scrollValue("cmesso2");
    case ChainControl::Amplitude:
      return form_->scrollValue("platos");
  }
  // Reached only by a value outside the cases above.
  return 0;
}

}  // namespace waves::ui
