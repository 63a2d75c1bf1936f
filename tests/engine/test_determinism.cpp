// A whole run pinned to the last bit: three configurations, 3500 frames each,
// both history tables hashed byte for byte. The fast path and the
// per-component definition must both give the constant kept here, so neither
// can drift, not even together.
//
// The constants were computed outside the engine, by pinned_runs.py beside
// this test: a plain Python re-statement of the chain's arithmetic (every
// frame ten sub-steps of 0.1) that shares no code with it. The engine's fast
// path, its per-component path and the sanitizer build all give the same.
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
      {"design values, fixed end", 5, 30, 5, true, -1, 0x4c999806cfc9cfcaULL},
      {"c1 2.00, c2 0.01, amplitude -20, free end", 200, 1, -20, false, -1, 0x585a81b102d356d5ULL},
      {"c1 = c2 = 0.30, amplitude 9, freed at frame 1000", 30, 30, 9, true, 1000,
       0x6fb3f0ce77e38d16ULL},
  };
  for (const PinnedRun& run : runs) {
    EXPECT_EQ(RunAndHash(run, AdvanceFrame), run.expected) << std::hex << run.name;
    EXPECT_EQ(RunAndHash(run, AdvanceFramePerComponent), run.expected) << std::hex << run.name;
  }
}

}  // namespace
}  // namespace waves
