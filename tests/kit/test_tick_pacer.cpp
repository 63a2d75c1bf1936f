#include <gtest/gtest.h>

#include <algorithm>

#include "tick_pacer.h"
#include "timer_model.h"

namespace waves::ui {
namespace {

constexpr double kPeriod = FramePacer::kPeriodMs;

// Ticks in ten seconds of frames at `hertz`, with the frames a little early
// or late, and the most ticks one frame ran.
struct Pacing {
  int ticks = 0;
  int mostInAFrame = 0;
};
Pacing TenSeconds(double hertz) {
  FramePacer pacer;
  Pacing run;
  const double frame = 1000.0 / hertz;
  for (int i = 0; i <= static_cast<int>(10 * hertz); ++i) {
    const double now = 5000.0 + i * frame + ((i % 5) - 2) * 0.3;
    const int due = pacer.ticksDue(now);
    run.ticks += due;
    run.mostInAFrame = std::max(run.mostInAFrame, due);
  }
  return run;
}

// Model time on the 60 Hz grid whatever the display: 60 ticks a second on
// fast displays (never two in a frame) and on slow ones or slow renderers
// (the ticks that fell due, a few in a frame).
TEST(FramePacer, SixtyTicksASecondOnAnyDisplay) {
  const struct {
    double hertz;
    int most;
  } cases[] = {{60.0, 1}, {75.0, 1}, {120.0, 1}, {144.0, 1}, {30.0, 2}, {20.0, 3}, {15.0, 4}};
  for (const auto& c : cases) {
    const Pacing run = TenSeconds(c.hertz);
    EXPECT_NEAR(run.ticks, 600, 3) << c.hertz << " Hz";
    EXPECT_LE(run.mostInAFrame, c.most) << c.hertz << " Hz";
  }
}

// A renderer at 10 Hz falls six ticks behind in every frame. The run keeps
// going (more than a tick a frame) but never bursts to catch up: it runs
// fewer than the six that fell due, as many in every frame, and goes on from
// there, losing the rest instead of piling it up for later frames.
TEST(FramePacer, FarBehindRunsAFewAndGoesOnFromThere) {
  const Pacing run = TenSeconds(10.0);
  EXPECT_GT(run.mostInAFrame, 1);
  EXPECT_LT(run.mostInAFrame, 6);
  const int frames = 10 * 10 + 1;
  EXPECT_NEAR(run.ticks, frames * run.mostInAFrame, 4) << "as many in every frame";
  EXPECT_LT(run.ticks, 600 - 100) << "time lost, not piled up";
}

// On a 120 Hz display, so that a pacer making up for lost time would show:
// it would tick on every frame until it had caught up.
TEST(FramePacer, AfterAPauseOneTickAndTheGridGoesOn) {
  FramePacer pacer;
  const double frame = 1000.0 / 120.0;
  double now = 0.0;
  for (int i = 0; i < 20; ++i, now += frame) pacer.ticksDue(now);
  now += 30000.0;  // the page was hidden: no frames for half a minute
  EXPECT_EQ(pacer.ticksDue(now), 1) << "the first frame shown again carries one tick";
  now += frame;
  int ticks = 0;
  for (int i = 0; i < 120; ++i, now += frame) ticks += pacer.ticksDue(now);
  EXPECT_NEAR(ticks, 60, 1) << "a second of frames after the pause: 60 ticks, no burst";
}

// A platform timer set for each tick due, firing a little early or late:
// the grid does not drift; firing late by a few periods runs those ticks.
TEST(FramePacer, ATimerKeepsTheGrid) {
  FramePacer pacer;
  EXPECT_EQ(pacer.ticksDue(1000.0), 0);
  EXPECT_DOUBLE_EQ(pacer.nextDue(), 1000.0 + kPeriod);
  for (int i = 1; i <= 600; ++i) {
    const double firedAt = pacer.nextDue() + ((i % 3) - 1) * 0.6;
    ASSERT_EQ(pacer.ticksDue(firedAt), 1) << i;
    EXPECT_NEAR(pacer.nextDue(), 1000.0 + (i + 1) * kPeriod, 1e-6) << i;
  }
  const double late = pacer.nextDue() + 2.5 * kPeriod;  // painting fell behind
  EXPECT_EQ(pacer.ticksDue(late), 3);
  EXPECT_NEAR(pacer.nextDue(), 1000.0 + 604 * kPeriod, 1e-6) << "still on the grid";
}

TEST(TimerModel, RunsTheTicksDueUnlessATickSwitchesItOff) {
  int ticks = 0;
  bool switchedOn = false;
  TimerModel* self = nullptr;
  TimerModel timer(
      [&] {
        if (++ticks == 2) self->setOn(false);
      },
      [&](bool on) { switchedOn = on; });
  self = &timer;
  timer.setOn(true);
  EXPECT_TRUE(switchedOn);
  timer.frame(0.0);
  EXPECT_EQ(ticks, 0) << "the first frame sets the grid";
  timer.frame(3 * kPeriod);  // three ticks due, the second switches it off
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(switchedOn);
  timer.frame(10 * kPeriod);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace waves::ui
