// Predict first, then where the energy goes: the students' own ratios typed
// before the run, set beside the measured and the theory's once it has
// split; the energy's view and read-out, from the engine's own books.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "energy.h"
#include "graph.h"
#include "lesson.h"
#include "lesson_tools.h"
#include "measure.h"
#include "predict_tools.h"
#include "program.h"
#include "recording_form.h"
#include "simulation_window.h"

namespace waves::testing {
namespace {

struct Started {
  explicit Started(const char* lesson) { program->start(lesson); }
  RecordingForm& w() {
    return dynamic_cast<RecordingForm&>(program->openSimulationWindow()->form());
  }
  const std::string& text(const char* name) { return w().widget(name).text; }
  bool visible(const char* name) { return w().widget(name).visible; }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
};

TEST(Predict, RatiosAsStudentsTypeThem) {
  const struct {
    const char* typed;
    const char* separator;
    std::optional<int> hundredths;
  } cases[] = {
      {"-0.40", ".", -40},
      {"-0,4", ",", -40},
      {"\u22120,42", ",", -42},
      {" +1.33 ", ".", 133},
      {"0.5", ",", 50},
      {".5", ".", 50},
      {"-,05", ",", -5},
      {"9.99", ".", 999},
      {"0", ".", 0},
      {"2", ",", 200},
      {"0,5", ".", std::nullopt},
      {"10", ".", std::nullopt},
      {"1.234", ".", std::nullopt},
      {"-", ".", std::nullopt},
      {"", ".", std::nullopt},
      {"0.4.4", ".", std::nullopt},
      {"abc", ".", std::nullopt},
      {"1e-1", ".", std::nullopt},
      {"--1", ".", std::nullopt},
      {"1.", ".", 100},
      {"5,", ",", 500},
      {".", ".", std::nullopt},
      {"0.3\t", ".", 30},
      {"\u00a0-0,30\r\n", ",", -30},
      {"\u0660\u066b\u0663\u0660", ".", 30},
      {"\u2067-\u06f0\u066b\u06f4\u2069", ".", -40},
      {"\u202a-0.42\u202c", ".", -42},  // copied from a right-to-left text
      {"\uff0d\uff10\uff0e\uff13", ".", -30},
      {"\uff10\uff0c\uff15", ",", 50},
      {"0,3,", ",", std::nullopt},
      {"- 0.4", ".", -40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::ParseRatio(c.typed, c.separator), c.hundredths)
        << "'" << c.typed << "' with '" << c.separator << "'";
  }
}

// A run whose split cannot be measured still sets the students' ratios
// beside the theory's, with why nothing was measured.
TEST(Predict, BesideTheTheoryWhereNothingCanBeMeasured) {
  Started s("c1=1.20&c2=0.30&predict=-0.30,0.70");
  RecordingForm& w = s.w();
  w.click("diafor");
  for (int i = 0; i < 400; ++i) w.displayTick();
  EXPECT_EQ(s.text("lessonMeasured"),
            "yours: A1/A0 = -0.30, B1/A0 = 0.70\nmeasured: not measurable (no level at the junction "
            "lasts 8 frames before the first echo)\ntheory: A1/A0 = 0.33, B1/A0 = 1.33");
}

// The students type their ratios where the theory's box stood; a wrong one
// is refused with what it takes; once the pulse has split, the measured
// read-out sets theirs beside the measured and the theory's; the link, the
// data and the picture carry theirs; SHOW THEORY brings the box back.
TEST(Predict, FirstTheStudentsThenTheFrames) {
  Started s("predict=ask");
  RecordingForm& w = s.w();
  EXPECT_FALSE(s.visible("Text1")) << "the theory's box is kept back";
  EXPECT_TRUE(s.visible("lessonGuessA1"));
  EXPECT_EQ(w.widget("lessonGuessA1").spoken, "A1/A0 your prediction");
  EXPECT_EQ(s.text("lessonPredict"), "SHOW THEORY");
  w.enter("lessonGuessA1", "-0.3");
  EXPECT_EQ(s.text("lessonGuessA1"), "-0.30");
  EXPECT_EQ(s.desktop.lessonShown(), "predict=-0.30,");
  w.enter("lessonGuessB1", "seven");
  EXPECT_EQ(s.text("lessonLinkShown"),
            "your B1/A0 takes a number from -9.99 to 9.99 with at most two decimals, such as "
            "0.60, not \"seven\"");
  EXPECT_EQ(s.desktop.lessonShown(), "predict=-0.30,") << "B1/A0 had none to keep";
  // On a small screen the refusal stands in the row just below its entry,
  // not a screen further down; W's answer below W.
  const auto rowOf = [&](const char* name) {
    const std::vector<std::vector<ui::Control>>& rows = w.compactRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (std::find(rows[r].begin(), rows[r].end(), w.handle(name)) != rows[r].end()) {
        return static_cast<int>(r);
      }
    }
    return -1;
  };
  EXPECT_EQ(rowOf("lessonLinkShown"), rowOf("lessonGuessB1") + 1);
  w.click("lessonWhere");
  EXPECT_EQ(rowOf("lessonLinkShown"), rowOf("lessonWhere") + 1);
  EXPECT_NE(s.text("lessonLinkShown").find("not \"seven\""), std::string::npos)
      << "a refusal stands below W's answer while its entry is wrong";
  // A wrong entry over an accepted one: the old value is not used behind the
  // text the entry shows.
  w.enter("lessonGuessA1", "0.3,");
  EXPECT_EQ(s.text("lessonGuessA1"), "0.3,");
  EXPECT_EQ(s.desktop.lessonShown(), "predict=ask");
  // Both entries refused: both refusals stand, the newest first.
  const std::string refusedB1 = "your B1/A0 takes a number from -9.99 to 9.99 with at most two "
                                "decimals, such as 0.60, not \"seven\"";
  EXPECT_EQ(s.text("lessonLinkShown").substr(0, 12), "your A1/A0 t");
  EXPECT_EQ(s.text("lessonLinkShown").substr(s.text("lessonLinkShown").find('\n') + 1), refusedB1);
  w.enter("lessonGuessA1", "-0.3");
  EXPECT_EQ(s.text("lessonLinkShown"), refusedB1) << "put right, its own refusal goes";
  w.enter("lessonGuessB1", "");
  EXPECT_EQ(s.text("lessonLinkShown"), "") << "both put right, no refusal stays";
  w.enter("lessonGuessB1", "seven");
  // A long text is quoted cut short, never inside a character.
  w.enter("lessonGuessB1",
          "\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc\u03bd");
  EXPECT_EQ(s.text("lessonLinkShown").substr(s.text("lessonLinkShown").find("not \"")),
            "not \"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc\"");
  w.enter("lessonGuessB1", "0.7");
  EXPECT_EQ(s.desktop.lessonShown(), "predict=-0.30,0.70");

  w.click("diafor");
  for (int i = 0; i < 100; ++i) w.displayTick();
  EXPECT_EQ(s.text("lessonMeasured"), "measured: once the pulse has passed the junction");
  // The comparison comes with the measurement, with the frame that makes it
  // final (it is worked out at each frame until then).
  const ui::LessonTools& tools = s.program->openSimulationWindow()->tools();
  while (!s.text("lessonMeasured").starts_with("yours") && tools.shownRow() < 400) {
    w.displayTick();
  }
  EXPECT_EQ(tools.shownRow(), 217);
  EXPECT_EQ(s.text("lessonMeasured"),
            "yours: A1/A0 = -0.30, B1/A0 = 0.70\nmeasured: A1/A0 = -0.42, B1/A0 = 0.58\n"
            "theory: A1/A0 = -0.42, B1/A0 = 0.58"
            "\nstretch, largest bump over the incoming one's: reflected 0.52, transmitted 1.27; continuum 0.42, 1.42");
  w.type(U'K');
  w.type(U'L');
  EXPECT_NE(w.clipboard().find("predict=-0.30,0.70"), std::string::npos) << w.clipboard();
  w.type(U'D');
  w.type(U'P');
  ASSERT_EQ(w.saved().size(), 2U);
  const std::string& csv = w.saved()[0].bytes;
  EXPECT_NE(csv.find("predict=-0.30,0.70"), std::string::npos);
  EXPECT_NE(csv.find("\npredicted,\"yours: A1/A0 = -0.30, B1/A0 = 0.70; theory: A1/A0 = -0.42, "
                     "B1/A0 = 0.58\"\n"),
            std::string::npos)
      << csv.substr(0, 300);
  EXPECT_NE(w.saved()[1].bytes.find("   yours: A1/A0 = -0.30, B1/A0 = 0.70; theory:"),
            std::string::npos)
      << w.saved()[1].bytes;
  // A prediction changed with the result in view says so wherever it goes;
  // the same value entered again is no change.
  w.enter("lessonGuessA1", "-0.30");
  EXPECT_TRUE(s.text("lessonMeasured").starts_with("yours: ")) << s.text("lessonMeasured");
  w.enter("lessonGuessA1", "-0.42");
  EXPECT_TRUE(s.text("lessonMeasured")
                  .starts_with("yours, changed after the result: A1/A0 = -0.42, "))
      << s.text("lessonMeasured");
  w.type(U'D');
  EXPECT_NE(w.saved().back().bytes.find("predicted,\"yours, changed after the result:"),
            std::string::npos);

  w.type(U'T');
  EXPECT_TRUE(s.visible("Text1"));
  EXPECT_FALSE(s.visible("lessonGuessA1"));
  EXPECT_EQ(s.text("lessonPredict"), "PREDICT FIRST");
  EXPECT_EQ(s.text("lessonMeasured"), "measured: A1/A0 = -0.42, B1/A0 = 0.58 (frames 115-215)"
                 "\nstretch, largest bump over the incoming one's: reflected 0.52, transmitted 1.27; continuum 0.42, 1.42");
  EXPECT_EQ(s.desktop.lessonShown().find("predict"), std::string::npos);
}

// Before anything is measured the read-out says so, as it always does; a
// lesson with the student's entries opens with them, in the language's way.
TEST(Predict, ALessonCarriesTheEntriesInTheLanguagesWay) {
  Started s("lang=el&predict=-0.40,&frame=60");
  EXPECT_EQ(s.text("lessonGuessA1"), "-0,40");
  EXPECT_EQ(s.text("lessonGuessB1"), "");
  s.w().enter("lessonGuessB1", "0,6");
  EXPECT_EQ(s.text("lessonGuessB1"), "0,60");
  EXPECT_NE(s.desktop.lessonShown().find("predict=-0.40,0.60"), std::string::npos)
      << s.desktop.lessonShown();
  s.w().enter("lessonGuessA1", "");
  EXPECT_NE(s.desktop.lessonShown().find("predict=,0.60"), std::string::npos)
      << "an entry emptied is no prediction";
}

// The energy's view: each particle's energy along the chain in the band, each
// medium's share below it; the read-out the shares once the pulse has split,
// beside the continuum's, and the total's drift over the frames computed,
// each as the engine's books give them.
TEST(Energy, TheViewAndTheReadOutFromTheBooks) {
  Started s("energy=on&frame=250");
  RecordingForm& w = s.w();
  const Chain& chain = s.program->chain();
  ASSERT_NE(w.surface().graph(), nullptr);
  const ui::GraphView& graph = *w.surface().graph();
  ASSERT_EQ(graph.curves.size(), 1U);
  EXPECT_EQ(graph.curves[0].color, ui::kEnergyColor);
  EXPECT_EQ(s.text("lessonEnergy"), "WAVE VIEW");
  const std::string& readout = s.text("lessonEnergyShown");
  EXPECT_TRUE(s.visible("lessonEnergyShown"));
  // In the lower half of the graph's band, which the curve leaves free.
  const ui::PixelRect band = w.surface().graphBand();
  const ui::PixelRect at = ui::PixelsOf(w.widget("lessonEnergyShown").place);
  EXPECT_GE(at.top, band.top + band.height / 2);
  EXPECT_LE(at.top + at.height, band.top + band.height);
  const EnergyShares e = MeasureEnergyShares(chain, MeasureRun(chain, 250));
  ASSERT_TRUE(e.measured);
  char first[200];
  std::snprintf(first, sizeof first,
                "energy after the split: %.2f went on into the left medium, %.2f stayed in the "
                "right (continuum: %.2f and %.2f)\n",
                e.transmitted, e.reflected, e.theoryTransmitted, e.theoryReflected);
  EXPECT_EQ(readout.substr(0, readout.find('\n') + 1), first);
  EXPECT_EQ(std::string(first),
            "energy after the split: 0.74 went on into the left medium, 0.26 stayed in the right "
            "(continuum: 0.82 and 0.18)\n");
  // Where the energy is in the frame shown, and the total's drift over the
  // frames computed, as the books give them.
  int row = 0, frames = 0;
  double left = 0.0, right = 0.0, percent = 0.0;
  ASSERT_EQ(std::sscanf(readout.c_str() + readout.find('\n') + 1,
                        "frame %d: %lf of the energy in the left medium, %lf in the right; the "
                        "total kept to %lf %% over %d frames",
                        &row, &left, &right, &percent, &frames),
            5)
      << readout;
  const EnergyBooks books = EnergyAt(chain, 250);
  EXPECT_EQ(row, 250);
  EXPECT_NEAR(left, books.medium1() / books.total(), 0.005);
  EXPECT_NEAR(right, books.medium2() / books.total(), 0.005);
  EXPECT_NEAR(percent, 100.0 * EnergyDrift(chain, frames), 0.05 * percent + 1e-12);
  EXPECT_GE(frames, 250);
  EXPECT_NE(w.widget("lessonEnergyShown").tip.find("(0.45 on the left, 1.10 on the right)"),
            std::string::npos)
      << w.widget("lessonEnergyShown").tip;
  EXPECT_NE(s.desktop.lessonShown().find("energy=on"), std::string::npos);

  w.type(U'E');
  EXPECT_EQ(s.text("lessonEnergy"), "ENERGY VIEW");
  EXPECT_FALSE(s.visible("lessonEnergyShown")) << "it stands with the energy's view";
  ASSERT_NE(w.surface().graph(), nullptr) << "the band shows the wave again";
  EXPECT_EQ(w.surface().graph()->curves[0].color, ui::kStretchColor);
  EXPECT_EQ(s.desktop.lessonShown().find("energy=on"), std::string::npos);
}

TEST(Energy, TheReadOutSaysWhenThereIsNoShareYet) {
  const struct {
    const char* lesson;
    const char* said;
  } cases[] = {
      {"energy=on&frame=60", "energy: once the pulse has passed the junction\n"},
      {"c1=2.00&c2=0.01&end=free&energy=on&frame=900",
       "energy: not measurable (no level at the junction lasts 8 frames before the first "
       "echo)\n"},
  };
  for (const auto& c : cases) {
    Started s(c.lesson);
    const std::string& readout = s.text("lessonEnergyShown");
    EXPECT_EQ(readout.substr(0, readout.find('\n') + 1), c.said) << c.lesson;
  }
  // Told once, short: why the shares are not the continuum's is the
  // read-out's tooltip, not a paragraph read out.
  Started s("energy=on");
  s.w().click("diafor");
  for (int i = 0; i < 400; ++i) s.w().displayTick();
  int told = 0;
  for (const std::string& a : s.w().announcements()) {
    if (a.starts_with("energy after the split:")) {
      ++told;
      EXPECT_EQ(a.find("Why not the continuum's figures:"), std::string::npos) << a;
      EXPECT_LT(a.size(), 160u) << a;
    }
  }
  EXPECT_EQ(told, 1);
}

// W at a free end while the pulse turns there: told turning back, not as a
// chain at rest nor as a small compression (one medium, frames 107 and 110).
TEST(WhereIsTheWave, AtAnEndTurningBack) {
  for (const char* frame : {"107", "110"}) {
    Started s((std::string("c1=0.30&c2=0.30&end=free&frame=") + frame).c_str());
    s.w().click("lessonWhere");
    EXPECT_EQ(s.text("lessonLinkShown"),
              std::string("frame ") + frame + ": a pulse at the left end, turning back");
  }
}

}  // namespace
}  // namespace waves::testing
