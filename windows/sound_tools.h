#pragma once

#include <vector>

#include "form.h"
#include "tones.h"
#include "tool_context.h"

namespace waves::ui {

// SOUND: each probe heard as a tone whose pitch follows its displacement
// over the graph's band (220 Hz at the band's foot, 880 at its top, silent
// at rest), the left probe in the left ear and the right one in the right;
// with no probe, the particle just left of the junction. It follows the
// frames shown: a tick of tone for each display tick while the run runs (so
// slow motion glides slower), silence while paused, a blip for a step.
class SoundTools {
 public:
  explicit SoundTools(ToolContext& context) : c_(context) {}

  void toggle();
  void setOn(bool on);
  bool on() const { return on_; }

  // A display tick of the running animation; `particles` the probes'.
  void tick(const std::vector<int>& particles);
  // A step showed a frame while paused.
  void stepped(const std::vector<int>& particles);
  // The timer stopped: silence.
  void silence();

  void relabel();
  void refresh();

  // The voices for the frame shown: the probes', or the junction's particle.
  std::vector<ToneVoice> voices(const std::vector<int>& particles);

 private:
  void play(const std::vector<std::int16_t>& samples);

  ToolContext& c_;
  ToneMaker maker_;
  bool on_ = false;
  bool told_ = false;  // the outcome below was said in the notice
  SoundOutcome outcome_ = SoundOutcome::Playing;
};

}  // namespace waves::ui
