#pragma once

#include <vector>

#include "chain.h"

namespace waves {

// What happens to the pulse, read off the frames a run has computed, in the
// displacement the ratios describe (as a share of A0, the step the incoming
// pulse leaves behind it). Each event is where a front crosses half its
// level at a named particle, in the frame the frames first show it.
enum class WaveEventKind {
  Start,            // frame 0: the pulse laid out at the right end, moving left
  AtJunction,       // the incoming front at the junction
  Split,            // the level the split leaves holds: the two parts' sizes
  NearLeftEnd,      // the transmitted part's front near the left end
  BackFromLeftEnd,  // ... and coming back from it, upright or inverted
  NearHeldEnd,      // the reflected part's front near the held bar
  BackFromHeldEnd,  // ... and coming back from it, upright or inverted
  Overlap,          // an echo is back at the junction: the parts overlap from here
};

struct WaveEvent {
  WaveEventKind kind = WaveEventKind::Start;
  int frame = 0;     // the first frame that shows it
  int known = 0;     // the frame by which the frames have told it (a level must hold)
  int particle = 0;  // where its front crossed half its level
  // Start: 1; Split: the transmitted part, B1/A0; the ends: the part's size.
  double share = 0.0;
  double reflected = 0.0;  // Split: A1/A0
  bool upright = true;     // the ends: whether the part comes back with its sign
};

// The particles the events are read at: the first of the right medium (the
// front there has crossed the junction), and a few particles from each end,
// where a part's level still shows before its reflection comes back over it.
inline constexpr int kJunctionParticle = kLastOfMedium1 + 1;
inline constexpr int kNearLeftEnd = 8;
inline constexpr int kNearHeldEnd = 54;
// A reflected part smaller than this share of A0 is not told.
inline constexpr double kLeastPart = 0.05;

// The events the rows 0..frames show, in the order of their frames; none
// without a pulse. After the echo is back at the junction only the overlap
// is told: what follows can no longer be told apart.
std::vector<WaveEvent> TellEvents(const Chain& chain, int frames);

// A pulse on the chain in one frame, as a student would point at it: the
// particle at its largest stretch or compression, which way it runs, and the
// step it makes in the displacement as it passes, as a share of A0 (the
// incoming pulse 1, a part turned over negative).
struct WavePart {
  int particle = 0;
  bool movingLeft = true;
  bool stretch = true;  // its springs stretched, else compressed
  double share = 0.0;
};

// The pulses in row `frame`, from the left end to the right; none where the
// chain is at rest (its springs all within a tenth of the starting pulse's
// stretch of their length, or what stands out makes no step: a ripple). In
// row 0 the pulse is taken as moving left, as it will once released.
std::vector<WavePart> DescribeWave(const Chain& chain, int frame);

}  // namespace waves
