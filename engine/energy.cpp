/*
 * Works out energies from rows of the position and velocity history. EnergyOfParticle values one
 * particle and the spring to its left, EnergyAt sums these into books per medium, and the drift
 * and the shares are ratios of such sums. The chain is only read. MeasureEnergyShares needs a
 * Measurement taken from the same chain, because it reads the row that measurement names.
 */
#include "energy.h"

#include <algorithm>
#include <cmath>

#include "measure.h"

namespace waves {

EnergyBooks EnergyAt(const Chain& chain, int row) {
  EnergyBooks books;
  // Each particle with the spring to its left: the wall's goes with particle
  // 0 into medium 1, the junction's with particle 18 into medium 2.
  for (int k = 0; k <= kHeldParticle; ++k) {
    const ParticleEnergy e = EnergyOfParticle(chain, row, k);
    const bool first = k <= kLastOfMedium1;
    (first ? books.kinetic1 : books.kinetic2) += e.kinetic;
    (first ? books.spring1 : books.spring2) += e.leftSpring;
  }
  return books;
}

ParticleEnergy EnergyOfParticle(const Chain& chain, int row, int particle) {
  ParticleEnergy e;
  // The negated comparisons also refuse a NaN coefficient, and c is a divisor further down.
  if (!chain.isSetUp() || !(chain.c1Eq > 0.0F) || !(chain.c2Eq > 0.0F) || particle < 0 ||
      particle > kHeldParticle) {
    return e;
  }
  const double* x = chain.positionHistory.row(row);
  const double length = chain.spacing;
  if (particle != kHeldParticle) {
    const double c = particle <= kLastOfMedium1 ? chain.c1Eq : chain.c2Eq;
    const double v = chain.velocityHistory(row, particle);
    e.kinetic = 0.5 * ((1.0 / c) * (v * v));
  }
  // The wall stands at 0, so x[0] itself is the length of particle 0's spring.
  const double left = particle == 0 ? (chain.fixedEnd ? x[0] - length : 0.0)
                                    : (x[particle] - x[particle - 1]) - length;
  e.leftSpring = 0.5 * (left * left);
  return e;
}

double EnergyDrift(const Chain& chain, int frames) {
  // No pulse, no energy to keep: the layout's rounding leaves only noise.
  if (!chain.isSetUp() || !StepStandsOut(chain, IncomingStep(chain))) return 0.0;
  frames = std::clamp(frames, 0, kLastFrame);
  const double start = EnergyAt(chain, 0).total();
  if (!(start > 0.0)) return 0.0;
  double largest = 0.0;
  for (int f = 1; f <= frames; ++f) {
    // Gain and loss both count: a start of 2 with totals 2.01 and 1.98 gives 0.02 / 2 = 0.01.
    largest = std::max(largest, std::fabs(EnergyAt(chain, f).total() - start));
  }
  return largest / start;
}

EnergyShares MeasureEnergyShares(const Chain& chain, const Measurement& measured) {
  EnergyShares shares;
  const double root1 = std::sqrt(static_cast<double>(chain.c1Eq));
  const double root2 = std::sqrt(static_cast<double>(chain.c2Eq));
  // Z = 1/√c: a particle of mass 1/c on springs of unit stiffness.
  if (root1 > 0.0 && root2 > 0.0) {
    const double z1 = 1.0 / root1;
    const double z2 = 1.0 / root2;
    // With c1 = 1 and c2 = 0.25, z1 = 1 and z2 = 2, so r = -1/3, R = 1/9 and T = 8/9. Set before
    // the early returns, so the theory is there even when nothing is measured.
    const double r = (z1 - z2) / (z1 + z2);
    shares.theoryReflected = r * r;
    shares.theoryTransmitted = 1.0 - shares.theoryReflected;
  }
  shares.final = measured.final;
  const MeasuredRatios& ratios = measured.ratios;
  if (!ratios.measured) {
    shares.why = ratios.why;
    return shares;
  }
  const EnergyBooks books = EnergyAt(chain, ratios.lastFrame);
  const double total = books.total();
  if (!(total > 0.0)) {
    shares.why = "no pulse: the amplitude is 0";
    return shares;
  }
  shares.measured = true;
  shares.frame = ratios.lastFrame;
  shares.transmitted = books.medium1() / total;
  shares.reflected = books.medium2() / total;
  return shares;
}

}  // namespace waves
