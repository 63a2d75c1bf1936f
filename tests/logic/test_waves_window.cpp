// Waves of one frequency in the window: SOURCE, FREQUENCY, DAMPING and OPEN
// END make the run chain-trace makes, bit for bit; what the wave's read-out
// and W say is what the frames show, at every setting tried.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "energy.h"
#include "engine/wave_options.h"
#include "hand_tools.h"
#include "lesson.h"
#include "lesson_tools.h"
#include "predict_tools.h"
#include "program.h"
#include "recording_form.h"
#include "simulation_window.h"
#include "trace_run.h"
#include "wave_measure.h"

namespace waves::testing {
namespace {

struct Started {
  explicit Started(const std::string& lesson) { program->start(lesson.c_str()); }
  RecordingForm& w() {
    return dynamic_cast<RecordingForm&>(program->openSimulationWindow()->form());
  }
  const std::string& text(const char* name) { return w().widget(name).text; }
  bool visible(const char* name) { return w().widget(name).visible; }
  ui::SimulationWindow& window() { return *program->openSimulationWindow(); }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
  Chain& chain() { return program->chain(); }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A wave lesson runs as chain-trace runs it, to the bit, and the window tells
// a wave: its read-out in place of the pulse's measured ratios and events.
TEST(WavesInTheWindow, ALessonRunsAsTheTraceDoes) {
  Started s("source=wave&frequency=1.50&damping=0.002&frame=900");
  Chain traced;
  RunTrace(WaveOptions(5, 30, 150, true, false, 2, 900), traced);
  for (int f = 0; f <= 900; f += 50) {
    for (int p = 0; p < kParticleCount; ++p) {
      ASSERT_TRUE(SameBits(s.chain().positionHistory(f, p), traced.positionHistory(f, p)))
          << "frame " << f << " particle " << p;
    }
  }
  EXPECT_EQ(s.text("lessonSource"), "SOURCE: WAVE");
  EXPECT_EQ(s.text("lessonFrequencyShown"), "f = 1.50 Hz");
  EXPECT_EQ(s.text("lessonDampingShown"), "damping = 0.002");
  EXPECT_FALSE(s.visible("lessonMeasured"));
  EXPECT_FALSE(s.visible("lessonEvents"));
  ASSERT_TRUE(s.visible("lessonWaveShown"));
  const std::string shown = s.text("lessonWaveShown");
  const MeasuredWavelength left = MeasureWavelength(traced, 900, 1);
  const MeasuredWavelength right = MeasureWavelength(traced, 900, 2);
  ASSERT_TRUE(left.measured && right.measured);
  char expected[160];
  // λ·f of the measured λ: a frame is a sixtieth of a second.
  std::snprintf(expected, sizeof expected,
                "the left medium: λ = %.2f measured (chain 8.75, continuum 8.94); λ·f = %.3f, "
                "√c = 0.224",
                left.wavelength, left.wavelength * 1.5 / 60.0);
  EXPECT_NE(shown.find(expected), std::string::npos) << shown;
  std::snprintf(expected, sizeof expected, "the right medium: λ = %.2f measured", right.wavelength);
  EXPECT_NE(shown.find(expected), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(0, shown.find('\n')),
            "1.50 Hz in both media; resonances with particle 59 held: 0.19; 0.39; 0.56; 0.77; "
            "0.92 Hz");
  s.w().click("lessonWhere");
  std::snprintf(expected, sizeof expected,
                "frame 900: a wave of 1.50 Hz from the right end; in the right medium its "
                "wavelength is %.2f particles; in the left medium its wavelength is %.2f particles",
                right.wavelength, left.wavelength);
  EXPECT_EQ(s.text("lessonLinkShown"), expected);
  // Written back exactly (1.50 Hz is the frequency's start, left out).
  EXPECT_EQ(LessonText(s.window().currentLesson()), "source=wave&damping=0.002&frame=900");
}

// 5 Hz is above the left medium's highest, 4.27 Hz: it cannot enter, and
// the read-out and W say so; with an open end no resonances are listed.
TEST(WavesInTheWindow, AboveTheCutoffAndAnOpenEnd) {
  Started s("source=wave&frequency=5&damping=0.010&end=open&frame=1200");
  EXPECT_TRUE(s.chain().openEnd);
  EXPECT_FALSE(s.chain().fixedEnd);
  std::string shown = s.text("lessonWaveShown");
  EXPECT_NE(shown.find("the left medium cannot carry 5.00 Hz (its highest is 4.27 Hz): each "
                       "particle shivers "),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("5.00 Hz in both media; with an open end no resonances are listed"),
            std::string::npos);
  s.w().click("lessonWhere");
  EXPECT_NE(s.text("lessonLinkShown").find("it cannot enter the left medium: above its 4.27 Hz"),
            std::string::npos);
  shown = s.text("lessonWaveShown");
  EXPECT_NE(shown.find(": it cannot enter the left medium: above its 4.27 Hz"), std::string::npos)
      << shown;
  EXPECT_EQ(LessonText(s.window().currentLesson()),
            "end=open&source=wave&frequency=5.00&damping=0.010&frame=1200");
}

// With the energy's view a wave's read-out says where its energy came from
// and went, not a pulse's shares: the engine's flows at the frame shown.
TEST(WavesInTheWindow, TheEnergysFlowsNotAPulsesShares) {
  Started s("source=wave&frequency=2&damping=0.003&end=open&energy=on&frame=600");
  const Chain& chain = s.chain();
  const EnergyFlows flows = EnergyFlowsUpTo(chain, 600);
  const double gained = EnergyAt(chain, 600).total() - EnergyAt(chain, 0).total();
  char expected[200];
  std::snprintf(expected, sizeof expected,
                "since frame 0 the drive gave %.1f, damping took %.1f and the open end %.1f; the "
                "chain's energy grew by %.1f",
                flows.given, flows.damped, flows.opened, gained);
  EXPECT_EQ(s.text("lessonEnergyShown"), expected);
  EXPECT_GT(flows.opened, 0.0);
  // Stepping back tells the flows up to the frame stepped to.
  s.w().click("lessonFrameBack");
  const EnergyFlows back = EnergyFlowsUpTo(chain, 599);
  std::snprintf(expected, sizeof expected, "since frame 0 the drive gave %.1f,", back.given);
  EXPECT_EQ(s.text("lessonEnergyShown").rfind(expected, 0), 0U) << s.text("lessonEnergyShown");
  EXPECT_EQ(s.text("lessonEnergyShown").find("energy after the split"), std::string::npos);
}

// What happens to the wave is told as it comes, once, and the read-out's
// last line is the latest event up to the frame shown, stepping back too.
TEST(WavesInTheWindow, EventsAsTheyCome) {
  Started s("source=wave&frame=400");
  const WaveArrivals a = ArrivalsOfWave(s.chain(), 400);
  ASSERT_GT(a.junction, 0);
  ASSERT_GT(a.leftEnd, a.junction);
  ASSERT_LT(a.leftEnd, 400);
  std::printf(
      "[ figures ] 1.50 Hz at the design's media: the junction at frame %d, the left end "
      "at frame %d\n",
      a.junction, a.leftEnd);
  std::string told;
  for (const std::string& line : s.w().announcements()) told += line + "\n";
  const std::string junction = "frame " + std::to_string(a.junction) + ": it reaches the junction";
  const std::string leftEnd = "frame " + std::to_string(a.leftEnd) + ": it reaches the left end";
  const std::size_t start = told.find("frame 0: a wave of 1.50 Hz starts at the right end");
  ASSERT_NE(start, std::string::npos) << told;
  EXPECT_LT(start, told.find(junction)) << told;
  EXPECT_LT(told.find(junction), told.find(leftEnd)) << told;
  EXPECT_EQ(told.find(junction), told.rfind(junction)) << "told once";
  const auto lastLine = [&] {
    const std::string& shown = s.text("lessonWaveShown");
    return shown.substr(shown.rfind('\n') + 1);
  };
  EXPECT_EQ(lastLine(), leftEnd);
  for (int f = 400; f >= a.leftEnd; --f) s.w().click("lessonFrameBack");
  EXPECT_EQ(lastLine(), junction);
}

// Set to a listed resonance, the read-out names its nodes, the particles
// the engine's normal mode keeps still; a hundredth off it, none.
TEST(WavesInTheWindow, AtAResonanceItsNodes) {
  Started s("source=wave&frequency=0.56&damping=0.001&frame=10");
  const std::vector<double> resonances = Resonances(s.chain(), 5);
  ASSERT_EQ(std::lround(resonances[2] * 100.0), 56);
  const std::vector<int> nodes = ModeNodes(s.chain(), resonances[2]);
  ASSERT_EQ(nodes, (std::vector<int>{11, 29}));
  EXPECT_NE(s.text("lessonWaveShown").find("; at this one nodes at particles 11, 29\n"),
            std::string::npos)
      << s.text("lessonWaveShown");
  s.w().scroll("lessonFrequency", 57);
  EXPECT_EQ(s.text("lessonWaveShown").find("nodes at particles"), std::string::npos);
}

TEST(WavesInTheWindow, WavelengthsAsStudentsTypeThem) {
  const struct {
    const char* typed;
    const char* separator;
    std::optional<int> hundredths;
  } cases[] = {{"8.9", ".", 890},
               {"8,9", ",", 890},
               {" 21.80 ", ".", 2180},
               {"99.99", ".", 9999},
               {"0.01", ".", 1},
               {".5", ".", 50},
               {"12", ",", 1200},
               {"\u0661\u0662", ".", 1200},
               {"100", ".", std::nullopt},
               {"0", ".", std::nullopt},
               {"-3", ".", std::nullopt},
               {"8,9", ".", std::nullopt},
               {"8.999", ".", std::nullopt},
               {"", ".", std::nullopt},
               {"8.9.1", ".", std::nullopt},
               {"x", ".", std::nullopt}};
  for (const auto& k : cases) {
    EXPECT_EQ(ui::ParseWavelength(k.typed, k.separator), k.hundredths) << k.typed;
  }
}

// Predicting a wave: the entries take λ1 and λ2; the theory's wavelengths
// are kept back until the frames have measured a medium's, then the
// student's stand beside the measured; the link carries them.
TEST(WavesInTheWindow, PredictTheWavelengthsFirst) {
  Started s("source=wave&damping=0.002&predict=ask&frame=20");
  EXPECT_EQ(s.text("lessonGuessA1Label"), "λ1");
  EXPECT_EQ(s.text("lessonGuessB1Label"), "λ2");
  EXPECT_FALSE(s.visible("Text1")) << "the theory's box kept back";
  std::string shown = s.text("lessonWaveShown");
  EXPECT_NE(
      shown.find("the left medium: λ not measurable yet, no whole wavelength in view; yours ?"),
      std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("chain "), std::string::npos) << "no theory yet:\n" << shown;
  s.w().enter("lessonGuessA1", "9");
  s.w().enter("lessonGuessB1", "22.5");
  EXPECT_EQ(s.text("lessonGuessA1"), "9.00");
  EXPECT_NE(s.text("lessonWaveShown").find("yours 9.00"), std::string::npos);
  s.w().enter("lessonGuessB1", "-3");  // refused: no earlier value stands in its place
  EXPECT_NE(s.text("lessonLinkShown").find("your λ2 takes a number of particles"),
            std::string::npos)
      << s.text("lessonLinkShown");
  s.w().enter("lessonGuessB1", "22.5");
  EXPECT_EQ(LessonText(s.window().currentLesson()),
            "source=wave&damping=0.002&frame=20&predict=ask&wavelengths=9.00,22.50");
  // Run on to frame 900: measured, the students' beside it and the theory's.
  s.w().click("lessonPause");
  for (int tick = 0; tick < 2000 && s.chain().clock <= 900; ++tick) s.w().displayTick();
  s.w().click("lessonPause");
  while (s.chain().clock > 901) s.w().click("lessonFrameBack");
  shown = s.text("lessonWaveShown");
  EXPECT_NE(shown.find(" measured, yours 9.00 (chain 8.75, continuum 8.94)"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find(" measured, yours 22.50 (chain 21.83, continuum 21.91)"), std::string::npos)
      << shown;
  // A lesson opens with them.
  Started again("source=wave&predict=ask&wavelengths=,21.80&frame=5");
  EXPECT_EQ(again.text("lessonGuessA1"), "");
  EXPECT_EQ(again.text("lessonGuessB1"), "21.80");
}

// WIDTH shapes the pulse over more or fewer springs: a lesson's width runs as
// chain-trace's, bit for bit; the bar stands where FREQUENCY stands for a
// wave, and a new width lays the pulse out afresh.
TEST(WavesInTheWindow, APulseOfAnyWidth) {
  Started s("width=12&frame=150");
  TraceOptions o;
  o.width = 12;
  o.frames = 150;
  Chain traced;
  RunTrace(o, traced);
  for (int p = 0; p < kParticleCount; ++p) {
    ASSERT_TRUE(SameBits(s.chain().positionHistory(150, p), traced.positionHistory(150, p))) << p;
  }
  EXPECT_EQ(s.text("lessonWidthShown"), "width = 12");
  EXPECT_TRUE(s.visible("lessonWidth"));
  EXPECT_FALSE(s.visible("lessonFrequency"));
  EXPECT_EQ(LessonText(s.window().currentLesson()), "width=12&frame=150");
  s.w().scroll("lessonWidth", 3);
  EXPECT_EQ(s.chain().pulseWidth, 3);
  EXPECT_EQ(s.chain().clock, 0) << "laid out afresh";
  EXPECT_NEAR(s.chain().positionHistory(0, 56) - s.chain().positionHistory(0, 55),
              s.chain().spacing, 1e-9)
      << "particles 57..59 displaced, not 55..59";
  // What is told of it: the pulse released over the springs it has.
  s.w().click("lessonFrameForward");
  const std::vector<std::string>& told = s.w().announcements();
  bool started = false;
  for (const std::string& line : told) {
    started =
        started || line.find("frame 0: a pulse starts at the right end (particles 56 to 59)") !=
                       std::string::npos;
  }
  EXPECT_TRUE(started) << "the 3 springs from particle 56";
  s.w().click("lessonSource");
  EXPECT_FALSE(s.visible("lessonWidth"));
  EXPECT_TRUE(s.visible("lessonFrequency"));
}

// Before START, W says the chain is at rest and what START will do, for a
// pulse of any width and for a wave.
TEST(WavesInTheWindow, BeforeStartWhatStartWillDo) {
  Started pulse("width=12");
  pulse.w().click("lessonWhere");
  EXPECT_EQ(pulse.text("lessonLinkShown"),
            "before START: the chain is at rest; START releases a stretch at particles 47 to 59, "
            "moving left");
  Started wave("source=wave&frequency=2");
  wave.w().click("lessonWhere");
  EXPECT_EQ(wave.text("lessonLinkShown"),
            "before START: the chain is at rest; START drives particle 59 at 2.00 Hz");
}

// SOUND with a wave: a probe's tone follows its particle as the drive moves
// it; at rest before the wave reaches it, silent.
TEST(WavesInTheWindow, SoundFollowsTheDrivenParticle) {
  Started s("source=wave&probes=30&sound=on");
  s.w().click("diafor");
  for (int tick = 0; tick < 20; ++tick) s.w().displayTick();
  const auto loudest = [&] {
    int most = 0;
    for (const std::int16_t v : s.w().played().back()) most = std::max(most, std::abs(int{v}));
    return most;
  };
  EXPECT_EQ(loudest(), 0) << "particle 30 still at rest at frame 20";
  std::set<int> differ;
  for (int tick = 0; tick < 200; ++tick) {
    s.w().displayTick();
    if (tick > 120) differ.insert(loudest());
  }
  EXPECT_GT(loudest(), 1000) << "the wave moves particle 30";
  EXPECT_GT(differ.size(), 1U) << "the tone changes as the particle swings";
}

// The design's pulse is untouched: a chain with no drive, no damping and no
// open end. SOURCE turns a wave on from a chain at rest, and off again to
// the pulse laid out as before; the frequency restarts a wave.
TEST(WavesInTheWindow, SourceSwitchesFromAndBackToThePulse) {
  Started s("frame=120");
  EXPECT_TRUE(s.chain().plain());
  EXPECT_EQ(s.text("lessonSource"), "SOURCE: PULSE");
  const double pulse = s.chain().positionHistory(0, 58);
  s.w().click("lessonSource");
  EXPECT_EQ(s.text("lessonSource"), "SOURCE: WAVE");
  EXPECT_FALSE(s.chain().plain());
  EXPECT_EQ(s.chain().clock, 0) << "a fresh run";
  for (int p = 0; p < kHeldParticle; ++p) {
    EXPECT_NEAR(s.chain().positionHistory(0, p), (p + 1) * s.chain().spacing, 1e-9) << p;
  }
  for (int tick = 0; tick < 30; ++tick) s.w().displayTick();
  s.w().scroll("lessonFrequency", 300);
  EXPECT_EQ(s.chain().driveFrequency, 3.0);
  EXPECT_LE(s.chain().clock, 1) << "a new frequency starts the wave again";
  s.w().click("lessonSource");
  EXPECT_EQ(s.text("lessonSource"), "SOURCE: HAND");
  EXPECT_TRUE(s.chain().handHeld);
  EXPECT_EQ(s.chain().driveAmplitude, 0.0);
  EXPECT_TRUE(s.visible("lessonHand"));
  EXPECT_FALSE(s.visible("lessonFrequency"));
  for (int p = 0; p < kHeldParticle; ++p) {
    EXPECT_NEAR(s.chain().positionHistory(0, p), (p + 1) * s.chain().spacing, 1e-9) << p;
  }
  s.w().click("lessonSource");
  EXPECT_EQ(s.text("lessonSource"), "SOURCE: PULSE");
  EXPECT_TRUE(s.chain().plain());
  EXPECT_FALSE(s.w().draggable());
  EXPECT_EQ(s.chain().positionHistory(0, 58), pulse);
  EXPECT_FALSE(s.visible("lessonWaveShown"));
  EXPECT_FALSE(s.visible("lessonHand"));
  EXPECT_FALSE(s.w().surface().shapeVisible(s.window().tools().handMarkGroup(), 0))
      << "no hand's mark with the pulse";
}

// HAND: a drag of the last bar moves particle 59 and the chain follows;
// the path is the run's history, so stepping back and forth gives the same
// bits, and chain-trace given the saved DATA writes the same frames. The
// events and the read-out say what the frames show.
TEST(HandInTheWindow, ADragIsReplayedAndTracedBitForBit) {
  for (const char* lesson : {"c1=0.30&source=hand", "c1=0.05&c2=1.20&source=hand&end=free",
                             "c1=1.50&c2=0.10&source=hand&amplitude=-8"}) {
    Started s(lesson);
    EXPECT_EQ(s.text("lessonSource"), "SOURCE: HAND");
    EXPECT_TRUE(s.w().draggable());
    s.w().click("diafor");
    ui::Scene& scene = s.w().surface();
    const ui::PixelRect r = scene.shapeRect(s.window().bars(), kHeldParticle);
    double x = r.left + r.width / 2.0 + 15.0;  // a finger beside the bar
    const double y = r.top + r.height / 2.0;
    using ui::PointerPhase;
    ASSERT_TRUE(s.w().pressDrawing(PointerPhase::Down, x, y));
    EXPECT_FALSE(s.w().pressDrawing(PointerPhase::Down, x + 30.0, y)) << "out of a finger's reach";
    for (int tick = 0; tick < 20; ++tick) {
      x += 2.0;
      s.w().pressDrawing(PointerPhase::Move, x, y);
      s.w().displayTick();
    }
    for (int tick = 0; tick < 30; ++tick) s.w().displayTick();
    for (int tick = 0; tick < 15; ++tick) {
      x -= 5.0;
      s.w().pressDrawing(PointerPhase::Move, x, y);
      s.w().displayTick();
    }
    s.w().pressDrawing(PointerPhase::Up, x, y);
    for (int tick = 0; tick < 60; ++tick) s.w().displayTick();
    s.w().click("lessonPause");
    const int shown = s.window().tools().shownRow();
    ASSERT_GT(shown, 100) << lesson;
    const Chain& chain = s.chain();
    const double rest = chain.positionHistory(0, kHeldParticle);
    EXPECT_GT(chain.positionHistory(40, kHeldParticle), rest + 1.0) << "moved right";
    EXPECT_LT(chain.positionHistory(100, kHeldParticle), chain.positionHistory(40, kHeldParticle));
    std::vector<double> first(static_cast<std::size_t>(shown + 1) * kParticleCount);
    for (int f = 0; f <= shown; ++f) {
      for (int p = 0; p < kParticleCount; ++p) {
        first[static_cast<std::size_t>(f * kParticleCount + p)] = chain.positionHistory(f, p);
      }
    }
    // Back 60 frames and forward again: the hand's path is replayed.
    for (int i = 0; i < 60; ++i) s.w().click("lessonFrameBack");
    for (int i = 0; i < 60; ++i) s.w().click("lessonFrameForward");
    for (int f = 0; f <= shown; ++f) {
      for (int p = 0; p < kParticleCount; ++p) {
        ASSERT_TRUE(SameBits(chain.positionHistory(f, p),
                             first[static_cast<std::size_t>(f * kParticleCount + p)]))
            << lesson << " frame " << f << " particle " << p;
      }
    }
    // DATA keeps the path; chain-trace makes the same frames of it.
    s.w().click("lessonData");
    EXPECT_NE(s.w().saved().back().name.find("-hand"), std::string::npos)
        << s.w().saved().back().name;
    const auto path = HandPathFromCsv(s.w().saved().back().bytes);
    ASSERT_TRUE(std::holds_alternative<HandPath>(path)) << lesson;
    const Lesson l = std::get<Lesson>(ParseLesson(lesson));
    TraceOptions o = WaveOptions(l.c1, l.c2, 0, l.fixedEnd, false, 0, s.window().tools().shownRow(),
                                 l.amplitude);
    o.hand = std::get<HandPath>(path);
    Chain traced;
    RunTrace(o, traced);
    for (int f = 0; f <= o.frames; ++f) {
      for (int p = 0; p < kParticleCount; ++p) {
        ASSERT_TRUE(SameBits(chain.positionHistory(f, p), traced.positionHistory(f, p)))
            << lesson << " frame " << f << " particle " << p;
      }
    }
    // What was told is what the frames show: a stretch, then a compression,
    // each from the frame particle 59 began to move, as large as it moved.
    const std::vector<ui::HandStep> steps = ui::HandStepsUpTo(chain, o.frames);
    std::string listed;
    for (const ui::HandStep& step : steps) {
      listed += " " + std::to_string(step.frame) + "+" + std::to_string(step.frames) + ":" +
                std::to_string(step.moved);
    }
    ASSERT_EQ(steps.size(), 2U) << lesson << listed;
    EXPECT_GT(steps[0].moved, 0.0);
    EXPECT_LT(steps[1].moved, 0.0);
    for (const ui::HandStep& step : steps) {
      EXPECT_EQ(chain.positionHistory(step.frame, kHeldParticle),
                chain.positionHistory(std::max(step.frame - 1, 0), kHeldParticle))
          << "stood still, or turned, before it";
      EXPECT_NE(chain.positionHistory(step.frame + 1, kHeldParticle),
                chain.positionHistory(step.frame, kHeldParticle));
      EXPECT_DOUBLE_EQ(step.moved, chain.positionHistory(step.frame + step.frames, kHeldParticle) -
                                       chain.positionHistory(step.frame, kHeldParticle));
    }
    const std::string shownText = s.text("lessonWaveShown");
    const std::string frame = "frame " + std::to_string(steps[1].frame) + ": the hand sent a compression of ";
    EXPECT_NE(shownText.find(frame), std::string::npos) << shownText;
    EXPECT_NE(s.w().saved().back().bytes.find("the hand sent a stretch of "), std::string::npos);
    EXPECT_FALSE(s.visible("lessonMeasured")) << "no pulse's ratios of a hand's run";
    EXPECT_FALSE(s.visible("lessonEvents"));
    // The link has the settings, and says the motion is not in it.
    s.w().click("lessonLink");
    EXPECT_NE(s.w().clipboard().find("source=hand"), std::string::npos) << s.w().clipboard();
    EXPECT_EQ(s.w().clipboard().find("frame="), std::string::npos) << s.w().clipboard();
    EXPECT_NE(s.text("lessonLinkShown").find("a hand's motion is not in a link: DATA keeps it"),
              std::string::npos);
  }
}

// Without a pointer: the hand's scroll bar moves particle 59 a step a key,
// within what the drawing shows, its value spoken as shown; a press away
// from the last bar is a click (a probe), not the hand.
TEST(HandInTheWindow, KeysMoveTheHandWithinTheDrawing) {
  for (const char* lesson : {"source=hand", "c1=0.01&c2=2.00&source=hand"}) {
    Started s(lesson);
    s.w().click("diafor");
    const Chain& chain = s.chain();
    const double rest = chain.positionHistory(0, kHeldParticle);
    s.w().pressKey("lessonHand", ui::NavigationKey::Right);
    s.w().displayTick();
    s.w().displayTick();
    EXPECT_EQ(s.w().widget("lessonHand").range.value, 1);
    EXPECT_EQ(chain.positionHistory(s.chain().clock, kHeldParticle),
              rest + ui::HandTools::Displacement(chain, 1));
    EXPECT_NE(s.w().widget("lessonHand").valueText.find("= 0.02 A0"), std::string::npos)
        << s.w().widget("lessonHand").valueText;
    // While paused the hand's mark shows where the hand holds it, before the
    // bar follows.
    s.w().click("lessonPause");
    for (int i = 0; i < 5; ++i) s.w().pressKey("lessonHand", ui::NavigationKey::Right);
    ui::Scene& marks = s.w().surface();
    const int mark = s.window().tools().handMarkGroup();
    ASSERT_GE(mark, 0);
    EXPECT_TRUE(marks.shapeVisible(mark, 0));
    const ui::PixelRect m = marks.shapeRect(mark, 0);
    const ui::PixelRect bar = marks.shapeRect(s.window().bars(), kHeldParticle);
    const double at = marks.mapping().toPixelX(rest + ui::HandTools::Displacement(chain, 6));
    EXPECT_NEAR(m.left + m.width / 2.0, at, 1.5);
    EXPECT_LT(m.bottom(), bar.top) << "above the bars";
    s.w().click("lessonPause");
    for (int i = 0; i < 400; ++i) s.w().pressKey("lessonHand", ui::NavigationKey::PageUp);
    s.w().displayTick();
    const double farthest = chain.positionHistory(s.chain().clock, kHeldParticle);
    EXPECT_LE(farthest, 1060.0) << lesson;
    EXPECT_LE(farthest - rest, ui::HandTools::Displacement(chain, ui::HandTools::kReach) + 1e-9);
    EXPECT_NE(s.text("lessonWaveShown").find("it reaches "), std::string::npos);
    // A click at a bar of the chain far from the end puts a probe there.
    ui::Scene& scene = s.w().surface();
    const ui::PixelRect r = scene.shapeRect(s.window().bars(), 30);
    EXPECT_FALSE(s.w().pressDrawing(ui::PointerPhase::Down, r.left + r.width / 2.0,
                                    r.top + r.height / 2.0));
    EXPECT_EQ(s.window().tools().probes(), std::vector<int>{30});
  }
}

// At every setting tried, what the read-out measures is the chain's own
// wavelength within 3 %, and what it says cannot be carried is above the
// medium's highest frequency: c1 below, equal to and above c2, the
// extremes, each end, low and high frequencies.
TEST(WavesInTheWindow, TheReadOutHoldsAtEverySetting) {
  const struct {
    int c1, c2;
    const char* end;
    int hundredths;
  } cases[] = {{5, 30, "fixed", 150},    {5, 30, "free", 350},   {30, 5, "fixed", 150},
               {30, 5, "open", 300},     {30, 30, "open", 400},  {100, 20, "fixed", 800},
               {200, 200, "free", 2500}, {1, 1, "fixed", 50},    {1, 200, "open", 60},
               {200, 1, "fixed", 100},   {40, 10, "free", 1200}, {10, 40, "fixed", 20}};
  for (const auto& k : cases) {
    char lesson[160];
    std::snprintf(lesson, sizeof lesson,
                  "c1=%d.%02d&c2=%d.%02d&end=%s&source=wave&frequency=%d.%02d&damping=0.004&"
                  "frame=1500",
                  k.c1 / 100, k.c1 % 100, k.c2 / 100, k.c2 % 100, k.end, k.hundredths / 100,
                  k.hundredths % 100);
    Started s(lesson);
    const Chain& chain = s.chain();
    const std::string shown = s.text("lessonWaveShown");
    ASSERT_FALSE(shown.empty()) << lesson;
    for (const int medium : {1, 2}) {
      const MediumTheory theory =
          TheoryOfMedium(medium == 1 ? chain.c1Eq : chain.c2Eq, k.hundredths / 100.0);
      const char* name = medium == 1 ? "the left medium" : "the right medium";
      const bool saysCannot = shown.find(std::string(name) + " cannot carry") != std::string::npos;
      EXPECT_EQ(saysCannot, !theory.carries) << lesson << " " << name << "\n" << shown;
      const MeasuredWavelength measured = MeasureWavelength(chain, 1500, medium);
      // "Yet" only where a whole wavelength fits and the wave can come.
      const int particles = medium == 1 ? 18 : 41;
      const bool rightCarries = TheoryOfMedium(chain.c2Eq, k.hundredths / 100.0).carries;
      if (shown.find(std::string(name) + ": λ not measurable yet") != std::string::npos) {
        EXPECT_LE(theory.wavelength, particles) << lesson << " " << name;
        EXPECT_TRUE(medium == 2 || rightCarries) << lesson << " " << name;
      }
      if (theory.carries && measured.measured) {
        EXPECT_NEAR(measured.wavelength / theory.wavelength, 1.0, 0.03)
            << lesson << " " << name << "\n"
            << shown;
      }
      std::printf("[ figures ] %s, %s: %s\n", lesson, name,
                  !theory.carries ? "cannot carry"
                  : measured.measured
                      ? std::to_string(measured.wavelength / theory.wavelength).c_str()
                      : "not measurable");
    }
  }
}

}  // namespace
}  // namespace waves::testing
