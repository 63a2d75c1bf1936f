#include "lesson_tools.h"

#include "frame_advance.h"
#include "readouts.h"
#include "tool_layout.h"
#include "widget_rules.h"

namespace waves::ui {

LessonTools::LessonTools(Chain& chain, Form& form, ToolHost& host)
    : c_(chain, form, host, MakeControls(form, *this)),
      playback_(c_),
      views_(c_),
      predict_(c_),
      waves_(c_, predict_),
      hand_(c_),
      exports_(c_, predict_, waves_, hand_),
      probes_(c_, views_),
      events_(c_),
      speech_(c_),
      sound_(c_),
      energy_(c_, views_) {
  addShortcuts();
  layOut();
  relabel();
}

// The controls, each with what it does; their captions come with relabel().
ToolControls LessonTools::MakeControls(Form& form, LessonTools& tools) {
  LessonTools* t = &tools;  // the handlers run once the tools are made
  ToolControls c;
  c.pause = form.addButton("lessonPause", "", {}, [t] { t->pauseOrContinue(); });
  c.back = form.addButton("lessonFrameBack", "", {}, [t] { t->frameBack(); });
  c.forward = form.addButton("lessonFrameForward", "", {}, [t] { t->frameForward(); });
  c.speed = form.addButton("lessonSpeed", "", {}, [t] {
    t->playback_.nextSpeed();
    t->refresh();
  });
  c.graph = form.addButton("lessonGraph", "", {}, [t] { t->toggleGraph(); });
  c.projector = form.addButton("lessonProjector", "", {}, [t] { t->toggleProjector(); });
  c.fullScreen = form.addButton("lessonFullScreen", "", {}, [&form] { form.toggleFullScreen(); });
  c.link = form.addButton("lessonLink", "", {}, [t] { t->exports_.copyLink(); });
  c.data = form.addButton("lessonData", "", {}, [t] { t->exports_.saveData(); });
  c.picture = form.addButton("lessonPicture", "", {}, [t] { t->exports_.savePicture(); });
  c.probe = form.addButton("lessonProbe", "", {}, [t] {
    if (t->probes_.probeClicked()) t->c_.host.toolsChanged();
  });
  // The introduction's NEXT takes new coefficients into the chain: it can
  // always be brought back, also after its window was closed.
  c.introduction =
      form.addButton("lessonIntroduction", "", {}, [t] { t->c_.host.showIntroduction(); });
  c.where = form.addButton("lessonWhere", "", {}, [t] { t->tellWhereTheWaveIs(); });
  c.speak = form.addButton("lessonSpeak", "", {}, [t] { t->speech_.toggle(); });
  c.sound = form.addButton("lessonSound", "", {}, [t] { t->sound_.toggle(); });
  c.probePlace = form.addScrollBar("lessonProbePlace", Orientation::Horizontal, {},
                                   {0, ProbeSet::kLastProbed, 1, 5, 30}, false, [t] {
                                     t->probes_.probePlaceChanged();
                                     t->c_.host.toolsChanged();
                                   });
  c.probeShown = form.addLabel("lessonProbes", "", {}, {});
  c.frame = form.addLabel("lessonFrame", "", {}, {});
  c.measured = form.addLabel("lessonMeasured", "", {}, {});
  c.linkShown = form.addLabel("lessonLinkShown", "", {}, {});
  c.events = form.addLabel("lessonEvents", "", {}, {});
  c.energy = form.addButton("lessonEnergy", "", {}, [t] { t->toggleEnergy(); });
  c.energyShown = form.addLabel("lessonEnergyShown", "", {}, {});
  c.predict = form.addButton("lessonPredict", "", {}, [t] { t->togglePredict(); });
  c.guessReflectionLabel = form.addLabel("lessonGuessA1Label", "", {}, {});
  c.guessReflection = form.addEntry("lessonGuessA1", {}, [t] {
    t->predict_.entryDone(true);
    t->showMeasured();
  });
  c.guessTransmissionLabel = form.addLabel("lessonGuessB1Label", "", {}, {});
  c.guessTransmission = form.addEntry("lessonGuessB1", {}, [t] {
    t->predict_.entryDone(false);
    t->showMeasured();
  });
  c.source = form.addButton("lessonSource", "", {}, [t] { t->toggleSource(); });
  c.frequencyShown = form.addLabel("lessonFrequencyShown", "", {}, {});
  c.frequency = form.addScrollBar("lessonFrequency", Orientation::Horizontal, {},
                                  {kLowestFrequency, kHighestFrequency, 1, 10, 150}, true,
                                  [t] { t->frequencyChanged(); });
  c.dampingShown = form.addLabel("lessonDampingShown", "", {}, {});
  c.damping = form.addScrollBar("lessonDamping", Orientation::Horizontal, {},
                                {0, kMostDamping, 1, 10, 0}, true, [t] { t->dampingChanged(); });
  c.waveShown = form.addLabel("lessonWaveShown", "", {}, {});
  c.widthShown = form.addLabel("lessonWidthShown", "", {}, {});
  c.width = form.addScrollBar("lessonWidth", Orientation::Horizontal, {},
                              {1, kWidestPulse, 1, 2, kDesignPulseWidth}, true,
                              [t] { t->widthChanged(); });
  c.handShown = form.addLabel("lessonHandShown", "", {}, {});
  c.hand = form.addScrollBar("lessonHand", Orientation::Horizontal, {},
                             {-HandTools::kReach, HandTools::kReach, 1, 10, 0}, false, [t] {
                               t->hand_.moved();
                               t->c_.host.toolsChanged();
                             });
  // In the window's group of ends, exclusive with FIXED END and FREE END.
  c.openEnd =
      form.addOption("openEnd", "", {}, FontChoice{8.25}, false, [t] { t->c_.host.endChosen(); });
  // A reader that reads the bars' values as numbers reads the numbers shown.
  form.setValueUnit(c.frequency, 0.01);
  form.setValueUnit(c.damping, 0.001);
  // Held down, the stepping buttons run frame by frame, as their keys do.
  form.setRepeatWhileHeld(c.back);
  form.setRepeatWhileHeld(c.forward);
  for (const Control hidden : {c.frame, c.measured, c.linkShown, c.probeShown, c.events,
                               c.energyShown, c.guessReflectionLabel, c.guessReflection,
                               c.guessTransmissionLabel, c.guessTransmission, c.waveShown}) {
    form.setVisible(hidden, false);
  }
  // The read-outs speak their own texts; the measurement is announced when
  // it comes. The frame's and the probes' read-outs change every frame of a
  // run: they are told when the run stops on a frame instead (tellFrame).
  // The events are told as they come (announce), not as the read-out
  // changes: two may come at once, and a step says its frame with them.
  form.setAnnounced(c.measured);
  return c;
}

void LessonTools::addShortcuts() {
  Form& f = c_.form;
  const auto andRefresh = [this](void (PlaybackTools::*change)()) {
    return [this, change] {
      (playback_.*change)();
      refresh();
    };
  };
  f.addShortcut("K", [this] { pauseOrContinue(); });
  f.addShortcut(",", [this] { frameBack(); });
  f.addShortcut(".", [this] { frameForward(); });
  f.addShortcut("<", andRefresh(&PlaybackTools::slower));
  f.addShortcut(">", andRefresh(&PlaybackTools::faster));
  f.addShortcut("G", [this] { toggleGraph(); });
  f.addShortcut("V", [this] { toggleProjector(); });
  f.addShortcut("F", [&f] { f.toggleFullScreen(); });
  f.addShortcut("L", [this] { exports_.copyLink(); });
  f.addShortcut("D", [this] { exports_.saveData(); });
  f.addShortcut("P", [this] { exports_.savePicture(); });
  f.addShortcut("I", [this] { c_.host.showIntroduction(); });
  f.addShortcut("R", [this] { tellFrame(true); });
  f.addShortcut("W", [this] { tellWhereTheWaveIs(); });
  f.addShortcut("S", [this] { speech_.toggle(); });
  f.addShortcut("H", [this] { sound_.toggle(); });
  f.addShortcut("E", [this] { toggleEnergy(); });
  f.addShortcut("T", [this] { togglePredict(); });
}

// The texts that do not change with the run, then those that do.
void LessonTools::relabel() {
  playback_.relabel();
  views_.relabel();
  exports_.relabel();
  c_.form.setToolTip(c_.controls.measured,
                     c_.host.texts().tr("A1/A0 and B1/A0 read off this run's frames: the level "
                                        "the split leaves at the junction over the step of the "
                                        "incoming pulse"));
  if (const std::string text = c_.run.measuredText(c_.host.texts()); !text.empty()) {
    showMeasured();
  }
  probes_.relabel();
  events_.relabel();
  speech_.relabel();
  sound_.relabel();
  predict_.relabel();
  energy_.relabel();
  waves_.relabel();
  hand_.relabel();
  if (!waves_.pulse()) showWaveEnergy();
  if (waves_.wave()) waves_.frameShown(c_.run.shown());
  if (waves_.hand()) showHand(c_.run.shown());
  c_.showNoticeAgain();
  const Texts& t = c_.host.texts();
  c_.form.setButtonCaption(c_.controls.where, t.tr("WHERE IS THE WAVE"));
  c_.form.setToolTip(c_.controls.where,
                     t.tr("Says where each pulse is in the frame shown: its particle and medium, "
                          "which way it runs, stretch or compression, its share of A0 (W)"));
  refresh();
}

// The buttons in the order LayOutTools places them.
std::array<Control, kToolButtons> LessonTools::buttons() const {
  const ToolControls& c = c_.controls;
  return {c.pause,      c.back, c.forward, c.speed,   c.graph, c.projector,
          c.fullScreen, c.link, c.data,    c.picture, c.probe, c.introduction};
}

std::vector<Control> LessonTools::tabOrder() const {
  // Where layOut put them last: the window lays the tools out before it asks.
  const ToolPlaces& places = places_;
  const std::array<Control, kToolButtons> shown = buttons();
  const bool rightToLeft = c_.host.texts().language().rightToLeft;
  std::vector<PlacedControl> rows;
  for (std::size_t i = 0; i < shown.size(); ++i) rows.push_back({shown[i], places.buttons[i]});
  const ToolControls& c = c_.controls;
  rows.push_back({c.source, places.source});
  rows.push_back({c.frequency, places.frequency});
  rows.push_back({c.width, places.frequency});
  rows.push_back({c.hand, places.frequency});
  rows.push_back({c.openEnd, places.openEnd});
  rows.push_back({c.damping, places.damping});
  std::vector<PlacedControl> amongGuides = {
      {c.probePlace, places.probePlace}, {c.where, places.where},   {c.speak, places.speak},
      {c.sound, places.sound},           {c.energy, places.energy}, {c.predict, places.predict}};
  // Rows beside the window's own controls are read whole before the tools
  // among the guides at their left, whatever the rows' number at this width;
  // rows below the window's controls stand below those tools, and are read
  // as they stand.
  if (places.buttons[0].top < kWindowControls.height) {
    std::vector<Control> order = ReadingOrder(std::move(rows), rightToLeft);
    for (const Control control : ReadingOrder(std::move(amongGuides), rightToLeft)) {
      order.push_back(control);
    }
    return order;
  }
  rows.insert(rows.end(), amongGuides.begin(), amongGuides.end());
  return ReadingOrder(std::move(rows), rightToLeft);
}

std::vector<std::vector<Control>> LessonTools::compactRows() const {
  const ToolControls& c = c_.controls;
  return {{c.pause, c.back, c.forward},
          {c.speed, c.graph},
          {c.projector, c.fullScreen},
          {c.link, c.data, c.picture},
          {c.probe, c.probePlace},
          {c.where, c.speak, c.sound},
          {c.energy, c.predict},
          {c.source},
          {c.frequency, c.frequencyShown, c.width, c.widthShown, c.hand, c.handShown},
          {c.damping, c.dampingShown},
          {c.introduction},
          {c.frame, c.measured},
          {c.waveShown},
          {c.events},
          {c.energyShown},
          {c.probeShown}};
}

void LessonTools::layOut() {
  const ToolControls& c = c_.controls;
  places_ = LayOutTools(c_.form.clientSizeTwips().width, c_.host.texts().language().rightToLeft);
  const ToolPlaces& places = places_;
  const std::array<Control, kToolButtons> shown = buttons();
  for (std::size_t i = 0; i < shown.size(); ++i) c_.form.moveControl(shown[i], places.buttons[i]);
  c_.form.moveControl(c.frame, places.frame);
  c_.form.moveControl(c.measured, places.measured);
  c_.form.moveControl(c.linkShown, places.linkShown);
  c_.form.moveControl(c.probePlace, places.probePlace);
  c_.form.moveControl(c.probeShown, places.probeShown);
  c_.form.moveControl(c.where, places.where);
  c_.form.moveControl(c.speak, places.speak);
  c_.form.moveControl(c.sound, places.sound);
  c_.form.moveControl(c.events, places.events);
  c_.form.moveControl(c.energy, places.energy);
  c_.form.moveControl(c.predict, places.predict);
  c_.form.moveControl(c.guessReflectionLabel, places.guessReflectionLabel);
  c_.form.moveControl(c.guessReflection, places.guessReflection);
  c_.form.moveControl(c.guessTransmissionLabel, places.guessTransmissionLabel);
  c_.form.moveControl(c.guessTransmission, places.guessTransmission);
  c_.form.moveControl(c.source, places.source);
  c_.form.moveControl(c.frequencyShown, places.frequencyShown);
  c_.form.moveControl(c.frequency, places.frequency);
  c_.form.moveControl(c.widthShown, places.frequencyShown);
  c_.form.moveControl(c.width, places.frequency);
  c_.form.moveControl(c.handShown, places.frequencyShown);
  c_.form.moveControl(c.hand, places.frequency);
  c_.form.moveControl(c.dampingShown, places.dampingShown);
  c_.form.moveControl(c.damping, places.damping);
  c_.form.moveControl(c.waveShown, places.waveShown);
  c_.form.moveControl(c.openEnd, places.openEnd);
  placeEnergyReadout();
  // Where the energy goes stands only with the energy's view, in the graph's
  // band, which the time graph keeps clear of.
  std::vector<TwipsRect> taken = places.all();
  std::erase(taken, places.energyShown);
  probes_.toolsPlaced(std::move(taken));
  // Full screen is entered and left by a resize: its caption follows.
  views_.refresh();
}

void LessonTools::frameShown(int row) {
  c_.run.show(row, c_.form.timer().on());
  probes_.showProbes();
  if (!waves_.pulse()) {
    // The pulse's tellers stand aside: what they would say of a pulse is
    // not true of a wave or of what a hand sends. Their read-out tells it
    // instead.
    if (waves_.wave()) waves_.frameShown(row);
    if (waves_.hand()) {
      hand_.frameShown(row);
      showHand(row);
    }
    if (!c_.stepping()) {
      if (const Told told = freshToTell(); !told.empty()) c_.tell(told.shown, told.spoken);
    }
    c_.showReadout(c_.controls.events, "");
    // Every few frames of a run, and at each step.
    if (row % kMeasureEvery == 0 || c_.stepping()) showWaveEnergy();
    placeEnergyReadout();
    views_.redrawGraph();
    return;
  }
  if (c_.run.measureDue()) measure();
  events_.frameShown(row);
  energy_.frameShown();
  placeEnergyReadout();
  // While the run runs, what happens is told as it comes; a step tells it
  // with its frame (tellFrame).
  if (!c_.stepping()) {
    if (const Told told = freshToTell(); !told.empty()) c_.tell(told.shown, told.spoken);
  }
  views_.redrawGraph();
}

void LessonTools::standAfresh(bool started) {
  c_.run.layOut(c_.form.timer().interval(), c_.host.amplitude(), started);
  hand_.laidOut();
  probes_.plotMoved();
}

// The hand's read-out: where it holds particle 59 and the latest step it sent.
void LessonTools::showHand(int row) {
  c_.showReadout(c_.controls.waveShown,
                 c_.run.valid() ? hand_.shownText(c_.host.texts(), row) : "");
}

void LessonTools::runWrapped() {
  standAfresh(false);
  // The old run's measurement goes first: nothing of it is told of the new.
  c_.run.startMeasuring();
  events_.forget();
  energy_.forget();
  waves_.forget();
  predict_.newRun();
  showMeasured();
  frameShown(0);
}

void LessonTools::laidOut() {
  standAfresh(false);
  // The run goes on from its clock with a new row 0: its frames no longer
  // come from one pulse.
  runChanged(Msg("the pulse was laid out again during the run"));
  frameShown(0);
  refresh();
}

void LessonTools::runStarted() { runLaidOutAfresh(); }

void LessonTools::runLaidOutAfresh() {
  standAfresh(true);
  // The old run's measurement goes first: nothing of it is told of the new.
  c_.run.startMeasuring();
  events_.forget();
  energy_.forget();
  waves_.forget();
  predict_.newRun();
  playback_.restartTicks();
  showMeasured();
  frameShown(0);
  refresh();
}

void LessonTools::chainEntered() {
  c_.run.forget();
  hand_.laidOut();
  events_.forget();
  energy_.forget();
  waves_.forget();
  probes_.plotMoved();
  showMeasured();
  // The probes' marks on the bars as they now stand, their read-out and time
  // graph of the new chain: the old run's are gone.
  probes_.forgetFront();
  probes_.probesChanged();
  views_.redrawGraph();
  refresh();
}

void LessonTools::timerChanged() {
  if (!c_.form.timer().on()) sound_.silence();
  refresh();
}

bool LessonTools::takeTick() {
  const bool advance = playback_.takeTick();
  speech_.checkVoice();
  sound_.tick(probes_.particles());
  return advance;
}

// The measured read-out from the measurement, in the window's language;
// while the students predict, once measured, their ratios beside it.
void LessonTools::showMeasured() {
  if (!waves_.pulse()) {
    c_.showReadout(c_.controls.measured, "");
    // The students' wavelengths, as entered, in the wave's read-out.
    if (c_.run.valid() && waves_.wave()) waves_.frameShown(c_.run.shown());
    return;
  }
  const Measurement* measured = c_.run.finalMeasurement();
  const std::string compared =
      measured != nullptr ? predict_.comparison(c_.host.texts(), *measured) : "";
  c_.showReadout(c_.controls.measured,
                 compared.empty() ? c_.run.measuredText(c_.host.texts()) : compared);
}

// Whatever the run measured, or was going to, is no longer of one run: the
// read-out says so at once, also after it has measured, and the graph drops
// the measured level.
void LessonTools::runChanged(const char* what) {
  events_.stop();
  if (!c_.run.spoil(what)) return;
  showMeasured();
  energy_.frameShown();
  views_.redrawGraph();
}

void LessonTools::measure() {
  c_.run.measure();
  showMeasured();
}

void LessonTools::drawingClicked(double x, double y) {
  if (probes_.drawingClicked(x, y)) c_.host.toolsChanged();
}

void LessonTools::pauseOrContinue() {
  playback_.pauseOrContinue();
  if (!c_.form.timer().on()) sound_.silence();
  refresh();
  if (c_.stepping()) tellFrame(true);
}

void LessonTools::frameBack() {
  const std::optional<int> row = playback_.frameBack();
  if (!row) return;
  c_.host.showRow(*row);
  ShowRowNext(c_.chain, *row);
  frameShown(*row);
  refresh();
  tellFrame(false);
  sound_.stepped(probes_.particles());
}

void LessonTools::frameForward() {
  const bool step = c_.stepping();
  playback_.frameForward();
  refresh();
  if (step) {
    tellFrame(false);
    sound_.stepped(probes_.particles());
  }
}

// What a screen reader's user would otherwise read off the screen when the
// run stands on a frame: its number and what the probes read. Told on a
// pause, a step and on request (R), never every frame of a run. A step
// (`whole` false) tells only the probes' lines that changed since they were
// last told: the front's timing, once known, is not said again at each step.
void LessonTools::tellFrame(bool whole) {
  Told told = freshToTell();
  if (c_.stepping()) {
    const std::string frame = FrameText(c_.host.texts(), c_.run.shown());
    // An event already names its frame aloud.
    told.add(frame, told.spoken.empty() ? frame : "");
  }
  // (Not a string stream: it would bring the library's streams into the page.)
  std::vector<std::string> lines;
  const std::string& probes = probes_.shownText();
  for (std::size_t at = 0; at < probes.size();) {
    const std::size_t end = std::min(probes.find('\n', at), probes.size());
    lines.push_back(probes.substr(at, end - at));
    at = end + 1;
  }
  for (const std::string& line : lines) {
    if (!whole && std::find(probesTold_.begin(), probesTold_.end(), line) != probesTold_.end()) {
      continue;
    }
    told.add(line, line);
  }
  probesTold_ = std::move(lines);
  if (!told.empty()) c_.tell(told.shown, told.spoken);
}

// Where the wave is in the frame shown, on request: shown in the notice and
// told, so that a screen reader reads it where the platform has no
// announcements of its own.
void LessonTools::tellWhereTheWaveIs() {
  if (!waves_.pulse()) {
    const int frame = c_.run.shown();
    const bool started = c_.run.valid();
    const bool hand = waves_.hand();
    c_.noticeText(c_.controls.where, [this, frame, started, hand](const Texts& t) {
      if (hand) return started ? hand_.whereText(t, frame) : hand_.beforeStartText(t);
      return started ? waves_.whereText(t, frame) : waves_.beforeStartText(t);
    });
    return;
  }
  c_.noticeText(c_.controls.where, events_.whereIsTheWave());
}

// A pulse's shares are no account of a wave: with the energy's view, where
// the wave's energy came from and went instead.
void LessonTools::showWaveEnergy() {
  const Texts& t = c_.host.texts();
  const bool shown = views_.energyShown() && c_.run.valid();
  const int frame = c_.run.shown();
  c_.showReadout(c_.controls.energyShown,
                 !shown          ? ""
                 : waves_.hand() ? hand_.energyText(t, frame)
                                 : waves_.energyText(t, frame));
}

// PULSE, WAVE, HAND, and round again.
void LessonTools::toggleSource() {
  takeSource((waves_.source() + 1) % 3);
  c_.host.layOutAfresh();
  refresh();
}

void LessonTools::takeSource(int source) {
  waves_.setSource(source);
  predict_.setWave(waves_.wave());
  hand_.setOn(waves_.hand());
  waves_.refresh();
  if (waves_.pulse()) c_.showReadout(c_.controls.waveShown, "");
}

void LessonTools::setWave(int source, int frequency, int damping, int width) {
  c_.form.setScrollValue(c_.controls.width, width);
  c_.form.setScrollValue(c_.controls.frequency, frequency);
  c_.form.setScrollValue(c_.controls.damping, damping);
  // Before NEXT: the run that NEXT and START make takes it.
  takeSource(source);
  refresh();
}

// A new width lays the pulse out afresh, as START would.
void LessonTools::widthChanged() {
  waves_.refresh();
  drive();
  if (waves_.pulse() && c_.run.valid()) c_.host.layOutAfresh();
  c_.host.toolsChanged();
}

// A new frequency takes a wave from rest again: the standing wave it makes
// builds anew, as the drive's sine counts from frame 0.
void LessonTools::frequencyChanged() {
  waves_.refresh();
  if (waves_.wave()) c_.host.layOutAfresh();
  c_.host.toolsChanged();
}

void LessonTools::dampingChanged() {
  waves_.refresh();
  drive();
  if (waves_.pulse()) runChanged(Msg("the damping changed during the run"));
  c_.host.toolsChanged();
}

void LessonTools::toggleProjector() {
  views_.toggleProjector();
  refresh();
}

void LessonTools::toggleGraph() {
  views_.toggleGraph();
  energy_.frameShown();
  layOut();
  // The time graph takes the graph's band when it is free, and leaves it.
  probes_.plotMoved();
  probes_.redrawPlot();
  refresh();
}

void LessonTools::setProbes(const std::vector<int>& particles) { probes_.setProbes(particles); }

// Where the energy goes stands in the lower half of the graph's band, which
// the energy's curve leaves free: clear of the bars at every height of
// window. (On a small screen it has a row of its own.)
void LessonTools::placeEnergyReadout() {
  TwipsRect place = places_.energyShown;
  if (views_.energyShown() && c_.form.controlsOnDrawing()) {
    const PixelRect band = c_.form.surface().graphBand();
    if (!band.empty()) {
      const int half = band.height / 2;
      place = {TwipsOfPixels(band.left + 6), TwipsOfPixels(band.top + half + 3),
               TwipsOfPixels(std::max(band.width - 12, 1)), TwipsOfPixels(std::max(half - 6, 1))};
    }
  }
  if (energyPlace_ && *energyPlace_ == place) return;
  energyPlace_ = place;
  c_.form.moveControl(c_.controls.energyShown, place);
}

// What happened to the pulse and, once known, where its energy went: one
// announcement, so that neither takes the other's place.
Told LessonTools::freshToTell() {
  if (waves_.wave()) return waves_.takeFresh();
  if (waves_.hand()) return hand_.takeFresh(c_.host.texts());
  Told told = events_.takeFresh();
  if (const Told energy = energy_.takeFresh(); !energy.empty()) {
    told.add(energy.shown, energy.spoken);
  }
  return told;
}

void LessonTools::toggleEnergy() {
  energy_.toggle();
  const Told told = energy_.takeFresh();
  if (!waves_.pulse()) {
    showWaveEnergy();
    if (views_.energyShown()) {
      const Texts& t = c_.host.texts();
      const int frame = c_.run.shown();
      c_.tell(waves_.hand() ? hand_.energyText(t, frame) : waves_.energyText(t, frame));
    }
  } else if (!told.empty()) {
    c_.tell(told.shown, told.spoken);
  }
  layOut();
  // The time graph takes the graph's band when it is free, and leaves it.
  probes_.plotMoved();
  probes_.redrawPlot();
  refresh();
}

void LessonTools::togglePredict() {
  predict_.toggle();
  showMeasured();
  refresh();
}

void LessonTools::setPrediction(bool on, std::optional<int> reflection,
                                std::optional<int> transmission, std::optional<int> wavelengthLeft,
                                std::optional<int> wavelengthRight) {
  predict_.setWavelengths(wavelengthLeft, wavelengthRight);
  predict_.setFromLesson(on, reflection, transmission);
  showMeasured();
  refresh();
}

std::vector<std::pair<Control, TwipsRect>> LessonTools::predictionControls() const {
  const ToolControls& c = c_.controls;
  return {{c.guessReflectionLabel, places_.guessReflectionLabel},
          {c.guessReflection, places_.guessReflection},
          {c.guessTransmissionLabel, places_.guessTransmissionLabel},
          {c.guessTransmission, places_.guessTransmission}};
}

void LessonTools::setSpeedDivisor(int divisor) {
  playback_.setSpeedDivisor(divisor);
  refresh();
}

void LessonTools::refresh() {
  playback_.refresh();
  views_.refresh();
  energy_.refresh();
  if (waves_.hand()) {
    c_.form.setToolTip(
        c_.controls.energyShown,
        c_.host.texts().tr("The hand gives the last spring's mean stretch in each frame times how "
                           "far it moved particle 59; damping takes γ/c·v² of each moving "
                           "particle, the open end v²/√c1 of particle 0; what is left is the "
                           "chain's energy, its particles' and springs' together"));
  } else if (waves_.wave()) {
    c_.form.setToolTip(
        c_.controls.energyShown,
        c_.host.texts().tr("The drive gives the last spring's stretch times particle 59's "
                           "velocity; damping takes γ/c·v² of each moving particle, the open end "
                           "v²/√c1 of particle 0; what is left is the chain's energy, its "
                           "particles' and springs' together"));
  }
  predict_.refresh();
  c_.host.toolsChanged();
}

}  // namespace waves::ui
