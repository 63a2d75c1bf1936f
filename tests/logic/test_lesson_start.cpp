// A program started with a lesson: the simulation window opens with the
// lesson applied, as if the settings had been made and NEXT pressed; a bad
// lesson leaves the design's start and says why; the lesson shown follows
// every change.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "energy.h"
#include "lesson.h"
#include "program.h"
#include "recording_form.h"
#include "trace_options.h"
#include "trace_run.h"

namespace waves::testing {
namespace {

constexpr const char* kIntro = "SORMELIC WAVES";
constexpr const char* kSimulation = "YOU CAN MAKE 2 MEDIA";

struct Started {
  explicit Started(const char* lesson) { program->start(lesson); }
  RecordingForm& simulation() { return desktop.window(kSimulation); }
  const std::string& text(const char* name) { return simulation().widget(name).text; }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
};

TEST(LessonStart, AGoodLessonOpensTheSimulationWithItApplied) {
  const struct {
    const char* lesson;
    const char* c1;
    const char* c2;
    bool freeEnd;
    const char* amplitude;
    int frame;  // -1: not started
    const char* graph;
    const char* speed;
    const char* view;
  } cases[] = {
      {"c2=0.10&end=free", "c1= 0.05", "c2= 0.10", true, "AMPLITUDE OF FIRST PULSE=0.17", -1,
       "SHOW GRAPH", "SPEED 1\u00d7", "PROJECTOR VIEW"},
      {"c1=0.05&c2=0.30&end=free&amplitude=5&frame=110&graph=on&speed=1", "c1= 0.05", "c2= 0.30",
       true, "AMPLITUDE OF FIRST PULSE=0.17", 110, "HIDE GRAPH", "SPEED 1\u00d7", "PROJECTOR VIEW"},
      {"amplitude=-20&frame=0&speed=1/4&view=projector&c1=2.00", "c1= 2.00", "c2= 0.30", false,
       "AMPLITUDE OF FIRST PULSE=-0.67", 0, "SHOW GRAPH", "SPEED \u00bc\u00d7", "NORMAL VIEW"},
      {"frame=3499&c1=0.01&c2=0.01", "c1= 0.01", "c2= 0.01", false, "AMPLITUDE OF FIRST PULSE=0.17",
       3499, "SHOW GRAPH", "SPEED 1\u00d7", "PROJECTOR VIEW"},
  };
  for (const auto& c : cases) {
    Started s(c.lesson);
    ASSERT_TRUE(s.desktop.isOpen(kSimulation)) << c.lesson;
    EXPECT_TRUE(s.desktop.isOpen(kIntro)) << "the introduction behind it";
    RecordingForm& w = s.simulation();
    EXPECT_EQ(s.text("Label1"), c.c1) << c.lesson;
    EXPECT_EQ(s.text("Label2"), c.c2) << c.lesson;
    EXPECT_EQ(w.widget("elefthero1").selected, c.freeEnd) << c.lesson;
    EXPECT_EQ(w.widget("stathero1").selected, !c.freeEnd) << c.lesson;
    EXPECT_EQ(s.program->chain().fixedEnd, !c.freeEnd) << c.lesson;
    EXPECT_EQ(s.text("Label3"), c.amplitude) << c.lesson;
    EXPECT_EQ(s.text("lessonGraph"), c.graph) << c.lesson;
    EXPECT_EQ(s.text("lessonSpeed"), c.speed) << c.lesson;
    EXPECT_EQ(s.text("lessonProjector"), c.view) << c.lesson;
    EXPECT_FALSE(w.timer().on()) << "paused, or not started";
    if (c.frame < 0) {
      EXPECT_FALSE(w.widget("lessonFrame").visible) << c.lesson;
      continue;
    }
    EXPECT_EQ(s.text("lessonFrame"), "frame " + std::to_string(c.frame)) << c.lesson;
    // The frame shown is the engine's: chain-trace's for the same lesson.
    Chain reference;
    const auto options = std::get<TraceOptions>(ParseTraceArguments({"--lesson", c.lesson}));
    RunTrace(options, reference);
    for (int p = 0; p < kParticleCount; ++p) {
      ASSERT_EQ(s.program->chain().positionHistory(c.frame, p),
                reference.positionHistory(c.frame, p))
          << c.lesson << " particle " << p;
    }
    // And the lesson it shows is the one it was given, read back.
    EXPECT_EQ(ParseLesson(s.desktop.lessonShown()), ParseLesson(c.lesson)) << c.lesson;
  }
}

TEST(LessonStart, ABadLessonStartsAsDesignedAndSaysWhy) {
  const struct {
    const char* lesson;
    const char* message;
  } cases[] = {
      {"c1=3",
       "This lesson could not be opened: c1 takes a number from 0.01 to 2.00, not \"3\". "
       "The program starts as designed."},
      {"c1=0.10&colour=red",
       "This lesson could not be opened: unknown field \"colour\" (fields: c1, c2, end, "
       "amplitude, source, frequency, damping, width, frame, graph, speed, view, probes, lang, speak, "
       "sound, "
       "energy, predict, wavelengths). The "
       "program starts as designed."},
      // Markup from outside is text, shown as it is.
      {"c1=%3Cb%3Ex%3C%2Fb%3E",
       "This lesson could not be opened: c1 takes a number from 0.01 to 2.00, not \"<b>x</b>\". "
       "The program starts as designed."},
      {"amplitude=0&frame=10",
       "This lesson could not be opened: frame needs a pulse to run: amplitude is 0 (give it "
       "-20 to 20 but 0, or leave frame out). The program starts as designed."},
  };
  for (const auto& c : cases) {
    Started s(c.lesson);
    EXPECT_FALSE(s.desktop.isOpen(kSimulation)) << "nothing half-applied: " << c.lesson;
    RecordingForm& intro = s.desktop.window(kIntro);
    EXPECT_TRUE(intro.widget("lessonMessage").visible);
    EXPECT_EQ(intro.widget("lessonMessage").text, c.message);
    // NEXT then opens the design's start.
    intro.click("Command4");
    EXPECT_EQ(s.text("Label1"), "c1= 0.05");
    EXPECT_EQ(s.program->chain().c1, 0.05F);
  }
  Started none("");
  EXPECT_FALSE(none.desktop.isOpen(kSimulation)) << "no lesson: the introduction, as designed";
  EXPECT_FALSE(none.desktop.window(kIntro).widget("lessonMessage").visible);
}

TEST(LessonStart, TheLessonShownFollowsEveryChange) {
  Started s("");
  s.desktop.window(kIntro).click("Command4");
  RecordingForm& w = s.simulation();
  w.scroll("cmesso2", 10);
  EXPECT_EQ(s.desktop.lessonShown(), "c2=0.10");
  w.click("elefthero1");
  EXPECT_EQ(s.desktop.lessonShown(), "c2=0.10&end=free");
  w.click("diafor");
  for (int i = 0; i < 41; ++i) w.displayTick();
  w.click("lessonPause");
  EXPECT_EQ(s.desktop.lessonShown(), "c2=0.10&end=free&frame=40");
  w.click("lessonFrameForward");
  w.click("lessonGraph");
  w.click("lessonSpeed");
  EXPECT_EQ(s.desktop.lessonShown(), "c2=0.10&end=free&frame=41&graph=on&speed=1/2");
  // LINK copies the lesson shown, and says what it copied.
  EXPECT_FALSE(w.widget("lessonLinkShown").visible);
  w.type(U'L');
  EXPECT_EQ(w.clipboard(), "c2=0.10&end=free&frame=41&graph=on&speed=1/2");
  EXPECT_EQ(s.text("lessonLinkShown"), "copied: c2=0.10&end=free&frame=41&graph=on&speed=1/2");
  w.click("lessonPause");  // running again: no frame to hold
  EXPECT_EQ(s.desktop.lessonShown(), "c2=0.10&end=free&graph=on&speed=1/2");
  // Opened from what LINK copied, the same window.
  Started again(w.clipboard().c_str());
  EXPECT_EQ(again.text("lessonFrame"), "frame 41");
  EXPECT_EQ(again.text("Label2"), "c2= 0.10");
}

// DATA: the run up to the frame shown, as CSV whose positions and velocities
// are chain-trace's for the same lesson, to the last digit.
TEST(LessonStart, DataSavesTheRunAsChainTraceWritesIt) {
  Started s("c2=0.10&end=free&frame=110");
  RecordingForm& w = s.simulation();
  w.type(U'D');
  ASSERT_EQ(w.saved().size(), 1U);
  const RecordingForm::SavedFile& file = w.saved()[0];
  EXPECT_EQ(file.name, "waves-c1-0.05-c2-0.10-free-frame-110.csv");
  EXPECT_EQ(file.mediaType, "text/csv");
  EXPECT_EQ(s.text("lessonLinkShown"), "saved: waves-c1-0.05-c2-0.10-free-frame-110.csv");

  // chain-trace's rows for the same lesson.
  const auto options =
      std::get<TraceOptions>(ParseTraceArguments({"--lesson", "c2=0.10&end=free&frame=110"}));
  Chain reference;
  RunTrace(options, reference);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  WriteTraceCsv(options, reference, out);
  std::rewind(out);
  std::string trace;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) trace += static_cast<char>(c);
  std::fclose(out);

  std::istringstream csv(file.bytes), expected(trace);
  std::string line, want;
  std::getline(csv, line);
  EXPECT_EQ(line, "lesson,\"c2=0.10&end=free&frame=110\"");
  std::getline(csv, line);
  EXPECT_EQ(line, "predicted,\"" + s.text("Text1") + "\"") << "as the window shows it";
  std::getline(csv, line);  // measured
  // What happened by frame 110: with c2 = 0.10 the pulse is still on its
  // way to the junction, so only its start.
  int events = 0;
  while (std::getline(csv, line) && line.rfind("event,", 0) == 0) ++events;
  EXPECT_EQ(events, 1);
  EXPECT_EQ(line, "");
  std::getline(csv, line);
  EXPECT_EQ(line,
            "frame,particle,position,displacement,velocity,stretch,kinetic energy,"
            "left spring's energy");
  std::getline(expected, want);  // chain-trace's header
  int rows = 0;
  double media[2] = {0.0, 0.0};
  while (std::getline(expected, want)) {
    ASSERT_TRUE(std::getline(csv, line)) << "row " << rows;
    // frame,particle,position | displacement | velocity | stretch
    std::vector<std::string> cells;
    std::stringstream cellStream(line);
    for (std::string cell; std::getline(cellStream, cell, ',');) cells.push_back(cell);
    if (line.back() == ',') cells.push_back("");
    ASSERT_EQ(cells.size(), 8U) << line;
    EXPECT_EQ(cells[0] + "," + cells[1] + "," + cells[2] + "," + cells[4], want) << "row " << rows;
    const int particle = std::stoi(cells[1]);
    EXPECT_EQ(cells[3].empty(), particle == kLastParticle) << line;
    EXPECT_EQ(cells[5].empty(), particle >= kHeldParticle) << line;
    // The energy columns add up, medium by medium, to chain-trace --energy's.
    if (particle < kLastParticle) {
      media[particle <= kLastOfMedium1 ? 0 : 1] += std::stod(cells[6]) + std::stod(cells[7]);
    } else {
      const EnergyBooks books = EnergyAt(reference, std::stoi(cells[0]));
      EXPECT_NEAR(media[0], books.medium1(), 1e-12 * books.total()) << line;
      EXPECT_NEAR(media[1], books.medium2(), 1e-12 * books.total()) << line;
      media[0] = media[1] = 0.0;
    }
    ++rows;
  }
  EXPECT_EQ(rows, 111 * kParticleCount);
  EXPECT_FALSE(std::getline(csv, line)) << "nothing after frame 110";
}

// PICTURE: named from the lesson, its caption the lesson, the frame and the
// ratios as the window shows them.
TEST(LessonStart, PictureIsNamedAndCaptionedFromTheLesson) {
  Started s("c2=0.10&end=free&frame=110");
  s.simulation().type(U'P');
  ASSERT_EQ(s.simulation().saved().size(), 1U);
  const RecordingForm::SavedFile& picture = s.simulation().saved()[0];
  EXPECT_EQ(picture.name, "waves-c1-0.05-c2-0.10-free-frame-110.png");
  EXPECT_EQ(picture.mediaType, "image/png");
  EXPECT_EQ(picture.bytes, "c2=0.10&end=free&frame=110   frame 110   predicted " + s.text("Text1") +
                               "   " + s.text("lessonMeasured"));
  EXPECT_EQ(s.text("lessonLinkShown"), "saved: waves-c1-0.05-c2-0.10-free-frame-110.png");
}

// chain-trace --measure on a lesson says what the window says at its frame:
// nothing yet while the split can still change, then the same frames, or the
// same reason for no number.
TEST(LessonStart, TheCommandLineMeasuresAsTheWindowShows) {
  const struct {
    const char* lesson;
    const char* window;
    const char* command;
  } cases[] = {
      {"frame=110", "measured: once the pulse has passed the junction",
       "measured: once the pulse has passed the junction (frame 110)"},
      {"c2=0.10&end=free&frame=110", "measured: once the pulse has passed the junction",
       "measured: once the pulse has passed the junction (frame 110)"},
      {"frame=250",
       "measured: A1/A0 = -0.42, B1/A0 = 0.58 (frames 115-215)"
       "\nstretch, largest bump over the incoming one's: reflected 0.52, transmitted 1.27; "
       "continuum 0.42, 1.42",
       "measured A1/A0 -0.420 B1/A0 0.580 (frames 115-215)"},
      {"c1=2.00&c2=0.01&end=free&frame=900",
       "measured: not measurable (no level at the junction lasts 8 frames before the first echo)",
       "measured: not measurable (no level at the junction lasts 8 frames before the first echo)"},
  };
  for (const auto& c : cases) {
    Started s(c.lesson);
    EXPECT_EQ(s.text("lessonMeasured"), c.window) << c.lesson;
    const auto options = std::get<TraceOptions>(ParseTraceArguments({"--lesson", c.lesson}));
    Chain chain;
    RunTrace(options, chain);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    WriteMeasurement(chain, options.frames, out);
    std::rewind(out);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);  // predicted
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    EXPECT_EQ(std::string(line), std::string(c.command) + "\n") << c.lesson;
  }
}

TEST(LessonStart, DataBeforeARunSaysSo) {
  Started s("c2=0.10");
  s.simulation().type(U'D');
  EXPECT_TRUE(s.simulation().saved().empty());
  EXPECT_EQ(s.text("lessonLinkShown"), "DATA: start a run first");
}

}  // namespace
}  // namespace waves::testing
