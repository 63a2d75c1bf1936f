#include "chain_derivative.h"

#include <cmath>
#include <numbers>

namespace waves {
namespace {

// The equations with a drive, damping or an open end. Kept apart from the
// design's, so that a plain chain's frames stay bit-identical.
double DrivenDerivative(const Chain& chain, double t, const StateArray& y, std::int16_t i) {
  const int n = chain.lastParticle;
  const double c = (i < kFirstMedium2Component) ? chain.c1Eq : chain.c2Eq;
  const double spacing = chain.spacing;
  // The held particle moves only as the drive or the hand moves it.
  if (i >= 2 * kHeldParticle || n != kLastParticle) return 0.0;
  if (i % 2 == 1) return y[i - 1];
  const int p = i / 2;
  // Particle 59 stands where the drive or the hand has it, or where it was
  // laid out.
  const bool driven = chain.heldMoves();
  const auto x = [&](int q) {
    return q == kHeldParticle && driven ? HeldPosition(chain, t) : y[2 * q + 1];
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
