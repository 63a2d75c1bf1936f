#include "lesson_tools.h"

#include <algorithm>

#include "format_value.h"
#include "frame_advance.h"
#include "readouts.h"
#include "run_data.h"

namespace waves::ui {
namespace {

// Button sizes in twips, as tall as the designed buttons.
constexpr int kHeight = 495;
constexpr int kGap = 120;
constexpr int kWidths[] = {1500, 1650, 1950, 1350, 1650, 1950, 1650, 1050, 1050, 1350, 1200, 1950};
// The designed controls end at 650 pixels; the rows keep clear of them, and
// move below them on a window too narrow for them at the top.
constexpr int kDesignedRight = 9735 + 150;
constexpr int kBelowDesigned = 3600;
// The read-outs below the buttons: the frame number, the measured ratios.
constexpr int kReadoutHeight = 375;
constexpr int kFrameWidth = 1350;
// Measuring costs a little: while the run is short of its measuring frames,
// the measurement is taken again every few frames.
constexpr int kMeasureEvery = 8;

// The time graph's least size, in logical pixels: its texts and a curve one
// can read.
constexpr int kPlotWidth = 150;
constexpr int kPlotHeight = 80;

const char* const kSpeedCaptions[] = {Msg("SPEED 1\u00d7"), Msg("SPEED \u00bd\u00d7"),
                                      Msg("SPEED \u00bc\u00d7")};
static_assert(std::size(kSpeedCaptions) == LessonTools::kSpeeds, "a caption for every speed");

}  // namespace

LessonTools::LessonTools(Chain& chain, Form& form, ToolHost& host)
    : chain_(chain), form_(form), host_(host) {
  Controls& c = controls_;
  c.pause = form.addButton("lessonPause", "", {}, [this] { pauseOrContinue(); });
  c.back = form.addButton("lessonFrameBack", "", {}, [this] { frameBack(); });
  c.forward = form.addButton("lessonFrameForward", "", {}, [this] { frameForward(); });
  c.speed = form.addButton("lessonSpeed", "", {}, [this] { nextSpeed(); });
  c.graph = form.addButton("lessonGraph", "", {}, [this] { toggleGraph(); });
  c.projector = form.addButton("lessonProjector", "", {}, [this] { toggleProjector(); });
  c.fullScreen = form.addButton("lessonFullScreen", "", {}, [this] { form_.toggleFullScreen(); });
  c.link = form.addButton("lessonLink", "", {}, [this] { copyLink(); });
  c.data = form.addButton("lessonData", "", {}, [this] { saveData(); });
  c.picture = form.addButton("lessonPicture", "", {}, [this] { savePicture(); });
  c.probe = form.addButton("lessonProbe", "", {}, [this] { probeClicked(); });
  // The introduction's NEXT takes new coefficients into the chain: it can
  // always be brought back, also after its window was closed.
  c.introduction =
      form.addButton("lessonIntroduction", "", {}, [this] { host_.showIntroduction(); });
  c.probePlace = form.addScrollBar("lessonProbePlace", Orientation::Horizontal, {},
                                   {0, ProbeSet::kLastProbed, 1, 5, 30}, false,
                                   [this] { probePlaceChanged(); });
  c.probeShown = form.addLabel("lessonProbes", "", {}, {});
  c.frame = form.addLabel("lessonFrame", "", {}, {});
  c.measured = form.addLabel("lessonMeasured", "", {}, {});
  c.linkShown = form.addLabel("lessonLinkShown", "", {}, {});
  // Held down, the stepping buttons run frame by frame, as their keys do.
  form.setRepeatWhileHeld(c.back);
  form.setRepeatWhileHeld(c.forward);
  form.setVisible(c.frame, false);
  form.setVisible(c.measured, false);
  form.setVisible(c.linkShown, false);
  form.setVisible(c.probeShown, false);
  form.setAnnounced(c.probeShown);
  // The probes' marks: a small square above each probed bar, in its colour.
  markers_ = form.surface().addShapeGroup(ShapeKind::Bar, ProbeSet::kMost, 105, 105);
  for (int i = 0; i < ProbeSet::kMost; ++i) {
    form.surface().setShapeVisible(markers_, i, false);
    form.surface().setShapeBorderColor(markers_, i, kProbeColors[i]);
  }
  // The read-outs speak their own texts; the measurement is announced when
  // it comes (not every frame's number).
  form.setAnnounced(c.measured);
  form.addShortcut("K", [this] { pauseOrContinue(); });
  form.addShortcut(",", [this] { frameBack(); });
  form.addShortcut(".", [this] { frameForward(); });
  form.addShortcut("<", [this] { slower(); });
  form.addShortcut(">", [this] { faster(); });
  form.addShortcut("G", [this] { toggleGraph(); });
  form.addShortcut("V", [this] { toggleProjector(); });
  form.addShortcut("F", [this] { form_.toggleFullScreen(); });
  form.addShortcut("L", [this] { copyLink(); });
  form.addShortcut("D", [this] { saveData(); });
  form.addShortcut("P", [this] { savePicture(); });
  form.addShortcut("I", [this] { host_.showIntroduction(); });
  layOut();
  relabel();
}

// The texts that do not change with the run, then those that do.
void LessonTools::relabel() {
  const Texts& t = host_.texts();
  const Controls& c = controls_;
  form_.setButtonCaption(c.back, t.tr("FRAME BACK"));
  form_.setButtonCaption(c.forward, t.tr("FRAME FORWARD"));
  form_.setButtonCaption(c.link, t.tr("LINK"));
  form_.setButtonCaption(c.data, t.tr("DATA"));
  form_.setButtonCaption(c.picture, t.tr("PICTURE"));
  form_.setButtonCaption(c.probe, t.tr("PROBE"));
  form_.setButtonCaption(c.introduction, t.tr("INTRODUCTION"));
  form_.setToolTip(c.introduction,
                   t.tr("Brings the introduction forward: its NEXT takes new c1 and c2 into the "
                        "chain (I)"));
  form_.setAccessibleName(c.probePlace, t.tr("the probe's particle"));
  form_.setToolTip(c.probe, t.tr("A probe on a particle, a second one, or the other one to move "
                                 "with its scroll bar; or click a bar (a probed bar: the probe "
                                 "goes)"));
  form_.setToolTip(c.probeShown, t.tr("Each probe's particle and its displacement from rest, "
                                      "and the front's speed between two probes"));
  form_.setAccessibleName(c.back, t.tr("frame back"));
  form_.setAccessibleName(c.forward, t.tr("frame forward"));
  // SPEED and the graph's button are named by their captions, so that a
  // voice-control user who says what they see is understood.
  form_.setToolTip(c.frame,
                   t.tr("The frame on the screen while paused or stepping: time the pulse by "
                        "frames"));
  form_.setToolTip(c.measured,
                   t.tr("A1/A0 and B1/A0 read off this run's frames: the level the split leaves "
                        "at the junction over the step of the incoming pulse"));
  form_.setToolTip(c.pause, t.tr("Pause, or continue from the frame shown (K)"));
  form_.setToolTip(c.back, t.tr("Show the previous frame, while paused or stopped (,)"));
  form_.setToolTip(c.forward, t.tr("Show the next frame, while paused or stopped (.)"));
  form_.setToolTip(c.speed,
                   t.tr("Slow motion: 1\u00d7, \u00bd\u00d7, \u00bc\u00d7 (< slower, > faster)"));
  form_.setToolTip(c.graph,
                   t.tr("Graph of the springs' stretch and the particles' displacement (G)"));
  form_.setToolTip(c.projector,
                   t.tr("For a projector: thicker bars and lines, darker colours, everything as "
                        "large as the window allows (V)"));
  form_.setToolTip(c.fullScreen, t.tr("The window fills the screen, or leaves it (F)"));
  form_.setToolTip(c.picture,
                   t.tr("Saves a PNG of the drawing as the class sees it, at twice the window's "
                        "resolution, with the lesson, the frame and the ratios below it (P)"));
  form_.setToolTip(c.data,
                   t.tr("Saves the run up to the frame shown as CSV for a spreadsheet: each "
                        "particle's position, displacement, velocity and spring stretch, frame by "
                        "frame (D)"));
  form_.setToolTip(c.link,
                   t.tr("Copies a link that opens the program with these settings, at this frame "
                        "(L)"));
  if (!measuredText_.empty()) showMeasured();
  if (!noticeFormat_.empty()) showNotice(noticeFormat_.c_str(), noticeArgument_);
  frontFor_.clear();  // the front's timing said again in the new language
  probesChanged();
  if (graphShown_) drawGraph();
  refresh();
}

std::vector<Control> LessonTools::tabOrder() const {
  const Controls& c = controls_;
  return {c.pause, c.back, c.forward, c.speed, c.graph,      c.projector,   c.fullScreen,
          c.link,  c.data, c.picture, c.probe, c.probePlace, c.introduction};
}

std::vector<std::vector<Control>> LessonTools::compactRows() const {
  const Controls& c = controls_;
  return {{c.pause, c.back, c.forward}, {c.speed, c.graph},      {c.projector, c.fullScreen},
          {c.link, c.data, c.picture},  {c.probe, c.probePlace}, {c.introduction},
          {c.frame, c.measured},        {c.probeShown},          {c.linkShown}};
}

// Right-aligned at the top right: in one row where it fits, else the
// stepping buttons in the first row and the rest in as many rows below as
// they need; on a window too narrow for that, in rows below the designed
// controls.
void LessonTools::layOut() {
  const Control order[] = {controls_.pause,      controls_.back,  controls_.forward,
                           controls_.speed,      controls_.graph, controls_.projector,
                           controls_.fullScreen, controls_.link,  controls_.data,
                           controls_.picture,    controls_.probe, controls_.introduction};
  constexpr int kButtons = static_cast<int>(std::size(order));
  static_assert(std::size(kWidths) == kButtons, "a width for every button");
  // In two rows: the stepping buttons above, speed, graph and views below.
  constexpr int kFirstRow = 3;
  const auto rowWidth = [](int first, int end) {
    int width = 0;
    for (int i = first; i < end; ++i) width += kWidths[i] + kGap;
    return width;
  };
  const int clientWidth = form_.clientSizeTwips().width;
  const int room = clientWidth - kDesignedRight;
  // Each row as [first, end) of the buttons, with its top.
  struct Row {
    int first, end, top;
  };
  places_.clear();
  std::vector<Row> rows;
  // The buttons from `first` on, as many to a row as fit in `width`, rows
  // one below another from `top`.
  const auto pack = [&](int first, int top, int width) {
    while (first < kButtons) {
      int end = first + 1;
      while (end < kButtons && rowWidth(first, end + 1) <= width) ++end;
      rows.push_back({first, end, top});
      first = end;
      top += kHeight + kGap;
    }
  };
  int widestButton = 0;
  for (const int w : kWidths) widestButton = std::max(widestButton, w + kGap);
  if (rowWidth(0, kButtons) <= room) {
    rows = {{0, kButtons, kGap}};
  } else if (rowWidth(0, kFirstRow) <= room && widestButton <= room) {
    rows = {{0, kFirstRow, kGap}};
    pack(kFirstRow, kGap + kHeight + kGap, room);
  } else {
    pack(0, kBelowDesigned, clientWidth);
  }
  int widest = 0;
  for (const Row& row : rows) {
    int left = std::max(clientWidth - rowWidth(row.first, row.end), 0);
    widest = std::max(widest, rowWidth(row.first, row.end));
    for (int i = row.first; i < row.end; ++i) {
      placeControl(order[i], {left, row.top, kWidths[i], kHeight});
      left += kWidths[i] + kGap;
    }
  }
  // The read-outs in a row below the buttons, as wide as the buttons' rows.
  const int top = rows.back().top + kHeight + kGap;
  const int left = std::max(clientWidth - widest, 0);
  placeControl(controls_.frame, {left, top, kFrameWidth, kReadoutHeight});
  placeControl(controls_.measured,
               {left + kFrameWidth + kGap, top,
                std::max(widest - kFrameWidth - 2 * kGap, kFrameWidth), 2 * kReadoutHeight});
  // What LINK copied, below them.
  placeControl(controls_.linkShown, {left, top + 2 * kReadoutHeight + kGap,
                                     std::max(widest - kGap, kFrameWidth), 2 * kReadoutHeight});
  // The probe's scroll bar and the probes' read-out where the designed window
  // has only its guides: right of the amplitude's read-out, below the designed
  // buttons, above the bars; clear of the tools, which stand right of the
  // designed controls in any window as large as the content.
  placeControl(controls_.probePlace, {2400, 2400, 2700, 255});
  placeControl(controls_.probeShown, {2400, 2775, 6600, 3 * kReadoutHeight});
  plotPlace_.reset();
  if (!probes_.particles().empty()) drawPlot();
  // Full screen is entered and left by a resize, also by Escape or the
  // window's own frame.
  showFullScreenCaption();
}

// What the button will do: fill the screen, or go back to the window.
void LessonTools::showFullScreenCaption() {
  const Texts& t = host_.texts();
  form_.setButtonCaption(controls_.fullScreen,
                         form_.fullScreen() ? t.tr("NORMAL") : t.tr("FULL SCREEN"));
}

void LessonTools::placeControl(Control control, TwipsRect place) {
  places_.push_back(place);
  form_.moveControl(control, place);
}

bool LessonTools::takeTick() {
  const bool advance = tickCount_ % speedDivisor() == 0;
  ++tickCount_;
  return advance;
}

bool LessonTools::stepping() const { return runValid_ && !form_.timer().on(); }

void LessonTools::frameShown(int row) {
  shown_ = row;
  // While running the frame shown is the last computed; stepping back keeps
  // what was reached.
  reached_ = form_.timer().on() ? row : std::max(reached_, row);
  showProbes();
  if (runValid_ && !measurement_.final && row >= measurement_.measuredUpTo + kMeasureEvery) {
    measure();
  }
  if (graphShown_) drawGraph();
}

void LessonTools::runWrapped() {
  takeScale();
  reached_ = 0;
  plotPlace_.reset();  // the bars stand afresh
  startMeasuring();
  frameShown(0);
}

void LessonTools::laidOut() {
  takeScale();
  reached_ = 0;
  plotPlace_.reset();  // the bars stand afresh
  // The run goes on from its clock with a new row 0: its frames no longer
  // come from one pulse.
  runChanged(Msg("the pulse was laid out again during the run"));
  frameShown(0);
  refresh();
}

// A read-out stands on the window only while it has something to say.
void LessonTools::showReadout(Control readout, const std::string& text) {
  if (readout == controls_.measured) measuredText_ = text;
  form_.setLabelText(readout, text);
  form_.setVisible(readout, !text.empty());
}

// The measured read-out from the measurement, in the window's language.
void LessonTools::showMeasured() {
  showReadout(controls_.measured, MeasuredText(host_.texts(), measurement_.result,
                                               measurement_.final, measurement_.spoiled));
}

// The read-out below the tools: what was copied or saved, or why not.
void LessonTools::showNotice(const char* format, const std::string& argument) {
  noticeFormat_ = format;
  noticeArgument_ = argument;
  showReadout(controls_.linkShown, host_.texts().trFormat(format, {argument}));
}

void LessonTools::startMeasuring() {
  measurement_ = {};
  showReadout(controls_.measured, "");
}

// Whatever the run measured, or was going to, is no longer of one run: the
// read-out says so at once, also after it has measured, and the graph drops
// the measured level.
void LessonTools::runChanged(const char* what) {
  if (!runValid_ || !measurement_.spoiled.empty()) return;
  measurement_.spoiled = what;
  measurement_.result = {};
  measurement_.final = true;
  showMeasured();
  if (graphShown_) drawGraph();
}

void LessonTools::measure() {
  measurement_.measuredUpTo = shown_;
  if (measurement_.spoiled.empty()) {
    measurement_.result = MeasureRun(chain_, shown_);
    measurement_.final = measurement_.result.final;
  } else {
    measurement_.final = true;  // nothing more to measure in this run
  }
  showMeasured();
}

void LessonTools::runStarted() { runLaidOutAfresh(); }

// A pulse was laid out: the run the graphs show from now on, whose scale
// keeps every point of it inside the band and stays while the run lasts.
void LessonTools::takeScale() {
  laidOut_ = LaidOut{NextRunOf(chain_, form_.timer().interval()), host_.amplitude()};
  scale_.reset();
}

// A run's scale is worked out when a graph of it first needs it: a run never
// graphed costs no run ahead. Before a run the graph shows the chain at
// rest, on the amplitude's scale, computed at no cost at every step of a
// scroll bar.
GraphScale LessonTools::scale() {
  if (!runValid_ || !laidOut_) return ScaleForAmplitude(host_.amplitude(), chain_.spacing);
  if (!scale_) scale_ = runScale_.of(laidOut_->run, laidOut_->amplitude);
  return *scale_;
}

void LessonTools::runLaidOutAfresh() {
  takeScale();
  reached_ = 0;
  plotPlace_.reset();  // the bars stand afresh
  runValid_ = true;
  tickCount_ = 0;
  startMeasuring();
  frameShown(0);
  refresh();
}

void LessonTools::chainEntered() {
  laidOut_.reset();
  scale_.reset();
  reached_ = 0;
  plotPlace_.reset();  // the bars stand afresh
  runValid_ = false;
  shown_ = 0;
  measurement_ = {};
  showReadout(controls_.measured, "");
  // The probes' marks on the bars as they now stand, their read-out and time
  // graph of the new chain: the old run's are gone.
  frontFor_.clear();
  probesChanged();
  if (graphShown_) drawGraph();
  refresh();
}

void LessonTools::timerChanged() { refresh(); }

void LessonTools::pauseOrContinue() {
  if (form_.timer().on()) {
    form_.timer().setOn(false);
  } else if (runValid_) {
    // Continue from the frame shown: the clock already points at the next.
    tickCount_ = 0;
    form_.timer().setOn(true);
  }
  refresh();
}

void LessonTools::frameBack() {
  if (!stepping() || shown_ <= 0 || shown_ > kLastFrame) return;
  const int row = shown_ - 1;
  host_.showRow(row);
  ShowRowNext(chain_, row);
  frameShown(row);
  refresh();
}

void LessonTools::frameForward() {
  if (!stepping()) return;
  host_.onFrameTick();  // exactly a tick: it reports the row it showed
  refresh();
}

void LessonTools::slower() {
  speed_ = std::min(speed_ + 1, kSpeeds - 1);
  refresh();
}

void LessonTools::faster() {
  speed_ = std::max(speed_ - 1, 0);
  refresh();
}

void LessonTools::nextSpeed() {
  speed_ = (speed_ + 1) % kSpeeds;
  refresh();
}

// The lesson shown now, as a link in the page (the page's address with it)
// or as the lesson string on the desktop; the read-out says what was copied.
// At the design's start the lesson's text is empty, which opens nothing but
// the introduction (and on the desktop copies nothing at all): the link names
// the design's coefficients instead, so it opens this window as it stands.
void LessonTools::copyLink() {
  std::string lesson = LessonText(host_.lesson());
  if (lesson.empty()) {
    const Lesson start;
    lesson = "c1=" + waves::CoefficientText(start.c1) + "&c2=" + waves::CoefficientText(start.c2);
  }
  const std::string copied = form_.copyLink(lesson);
  showNotice(Msg("copied: %s"), copied);
}

// The run up to the frame on the screen; nothing before a run has started.
void LessonTools::saveData() {
  if (!runValid_) {
    showNotice(Msg("DATA: start a run first"));
    return;
  }
  Lesson lesson = host_.lesson();
  const std::string csv =
      RunCsv(chain_, shown_, LessonText(lesson), host_.predictions(),
             measuredText_.empty() ? host_.texts().tr("not measured yet") : measuredText_);
  lesson.frame = shown_;
  const std::string saved = form_.saveFile(FileNameOf(lesson, "csv"), "text/csv", csv);
  if (saved.empty())
    showNotice(Msg("DATA: not saved"));
  else
    showNotice(Msg("saved: %s"), saved);
}

// What the class sees, and below it the lesson, the frame and the ratios.
void LessonTools::savePicture() {
  Lesson lesson = host_.lesson();
  std::string caption = LessonText(lesson);
  if (runValid_) lesson.frame = shown_;
  const Texts& t = host_.texts();
  if (caption.empty()) caption = t.tr("the design's settings");
  if (runValid_) caption += "   " + FrameText(t, shown_);
  caption += "   " + t.trFormat("predicted %s", {host_.predictions()});
  if (!measuredText_.empty()) caption += "   " + measuredText_;
  const std::string saved = form_.savePicture(FileNameOf(lesson, "png"), caption);
  if (saved.empty())
    showNotice(Msg("PICTURE: not saved"));
  else
    showNotice(Msg("saved: %s"), saved);
}

void LessonTools::toggleProjector() {
  projector_ = !projector_;
  form_.setProjectorView(projector_);
  refresh();
}

void LessonTools::toggleGraph() {
  graphShown_ = !graphShown_;
  if (graphShown_) {
    drawGraph();
  } else {
    form_.surface().hideGraph();
  }
  // The time graph takes the graph's band when it is free, and leaves it.
  plotPlace_.reset();
  if (!probes_.particles().empty()) drawPlot();
  refresh();
}

void LessonTools::drawGraph() {
  const GraphScale scale = this->scale();
  std::optional<double> level;
  if (runValid_ && measurement_.final && measurement_.spoiled.empty() &&
      measurement_.result.ratios.measured) {
    level = measurement_.result.ratios.level;
  }
  form_.surface().showGraph(
      BuildGraph(host_.texts(), chain_, runValid_ ? shown_ : -1, scale, level));
}

void LessonTools::refresh() {
  const Controls& c = controls_;
  const Texts& t = host_.texts();
  const bool running = form_.timer().on();
  form_.setButtonCaption(c.pause, (running ? t.tr("PAUSE") : t.tr("CONTINUE")));
  form_.setEnabled(c.pause, running || runValid_);
  form_.setEnabled(c.back, stepping() && shown_ > 0);
  form_.setEnabled(c.forward, stepping());
  form_.setButtonCaption(c.speed, t.tr(kSpeedCaptions[speed_]));
  form_.setButtonCaption(c.graph, (graphShown_ ? t.tr("HIDE GRAPH") : t.tr("SHOW GRAPH")));
  form_.setButtonCaption(c.projector, projector_ ? t.tr("NORMAL VIEW") : t.tr("PROJECTOR VIEW"));
  showFullScreenCaption();
  showReadout(c.frame, stepping() ? FrameText(t, shown_) : "");
  host_.toolsChanged();
}

// A click on a bar (within half a spacing of it, at its height) puts a probe
// there or takes one away.
void LessonTools::drawingClicked(double x, double y) {
  Scene& scene = form_.surface();
  const int bars = host_.barGroup();
  const std::optional<int> bar = scene.shapeNear(bars, x, chain_.spacing / 2.0);
  if (!bar || *bar > ProbeSet::kLastProbed) return;
  const PixelRect r = scene.shapeRect(bars, *bar);
  constexpr int kReach = 12;  // pixels above and below the bar a finger may land
  if (y < r.top - kReach || y > r.bottom() + kReach) return;
  probes_.clicked(*bar);
  movedProbe_ = static_cast<int>(probes_.particles().size()) - 1;
  probesChanged();
  host_.toolsChanged();
}

// PROBE, for the keyboard: a probe in the right medium, then one in the left
// one; with two, the other is the one its scroll bar moves.
void LessonTools::probeClicked() {
  const std::vector<int>& p = probes_.particles();
  if (p.empty()) {
    probes_.clicked(30);
  } else if (p.size() == 1) {
    probes_.clicked(p[0] > kLastOfMedium1 ? 10 : 30);
  } else {
    movedProbe_ = 1 - movedProbe_;
    probesChanged();
    return;
  }
  movedProbe_ = static_cast<int>(probes_.particles().size()) - 1;
  probesChanged();
  host_.toolsChanged();
}

void LessonTools::probePlaceChanged() {
  const std::vector<int>& p = probes_.particles();
  if (movedProbe_ < 0 || movedProbe_ >= static_cast<int>(p.size())) return;
  const int target = form_.scrollValue(controls_.probePlace);
  probes_.move(movedProbe_, target - p[static_cast<std::size_t>(movedProbe_)]);
  probesChanged();
  host_.toolsChanged();
}

void LessonTools::setProbes(const std::vector<int>& particles) {
  probes_.set(particles);
  movedProbe_ = std::max(static_cast<int>(probes_.particles().size()) - 1, 0);
  probesChanged();
}

// The probes changed, or the language: which marks stand, the scroll bar at
// the moved probe, a new place for the time graph; then what they read.
void LessonTools::probesChanged() {
  const std::vector<int>& p = probes_.particles();
  Scene& scene = form_.surface();
  for (int i = 0; i < ProbeSet::kMost; ++i) {
    scene.setShapeVisible(markers_, i, i < static_cast<int>(p.size()));
  }
  const Controls& c = controls_;
  form_.setVisible(c.probePlace, !p.empty());
  plotPlace_.reset();
  if (p.empty()) {
    showReadout(c.probeShown, "");
    scene.hidePlot();
    return;
  }
  movedProbe_ = std::clamp(movedProbe_, 0, static_cast<int>(p.size()) - 1);
  const int moved = p[static_cast<std::size_t>(movedProbe_)];
  if (form_.scrollValue(c.probePlace) != moved) form_.setScrollValue(c.probePlace, moved);
  form_.setValueText(c.probePlace, host_.texts().trFormat("particle %s", {std::to_string(moved)}));
  showProbes();
}

// What the probes read in the frame shown: their marks over their bars, the
// read-out (each probe's displacement, and what two time) and the time graph.
// Every frame passes here: with no probe there is nothing to do.
void LessonTools::showProbes() {
  const std::vector<int>& p = probes_.particles();
  if (p.empty()) return;
  Scene& scene = form_.surface();
  const int bars = host_.barGroup();
  const float barTop = scene.userCoordinates().height / -6.0F;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double left = scene.shapeLeft(bars, p[i]).value_or(0.0);
    // Centred over the bar, its width (7 pixels) in user units.
    const double half = 3.5 * scene.userCoordinates().width / std::max(scene.width(), 1);
    scene.setShapeLeft(markers_, static_cast<int>(i), static_cast<float>(left - half));
    scene.setShapeTop(markers_, static_cast<int>(i), barTop + 0.03F);
  }
  std::string text;
  if (chain_.isSetUp()) {
    // A run's frames are its history's; before a run, the bars as they stand.
    const Texts& t = host_.texts();
    std::vector<std::string> lines;
    for (const int particle : p) {
      const double standing =
          scene.shapeLeft(bars, particle).value_or(0.0) - (particle + 1) * chain_.spacing;
      lines.push_back(
          runValid_ ? ProbeText(t, chain_, particle, shown_)
                    : t.trFormat("particle %s: %s",
                                 {std::to_string(particle),
                                  t.number(FormatValue(standing, NumberPattern::TwoDecimals))}));
    }
    // Timing the front searches the run's frames: while it runs, every few
    // frames, as the measurement is taken; at once when paused or the probes change.
    const bool due = !form_.timer().on() || shown_ % kMeasureEvery == 0 || frontFor_ != p;
    if (!runValid_)
      frontText_.clear();
    else if (due)
      frontText_ = FrontText(t, chain_, p, shown_);
    frontFor_ = p;
    lines.push_back(frontText_);
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      if (!text.empty()) text += '\n';
      text += line;
    }
  }
  showReadout(controls_.probeShown, text);
  drawPlot();
}

// Where the time graph has room: clear of the designed controls, the tools,
// the bars with the probes' marks, and the graph's band when it is shown.
PixelRect LessonTools::plotPlace() const {
  const Scene& scene = form_.surface();
  constexpr int kMargin = 6;
  const auto around = [](PixelRect r) {
    return PixelRect{r.left - kMargin, r.top - kMargin, r.width + 2 * kMargin,
                     r.height + 2 * kMargin};
  };
  std::vector<PixelRect> taken{around(PixelsOf({0, 0, kDesignedRight, kBelowDesigned}))};
  for (const TwipsRect& place : places_) taken.push_back(around(PixelsOf(place)));
  // The bars reach from the window's left (a free end's bar may move out of
  // it) to the last one, at rest or where it stands now (the held end stands
  // shifted by the pulse's step for the whole run); the marks stand above them.
  const UserMapping m = scene.mapping();
  const int bars = host_.barGroup();
  const PixelRect last = scene.shapeRect(bars, kLastParticle);
  int right = m.column((kLastParticle + 1) * chain_.spacing) + last.width;
  for (int bar = 0; scene.shapeLeft(bars, bar); ++bar) {
    if (scene.shapeVisible(bars, bar)) right = std::max(right, scene.shapeRect(bars, bar).right());
  }
  const int marks = m.row(scene.userCoordinates().height / -6.0F + 0.03F);
  const int top = std::min(last.top, marks);
  taken.push_back(around({0, top, std::max(right, 0) + 1, last.bottom() - top + 1}));
  if (graphShown_) taken.push_back(around(scene.graphBand()));
  const PixelRect b = scene.bounds();
  return LargestFreeRect({b.left + 4, b.top + 4, b.width - 8, b.height - 8}, taken, kPlotWidth,
                         kPlotHeight);
}

void LessonTools::drawPlot() {
  Scene& scene = form_.surface();
  if (!plotPlace_) plotPlace_ = plotPlace();
  const PixelRect place = *plotPlace_;
  if (place.empty()) {
    scene.hidePlot();
    return;
  }
  const GraphScale scale = this->scale();
  scene.showPlot(BuildProbeGraph(host_.texts(), chain_, probes_.particles(),
                                 runValid_ ? reached_ : -1, frameHeld(), scale.displacement,
                                 place));
}

void LessonTools::setSpeedDivisor(int divisor) {
  for (int i = 0; i < kSpeeds && speedDivisor() != divisor; ++i) nextSpeed();
}

}  // namespace waves::ui
