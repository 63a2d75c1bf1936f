#pragma once

#include <cstdint>

#include "chain.h"

namespace waves {

// What a run depends on besides its pulse's amplitude.
struct RunSettings {
  double spacing = 0.0;  // 0: no chain to run
  float c1Eq = 0.0F;
  float c2Eq = 0.0F;
  bool fixedEnd = true;
  int timerInterval = 1;
  // A wave's drive, the damping and an open end (none: the design's chain).
  double driveAmplitude = 0.0;
  double driveFrequency = 0.0;
  double damping = 0.0;
  bool openEnd = false;
  int pulseWidth = kDesignPulseWidth;
  // The student's hand moves particle 59: a run that cannot be computed ahead.
  bool hand = false;
  friend bool operator==(const RunSettings&, const RunSettings&) = default;
};

// The run a chain makes from a pulse laid out now: its spacing, the
// coefficients in its equations (before its first start, the ones it was
// entered with, which START takes) and its end.
RunSettings NextRunOf(const Chain& chain, int timerInterval);

// How far a whole run's curves reach, in the chain's length units: the
// largest displacement from rest of any particle up to the held one, and the
// largest stretch of any spring between them (the wall's too with a fixed
// end), over every frame of the history; and the largest energy a particle
// holds with the spring to its left (as the energy books count them).
struct RunReach {
  double displacement = 0.0;
  double stretch = 0.0;
  double energy = 0.0;
};

// The run from a pulse of `amplitude`, computed on a chain of its own (the
// run on the screen is untouched); nothing where there is no chain to run,
// or where the hand makes the run.
RunReach ReachOfRun(const RunSettings& run, std::int16_t amplitude);

}  // namespace waves
