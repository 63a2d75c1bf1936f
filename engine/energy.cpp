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

namespace {

// The three powers at a row: the drive's in, damping's and the open end's out.
EnergyFlows PowerAt(const Chain& chain, int row) {
  EnergyFlows p;
  const double* x = chain.positionHistory.row(row);
  if (chain.heldMoves()) {
    const double stretch = (x[kHeldParticle] - x[kHeldParticle - 1]) - chain.spacing;
    p.given = stretch * chain.velocityHistory(row, kHeldParticle);
  }
  if (chain.damping != 0.0) {
    for (int k = 0; k < kHeldParticle; ++k) {
      const double c = k <= kLastOfMedium1 ? chain.c1Eq : chain.c2Eq;
      const double v = chain.velocityHistory(row, k);
      p.damped += chain.damping / c * (v * v);
    }
  }
  if (chain.openEnd && !chain.fixedEnd) {
    const double v = chain.velocityHistory(row, 0);
    p.opened = v * v / std::sqrt(static_cast<double>(chain.c1Eq));
  }
  return p;
}

void AddScaled(EnergyFlows& sum, const EnergyFlows& p, double weight) {
  sum.given += weight * p.given;
  sum.damped += weight * p.damped;
  sum.opened += weight * p.opened;
}

}  // namespace

EnergyFlows EnergyFlowsUpTo(const Chain& chain, int frame) {
  EnergyFlows sum;
  if (!chain.isSetUp() || !(chain.c1Eq > 0.0F) || !(chain.c2Eq > 0.0F) || chain.plain()) {
    return sum;
  }
  frame = std::clamp(frame, 0, kLastFrame);
  // Simpson's rule over pairs of frames (a frame is the unit of time); an odd
  // count ends with Simpson's three-eighths over the last three, one frame
  // alone with the trapezoid.
  const int pairs = frame >= 3 && frame % 2 == 1 ? (frame - 3) / 2 : frame / 2;
  for (int i = 0; i < pairs; ++i) {
    AddScaled(sum, PowerAt(chain, 2 * i), 1.0 / 3.0);
    AddScaled(sum, PowerAt(chain, 2 * i + 1), 4.0 / 3.0);
    AddScaled(sum, PowerAt(chain, 2 * i + 2), 1.0 / 3.0);
  }
  const int from = 2 * pairs;
  if (frame - from == 3) {
    AddScaled(sum, PowerAt(chain, from), 3.0 / 8.0);
    AddScaled(sum, PowerAt(chain, from + 1), 9.0 / 8.0);
    AddScaled(sum, PowerAt(chain, from + 2), 9.0 / 8.0);
    AddScaled(sum, PowerAt(chain, from + 3), 3.0 / 8.0);
  } else if (frame - from == 1) {
    AddScaled(sum, PowerAt(chain, from), 0.5);
    AddScaled(sum, PowerAt(chain, from + 1), 0.5);
  }
  if (chain.handHeld) {
    // The hand's velocity is one number a frame, and it jumps from frame to
    // frame: its work is the last spring's mean stretch over each frame
    // times how far the hand moved in it.
    const auto stretch = [&](int row) {
      const double* x = chain.positionHistory.row(row);
      return (x[kHeldParticle] - x[kHeldParticle - 1]) - chain.spacing;
    };
    sum.given = 0.0;
    for (int f = 0; f < frame; ++f) {
      const double moved = chain.positionHistory(f + 1, kHeldParticle) -
                           chain.positionHistory(f, kHeldParticle);
      sum.given += moved * (0.5 * (stretch(f) + stretch(f + 1)));
    }
  }
  return sum;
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
