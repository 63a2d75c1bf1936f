// The chain measures its own reflection and transmission: the level the split
// leaves at the junction, read off the frames, against theory.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "measure.h"
#include "trace_run.h"

namespace waves {
namespace {

std::unique_ptr<Chain> TracedRun(int c1, int c2, int amplitude, bool fixedEnd, int frames = 3500) {
  auto chain = std::make_unique<Chain>();
  RunTrace(TraceOptions{c1, c2, amplitude, fixedEnd, frames}, *chain);
  return chain;
}

struct Case {
  int c1, c2, amplitude;
  bool fixedEnd;
};

// Up to c1 = 3 c2 both media are long enough for the level to settle; the
// incoming pulse comes from either side's slower or faster medium.
TEST(MeasureRun, AgreesWithTheoryWithinTwoHundredths) {
  const Case cases[] = {
      {5, 30, 5, true},      {5, 30, -20, false},  {30, 30, 9, true},  {30, 30, -3, false},
      {1, 200, 20, true},    {1, 200, -7, false},  {10, 50, 5, false}, {20, 80, -5, true},
      {60, 20, 5, true},     {90, 30, -12, false}, {40, 30, 5, true},  {1, 1, 5, false},
      {200, 200, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c1 << "/" << c.c2 << " A=" << c.amplitude
                                      << (c.fixedEnd ? " fixed" : " free"));
    const auto chain = TracedRun(c.c1, c.c2, c.amplitude, c.fixedEnd);
    const Measurement m = MeasureRun(*chain, kLastFrame);
    EXPECT_TRUE(m.final);
    ASSERT_TRUE(m.ratios.measured) << m.ratios.why;
    EXPECT_NEAR(m.ratios.reflection, m.predicted.reflection, 0.02);
    EXPECT_NEAR(m.ratios.transmission, m.predicted.transmission, 0.02);
    EXPECT_GE(m.ratios.lastFrame - m.ratios.firstFrame + 1, kMeasureMinFrames);
    // The level is in the chain's units, with the sign of the pulse.
    const double a0 = chain->positionHistory(0, kHeldParticle) - 60 * chain->spacing;
    EXPECT_NEAR(m.ratios.level / a0, m.ratios.transmission, 1e-12);
    if (m.speeds.measured) {
      EXPECT_NEAR(m.speeds.speed1, m.predicted.speed1, 0.02);
      EXPECT_NEAR(m.speeds.speed2, m.predicted.speed2, 0.02);
    }
  }
}

// The bump the bars show, the springs' stretch: reflected the other way to
// the displacement, transmitted steeper by the ratio of the speeds. Read off
// the frames it agrees where the chain carries the pulse whole (into a medium
// as fast or faster); into a much slower medium the sharp pulse's fast parts
// are sent back, so less goes on and more comes back than the continuum's.
TEST(MeasureRun, TheStretchComesBackAndGoesOnAsTheFramesShowIt) {
  const Measurement design = MeasureRun(*TracedRun(5, 30, 5, true), kLastFrame);
  EXPECT_NEAR(design.predicted.stretchReflection, 0.420, 0.0005);
  EXPECT_NEAR(design.predicted.stretchTransmission, 1.420, 0.0005);
  EXPECT_NEAR(design.ratios.stretchTransmission, 1.267, 0.0005);
  const struct {
    int c1, c2, amplitude;
    bool fixedEnd;
    bool whole;  // into a medium at least as fast: the continuum's to a twentieth
  } cases[] = {
      {5, 30, 5, true, false},  {1, 200, -7, false, false}, {10, 60, 20, true, false},
      {30, 10, 5, true, true},  {60, 30, -3, false, true},  {200, 120, 9, true, true},
      {30, 30, 5, false, true}, {5, 1, 5, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c1 << "/" << c.c2 << " A=" << c.amplitude);
    const Measurement m = MeasureRun(*TracedRun(c.c1, c.c2, c.amplitude, c.fixedEnd), kLastFrame);
    ASSERT_TRUE(m.ratios.measured);
    // The same whatever the pulse's sign and size: a share of the incoming bump.
    EXPECT_NEAR(m.predicted.stretchReflection, -m.predicted.reflection, 1e-12);
    EXPECT_GT(m.ratios.stretchTransmission, 0.0);
    if (c.whole) {
      EXPECT_NEAR(m.ratios.stretchTransmission, m.predicted.stretchTransmission, 0.05);
    } else {
      EXPECT_LT(m.ratios.stretchTransmission, m.predicted.stretchTransmission);
    }
    // Ripples trail the pulse at about a tenth of it: a reflection larger
    // than that is the continuum's way round.
    if (std::fabs(m.predicted.stretchReflection) > 0.15) {
      EXPECT_GT(m.ratios.stretchReflection * m.predicted.stretchReflection, 0.0);
    }
    EXPECT_NEAR(m.ratios.stretchReflection, m.predicted.stretchReflection, 0.16);
  }
}

TEST(MeasureRun, DesignValuesGiveTheTransmittedLevelToAThousandth) {
  const Measurement m = MeasureRun(*TracedRun(5, 30, 5, true), kLastFrame);
  ASSERT_TRUE(m.ratios.measured);
  EXPECT_NEAR(m.predicted.transmission, 0.5798, 0.00005);
  EXPECT_NEAR(m.ratios.transmission, 0.5798, 0.001);
  ASSERT_TRUE(m.speeds.measured) << m.speeds.why;
  EXPECT_NEAR(m.speeds.speed1, std::sqrt(0.05), 0.01);
  EXPECT_NEAR(m.speeds.speed2, std::sqrt(0.30), 0.01);
}

// From c1 = 4 c2 the transmitted pulse is longer than the left medium: its
// echo is back before its tail has passed, and no level forms. Without a
// pulse there is nothing to measure. Never a number in these cases.
TEST(MeasureRun, SaysWhenThereIsNothingToMeasure) {
  const struct {
    Case run;
    const char* why;
  } cases[] = {
      {{30, 5, 5, true}, "no level at the junction lasts 8 frames"},
      {{200, 1, -20, false}, "no level at the junction lasts 8 frames"},
      {{100, 25, 5, true}, "no level at the junction lasts 8 frames"},
      {{50, 10, -5, false}, "no level at the junction lasts 8 frames"},
      {{5, 30, 0, true}, "no pulse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.run.c1 << "/" << c.run.c2 << " A=" << c.run.amplitude);
    const Measurement m =
        MeasureRun(*TracedRun(c.run.c1, c.run.c2, c.run.amplitude, c.run.fixedEnd), kLastFrame);
    EXPECT_FALSE(m.ratios.measured);
    EXPECT_FALSE(m.speeds.measured);
    EXPECT_NE(m.ratios.why.find(c.why), std::string::npos) << m.ratios.why;
    EXPECT_TRUE(m.final);
  }
}

// Part way through a run the result may still change: it is final only once
// the frames reach past the first echo.
TEST(MeasureRun, IsFinalOnlyOnceTheFramesPassTheFirstEcho) {
  const auto chain = TracedRun(5, 30, 5, true);
  const Measurement early = MeasureRun(*chain, 40);
  EXPECT_FALSE(early.final);
  EXPECT_FALSE(early.ratios.measured);
  EXPECT_NE(early.ratios.why.find("not reached the junction"), std::string::npos);
  const Measurement during = MeasureRun(*chain, 150);
  EXPECT_FALSE(during.final);
  const Measurement whole = MeasureRun(*chain, kLastFrame);
  ASSERT_TRUE(whole.final && whole.ratios.measured);
  const Measurement atEcho = MeasureRun(*chain, whole.ratios.lastFrame + 20);
  EXPECT_TRUE(atEcho.final);
  EXPECT_EQ(atEcho.ratios.firstFrame, whole.ratios.firstFrame);
  EXPECT_EQ(atEcho.ratios.transmission, whole.ratios.transmission);
}

TEST(MeasureRun, AChainNotSetUpIsNotMeasured) {
  const Chain chain;
  const Measurement m = MeasureRun(chain, kLastFrame);
  EXPECT_FALSE(m.ratios.measured);
  EXPECT_FALSE(m.speeds.measured);
}

}  // namespace
}  // namespace waves
