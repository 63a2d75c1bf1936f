#include "stage_stepper.h"

#include <cmath>

#include "chain_derivative.h"
#include "rkf_step.h"

// Wider vectors where the processor has them, chosen at run time. The
// arithmetic is element by element and never contracted, so every clone gives
// the same bits.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define WAVES_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WAVES_VECTOR_CLONES
#endif

namespace waves {
namespace {

using Lanes = StageStepper::Lanes;
constexpr int kSlots = StageStepper::kLaneSlots;
constexpr int kX = StageStepper::kLaneWidth;  // offset of the position lane
constexpr int kHeld = kHeldParticle;

// h times the derivative of every integrated component at state w.
inline void Derive(const double* __restrict coefficient, double spacing, bool fixedEnd,
                   const double* __restrict w, double h, double* __restrict k) {
  const double* x = w + kX;
  const double c0 = coefficient[0];
  const double a0 = c0 * ((x[1] - x[0]) - spacing);
  const double b0 = c0 * (x[0] - spacing);
  k[0] = h * (fixedEnd ? a0 - b0 : a0);
  for (int p = 1; p < kLastParticle; ++p) {
    const double c = coefficient[p];
    const double a = c * ((x[p + 1] - x[p]) - spacing);
    const double b = c * ((x[p] - x[p - 1]) - spacing);
    k[p] = h * (a - b);
  }
  k[kLastParticle] = h * 0.0;
  for (int p = 0; p < kHeld; ++p) k[kX + p] = h * w[p];
  k[kX + kHeld] = h * 0.0;
}

// One step from y, written back into y: each slot of the result needs only
// the same slot of y, so nothing is overwritten before it is read.
WAVES_VECTOR_CLONES
void FehlbergStep(const double* __restrict coefficient, double spacing, bool fixedEnd,
                  double* __restrict y, double h, double* __restrict k1, double* __restrict k2,
                  double* __restrict k3, double* __restrict k4, double* __restrict k5,
                  double* __restrict w) {
  using namespace rkf;
  Derive(coefficient, spacing, fixedEnd, y, h, k1);
  for (int i = 0; i < kSlots; ++i) w[i] = k1[i] / 4.0 + y[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k2);
  for (int i = 0; i < kSlots; ++i) w[i] = (k2[i] * 3.0 + k1[i]) * kB3 + y[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k3);
  for (int i = 0; i < kSlots; ++i) w[i] = kB41 * k1[i] + y[i] - kB42 * k2[i] + kB43 * k3[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k4);
  for (int i = 0; i < kSlots; ++i)
    w[i] = kB51 * k1[i] + y[i] - k2[i] * 8.0 + kB53 * k3[i] - kB54 * k4[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k5);
  for (int i = 0; i < kSlots; ++i)
    y[i] = kW1 * k1[i] + y[i] + kW3 * k3[i] + kW4 * k4[i] - k5[i] / 5.0;
}

// The same with a drive, damping or an open end, in the operations and order
// of the per-component definition's driven equations.
struct Extras {
  double damping = 0.0;
  double open = 0.0;  // the end's damper per unit mass; 0 without an open end
  bool driven = false;
};

inline void DeriveDriven(const double* __restrict coefficient, double spacing, bool fixedEnd,
                         const Extras& e, double held, const double* __restrict w, double h,
                         double* __restrict k) {
  const double* x = w + kX;
  // Held in registers: read through the reference, the stores to k could
  // alias them, and the loop would load them again at every particle.
  const double damping = e.damping;
  const double open = e.open;
  const double c0 = coefficient[0];
  const double a0 = c0 * ((x[1] - x[0]) - spacing);
  const double b0 = c0 * (x[0] - spacing);
  double force = fixedEnd ? a0 - b0 : a0;
  if (!fixedEnd && open != 0.0) force = force - open * w[0];
  k[0] = h * (force - damping * w[0]);
  // Every particle up to 57 in one loop; 58, beside the held one, apart.
  for (int p = 1; p < kHeld - 1; ++p) {
    const double c = coefficient[p];
    const double a = c * ((x[p + 1] - x[p]) - spacing);
    const double b = c * ((x[p] - x[p - 1]) - spacing);
    k[p] = h * ((a - b) - damping * w[p]);
  }
  {
    constexpr int p = kHeld - 1;
    const double c = coefficient[p];
    const double a = c * (((e.driven ? held : x[kHeld]) - x[p]) - spacing);
    const double b = c * ((x[p] - x[p - 1]) - spacing);
    k[p] = h * ((a - b) - damping * w[p]);
  }
  k[kHeld] = h * 0.0;
  k[kLastParticle] = h * 0.0;
  for (int p = 0; p < kHeld; ++p) k[kX + p] = h * w[p];
  k[kX + kHeld] = h * 0.0;
}

WAVES_VECTOR_CLONES
void FehlbergStepDriven(const Chain& chain, const double* __restrict coefficient, double spacing,
                        bool fixedEnd, const Extras& e, double* __restrict y, double t, double h,
                        double* __restrict k1, double* __restrict k2, double* __restrict k3,
                        double* __restrict k4, double* __restrict k5, double* __restrict w) {
  using namespace rkf;
  const auto held = [&](double at) { return e.driven ? HeldPosition(chain, at) : 0.0; };
  // The five stages' drive first, side by side: each sine is a long chain of
  // dependent operations, and apart from one another the processor works on
  // them at once (the same operations, the same bits).
  const double h1 = held(t), h2 = held(h / 4.0 + t), h3 = held(kT3 * h + t), h4 = held(kT4 * h + t),
               h5 = held(h + t);
  DeriveDriven(coefficient, spacing, fixedEnd, e, h1, y, h, k1);
  for (int i = 0; i < kSlots; ++i) w[i] = k1[i] / 4.0 + y[i];
  DeriveDriven(coefficient, spacing, fixedEnd, e, h2, w, h, k2);
  for (int i = 0; i < kSlots; ++i) w[i] = (k2[i] * 3.0 + k1[i]) * kB3 + y[i];
  DeriveDriven(coefficient, spacing, fixedEnd, e, h3, w, h, k3);
  for (int i = 0; i < kSlots; ++i) w[i] = kB41 * k1[i] + y[i] - kB42 * k2[i] + kB43 * k3[i];
  DeriveDriven(coefficient, spacing, fixedEnd, e, h4, w, h, k4);
  for (int i = 0; i < kSlots; ++i)
    w[i] = kB51 * k1[i] + y[i] - k2[i] * 8.0 + kB53 * k3[i] - kB54 * k4[i];
  DeriveDriven(coefficient, spacing, fixedEnd, e, h5, w, h, k5);
  for (int i = 0; i < kSlots; ++i)
    y[i] = kW1 * k1[i] + y[i] + kW3 * k3[i] + kW4 * k4[i] - k5[i] / 5.0;
}

}  // namespace

StageStepper::StageStepper(const Chain& chain)
    : chain_(chain), spacing_(chain.spacing), fixedEnd_(chain.fixedEnd) {
  // The velocity of particle p is component 2p; the medium goes by component.
  for (int p = 0; p < kParticleCount; ++p) {
    coefficient_[p] = (2 * p < kFirstMedium2Component) ? chain.c1Eq : chain.c2Eq;
  }
}

void StageStepper::load(const StateArray& state) {
  for (int p = 0; p < kParticleCount; ++p) y_.d[p] = state[2 * p];
  for (int p = 0; p < kLastParticle; ++p) y_.d[kX + p] = state[2 * p + 1];
}

void StageStepper::step(double t, double h) {
  Stages& s = stages_;
  if (!chain_.plain()) {
    Extras e;
    e.damping = chain_.damping;
    e.open = chain_.openEnd ? std::sqrt(coefficient_[0]) : 0.0;
    e.driven = chain_.heldMoves();
    FehlbergStepDriven(chain_, coefficient_, spacing_, fixedEnd_, e, y_.d, t, h, s.k1.d, s.k2.d,
                       s.k3.d, s.k4.d, s.k5.d, s.w.d);
    return;
  }
  FehlbergStep(coefficient_, spacing_, fixedEnd_, y_.d, h, s.k1.d, s.k2.d, s.k3.d, s.k4.d, s.k5.d,
               s.w.d);
}

void StageStepper::finish(double t, double h) {
  // The held particle where the drive or the hand has it at the frame's end.
  // Within the frame its slots feed nothing (the stages take its own place).
  if (!chain_.heldMoves()) return;
  y_.d[kX + kHeld] = HeldPositionAtEnd(chain_, t + h);
  y_.d[kHeld] = HeldVelocityAtEnd(chain_, t + h);
}

void StageStepper::store(StateArray& state) const {
  for (int p = 0; p < kParticleCount; ++p) state[2 * p] = y_.d[p];
  for (int p = 0; p < kLastParticle; ++p) state[2 * p + 1] = y_.d[kX + p];
}

}  // namespace waves
