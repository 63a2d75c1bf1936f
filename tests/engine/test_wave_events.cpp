// What happens to the pulse, told from the frames: over the whole range of
// the media, both ends and both signs, each event against the run's own
// positions (chain-trace's), in an order nothing can happen before what
// causes it, told two frames after the frame it names whatever comes later.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "measure.h"
#include "trace_run.h"
#include "wave_events.h"

namespace waves {
namespace {

struct Case {
  int c1, c2, amplitude;
  bool fixedEnd;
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
  // moved from `base` by half of `change` and stays so two more frames: the
  // front past half its level.
  std::optional<int> half(int p, double base, double change, int from) const {
    for (int f = std::max(from, 1); f + 2 <= kLastFrame; ++f) {
      bool past = true;
      for (int k = 0; k <= 2; ++k) past = past && (share(f + k, p) - base) / change >= 0.5;
      if (past) return f;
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

std::vector<Case> Range() {
  std::vector<Case> cases;
  const int values[] = {1, 5, 10, 30, 60, 120, 200};
  for (const int c1 : values) {
    for (const int c2 : values) {
      for (const bool fixedEnd : {true, false}) {
        // Both signs, a small and the largest amplitude, across the range.
        const int amplitude = (c1 + c2) % 3 == 0 ? -7 : (c1 == c2 ? 20 : 5);
        cases.push_back({c1, c2, amplitude, fixedEnd});
      }
    }
  }
  return cases;
}

// Over the range: the order of causes, the frames the run's positions give,
// the kinds each end gives, nothing missing that the frames show.
TEST(WaveEvents, TrueOverTheWholeRange) {
  for (const Case& c : Range()) {
    SCOPED_TRACE(::testing::Message() << c.c1 << "/" << c.c2 << " A=" << c.amplitude
                                      << (c.fixedEnd ? " fixed" : " free"));
    const Frames run(c);
    const std::vector<WaveEvent> events = TellEvents(*run.chain, kLastFrame);
    const Prediction theory = Predict(run.chain->c1Eq, run.chain->c2Eq);
    const double v1 = theory.speed1, v2 = theory.speed2;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, WaveEventKind::Start);
    for (std::size_t i = 1; i < events.size(); ++i) {
      EXPECT_LE(events[i - 1].frame, events[i].frame) << "in the order of their frames";
      EXPECT_EQ(events[i].known, events[i].frame + kConfirmFrames);
    }

    // The front reaches the junction where particle 17 is half way to the
    // level the split leaves, no sooner than a front at the medium's speed.
    const WaveEvent* junction = Find(events, WaveEventKind::AtJunction);
    const std::optional<int> crossed = run.half(kJunctionParticle, 0.0, theory.transmission, 1);
    ASSERT_EQ(junction != nullptr, crossed.has_value()) << "nothing missing";
    if (!junction) continue;
    EXPECT_EQ(junction->frame, *crossed);
    EXPECT_GE(junction->frame, 0.8 * (54 - kJunctionParticle) / v2);

    const WaveEvent* split = Find(events, WaveEventKind::Split);
    const WaveEvent* overlap = Find(events, WaveEventKind::Overlap);
    ASSERT_NE(overlap, nullptr) << "an echo comes back within the run";
    EXPECT_EQ(&events.back(), overlap) << "nothing is told after the overlap";
    EXPECT_GT(overlap->frame, junction->frame);
    const Measurement m = MeasureRun(*run.chain, kLastFrame);
    if (m.ratios.measured) {
      ASSERT_NE(split, nullptr) << "measured, so the frames show it split";
      EXPECT_LE(split->frame, m.ratios.lastFrame);
    }
    if (!split) {
      EXPECT_FALSE(overlap->apart);
      continue;
    }
    EXPECT_TRUE(overlap->apart);
    EXPECT_GT(split->frame, junction->frame);
    EXPECT_NEAR(split->reflected, split->share - 1.0, 1e-12);
    if (m.ratios.measured) {
      EXPECT_NEAR(split->share, m.ratios.transmission, 0.06);
    }
    if (std::fabs(theory.reflection) >= 0.1) {
      EXPECT_EQ(split->reflected > 0.0, theory.reflection > 0.0) << "the theory's kind";
    }
    // An echo is back only after a front has been to an end and back, from
    // the first frame the junction moved.
    int arrival = 0;
    while (run.share(arrival, 17) + run.share(arrival, 18) < 0.1) ++arrival;
    EXPECT_GE(overlap->frame - arrival,
              0.8 * std::min(2.0 * (kJunctionParticle + 1) / v1, 2.0 * (kHeldParticle - 18) / v2));

    // Where the wave is, midway between the split and the first echo, when
    // the transmitted part is still on its way left: a part in the left
    // medium running left, the incoming pulse's kind, its size the split's.
    const WaveEvent* nearLeft = Find(events, WaveEventKind::NearLeftEnd);
    const int midway = (split->known + overlap->frame) / 2;
    if (nearLeft == nullptr || nearLeft->frame > midway) {
      bool found = false;
      for (const WavePart& p : DescribeWave(*run.chain, midway)) {
        if (p.particle > kLastOfMedium1) continue;
        found = true;
        EXPECT_TRUE(p.movingLeft) << "frame " << midway;
        EXPECT_EQ(p.stretch, c.amplitude > 0) << "frame " << midway;
        EXPECT_NEAR(p.share, split->share, 0.1) << "frame " << midway;
      }
      EXPECT_TRUE(found) << "frame " << midway;
    }

    // The transmitted part to the left end and back: inverted from a fixed
    // end, upright from a free one; no sooner than its speed allows.
    if (const WaveEvent* near = Find(events, WaveEventKind::NearLeftEnd)) {
      const std::optional<int> arrived = run.half(kNearLeftEnd, 0.0, split->share, junction->frame);
      ASSERT_TRUE(arrived);
      EXPECT_EQ(near->frame, std::max(*arrived, split->frame));
      EXPECT_GE(*arrived - junction->frame, 0.8 * (kJunctionParticle - kNearLeftEnd) / v1);
    }
    if (const WaveEvent* back = Find(events, WaveEventKind::BackFromLeftEnd)) {
      ASSERT_NE(Find(events, WaveEventKind::NearLeftEnd), nullptr);
      EXPECT_EQ(back->upright, !c.fixedEnd);
      EXPECT_GE(back->frame - junction->frame, 0.8 * (kJunctionParticle + kNearLeftEnd) / v1);
    }
    // The reflected part, where there is one to tell, to the held bar and
    // back inverted.
    const WaveEvent* held = Find(events, WaveEventKind::NearHeldEnd);
    if (std::fabs(split->reflected) < kLeastPart) {
      EXPECT_EQ(held, nullptr);
    }
    if (held) {
      EXPECT_GE(held->frame - junction->frame, 0.8 * (kNearHeldEnd - 18) / v2);
      const std::optional<int> reached =
          run.half(kNearHeldEnd, 1.0, split->reflected, split->frame);
      ASSERT_TRUE(reached);
      EXPECT_EQ(held->frame, *reached);
    }
    if (const WaveEvent* back = Find(events, WaveEventKind::BackFromHeldEnd)) {
      ASSERT_NE(held, nullptr);
      EXPECT_FALSE(back->upright);
      EXPECT_GE(back->frame - junction->frame, 0.8 * (2 * kHeldParticle - 18 - kNearHeldEnd) / v2);
    }
  }
}

// Told only as the frames come, and never changed by later frames: the
// events rows 0..r confirm are those of the whole run known by row r, the
// same in every way, so that stepping back and forth or a saved file tells
// what the screen told.
TEST(WaveEvents, AsTheRunGoesAsAtItsEnd) {
  const std::vector<Case> cases = Range();
  for (std::size_t i = 0; i < cases.size(); i += 5) {
    const Case& c = cases[i];
    const Frames run(c);
    const std::vector<WaveEvent> whole = TellEvents(*run.chain, kLastFrame);
    const int last = whole.back().known + 20;
    for (int row = 0; row <= last; ++row) {
      std::vector<WaveEvent> known;
      for (const WaveEvent& e : whole) {
        if (e.known <= row) known.push_back(e);
      }
      const std::vector<WaveEvent> told = TellEvents(*run.chain, row);
      ASSERT_EQ(told.size(), known.size()) << c.c1 << "/" << c.c2 << " row " << row;
      for (std::size_t k = 0; k < told.size(); ++k) {
        EXPECT_EQ(told[k].kind, known[k].kind) << "row " << row;
        EXPECT_EQ(told[k].frame, known[k].frame) << "row " << row;
        EXPECT_EQ(told[k].upright, known[k].upright) << "row " << row;
        EXPECT_EQ(told[k].apart, known[k].apart) << "row " << row;
        EXPECT_EQ(told[k].share, known[k].share) << "row " << row;
      }
    }
  }
  EXPECT_EQ(TellEvents(*Frames({5, 30, 5, true}).chain, 0).size(), 1u) << "the start alone";
  // No pulse, no events.
  EXPECT_TRUE(TellEvents(*Frames({5, 30, 0, true}).chain, kLastFrame).empty());
}

// Where the wave is: one pulse on its way, two once it has split (each its
// own way, with its share of A0 as the frames give it), the springs' kind
// following the amplitude's sign, and none with no pulse.
TEST(WaveEvents, WhereTheWaveIs) {
  const Frames design({5, 30, 5, true});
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
  EXPECT_NEAR(parts[1].share, -m.ratios.reflection, 0.04) << "its size, a stretch running back";
  EXPECT_TRUE(parts[1].stretch) << "turned over and running back: a stretch again";

  const Frames pushed({5, 30, -5, true});
  for (const WavePart& p : DescribeWave(*pushed.chain, 130)) EXPECT_FALSE(p.stretch);

  // A free end sends the part back upright: a compression running right.
  const Frames free({5, 30, 5, false});
  parts = DescribeWave(*free.chain, 180);
  ASSERT_FALSE(parts.empty());
  EXPECT_FALSE(parts[0].movingLeft);
  EXPECT_FALSE(parts[0].stretch);
  EXPECT_NEAR(parts[0].share, m.ratios.transmission, 0.03);

  Chain still;
  EXPECT_TRUE(DescribeWave(still, 0).empty());
}

// A pulse at an end is told turning back there, not as a small part of the
// other kind nor as a chain at rest while a free end moves; once it runs
// again it is told whole; a ripple's dip does not make one part two.
TEST(WaveEvents, WhereTheWaveIsAtTheEnds) {
  const Frames free({30, 30, 5, false}), fixed({30, 30, 5, true}), slow({5, 30, 5, true});
  const struct {
    const Frames* run;
    int frame;
  } turning[] = {{&free, 104}, {&free, 107}, {&free, 109}, {&free, 110},
                 {&fixed, 104}, {&fixed, 110}, {&fixed, 116}, {&slow, 160}};
  for (const auto& t : turning) {
    const std::vector<WavePart> parts = DescribeWave(*t.run->chain, t.frame);
    ASSERT_FALSE(parts.empty()) << t.frame;
    EXPECT_EQ(parts.front().end, -1) << t.frame;
  }
  const struct {
    const Frames* run;
    int frame;
    bool stretch;
  } away[] = {{&free, 96, true}, {&free, 114, false}, {&free, 124, false},
              {&fixed, 96, true}, {&fixed, 124, true}};
  for (const auto& a : away) {
    const std::vector<WavePart> parts = DescribeWave(*a.run->chain, a.frame);
    ASSERT_EQ(parts.size(), 1u) << a.frame;
    EXPECT_EQ(parts[0].end, 0) << a.frame;
    EXPECT_EQ(parts[0].stretch, a.stretch) << a.frame;
    EXPECT_EQ(parts[0].movingLeft, a.frame < 100) << a.frame;
  }
  // The held end turns the reflected part back too.
  EXPECT_EQ(DescribeWave(*slow.chain, 150).back().end, 1);
  // 1.20/0.30 at frame 90: one compression running right in the right medium.
  const Frames fast({120, 30, 5, true});
  int right = 0;
  for (const WavePart& p : DescribeWave(*fast.chain, 90)) {
    if (p.particle <= kLastOfMedium1) continue;
    ++right;
    EXPECT_FALSE(p.stretch);
    EXPECT_FALSE(p.movingLeft);
    EXPECT_NEAR(p.share, 0.38, 0.05);
  }
  EXPECT_EQ(right, 1);
}

}  // namespace
}  // namespace waves
