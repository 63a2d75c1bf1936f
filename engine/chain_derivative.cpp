#include "chain_derivative.h"

namespace waves {

double ChainDerivative(const Chain& chain, double /*t*/, const StateArray& y, std::int16_t i) {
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
