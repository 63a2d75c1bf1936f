#include "probe_tools.h"

#include <algorithm>

#include "format_value.h"
#include "readouts.h"
#include "tool_layout.h"

namespace waves::ui {
namespace {

// The time graph's least size, in logical pixels: its texts and a curve one
// can read.
constexpr int kPlotWidth = 150;
constexpr int kPlotHeight = 80;
// A probe's mark: a square over its bar, in user units above the bars' top.
constexpr int kMarkSize = 105;  // twips
constexpr float kMarkAbove = 0.03F;
// Where PROBE puts the first probe (in the right medium) and a second one
// (in the other medium).
constexpr int kFirstProbe = 30;
constexpr int kProbeInMedium1 = 10;

// The bars' top in user units: a sixth of the drawing's height above its axis.
float BarTop(const Scene& scene) { return scene.userCoordinates().height / -6.0F; }

}  // namespace

ProbeTools::ProbeTools(ToolContext& context, const ViewTools& views) : c_(context), views_(views) {
  Scene& scene = c_.form.surface();
  markers_ = scene.addShapeGroup(ProbeSet::kMost, kMarkSize, kMarkSize);
  for (int i = 0; i < ProbeSet::kMost; ++i) {
    scene.setShapeVisible(markers_, i, false);
    scene.setShapeBorderColor(markers_, i, kProbeColors[i]);
  }
}

// A click on a bar (within half a spacing of it, at its height) puts a probe
// there or takes one away.
bool ProbeTools::drawingClicked(double x, double y) {
  Scene& scene = c_.form.surface();
  const int bars = c_.host.barGroup();
  const std::optional<int> bar = scene.shapeNear(bars, x, c_.chain.spacing / 2.0);
  if (!bar || *bar > ProbeSet::kLastProbed) return false;
  const PixelRect r = scene.shapeRect(bars, *bar);
  constexpr int kReach = 12;  // pixels above and below the bar a finger may land
  if (y < r.top - kReach || y > r.bottom() + kReach) return false;
  probes_.clicked(*bar);
  movedProbe_ = static_cast<int>(probes_.particles().size()) - 1;
  probesChanged();
  return true;
}

// For the keyboard: a probe in the right medium, then one in the left one;
// with two, the other is the one its scroll bar moves.
bool ProbeTools::probeClicked() {
  const std::vector<int>& p = probes_.particles();
  if (p.empty()) {
    probes_.clicked(kFirstProbe);
  } else if (p.size() == 1) {
    probes_.clicked(p[0] > kLastOfMedium1 ? kProbeInMedium1 : kFirstProbe);
  } else {
    movedProbe_ = 1 - movedProbe_;
    probesChanged();
    return false;
  }
  movedProbe_ = static_cast<int>(probes_.particles().size()) - 1;
  probesChanged();
  return true;
}

void ProbeTools::probePlaceChanged() {
  const std::vector<int>& p = probes_.particles();
  if (movedProbe_ < 0 || movedProbe_ >= static_cast<int>(p.size())) return;
  const int target = c_.form.scrollValue(c_.controls.probePlace);
  probes_.move(movedProbe_, target - p[static_cast<std::size_t>(movedProbe_)]);
  probesChanged();
}

void ProbeTools::setProbes(const std::vector<int>& particles) {
  probes_.set(particles);
  movedProbe_ = std::max(static_cast<int>(probes_.particles().size()) - 1, 0);
  probesChanged();
}

// With the controls beside the drawing, the time graph's room is kept
// whether or not a probe shows it: a tap that places the first probe does
// not move the bars under the finger.
void ProbeTools::toolsPlaced(std::vector<TwipsRect> places) {
  toolPlaces_ = std::move(places);
  plotPlace_.reset();
  if (!c_.form.controlsOnDrawing()) plotPlace_ = plotPlace();
  c_.form.surface().keepRoom(plotPlace_.value_or(PixelRect{}));
  redrawPlot();
}

void ProbeTools::redrawPlot() {
  if (!probes_.particles().empty()) drawPlot();
}

// Which marks stand, the scroll bar at the moved probe, a new place for the
// time graph; then what they read.
void ProbeTools::probesChanged() {
  const std::vector<int>& p = probes_.particles();
  Scene& scene = c_.form.surface();
  for (int i = 0; i < ProbeSet::kMost; ++i) {
    scene.setShapeVisible(markers_, i, i < static_cast<int>(p.size()));
  }
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  f.setVisible(k.probePlace, !p.empty());
  plotPlace_.reset();
  if (p.empty()) {
    shown_.clear();
    c_.showReadout(k.probeShown, "");
    scene.hidePlot();
    return;
  }
  movedProbe_ = std::clamp(movedProbe_, 0, static_cast<int>(p.size()) - 1);
  const int moved = p[static_cast<std::size_t>(movedProbe_)];
  if (f.scrollValue(k.probePlace) != moved) f.setScrollValue(k.probePlace, moved);
  f.setValueText(k.probePlace, c_.host.texts().trFormat("particle %s", {std::to_string(moved)}));
  showProbes();
}

// Their marks over their bars, the read-out (each probe's displacement, and
// what two time) and the time graph. Every frame passes here: with no probe
// there is nothing to do.
void ProbeTools::showProbes() {
  const std::vector<int>& p = probes_.particles();
  if (p.empty()) return;
  Scene& scene = c_.form.surface();
  const int bars = c_.host.barGroup();
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double left = scene.shapeLeft(bars, p[i]).value_or(0.0);
    // Centred over the bar, its width (7 pixels) in user units.
    const double half = 3.5 * scene.userCoordinates().width / std::max(scene.width(), 1);
    scene.setShapeLeft(markers_, static_cast<int>(i), static_cast<float>(left - half));
    scene.setShapeTop(markers_, static_cast<int>(i), BarTop(scene) + kMarkAbove);
  }
  std::string text;
  if (c_.chain.isSetUp()) {
    // A run's frames are its history's; before a run, the bars as they stand.
    const Texts& t = c_.host.texts();
    const bool run = c_.run.valid();
    const int shown = c_.run.shown();
    std::vector<std::string> lines;
    for (const int particle : p) {
      const double standing =
          scene.shapeLeft(bars, particle).value_or(0.0) - (particle + 1) * c_.chain.spacing;
      lines.push_back(
          run ? ProbeText(t, c_.chain, particle, shown)
              : t.trFormat("particle %s: %s",
                           {std::to_string(particle),
                            t.number(FormatValue(standing, NumberPattern::TwoDecimals))}));
    }
    // Timing the front searches the run's frames: while it runs, every few
    // frames, as the measurement is taken; at once when paused or the probes change.
    const bool due = !c_.form.timer().on() || shown % kMeasureEvery == 0 || frontFor_ != p;
    if (!run)
      frontText_.clear();
    else if (due)
      frontText_ = FrontText(t, c_.chain, p, shown);
    frontFor_ = p;
    lines.push_back(frontText_);
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      if (!text.empty()) text += '\n';
      text += line;
    }
  }
  shown_ = text;
  c_.showReadout(c_.controls.probeShown, text);
  drawPlot();
}

// Where the time graph has room: clear of the window's own controls, the
// tools, the bars with the probes' marks, and the graph's band when it is
// shown. With the controls beside the drawing (a small screen), just above
// the marks, at most twice its least height: a small screen shows the
// drawing from there down, and the rest of it is guides only.
PixelRect ProbeTools::plotPlace() const {
  const Scene& scene = c_.form.surface();
  constexpr int kMargin = 6;
  const auto around = [](PixelRect r) {
    return PixelRect{r.left - kMargin, r.top - kMargin, r.width + 2 * kMargin,
                     r.height + 2 * kMargin};
  };
  const bool controlsOn = c_.form.controlsOnDrawing();
  std::vector<PixelRect> taken;
  if (controlsOn) {
    taken.push_back(around(PixelsOf(kWindowControls)));
    for (const TwipsRect& place : toolPlaces_) taken.push_back(around(PixelsOf(place)));
  }
  // The bars reach from the window's left (a free end's bar may move out of
  // it) to the last one, at rest or where it stands now (the held end stands
  // shifted by the pulse's step for the whole run); the marks stand above them.
  const UserMapping m = scene.mapping();
  const int bars = c_.host.barGroup();
  const PixelRect last = scene.shapeRect(bars, kLastParticle);
  int right = m.column((kLastParticle + 1) * c_.chain.spacing) + last.width;
  for (int bar = 0; scene.shapeLeft(bars, bar); ++bar) {
    if (scene.shapeVisible(bars, bar)) right = std::max(right, scene.shapeRect(bars, bar).right());
  }
  const int marks = m.row(BarTop(scene) + kMarkAbove);
  const int top = std::min(last.top, marks);
  taken.push_back(around({0, top, std::max(right, 0) + 1, last.bottom() - top + 1}));
  if (views_.graphShown()) taken.push_back(around(scene.graphBand()));
  const PixelRect b = scene.bounds();
  const int from =
      controlsOn ? b.top + 4 : std::max(b.top + 4, top - 3 * kMargin - 2 * kPlotHeight);
  return LargestFreeRect({b.left + 4, from, b.width - 8, b.bottom() - 3 - from}, taken, kPlotWidth,
                         kPlotHeight);
}

void ProbeTools::drawPlot() {
  Scene& scene = c_.form.surface();
  if (!plotPlace_) plotPlace_ = plotPlace();
  const PixelRect place = *plotPlace_;
  if (place.empty()) {
    scene.hidePlot();
    return;
  }
  const GraphScale scale = c_.run.scale(c_.host.amplitude());
  const std::optional<int> held = c_.stepping() ? std::optional<int>(c_.run.shown()) : std::nullopt;
  scene.showPlot(BuildProbeGraph(c_.host.texts(), c_.chain, probes_.particles(),
                                 c_.run.valid() ? c_.run.reached() : -1, held, scale.displacement,
                                 place));
}

void ProbeTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  f.setButtonCaption(k.probe, t.tr("PROBE"));
  f.setAccessibleName(k.probePlace, t.tr("the probe's particle"));
  f.setToolTip(k.probe, t.tr("A probe on a particle, a second one, or the other one to move "
                             "with its scroll bar; or click a bar (a probed bar: the probe "
                             "goes)"));
  f.setToolTip(k.probeShown, t.tr("Each probe's particle and its displacement from rest, "
                                  "and the front's speed between two probes"));
  forgetFront();  // the front's timing said again in the new language
  probesChanged();
}

}  // namespace waves::ui
