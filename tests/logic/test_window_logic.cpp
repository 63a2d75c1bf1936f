// The program's windows without a toolkit: run control, read-outs and lesson
// tools, driven as a user would through a recording form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "graph.h"
#include "measure.h"
#include "program.h"
#include "readout_steps.h"
#include "recording_form.h"
#include "tones.h"
#include "trace_run.h"

namespace waves::testing {
namespace {

constexpr const char* kIntro = "SORMELIC WAVES";
constexpr const char* kSimulation = "YOU CAN MAKE 2 MEDIA";

class WindowLogic : public ::testing::Test {
 protected:
  void SetUp() override { program->start(); }

  RecordingForm& intro() { return desktop.window(kIntro); }
  RecordingForm& simulation() { return desktop.window(kSimulation); }
  Chain& chain() { return program->chain(); }
  void next() { intro().click("Command4"); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) simulation().displayTick();
  }
  const std::string& text(const char* name) { return simulation().widget(name).text; }

  // Every bar of the chain stands on the column of its x in the frame.
  void expectBarsAt(const std::function<double(int)>& x, const char* when) {
    const ui::Scene& scene = simulation().surface();
    const int bars = program->openSimulationWindow()->bars();
    for (int i = 0; i < kParticleCount - 1; ++i) {
      ASSERT_EQ(scene.shapeRect(bars, i).left, scene.mapping().column(static_cast<float>(x(i))))
          << when << ", bar " << i;
    }
  }

  // Declared first, so destroyed last: the program's windows are its forms.
  FakeDesktop desktop;
  int quits = 0;
  std::unique_ptr<ui::Program> program =
      std::make_unique<ui::Program>(desktop.platform(), [this] { ++quits; });
};

// The introduction says, word for word, what the program is about and how to
// go on.
TEST_F(WindowLogic, TheIntroductionSaysWhatTheProgramIs) {
  const struct {
    const char* name;
    const char* text;
  } texts[] = {
      {"Label1",
       "In this software the behaviour of sormelic waves is examined for 2 cases: a)fixed end  "
       "b)free end"},
      {"Label2", "a) End Fixed"},
      {"Label3", "b) End Free"},
      {"Label4",
       "Press \"Next\". You can change the speed of the waves so you can have 2 media. (If the "
       "velocity is the same then you have only one medium)"},
      {"Command4", "NEXT"},
      {"Command3", "END"},
  };
  for (const auto& t : texts) EXPECT_EQ(intro().widget(t.name).text, t.text) << t.name;
}

TEST_F(WindowLogic, NextEntersTheChainAtRest) {
  EXPECT_FALSE(desktop.isOpen(kSimulation));
  next();
  ASSERT_TRUE(desktop.isOpen(kSimulation));
  EXPECT_TRUE(desktop.isOpen(kIntro)) << "the introduction stays open behind";
  EXPECT_EQ(text("Label1"), "c1= 0.05");
  EXPECT_EQ(text("Label2"), "c2= 0.30");
  EXPECT_EQ(text("Label3"), "AMPLITUDE OF FIRST PULSE=0.17");
  EXPECT_FALSE(simulation().timer().on());
  expectBarsAt([&](int i) { return (i + 1) * chain().spacing; }, "at rest");
  // A guide at the place of every bar.
  EXPECT_EQ(simulation().surface().lineCount(), 61U);
}

// The introduction's NEXT is the only way new coefficients reach the chain:
// closed, the introduction comes back from the simulation window (its tool
// or I) with NEXT working, the run's settings kept.
TEST_F(WindowLogic, TheIntroductionComesBackAfterItWasClosed) {
  next();
  intro().closeByUser();
  ASSERT_FALSE(desktop.isOpen(kIntro));
  simulation().scroll("cmeso1", 30);
  simulation().click("lessonIntroduction");
  ASSERT_TRUE(desktop.isOpen(kIntro));
  next();
  EXPECT_EQ(chain().spacing, SpacingFormula(0.30F, 0.30F));
  EXPECT_EQ(text("Label1"), "c1= 0.30");
  intro().closeByUser();
  simulation().type(U'i');
  EXPECT_TRUE(desktop.isOpen(kIntro));
}

// A lesson given to the address later: a good one is opened afresh by the
// page (true); a bad one is said in the introduction, brought forward, and
// the run, its frame and its settings stay as they were.
TEST_F(WindowLogic, ALessonInTheAddressLaterOpensOrIsSaid) {
  next();
  simulation().scroll("cmeso1", 30);
  simulation().click("diafor");
  ticks(25);
  simulation().type(U'k');
  EXPECT_TRUE(program->lessonInAddress("c1=0.20&frame=40"));
  EXPECT_TRUE(program->lessonInAddress("lang=el"));
  EXPECT_TRUE(program->lessonInAddress(""));
  EXPECT_EQ(chain().clock, 25) << "the page opens afresh: nothing here changes";
  EXPECT_FALSE(program->lessonInAddress("c1=9.99&frame=40"));
  EXPECT_EQ(intro().widget("lessonMessage").text,
            "This lesson could not be opened: c1 takes a number from 0.01 to 2.00, not "
            "\"9.99\". Everything stays as it was.");
  EXPECT_TRUE(intro().widget("lessonMessage").visible);
  EXPECT_EQ(chain().clock, 25);
  EXPECT_EQ(text("Label1"), "c1 = 0.30");
  EXPECT_EQ(text("lessonPause"), "CONTINUE");
}

// The full screen tool says what it will do; leaving full screen by the
// platform's own way (Escape) is heard as a resize.
TEST_F(WindowLogic, FullScreenSaysWhatItWillDo) {
  next();
  EXPECT_EQ(text("lessonFullScreen"), "FULL SCREEN");
  simulation().click("lessonFullScreen");
  EXPECT_TRUE(simulation().fullScreen());
  EXPECT_EQ(text("lessonFullScreen"), "NORMAL");
  simulation().type(U'f');
  EXPECT_EQ(text("lessonFullScreen"), "FULL SCREEN");
}

// LINK at the design's start copies a lesson that opens this window at the
// design's start, not an empty text.
TEST_F(WindowLogic, LinkAtTheDesignsStartOpensIt) {
  next();
  simulation().click("lessonLink");
  const std::string copied = simulation().clipboard();
  EXPECT_EQ(copied, "c1=0.05&c2=0.30");
  FakeDesktop other;
  ui::Program opened(other.platform(), [] {});
  opened.start(copied);
  ASSERT_NE(opened.openSimulationWindow(), nullptr);
  EXPECT_EQ(opened.openSimulationWindow()->currentLesson(), Lesson{});
}

TEST_F(WindowLogic, StartRunsTheEnginesFramesAndStopHoldsThem) {
  next();
  simulation().click("diafor");
  EXPECT_TRUE(simulation().timer().on());
  ticks(120);
  EXPECT_EQ(chain().clock, 120);
  Chain reference;
  RunTrace(TraceOptions{5, 30, 5, true, 120}, reference);
  for (int f = 0; f <= 120; ++f) {
    for (int p = 0; p < kParticleCount; ++p) {
      ASSERT_EQ(chain().positionHistory(f, p), reference.positionHistory(f, p)) << f << " " << p;
    }
  }
  expectBarsAt([&](int i) { return reference.positionHistory(119, i); }, "after 120 ticks");

  simulation().click("Command4");
  EXPECT_FALSE(simulation().timer().on());
  ticks(30);
  EXPECT_EQ(chain().clock, 120);
}

TEST_F(WindowLogic, ReadOutsAnswerEveryScrollBar) {
  next();
  for (const ReadoutStep& step : ReadoutSteps()) {
    simulation().scroll(step.bar, step.value);
    EXPECT_EQ(text(step.label.c_str()), step.labelText) << step.bar << " " << step.value;
    if (step.ratios != "-") {
      EXPECT_EQ(text("Text1"), step.ratios) << step.bar << " " << step.value;
    }
  }
}

TEST_F(WindowLogic, LessonToolsFromTheKeyboard) {
  next();
  simulation().click("diafor");
  ticks(10);
  EXPECT_TRUE(simulation().type(U'K'));
  EXPECT_FALSE(simulation().timer().on());
  EXPECT_EQ(simulation().widget("lessonPause").text, "CONTINUE");
  EXPECT_TRUE(simulation().widget("lessonFrameForward").enabled);
  simulation().type(U'.');
  EXPECT_EQ(chain().clock, 11);
  simulation().type(U',');
  simulation().type(U',');
  EXPECT_EQ(chain().clock, 9) << "two frames back: the next tick shows the row after";
  simulation().type(U'g');
  ASSERT_NE(simulation().surface().graph(), nullptr);
  EXPECT_EQ(simulation().widget("lessonGraph").text, "HIDE GRAPH");
  simulation().type(U'<');
  EXPECT_EQ(simulation().widget("lessonSpeed").text, "SPEED \u00bd\u00d7");
  EXPECT_FALSE(simulation().type(U'q')) << "a key without a tool does nothing";
  simulation().type(U'k');
  EXPECT_TRUE(simulation().timer().on());
  EXPECT_FALSE(simulation().widget("lessonFrameForward").enabled);
}

// The chain measures its own run: when it will, until the run has passed its
// measuring frames, then the ratios read off the frames, or why there are none.
TEST_F(WindowLogic, MeasuredRatiosOnceTheRunHasPassedItsMeasuringFrames) {
  next();
  simulation().click("diafor");
  EXPECT_EQ(text("lessonMeasured"), "measured: once the pulse has passed the junction")
      << "from the run's first frame";
  ticks(100);
  EXPECT_EQ(text("lessonMeasured"), "measured: once the pulse has passed the junction");
  ticks(150);
  EXPECT_EQ(text("lessonMeasured"), "measured: A1/A0 = -0.42, B1/A0 = 0.58 (frames 115-215)"
                 "\nstretch, largest bump over the incoming one's: reflected 0.52, transmitted 1.27; continuum 0.42, 1.42");
  EXPECT_TRUE(simulation().widget("lessonMeasured").visible);
  simulation().type(U'g');
  const ui::GraphView* graph = simulation().surface().graph();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->curves.size(), 3U) << "the measured level is marked";
  EXPECT_EQ(graph->curves[2].color, ui::kMeasuredColor);
  EXPECT_EQ(graph->texts.back().text, "measured level");
  const Measurement m = MeasureRun(chain(), 250);
  EXPECT_FLOAT_EQ(
      graph->curves[2].points[0].y,
      static_cast<float>(m.ratios.level / ui::RunScale{}.of(chain(), 5, 1).displacement));
}

TEST_F(WindowLogic, MeasuredSaysWhyThereIsNoNumber) {
  const struct {
    int c1, c2;
    bool changeMidRun;
    const char* text;
  } cases[] = {
      {30, 5, false,
       "measured: not measurable (no level at the junction lasts 8 frames before the first "
       "echo)"},
      {5, 30, true, "measured: not measurable (the coefficients changed during the run)"},
  };
  for (const auto& c : cases) {
    next();
    simulation().scroll("cmeso1", c.c1);
    simulation().scroll("cmesso2", c.c2);
    next();  // the spacing of these coefficients
    simulation().click("diafor");
    ticks(20);
    if (c.changeMidRun) simulation().scroll("cmeso1", c.c1 + 1);
    ticks(700);
    EXPECT_EQ(text("lessonMeasured"), c.text) << c.c1 << "/" << c.c2;
    simulation().closeByUser();
  }
}

// Once measured, a change to what the run depends on makes the result stale:
// the read-out says so at once, and the graph drops the measured level.
TEST_F(WindowLogic, AChangeAfterTheMeasurementSaysItIsNoLongerMeasurable) {
  const struct {
    const char* what;
    std::function<void(testing::RecordingForm&)> change;
    const char* text;
  } cases[] = {
      {"c1", [](auto& w) { w.scroll("cmeso1", 30); },
       "measured: not measurable (the coefficients changed during the run)"},
      {"c2", [](auto& w) { w.scroll("cmesso2", 31); },
       "measured: not measurable (the coefficients changed during the run)"},
      {"amplitude", [](auto& w) { w.scroll("platos", 7); },
       "measured: not measurable (the pulse was laid out again during the run)"},
      {"end", [](auto& w) { w.click("elefthero1"); },
       "measured: not measurable (the end changed during the run)"},
  };
  for (const auto& c : cases) {
    next();
    simulation().click("diafor");
    ticks(442);
    simulation().type(U'k');
    simulation().type(U'g');
    ASSERT_EQ(text("lessonMeasured"), "measured: A1/A0 = -0.42, B1/A0 = 0.58 (frames 115-215)"
                 "\nstretch, largest bump over the incoming one's: reflected 0.52, transmitted 1.27; continuum 0.42, 1.42");
    ASSERT_EQ(simulation().surface().graph()->curves.size(), 3U);
    c.change(simulation());
    EXPECT_EQ(text("lessonMeasured"), c.text) << c.what;
    EXPECT_EQ(simulation().surface().graph()->curves.size(), 2U) << c.what << ": no level";
    simulation().type(U'k');
    ticks(30);
    EXPECT_EQ(text("lessonMeasured"), c.text) << c.what << ": and while it goes on";
    simulation().click("diafor");
    ticks(300);
    EXPECT_EQ(text("lessonMeasured").rfind("measured: A1/A0 =", 0), 0U)
        << c.what << ": a new run measures again: " << text("lessonMeasured");
    simulation().closeByUser();
  }
}

// A scroll bar's value is spoken as the screen shows it, also after a change;
// the drawing has a name.
TEST_F(WindowLogic, ValuesAreSpokenAsShown) {
  next();
  EXPECT_EQ(simulation().widget("cmeso1").valueText, "0.05");
  EXPECT_EQ(simulation().widget("cmesso2").valueText, "0.30");
  EXPECT_EQ(simulation().widget("platos").valueText, "0.17");
  simulation().scroll("cmeso1", 123);
  simulation().scroll("platos", -20);
  EXPECT_EQ(simulation().widget("cmeso1").valueText, "1.23");
  EXPECT_EQ(simulation().widget("platos").valueText, text("Label3").substr(25));
  EXPECT_EQ(text("Label3"), "AMPLITUDE OF FIRST PULSE=-0.67");
  EXPECT_NE(simulation().drawingName().find("61 particles"), std::string::npos);
  // A thumb being dragged shows what its read-out will say once let go.
  EXPECT_EQ(simulation().dragPreview("cmeso1", 40), "c1 = 0.40");
  EXPECT_EQ(simulation().dragPreview("cmesso2", 500), "c2 = 2.00") << "held to the range";
  EXPECT_EQ(simulation().dragPreview("platos", 9), "AMPLITUDE OF FIRST PULSE=0.30");
  EXPECT_EQ(text("Label1"), "c1 = 1.23") << "the preview changes nothing";
}

TEST_F(WindowLogic, FrameNumberWhilePausedOrStepping) {
  next();
  simulation().click("diafor");
  ticks(40);
  EXPECT_EQ(text("lessonFrame"), "") << "not while running";
  EXPECT_FALSE(simulation().widget("lessonFrame").visible);
  simulation().type(U'k');
  EXPECT_EQ(text("lessonFrame"), "frame 39");
  EXPECT_TRUE(simulation().widget("lessonFrame").visible);
  simulation().type(U'.');
  EXPECT_EQ(text("lessonFrame"), "frame 40");
  simulation().type(U',');
  simulation().type(U',');
  EXPECT_EQ(text("lessonFrame"), "frame 38");
  // Read-outs speak their texts (no name in place of them); the measurement,
  // not every frame's number, is announced.
  EXPECT_EQ(simulation().widget("lessonFrame").spoken, "");
  EXPECT_EQ(simulation().widget("lessonMeasured").spoken, "");
  EXPECT_FALSE(simulation().widget("lessonFrame").announced);
  EXPECT_TRUE(simulation().widget("lessonMeasured").announced);
}

// A screen reader hears the frame and the probes when the run stands on a
// frame (a pause, a step, R), never every frame of a run; LINK says what it
// did.
TEST_F(WindowLogic, ToldWhenTheRunStandsOnAFrame) {
  next();
  simulation().click("lessonProbe");
  simulation().click("diafor");
  ticks(40);
  const std::vector<std::string>& told = simulation().announcements();
  ASSERT_EQ(told.size(), 1u) << "while it runs, only what happens";
  EXPECT_EQ(told[0].rfind("frame 0: a pulse starts", 0), 0u) << told[0];
  EXPECT_FALSE(simulation().widget("lessonProbes").announced);
  simulation().type(U'k');
  simulation().type(U'.');
  simulation().type(U'r');
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[1].rfind("frame 39\nparticle 30: ", 0), 0u) << told[1];
  EXPECT_EQ(told[2], "frame 40\n" + text("lessonProbes")) << "what the read-outs show";
  EXPECT_EQ(told[3], told[2]) << "R tells it again";
  simulation().type(U'k');
  ticks(20);
  EXPECT_EQ(told.size(), 4u) << "running again, nothing";
  simulation().type(U'l');
  ASSERT_EQ(told.size(), 5u);
  EXPECT_EQ(told[4], text("lessonLinkShown"));
}

// What happens to the pulse is said once, as the frames shown reach it, in
// the order it happens; the read-out keeps the latest two. Stepping back
// past an event and forward over it again says nothing new, a new run says
// its own, DATA keeps what was said up to the frame shown, and W says where
// the wave is in the frame shown.
TEST_F(WindowLogic, WhatHappensIsSaidOnceAsItHappens) {
  next();
  simulation().click("diafor");
  const std::vector<std::string>& told = simulation().announcements();
  const auto saidFrames = [&] {
    std::vector<std::string> frames;
    for (const std::string& t : told) {
      std::istringstream lines(t);
      for (std::string line; std::getline(lines, line);) {
        if (line.find(": ") != std::string::npos) frames.push_back(line.substr(0, line.find(':')));
      }
    }
    return frames;
  };
  // Tick by tick: each event is told within its two frames of confirmation
  // of the frame it names.
  for (int i = 0; i < 250; ++i) {
    const std::size_t before = told.size();
    ticks(1);
    const int shown = chain().clock - 1;  // the tick showed its row, then computed the next
    for (std::size_t k = before; k < told.size(); ++k) {
      std::istringstream lines(told[k]);
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind("frame ", 0) != 0) continue;
        const int named = std::stoi(line.substr(6));
        EXPECT_GE(shown, named) << line;
        EXPECT_LE(shown, named + 2) << line;
      }
    }
  }
  // The design values, as the engine's frames give them.
  const std::vector<std::string> expected = {"frame 0",   "frame 78",  "frame 96",  "frame 120",
                                             "frame 143", "frame 162", "frame 201", "frame 225"};
  EXPECT_EQ(saidFrames(), expected);
  EXPECT_NE(told[2].find("about 0.4 of it comes back to the right, inverted, a stretch; about 0.6 "
                         "goes on to the left, upright, a stretch"),
            std::string::npos)
      << told[2];
  const std::string shown = text("lessonEvents");
  EXPECT_EQ(shown.rfind("frame 201: it comes back from the left end: inverted, a stretch\n", 0), 0u)
      << shown;
  EXPECT_NE(shown.find("frame 225: an echo is back at the junction"), std::string::npos);

  const std::size_t before = told.size();
  simulation().type(U'k');
  for (int i = 0; i < 160; ++i) simulation().type(U',');
  EXPECT_EQ(text("lessonEvents"),
            "frame 0: a pulse starts at the right end (particles 54 to 59), moving left: a "
            "stretch, which moves each particle it passes 37.7 to the right\nframe 78: the "
            "pulse's front reaches the junction (particle 17)")
      << "stepped back to frame 89, before the split";
  for (int i = 0; i < 110; ++i) simulation().type(U'.');
  for (const std::string& t : std::vector<std::string>(told.begin() + before, told.end())) {
    EXPECT_EQ(t.rfind("frame ", 0), 0u);
    EXPECT_EQ(t.find('\n'), std::string::npos) << "a step tells its frame, no event again: " << t;
  }
  EXPECT_EQ(text("lessonEvents").rfind("frame 143: ", 0), 0u)
      << "at frame 199, what frame 199 has reached";

  simulation().type(U'w');
  EXPECT_EQ(told.back(),
            "frame 199: a stretch at particle 6, in the left medium, moving right: 0.56\u00a0×\u00a0A0; a "
            "stretch at particle 33, in the right medium, moving left: 0.41\u00a0×\u00a0A0");

  simulation().click("lessonData");
  const std::string csv = simulation().saved().back().bytes;
  EXPECT_NE(csv.find("event,\"frame 162: it comes back from the held right end: inverted, a "
                     "stretch\"\n\n"),
            std::string::npos)
      << "the last said by frame 199";

  simulation().click("diafor");
  ticks(5);
  EXPECT_EQ(told.back().rfind("frame 0: a pulse starts", 0), 0u) << "a new run, its own";
  EXPECT_EQ(text("lessonEvents").rfind("frame 0: ", 0), 0u);
}

// SPEAK (S, or its button): what is told is said aloud too, in the
// program's language, and the notice names the voice, or says that there is
// none; off, the speech stops and nothing more is said. A lesson carries it.
TEST_F(WindowLogic, SpeakSaysAloudWhatIsTold) {
  next();
  RecordingForm& w = simulation();
  const auto said = [&] {
    std::vector<std::string> texts;
    for (const RecordingForm::Spoken& s : w.spoken()) texts.push_back(s.text);
    return texts;
  };
  w.click("diafor");
  ticks(10);
  EXPECT_TRUE(w.spoken().empty()) << "nothing aloud until SPEAK";
  w.type(U's');
  EXPECT_EQ(w.widget("lessonSpeak").text, "SPEAK: ON");
  EXPECT_EQ(text("lessonLinkShown"), "SPEAK: on, with fake en");
  ticks(100);
  w.type(U'w');
  const std::vector<std::string>& told = w.announcements();
  // Told since SPEAK came on: the notice, the front at the junction, the
  // split, where the wave is; each said aloud, in English, but the notice
  // (shown and told to a screen reader, not said over the pulse's news);
  // an event said short, in a couple of seconds, the screen reader given it
  // whole.
  const std::vector<std::string> since(told.end() - 3, told.end());
  EXPECT_EQ(told.end()[-4], "SPEAK: on, with fake en");
  EXPECT_EQ(said(), (std::vector<std::string>{"frame 78: the front reaches the junction",
                                              "frame 96: it splits, about 0.4 back and 0.6 on",
                                              since[2]}));
  for (const RecordingForm::Spoken& s : w.spoken()) EXPECT_EQ(s.tag, "en");
  EXPECT_NE(since[1].find("the pulse splits at the junction"), std::string::npos);

  program->chooseLanguage("el");
  w.type(U'w');
  EXPECT_EQ(w.spoken().back().tag, "el");
  EXPECT_EQ(w.spoken().back().text.rfind("καρέ ", 0), 0u) << w.spoken().back().text;

  w.type(U's');
  ASSERT_FALSE(w.spoken().empty());
  EXPECT_TRUE(w.spoken().back().text.empty()) << "stopped";
  const std::size_t stopped = w.spoken().size();
  for (int i = 0; i < 150; ++i) w.displayTick();
  w.type(U'w');
  EXPECT_EQ(w.spoken().size(), stopped) << "off: nothing more aloud";
  EXPECT_EQ(LessonText(program->openSimulationWindow()->lesson()).find("speak"), std::string::npos);

  // A system still finding its voices: said, then which voice once known.
  w.setVoicesPending(2);
  w.type(U's');
  EXPECT_EQ(w.widget("lessonLinkShown").text,
            "ΦΩΝΗ: ανοιχτή· το σύστημα ψάχνει ακόμη τις φωνές του");
  for (int i = 0; i < 3; ++i) w.displayTick();  // the run still runs
  EXPECT_EQ(w.widget("lessonLinkShown").text, "ΦΩΝΗ: ανοιχτή, με fake el");
  w.type(U's');
  w.setVoiceless();
  w.type(U's');
  EXPECT_EQ(w.widget("lessonLinkShown").text,
            "ΦΩΝΗ: δεν υπάρχει εγκατεστημένη φωνή, τίποτα δεν μπορεί να ειπωθεί");
  // Paused, no tick: voices that arrive are named at once.
  w.click("diafor");
  w.type(U'k');
  w.type(U's');
  w.setVoicesPending(100);
  w.type(U's');
  const std::size_t before = w.spoken().size();
  EXPECT_EQ(w.widget("lessonLinkShown").text,
            "ΦΩΝΗ: ανοιχτή· το σύστημα ψάχνει ακόμη τις φωνές του");
  w.voicesArrive();
  EXPECT_EQ(w.widget("lessonLinkShown").text,
            "ΦΩΝΗ: δεν υπάρχει εγκατεστημένη φωνή, τίποτα δεν μπορεί να ειπωθεί");
  EXPECT_EQ(w.spoken().size(), before) << "the voice's notice is not said aloud";
  EXPECT_NE(LessonText(program->openSimulationWindow()->lesson()).find("speak=on"),
            std::string::npos);
  w.type(U's');
  w.setSpeechNotBuilt();
  w.type(U's');
  EXPECT_EQ(w.widget("lessonLinkShown").text, "ΦΩΝΗ: αυτή η εγκατάσταση του προγράμματος δεν έχει ομιλία");
  EXPECT_EQ(w.widget("lessonSpeak").text, "ΦΩΝΗ: ΚΛΕΙΣΤΗ");
}

// SOUND (H, or its button): a tick of tone for each display tick of the
// running animation, at the frame shown; silence (a stop) on a pause; a
// blip for a step; with no output, the notice says so. A lesson carries it.
TEST_F(WindowLogic, SoundFollowsTheFramesShown) {
  next();
  RecordingForm& w = simulation();
  w.click("diafor");
  ticks(5);
  EXPECT_TRUE(w.played().empty()) << "no sound until SOUND";
  w.type(U'h');
  EXPECT_EQ(w.widget("lessonSound").text, "SOUND: ON");
  EXPECT_EQ(text("lessonLinkShown").rfind("SOUND: on: each probe", 0), 0u);
  const std::size_t opened = w.played().size();
  ASSERT_EQ(opened, 1u) << "a moment of silence opens the output at the press";
  ticks(120);
  ASSERT_EQ(w.played().size(), opened + 120);
  for (std::size_t i = opened; i < w.played().size(); ++i) {
    ASSERT_EQ(w.played()[i].size(), 2u * ui::kSamplesPerTick);
  }
  // Particle 17, no probe placed: silent until the pulse reaches it (near
  // frame 80), then a tone.
  int loudest = 0;
  for (const std::int16_t s : w.played()[opened + 10]) loudest = std::max(loudest, std::abs(s));
  EXPECT_EQ(loudest, 0) << "at rest, silent";
  for (const std::int16_t s : w.played().back()) loudest = std::max(loudest, std::abs(s));
  EXPECT_GT(loudest, 1000) << "the pulse has passed particle 17";

  w.type(U'k');
  ASSERT_TRUE(w.played().back().empty()) << "paused: silence at once";
  const std::size_t paused = w.played().size();
  w.type(U',');
  ASSERT_EQ(w.played().size(), paused + 2) << "a step: a stop, then a blip";
  EXPECT_EQ(w.played().back().size(), 2u * ui::kSoundRate / 10);

  EXPECT_NE(LessonText(program->openSimulationWindow()->lesson()).find("sound=on"),
            std::string::npos);
  w.type(U'h');
  EXPECT_EQ(text("lessonLinkShown"), "SOUND: off");
  w.setSoundOutcome(ui::SoundOutcome::NoDevice);
  w.type(U'h');
  EXPECT_EQ(text("lessonLinkShown"), "SOUND: this computer has no sound output");
  EXPECT_EQ(w.widget("lessonSound").text, "SOUND: OFF") << "not ON beside that notice";
  w.setSoundOutcome(ui::SoundOutcome::NotBuilt);
  w.type(U'h');
  EXPECT_EQ(text("lessonLinkShown"), "SOUND: this installation of the program has no sound");
  EXPECT_EQ(w.widget("lessonSound").text, "SOUND: OFF");
  // SPEAK's notice, coming next, does not hide that SOUND has none: it
  // stands below until SOUND says something else.
  w.type(U's');
  EXPECT_EQ(text("lessonLinkShown"),
            "SPEAK: on, with fake en\nSOUND: this installation of the program has no sound");
  w.setSoundOutcome(ui::SoundOutcome::Playing);
  w.type(U'h');
  EXPECT_EQ(text("lessonLinkShown").find("no sound"), std::string::npos) << text("lessonLinkShown");
}

// Any order and speed of clicks, scroll values beyond the ranges, keys,
// ticks and closed windows: the windows stay sound, and afterwards a run
// from START is the engine's own, to the last bit.
TEST_F(WindowLogic, RandomUseKeepsTheWindowsSound) {
  std::mt19937 random(20261213);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const buttons[] = {"diafor",      "Command4",        "Command5",
                                 "lessonPause", "lessonFrameBack", "lessonFrameForward",
                                 "lessonSpeed", "lessonGraph",     "elefthero1",
                                 "stathero1",   "lessonSource"};
  const char* const bars[] = {"cmeso1", "cmesso2", "platos", "lessonHand"};
  const char32_t keys[] = {U'k', U',', U'.', U'<', U'>', U'g', U'x'};
  std::ostringstream log;
  for (int step = 0; step < 4000; ++step) {
    if (!desktop.isOpen(kSimulation)) {
      log << " next";
      next();
      continue;
    }
    RecordingForm& sim = simulation();
    switch (pick(0, 10)) {
      case 0:
      case 1:
      case 2: {
        const char* b = buttons[pick(0, 10)];
        log << " " << b;
        sim.click(b);
        break;
      }
      case 3:
      case 4: {
        const char* b = bars[pick(0, 3)];
        const int v = pick(-300, 300);
        log << " " << b << "=" << v;
        sim.scroll(b, v);
        break;
      }
      case 5:
        sim.type(keys[pick(0, 6)]);
        break;
      case 6:
      case 7:
        ticks(pick(1, 40));
        break;
      case 8:
        if (pick(0, 20) == 0) {
          log << " close";
          sim.closeByUser();
        } else if (pick(0, 5) == 0) {
          log << " next";
          next();
        }
        break;
      case 10: {
        // A pointer on the drawing, in any phase, anywhere (the hand's, with HAND).
        const auto phase = static_cast<ui::PointerPhase>(pick(0, 3));
        double x = pick(-50, sim.surface().width() + 50);
        double y = pick(-50, sim.surface().height() + 50);
        if (pick(0, 1) == 0) {  // at the last bar, or near it
          const ui::PixelRect r =
              sim.surface().shapeRect(program->openSimulationWindow()->bars(), kHeldParticle);
          x = r.left + pick(-30, 30);
          y = r.top + pick(0, std::max(r.height, 1));
        }
        log << " pointer" << static_cast<int>(phase) << "@" << x << "," << y;
        sim.pressDrawing(phase, x, y);
        break;
      }
      default:
        ticks(pick(100, 400));
    }
    if (!desktop.isOpen(kSimulation)) continue;
    ASSERT_GE(chain().clock, 0) << log.str();
    ASSERT_LE(chain().clock, kLastFrame) << log.str();
    const ui::Scene& scene = simulation().surface();
    for (int i = 0; i < kParticleCount; ++i) {
      ASSERT_TRUE(std::isfinite(
          chain().positionHistory(program->openSimulationWindow()->tools().shownRow(), i)))
          << log.str();
    }
    for (const char* label : {"Label1", "Label2", "Label3", "Text1"}) {
      ASSERT_EQ(text(label).find("nan"), std::string::npos) << label << log.str();
    }
    ASSERT_GT(scene.width(), 0);
  }
  // Exact at the end: the run from START with the values on the screen.
  RecordingForm& sim = simulation();
  const int c1 = sim.scrollValue(sim.handle("cmeso1"));
  const int c2 = sim.scrollValue(sim.handle("cmesso2"));
  const int amplitude = sim.scrollValue(sim.handle("platos"));
  const bool fixedEnd = sim.optionValue(sim.handle("stathero1"));
  next();  // the spacing of the coefficients shown
  for (int i = 0; i < 3 && simulation().widget("lessonSource").text != "SOURCE: PULSE"; ++i) {
    simulation().click("lessonSource");
  }
  simulation().type(U'>');
  simulation().type(U'>');  // at full speed
  simulation().click("diafor");
  ticks(200);
  ASSERT_EQ(chain().clock, 200) << log.str();
  Chain reference;
  RunTrace(TraceOptions{c1, c2, amplitude, fixedEnd, 200}, reference);
  for (int f = 0; f <= 200; ++f) {
    for (int p = 0; p < kParticleCount; ++p) {
      ASSERT_EQ(chain().positionHistory(f, p), reference.positionHistory(f, p)) << log.str();
    }
  }
}

}  // namespace
}  // namespace waves::testing
