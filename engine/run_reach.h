#pragma once

#include <cstdint>

#include "chain.h"

namespace waves {

// How far a whole run's curves reach, in the chain's length units: the
// largest displacement from rest of any particle up to the held one, and the
// largest stretch of any spring between them (the wall's too with a fixed
// end), over every frame of the history.
struct RunReach {
  double displacement = 0.0;
  double stretch = 0.0;
};

// The run that `like` would make from a pulse of `amplitude`: its spacing,
// coefficients in the equations (the entered ones before its first start)
// and end, at the timer interval given. It is
// computed on a chain of its own, so the run on the screen is untouched;
// nothing for a chain that is not set up.
RunReach ReachOfRun(const Chain& like, std::int16_t amplitude, int timerInterval);

}  // namespace waves
