#include <gtest/gtest.h>

#include <cmath>

#include "chain_derivative.h"
#include "chain_fixture.h"
#include "rkf_step.h"

namespace waves {
namespace {

using testing::EnteredChain;
using testing::RecordingWindow;
using testing::RestState;

TEST(SpacingFormula, FollowsTheRatioOfTheCoefficients) {
  struct Case {
    int c1, c2;
    double expected;
  };
  const Case cases[] = {
      {5, 30, 95.0 / 7.0},
      {30, 30, 950.0 / 120.0},
      {77, 77, 950.0 / 120.0},
      {1, 200, (950.0 * 200.0) / (60.0 * 201.0)},
      {200, 1, 950.0 / (60.0 * 201.0)},
      {10, 30, 950.0 * 3.0 / (60.0 * 4.0)},
  };
  for (const Case& c : cases) {
    const double spacing = SpacingFormula(CoefficientFromScroll(c.c1), CoefficientFromScroll(c.c2));
    EXPECT_NEAR(spacing, c.expected, 1e-6 * c.expected) << c.c1 << "," << c.c2;
  }
  // Computed in double from the single-precision coefficients: the design
  // values' spacing to the last bit (95/7 is 13.571428571428571).
  EXPECT_EQ(SpacingFormula(0.05F, 0.3F), 13.571428619578581);
}

TEST(ChainDerivative, ChainAtRestHasNoAcceleration) {
  RecordingWindow window;
  for (bool fixedEnd : {true, false}) {
    auto chain = EnteredChain(window, fixedEnd);
    chain->c1Eq = 0.05F;
    chain->c2Eq = 0.3F;
    const StateArray y = RestState(chain->spacing);
    for (std::int16_t i = 0; i <= 120; ++i) {
      const double d = ChainDerivative(*chain, 0.0, y, i);
      if (i == 118) {
        // Particle 59 feels the spring to the held particle 60 at 0.
        EXPECT_NE(d, 0.0);
      } else {
        // Zero up to the rounding of the rest positions.
        EXPECT_NEAR(d, 0.0, 1e-13) << "component " << i << " fixed=" << fixedEnd;
      }
    }
  }
}

TEST(ChainDerivative, WallSpringOnlyWithFixedEnd) {
  RecordingWindow window;
  const double delta = 0.5;
  for (bool fixedEnd : {true, false}) {
    auto chain = EnteredChain(window, fixedEnd);
    chain->c1Eq = 0.25F;  // exact in binary, so the expected values are exact
    chain->c2Eq = 0.75F;
    StateArray y = RestState(chain->spacing);
    y[1] += delta;
    const double expected = fixedEnd ? -2.0 * 0.25 * delta : -0.25 * delta;
    EXPECT_NEAR(ChainDerivative(*chain, 0.0, y, 0), expected, 1e-12) << fixedEnd;
  }
}

TEST(ChainDerivative, CoefficientIsChosenPerParticle) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  chain->c1Eq = 0.25F;
  chain->c2Eq = 0.75F;
  const StateArray rest = RestState(chain->spacing);
  // Stretch the spring between particles 17 and 18: both feel it, each with
  // its own medium's coefficient.
  StateArray y = rest;
  y[2 * 18 + 1] += 1.0;
  EXPECT_NEAR(ChainDerivative(*chain, 0.0, y, 34), 0.25, 1e-12);
  EXPECT_NEAR(ChainDerivative(*chain, 0.0, y, 36), -2.0 * 0.75, 1e-12);
  EXPECT_NEAR(ChainDerivative(*chain, 0.0, y, 38), 0.75, 1e-12);
}

TEST(ChainDerivative, PositionsFollowVelocitiesExceptAtTheHeldEnds) {
  RecordingWindow window;
  for (bool fixedEnd : {true, false}) {
    auto chain = EnteredChain(window, fixedEnd);
    chain->c1Eq = 0.05F;
    chain->c2Eq = 0.3F;
    StateArray y{};
    for (int i = 0; i < kStateSlots; ++i) y[i] = 1.0 + i * 0.37;
    for (std::int16_t i = 1; i <= 117; i += 2)
      EXPECT_EQ(ChainDerivative(*chain, 0.0, y, i), y[i - 1]);
    EXPECT_EQ(ChainDerivative(*chain, 0.0, y, 119), 0.0);
    EXPECT_EQ(ChainDerivative(*chain, 0.0, y, 120), 0.0);
    for (std::int16_t i = 0; i <= 120; ++i) {
      EXPECT_EQ(ChainDerivative(*chain, 0.0, y, i), ChainDerivative(*chain, 1234.5, y, i));
    }
  }
}

TEST(RkfStep, NoComponentsLeavesOutputAlone) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  const StateArray y = RestState(chain->spacing);
  for (std::int16_t n : {0, -1, -300}) {
    StateArray out;
    out.fill(7.5);
    RkfStep(*chain, 0.0, y, 0.1, out, n);
    for (double v : out) EXPECT_EQ(v, 7.5);
  }
}

TEST(RkfStep, ZeroStepCopiesAndSlotsFromNUpAreUntouched) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  chain->c1Eq = 0.05F;
  chain->c2Eq = 0.3F;
  StateArray y{};
  for (int i = 0; i < kStateSlots; ++i) y[i] = std::sin(i) * 10.0;
  for (std::int16_t n : {1, 40, 121}) {
    StateArray out;
    out.fill(-3.25);
    RkfStep(*chain, 0.0, y, 0.0, out, n);
    for (int i = 0; i < kStateSlots; ++i) EXPECT_EQ(out[i], i < n ? y[i] : -3.25) << i;
  }
}

TEST(RkfStep, RestStaysAtRestButForTheLastVelocity) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  chain->c1Eq = 0.05F;
  chain->c2Eq = 0.3F;
  const StateArray y = RestState(chain->spacing);
  StateArray out{};
  RkfStep(*chain, 0.0, y, 0.1, out, 121);
  for (int i = 0; i <= 120; ++i) {
    if (i != 118) {
      EXPECT_NEAR(out[i], y[i], 1e-12) << i;
    }
  }
  EXPECT_LT(out[118], 0.0);  // pulled left towards the held particle 60 at 0
  EXPECT_EQ(out[121], 0.0);
}

TEST(RkfStep, IsFourthOrderOnASingleOscillator) {
  // With two components only, particle 0 sees its right neighbour at 0 (the
  // working slots from n up are 0), so it swings about 0 as x'' = -2 c x.
  // The local error of a fourth-order step falls 32-fold when h halves.
  RecordingWindow window;
  auto chain = EnteredChain(window);
  chain->c1Eq = 0.5F;
  chain->c2Eq = 0.5F;
  auto errorAfter = [&](double h) {
    StateArray y = RestState(chain->spacing);
    y[1] += 1.0;
    StateArray out{};
    RkfStep(*chain, 0.0, y, h, out, 1 * 2);  // v0 and x0 only
    const double w = std::sqrt(2.0 * 0.5);
    return std::abs(out[1] - y[1] * std::cos(w * h));
  };
  const double ratio = errorAfter(0.2) / errorAfter(0.1);
  EXPECT_GT(ratio, 20.0);
  EXPECT_LT(ratio, 80.0);
}

}  // namespace
}  // namespace waves
