// The graph's scale fits the whole run it shows: no point of the stretch's,
// the displacement's or a probe's curve leaves its band, or reaches the texts
// along its edges, in the run's 3,500 frames, whatever the media, the end and
// the amplitude; and it follows the amplitude whenever the pulse is laid out
// again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "graph.h"
#include "program.h"
#include "recording_form.h"

namespace waves::testing {
namespace {

struct Started {
  explicit Started(const std::string& lesson) { program->start(lesson); }
  RecordingForm& window() {
    return dynamic_cast<RecordingForm&>(program->openSimulationWindow()->form());
  }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
};

// The farthest point of any curve from the middle of its band (1: its edge).
float Farthest(const std::vector<ui::GraphCurve>& curves) {
  float farthest = 0.0F;
  for (const ui::GraphCurve& curve : curves) {
    for (const ui::GraphPoint& p : curve.points) farthest = std::max(farthest, std::fabs(p.y));
  }
  return farthest;
}

TEST(RunScale, EveryFrameOfTheRunStaysInsideTheBand) {
  const char* const lessons[] = {
      "",                               // the design's start, fixed end
      "end=free",                       // the design's media, free end
      "c1=0.30&c2=0.30&end=free",       // one medium, free end
      "c1=0.30&c2=0.30&amplitude=20",   // one medium, fixed end
      "c1=0.30&c2=0.05&amplitude=-20",  // c1 > c2
      "c1=0.30&c2=0.05&end=free&amplitude=20",
      "c1=0.01&c2=2.00&end=free&amplitude=-20",  // c1 < c2, far apart
      "c1=2.00&c2=0.01&amplitude=20",
  };
  for (const char* lesson : lessons) {
    Started s(std::string(lesson) + (*lesson ? "&" : "") + "graph=on&probes=0,45");
    RecordingForm& w = s.window();
    w.click("diafor");
    float graph = 0.0F;
    for (int frame = 0; frame < kLastFrame; ++frame) {
      w.displayTick();
      ASSERT_NE(w.surface().graph(), nullptr);
      graph = std::max(graph, Farthest(w.surface().graph()->curves));
    }
    // Inside the band, and clear of the rows of texts along its edges (the
    // media's names beside the junction among them); not squeezed either.
    EXPECT_LE(graph, 0.8F + 1e-6F) << lesson;
    EXPECT_GE(graph, 0.5F) << lesson;
    for (const ui::GraphText& text : w.surface().graph()->texts) {
      if (text.text == "c1" || text.text == "c2") {
        EXPECT_GE(std::fabs(text.y), 0.85F) << lesson;
      }
    }
    ASSERT_NE(w.surface().plot(), nullptr) << lesson;
    EXPECT_LE(Farthest(w.surface().plot()->curves), 1.0F) << lesson;
  }
}

// The scale keeps the design's where the run stays inside it (a fixed end's
// displacement), and widens where the free end doubles what reaches it.
TEST(RunScale, TheDesignsScaleWhereItFitsAndWiderWhereNot) {
  Started fixed("graph=on");
  Chain& chain = fixed.program->chain();
  const ui::GraphScale design = ui::ScaleForAmplitude(5, chain.spacing);
  ui::RunScale scale;
  EXPECT_EQ(scale.of(chain, 5, 1).displacement, design.displacement);
  chain.fixedEnd = false;
  EXPECT_GT(scale.of(chain, 5, 1).displacement, 1.1 * design.displacement);
  // In proportion to the amplitude, either way up; none: the spacing.
  EXPECT_DOUBLE_EQ(scale.of(chain, -20, 1).displacement, 4.0 * scale.of(chain, 5, 1).displacement);
  EXPECT_EQ(scale.of(chain, 0, 1).displacement, chain.spacing);
}

// A new amplitude while paused lays the pulse out again at frame 0: the
// graph takes its scale at once, not at the next START.
TEST(RunScale, FollowsTheAmplitudeWhenThePulseIsLaidOutAgain) {
  Started s("frame=100&graph=on");
  RecordingForm& w = s.window();
  const auto edgeText = [&w] { return w.surface().graph()->texts[3].text; };
  ASSERT_NE(w.surface().graph(), nullptr);
  EXPECT_EQ(edgeText(), "displacement: band edge = 75.40");
  w.scroll("platos", 20);
  EXPECT_EQ(edgeText(), "displacement: band edge = 301.59");
  EXPECT_LE(Farthest(w.surface().graph()->curves), 1.0F);
  EXPECT_GE(Farthest(w.surface().graph()->curves), 0.3F) << "the new pulse fills its band";
}

}  // namespace
}  // namespace waves::testing
