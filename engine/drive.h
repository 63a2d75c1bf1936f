#pragma once

#include <cmath>
#include <numbers>

#include "chain.h"

namespace waves {

// The drive of particle 59, inline: the integrator's stepper evaluates it at
// each stage, and a call into another file for each was a sixth of a driven
// frame. The same operations in the same order wherever they are compiled.

// The drive's angular frequency per frame of model time.
inline double Omega(const Chain& chain) {
  return 2.0 * std::numbers::pi * chain.driveFrequency / 60.0;
}

// sin(2π × cycles) from additions and multiplications alone, in a fixed
// order: the same bits in the page as on the desktop, whose libraries' sines
// differ in the last bit. The cycles are folded to a quarter either side of
// zero (exactly), and the Taylor series to its 21st power is then within a
// rounding of the sine.
inline double SineOfCycles(double cycles) {
  double x = cycles - std::floor(cycles + 0.5);
  if (x > 0.25) {
    x = 0.5 - x;
  } else if (x < -0.25) {
    x = -0.5 - x;
  }
  const double a = 2.0 * std::numbers::pi * x;
  const double a2 = a * a;
  // (−1)^k / (2k + 1)! for k = 10 down to 1.
  constexpr double kTerms[] = {1.0 / 51090942171709440000.0,
                               -1.0 / 121645100408832000.0,
                               1.0 / 355687428096000.0,
                               -1.0 / 1307674368000.0,
                               1.0 / 6227020800.0,
                               -1.0 / 39916800.0,
                               1.0 / 362880.0,
                               -1.0 / 5040.0,
                               1.0 / 120.0,
                               -1.0 / 6.0};
  double sum = 0.0;
  for (const double term : kTerms) sum = (sum + term) * a2;
  return (sum + 1.0) * a;
}

// The drive's phase, in cycles, at model time t.
inline double Cycles(const Chain& chain, double t) { return chain.driveFrequency * t / 60.0; }

// Where the drive has particle 59 at model time t, and how fast it moves it.
inline double DrivenPosition(const Chain& chain, double t) {
  return 60.0 * chain.spacing + chain.driveAmplitude * SineOfCycles(Cycles(chain, t));
}

inline double DrivenVelocity(const Chain& chain, double t) {
  return chain.driveAmplitude * Omega(chain) * SineOfCycles(Cycles(chain, t) + 0.25);
}

// Where particle 59 is at model time t within the frame being computed, in
// the hand or driven; and at the frame's end. A hand's frame ends exactly
// where its path has it, so that a frame computed again (after a step back)
// meets the same place bit for bit.
inline double HeldPosition(const Chain& chain, double t) {
  if (!chain.handHeld) return DrivenPosition(chain, t);
  const Chain::HandStretch& s = chain.hand;
  return s.from + (s.to - s.from) * ((t - s.start) / s.span);
}

inline double HeldPositionAtEnd(const Chain& chain, double end) {
  return chain.handHeld ? chain.hand.to : DrivenPosition(chain, end);
}

inline double HeldVelocityAtEnd(const Chain& chain, double end) {
  return chain.handHeld ? (chain.hand.to - chain.hand.from) / chain.hand.span
                        : DrivenVelocity(chain, end);
}

}  // namespace waves
