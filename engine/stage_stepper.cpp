#include "stage_stepper.h"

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

}  // namespace

StageStepper::StageStepper(const Chain& chain)
    : spacing_(chain.spacing), fixedEnd_(chain.fixedEnd) {
  // The velocity of particle p is component 2p; the medium goes by component.
  for (int p = 0; p < kParticleCount; ++p) {
    coefficient_[p] = (2 * p < kFirstMedium2Component) ? chain.c1Eq : chain.c2Eq;
  }
}

void StageStepper::load(const StateArray& state) {
  for (int p = 0; p < kParticleCount; ++p) y_.d[p] = state[2 * p];
  for (int p = 0; p < kLastParticle; ++p) y_.d[kX + p] = state[2 * p + 1];
}

void StageStepper::step(double h) {
  Stages& s = stages_;
  FehlbergStep(coefficient_, spacing_, fixedEnd_, y_.d, h, s.k1.d, s.k2.d, s.k3.d, s.k4.d, s.k5.d,
               s.w.d);
}

void StageStepper::store(StateArray& state) const {
  for (int p = 0; p < kParticleCount; ++p) state[2 * p] = y_.d[p];
  for (int p = 0; p < kLastParticle; ++p) state[2 * p + 1] = y_.d[kX + p];
}

}  // namespace waves
