#pragma once

#include <cstdint>

#include "chain.h"

namespace waves {

// Time derivative of component i of state y: unit masses joined by springs of
// rest length `spacing`, stiffness chosen per particle by the medium, a wall
// spring at 0 on the left when the end is fixed, particle 59 held in place.
// t is accepted for the integrator's sake; the equations do not depend on it.
double ChainDerivative(const Chain& chain, double t, const StateArray& y, std::int16_t i);

}  // namespace waves
