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
constexpr int kHeld = kLastParticle - 1;      // particle 59, the held right end

// h times the derivative of every integrated component at state w.
inline void Derive(const double* coefficient, double spacing, bool fixedEnd, const Lanes& w,
                   double h, Lanes& k) {
  const double* x = w.d + kX;
  const double c0 = coefficient[0];
  const double a0 = c0 * ((x[1] - x[0]) - spacing);
  const double b0 = c0 * (x[0] - spacing);
  k.d[0] = h * (fixedEnd ? a0 - b0 : a0);
  for (int p = 1; p < kLastParticle; ++p) {
    const double c = coefficient[p];
    const double a = c * ((x[p + 1] - x[p]) - spacing);
    const double b = c * ((x[p] - x[p - 1]) - spacing);
    k.d[p] = h * (a - b);
  }
  k.d[kLastParticle] = h * 0.0;
  for (int p = 0; p < kHeld; ++p) k.d[kX + p] = h * w.d[p];
  k.d[kX + kHeld] = h * 0.0;
}

WAVES_VECTOR_CLONES
void FehlbergStep(const double* coefficient, double spacing, bool fixedEnd, const Lanes& y,
                  double h, Lanes& out, Lanes& k1, Lanes& k2, Lanes& k3, Lanes& k4, Lanes& k5,
                  Lanes& w) {
  using namespace rkf;
  for (int i = 0; i < kSlots; ++i) w.d[i] = y.d[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k1);
  for (int i = 0; i < kSlots; ++i) w.d[i] = k1.d[i] / 4.0 + y.d[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k2);
  for (int i = 0; i < kSlots; ++i) w.d[i] = (k2.d[i] * 3.0 + k1.d[i]) * kB3 + y.d[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k3);
  for (int i = 0; i < kSlots; ++i)
    w.d[i] = kB41 * k1.d[i] + y.d[i] - kB42 * k2.d[i] + kB43 * k3.d[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k4);
  for (int i = 0; i < kSlots; ++i)
    w.d[i] = kB51 * k1.d[i] + y.d[i] - k2.d[i] * 8.0 + kB53 * k3.d[i] - kB54 * k4.d[i];
  Derive(coefficient, spacing, fixedEnd, w, h, k5);
  for (int i = 0; i < kSlots; ++i)
    out.d[i] = kW1 * k1.d[i] + y.d[i] + kW3 * k3.d[i] + kW4 * k4.d[i] - k5.d[i] / 5.0;
}

}  // namespace

StageStepper::StageStepper(const Chain& chain)
    : spacing_(chain.spacing), fixedEnd_(chain.fixedEnd) {
  // The velocity of particle p is component 2p; components below 35 are medium 1.
  for (int p = 0; p < kParticleCount; ++p) coefficient_[p] = (2 * p < 35) ? chain.c1Eq : chain.c2Eq;
}

void StageStepper::load(const StateArray& state) {
  for (int p = 0; p < kParticleCount; ++p) y_.d[p] = state[2 * p];
  for (int p = 0; p < kLastParticle; ++p) y_.d[kX + p] = state[2 * p + 1];
}

void StageStepper::step(double h) {
  Stages& s = stages_;
  FehlbergStep(coefficient_, spacing_, fixedEnd_, y_, h, out_, s.k1, s.k2, s.k3, s.k4, s.k5, s.w);
  y_ = out_;
}

void StageStepper::store(StateArray& state) const {
  for (int p = 0; p < kParticleCount; ++p) state[2 * p] = y_.d[p];
  for (int p = 0; p < kLastParticle; ++p) state[2 * p + 1] = y_.d[kX + p];
}

}  // namespace waves
