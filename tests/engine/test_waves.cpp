// A wave of one frequency: particle 59 driven, damping and an open left end.
// The two ways of advancing a frame agree to the bit; the wavelength the
// frames show is the chain's own, ω = 2√c·sin(k/2), not the continuum's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "chain_derivative.h"
#include "energy.h"
#include "fixed_controls.h"
#include "frame_advance.h"
#include "trace_run.h"
#include "wave_options.h"

namespace waves {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TraceOptions Wave(int c1, int c2, int hundredthsOfHertz, bool fixedEnd, bool open, int damping) {
  return WaveOptions(c1, c2, hundredthsOfHertz, fixedEnd, open, damping, 0);
}

// Frame by frame with the fast stepper and with the per-component
// definition: the same bits, for a drive, damping and an open end alike.
TEST(Waves, BothAdvancesAgreeToTheBit) {
  TraceOptions damped = Wave(5, 30, 0, true, false, 20);
  damped.frequency = 0;  // the pulse, damped
  const TraceOptions cases[] = {Wave(5, 30, 150, true, false, 0), Wave(30, 30, 600, false, true, 5),
                                Wave(120, 30, 1200, false, false, 1), damped};
  for (const TraceOptions& options : cases) {
    Chain fast, slow;
    RunTrace(options, fast);
    RunTrace(options, slow);
    FixedControls controls(options.c1, options.c2, options.amplitude);
    for (int f = 0; f < 300; ++f) {
      AdvanceFrame(fast, controls);
      AdvanceFramePerComponent(slow, controls);
    }
    for (int f = 1; f <= 300; ++f) {
      for (int p = 0; p < kHeldParticle; ++p) {
        ASSERT_TRUE(SameBits(fast.positionHistory(f, p), slow.positionHistory(f, p)))
            << options.frequency << " frame " << f << " particle " << p;
        ASSERT_TRUE(SameBits(fast.velocityHistory(f, p), slow.velocityHistory(f, p)))
            << options.frequency << " frame " << f << " particle " << p;
      }
      if (options.frequency > 0) {
        // The held particle stands where the drive has it.
        EXPECT_DOUBLE_EQ(fast.positionHistory(f, kHeldParticle), DrivenPosition(fast, f));
      }
    }
  }
}

// The drive's sine is the library's to within a few roundings (it is worked
// out without the library, the same on every platform).
TEST(Waves, TheDriveFollowsItsSine) {
  Chain chain;
  chain.driveAmplitude = 7.0;  // about a rest place of 0, so that nothing is lost to it
  for (const double hertz : {0.05, 1.5, 4.27, 12.0, 20.0}) {
    chain.driveFrequency = hertz;
    const double omega = 2.0 * std::numbers::pi * hertz / 60.0;
    for (double t = 0.0; t <= 3500.0; t += 0.37) {
      // The library's own argument ω·t is rounded: a few units of its last
      // place, times the angle.
      const double within = 7.0 * 1e-15 * (1.0 + omega * t);
      EXPECT_NEAR(DrivenPosition(chain, t), 7.0 * std::sin(omega * t), within) << hertz;
      EXPECT_NEAR(DrivenVelocity(chain, t), 7.0 * omega * std::cos(omega * t), omega * within)
          << hertz;
    }
  }
}

// The wavelength along the chain in a frame: twice the mean distance between
// the displacement's zero crossings, from particle `from` down to `to`.
double Wavelength(const Chain& chain, int frame, int from, int to) {
  std::vector<double> crossings;
  const auto u = [&](int p) { return chain.positionHistory(frame, p) - (p + 1) * chain.spacing; };
  for (int p = from; p > to; --p) {
    const double a = u(p), b = u(p - 1);
    if ((a > 0.0) != (b > 0.0)) crossings.push_back(p - a / (a - b));
  }
  if (crossings.size() < 3) return 0.0;
  return 2.0 * (crossings.front() - crossings.back()) / static_cast<double>(crossings.size() - 1);
}

// One medium, an open left end and a little damping: once the wave fills the
// chain its wavelength is the chain's, within 2 %, at low and high
// frequencies; at the high ones clearly not the continuum's 2π√c/ω.
TEST(Waves, TheWavelengthIsTheChainsOwn) {
  const struct {
    int c;
    int hundredthsOfHertz;
  } cases[] = {{30, 200}, {30, 400}, {30, 600}, {5, 100}, {5, 200}, {5, 300}};
  for (const auto& k : cases) {
    TraceOptions options = Wave(k.c, k.c, k.hundredthsOfHertz, false, true, 2);
    options.frames = 600;
    Chain chain;
    RunTrace(options, chain);
    const double c = chain.c1Eq;
    const double omega = 2.0 * std::numbers::pi * (k.hundredthsOfHertz / 100.0) / 60.0;
    const double theory = 2.0 * std::numbers::pi / (2.0 * std::asin(omega / (2.0 * std::sqrt(c))));
    const double continuum = 2.0 * std::numbers::pi * std::sqrt(c) / omega;
    double sum = 0.0;
    int counted = 0;
    for (int f = 500; f <= 600; f += 5) {
      sum += Wavelength(chain, f, 56, 2);
      ++counted;
    }
    const double measured = sum / counted;
    std::printf(
        "[ figures ] c = %.2f, %.2f Hz: wavelength %.3f measured, %.3f chain, %.3f continuum\n", c,
        k.hundredthsOfHertz / 100.0, measured, theory, continuum);
    EXPECT_NEAR(measured / theory, 1.0, 0.02) << c << " " << k.hundredthsOfHertz;
    // Where the two theories part, the frames side with the chain's.
    if (std::fabs(continuum / theory - 1.0) > 0.02) {
      EXPECT_LT(std::fabs(measured - theory), std::fabs(measured - continuum) / 4.0)
          << c << " " << k.hundredthsOfHertz;
    }
  }
}

// Above the medium's highest frequency, 60√c/π Hz (10.46 Hz at c = 0.30),
// nothing travels: the particles next to the drive only shiver, each by
// e^(−κ) of the one before, cosh κ = ω²/2c − 1, and in turn against it.
// A little damping takes out the jolt of the drive's start (it sets off at
// full speed, which the medium does carry), so that the shiver is seen alone.
TEST(Waves, AboveTheCutoffTheShiverDiesAway) {
  TraceOptions options = Wave(30, 30, 1200, false, true, 20);
  options.frames = 1200;
  Chain chain;
  RunTrace(options, chain);
  const double c = chain.c1Eq;
  const double omega = 2.0 * std::numbers::pi * 12.0 / 60.0;
  ASSERT_GT(omega, 2.0 * std::sqrt(c));
  const double theory = std::exp(-std::acosh(omega * omega / (2.0 * c) - 1.0));
  double largest[4] = {};
  for (int f = 1000; f <= 1200; ++f) {
    for (int i = 0; i < 4; ++i) {
      const int p = kHeldParticle - i;
      largest[i] =
          std::max(largest[i], std::fabs(chain.positionHistory(f, p) - (p + 1) * chain.spacing));
    }
  }
  std::printf(
      "[ figures ] 12 Hz at c = 0.30: each particle's shiver over the one before's: "
      "%.4f, %.4f, %.4f; theory %.4f\n",
      largest[1] / largest[0], largest[2] / largest[1], largest[3] / largest[2], theory);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(largest[i] / largest[i - 1] / theory, 1.0, 0.05) << i;
  // Far from the drive, nothing once the start's jolt has died away.
  double far = 0.0;
  for (int f = 1000; f <= 1200; ++f) {
    far = std::max(far, std::fabs(chain.positionHistory(f, 40) - 41 * chain.spacing));
  }
  EXPECT_LT(far, 1e-3 * largest[0]);
}

// The student's hand, as chain-trace replays a saved path: particle 59 stands
// exactly where the path has it at each frame's end; both advances agree to
// the bit; frames computed again from a frame stepped back to are the same
// bits (the path is the history's); and the hand's work is what the chain
// gained.
TEST(Waves, TheHandsPathIsFollowedAndReplayedBitForBit) {
  std::vector<double> path(301, 0.0);
  for (int f = 0; f <= 300; ++f) {
    if (f > 10 && f <= 30) path[f] = 2.0 * (f - 10);      // to the right: a stretch
    if (f > 30) path[f] = 40.0;                             // held
    if (f > 60 && f <= 70) path[f] = 40.0 - 7.0 * (f - 60); // back past rest
    if (f > 70) path[f] = -30.0;
  }
  for (const int c2 : {5, 30, 120}) {
    TraceOptions options = WaveOptions(30, c2, 0, c2 != 120, false, 0, 300);
    options.hand.values = path;
    Chain fast;
    RunTrace(options, fast);
    for (int f = 1; f <= 300; ++f) {
      ASSERT_TRUE(SameBits(fast.positionHistory(f, kHeldParticle),
                           fast.positionHistory(0, kHeldParticle) + path[f]))
          << c2 << " frame " << f;
    }
    // The same frames again by the per-component definition, from the path
    // the history kept.
    Chain slow;
    TraceOptions none = options;
    none.frames = 0;
    RunTrace(none, slow);
    FixedControls controls(options.c1, options.c2, 0);
    for (int f = 0; f < 300; ++f) {
      slow.positionHistory(f + 1, kHeldParticle) = fast.positionHistory(f + 1, kHeldParticle);
      AdvanceFramePerComponent(slow, controls);
    }
    // And stepped back to frame 100, then on again without a hand.
    const auto again = std::make_unique<Chain>();
    RunTrace(options, *again);
    again->clock = 100;
    for (int f = 100; f < 300; ++f) AdvanceFrame(*again, controls);
    for (int f = 1; f <= 300; ++f) {
      for (int p = 0; p <= kHeldParticle; ++p) {
        ASSERT_TRUE(SameBits(fast.positionHistory(f, p), slow.positionHistory(f, p)))
            << c2 << " frame " << f << " particle " << p;
        ASSERT_TRUE(SameBits(fast.velocityHistory(f, p), slow.velocityHistory(f, p)))
            << c2 << " frame " << f << " particle " << p;
        ASSERT_TRUE(SameBits(fast.positionHistory(f, p), again->positionHistory(f, p)))
            << c2 << " frame " << f << " particle " << p;
      }
    }
    // The chain carries what the hand sent: particle 50 has moved by frame
    // 300 (the stretch reached it), and the hand's work is the energy gained.
    EXPECT_GT(std::fabs(fast.positionHistory(300, 50) - 51 * fast.spacing), 1.0) << c2;
    const double given = EnergyFlowsUpTo(fast, 300).given;
    const double gained = EnergyAt(fast, 300).total() - EnergyAt(fast, 0).total();
    std::printf("[ figures ] hand, c2 = %.2f: the hand gave %.3f, the chain gained %.3f\n",
                fast.c2Eq, given, gained);
    EXPECT_GT(gained, 0.0);
    EXPECT_NEAR(given / gained, 1.0, 0.02) << c2;
  }
}

}  // namespace
}  // namespace waves
