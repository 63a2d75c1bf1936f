#include "sound_tools.h"

#include <algorithm>

#include "measure.h"
#include "timer_model.h"

namespace waves::ui {

void SoundTools::toggle() { setOn(!on_); }

void SoundTools::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  // Forgets that an outcome was reported, so switching on gives a notice even if the platform
  // answers as it did last time.
  told_ = false;
  maker_.reset();
  refresh();
  if (!on) {
    c_.form.stopSound();
    c_.notice(c_.controls.sound, Msg("SOUND: off"));
    return;
  }
  // A moment of silence opens the output now: a browser lets sound start
  // only from a press like this one.
  play(maker_.render({}, kSamplesPerTick));
}

std::vector<ToneVoice> SoundTools::voices(const std::vector<int>& particles) {
  // Works on a copy because the list is extended and sorted below, while the caller's order must
  // stay as it is.
  std::vector<int> heard = particles;
  if (heard.empty()) heard.push_back(kLastOfMedium1);
  std::sort(heard.begin(), heard.end());
  const int row = c_.run.valid() ? c_.run.shown() : 0;
  const double band = c_.run.scale(c_.host.amplitude()).displacement;
  std::vector<ToneVoice> voices;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const int p = std::clamp(heard[i], 0, kHeldParticle);
    const double displacement = DisplacementFromRest(c_.chain, row, p);
    // Sorting has put the lower particle first, so probes {40, 12} give 12 at pan -1 and 40 at +1.
    // A single voice stays centred at 0.
    const double pan = heard.size() < 2 ? 0.0 : (i == 0 ? -1.0 : 1.0);
    // A displacement of half the band gives 0.5. A band of zero gives 0 instead of a division by
    // zero.
    voices.push_back({band > 0.0 ? displacement / band : 0.0, pan});
  }
  return voices;
}

void SoundTools::tick(const std::vector<int>& particles) {
  if (!on_) return;
  // Nothing wanted: the output holds enough already.
  const int wanted = c_.form.soundFramesWanted();
  if (wanted <= 0) return;
  play(maker_.render(voices(particles), wanted));
}

void SoundTools::stepped(const std::vector<int>& particles) {
  if (!on_) return;
  c_.form.stopSound();
  play(maker_.blip(voices(particles)));
}

void SoundTools::silence() {
  if (!on_) return;
  c_.form.stopSound();
  maker_.reset();
}

void SoundTools::play(const std::vector<std::int16_t>& samples) {
  const SoundOutcome outcome = c_.form.playSound(samples);
  if (told_ && outcome == outcome_) return;
  told_ = true;
  outcome_ = outcome;
  // Said when SOUND comes on and whenever the platform's answer changes:
  // nothing fails silently.
  switch (outcome) {
    case SoundOutcome::Playing:
      c_.notice(c_.controls.sound,
                Msg("SOUND: on: each probe's displacement as a pitch, the left probe left, "
                    "the right one right; with no probe, particle 17"));
      break;
    case SoundOutcome::NoDevice:
    case SoundOutcome::NotBuilt:
      // Nothing can sound: the button says so too, not ON.
      on_ = false;
      refresh();
      c_.notice(c_.controls.sound,
                outcome == SoundOutcome::NoDevice
                    ? Msg("SOUND: this computer has no sound output")
                    : Msg("SOUND: this installation of the program has no sound"),
                {}, ToolContext::kAloud | ToolContext::kStanding);
      break;
    case SoundOutcome::Blocked:
      c_.notice(c_.controls.sound,
                Msg("SOUND: the browser holds sound back until a click or a key on the page"), {},
                ToolContext::kAloud | ToolContext::kStanding);
      break;
  }
}

void SoundTools::relabel() {
  c_.form.setToolTip(c_.controls.sound,
                     c_.host.texts().tr("Each probe heard as a tone whose pitch follows its "
                                        "displacement, 220 to 880 Hz over the graph's band, "
                                        "silent at rest; with no probe, particle 17 (H)"));
  refresh();
}

void SoundTools::refresh() {
  const Texts& t = c_.host.texts();
  c_.form.setButtonCaption(c_.controls.sound, on_ ? t.tr("SOUND: ON") : t.tr("SOUND: OFF"));
}

}  // namespace waves::ui
