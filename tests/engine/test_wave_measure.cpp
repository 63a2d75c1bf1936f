// What the chain says of a wave of one frequency, against its own frames:
// the wavelength each medium shows, the shiver above a cutoff, and the
// resonances with the nodes that stand still when the chain is driven there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "chain_derivative.h"
#include "energy.h"
#include "measure.h"
#include "trace_run.h"
#include "wave_measure.h"
#include "wave_options.h"

namespace waves {
namespace {

// The wave's tests here drive with the amplitude scroll bar's 1.
TraceOptions Wave(int c1, int c2, int hundredthsOfHertz, bool fixedEnd, int damping, int frames) {
  return WaveOptions(c1, c2, hundredthsOfHertz, fixedEnd, false, damping, frames, 1);
}

// At the design's media each medium's measured wavelength is the chain's
// own, within 2 %, at three frequencies each; nothing is measured before the
// wave has laid a wavelength into the medium.
TEST(WaveMeasure, EachMediumsWavelengthIsTheChainsOwn) {
  const struct {
    int medium, hundredthsOfHertz;
  } cases[] = {{1, 150}, {1, 250}, {1, 350}, {2, 200}, {2, 400}, {2, 600}};
  for (const auto& k : cases) {
    Chain chain;
    RunTrace(Wave(5, 30, k.hundredthsOfHertz, true, 2, 900), chain);
    const MediumTheory theory =
        TheoryOfMedium(k.medium == 1 ? chain.c1Eq : chain.c2Eq, k.hundredthsOfHertz / 100.0);
    ASSERT_TRUE(theory.carries);
    EXPECT_FALSE(MeasureWavelength(chain, 20, k.medium).measured) << k.hundredthsOfHertz;
    const MeasuredWavelength measured = MeasureWavelength(chain, 900, k.medium);
    ASSERT_TRUE(measured.measured) << k.medium << " " << k.hundredthsOfHertz;
    std::printf(
        "[ figures ] medium %d, %.2f Hz: wavelength %.3f measured, %.3f chain, %.3f "
        "continuum\n",
        k.medium, k.hundredthsOfHertz / 100.0, measured.wavelength, theory.wavelength,
        theory.continuumWavelength);
    EXPECT_NEAR(measured.wavelength / theory.wavelength, 1.0, 0.02)
        << k.medium << " " << k.hundredthsOfHertz;
  }
}

// 5 Hz runs in the right medium of the design values (highest 10.46 Hz) and
// cannot enter the left one (highest 4.27 Hz): the left chain's first
// particles only shiver, each less than the one before.
TEST(WaveMeasure, AboveTheLeftMediumsCutoffItOnlyShivers) {
  Chain chain;
  RunTrace(Wave(5, 30, 500, true, 10, 1500), chain);
  const MediumTheory left = TheoryOfMedium(chain.c1Eq, 5.0);
  const MediumTheory right = TheoryOfMedium(chain.c2Eq, 5.0);
  EXPECT_NEAR(left.highestHz, 4.27, 0.005);
  EXPECT_NEAR(right.highestHz, 10.46, 0.005);
  EXPECT_FALSE(left.carries);
  EXPECT_TRUE(right.carries);
  EXPECT_FALSE(MeasureWavelength(chain, 1500, 1).measured);
  const double ratio = MeasureShiverRatio(chain, 1500, 1);
  std::printf("[ figures ] 5 Hz at c1 = 0.05: shiver ratio %.3f measured, %.3f theory\n", ratio,
              left.shiverRatio);
  EXPECT_GT(ratio, 0.0);
  EXPECT_NEAR(ratio / left.shiverRatio, 1.0, 0.15);
  // The share of the drive's energy in particles 0–14 (with the springs to
  // their left): only the start's jolt, which carries lower frequencies too,
  // sends anything there, and damping takes it away.
  double largest = 0.0;
  for (int frame = 600; frame <= 1500; frame += 100) {
    double left15 = 0.0;
    for (int p = 0; p <= 14; ++p) left15 += EnergyOfParticle(chain, frame, p).total();
    largest = std::max(largest, left15 / EnergyFlowsUpTo(chain, frame).given);
  }
  double given = EnergyFlowsUpTo(chain, 1500).given;
  std::printf(
      "[ figures ] 5 Hz at the design values: particles 0-14 hold at most %.2e of what the "
      "drive gave over frames 600-1500 (%.1f given by frame 1500)\n",
      largest, given);
  EXPECT_LT(largest, 1e-3);
}

// One medium: the chain's modes with both ends held are 2√c·sin(nπ/120)
// (59 moving particles), with a free end 2√c·sin((2n − 1)π/238); an open
// end has none.
TEST(WaveMeasure, ResonancesOfOneMediumAreTheChainsModes) {
  for (const bool fixed : {true, false}) {
    Chain chain;
    RunTrace(Wave(30, 30, 100, fixed, 0, 0), chain);
    const std::vector<double> hertz = Resonances(chain, 5);
    ASSERT_EQ(hertz.size(), 5U);
    for (int n = 1; n <= 5; ++n) {
      const double angle =
          fixed ? n * std::numbers::pi / 120.0 : (2 * n - 1) * std::numbers::pi / 238.0;
      const double expected =
          2.0 * std::sqrt(double{chain.c1Eq}) * std::sin(angle) * 60.0 / (2.0 * std::numbers::pi);
      EXPECT_NEAR(hertz[n - 1] / expected, 1.0, 1e-9) << fixed << " " << n;
      // The n-th mode has n − 1 nodes between the ends (fixed), as many
      // with a free end.
      EXPECT_EQ(ModeNodes(chain, hertz[n - 1]).size(), static_cast<std::size_t>(n - 1))
          << fixed << " " << n;
    }
  }
  Chain open;
  TraceOptions o = Wave(30, 30, 100, false, 0, 0);
  o.openEnd = true;
  RunTrace(o, open);
  EXPECT_TRUE(Resonances(open, 5).empty());
}

// The eigenvalues of a symmetric matrix by Jacobi's rotations.
std::vector<double> Eigenvalues(std::vector<std::vector<double>> a) {
  const std::size_t n = a.size();
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    for (std::size_t p = 0; p < n; ++p)
      for (std::size_t q = p + 1; q < n; ++q) off += a[p][q] * a[p][q];
    if (off < 1e-30) break;
    for (std::size_t p = 0; p < n; ++p) {
      for (std::size_t q = p + 1; q < n; ++q) {
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (std::size_t k = 0; k < n; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
      }
    }
  }
  std::vector<double> values;
  for (std::size_t i = 0; i < n; ++i) values.push_back(a[i][i]);
  std::sort(values.begin(), values.end());
  return values;
}

// The program's resonances against the chain's own matrix, worked out here
// from the equations themselves: each acceleration's change with each
// position (ChainDerivative at rest, one particle moved), made symmetric with
// the masses 1/c, its eigenvalues by Jacobi's rotations. Both ends, three
// media: within 0.001 Hz.
TEST(WaveMeasure, ResonancesAreTheEquationsEigenfrequencies) {
  const int media[][2] = {{5, 30}, {30, 5}, {100, 20}};
  for (const auto& m : media) {
    for (const bool fixed : {true, false}) {
      Chain chain;
      RunTrace(Wave(m[0], m[1], 100, fixed, 0, 0), chain);
      chain.driveAmplitude = 0.0;  // the modes with particle 59 held still
      StateArray rest{};
      for (int p = 0; p <= kLastParticle; ++p) rest[2 * p + 1] = (p + 1) * chain.spacing;
      const double step = 1e-3;
      const int n = kHeldParticle;
      std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
      for (int q = 0; q < n; ++q) {
        StateArray moved = rest;
        moved[2 * q + 1] += step;
        for (int p = 0; p < n; ++p) {
          const auto i = static_cast<std::int16_t>(2 * p);
          a[p][q] =
              -(ChainDerivative(chain, 0.0, moved, i) - ChainDerivative(chain, 0.0, rest, i)) /
              step;
        }
      }
      const auto c = [&](int p) {
        return p <= kLastOfMedium1 ? double{chain.c1Eq} : double{chain.c2Eq};
      };
      for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q) a[p][q] *= std::sqrt(c(q) / c(p));
      const std::vector<double> omega2 = Eigenvalues(a);
      const std::vector<double> listed = Resonances(chain, 5);
      ASSERT_EQ(listed.size(), 5U);
      for (int k = 0; k < 5; ++k) {
        const double hertz = std::sqrt(omega2[k]) * 60.0 / (2.0 * std::numbers::pi);
        EXPECT_NEAR(listed[k], hertz, 0.001) << m[0] << "/" << m[1] << " " << fixed << " " << k;
      }
      std::printf("[ figures ] %d/%d %s: listed %.4f %.4f %.4f, the matrix's %.4f %.4f %.4f Hz\n",
                  m[0], m[1], fixed ? "fixed" : "free", listed[0], listed[1], listed[2],
                  std::sqrt(omega2[0]) * 60.0 / (2.0 * std::numbers::pi),
                  std::sqrt(omega2[1]) * 60.0 / (2.0 * std::numbers::pi),
                  std::sqrt(omega2[2]) * 60.0 / (2.0 * std::numbers::pi));
    }
  }
}

// Driven at a listed resonance of the design's two media with the least
// damping the scroll bar has (0.001 a frame), a standing wave builds and
// settles whose nodes stand where the mode has them: each node moves less
// than a fifth of the largest displacement, which is several times the drive.
TEST(WaveMeasure, DrivenAtAResonanceTheNodesStandStill) {
  for (const bool fixed : {true, false}) {
    Chain chain;
    RunTrace(Wave(5, 30, 100, fixed, 0, 0), chain);
    const std::vector<double> hertz = Resonances(chain, 4);
    for (const int mode : {1, 2}) {
      const std::vector<int> nodes = ModeNodes(chain, hertz[mode]);
      ASSERT_EQ(nodes.size(), static_cast<std::size_t>(mode));
      // Set as the scroll bar sets it, to the nearest hundredth of a hertz.
      TraceOptions o =
          Wave(5, 30, static_cast<int>(std::lround(hertz[mode] * 100.0)), fixed, 1, 3400);
      Chain driven;
      RunTrace(o, driven);
      std::vector<double> largest(kHeldParticle, 0.0);
      for (int frame = 2800; frame <= 3400; ++frame) {
        for (int p = 0; p < kHeldParticle; ++p) {
          largest[p] = std::max(
              largest[p], std::fabs(driven.positionHistory(frame, p) - (p + 1) * driven.spacing));
        }
      }
      const double most = *std::max_element(largest.begin(), largest.end());
      std::printf("[ figures ] %s end, %.2f Hz: the largest %.1f times the drive;",
                  fixed ? "fixed" : "free", o.frequency / 100.0, most / driven.driveAmplitude);
      for (const int node : nodes)
        std::printf(" node %d moves %.3f of it", node, largest[node] / most);
      std::printf("\n");
      for (const int node : nodes)
        EXPECT_LT(largest[node], most / 5.0) << fixed << " node " << node;
      EXPECT_GT(most, 5.0 * driven.driveAmplitude) << fixed << " " << mode;
    }
  }
}

// An open end takes a long wave out almost whole and sends back more of a
// short one, as the chain's own impedance has it: the standing wave's
// envelope, (largest − least)/(largest + least), is the share sent back.
TEST(WaveMeasure, AnOpenEndSendsBackWhatTheChainsImpedanceSays) {
  const struct {
    int c, hundredths;
  } cases[] = {{30, 50}, {30, 100}, {30, 200}, {30, 400}, {30, 600}, {5, 50}, {5, 100}, {5, 200}};
  for (const auto& k : cases) {
    TraceOptions o = Wave(k.c, k.c, k.hundredths, false, 0, 3400);
    o.openEnd = true;
    Chain chain;
    RunTrace(o, chain);
    std::vector<double> largest(kHeldParticle, 0.0);
    for (int frame = 2400; frame <= 3400; ++frame) {
      for (int p = 0; p < kHeldParticle; ++p) {
        largest[p] = std::max(largest[p],
                              std::fabs(chain.positionHistory(frame, p) - (p + 1) * chain.spacing));
      }
    }
    const auto [least, most] = std::minmax_element(largest.begin() + 2, largest.end() - 3);
    const double measured = (*most - *least) / (*most + *least);
    const double theory = OpenEndReflection(chain.c1Eq, k.hundredths / 100.0);
    std::printf("[ figures ] open end, c = %.2f, %.2f Hz: sends back %.4f measured, %.4f theory\n",
                chain.c1Eq, k.hundredths / 100.0, measured, theory);
    EXPECT_NEAR(measured, theory, 0.015) << k.c << " " << k.hundredths;
  }
  EXPECT_EQ(OpenEndReflection(0.30F, 12.0), 1.0) << "above the cutoff nothing leaves";
}

// What the drive gave, less what damping and an open end took, is what the
// chain's books gained, to the integrator's error: driven, damped, open or
// not, in one medium and two, and a damped pulse.
TEST(WaveMeasure, TheBooksBalanceWithTheDriveAndTheDamping) {
  const struct {
    int c1, c2, hundredths, damping;
    bool fixed, open;
  } cases[] = {{5, 30, 150, 4, true, false},  {5, 30, 150, 0, false, false},
               {30, 30, 200, 2, false, true}, {5, 30, 500, 10, false, true},
               {100, 20, 39, 1, true, false}, {5, 30, 0, 5, true, false}};
  for (const auto& k : cases) {
    TraceOptions o = Wave(k.c1, k.c2, k.hundredths, k.fixed, k.damping, 3500);
    o.openEnd = k.open;
    o.amplitude = 5;
    Chain chain;
    RunTrace(o, chain);
    for (const int frame : {600, 1201, 2001, 3500}) {
      const EnergyFlows flows = EnergyFlowsUpTo(chain, frame);
      const double gained = EnergyAt(chain, frame).total() - EnergyAt(chain, 0).total();
      const double books = flows.given - flows.damped - flows.opened;
      const double scale = std::max(
          {std::fabs(flows.given), flows.damped + flows.opened, EnergyAt(chain, 0).total()});
      std::printf(
          "[ figures ] %d/%d %.2f Hz damping %d %s, frame %d: gave %.4f, damping %.4f, "
          "open end %.4f; gained %.4f (off by %.1e of it)\n",
          k.c1, k.c2, k.hundredths / 100.0, k.damping,
          k.open    ? "open"
          : k.fixed ? "fixed"
                    : "free",
          frame, flows.given, flows.damped, flows.opened, gained,
          std::fabs(gained - books) / scale);
      EXPECT_LT(std::fabs(gained - books), 1e-4 * scale) << k.c1 << " " << k.hundredths;
      EXPECT_GE(flows.damped, 0.0);
      EXPECT_GE(flows.opened, 0.0);
      EXPECT_EQ(flows.damped > 0.0, k.damping > 0);
      EXPECT_EQ(flows.opened > 0.0, k.open);
    }
  }
}

// The pulse's width, 1 to 20 springs with the same A0: a sharp pulse
// carries swings faster than a slower medium can, which it sends back; a
// wider one carries fewer, and the energy gone on into the left medium comes
// nearer the continuum's T. The displacements' levels, A1/A0 and B1/A0, are
// the continuum's at every width that leaves one (a one-spring pulse trails
// ripples that never let the junction stand level before the echo).
TEST(PulseWidth, AWiderPulseComesNearerTheContinuum) {
  double previous = 0.0;
  for (const int width : {1, 3, 5, 10, 15, 20}) {
    TraceOptions o;
    o.width = width;
    Chain chain;
    RunTrace(o, chain);
    const Measurement m = MeasureRun(chain, kLastFrame);
    const EnergyShares e = MeasureEnergyShares(chain, m);
    std::printf(
        "[ figures ] width %2d: A1/A0 %s, B1/A0 %s, energy on into the left medium %s "
        "(continuum %.3f, %.3f, %.3f)\n",
        width, m.ratios.measured ? std::to_string(m.ratios.reflection).c_str() : "none",
        m.ratios.measured ? std::to_string(m.ratios.transmission).c_str() : "none",
        e.measured ? std::to_string(e.transmitted).c_str() : "none", m.predicted.reflection,
        m.predicted.transmission, e.theoryTransmitted);
    // The same A0 at every width: the held bar's step.
    EXPECT_NEAR(chain.positionHistory(0, kHeldParticle) - 60.0 * chain.spacing,
                5.0 * 5.0 * chain.spacing / 9.0, 1e-9)
        << width;
    if (width == 1) {
      EXPECT_FALSE(m.ratios.measured);
      EXPECT_FALSE(m.ratios.why.empty());
      continue;
    }
    ASSERT_TRUE(m.ratios.measured && e.measured) << width;
    EXPECT_NEAR(m.ratios.reflection, m.predicted.reflection, 0.005) << width;
    EXPECT_NEAR(m.ratios.transmission, m.predicted.transmission, 0.005) << width;
    EXPECT_GT(e.transmitted, previous) << width;
    EXPECT_LT(e.transmitted, e.theoryTransmitted) << width;
    previous = e.transmitted;
  }
  EXPECT_NEAR(previous, 0.823, 0.025) << "at 20 springs";
}

}  // namespace
}  // namespace waves
