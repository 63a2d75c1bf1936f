#include "chain_derivative.h"

#include <cmath>
#include <numbers>

namespace waves {
namespace {

// The drive's angular frequency per frame of model time.
double Omega(const Chain& chain) { return 2.0 * std::numbers::pi * chain.driveFrequency / 60.0; }

// sin(2π × cycles) from additions and multiplications alone, in a fixed
// order: the same bits in the page as on the desktop, whose libraries' sines
// differ in the last bit. The cycles are folded to a quarter either side of
// zero (exactly), and the Taylor series to its 21st power is then within a
// rounding of the sine.
double SineOfCycles(double cycles) {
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
double Cycles(const Chain& chain, double t) { return chain.driveFrequency * t / 60.0; }

// The equations with a drive, damping or an open end. Kept apart from the
// design's, so that a plain chain's frames stay bit-identical.
double DrivenDerivative(const Chain& chain, double t, const StateArray& y, std::int16_t i) {
  const int n = chain.lastParticle;
  const double c = (i < kFirstMedium2Component) ? chain.c1Eq : chain.c2Eq;
  const double spacing = chain.spacing;
  // The held particle moves only as the drive moves it.
  if (i >= 2 * kHeldParticle || n != kLastParticle) return 0.0;
  if (i % 2 == 1) return y[i - 1];
  const int p = i / 2;
  // Particle 59 stands where the drive has it, or where it was laid out.
  const bool driven = chain.driveAmplitude != 0.0;
  const auto x = [&](int q) {
    return q == kHeldParticle && driven ? DrivenPosition(chain, t) : y[2 * q + 1];
  };
  const double a = c * ((x(p + 1) - x(p)) - spacing);
  double force;
  if (p == 0) {
    const double b = c * (x(0) - spacing);
    force = chain.fixedEnd ? a - b : a;
    if (!chain.fixedEnd && chain.openEnd) force = force - std::sqrt(c) * y[0];
  } else {
    const double b = c * ((x(p) - x(p - 1)) - spacing);
    force = a - b;
  }
  return force - chain.damping * y[i];
}

}  // namespace

double DrivenPosition(const Chain& chain, double t) {
  return 60.0 * chain.spacing + chain.driveAmplitude * SineOfCycles(Cycles(chain, t));
}

double DrivenVelocity(const Chain& chain, double t) {
  return chain.driveAmplitude * Omega(chain) * SineOfCycles(Cycles(chain, t) + 0.25);
}

double ChainDerivative(const Chain& chain, double t, const StateArray& y, std::int16_t i) {
  if (!chain.plain()) return DrivenDerivative(chain, t, y, i);
  const int n = chain.lastParticle;
  // The medium is picked by component index, so both springs of a particle
  // use that particle's coefficient.
  const double c = (i < kFirstMedium2Component) ? chain.c1Eq : chain.c2Eq;
  const double spacing = chain.spacing;

  if (i == 0) {
    const double d1 = y[3] - y[1];
    const double d2 = y[1];
    const double a = c * (d1 - spacing);
    const double b = c * (d2 - spacing);
    return chain.fixedEnd ? a - b : a;
  }
  if (i == 1) return y[0];
  if (i == 2 * n - 1) return 0.0;  // the right end of the moving chain is held
  if (i == 2 * n) return 0.0;
  if (i % 2 == 0) {
    const double d1 = y[i + 3] - y[i + 1];
    const double d2 = y[i + 1] - y[i - 1];
    const double a = c * (d1 - spacing);
    const double b = c * (d2 - spacing);
    return a - b;
  }
  return y[i - 1];
}

}  // namespace waves
