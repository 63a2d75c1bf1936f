// A whole run pinned to the last bit: three configurations, 3500 frames each,
// both history tables hashed byte for byte. The fast path and the
// per-component definition must both give the constant kept here, so neither
// can drift, not even together.
//
// The constants were obtained by running this test once, on x86-64 with
// g++ 12 at -O2 and -ffp-contract=off, and printing the hashes of the
// per-component path; the fast path and the sanitizer build gave the same.
// Any change to the arithmetic of the engine changes them: that is the point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "chain_fixture.h"
#include "frame_advance.h"
#include "pulse.h"

namespace waves {
namespace {

using testing::EnteredChain;
using testing::RecordingWindow;

// FNV-1a, 64 bits, over the bytes of every cell of both tables, row by row.
std::uint64_t HistoryHash(const Chain& chain) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const HistoryTable* table : {&chain.positionHistory, &chain.velocityHistory}) {
    for (int f = 0; f <= kLastFrame; ++f) {
      for (int p = 0; p < kParticleCount; ++p) {
        const double value = (*table)(f, p);
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) {
          hash ^= b;
          hash *= 1099511628211ULL;
        }
      }
    }
  }
  return hash;
}

struct PinnedRun {
  const char* name;
  int medium1, medium2, amplitude;
  bool fixedEnd;
  int freeEndFromFrame;  // -1: never switched
  std::uint64_t expected;
};

template <class Advance>
std::uint64_t RunAndHash(const PinnedRun& run, Advance advance) {
  RecordingWindow window;
  window.medium1 = run.medium1;
  window.medium2 = run.medium2;
  window.amplitude = run.amplitude;
  auto chain = EnteredChain(window, run.fixedEnd);
  ResetPulse(*chain, window);
  for (int f = 0; f < kLastFrame; ++f) {
    if (f == run.freeEndFromFrame) chain->fixedEnd = false;
    advance(*chain, window);
  }
  EXPECT_EQ(chain->clock, kLastFrame) << run.name;
  return HistoryHash(*chain);
}

TEST(Determinism, WholeRunsArePinnedToTheLastBit) {
  const PinnedRun runs[] = {
      {"design values, fixed end", 5, 30, 5, true, -1, 0x5ebaf6279c16196cULL},
      {"c1 2.00, c2 0.01, amplitude -20, free end", 200, 1, -20, false, -1, 0xb309f909f4cc5335ULL},
      {"c1 = c2 = 0.30, amplitude 9, freed at frame 1000", 30, 30, 9, true, 1000,
       0xc044627f84b4b309ULL},
  };
  for (const PinnedRun& run : runs) {
    EXPECT_EQ(RunAndHash(run, AdvanceFrame), run.expected) << std::hex << run.name;
    EXPECT_EQ(RunAndHash(run, AdvanceFramePerComponent), run.expected) << std::hex << run.name;
  }
}

}  // namespace
}  // namespace waves
