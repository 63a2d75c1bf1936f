#pragma once

#include "trace_options.h"

namespace waves {

// A run as chain-trace takes it, particle 59 driven at `hundredths` of a
// hertz (0: the pulse) with `damping` thousandths a frame: what the wave's
// tests set up again and again.
inline TraceOptions WaveOptions(int c1, int c2, int hundredths, bool fixedEnd, bool openEnd,
                                int damping, int frames, int amplitude = 5) {
  TraceOptions o;
  o.c1 = c1;
  o.c2 = c2;
  o.amplitude = amplitude;
  o.fixedEnd = fixedEnd;
  o.openEnd = openEnd;
  o.frequency = hundredths;
  o.damping = damping;
  o.frames = frames;
  return o;
}

}  // namespace waves
