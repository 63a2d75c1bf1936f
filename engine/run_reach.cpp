#include "run_reach.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "energy.h"
#include "fixed_controls.h"
#include "frame_advance.h"
#include "pulse.h"

namespace waves {

RunSettings NextRunOf(const Chain& chain, int timerInterval) {
  if (!chain.isSetUp()) return {};
  // A chain entered but never started has no coefficients in its equations
  // yet: START takes the ones it was entered with.
  const bool started = chain.c1Eq != 0.0F || chain.c2Eq != 0.0F;
  return {chain.spacing,
          started ? chain.c1Eq : chain.c1,
          started ? chain.c2Eq : chain.c2,
          chain.fixedEnd,
          timerInterval,
          chain.driveAmplitude,
          chain.driveFrequency,
          chain.damping,
          chain.openEnd,         chain.pulseWidth,     chain.handHeld};
}

RunReach ReachOfRun(const RunSettings& run, std::int16_t amplitude) {
  RunReach reach;
  if (!(run.spacing > 0.0) || run.hand) return reach;
  const auto chain = std::make_unique<Chain>();
  chain->lastParticle = kLastParticle;
  chain->spacing = run.spacing;
  chain->c1Eq = run.c1Eq;
  chain->c2Eq = run.c2Eq;
  chain->fixedEnd = run.fixedEnd;
  chain->driveAmplitude = run.driveAmplitude;
  chain->driveFrequency = run.driveFrequency;
  chain->damping = run.damping;
  chain->openEnd = run.openEnd;
  chain->pulseWidth = run.pulseWidth;
  // A wave starts from a chain at rest.
  if (run.driveAmplitude != 0.0) amplitude = 0;
  // The scroll values are not read: the run's settings are given.
  FixedControls window(0, 0, amplitude, run.timerInterval);
  LayOutPulse(*chain, window, amplitude);
  chain->clock = 0;
  // Frames 1..3500, then no more: the next advance would start again.
  for (int frame = 1; frame <= kLastFrame; ++frame) AdvanceFrame(*chain, window);

  const double spacing = chain->spacing;
  for (int f = 0; f <= kLastFrame; ++f) {
    const double* x = chain->positionHistory.row(f);
    if (chain->fixedEnd) reach.stretch = std::max(reach.stretch, std::fabs(x[0] - spacing));
    for (int k = 0; k <= kHeldParticle; ++k) {
      reach.displacement = std::max(reach.displacement, std::fabs(x[k] - (k + 1) * spacing));
      if (k < kHeldParticle)
        reach.stretch = std::max(reach.stretch, std::fabs(x[k + 1] - x[k] - spacing));
      reach.energy = std::max(reach.energy, EnergyOfParticle(*chain, f, k).total());
    }
  }
  return reach;
}

}  // namespace waves
