#include "simulation_window.h"

#include "chain_setup.h"
#include "format_value.h"
#include "frame_advance.h"
#include "pulse.h"
#include "readouts.h"
#include "widget_rules.h"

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

// The designed places of the controls the keyboard visits.
constexpr TwipsRect kFreeEndPlace = {5280, 600, 3015, 495};
constexpr TwipsRect kFixedEndPlace = {5280, 0, 3615, 615};
constexpr TwipsRect kMedium1Place = {0, 480, 1575, 255};
constexpr TwipsRect kMedium2Place = {0, 840, 1575, 255};
constexpr TwipsRect kAmplitudePlace = {120, 1320, 255, 1575};
constexpr TwipsRect kPredictionsPlace = {960, 120, 4215, 375};
constexpr TwipsRect kStartPlace = {4080, 600, 1095, 375};
constexpr TwipsRect kStopPlace = {2880, 600, 615, 615};
constexpr TwipsRect kNoInitialPlace = {5760, 1200, 1935, 495};
constexpr TwipsRect kEndPlace = {8160, 1200, 1575, 495};

}  // namespace

SimulationWindow::SimulationWindow(Chain& chain, ProgramHost& host)
    : chain_(chain), host_(host), form_(host.platform().createForm(*this)) {
  Form& f = *form_;
  f.setLanguage(host.texts());
  // Room for the window's own controls with the tools in two rows beside
  // them, and below the bars for the graph.
  f.setMinimumClientSize(1024 * 15, 600 * 15);
  f.setBackgroundWhite();
  f.setWindowFont(FontChoice{8.25, false});
  bars_ = f.surface().addShapeGroup(kBars, kBarWidth, kBarHeight);
  createControls();
  tools_ = std::make_unique<LessonTools>(chain_, f, *this);
  f.setDrawingClicked([this](double x, double y) { tools_->drawingClicked(x, y); });
  const Controls& c = controls_;
  applyTabOrder();
  // On a small screen, in the order a student works: the media, the end, the
  // pulse, what theory predicts, the run, then the lesson tools.
  std::vector<std::vector<Control>>& rows = compactRows_;
  rows = {{c.medium1Coefficient, c.medium1Readout},
          {c.medium2Coefficient, c.medium2Readout},
          {c.fixedEnd, c.freeEnd, tools_->controls().openEnd},
          {c.amplitude, c.amplitudeReadout},
          {c.predictions},
          {c.start, c.stop},
          {c.noInitialDisplacement, c.end}};
  // The student's own ratios, while they predict, where the theory's box is.
  for (const auto& [control, place] : tools_->predictionControls()) rows[4].push_back(control);
  for (const std::vector<Control>& row : tools_->compactRows()) rows.push_back(row);
  rows.push_back({c.timerIntervalReadout});
  noticeMoved();
  // Enter or Space at once starts a run; the end stays as chosen.
  f.setFirstFocus(c.start);
  f.timer().setInterval(1);
  f.timer().setOn(true);
  relabelDesigned();
  loaded();
}

// On a small screen the tools' notice stands just below the row of the
// control it answers (an entry's refusal below the entry, not a screen
// further down); below the lesson tools' rows when it answers none.
void SimulationWindow::noticeMoved() {
  const Control near = tools_->noticeNear();
  std::vector<std::vector<Control>> rows = compactRows_;
  auto at = std::find_if(rows.begin(), rows.end(), [near](const std::vector<Control>& row) {
    return std::find(row.begin(), row.end(), near) != row.end();
  });
  if (at == rows.end()) at = rows.end() - 2;  // above TIMER INT's read-out
  rows.insert(at + 1, {tools_->noticeControl()});
  form_->setCompactRows(rows);
}

// The window's own texts that do not follow its state (the tools relabel
// themselves).
void SimulationWindow::relabelDesigned() {
  Form& f = *form_;
  const Controls& c = controls_;
  const Texts& t = host_.texts();
  f.setCaption(t.tr("YOU CAN MAKE 2 MEDIA"));
  f.setOptionCaption(c.freeEnd, t.tr("FREE END"));
  f.setOptionCaption(c.fixedEnd, t.tr("FIXED END"));

  f.setButtonCaption(c.start, t.tr("START"));
  f.setButtonCaption(c.stop, t.tr("STOP"));
  f.setButtonCaption(c.noInitialDisplacement, t.tr("NO INITIAL DISPLACEMENT"));
  f.setButtonCaption(c.end, t.tr("END"));
  f.setAccessibleName(c.medium1Coefficient, "c1");
  f.setAccessibleName(c.medium2Coefficient, "c2");
  f.setAccessibleName(c.amplitude, t.tr("amplitude of the pulse"));
  f.setAccessibleName(c.predictions, t.tr("amplitude ratios"));
  f.setAccessibleName(c.timerInterval, t.tr("timer interval"));
  f.setDrawingName(
      t.tr("the chain of 61 particles as bars: red on the left, one green in the middle "
           "(particle 30), black on the right; the media meet twelve bars left of the green "
           "one; each particle's place at rest dotted"));
}

// The keyboard visits the window's own controls as a reader's eye takes them,
// then the tools as they are laid out at this width, each read from the
// language's side. END, which ends the program, comes last, so that no key
// meant for the next control a student uses ends the lesson.
void SimulationWindow::applyTabOrder() {
  const Controls& c = controls_;
  std::vector<PlacedControl> placed = {{c.freeEnd, kFreeEndPlace},
                                       {c.fixedEnd, kFixedEndPlace},

                                       {c.medium1Coefficient, kMedium1Place},
                                       {c.medium2Coefficient, kMedium2Place},
                                       {c.amplitude, kAmplitudePlace},
                                       {c.predictions, kPredictionsPlace},
                                       {c.start, kStartPlace},
                                       {c.stop, kStopPlace},
                                       {c.noInitialDisplacement, kNoInitialPlace}};
  // The student's entries where the theory's box stands (the labels beside
  // them are read with them, not visited).
  const auto entries = tools_->predictionControls();
  placed.push_back({entries[1].first, entries[1].second});
  placed.push_back({entries[3].first, entries[3].second});
  std::vector<Control> order = ReadingOrder(std::move(placed), texts().language().rightToLeft);
  for (const Control tool : tools_->tabOrder()) order.push_back(tool);
  order.push_back(c.end);
  form_->setTabOrder(order);
}

void SimulationWindow::relabel() {
  Form& f = *form_;
  const Controls& c = controls_;
  f.setLanguage(host_.texts());
  relabelDesigned();
  applyTabOrder();
  f.setLabelText(c.amplitudeReadout, AmplitudeText(texts(), firstPulse()));
  writeRatios();
  f.setLabelText(c.timerIntervalReadout, TimerText(texts(), f.scrollValue(c.timerInterval)));
  showCoefficient(c.medium2Coefficient, c.medium2Readout, medium2Prefix_);
  showCoefficient(c.medium1Coefficient, c.medium1Readout, medium1Prefix_);
  speakValues();
  tools_->relabel();
}

void SimulationWindow::showEnteredCoefficients() {
  const Controls& c = controls_;
  showCoefficient(c.medium2Coefficient, c.medium2Readout, "c2= ");
  showCoefficient(c.medium1Coefficient, c.medium1Readout, "c1= ");
}

void SimulationWindow::showCoefficient(Control scrollBar, Control label, const char* prefix) {
  (label == controls_.medium1Readout ? medium1Prefix_ : medium2Prefix_) = prefix;
  form_->setLabelText(label, CoefficientText(texts(), prefix, coefficient(scrollBar)));
}

void SimulationWindow::createControls() {
  Form& f = *form_;
  Controls& c = controls_;
  c.medium1Readout = f.addLabel("Label1", "", {1680, 480, 735, 375}, kRedText);
  c.medium2Readout = f.addLabel("Label2", "", {1680, 840, 855, 375}, LabelLook{});
  c.amplitudeReadout = f.addLabel("Label3", "", {360, 2760, 1695, 735}, kFramed);
  c.timerIntervalReadout = f.addLabel("Label4", "", {4320, 1200, 1335, 495}, LabelLook{});
  c.freeEnd = f.addOption("elefthero1", "", kFreeEndPlace, FontChoice{14.25}, false,
                          [this] { freeEndClicked(); });
  c.fixedEnd = f.addOption("stathero1", "", kFixedEndPlace, FontChoice{15.75}, true,
                           [this] { fixedEndClicked(); });
  c.medium1Coefficient =
      f.addScrollBar("cmeso1", Orientation::Horizontal, kMedium1Place, {1, 200, 1, 10, 5}, true,
                     [this] { medium1CoefficientChanged(); });
  c.medium2Coefficient =
      f.addScrollBar("cmesso2", Orientation::Horizontal, kMedium2Place, {1, 200, 1, 10, 30}, true,
                     [this] { medium2CoefficientChanged(); });
  c.amplitude = f.addScrollBar("platos", Orientation::Vertical, kAmplitudePlace, {-20, 20, 1, 2, 5},
                               true, [this] { amplitudeChanged(); });
  c.predictions = f.addTextBox("Text1", kPredictionsPlace);
  c.timerInterval = f.addScrollBar("rythmisidt", Orientation::Horizontal, {2880, 1080, 1455, 255},
                                   {1, 10, 1, 1, 1}, false, [this] { timerIntervalChanged(); });
  c.start = f.addButton("diafor", "", kStartPlace, [this] { startClicked(); });
  c.stop = f.addButton("Command4", "", kStopPlace, [this] { stopClicked(); });
  c.noInitialDisplacement =
      f.addButton("Command5", "", kNoInitialPlace, [this] { noInitialDisplacementClicked(); });
  c.end = f.addButton("Command6", "", kEndPlace, [this] { endClicked(); });
  // A thumb being dragged shows what its read-out will say when it is let go.
  f.setDragPreview(c.medium1Coefficient, [this](int value) {
    return CoefficientText(texts(), "c1 = ", CoefficientFromScroll(value));
  });
  f.setDragPreview(c.medium2Coefficient, [this](int value) {
    return CoefficientText(texts(), "c2 = ", CoefficientFromScroll(value));
  });
  f.setDragPreview(c.amplitude, [this](int value) {
    return AmplitudeText(
        texts(), FirstPulseAmplitude(value, BandBelowZero(form_->surface().userCoordinates())));
  });
}

void SimulationWindow::loaded() {
  Form& f = *form_;
  const ScreenSize screen = host_.platform().screenSize();
  f.setWindowBounds(0, 0, screen.width, screen.height);
  f.surface().setUserCoordinates(-45.0F, 0.62F, 1083.0F, -0.3F);

  const Controls& c = controls_;
  // A reader that reads the bars' values as numbers reads the numbers shown.
  f.setValueUnit(c.medium1Coefficient, 0.01);
  f.setValueUnit(c.medium2Coefficient, 0.01);
  f.setValueUnit(c.amplitude, FirstPulseAmplitude(1, BandBelowZero(f.surface().userCoordinates())));
  f.setLabelText(c.amplitudeReadout, AmplitudeText(texts(), firstPulse()));
  writeRatios();
  f.setLabelText(c.timerIntervalReadout, TimerText(texts(), f.scrollValue(c.timerInterval)));
  showEnteredCoefficients();

  speakValues();

  TakeSpacing(chain_, f.scrollValue(c.medium1Coefficient), f.scrollValue(c.medium2Coefficient));
  // A fresh window has "FIXED END" selected; the equations follow the buttons.
  takeEndCondition();
}

float SimulationWindow::coefficient(Control scrollBar) const {
  return CoefficientFromScroll(form_->scrollValue(scrollBar));
}

float SimulationWindow::firstPulse() const {
  return FirstPulseAmplitude(form_->scrollValue(controls_.amplitude),
                             BandBelowZero(form_->surface().userCoordinates()));
}

void SimulationWindow::writeRatios() {
  const Controls& c = controls_;
  form_->setBoxText(c.predictions, RatiosText(texts(),
                                              ReflectionRatio(coefficient(c.medium1Coefficient),
                                                              coefficient(c.medium2Coefficient)),
                                              firstPulse()));
}

void SimulationWindow::takeEndCondition() {
  const bool fixed = form_->optionValue(controls_.fixedEnd);
  const bool open = tools_ && form_->optionValue(tools_->controls().openEnd);
  if (tools_ && (fixed != chain_.fixedEnd || open != chain_.openEnd)) {
    tools_->runChanged(Msg("the end changed during the run"));
  }
  chain_.fixedEnd = fixed;
  chain_.openEnd = open;
}

// Either medium's scroll bar hands both coefficients to the equations, so that
// the coefficients on the screen are always the ones the chain moves with.
void SimulationWindow::mediumChanged(Control scrollBar, Control label, const char* prefix) {
  chain_.c1Eq = coefficient(controls_.medium1Coefficient);
  chain_.c2Eq = coefficient(controls_.medium2Coefficient);
  if (tools_) tools_->runChanged(Msg("the coefficients changed during the run"));
  speakValues();
  writeRatios();
  showCoefficient(scrollBar, label, prefix);
  lessonChanged();
}

// Each scroll bar's value as a screen reader speaks it: as the screen shows it.
void SimulationWindow::speakValues() {
  Form& f = *form_;
  const Controls& c = controls_;
  const Texts& t = texts();
  f.setValueText(c.medium1Coefficient, t.number(FormatValue(coefficient(c.medium1Coefficient),
                                                            NumberPattern::TwoDecimals)));
  f.setValueText(c.medium2Coefficient, t.number(FormatValue(coefficient(c.medium2Coefficient),
                                                            NumberPattern::TwoDecimals)));
  f.setValueText(c.amplitude, t.number(FormatValue(firstPulse(), NumberPattern::TwoDecimals)));
  f.setValueText(c.timerInterval,
                 FormatValue(f.scrollValue(c.timerInterval), NumberPattern::Whole));
}

void SimulationWindow::medium1CoefficientChanged() {
  mediumChanged(controls_.medium1Coefficient, controls_.medium1Readout, "c1 = ");
}
void SimulationWindow::medium2CoefficientChanged() {
  mediumChanged(controls_.medium2Coefficient, controls_.medium2Readout, "c2 = ");
}

void SimulationWindow::amplitudeChanged() {
  form_->surface().clearDrawing();
  form_->setLabelText(controls_.amplitudeReadout, AmplitudeText(texts(), firstPulse()));
  speakValues();
  writeRatios();
  // A wave's amplitude is its drive's: the wave starts again from rest.
  if (tools_->wave()) {
    layOutAfresh();
    lessonChanged();
    return;
  }
  // The hand's run goes on: the amplitude is only the A0 its read-outs
  // measure in.
  if (tools_->hand()) {
    tools_->frameShown(tools_->shownRow());
    lessonChanged();
    return;
  }
  LayOutPulse(chain_, *this, static_cast<std::int16_t>(form_->scrollValue(controls_.amplitude)));
  tools_->laidOut();
}

void SimulationWindow::timerIntervalChanged() {
  speakValues();
  form_->setLabelText(controls_.timerIntervalReadout,
                      TimerText(texts(), form_->scrollValue(controls_.timerInterval)));
}

void SimulationWindow::startClicked() {
  form_->surface().clearDrawing();
  tools_->drive();
  ResetPulse(chain_, *this);
  tools_->drawNodes();
  form_->timer().setInterval(form_->scrollValue(controls_.timerInterval));
  form_->timer().setOn(true);
  tools_->runStarted();
}

void SimulationWindow::stopClicked() {
  form_->timer().setOn(false);
  tools_->timerChanged();
}

void SimulationWindow::noInitialDisplacementClicked() {
  form_->surface().clearDrawing();
  form_->setScrollValue(controls_.amplitude, 0);
  tools_->drive();
  ResetPulse(chain_, *this);
  tools_->runLaidOutAfresh();
}

void SimulationWindow::layOutAfresh() {
  form_->surface().clearDrawing();
  tools_->drive();
  ResetPulse(chain_, *this);
  tools_->drawNodes();
  tools_->runLaidOutAfresh();
}

void SimulationWindow::endClicked() { host_.endProgram(); }

void SimulationWindow::fixedEndClicked() {
  takeEndCondition();
  lessonChanged();
}
void SimulationWindow::freeEndClicked() {
  takeEndCondition();
  lessonChanged();
}
void SimulationWindow::openEndClicked() {
  takeEndCondition();
  lessonChanged();
}

void SimulationWindow::takeSettings(const Lesson& lesson) {
  Form& f = *form_;
  const Controls& c = controls_;
  f.setScrollValue(c.medium1Coefficient, lesson.c1);
  f.setScrollValue(c.medium2Coefficient, lesson.c2);
  f.setScrollValue(c.amplitude, lesson.amplitude);
  f.chooseOption(lesson.openEnd    ? tools_->controls().openEnd
                 : lesson.fixedEnd ? c.fixedEnd
                                   : c.freeEnd);
  tools_->setWave(lesson.source, lesson.frequency, lesson.damping, lesson.width);
}

void SimulationWindow::startLesson(const Lesson& lesson) {
  if (lesson.frame) {
    startClicked();
    // Each tick shows the frame the clock is at, then computes the next:
    // frame F is on the screen after F + 1 ticks, and pausing holds it.
    for (int tick = 0; tick <= *lesson.frame; ++tick) onFrameTick();
    tools_->pauseOrContinue();
  }
  if (lesson.graph) tools_->toggleGraph();
  tools_->setSpeedDivisor(lesson.speedDivisor);
  if (lesson.projector) tools_->toggleProjector();
  tools_->setProbes(lesson.probes);
  tools_->setSpeaking(lesson.speak);
  tools_->setSounding(lesson.sound);
  if (lesson.energy) tools_->toggleEnergy();
  tools_->setPrediction(lesson.predict, lesson.guessReflection, lesson.guessTransmission,
                        lesson.guessWavelengthLeft, lesson.guessWavelengthRight);
}

Lesson SimulationWindow::currentLesson() const {
  const Form& f = *form_;
  const Controls& c = controls_;
  Lesson lesson;
  lesson.c1 = f.scrollValue(c.medium1Coefficient);
  lesson.c2 = f.scrollValue(c.medium2Coefficient);
  lesson.amplitude = f.scrollValue(c.amplitude);
  lesson.fixedEnd = f.optionValue(c.fixedEnd);
  lesson.openEnd = f.optionValue(tools_->controls().openEnd);
  lesson.source = tools_->wave() ? Lesson::kWave : tools_->hand() ? Lesson::kHand : Lesson::kPulse;
  lesson.frequency = tools_->frequency();
  lesson.damping = tools_->damping();
  lesson.width = tools_->width();
  // A held frame of a pulse's run; a run at rest has no frame to show, and
  // a hand's motion is not in the lesson.
  if (lesson.amplitude != 0 && !lesson.hand()) lesson.frame = tools_->frameHeld();
  lesson.graph = tools_->graphShown();
  lesson.speedDivisor = tools_->speedDivisor();
  lesson.projector = tools_->projectorView();
  lesson.language = host_.chosenLanguage();
  lesson.probes = tools_->probes();
  lesson.speak = tools_->speaking();
  lesson.sound = tools_->sounding();
  lesson.energy = tools_->energyShown();
  const PredictTools& predict = tools_->predict();
  lesson.predict = predict.on();
  if (predict.on()) {
    lesson.guessReflection = predict.reflection();
    lesson.guessTransmission = predict.transmission();
    lesson.guessWavelengthLeft = predict.wavelengthLeft();
    lesson.guessWavelengthRight = predict.wavelengthRight();
  }
  return lesson;
}

std::string SimulationWindow::predictions() const {
  const Controls& c = controls_;
  return RatiosText(
      texts(),
      ReflectionRatio(coefficient(c.medium1Coefficient), coefficient(c.medium2Coefficient)),
      firstPulse());
}

void SimulationWindow::showTheory(bool shown) { form_->setVisible(controls_.predictions, shown); }

void SimulationWindow::lessonChanged() {
  if (tools_ && host_.platform().showLesson)
    host_.platform().showLesson(LessonText(currentLesson()));
}

void SimulationWindow::onFrameTick() {
  // The clock only ever points at rows 0..3500; the frame advance sees to it.
  const int row = RowShownNext(chain_);
  if (row < 0 || row > kLastFrame || !chain_.isSetUp()) return;
  showRow(row);
  tools_->beforeAdvance();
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
      return form_->scrollValue(controls_.medium1Coefficient);
    case ChainControl::Medium2:
      return form_->scrollValue(controls_.medium2Coefficient);
    case ChainControl::Amplitude:
      // A wave starts from a chain at rest: its amplitude is the drive's;
      // so does the hand's run.
      if (tools_ && (tools_->wave() || tools_->hand())) return 0;
      return form_->scrollValue(controls_.amplitude);
  }
  return 0;
}

}  // namespace waves::ui
