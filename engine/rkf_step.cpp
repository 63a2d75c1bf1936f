/*
 * Advances a state by one step through five derivative stages, each taken at a trial state built
 * in w from y and the earlier stages, then adds their weighted sum to y.
 */
#include "rkf_step.h"

#include <algorithm>

#include "chain_derivative.h"

namespace waves {

void RkfStep(const Chain& chain, double t, const StateArray& y, double h, StateArray& yOut,
             std::int16_t n) {
  using namespace rkf;
  if (n < 1) return;
  n = std::min(n, kIntegratedComponents);

  // Fresh, zeroed working arrays each call: the slots from n up stay 0, and
  // the derivative of component 118 reads w(121).
  StateArray k1{}, k2{}, k3{}, k4{}, k5{}, w{};

  for (int i = 0; i < n; ++i) w[i] = y[i];
  // A component's derivative reads other slots of w, so w must be complete before this loop and
  // unchanged during it.
  for (std::int16_t i = 0; i < n; ++i) k1[i] = h * ChainDerivative(chain, t, w, i);
  for (int i = 0; i < n; ++i) w[i] = k1[i] / 4.0 + y[i];
  for (std::int16_t i = 0; i < n; ++i) k2[i] = h * ChainDerivative(chain, h / 4.0 + t, w, i);
  for (int i = 0; i < n; ++i) w[i] = (k2[i] * 3.0 + k1[i]) * kB3 + y[i];
  for (std::int16_t i = 0; i < n; ++i) k3[i] = h * ChainDerivative(chain, kT3 * h + t, w, i);
  for (int i = 0; i < n; ++i) w[i] = kB41 * k1[i] + y[i] - kB42 * k2[i] + kB43 * k3[i];
  for (std::int16_t i = 0; i < n; ++i) k4[i] = h * ChainDerivative(chain, kT4 * h + t, w, i);
  for (int i = 0; i < n; ++i)
    w[i] = kB51 * k1[i] + y[i] - k2[i] * 8.0 + kB53 * k3[i] - kB54 * k4[i];
  for (std::int16_t i = 0; i < n; ++i) k5[i] = h * ChainDerivative(chain, h + t, w, i);
  // k2 carries no weight; the others, with -1/5 for k5, sum to 1. Each slot reads only its own y,
  // so yOut may be y itself.
  for (int i = 0; i < n; ++i)
    yOut[i] = kW1 * k1[i] + y[i] + kW3 * k3[i] + kW4 * k4[i] - k5[i] / 5.0;
}

}  // namespace waves
