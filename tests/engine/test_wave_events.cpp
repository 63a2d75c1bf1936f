// What happens to the pulse, told from the frames: each event against the
// frame where the run's own positions (chain-trace's) show a front crossing
// half its level at the particle it names, and each size against the level
// the frames hold there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "measure.h"
#include "trace_run.h"
#include "wave_events.h"

namespace waves {
namespace {

struct Case {
  int c1, c2, amplitude;
  bool fixedEnd;
  // A reflected part large enough to tell reaches the held bar before an
  // echo is back at the junction (into a faster medium the transmitted part
  // is back from the left end first).
  bool reflects;
};

struct Frames {
  std::unique_ptr<Chain> chain = std::make_unique<Chain>();
  double a0 = 0.0;
  explicit Frames(const Case& c) {
    RunTrace(TraceOptions{c.c1, c.c2, c.amplitude, c.fixedEnd, kLastFrame}, *chain);
    a0 = chain->positionHistory(0, kHeldParticle) - 60 * chain->spacing;
  }
  double share(int f, int p) const {
    return (chain->positionHistory(f, p) - (p + 1) * chain->spacing) / a0;
  }
  // The first frame from `from` on in which the particle's displacement has
  // moved from `base` by half of `change`: the front crossing half its level.
  std::optional<int> half(int p, double base, double change, int from) const {
    for (int f = from; f <= kLastFrame; ++f) {
      if ((share(f, p) - base) / change >= 0.5) return f;
    }
    return std::nullopt;
  }
};

const WaveEvent* Find(const std::vector<WaveEvent>& events, WaveEventKind kind) {
  for (const WaveEvent& e : events) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

TEST(WaveEvents, EachWhereTheFramesShowIt) {
  const Case cases[] = {
      {5, 30, 5, true, true},    {5, 30, 5, false, true},  {5, 30, -5, true, true},
      {30, 30, 5, true, false},  {40, 10, 5, true, false}, {40, 10, 5, false, false},
      {20, 80, -9, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c1 << "/" << c.c2 << " A=" << c.amplitude
                                      << (c.fixedEnd ? " fixed" : " free"));
    const Frames run(c);
    const std::vector<WaveEvent> events = TellEvents(*run.chain, kLastFrame);
    for (std::size_t i = 1; i < events.size(); ++i) {
      EXPECT_LE(events[i - 1].frame, events[i].frame) << "in the order of their frames";
    }
    for (const WaveEvent& e : events) EXPECT_GE(e.known, e.frame);

    const WaveEvent* start = Find(events, WaveEventKind::Start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->frame, 0);
    EXPECT_EQ(start->share, 1.0);

    const WaveEvent* junction = Find(events, WaveEventKind::AtJunction);
    ASSERT_NE(junction, nullptr);
    const std::optional<int> crossed = run.half(kJunctionParticle, 0.0, 1.0, 1);
    ASSERT_TRUE(crossed);
    EXPECT_NEAR(junction->frame, *crossed, 1);

    // The split: the level the frames have held at the junction when it is told.
    const WaveEvent* split = Find(events, WaveEventKind::Split);
    ASSERT_NE(split, nullptr);
    double level = 0.0;
    for (int f = split->frame - kMeasureMinFrames + 1; f <= split->frame; ++f) {
      level += (run.share(f, kLastOfMedium1) + run.share(f, kLastOfMedium1 + 1)) / 2.0;
    }
    level /= kMeasureMinFrames;
    EXPECT_NEAR(split->share, level, 0.02);
    EXPECT_NEAR(split->reflected, level - 1.0, 0.02);
    EXPECT_GT(split->frame, junction->frame);

    // The transmitted part to the left end and back: inverted from a fixed
    // end, upright from a free one.
    const WaveEvent* left = Find(events, WaveEventKind::NearLeftEnd);
    ASSERT_NE(left, nullptr);
    const std::optional<int> arrived = run.half(kNearLeftEnd, 0.0, split->share, junction->frame);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(left->frame, *arrived, 1);
    if (const WaveEvent* back = Find(events, WaveEventKind::BackFromLeftEnd)) {
      EXPECT_EQ(back->upright, !c.fixedEnd);
      const std::optional<int> returned =
          run.half(kNearLeftEnd, split->share, back->upright ? split->share : -split->share,
                   left->frame + kMeasureMinFrames);
      ASSERT_TRUE(returned);
      EXPECT_NEAR(back->frame, *returned, 1);
    }

    // The reflected part, where there is one, to the held bar and back inverted.
    const WaveEvent* held = Find(events, WaveEventKind::NearHeldEnd);
    EXPECT_EQ(held != nullptr, c.reflects);
    if (held) {
      const std::optional<int> reached =
          run.half(kNearHeldEnd, 1.0, split->reflected, junction->frame);
      ASSERT_TRUE(reached);
      EXPECT_NEAR(held->frame, *reached, 1);
      if (const WaveEvent* back = Find(events, WaveEventKind::BackFromHeldEnd)) {
        EXPECT_FALSE(back->upright);
      }
    }

    // Once an echo is back at the junction, one line and nothing after it.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, WaveEventKind::Overlap);
  }
}

// Told only as the frames come: nothing of a frame not yet computed, and the
// events of a run so far are the first of the whole run's.
TEST(WaveEvents, OnlyWhatTheFramesSoFarShow) {
  const Frames run({5, 30, 5, true, true});
  const std::vector<WaveEvent> all = TellEvents(*run.chain, kLastFrame);
  for (const int frames : {0, 50, 90, 130, 180, 400}) {
    const std::vector<WaveEvent> sofar = TellEvents(*run.chain, frames);
    ASSERT_LE(sofar.size(), all.size()) << frames;
    for (const WaveEvent& e : sofar) {
      EXPECT_LE(e.known, frames) << frames << " " << static_cast<int>(e.kind);
    }
  }
  EXPECT_EQ(TellEvents(*run.chain, 0).size(), 1u) << "the start alone";
  // No pulse, no events.
  const Frames rest({5, 30, 0, true, false});
  EXPECT_TRUE(TellEvents(*rest.chain, kLastFrame).empty());
}

// Told as the run goes: the events the frames up to any row give are those
// of the whole run that are known by then, the same in every way.
TEST(WaveEvents, AsTheRunGoesAsAtItsEnd) {
  for (const Case& c : {Case{5, 30, 5, true, true}, Case{40, 10, 5, false, false}}) {
    const Frames run(c);
    const std::vector<WaveEvent> whole = TellEvents(*run.chain, kLastFrame);
    for (int row = 0; row <= 400; ++row) {
      std::vector<WaveEvent> known;
      for (const WaveEvent& e : whole) {
        if (e.known <= row) known.push_back(e);
      }
      std::vector<WaveEvent> told;
      for (const WaveEvent& e : TellEvents(*run.chain, row)) {
        if (e.known <= row) told.push_back(e);
      }
      ASSERT_EQ(told.size(), known.size()) << c.c1 << "/" << c.c2 << " row " << row;
      for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].kind, known[i].kind) << "row " << row;
        EXPECT_EQ(told[i].frame, known[i].frame) << "row " << row;
        EXPECT_EQ(told[i].upright, known[i].upright) << "row " << row;
        EXPECT_NEAR(told[i].share, known[i].share, 0.02) << "row " << row;
      }
    }
  }
}

// Where the wave is: one pulse on its way, two once it has split (each its
// own way, with its share of A0 as the frames give it), the springs' kind
// following the amplitude's sign, and none with no pulse.
TEST(WaveEvents, WhereTheWaveIs) {
  const Frames design({5, 30, 5, true, true});
  std::vector<WavePart> parts = DescribeWave(*design.chain, 60);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_TRUE(parts[0].movingLeft);
  EXPECT_TRUE(parts[0].stretch);
  EXPECT_GT(parts[0].particle, kLastOfMedium1);
  EXPECT_NEAR(parts[0].share, 1.0, 0.02);

  const Measurement m = MeasureRun(*design.chain, kLastFrame);
  parts = DescribeWave(*design.chain, 130);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_LE(parts[0].particle, kLastOfMedium1);
  EXPECT_TRUE(parts[0].movingLeft);
  EXPECT_NEAR(parts[0].share, m.ratios.transmission, 0.03);
  EXPECT_GT(parts[1].particle, kLastOfMedium1);
  EXPECT_FALSE(parts[1].movingLeft);
  EXPECT_NEAR(parts[1].share, m.ratios.reflection, 0.03);
  EXPECT_TRUE(parts[1].stretch) << "turned over and running back: a stretch again";

  const Frames pushed({5, 30, -5, true, true});
  for (const WavePart& p : DescribeWave(*pushed.chain, 130)) EXPECT_FALSE(p.stretch);

  // A free end sends the part back upright: a compression running right.
  const Frames free({5, 30, 5, false, true});
  parts = DescribeWave(*free.chain, 180);
  ASSERT_FALSE(parts.empty());
  EXPECT_FALSE(parts[0].movingLeft);
  EXPECT_FALSE(parts[0].stretch);
  EXPECT_NEAR(parts[0].share, m.ratios.transmission, 0.03);

  Chain still;
  EXPECT_TRUE(DescribeWave(still, 0).empty());
}

}  // namespace
}  // namespace waves
