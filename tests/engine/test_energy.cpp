// The energy the chain's motion keeps: which terms it is made of, that the
// run keeps it, and how it shares out between the media after the split.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "chain_setup.h"
#include "energy.h"
#include "measure.h"
#include "trace_run.h"

namespace waves {
namespace {

// A chain at rest on its layout (row 0), with a few values set by hand.
Chain AtRest(int c1, int c2, bool fixedEnd) {
  Chain chain;
  EnterChain(chain, c1, c2);
  chain.c1Eq = chain.c1;  // START takes the coefficients into the equations
  chain.c2Eq = chain.c2;
  chain.fixedEnd = fixedEnd;
  for (int k = 0; k < kLastParticle; ++k) chain.positionHistory(0, k) = (k + 1) * chain.spacing;
  return chain;
}

// Each term where it belongs: the wall's spring only with FIXED END and in
// medium 1, the junction's spring 17–18 in medium 2, particle 17's mass 1/c1
// and 18's 1/c2, and the held particle's velocity slot counted nowhere.
TEST(EnergyBooks, EachTermInItsMedium) {
  for (const bool fixedEnd : {true, false}) {
    Chain chain = AtRest(5, 30, fixedEnd);
    const double c1 = chain.c1Eq, c2 = chain.c2Eq;
    chain.positionHistory(0, 0) += 0.5;  // stretches the wall's spring by 0.5, spring 0–1 by −0.5
    chain.positionHistory(0, 18) += 2.0;  // spring 17–18 by 2, 18–19 by −2
    chain.velocityHistory(0, 17) = 3.0;
    chain.velocityHistory(0, 18) = 4.0;
    chain.velocityHistory(0, kHeldParticle) = 100.0;  // not a motion
    const EnergyBooks b = EnergyAt(chain, 0);
    EXPECT_DOUBLE_EQ(b.spring1, (fixedEnd ? 0.125 : 0.0) + 0.125) << fixedEnd;
    EXPECT_DOUBLE_EQ(b.spring2, 2.0 + 2.0);
    EXPECT_DOUBLE_EQ(b.kinetic1, 9.0 / (2.0 * c1));
    EXPECT_DOUBLE_EQ(b.kinetic2, 16.0 / (2.0 * c2));
    EXPECT_DOUBLE_EQ(b.total(), b.medium1() + b.medium2());
  }
  EXPECT_EQ(EnergyAt(Chain{}, 0).total(), 0.0) << "a chain not entered has none";
  Chain entered;
  EnterChain(entered, 5, 30);
  entered.velocityHistory(0, 3) = 1.0;
  EXPECT_EQ(EnergyAt(entered, 0).total(), 0.0) << "nor one not started: no masses yet";
}

struct Lesson {
  const char* name;
  int c1, c2, amplitude;
  bool fixedEnd;
};

constexpr Lesson kRuns[] = {
    {"design values", 5, 30, 5, true},         {"design values, free end", 5, 30, 5, false},
    {"into a faster medium", 40, 10, 5, true}, {"one medium", 30, 30, 5, false},
    {"amplitude +20", 5, 30, 20, true},        {"amplitude -20, free end", 20, 80, -20, false},
};

Chain Ran(const Lesson& run, int frames = kLastFrame) {
  TraceOptions options;
  options.c1 = run.c1;
  options.c2 = run.c2;
  options.amplitude = run.amplitude;
  options.fixedEnd = run.fixedEnd;
  options.frames = frames;
  Chain chain;
  RunTrace(options, chain);
  return chain;
}

// The total is what the motion keeps: over the whole run it moves only by
// the integrator's error, a few parts in a million at the design values (a
// hundred at ±20, where bars pass through one another); the kinetic and
// spring parts trade a third of it and more.
TEST(EnergyBooks, TheRunKeepsTheTotal) {
  for (const Lesson& run : kRuns) {
    const Chain chain = Ran(run);
    const double start = EnergyAt(chain, 0).total();
    ASSERT_GT(start, 0.0) << run.name;
    double lowest = start, highest = start, traded = 0.0;
    for (int f = 0; f <= kLastFrame; ++f) {
      const EnergyBooks b = EnergyAt(chain, f);
      lowest = std::min(lowest, b.total());
      highest = std::max(highest, b.total());
      traded = std::max(traded, std::fabs(b.spring1 + b.spring2 - start));
    }
    const double drift = EnergyDrift(chain, kLastFrame);
    EXPECT_DOUBLE_EQ(drift, std::max(highest - start, start - lowest) / start) << run.name;
    EXPECT_LT(drift, 5e-4) << run.name;
    EXPECT_GT(traded, 0.3 * start) << run.name << ": the motion trades spring for kinetic energy";
    std::printf("%-26s drift %.2e of the total over %d frames\n", run.name, drift, kLastFrame);
  }
  EXPECT_NEAR(EnergyDrift(Ran(kRuns[0]), kLastFrame), 6.0e-6, 0.1e-6) << "the design values";
  EXPECT_EQ(EnergyDrift(Ran({"no pulse", 5, 30, 0, true}), kLastFrame), 0.0);
}

// Where the energy goes: at the design values 0.74 of it goes on into the
// slow medium, not the continuum's 0.82; with one medium all but the ripples
// that lag behind (0.976, not 1); where the parts never separate, nothing.
TEST(EnergyShares, ReadOffTheFramesWhileThePartsAreApart) {
  const struct {
    Lesson run;
    bool measured;
    double transmitted, theory;
  } cases[] = {
      {{"design values", 5, 30, 5, true}, true, 0.7425, 0.8234},
      {{"one medium", 30, 30, 5, true}, true, 0.9764, 1.0},
      {{"into a faster medium", 40, 10, 5, true}, true, 0.8445, 0.8889},
      {{"parts never apart", 200, 1, 5, false}, false, 0.0, 0.2467},
  };
  for (const auto& c : cases) {
    const Chain chain = Ran(c.run, 400);
    const Measurement m = MeasureRun(chain, 400);
    const EnergyShares e = MeasureEnergyShares(chain, m);
    EXPECT_TRUE(e.final) << c.run.name;
    EXPECT_NEAR(e.theoryTransmitted, c.theory, 1e-4) << c.run.name;
    EXPECT_DOUBLE_EQ(e.theoryTransmitted + e.theoryReflected, 1.0) << c.run.name;
    ASSERT_EQ(e.measured, c.measured) << c.run.name;
    if (!c.measured) {
      EXPECT_EQ(e.why, m.ratios.why) << c.run.name;
      continue;
    }
    EXPECT_EQ(e.frame, m.ratios.lastFrame) << c.run.name;
    EXPECT_NEAR(e.transmitted, c.transmitted, 1e-4) << c.run.name;
    EXPECT_DOUBLE_EQ(e.transmitted + e.reflected, 1.0) << c.run.name;
    // Independently, from the frames: medium 1's springs and particles.
    const double* x = chain.positionHistory.row(e.frame);
    const double* v = chain.velocityHistory.row(e.frame);
    double first = c.run.fixedEnd ? 0.5 * std::pow(x[0] - chain.spacing, 2) : 0.0, all = first;
    for (int k = 0; k <= 58; ++k) {
      const double mass = 1.0 / (k <= 17 ? chain.c1Eq : chain.c2Eq);
      const double here = 0.5 * mass * v[k] * v[k] +
                          (k > 0 ? 0.5 * std::pow(x[k] - x[k - 1] - chain.spacing, 2) : 0.0);
      if (k <= 17) first += here;
      all += here;
    }
    all += 0.5 * std::pow(x[59] - x[58] - chain.spacing, 2);
    EXPECT_NEAR(e.transmitted, first / all, 1e-12) << c.run.name;
  }
  // A run cut short before its split is final says nothing yet.
  const Chain early = Ran(kRuns[0], 110);
  const EnergyShares e = MeasureEnergyShares(early, MeasureRun(early, 110));
  EXPECT_FALSE(e.final);
}

}  // namespace
}  // namespace waves
