// One frame advance on the design values, through the fast path and through
// the per-component definition, side by side in one run.
#include <benchmark/benchmark.h>

#include "energy.h"
#include "fixed_controls.h"
#include "frame_advance.h"
#include "measure.h"
#include "run_reach.h"
#include "trace_options.h"
#include "trace_run.h"
#include "wave_events.h"

namespace {

template <void (*Advance)(waves::Chain&, waves::ChainWindowPort&)>
void AdvanceOneFrame(benchmark::State& state) {
  const waves::TraceOptions design;
  waves::Chain chain;
  waves::TraceOptions start = design;
  start.frames = 0;
  waves::RunTrace(start, chain);
  waves::FixedControls controls(design.c1, design.c2, design.amplitude);
  for (auto _ : state) {
    // Stay inside the first part of the run, so every frame is an ordinary one.
    if (chain.clock >= 1000) chain.clock = 0;
    Advance(chain, controls);
    benchmark::DoNotOptimize(chain.nextState.data());
  }
}

void BM_AdvanceFrame(benchmark::State& state) { AdvanceOneFrame<waves::AdvanceFrame>(state); }

// The same frame with particle 59 driven at 1.50 Hz, damping and an open
// end: what a wave's run costs beside the pulse's.
void BM_AdvanceFrameDriven(benchmark::State& state) {
  waves::TraceOptions wave;
  wave.frames = 0;
  wave.frequency = 150;
  wave.damping = 2;
  wave.fixedEnd = false;
  wave.openEnd = true;
  waves::Chain chain;
  waves::RunTrace(wave, chain);
  waves::FixedControls controls(wave.c1, wave.c2, 0);
  for (auto _ : state) {
    if (chain.clock >= 1000) chain.clock = 0;
    waves::AdvanceFrame(chain, controls);
    benchmark::DoNotOptimize(chain.nextState.data());
  }
}
// The same frame with particle 59 in the hand, going along a path: what a
// hand's run costs beside the pulse's and the drive's.
void BM_AdvanceFrameInTheHand(benchmark::State& state) {
  waves::TraceOptions hand;
  hand.frames = 0;
  for (int f = 0; f <= 1001; ++f) hand.hand.values.push_back(0.01 * (f % 200));
  waves::Chain chain;
  waves::RunTrace(hand, chain);
  const double rest = chain.positionHistory(0, waves::kHeldParticle);
  for (int f = 1; f <= 1001; ++f) {
    chain.positionHistory(f, waves::kHeldParticle) = rest + hand.hand.values[f];
  }
  waves::FixedControls controls(hand.c1, hand.c2, 0);
  for (auto _ : state) {
    if (chain.clock >= 1000) chain.clock = 0;
    waves::AdvanceFrame(chain, controls);
    benchmark::DoNotOptimize(chain.nextState.data());
  }
}
void BM_AdvanceFramePerComponent(benchmark::State& state) {
  AdvanceOneFrame<waves::AdvanceFramePerComponent>(state);
}

// The graph's scale computes a whole run ahead when the media, the end or the
// interval change (an amplitude only scales it): 3,500 frames beside one.
void BM_ReachOfRun(benchmark::State& state) {
  const waves::TraceOptions design;
  waves::Chain chain;
  waves::TraceOptions start = design;
  start.frames = 0;
  waves::RunTrace(start, chain);
  for (auto _ : state) {
    benchmark::DoNotOptimize(waves::ReachOfRun(waves::NextRunOf(chain, 1), 20).displacement);
  }
}

// What happens to the pulse, worked out from the frames so far: the window
// does it at each new frame of a run until the parts overlap (frame 225 at
// the design values); and the measurement, taken at each frame until it is
// final. Each beside one frame's advance.
// The design values' first frames, read again at each frame up to the
// overlap (227), as the window does while running.
template <typename Read>
void EachFrameOfTheSplit(benchmark::State& state, const Read& read) {
  waves::TraceOptions design;
  design.frames = 230;
  waves::Chain chain;
  waves::RunTrace(design, chain);
  int frames = 0;
  for (auto _ : state) {
    frames = frames >= 227 ? 0 : frames + 1;
    benchmark::DoNotOptimize(read(chain, frames));
  }
}

void BM_TellEvents(benchmark::State& state) {
  EachFrameOfTheSplit(state, [](const waves::Chain& chain, int frames) {
    return waves::TellEvents(chain, frames).size();
  });
}

void BM_MeasureRun(benchmark::State& state) {
  EachFrameOfTheSplit(state, [](const waves::Chain& chain, int frames) {
    return waves::MeasureRun(chain, frames).ratios.level;
  });
}

// The energy's view and read-out, each frame shown while ENERGY VIEW is on:
// the frame's books, one particle's energy for each point of the curve, and
// the shares read off the measured frame, beside one frame's advance.
void BM_EnergyOfAFrame(benchmark::State& state) {
  waves::TraceOptions design;
  design.frames = 400;
  waves::Chain chain;
  waves::RunTrace(design, chain);
  const waves::Measurement measured = waves::MeasureRun(chain, 400);
  int row = 0;
  for (auto _ : state) {
    row = row >= 400 ? 0 : row + 1;
    double sum = waves::EnergyAt(chain, row).total();
    for (int k = 0; k <= waves::kHeldParticle; ++k) {
      sum += waves::EnergyOfParticle(chain, row, k).total();
    }
    sum += waves::MeasureEnergyShares(chain, measured).transmitted;
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_AdvanceFrame);
BENCHMARK(BM_AdvanceFrameDriven);
BENCHMARK(BM_AdvanceFrameInTheHand);
BENCHMARK(BM_EnergyOfAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TellEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReachOfRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvanceFramePerComponent);
BENCHMARK_MAIN();
