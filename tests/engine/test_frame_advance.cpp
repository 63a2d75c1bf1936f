#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "chain_fixture.h"
#include "frame_advance.h"
#include "pulse.h"
#include "rkf_step.h"

namespace waves {
namespace {

using testing::EnteredChain;
using testing::RecordingWindow;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Row `frame` of both tables as the interleaved state, the way a frame is loaded.
StateArray LoadRow(const Chain& chain, int frame) {
  StateArray y{};
  for (int i = 0; i <= 120; ++i) {
    y[i] = (i % 2 == 0) ? chain.velocityHistory(frame, i / 2) : chain.positionHistory(frame, i / 2);
  }
  return y;
}

// Every frame is exactly ten sub-steps of 0.1, each from the result of the
// one before, wherever the run is: a time test on repeated additions of 0.1
// would take eleven in most frames (0 and from 1024 on, for instance).
TEST(AdvanceFrame, EveryFrameIsTenSubSteps) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  ResetPulse(*chain, window);
  const int checked[] = {0, 1, 255, 256, 1023, 1024, 2047, 3000, 3499};
  for (int f = 0; f <= 3499; ++f) {
    const bool check = std::find(std::begin(checked), std::end(checked), f) != std::end(checked);
    StateArray y = LoadRow(*chain, f);
    if (check) {
      StateArray next{};
      for (int s = 0; s < 10; ++s) {
        RkfStep(*chain, f + s * 0.1, y, 0.1, next, 121);
        y = next;
      }
    }
    AdvanceFrame(*chain, window);
    ASSERT_EQ(chain->clock, f + 1);
    if (!check) continue;
    // Every particle's velocity and position, particle 0's velocity included.
    for (int p = 0; p < 60; ++p) {
      ASSERT_TRUE(SameBits(chain->velocityHistory(f + 1, p), y[2 * p])) << f << " " << p;
      ASSERT_TRUE(SameBits(chain->positionHistory(f + 1, p), y[2 * p + 1])) << f << " " << p;
    }
  }
}

// A frame is the same span of model time early and late in a run: the pulse
// released at frame 2000 moves exactly as the one released at frame 0, so it
// travels as many particles per frame.
TEST(AdvanceFrame, APulseMovesAlikeWheneverItStarts) {
  RecordingWindow window;
  auto early = EnteredChain(window);
  auto late = EnteredChain(window);
  ResetPulse(*early, window);
  ResetPulse(*late, window);
  constexpr int kStart = 2000;
  for (int p = 0; p < kParticleCount; ++p) {
    late->positionHistory(kStart, p) = late->positionHistory(0, p);
    late->velocityHistory(kStart, p) = late->velocityHistory(0, p);
  }
  late->clock = kStart;
  for (int f = 0; f < 300; ++f) {
    AdvanceFrame(*early, window);
    AdvanceFrame(*late, window);
  }
  for (int f = 1; f <= 300; ++f) {
    for (int p = 0; p < kParticleCount; ++p) {
      ASSERT_TRUE(SameBits(early->positionHistory(f, p), late->positionHistory(kStart + f, p)))
          << f << " " << p;
    }
  }
}

TEST(AdvanceFrame, WritesTheNextRowAndKeepsTheHeldEnds) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  ResetPulse(*chain, window);
  const double heldEnd = chain->positionHistory(0, 59);
  for (int f = 0; f < 400; ++f) {
    AdvanceFrame(*chain, window);
    ASSERT_EQ(chain->clock, f + 1);
    ASSERT_EQ(chain->positionHistory(f + 1, 60), 0.0);
    ASSERT_EQ(chain->velocityHistory(f + 1, 60), 0.0);
    ASSERT_EQ(chain->positionHistory(f + 1, 59), heldEnd);
    ASSERT_EQ(chain->stateVector[121], 0.0);
    ASSERT_EQ(chain->nextState[121], 0.0);
  }
  // The pulse has left the right end and travelled into the chain.
  EXPECT_NE(chain->positionHistory(400, 50), chain->positionHistory(0, 50));
  EXPECT_EQ(chain->positionHistory(401, 50), 0.0) << "rows ahead of the run stay unwritten";
}

TEST(AdvanceFrame, EndOfTheTableStartsAgainFromFrameZero) {
  RecordingWindow window;
  auto chain = EnteredChain(window);
  ResetPulse(*chain, window);
  const double frameZero = chain->positionHistory(0, 57);
  for (int f = 0; f < kLastFrame; ++f) AdvanceFrame(*chain, window);
  ASSERT_EQ(chain->clock, kLastFrame);
  const double lastRow = chain->positionHistory(kLastFrame, 10);

  window.amplitude = -7;  // the new layout takes the amplitude in force now
  const std::size_t linesBefore = window.lines.size();
  AdvanceFrame(*chain, window);
  EXPECT_EQ(chain->clock, 0) << "the next tick shows the fresh frame 0";
  EXPECT_NE(chain->positionHistory(0, 57), frameZero);
  EXPECT_EQ(chain->positionHistory(kLastFrame, 10), lastRow) << "the computed state is dropped";
  EXPECT_EQ(window.lines.size(), linesBefore + 65) << "guides and marks drawn again";

  AdvanceFrame(*chain, window);
  EXPECT_EQ(chain->clock, 1);
}

TEST(AdvanceFrame, LongerIntervalsCountInIntervals) {
  for (int interval : {5, 10}) {
    RecordingWindow window;
    window.interval = interval;
    auto chain = EnteredChain(window);
    ResetPulse(*chain, window);
    for (int f = 0; f < 3; ++f) AdvanceFrame(*chain, window);
    EXPECT_EQ(chain->clock, 3 * interval);
    EXPECT_NE(chain->positionHistory(3, 58), 0.0);
    // The run ends after 3500 frames whatever the interval.
    chain->clock = kLastFrame * interval;
    AdvanceFrame(*chain, window);
    EXPECT_EQ(chain->clock, 0);
  }
}

// The fast path against the per-component definition, over whole runs with
// changes in the middle: every table entry and both state arrays, bit for bit.
TEST(AdvanceFrame, FastPathMatchesThePerComponentDefinition) {
  struct Case {
    int c1, c2, amplitude;
    bool fixedEnd;
    int frames;
  };
  const Case cases[] = {
      {5, 30, 5, true, kFrameCount},  // through the end of the table and on
      {5, 30, 5, false, 600},        {200, 1, 20, true, 400}, {1, 200, -20, false, 400},
      {30, 30, -9, true, 400},       {77, 13, 0, false, 300}, {1, 1, 20, true, 300},
      {200, 200, -20, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.c1 << "/" << c.c2 << " A=" << c.amplitude << " fixed=" << c.fixedEnd);
    RecordingWindow window;
    window.medium1 = c.c1;
    window.medium2 = c.c2;
    window.amplitude = c.amplitude;
    auto fast = EnteredChain(window, c.fixedEnd);
    auto plain = EnteredChain(window, c.fixedEnd);
    ResetPulse(*fast, window);
    ResetPulse(*plain, window);
    for (int f = 0; f < c.frames; ++f) {
      if (f == 150) {
        // A user switches the end and moves medium 1 in the middle of the run.
        fast->fixedEnd = plain->fixedEnd = !c.fixedEnd;
        fast->c1Eq = plain->c1Eq = CoefficientFromScroll(101);
      }
      AdvanceFrame(*fast, window);
      AdvanceFramePerComponent(*plain, window);
    }
    ASSERT_EQ(fast->clock, plain->clock);
    const std::size_t bytes = sizeof(double) * kFrameCount * kParticleCount;
    EXPECT_EQ(std::memcmp(fast->positionHistory.row(0), plain->positionHistory.row(0), bytes), 0);
    EXPECT_EQ(std::memcmp(fast->velocityHistory.row(0), plain->velocityHistory.row(0), bytes), 0);
    EXPECT_EQ(std::memcmp(fast->stateVector.data(), plain->stateVector.data(), sizeof(StateArray)),
              0);
    EXPECT_EQ(std::memcmp(fast->nextState.data(), plain->nextState.data(), sizeof(StateArray)), 0);
  }
}

}  // namespace
}  // namespace waves
