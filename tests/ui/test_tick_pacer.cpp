#include <gtest/gtest.h>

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

}  // namespace
}  // namespace waves::ui
