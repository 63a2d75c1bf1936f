#pragma once

#include <cstdint>

#include "chain.h"

namespace waves {

// Fehlberg's fourth-order step of length h for components 0..n-1 of y, one
// ChainDerivative call per component per stage. This is the definition of the
// integration; the frame advance's fast path must match it bit for bit.
// Slots from n up in yOut keep their contents. n is limited to the 121
// integrated components.
void RkfStep(const Chain& chain, double t, const StateArray& y, double h, StateArray& yOut,
             std::int16_t n);

// The Fehlberg coefficients, each the quotient of its two integers.
namespace rkf {
inline constexpr double kB3 = 3.0 / 32.0;
inline constexpr double kT3 = 3.0 / 8.0;
inline constexpr double kB41 = 1932.0 / 2197.0;
inline constexpr double kB42 = 7200.0 / 2197.0;
inline constexpr double kB43 = 7296.0 / 2197.0;
inline constexpr double kT4 = 12.0 / 13.0;
inline constexpr double kB51 = 439.0 / 216.0;
inline constexpr double kB53 = 3680.0 / 513.0;
inline constexpr double kB54 = 845.0 / 4104.0;
inline constexpr double kW1 = 25.0 / 216.0;
inline constexpr double kW3 = 1408.0 / 2565.0;
inline constexpr double kW4 = 2197.0 / 4104.0;
}  // namespace rkf

}  // namespace waves
