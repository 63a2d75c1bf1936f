#pragma once

#include <vector>

#include "chain.h"

namespace waves {

// What happens to the pulse, read off the frames a run has computed, in the
// displacement the ratios describe (as a share of A0, the step the incoming
// pulse leaves behind it).
//
// A front passes a particle in the first frame in which the particle has
// moved half way to the level the front leaves there, and stays past it for
// the next kConfirmFrames frames: so an event is known two frames after the
// frame it names, from those frames alone, whatever comes later. The level a
// front leaves is A0 in the right medium and the level of the split (B1 A0)
// at the junction and beyond it; before the frames show the split, the
// theory's B1. The split is the first frame after the front's arrival in
// which the particles around the junction stand level (no part of a pulse is
// on them) for three frames running, before an echo can be back.
enum class WaveEventKind {
  Start,            // frame 0: the pulse laid out at the right end, moving left
  AtJunction,       // the incoming front has reached the junction
  Split,            // the parts have come apart: their kinds and sizes
  NearLeftEnd,      // the transmitted part's front near the left end
  BackFromLeftEnd,  // ... and coming back from it, upright or inverted
  NearHeldEnd,      // the reflected part's front near the held bar
  BackFromHeldEnd,  // ... and coming back from it, upright or inverted
  Overlap,          // an echo is back at the junction: the parts overlap from here
};

struct WaveEvent {
  WaveEventKind kind = WaveEventKind::Start;
  int frame = 0;     // the frame it names
  int known = 0;     // the frame by which the frames have told it: frame + kConfirmFrames
  int particle = 0;  // where its front crossed half its level
  // Start: 1; Split: the transmitted part, B1/A0; the ends: the part's size.
  double share = 0.0;
  double reflected = 0.0;  // Split: A1/A0
  bool upright = true;     // the ends: whether the part comes back with its sign
  // Overlap: whether the parts had come apart before the echo was back (no:
  // an echo was back before the pulse had passed the junction).
  bool apart = true;
};

// An event is told once the frames after it have confirmed it: a front must
// stay past its level, a level must hold, for this many frames.
inline constexpr int kConfirmFrames = 2;

// The particles the events are read at: the last of the left medium (the
// front there has crossed the junction), and a few particles from each end,
// where a part's level still shows before its reflection comes back over it.
inline constexpr int kJunctionParticle = kLastOfMedium1;
inline constexpr int kNearLeftEnd = 8;
inline constexpr int kNearHeldEnd = 54;
// A reflected part smaller than this share of A0 is not told.
inline constexpr double kLeastPart = 0.05;

// The events the rows 0..frames confirm, in the order of their frames; none
// without a pulse. The events of rows 0..r are those of any longer run of
// the same frames known by row r: stepping back and forth, or working them
// out again, never changes what was told. Once an echo is back at the
// junction only the overlap is told: what follows can no longer be told
// apart. No part is told nearing an end before the split is told.
std::vector<WaveEvent> TellEvents(const Chain& chain, int frames);

// A pulse on the chain in one frame, as a student would point at it: the
// particle at its largest stretch or compression, which way it runs, and the
// size of the step it makes in the displacement as it passes, as a share of
// A0 (the incoming pulse 1). Whether that step is the pulse's own or turned
// over follows from its springs and its way: a stretch running left, or a
// compression running right, moves the particles the way the pulse did.
struct WavePart {
  int particle = 0;
  bool movingLeft = true;
  bool stretch = true;  // its springs stretched, else compressed
  double share = 0.0;
  // At an end and turning back there (-1 the left end, 1 the held right
  // end, 0 on its way): neither its kind, its way nor its size is told, as
  // its springs and the end share its step until it has turned.
  int end = 0;
};

// The pulses in row `frame`, from the left end to the right; none where the
// chain is at rest (its springs all within a tenth of the starting pulse's
// stretch of their length, or what stands out makes a step under a tenth of
// A0: a ripple, which a small reflected part cannot be told apart from). A
// pulse is a run of springs stretched, or compressed, in one medium: where a
// stretch meets a compression, or a part meets the junction, two parts are
// told; two runs of the same kind, the same way, in one medium with only
// springs at rest between them (a ripple's dip), are one part. In row 0 the
// pulse is taken as moving left, as it will once released. A part is at the
// left end while its springs reach the end spring, or while a free end
// moves as only a pulse turning there moves it; at the held end while its
// springs reach the end and it runs right.
std::vector<WavePart> DescribeWave(const Chain& chain, int frame);

}  // namespace waves
