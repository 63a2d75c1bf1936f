#include <gtest/gtest.h>

#include <algorithm>

#include "chain_fixture.h"
#include "pulse.h"

namespace waves {
namespace {

using testing::EnteredChain;
using testing::RecordingWindow;


TEST(LayOutPulse, LaysOutFrameZeroDrawsAndPlacesBars) {
  for (std::int16_t amplitude : {0, 5, -9, 20, -20}) {
    SCOPED_TRACE(amplitude);
    RecordingWindow window;
    auto chain = EnteredChain(window);
    chain->clock = 17;
    chain->c1Eq = 0.5F;
    // Stale values that the layout must overwrite.
    for (int f = 0; f <= kLastFrame; f += 500) {
      chain->positionHistory(f, 60) = 99.0;
      chain->velocityHistory(f, 60) = 99.0;
    }
    chain->velocityHistory(0, 30) = 4.0;
    LayOutPulse(*chain, window, amplitude);

    // Particle k at rest at (k + 1) spacings; the last five further on by
    // a ninth of the amplitude's spacings each, one more for each particle.
    const double spacing = chain->spacing;
    const double d = amplitude * spacing / 9.0;
    for (int k = 0; k < kLastParticle; ++k) {
      const double worked = (k + 1) * spacing + std::max(0, k - 54) * d;
      EXPECT_NEAR(chain->positionHistory(0, k), worked, 1e-9) << k;
      EXPECT_EQ(window.barLeft[k], static_cast<float>(chain->positionHistory(0, k))) << k;
      if (k > 0) {
        EXPECT_EQ(chain->velocityHistory(0, k), 0.0) << k;
      }
    }
    EXPECT_NEAR(chain->positionHistory(0, 59), 60 * spacing + 5 * d, 1e-9);
    EXPECT_NEAR(chain->positionHistory(0, 54), 55 * spacing, 1e-9);
    for (int f = 0; f <= kLastFrame; ++f) {
      ASSERT_EQ(chain->positionHistory(f, 60), 0.0);
      ASSERT_EQ(chain->velocityHistory(f, 60), 0.0);
    }
    EXPECT_EQ(chain->rightEndX, 0.0);
    EXPECT_FALSE(window.barVisible[60]);
    EXPECT_EQ(window.barLeft[60], 0.0F);
    EXPECT_EQ(window.barLeft[61], -1.0F) << "bars past the chain are not touched";

    // A dotted guide at every particle's place at rest but the first's, each
    // across the whole window (its user coordinates run from -0.3 to 0.62),
    // all in one colour; then a solid mark of another colour through each
    // displaced particle, across the bars' band (the bars stand from 0 to
    // 0.92 / 6 above the axis), over its guide when nothing is displaced.
    ASSERT_EQ(window.lines.size(), 65U);
    const auto& firstGuide = window.lines[0];
    for (int i = 1; i <= 60; ++i) {
      const auto& line = window.lines[i - 1];
      EXPECT_EQ(line.x1, static_cast<float>(i * spacing));
      EXPECT_EQ(line.x2, line.x1);
      EXPECT_LE(std::min(line.y1, line.y2), -0.3F);
      EXPECT_GE(std::max(line.y1, line.y2), 0.62F);
      EXPECT_EQ(line.color, firstGuide.color);
      EXPECT_EQ(line.style, LineStyle::Dotted);
    }
    for (int k = 55; k <= 59; ++k) {
      const auto& line = window.lines[60 + (k - 55)];
      EXPECT_EQ(line.x1, static_cast<float>(chain->positionHistory(0, k)));
      EXPECT_EQ(line.x2, line.x1);
      EXPECT_LE(std::min(line.y1, line.y2), 0.0F);
      EXPECT_GE(std::max(line.y1, line.y2), 0.92F / 6.0F);
      EXPECT_NE(line.color, firstGuide.color);
      EXPECT_EQ(line.style, LineStyle::Solid);
      if (amplitude == 0) {
        EXPECT_EQ(line.x1, window.lines[k].x1) << "mark on its guide";
      }
    }
    // Layout alone leaves the clock and the coefficients be.
    EXPECT_EQ(chain->clock, 17);
    EXPECT_EQ(chain->c1Eq, 0.5F);
  }
}

// To the last bit, as a plain re-statement of the layout's running sums kept
// apart from the engine (tests/engine/pinned_runs.py, at the design values)
// computes them.
TEST(LayOutPulse, PlacesAreTheRunningSumsToTheLastBit) {
  const struct {
    std::int16_t amplitude;
    int particle;
    double place;
  } cases[] = {{5, 0, 0x1.b24924ac22d47p+3},    {5, 1, 0x1.b24924ac22d47p+4},
               {5, 54, 0x1.7536db83edee4p+9},   {5, 55, 0x1.7fc514681cffep+9},
               {5, 59, 0x1.a9fdf7f8d9466p+9},   {-20, 55, 0x1.6cebaed0a4607p+9},
               {-20, 59, 0x1.4bbefc037e293p+9}, {0, 55, 0x1.7c0000169e799p+9},
               {0, 59, 0x1.9724926160a6dp+9}};
  for (const auto& c : cases) {
    RecordingWindow window;
    auto chain = EnteredChain(window);
    ASSERT_EQ(chain->spacing, 0x1.b24924ac22d47p+3) << "the design values' spacing";
    LayOutPulse(*chain, window, c.amplitude);
    EXPECT_EQ(chain->positionHistory(0, c.particle), c.place)
        << "amplitude " << c.amplitude << ", particle " << c.particle;
  }
}

TEST(LayOutPulse, MinusNineBringsTheDisplacedParticlesTogether) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  LayOutPulse(*chain, window, -9);
  for (int k = 54; k <= 59; ++k)
    EXPECT_NEAR(chain->positionHistory(0, k), 55 * chain->spacing, 1e-9);
}

TEST(ResetPulse, TakesCoefficientsFromTheScrollBarsAndRestartsTheClock) {
  RecordingWindow window;
  window.medium1 = 12;
  window.medium2 = 170;
  window.amplitude = -3;
  auto chain = EnteredChain(window);
  const double spacing = chain->spacing;
  window.medium1 = 40;  // moved after entering: coefficients follow, spacing does not
  chain->clock = 1234;
  ResetPulse(*chain, window);
  EXPECT_EQ(chain->clock, 0);
  EXPECT_EQ(chain->c1, 0.4F);
  EXPECT_EQ(chain->c1Eq, 0.4F);
  EXPECT_EQ(chain->c2, 1.7F);
  EXPECT_EQ(chain->c2Eq, 1.7F);
  EXPECT_EQ(chain->spacing, spacing);
  EXPECT_EQ(chain->velocityHistory(0, 0), 0.0);

  const double first = chain->positionHistory(0, 59);
  ResetPulse(*chain, window);
  EXPECT_EQ(chain->positionHistory(0, 59), first);
  EXPECT_EQ(window.lines.size(), 130U) << "the same lines drawn a second time";
}

TEST(ResetPulse, DoesNothingBeforeTheChainIsSetUp) {
  RecordingWindow window;
  Chain chain;  // lastParticle still 0
  ResetPulse(chain, window);
  LayOutPulse(chain, window, 5);
  EXPECT_TRUE(window.lines.empty());
  EXPECT_EQ(window.barMoves, 0);
}

}  // namespace
}  // namespace waves
