#include "trace_run.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chain_setup.h"
#include "energy.h"
#include "fixed_controls.h"
#include "frame_advance.h"
#include "measure.h"
#include "pulse.h"
#include "wave_measure.h"

namespace waves {

void RunTrace(const TraceOptions& options, Chain& chain,
              const std::function<void(int frame, Chain& chain)>& beforeFrame) {
  FixedControls controls(options.c1, options.c2, options.amplitude);
  EnterChain(chain, options.c1, options.c2);
  chain.fixedEnd = options.fixedEnd;
  chain.openEnd = options.openEnd;
  chain.damping = options.damping / 1000.0;
  chain.pulseWidth = options.width;
  const std::vector<double>& hand = options.hand.values;
  if (!hand.empty()) {
    // The hand's run starts from a chain at rest; before each frame the
    // hand's place at its end goes into the history, as the program puts it.
    FixedControls rest(options.c1, options.c2, 0);
    ResetPulse(chain, rest);
    chain.handHeld = true;
  } else if (options.frequency > 0) {
    // A wave from a chain at rest: the drive's amplitude is the step the
    // pulse of that amplitude would make.
    FixedControls rest(options.c1, options.c2, 0);
    ResetPulse(chain, rest);
    chain.driveAmplitude = 5.0 * options.amplitude * chain.spacing / 9.0;
    chain.driveFrequency = options.frequency / 100.0;
  } else {
    ResetPulse(chain, controls);
  }
  // Displacements are from particle 59's place at rest, as it was laid out.
  const double rest = chain.positionHistory(0, kHeldParticle);
  for (int frame = 0; frame < options.frames; ++frame) {
    if (!hand.empty()) {
      const double v = hand[std::min(static_cast<std::size_t>(frame) + 1, hand.size() - 1)];
      chain.positionHistory(frame + 1, kHeldParticle) = options.hand.places ? v : rest + v;
    }
    if (beforeFrame) beforeFrame(frame, chain);
    AdvanceFrame(chain, controls);
  }
}

void WriteTraceCsv(const TraceOptions& options, const Chain& chain, std::FILE* out) {
  std::fputs("frame,particle,position,velocity\n", out);
  for (int f = 0; f <= options.frames; ++f) {
    for (int p = 0; p < kParticleCount; ++p) {
      // The held particle does not move. The engine goes on integrating its
      // velocity slot (its arithmetic is kept bit for bit), but that number
      // is no velocity of anything: the data says 0. A driven particle 59
      // (or the hand's) moves as the drive moves it, and its slot holds the
      // drive's velocity.
      const bool held = p == kHeldParticle && !chain.heldMoves();
      const double velocity = held ? 0.0 : chain.velocityHistory(f, p);
      std::fprintf(out, "%d,%d,%.17g,%.17g\n", f, p, chain.positionHistory(f, p), velocity);
    }
  }
}

void WriteEnergyCsv(const TraceOptions& options, const Chain& chain, std::FILE* out) {
  std::fputs("frame,kinetic1,spring1,kinetic2,spring2,total\n", out);
  for (int f = 0; f <= options.frames; ++f) {
    const EnergyBooks b = EnergyAt(chain, f);
    std::fprintf(out, "%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", f, b.kinetic1, b.spring1, b.kinetic2,
                 b.spring2, b.total());
  }
}

namespace {

// Three decimals, and no minus sign on a value that shows as zero.
std::string Three(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  const std::string s = text;
  return s == "-0.000" ? "0.000" : s;
}

}  // namespace

void WriteWaveMeasurement(const Chain& chain, int frames, std::FILE* out) {
  const double hertz = chain.driveFrequency;
  std::fprintf(out, "wave %.2f Hz, the same in both media\n", hertz);
  for (const int medium : {1, 2}) {
    const MediumTheory theory = TheoryOfMedium(medium == 1 ? chain.c1Eq : chain.c2Eq, hertz);
    std::fprintf(out, "medium %d: highest %.2f Hz; ", medium, theory.highestHz);
    if (!theory.carries) {
      std::fprintf(out,
                   "cannot carry %.2f Hz: each particle shivers %s of the one before "
                   "(measured), %s (theory)\n",
                   hertz, Three(MeasureShiverRatio(chain, frames, medium)).c_str(),
                   Three(theory.shiverRatio).c_str());
      continue;
    }
    const MeasuredWavelength measured = MeasureWavelength(chain, frames, medium);
    const std::string shown =
        measured.measured ? Three(measured.wavelength) + " measured" : "not measurable";
    std::fprintf(out,
                 "wavelength %s, %s chain, %s continuum particles; "
                 "lambda*f %s, sqrt c %s particles per frame\n",
                 shown.c_str(), Three(theory.wavelength).c_str(),
                 Three(theory.continuumWavelength).c_str(), Three(theory.speed).c_str(),
                 Three(std::sqrt(theory.c)).c_str());
  }
  const std::vector<double> resonances = Resonances(chain, 5);
  if (resonances.empty() && !TheoryOfMedium(chain.c1Eq, hertz).carries) {
    std::fprintf(out, "open end: nothing of %.2f Hz reaches it; no resonances listed\n", hertz);
  } else if (resonances.empty()) {
    std::fprintf(out, "open end: sends back %s of the amplitude at %.2f Hz; no resonances listed\n",
                 Three(OpenEndReflection(chain.c1Eq, hertz)).c_str(), hertz);
  } else {
    std::fprintf(out, "resonances (particle 59 held):");
    for (const double r : resonances) std::fprintf(out, " %.4f", r);
    std::fprintf(out, " Hz\n");
  }
  const EnergyFlows flows = EnergyFlowsUpTo(chain, frames);
  const double gained = EnergyAt(chain, frames).total() - EnergyAt(chain, 0).total();
  std::fprintf(out,
               "energy over frames 0-%d: drive gave %.6g, damping took %.6g, open end took "
               "%.6g; the books gained %.6g\n",
               frames, flows.given, flows.damped, flows.opened, gained);
}

void WriteMeasurement(const Chain& chain, int frames, std::FILE* out) {
  const Measurement m = MeasureRun(chain, frames);
  std::fprintf(out, "predicted A1/A0 %s B1/A0 %s\n", Three(m.predicted.reflection).c_str(),
               Three(m.predicted.transmission).c_str());
  if (!m.final) {
    // What the window says at this frame: the level at the junction may still
    // change, so no number yet.
    std::fprintf(out, "measured: once the pulse has passed the junction (frame %d)\n", frames);
  } else if (m.ratios.measured) {
    std::fprintf(out, "measured A1/A0 %s B1/A0 %s (frames %d-%d)\n",
                 Three(m.ratios.reflection).c_str(), Three(m.ratios.transmission).c_str(),
                 m.ratios.firstFrame, m.ratios.lastFrame);
    std::fprintf(out, "measured stretch reflected %s transmitted %s; continuum %s %s\n",
                 Three(m.ratios.stretchReflection).c_str(),
                 Three(m.ratios.stretchTransmission).c_str(),
                 Three(m.predicted.stretchReflection).c_str(),
                 Three(m.predicted.stretchTransmission).c_str());
  } else {
    std::fprintf(out, "measured: not measurable (%s)\n", m.ratios.why.c_str());
  }
  if (m.speeds.measured) {
    std::fprintf(out, "measured speed c1 %s c2 %s particles per frame; predicted %s %s\n",
                 Three(m.speeds.speed1).c_str(), Three(m.speeds.speed2).c_str(),
                 Three(m.predicted.speed1).c_str(), Three(m.predicted.speed2).c_str());
  } else if (!m.final) {
    std::fprintf(out, "measured speed: once the pulse has passed the junction (frame %d)\n",
                 frames);
  } else {
    std::fprintf(out, "measured speed: not measurable (%s)\n", m.speeds.why.c_str());
  }
  const EnergyShares e = MeasureEnergyShares(chain, m);
  if (!e.final) {
    std::fprintf(out, "energy: once the pulse has passed the junction (frame %d)", frames);
  } else if (e.measured) {
    std::fprintf(out, "energy medium 1 %s medium 2 %s (frame %d); continuum %s %s",
                 Three(e.transmitted).c_str(), Three(e.reflected).c_str(), e.frame,
                 Three(e.theoryTransmitted).c_str(), Three(e.theoryReflected).c_str());
  } else {
    std::fprintf(out, "energy: not measurable (%s)", e.why.c_str());
  }
  std::fprintf(out, "; total kept to %.1e of itself over %d frames\n", EnergyDrift(chain, frames),
               frames);
}

}  // namespace waves
