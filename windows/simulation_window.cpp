#include "simulation_window.h"

#include "chain_setup.h"
#include "frame_advance.h"
#include "pulse.h"
#include "readouts.h"

namespace waves::ui {
namespace {

// The read-outs' looks: c1's in red, the first pulse's framed.
constexpr LabelLook kRedText = [] {
  LabelLook look;
  look.redText = true;
  return look;
}();
constexpr LabelLook kFramed = [] {
  LabelLook look;
  look.border = true;
  return look;
}();

}  // namespace

SimulationWindow::SimulationWindow(Chain& chain, ProgramHost& host)
    : chain_(chain), host_(host), form_(host.platform().createForm(*this)) {
  Form& f = *form_;
  f.setCaption("YOU CAN MAKE 2 MEDIA");
  // The designed controls and the tools in two rows beside them; below the
  // bars, room for the graph.
  f.setMinimumClientSize(1024 * 15, 600 * 15);
  f.setBackgroundWhite();
  f.setWindowFont(FontChoice{8.25, false});
  bars_ = f.surface().addShapeGroup(ShapeKind::Bar, kBars, 15, 2895);
  circles_ = f.surface().addShapeGroup(ShapeKind::Circle, kCircles, 135, 135);
  createControls();
  tools_ = std::make_unique<LessonTools>(chain_, f, *this);
  const Controls& c = controls_;
  std::vector<Control> tabOrder{c.elefthero1, c.stathero1, c.cmeso1,   c.Label1,   c.cmesso2,
                                c.Label2,     c.platos,    c.Text1,    c.Label3,   c.rythmisidt,
                                c.Label4,     c.diafor,    c.Command4, c.Command5, c.Command6};
  for (const Control tool : tools_->tabOrder()) tabOrder.push_back(tool);
  f.setTabOrder(tabOrder);
  f.timer().setInterval(1);
  f.timer().setOn(true);
  Form_Load();
}

void SimulationWindow::createControls() {
  Form& f = *form_;
  Controls& c = controls_;
  c.Label1 = f.addLabel("Label1", "", {1680, 480, 735, 375}, kRedText);
  c.Label2 = f.addLabel("Label2", "", {1680, 840, 855, 375}, LabelLook{});
  c.Label3 = f.addLabel("Label3", "", {360, 2760, 1695, 735}, kFramed);
  c.Label4 = f.addLabel("Label4", "", {4320, 1200, 1335, 495}, LabelLook{});
  c.elefthero1 = f.addOption("elefthero1", "FREE END", {5280, 600, 3015, 495}, FontChoice{14.25},
                             false, [this] { elefthero1_Click(); });
  c.stathero1 = f.addOption("stathero1", "FIXED END", {5280, 0, 3615, 615}, FontChoice{15.75}, true,
                            [this] { stathero1_Click(); });
  c.cmeso1 = f.addScrollBar("cmeso1", Orientation::Horizontal, {0, 480, 1575, 255},
                            {1, 200, 1, 10, 5}, true, [this] { cmeso1_Change(); });
  c.cmesso2 = f.addScrollBar("cmesso2", Orientation::Horizontal, {0, 840, 1575, 255},
                             {1, 200, 1, 10, 30}, true, [this] { cmesso2_Change(); });
  c.platos = f.addScrollBar("platos", Orientation::Vertical, {120, 1320, 255, 1575},
                            {-20, 20, 1, 2, 5}, true, [this] { platos_Change(); });
  c.Text1 = f.addTextBox("Text1", {960, 120, 4215, 375});
  c.rythmisidt = f.addScrollBar("rythmisidt", Orientation::Horizontal, {2880, 1080, 1455, 255},
                                {1, 10, 1, 1, 1}, false, [this] { rythmisidt_Change(); });
  c.diafor = f.addButton("diafor", "START", {4080, 600, 1095, 375}, [this] { diafor_Click(); });
  c.Command4 = f.addButton("Command4", "STOP", {2880, 600, 615, 615}, [this] { Command4_Click(); });
  c.Command5 = f.addButton("Command5", "NO INITIAL DISPLACEMENT", {5760, 1200, 1935, 495},
                           [this] { Command5_Click(); });
  c.Command6 =
      f.addButton("Command6", "END", {8160, 1200, 1575, 495}, [this] { Command6_Click(); });
  f.setAccessibleName(c.cmeso1, "c1");
  f.setAccessibleName(c.cmesso2, "c2");
  f.setAccessibleName(c.platos, "amplitude of the pulse");
  f.setAccessibleName(c.Text1, "amplitude ratios");
  f.setAccessibleName(c.rythmisidt, "timer interval");
}

void SimulationWindow::Form_Load() {
  Form& f = *form_;
  const ScreenSize screen = host_.platform().screenSize();
  f.setWindowBounds(0, 0, screen.width, screen.height);
  for (int i = 0; i < kCircles; ++i) f.surface().setShapeVisible(circles_, i, false);
  f.surface().setUserCoordinates(-45.0F, 0.62F, 1083.0F, -0.3F);

  const Controls& c = controls_;
  f.setLabelText(c.Label3, AmplitudeText(firstPulse()));
  writeRatios();
  f.setLabelText(c.Label4, TimerText(f.scrollValue(c.rythmisidt)));
  f.setLabelText(c.Label2, CoefficientText("c2= ", coefficient(c.cmesso2)));
  f.setLabelText(c.Label1, CoefficientText("c1= ", coefficient(c.cmeso1)));

  TakeSpacing(chain_, f.scrollValue(c.cmeso1), f.scrollValue(c.cmesso2));
  // A fresh window has "FIXED END" selected; the equations follow the buttons.
  takeEndCondition();
}

float SimulationWindow::coefficient(Control scrollBar) const {
  return CoefficientFromScroll(form_->scrollValue(scrollBar));
}

float SimulationWindow::firstPulse() const {
  return FirstPulseAmplitude(form_->scrollValue(controls_.platos),
                             BandBelowZero(form_->surface().userCoordinates()));
}

void SimulationWindow::writeRatios() {
  const Controls& c = controls_;
  form_->setBoxText(
      c.Text1,
      RatiosText(ReflectionRatio(coefficient(c.cmeso1), coefficient(c.cmesso2)), firstPulse()));
}

void SimulationWindow::takeEndCondition() {
  chain_.fixedEnd = form_->optionValue(controls_.stathero1);
}

// Either medium's scroll bar hands both coefficients to the equations, so that
// the coefficients on the screen are always the ones the chain moves with.
void SimulationWindow::mediumChanged(Control scrollBar, Control label, const char* prefix) {
  chain_.c1Eq = coefficient(controls_.cmeso1);
  chain_.c2Eq = coefficient(controls_.cmesso2);
  writeRatios();
  form_->setLabelText(label, CoefficientText(prefix, coefficient(scrollBar)));
}

void SimulationWindow::cmeso1_Change() {
  mediumChanged(controls_.cmeso1, controls_.Label1, "c1 = ");
}
void SimulationWindow::cmesso2_Change() {
  mediumChanged(controls_.cmesso2, controls_.Label2, "c2 = ");
}

void SimulationWindow::platos_Change() {
  form_->surface().clearDrawing();
  form_->setLabelText(controls_.Label3, AmplitudeText(firstPulse()));
  writeRatios();
  LayOutPulse(chain_, *this, static_cast<std::int16_t>(form_->scrollValue(controls_.platos)));
  tools_->laidOut();
}

void SimulationWindow::rythmisidt_Change() {
  form_->setLabelText(controls_.Label4, TimerText(form_->scrollValue(controls_.rythmisidt)));
}

void SimulationWindow::diafor_Click() {
  form_->surface().clearDrawing();
  ResetPulse(chain_, *this);
  form_->timer().setInterval(form_->scrollValue(controls_.rythmisidt));
  form_->timer().setOn(true);
  tools_->runStarted();
}

void SimulationWindow::Command4_Click() {
  form_->timer().setOn(false);
  tools_->timerChanged();
}

void SimulationWindow::Command5_Click() {
  form_->surface().clearDrawing();
  form_->setScrollValue(controls_.platos, 0);
  ResetPulse(chain_, *this);
  tools_->runLaidOutAfresh();
}

void SimulationWindow::Command6_Click() { host_.EndProgram(); }

void SimulationWindow::stathero1_Click() { takeEndCondition(); }
void SimulationWindow::elefthero1_Click() { takeEndCondition(); }

void SimulationWindow::Timer3_Timer() {
  // The clock only ever points at rows 0..3500; the frame advance sees to it.
  const int row = RowShownNext(chain_);
  if (row < 0 || row > kLastFrame || !chain_.isSetUp()) return;
  showRow(row);
  AdvanceFrame(chain_, *this);
  // At the end of the history the advance has laid the pulse out afresh.
  if (RowShownNext(chain_) == 0) {
    tools_->runWrapped();
  } else {
    tools_->frameShown(row);
  }
}

void SimulationWindow::showRow(int row) {
  if (row < 0 || row > kLastFrame || !chain_.isSetUp()) return;
  for (int i = 0; i <= chain_.lastParticle; ++i) {
    form_->surface().setShapeLeft(bars_, i, static_cast<float>(chain_.positionHistory(row, i)));
  }
}

void SimulationWindow::onClosed() { closed_ = true; }

int SimulationWindow::scrollValue(ChainControl control) const {
  switch (control) {
    case ChainControl::Medium1:
      return form_->scrollValue(controls_.cmeso1);
    case ChainControl::Medium2:
      return form_->scrollValue(controls_.cmesso2);
    case ChainControl::Amplitude:
      return form_->scrollValue(controls_.platos);
  }
  return 0;
}

}  // namespace waves::ui
