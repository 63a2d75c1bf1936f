#include <gtest/gtest.h>

#include <algorithm>

#include "tick_pacer.h"

namespace waves::ui {
namespace {

constexpr double kPeriod = TickPacer::kPeriodMs;

TEST(TickPacer, KeepsAStepsOfOneDisplayFrame) {
  TickPacer pacer;
  double deadline = pacer.start(1000.0);
  EXPECT_DOUBLE_EQ(deadline, 1000.0 + kPeriod);
  for (int i = 2; i <= 600; ++i) {
    // Timer jitter of under a millisecond either way does not drift the grid.
    const double firedAt = deadline + ((i % 3) - 1) * 0.6;
    deadline = pacer.next(firedAt);
    EXPECT_NEAR(deadline, 1000.0 + i * kPeriod, 1e-6) << i;
  }
}

TEST(TickPacer, ALateTickIsNotMadeUpFor) {
  TickPacer pacer;
  const double first = pacer.start(0.0);
  for (const double lateness : {3.0, 10.0, 40.0, 500.0}) {
    TickPacer p = pacer;
    const double next = p.next(first + lateness);
    EXPECT_GE(next - (first + lateness), kPeriod - TickPacer::kSlackMs - 1e-9) << lateness;
    EXPECT_LE(next - (first + lateness), kPeriod) << lateness;
    // And from there the grid goes on steadily.
    EXPECT_DOUBLE_EQ(p.next(next), next + kPeriod);
  }
}

// Ticks per second on displays of 60, 120 and 144 Hz, with their frames a
// little early or late: 60, and never two ticks less than a period apart
// minus the slack.
TEST(DisplayFramePacer, SixtyTicksASecondOnAnyDisplay) {
  for (const double hertz : {60.0, 120.0, 144.0, 75.0}) {
    DisplayFramePacer pacer;
    const double frame = 1000.0 / hertz;
    int ticks = 0;
    double lastTick = -1e9, shortest = 1e9;
    for (int i = 0; i <= static_cast<int>(10 * hertz); ++i) {
      const double now = 5000.0 + i * frame + ((i % 5) - 2) * 0.3;
      if (pacer.tickAt(now)) {
        ++ticks;
        shortest = std::min(shortest, now - lastTick);
        lastTick = now;
      }
    }
    EXPECT_NEAR(ticks, 600, 3) << hertz << " Hz";
    EXPECT_GE(shortest, kPeriod - DisplayFramePacer::kEarlyMs - 1.0) << hertz << " Hz";
  }
}

// On a 120 Hz display, so that a pacer making up for lost time would show:
// it would tick on every frame until it had caught up.
TEST(DisplayFramePacer, AfterAPauseOneTickAndTheGridGoesOn) {
  DisplayFramePacer pacer;
  const double frame = 1000.0 / 120.0;
  double now = 0.0;
  for (int i = 0; i < 20; ++i, now += frame) pacer.tickAt(now);
  now += 30000.0;  // the page was hidden: no frames for half a minute
  EXPECT_TRUE(pacer.tickAt(now)) << "the first frame shown again carries a tick";
  now += frame;
  int ticks = 0;
  for (int i = 0; i < 120; ++i, now += frame) ticks += pacer.tickAt(now) ? 1 : 0;
  EXPECT_NEAR(ticks, 60, 1) << "a second of frames after the pause: 60 ticks, no burst";
}

}  // namespace
}  // namespace waves::ui
