#include "trace_run.h"

#include "chain_setup.h"
#include "fixed_controls.h"
#include "frame_advance.h"
#include "pulse.h"

namespace waves {

void RunTrace(const TraceOptions& options, Chain& chain) {
  FixedControls controls(options.c1, options.c2, options.amplitude);
  EnterChain(chain, options.c1, options.c2);
  chain.fixedEnd = options.fixedEnd;
  ResetPulse(chain, controls);
  for (int frame = 0; frame < options.frames; ++frame) AdvanceFrame(chain, controls);
}

void WriteTraceCsv(const TraceOptions& options, const Chain& chain, std::FILE* out) {
  std::fputs("frame,particle,position,velocity\n", out);
  for (int f = 0; f <= options.frames; ++f) {
    for (int p = 0; p < kParticleCount; ++p) {
      std::fprintf(out, "%d,%d,%.17g,%.17g\n", f, p, chain.positionHistory(f, p),
                   chain.velocityHistory(f, p));
    }
  }
}

}  // namespace waves
