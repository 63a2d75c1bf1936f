#pragma once

#include <cstdint>

#include "chain.h"
#include "drive.h"

namespace waves {

// Time derivative of component i of state y: unit masses joined by springs of
// rest length `spacing`, stiffness chosen per particle by the medium, a wall
// spring at 0 on the left when the end is fixed, particle 59 held in place.
// t is accepted for the integrator's sake; the design's equations do not
// depend on it. A driven chain's particle 59 stands where the drive has it at
// t; damping and an open end add their terms (Chain).
double ChainDerivative(const Chain& chain, double t, const StateArray& y, std::int16_t i);

// Where the drive has particle 59 at model time t, and how fast it moves it:
// DrivenPosition and DrivenVelocity (drive.h).

}  // namespace waves
