// The class's probes: placed and moved as a user does, each reading a
// particle's displacement exactly as chain-trace's frames give it, and two on
// one side timing the pulse's front as chain-trace --measure times it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lesson.h"
#include "measure.h"
#include "probes.h"
#include "program.h"
#include "recording_form.h"
#include "trace_options.h"
#include "trace_run.h"

namespace waves::testing {
namespace {

using ui::ProbeSet;

TEST(Probes, PlacedMovedAndTakenAway) {
  const struct {
    std::vector<int> clicks;
    std::vector<int> probes;
  } cases[] = {
      {{17}, {17}},
      {{17, 30}, {17, 30}},
      {{17, 30, 40}, {30, 40}},  // a third moves the older
      {{17, 30, 17}, {30}},      // a probed bar's probe taken away
      {{17, 17}, {}},
      {{-1, 59, 60, 58}, {58}},  // the held bar and what is no bar take none
  };
  for (const auto& c : cases) {
    ProbeSet probes;
    for (const int p : c.clicks) probes.clicked(p);
    EXPECT_EQ(probes.particles(), c.probes) << ::testing::PrintToString(c.clicks);
  }
  ProbeSet probes;
  probes.set({29, 30});
  probes.move(0, 1);
  EXPECT_EQ(probes.particles(), (std::vector<int>{31, 30})) << "past the other, not onto it";
  probes.move(1, -100);
  EXPECT_EQ(probes.particles(), (std::vector<int>{31, 0}));
  probes.move(0, 100);
  EXPECT_EQ(probes.particles(), (std::vector<int>{58, 0}));
  probes.move(5, 1);  // no such probe: nothing
  EXPECT_EQ(probes.particles(), (std::vector<int>{58, 0}));
}

TEST(Probes, ALessonNamesThem) {
  const struct {
    const char* text;
    std::vector<int> probes;  // empty with an error
  } cases[] = {{"probes=17,30", {17, 30}},
               {"probes=5", {5}},
               {"probes=58,0", {58, 0}},
               {"probes=17,17", {}},
               {"probes=59", {}},
               {"probes=1,2,3", {}},
               {"probes=", {}},
               {"probes=a", {}},
               {"probes=17,", {}}};
  for (const auto& c : cases) {
    const LessonRequest r = ParseLesson(c.text);
    if (c.probes.empty()) {
      ASSERT_TRUE(std::holds_alternative<LessonError>(r)) << c.text;
      EXPECT_EQ(std::get<LessonError>(r).field, "probes");
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Lesson>(r)) << c.text;
    EXPECT_EQ(std::get<Lesson>(r).probes, c.probes) << c.text;
    EXPECT_EQ(ParseLesson(LessonText(std::get<Lesson>(r))), r) << "read back: " << c.text;
  }
}

// The design's run: a probe either side of the junction reads chain-trace's
// positions minus the rest places, and the levels the split leaves.
TEST(Probes, ReadChainTracesFramesAndTimeTheFront) {
  Chain chain;
  RunTrace(std::get<TraceOptions>(ParseTraceArguments({"--lesson", "end=free&frame=400"})), chain);
  for (const int particle : {17, 18, 30, 48}) {
    const std::vector<double> series = ui::ProbeSeries(chain, particle, 400);
    ASSERT_EQ(series.size(), 401u);
    for (int f = 0; f <= 400; ++f) {
      ASSERT_EQ(series[static_cast<std::size_t>(f)],
                chain.positionHistory(f, particle) - (particle + 1) * chain.spacing)
          << particle << " frame " << f;
    }
  }
  const ui::Texts english;
  // The level the split leaves, B1/A0 = 0.58 of the step (A0 = 37.7).
  EXPECT_EQ(ui::ProbeText(english, chain, 17, 150), "particle 17: 21.87 = 0.58 A0");
  EXPECT_EQ(ui::ProbeText(english, chain, 30, 0), "particle 30: 0.00 = 0.00 A0");

  // Two probes in the right medium time the front as chain-trace does.
  const Measurement m = MeasureRun(chain, 400);
  ASSERT_TRUE(m.speeds.measured);
  const double f48 = FrontFrame(chain, 48, 400), f24 = FrontFrame(chain, 24, 400);
  EXPECT_NEAR((48 - 24) / (f24 - f48), m.speeds.speed2, 1e-12);
  EXPECT_NEAR((15 - 5) / (FrontFrame(chain, 5, 400) - FrontFrame(chain, 15, 400)), m.speeds.speed1,
              1e-12);
  EXPECT_EQ(ui::FrontText(english, chain, {48, 24}, 400),
            "front: frame 20.3 at particle 48, 63.6 at particle 24: 0.55 particles per frame "
            "(predicted 0.548)");
  EXPECT_EQ(ui::FrontText(english, chain, {48, 24}, 40), "front: not yet past both probes");
  EXPECT_TRUE(ui::FrontText(english, chain, {17, 18}, 400)
                  .starts_with("front: the probes stand in different media"));
  EXPECT_EQ(ui::FrontText(english, chain, {17}, 400), "");
}

struct Started {
  explicit Started(const char* lesson, ui::ScreenSize screen = {1366, 740}) : desktop(screen) {
    program->start(lesson);
  }
  RecordingForm& window() {
    return dynamic_cast<RecordingForm&>(program->openSimulationWindow()->form());
  }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
};

// On a small screen the controls stand beside the drawing: the time graph
// no longer keeps clear of their designed places, and stands just above the
// marks, where the drawing a small screen shows starts; clear of the bars
// and their marks. As designed, it keeps clear of the controls.
TEST(ProbesInTheWindow, OnASmallScreenTheTimeGraphStandsAboveTheMarks) {
  Started s("probes=30");
  RecordingForm& w = s.window();
  ASSERT_NE(w.surface().plot(), nullptr);
  const ui::PixelRect designed = w.surface().plot()->place;
  EXPECT_GE(designed.top, 240) << "below the window's own controls";
  w.layOutCompact(520, 600);
  const ui::PlotView* plot = w.surface().plot();
  ASSERT_NE(plot, nullptr);
  const int bars = s.program->openSimulationWindow()->bars();
  const int barTop = w.surface().shapeRect(bars, 30).top;
  EXPECT_LT(plot->place.bottom(), barTop - 8) << "clear of the marks above the bars";
  EXPECT_LT(plot->place.top, designed.top);
  EXPECT_GE(plot->place.top, barTop - 200) << "no taller than it needs";
  EXPECT_GE(plot->place.height, 80);
  EXPECT_GE(plot->place.width, 300) << "across the narrow drawing";
  EXPECT_EQ(w.surface().contentTop(), plot->place.top);
}

// NEXT lays a new chain out (here with a new spacing): the probes' marks
// stand over their bars as they now stand, and the read-out and the time
// graph are of the new chain at rest, nothing of the old run.
TEST(ProbesInTheWindow, FollowNextToTheNewChain) {
  Started s("end=free&frame=150&probes=17,30");
  RecordingForm& w = s.window();
  ASSERT_NE(w.widget("lessonProbes").text.find("21.87"), std::string::npos);
  w.scroll("cmeso1", 30);
  s.desktop.window("SORMELIC WAVES").click("Command4");  // NEXT
  const int bars = s.program->openSimulationWindow()->bars();
  for (int i = 0; i < 2; ++i) {
    const ui::PixelRect bar = w.surface().shapeRect(bars, i == 0 ? 17 : 30);
    const ui::PixelRect mark = w.surface().shapeRect(bars + 1, i);  // the marks after the bars
    EXPECT_NEAR(mark.left + mark.width / 2.0, bar.left + bar.width / 2.0, 1.0) << "probe " << i;
  }
  EXPECT_EQ(w.widget("lessonProbes").text, "particle 17: 0.00\nparticle 30: 0.00");
  const ui::PlotView* plot = w.surface().plot();
  ASSERT_NE(plot, nullptr);
  for (const ui::GraphCurve& curve : plot->curves) EXPECT_TRUE(curve.points.empty());
  EXPECT_TRUE(plot->levels.empty()) << "no run, no step to compare with";
}

// Before any run the time graph has nothing to draw: no curve, no level.
TEST(ProbesInTheWindow, NothingDrawnBeforeARun) {
  Started s("probes=17,30");
  const ui::PlotView* plot = s.window().surface().plot();
  ASSERT_NE(plot, nullptr);
  for (const ui::GraphCurve& curve : plot->curves) EXPECT_TRUE(curve.points.empty());
  EXPECT_TRUE(plot->levels.empty());
}

// With c1 = c2 the chain is one medium: probes on either side of the
// junction time the front as two on one side do.
TEST(ProbesInTheWindow, OneMediumIsTimedAcrossTheJunction) {
  Started s("c1=0.30&c2=0.30&probes=40,10&frame=400");
  const std::string& text = s.window().widget("lessonProbes").text;
  EXPECT_EQ(text.find("different media"), std::string::npos) << text;
  EXPECT_NE(text.find("front: frame "), std::string::npos) << text;
  EXPECT_NE(text.find("particles per frame (predicted 0.548)"), std::string::npos) << text;
}

// A step tells the probes' lines that changed since last told: the front's
// timing once, not again at every step; R tells them all again.
TEST(ProbesInTheWindow, StepsTellWhatChanged) {
  Started s("c1=0.30&c2=0.30&probes=40,10&frame=400");
  RecordingForm& w = s.window();
  w.click("lessonFrameForward");
  w.click("lessonFrameForward");
  const std::vector<std::string>& told = w.announcements();
  ASSERT_GE(told.size(), 2u);
  EXPECT_NE(told[told.size() - 2].find("front: frame "), std::string::npos)
      << "the first step after the pause tells it: " << told[told.size() - 2];
  EXPECT_EQ(told.back().find("front: "), std::string::npos) << told.back();
  EXPECT_EQ(told.back().rfind("frame 402", 0), 0u) << told.back();
  w.type(U'r');
  EXPECT_NE(told.back().find("front: frame "), std::string::npos) << told.back();
}

// Every bar that moves takes a probe from a click at its drawn column, at
// rest and mid-run; a click away from the bars takes none.
TEST(ProbesInTheWindow, EveryBarIsHitWhereItIsDrawn) {
  for (const char* lesson : {"c2=0.10&end=free", "c2=0.10&end=free&frame=60"}) {
    Started s(lesson);
    ASSERT_NE(s.program->openSimulationWindow(), nullptr);
    RecordingForm& w = s.window();
    const int bars = s.program->openSimulationWindow()->bars();
    for (int bar = 0; bar <= 58; ++bar) {
      const ui::PixelRect r = w.surface().shapeRect(bars, bar);
      w.clickDrawing(r.left + r.width / 2.0, r.top + r.height / 2.0);
      ASSERT_EQ(s.program->openSimulationWindow()->tools().probes().back(), bar) << lesson;
    }
    const ui::PixelRect r = w.surface().shapeRect(bars, 20);
    w.clickDrawing(r.left, r.top - 40);  // above the chain
    w.clickDrawing(1000, r.top + 10);    // right of its end
    const int last = w.surface().shapeRect(bars, 59).left;
    w.clickDrawing(last, r.top + 10);  // the held bar
    EXPECT_EQ(s.program->openSimulationWindow()->tools().probes(), (std::vector<int>{57, 58}));
  }
}

// Without a mouse: PROBE puts one in each medium and switches which one the
// scroll bar moves; the read-outs say each reading and why two do not time
// the front; the lesson keeps them.
TEST(ProbesInTheWindow, TheKeyboardPlacesAndMovesThemAndTheReadOutSaysWhat) {
  Started s("end=free&frame=150");
  RecordingForm& w = s.window();
  const ui::LessonTools& tools = s.program->openSimulationWindow()->tools();
  EXPECT_FALSE(w.widget("lessonProbePlace").visible);
  w.click("lessonProbe");
  EXPECT_EQ(tools.probes(), (std::vector<int>{30}));
  w.click("lessonProbe");
  EXPECT_EQ(tools.probes(), (std::vector<int>{30, 10}));
  EXPECT_TRUE(w.widget("lessonProbePlace").visible);
  EXPECT_EQ(w.widget("lessonProbePlace").valueText, "particle 10");
  w.scroll("lessonProbePlace", 17);
  EXPECT_EQ(tools.probes(), (std::vector<int>{30, 17}));
  w.click("lessonProbe");  // the other one
  w.scroll("lessonProbePlace", 18);
  EXPECT_EQ(tools.probes(), (std::vector<int>{18, 17}));
  EXPECT_EQ(w.widget("lessonProbes").text,
            "particle 18: " + ui::ProbeText(ui::Texts(), s.program->chain(), 18, 150).substr(13) +
                "\nparticle 17: 21.87 = 0.58 A0\nfront: the probes stand in different media, "
                "where the pulse runs at different speeds: put both on one side of the junction "
                "to time it");
  w.click("lessonLink");
  EXPECT_EQ(w.clipboard(), "end=free&frame=150&probes=18,17");

  Started again(w.clipboard().c_str());
  EXPECT_EQ(again.program->openSimulationWindow()->tools().probes(), (std::vector<int>{18, 17}));
  EXPECT_EQ(again.window().widget("lessonProbes").text, w.widget("lessonProbes").text);
}

// The time graph: each probe's displacement against the frame, from frame 0
// to the frame shown while running, to the last frame reached while stepping
// with a cursor at the frame shown; the levels A0 and B1·A0 dashed.
TEST(ProbesInTheWindow, TheTimeGraphDrawsEachProbesSeries) {
  Started s("end=free&probes=17,30");
  RecordingForm& w = s.window();
  const Chain& chain = s.program->chain();
  const ui::LessonTools& tools = s.program->openSimulationWindow()->tools();
  w.click("diafor");
  for (int i = 0; i < 150; ++i) w.displayTick();
  const ui::PlotView* plot = w.surface().plot();
  ASSERT_NE(plot, nullptr);
  const int reached = tools.shownRow();
  ASSERT_GT(reached, 100);
  const double edge = ui::RunScale{}.of(chain, 5, 1).displacement;
  const auto drawsSeries = [&](const ui::PlotView& p, int last) {
    ASSERT_EQ(p.curves.size(), 2U);
    for (int i = 0; i < 2; ++i) {
      const std::vector<double> series = ui::ProbeSeries(chain, i == 0 ? 17 : 30, last);
      const ui::GraphCurve& curve = p.curves[static_cast<std::size_t>(i)];
      EXPECT_EQ(curve.color, ui::kProbeColors[i]);
      ASSERT_EQ(curve.points.size(), series.size());
      for (std::size_t f = 0; f < series.size(); ++f) {
        ASSERT_EQ(curve.points[f].x, static_cast<float>(f));
        ASSERT_EQ(curve.points[f].y, static_cast<float>(series[f] / edge)) << f;
      }
    }
  };
  drawsSeries(*plot, reached);
  EXPECT_FALSE(plot->cursor.has_value());
  EXPECT_EQ(plot->xMax, 200.0F);
  const double a0 = IncomingStep(chain);
  ASSERT_EQ(plot->levels.size(), 2U);
  EXPECT_EQ(plot->levels[0].label, "A0");
  EXPECT_EQ(plot->levels[0].y, static_cast<float>(a0 / edge));
  EXPECT_EQ(plot->levels[1].label, "B1\u00b7A0");
  EXPECT_EQ(plot->levels[1].y,
            static_cast<float>(Predict(chain.c1Eq, chain.c2Eq).transmission * a0 / edge));

  // Paused and stepped back: the curves keep what was reached; the cursor
  // stands at the frame shown.
  w.click("lessonPause");
  for (int i = 0; i < 20; ++i) w.click("lessonFrameBack");
  plot = w.surface().plot();
  ASSERT_NE(plot, nullptr);
  drawsSeries(*plot, reached);
  ASSERT_TRUE(plot->cursor.has_value());
  EXPECT_EQ(*plot->cursor, static_cast<float>(reached - 20));
  w.click("lessonFrameForward");
  EXPECT_EQ(*w.surface().plot()->cursor, static_cast<float>(reached - 19));

  // Running on past 200 frames, the graph spans 500.
  w.click("lessonPause");
  for (int i = 0; i < 100; ++i) w.displayTick();
  EXPECT_EQ(w.surface().plot()->xMax, 500.0F);
  drawsSeries(*w.surface().plot(), tools.shownRow());
}

// Where the time graph stands: clear of every control, every bar and mark,
// and the other graph, in windows large and small, with the graph shown or
// not; and nowhere without a probe.
TEST(ProbesInTheWindow, TheTimeGraphStandsClearOfEverything) {
  for (const ui::ScreenSize screen :
       {ui::ScreenSize{1366, 740}, ui::ScreenSize{1024, 600}, ui::ScreenSize{1920, 1040}}) {
    for (const char* lesson : {"frame=110&probes=10,30", "frame=110&graph=on&probes=10,30"}) {
      Started s(lesson, screen);
      RecordingForm& w = s.window();
      const ui::Scene& scene = w.surface();
      const ui::PlotView* plot = scene.plot();
      const std::string where =
          std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + lesson;
      ASSERT_NE(plot, nullptr) << where;
      const ui::PixelRect place = plot->place;
      EXPECT_GE(place.width, 150) << where;
      EXPECT_EQ(ui::Intersected(place, scene.bounds()), place) << where;
      for (int i = 0; i < w.widgetCount(); ++i) {
        const RecordingForm::Widget& c = w.widget(ui::Control(i));
        if (c.visible) {
          EXPECT_FALSE(ui::Intersects(place, ui::PixelsOf(c.place))) << where << c.name;
        }
      }
      const int bars = s.program->openSimulationWindow()->bars();
      for (int bar = 0; bar < ui::SimulationWindow::kBars; ++bar) {
        if (scene.shapeVisible(bars, bar)) {
          EXPECT_FALSE(ui::Intersects(place, scene.shapeRect(bars, bar))) << where << bar;
        }
      }
      for (int mark = 0; mark < 2; ++mark) {
        EXPECT_FALSE(ui::Intersects(place, scene.shapeRect(bars + 1, mark))) << where;
      }
      EXPECT_FALSE(ui::Intersects(place, scene.graphBand())) << where;
      // Showing or hiding the other graph moves it where there is room.
      w.click("lessonGraph");
      ASSERT_NE(scene.plot(), nullptr) << where;
      EXPECT_FALSE(ui::Intersects(scene.plot()->place, scene.graphBand())) << where;
    }
  }
  // A large pulse shifts the chain to the window's right edge: beside the
  // other graph there is no room; hiding it gives the graph's band.
  Started large("amplitude=20&frame=110&graph=on&probes=10,30", {1024, 600});
  EXPECT_EQ(large.window().surface().plot(), nullptr);
  large.window().click("lessonGraph");
  EXPECT_NE(large.window().surface().plot(), nullptr);

  Started none("frame=110");
  EXPECT_EQ(none.window().surface().plot(), nullptr);
  const int bars = none.program->openSimulationWindow()->bars();
  const ui::PixelRect r = none.window().surface().shapeRect(bars, 20);
  none.window().clickDrawing(r.left, r.top + 10);
  EXPECT_NE(none.window().surface().plot(), nullptr);
  none.window().clickDrawing(r.left, r.top + 10);
  EXPECT_EQ(none.window().surface().plot(), nullptr);
}

}  // namespace
}  // namespace waves::testing