#include "hand_tools.h"

#include <algorithm>
#include <cmath>

#include "wave_tools.h"
#include "format_value.h"

namespace waves::ui {
namespace {

// The drawing shows particle 59 from its left edge to just inside its
// right one (a bar's width from it).
constexpr double kDrawnLeft = 0.0;
constexpr double kDrawnRight = 1060.0;
// The hand's mark: an orange square 10 pixels wide, just above the bars'
// tops (a sixth of the drawing's height above its axis), as a probe's is.
constexpr int kMarkSize = 150;  // twips
constexpr float kMarkAbove = 0.03F;
constexpr Rgb kMarkColor{255, 128, 0};

std::string TwoDecimals(const Texts& t, double x) {
  return t.number(FormatValue(x, NumberPattern::TwoDecimals));
}

double Rest(const Chain& chain) { return chain.positionHistory(0, kHeldParticle); }

// The row the next frame advance computes from, as the advance finds it.
int RowOfClock(const Chain& chain, int interval) {
  return static_cast<int>(std::floor(chain.clock / static_cast<double>(std::max(interval, 1))));
}

}  // namespace

std::vector<HandStep> HandStepsUpTo(const Chain& chain, int upTo) {
  std::vector<HandStep> steps;
  if (!chain.isSetUp()) return steps;
  upTo = std::clamp(upTo, 0, kLastFrame);
  const auto x = [&](int f) { return chain.positionHistory(f, kHeldParticle); };
  int start = -1;  // the frame the motion going on began at
  int last = -1;   // its last frame that moved
  int sign = 0;
  const auto close = [&] {
    if (start >= 0) steps.push_back({start, last - start, x(last) - x(start)});
    start = -1;
    sign = 0;
  };
  for (int f = 1; f <= upTo; ++f) {
    const double dx = x(f) - x(f - 1);
    if (dx == 0.0) {
      if (start >= 0 && f - last >= kStillFrames) close();
      continue;
    }
    const int s = dx > 0.0 ? 1 : -1;
    if (start >= 0 && s != sign) {
      // A turn: the step so far is sent, the next begins where it turned.
      close();
      start = f - 1;
    } else if (start < 0) {
      start = f - 1;
    }
    sign = s;
    last = f;
  }
  return steps;
}

void HandTools::setOn(bool on) {
  on_ = on;
  held_ = false;
  if (on) {
    c_.form.setDrawingDragged(
        [this](PointerPhase phase, double x, double y) { return pointer(phase, x, y); });
  } else {
    c_.form.setDrawingDragged({});
  }
  refresh();
}

void HandTools::laidOut() {
  recordedTo_ = 0;
  told_ = 0;
  show(0);
  refresh();
}

void HandTools::beforeAdvance() {
  Chain& chain = c_.chain;
  if (!on_ || !chain.isSetUp()) return;
  const int row = RowOfClock(chain, c_.form.timer().interval());
  if (row < 0 || row >= kLastFrame || row + 1 <= recordedTo_) return;
  const int value = std::clamp(c_.form.scrollValue(c_.controls.hand), leftmost(), rightmost());
  chain.positionHistory(row + 1, kHeldParticle) = Rest(chain) + Displacement(chain, value);
  recordedTo_ = row + 1;
}

void HandTools::frameShown(int row) {
  if (!on_ || held_ || row < 0 || row > recordedTo_) return;
  const Chain& chain = c_.chain;
  // Only while the path is replayed: live, the hand leads and the bar is its.
  if (RowOfClock(chain, c_.form.timer().interval()) + 1 > recordedTo_) return;
  const double d = chain.positionHistory(row, kHeldParticle) - Rest(chain);
  show(static_cast<int>(std::lround(d / Displacement(chain, 1))));
}

void HandTools::moved() {
  if (showing_ || !on_) return;
  const int value = c_.form.scrollValue(c_.controls.hand);
  const int kept = std::clamp(value, leftmost(), rightmost());
  if (kept != value) show(kept);
  // The frames up to the one the run is on stay; from there on the path is
  // the hand's anew.
  recordedTo_ = std::min(recordedTo_, RowOfClock(c_.chain, c_.form.timer().interval()));
  refresh();
}

bool HandTools::pointer(PointerPhase phase, double x, double y) {
  if (!on_ || !c_.chain.isSetUp()) return false;
  Scene& scene = c_.form.surface();
  const UserMapping m = scene.mapping();
  const Chain& chain = c_.chain;
  switch (phase) {
    case PointerPhase::Down: {
      // A finger's 44 pixels: the bar, or the hand's mark above it, and 22
      // pixels either side of its middle.
      constexpr double kReachPx = 22.0;
      const PixelRect r = scene.shapeRect(c_.host.barGroup(), kHeldParticle);
      const double at = Rest(chain) + Displacement(chain, c_.form.scrollValue(c_.controls.hand));
      const double mark = m.toPixelX(at);
      const double middle = r.left + r.width / 2.0;
      const double reach = std::max(kReachPx, r.width / 2.0);
      const bool near = std::fabs(x - middle) <= reach || std::fabs(x - mark) <= reach;
      if (!near || y < r.top - 2.0 * kReachPx || y > r.bottom() + kReachPx) return false;
      held_ = true;
      // Taken where it was pressed: the hand moves by as much as the pointer.
      grab_ = m.toUserX(x) - at;
      return true;
    }
    case PointerPhase::Move: {
      if (!held_) return false;
      const double place = m.toUserX(x) - grab_;
      const double steps = (place - Rest(chain)) / Displacement(chain, 1);
      if (!std::isfinite(steps)) return true;
      const int value = static_cast<int>(std::lround(std::clamp(
          steps, static_cast<double>(leftmost()), static_cast<double>(rightmost()))));
      c_.form.setScrollValue(c_.controls.hand, value);
      return true;
    }
    case PointerPhase::Up:
    case PointerPhase::Lost:
      held_ = false;
      return true;
  }
  return false;
}

int HandTools::leftmost() const {
  const Chain& chain = c_.chain;
  if (!chain.isSetUp() || !(chain.spacing > 0.0)) return 0;
  const double room = std::floor((Rest(chain) - kDrawnLeft) / Displacement(chain, 1));
  return -static_cast<int>(std::clamp(room, 0.0, static_cast<double>(kReach)));
}

int HandTools::rightmost() const {
  const Chain& chain = c_.chain;
  if (!chain.isSetUp() || !(chain.spacing > 0.0)) return 0;
  const double room = std::floor((kDrawnRight - Rest(chain)) / Displacement(chain, 1));
  return static_cast<int>(std::clamp(room, 0.0, static_cast<double>(kReach)));
}

double HandTools::a0() const {
  return 5.0 * c_.host.amplitude() * c_.chain.spacing / 9.0;
}

std::string HandTools::placeText(const Texts& t, double displacement) const {
  const double unit = a0();
  if (unit == 0.0) return TwoDecimals(t, displacement);
  return t.trFormat("%s = %s A0", {TwoDecimals(t, displacement), TwoDecimals(t, displacement / unit)});
}

std::string HandTools::stepText(const Texts& t, const HandStep& step) const {
  const double unit = a0();
  const double size = std::fabs(step.moved);
  const std::string amount = unit == 0.0 ? TwoDecimals(t, size)
                                         : t.trFormat("%s × A0", {TwoDecimals(t, size / std::fabs(unit))});
  const std::string frame = std::to_string(step.frame);
  return step.moved > 0.0 ? t.trFormat("frame %s: the hand sent a stretch of %s", {frame, amount})
                          : t.trFormat("frame %s: the hand sent a compression of %s", {frame, amount});
}

std::string HandTools::shownText(const Texts& t, int frame) const {
  const Chain& chain = c_.chain;
  if (!on_ || !chain.isSetUp()) return "";
  frame = std::clamp(frame, 0, kLastFrame);
  const double d = chain.positionHistory(frame, kHeldParticle) - Rest(chain);
  std::string text = t.trFormat(
      "the hand holds particle 59 at %s; it reaches %s to the left and %s to the right, as far as "
      "the drawing shows",
      {placeText(t, d), TwoDecimals(t, -Displacement(chain, leftmost())),
       TwoDecimals(t, Displacement(chain, rightmost()))});
  const std::vector<HandStep> steps = HandStepsUpTo(chain, frame);
  if (!steps.empty()) {
    text += '\n';
    text += stepText(t, steps.back());
  }
  return text;
}

std::string HandTools::whereText(const Texts& t, int frame) const {
  const Chain& chain = c_.chain;
  frame = std::clamp(frame, 0, kLastFrame);
  const double d = chain.positionHistory(frame, kHeldParticle) - Rest(chain);
  std::string text = t.trFormat("frame %s: the hand holds particle 59 at %s",
                                {std::to_string(frame), placeText(t, d)});
  const std::vector<HandStep> steps = HandStepsUpTo(chain, frame);
  text += "; ";
  text += steps.empty() ? t.tr("it has sent nothing yet") : stepText(t, steps.back());
  return text;
}

std::string HandTools::beforeStartText(const Texts& t) const {
  return t.tr(
      "before START: the chain is at rest; after START the hand moves particle 59: drag the "
      "last bar, or move the hand's scroll bar");
}

std::string HandTools::energyText(const Texts& t, int frame) const {
  return EnergyFlowsText(t,
                         Msg("since frame 0 the hand gave %s, damping took %s and the open end "
                             "%s; the chain's energy grew by %s"),
                         c_.chain, frame);
}

std::vector<std::string> HandTools::eventTexts(const Texts& t, int frame) const {
  std::vector<std::string> texts;
  for (const HandStep& step : HandStepsUpTo(c_.chain, frame)) texts.push_back(stepText(t, step));
  return texts;
}

Told HandTools::takeFresh(const Texts& t) {
  Told told;
  if (!on_) return told;
  const std::vector<HandStep> steps = HandStepsUpTo(c_.chain, c_.run.reached());
  for (; told_ < steps.size(); ++told_) {
    const std::string text = stepText(t, steps[told_]);
    told.add(text, text);
  }
  return told;
}

void HandTools::show(int value) {
  showing_ = true;
  c_.form.setScrollValue(c_.controls.hand, value);
  showing_ = false;
  placeMark();
}

void HandTools::placeMark() {
  Scene& scene = c_.form.surface();
  const bool shown = on_ && c_.chain.isSetUp();
  if (mark_ < 0) {
    if (!shown) return;
    mark_ = scene.addShapeGroup(1, kMarkSize, kMarkSize);
    scene.setShapeBorderColor(mark_, 0, kMarkColor);
  }
  scene.setShapeVisible(mark_, 0, shown);
  if (!shown) return;
  const Chain& chain = c_.chain;
  const double at = Rest(chain) + Displacement(chain, c_.form.scrollValue(c_.controls.hand));
  const double half = 5.0 * scene.userCoordinates().width / std::max(scene.width(), 1);
  scene.setShapeLeft(mark_, 0, static_cast<float>(at - half));
  scene.setShapeTop(mark_, 0, scene.userCoordinates().height / -6.0F + kMarkAbove);
}

void HandTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& c = c_.controls;
  c_.form.setAccessibleName(c.hand, t.tr("the hand's place"));
  c_.form.setToolTip(c.hand,
                     t.tr("Where the hand holds particle 59: drag the last bar on the drawing, or "
                          "use the arrow keys here (held, the hand moves steadily); as far as the "
                          "drawing shows, at most the A0 of the largest pulse either way"));
  refresh();
}

void HandTools::refresh() {
  const Texts& t = c_.host.texts();
  const ToolControls& c = c_.controls;
  for (const Control control : {c.hand, c.handShown}) c_.form.setVisible(control, on_);
  placeMark();
  if (!on_ || !c_.chain.isSetUp()) return;
  const double d = Displacement(c_.chain, c_.form.scrollValue(c.hand));
  c_.form.setLabelText(c.handShown, t.trFormat("hand = %s", {TwoDecimals(t, d)}));
  c_.form.setValueText(c.hand, placeText(t, d));
  c_.form.setValueUnit(c.hand, Displacement(c_.chain, 1));
}

}  // namespace waves::ui
