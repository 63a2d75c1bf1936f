#include "event_tools.h"

#include "event_texts.h"
#include "measure.h"
#include "timer_model.h"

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
  // Working the events out reads the run several times over: every few
  // frames while it runs, at each new frame a step reaches, never again once
  // the parts overlap.
  const int reached = c_.run.reached();
  const int every = c_.form.timer().on() ? kMeasureEvery : 1;
  if ((told_ & Bit(WaveEventKind::Overlap)) == 0 &&
      (computedUpTo_ < 0 || reached >= computedUpTo_ + every)) {
    events_ = TellEvents(c_.chain, reached);
    computedUpTo_ = reached;
  }
  bool any = false;
  for (const WaveEvent& e : events_) {
    if (e.known > row || (told_ & Bit(e.kind)) != 0) continue;
    told_ |= Bit(e.kind);
    toldOrder_.push_back(e);
    if (!fresh_.empty()) fresh_ += '\n';
    fresh_ += text(e);
    any = true;
  }
  if (any) showTold();
}

void EventTools::forget() {
  events_.clear();
  computedUpTo_ = -1;
  told_ = 0;
  toldOrder_.clear();
  fresh_.clear();
  stopped_ = false;
  showTold();
}

std::string EventTools::takeFresh() {
  std::string fresh;
  fresh.swap(fresh_);
  return fresh;
}

std::string EventTools::whereIsTheWave() const {
  const int row = c_.run.valid() ? c_.run.shown() : 0;
  return WaveText(c_.host.texts(), row, DescribeWave(c_.chain, row), c_.run.valid());
}

void EventTools::showTold() {
  std::string shown;
  const std::size_t from = toldOrder_.size() > kShownEvents ? toldOrder_.size() - kShownEvents : 0;
  for (std::size_t i = from; i < toldOrder_.size(); ++i) {
    if (!shown.empty()) shown += '\n';
    shown += text(toldOrder_[i]);
  }
  c_.showReadout(c_.controls.events, shown);
}

void EventTools::relabel() {
  c_.form.setToolTip(c_.controls.events,
                     c_.host.texts().tr("What happens to the pulse, as this run's frames show it: "
                                        "the latest events (DATA keeps them all)"));
  showTold();
}

}  // namespace waves::ui
