#pragma once

#include <string>
#include <vector>

#include "texts.h"
#include "wave_events.h"

namespace waves::ui {

// What happens to the pulse, and where it is, as sentences in the window's
// language: the read-out shows them, a screen reader and the program's own
// voice say them. The sizes are the displacement's, as a share of A0, as
// the ratios give them; each part also says whether its springs are
// stretched or compressed, which is what the class sees: a displacement
// turned over and running back the other way is the same stretch again.

// One event. `stretch`: the incoming pulse stretches its springs (a
// positive amplitude); `a0`: its step, in the displacement's units.
std::string EventText(const Texts& texts, const WaveEvent& event, bool stretch, double a0);

// The events of a run up to its row `row`, as they were told.
// The event as said aloud: the frame, what and where, in a couple of
// seconds of speech; the screen and a screen reader have EventText.
std::string EventSpokenText(const Texts& texts, const WaveEvent& event);

std::vector<std::string> EventTextsUpTo(const Texts& texts, const Chain& chain, int row);

// The chain in row `frame`: each pulse's place, medium, direction, springs
// and share of A0, from left to right, or that it is at rest. `started`:
// a run has started (before START nothing moves yet, and what START will
// release is said: `pulse`, the amplitude's sign, over `width` springs).
std::string WaveText(const Texts& texts, int frame, const std::vector<WavePart>& parts,
                     bool started, int pulse, int width = kDesignPulseWidth);

}  // namespace waves::ui
