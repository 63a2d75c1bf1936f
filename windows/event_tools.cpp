#include "event_tools.h"

#include <algorithm>
#include <utility>

#include "event_texts.h"
#include "measure.h"

namespace waves::ui {
namespace {

// The read-out shows the latest events; DATA keeps every one.
constexpr std::size_t kShownEvents = 2;

unsigned Bit(WaveEventKind kind) { return 1U << static_cast<unsigned>(kind); }

}  // namespace

std::string EventTools::text(const WaveEvent& e) const {
  const double a0 = IncomingStep(c_.chain);
  return EventText(c_.host.texts(), e, a0 > 0.0, a0);
}

void EventTools::frameShown(int row) {
  if (!c_.run.valid() || stopped_) return;
  // Worked out from the frames computed so far at each new frame, so that
  // each is told within its two frames of confirmation; never again once
  // the parts overlap, after which nothing more is told.
  const int reached = c_.run.reached();
  const bool overlapped = !events_.empty() && events_.back().kind == WaveEventKind::Overlap;
  if (!overlapped && reached != computedUpTo_) {
    events_ = TellEvents(c_.chain, reached);
    computedUpTo_ = reached;
  }
  for (const WaveEvent& e : events_) {
    if (e.known > row || (told_ & Bit(e.kind)) != 0) continue;
    told_ |= Bit(e.kind);
    fresh_.add(text(e), EventSpokenText(c_.host.texts(), e));
  }
  showUpTo(row);
}

void EventTools::forget() {
  events_.clear();
  computedUpTo_ = -1;
  told_ = 0;
  fresh_ = {};
  stopped_ = false;
  shownUpTo_ = -1;
  showUpTo(0);
}

Told EventTools::takeFresh() { return std::exchange(fresh_, {}); }

std::function<std::string(const Texts&)> EventTools::whereIsTheWave() const {
  if (!c_.run.valid()) {
    const int amplitude = c_.host.amplitude();
    const int sign = (amplitude > 0) - (amplitude < 0);
    const int width = c_.chain.pulseWidth;
    return [sign, width](const Texts& t) { return WaveText(t, 0, {}, false, sign, width); };
  }
  const int row = c_.run.shown();
  return [row, parts = DescribeWave(c_.chain, row)](const Texts& t) {
    return WaveText(t, row, parts, true, 1);
  };
}

// The read-out shows what the frame shown has reached: stepping back takes
// back what has not happened yet.
void EventTools::showUpTo(int row) {
  std::vector<const WaveEvent*> happened;
  for (const WaveEvent& e : events_) {
    if (e.known <= row) happened.push_back(&e);
  }
  const std::size_t from = happened.size() > kShownEvents ? happened.size() - kShownEvents : 0;
  std::string shown;
  for (std::size_t i = from; i < happened.size(); ++i) {
    if (!shown.empty()) shown += '\n';
    shown += text(*happened[i]);
  }
  shownUpTo_ = row;
  c_.showReadout(c_.controls.events, shown);
}

void EventTools::relabel() {
  c_.form.setToolTip(c_.controls.events,
                     c_.host.texts().tr("What happens to the pulse, as this run's frames show it: "
                                        "the latest events (DATA keeps them all)"));
  showUpTo(std::max(shownUpTo_, 0));
}

}  // namespace waves::ui
