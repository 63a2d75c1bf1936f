/*
 * Turns display ticks into animation ticks at full, half or quarter speed, and pauses, continues
 * or steps a run. The form's timer is the only record of running or paused; the speed index and
 * tick count are kept here. Changing the speed or pausing does not redraw the buttons: refresh()
 * does that from the current state, while relabel() sets the texts that depend on the language
 * alone.
 */
#include "playback_tools.h"

#include <algorithm>

#include "readouts.h"

namespace waves::ui {
namespace {

// Indexed by speed_ like kDivisors, so both must keep the same order; the assert below checks only
// the count.
const char* const kSpeedCaptions[] = {Msg("SPEED 1\u00d7"), Msg("SPEED \u00bd\u00d7"),
                                      Msg("SPEED \u00bc\u00d7")};
static_assert(std::size(kSpeedCaptions) == PlaybackTools::kSpeeds, "a caption for every speed");

}  // namespace

bool PlaybackTools::takeTick() {
  // Tested before counting, so the first tick after a reset advances at once: with divisor 4,
  // counts 0, 4 and 8 do.
  const bool advance = tickCount_ % speedDivisor() == 0;
  ++tickCount_;
  return advance;
}

void PlaybackTools::pauseOrContinue() {
  if (c_.form.timer().on()) {
    c_.form.timer().setOn(false);
  } else if (c_.run.valid()) {
    // Continue from the frame shown: the clock already points at the next.
    tickCount_ = 0;
    c_.form.timer().setOn(true);
  }
}

std::optional<int> PlaybackTools::frameBack() const {
  const int shown = c_.run.shown();
  if (!c_.stepping() || shown <= 0 || shown > kLastFrame) return std::nullopt;
  return shown - 1;
}

void PlaybackTools::frameForward() {
  if (c_.stepping()) c_.host.onFrameTick();  // exactly a tick: it reports the row it showed
}

// Slower and faster stop at the ends; nextSpeed() wraps from quarter to full.
void PlaybackTools::slower() { speed_ = std::min(speed_ + 1, kSpeeds - 1); }

void PlaybackTools::faster() { speed_ = std::max(speed_ - 1, 0); }

void PlaybackTools::nextSpeed() { speed_ = (speed_ + 1) % kSpeeds; }

void PlaybackTools::setSpeedDivisor(int divisor) {
  // A divisor not in the table takes kSpeeds steps, full circle, and leaves the speed as it was.
  for (int i = 0; i < kSpeeds && speedDivisor() != divisor; ++i) nextSpeed();
}

void PlaybackTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  f.setButtonCaption(k.back, t.tr("FRAME BACK"));
  f.setButtonCaption(k.forward, t.tr("FRAME FORWARD"));
  f.setAccessibleName(k.back, t.tr("frame back"));
  f.setAccessibleName(k.forward, t.tr("frame forward"));
  // SPEED is named by its caption, so that a voice-control user who says
  // what they see is understood.
  f.setToolTip(k.frame, t.tr("The frame on the screen while paused or stepping: time the pulse by "
                             "frames"));
  f.setToolTip(k.pause, t.tr("Pause, or continue from the frame shown (K)"));
  f.setToolTip(k.back, t.tr("Show the previous frame, while paused or stopped (,)"));
  f.setToolTip(k.forward, t.tr("Show the next frame, while paused or stopped (.)"));
  f.setToolTip(k.speed,
               t.tr("Slow motion: 1\u00d7, \u00bd\u00d7, \u00bc\u00d7 (< slower, > faster)"));
}

void PlaybackTools::refresh() {
  const ToolControls& k = c_.controls;
  const Texts& t = c_.host.texts();
  Form& f = c_.form;
  const bool running = f.timer().on();
  f.setButtonCaption(k.pause, (running ? t.tr("PAUSE") : t.tr("CONTINUE")));
  f.setEnabled(k.pause, running || c_.run.valid());
  f.setEnabled(k.back, c_.stepping() && c_.run.shown() > 0);
  f.setEnabled(k.forward, c_.stepping());
  f.setButtonCaption(k.speed, t.tr(kSpeedCaptions[speed_]));
  c_.showReadout(k.frame, c_.stepping() ? FrameText(t, c_.run.shown()) : "");
}

}  // namespace waves::ui
