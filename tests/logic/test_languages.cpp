// The program in the class's language: chosen by the system, a lesson or the
// list in the introduction; every text relabelled at once, the run kept;
// numbers with the language's decimal separator; Arabic right to left.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lesson.h"
#include "program.h"
#include "recording_form.h"

namespace waves::testing {
namespace {

constexpr const char* kIntro = "SORMELIC WAVES";
constexpr const char* kSimulation = "YOU CAN MAKE 2 MEDIA";
constexpr const char* kGreekSimulation =
    "\u039c\u03a0\u039f\u03a1\u0395\u0399\u03a4\u0395 \u039d\u0391 \u03a6\u03a4\u0399\u0391\u039e"
    "\u0395\u03a4\u0395 2 \u039c\u0395\u03a3\u0391";

struct Session {
  explicit Session(std::vector<std::string> languages, const char* lesson = "")
      : desktop({1366, 740}, std::move(languages)) {
    program->start(lesson);
  }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
};

// Which language the program speaks at start-up: the system's first that a
// catalog matches, English where none does; a lesson's lang over both.
TEST(Languages, ChosenFromTheSystemOrTheLesson) {
  const struct {
    std::vector<std::string> system;
    const char* lesson;
    const char* start;  // the START button's caption
  } cases[] = {
      {{"en-US"}, "", "START"},
      {{"el-GR", "en-US"}, "", "\u0395\u039d\u0391\u03a1\u039e\u0397"},
      {{"ja-JP", "fr-CA", "en"}, "", "D\u00c9MARRER"},
      {{"pt-PT"}, "", "INICIAR"},
      {{"zh-TW"}, "", "\u5f00\u59cb"},
      {{"ja", "ko"}, "", "START"},
      {{}, "", "START"},
      {{"el-GR"}, "lang=de", "START"},  // German's START is START
      {{"el-GR"}, "lang=en&c2=0.10", "START"},
      {{"en-US"}, "c2=0.10&lang=tr", "BA\u015eLAT"},
  };
  for (const auto& c : cases) {
    Session s(c.system, c.lesson);
    if (std::string(c.lesson).find("c2=") == std::string::npos) {
      // A lesson of its language only opens the introduction, in it.
      EXPECT_FALSE(s.desktop.isOpen(kSimulation)) << c.lesson;
      s.program->introWindow()->nextClicked();
    }
    ASSERT_NE(s.program->openSimulationWindow(), nullptr) << c.lesson;
    const RecordingForm& w =
        dynamic_cast<RecordingForm&>(s.program->openSimulationWindow()->form());
    EXPECT_EQ(w.widget("diafor").text, c.start)
        << (c.system.empty() ? "" : c.system[0]) << " " << c.lesson;
  }
}

// Greek throughout: the captions, the read-outs' words and their decimal
// comma, the tools, the spoken names; the lesson's link keeps its point and
// says the language.
TEST(Languages, GreekEverywhereWithADecimalComma) {
  Session s({"en-US"}, "lang=el&c2=0.10&end=free&frame=110&graph=on");
  RecordingForm& w = s.desktop.window(kGreekSimulation);
  EXPECT_EQ(w.widget("Label1").text, "c1= 0,05");
  EXPECT_EQ(w.widget("Label2").text, "c2= 0,10");
  EXPECT_EQ(w.widget("Label3").text,
            "\u03a0\u039b\u0391\u03a4\u039f\u03a3 \u03a0\u03a1\u03a9\u03a4\u039f\u03a5 "
            "\u03a0\u0391\u039b\u039c\u039f\u03a5=0,17");
  EXPECT_EQ(w.widget("Text1").text.substr(0, 13), "A1/A0 =-0,17 ");
  EXPECT_EQ(w.widget("lessonFrame").text, "\u03ba\u03b1\u03c1\u03ad 110");
  EXPECT_EQ(w.widget("elefthero1").text,
            "\u0395\u039b\u0395\u03a5\u0398\u0395\u03a1\u039f \u0391\u039a\u03a1\u039f");
  EXPECT_EQ(w.widget("platos").spoken,
            "\u03c0\u03bb\u03ac\u03c4\u03bf\u03c2 \u03c4\u03bf\u03c5 "
            "\u03c0\u03b1\u03bb\u03bc\u03bf\u03cd");
  EXPECT_EQ(w.widget("cmesso2").valueText, "0,10");
  EXPECT_FALSE(w.rightToLeft());
  // The graph's labels too.
  bool greekLegend = false;
  ASSERT_NE(w.surface().graph(), nullptr);
  for (const auto& t : w.surface().graph()->texts) {
    greekLegend =
        greekLegend ||
        t.text.starts_with("\u03bc\u03b5\u03c4\u03b1\u03c4\u03cc\u03c0\u03b9\u03c3\u03b7");
  }
  EXPECT_TRUE(greekLegend);
  w.click("lessonLink");
  EXPECT_EQ(w.clipboard(), "c2=0.10&end=free&frame=110&graph=on&lang=el");
  // The saved data: its text rows as the window says them, its numbers with
  // a point, as a spreadsheet reads them in any language.
  w.click("lessonData");
  ASSERT_EQ(w.saved().size(), 1u);
  const std::string& csv = w.saved().back().bytes;
  EXPECT_NE(csv.find("predicted,\"A1/A0 =-0,17 B1/A0 = 0,83"), std::string::npos)
      << csv.substr(0, 200);
  EXPECT_NE(csv.find("\n110,17,"), std::string::npos);
  const std::size_t at = csv.find("\n110,17,") + 1;
  const std::string row = csv.substr(at, csv.find('\n', at) - at);
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 7) << "eight numbers, with points: " << row;
  EXPECT_EQ(std::count(row.begin(), row.end(), '.'), 6) << row;
}

// Another language chosen in the introduction's list: both windows speak it
// at once, the run on the screen is the same run, the choice is in the link.
TEST(Languages, ChoosingRelabelsBothWindowsAndKeepsTheRun) {
  Session s({"en-US"}, "c2=0.10&end=free&frame=110");
  RecordingForm& intro = s.desktop.window(kIntro);
  const Chain& chain = s.program->chain();
  const double before = chain.positionHistory(110, 20);
  const auto& languages = intro.widget("languageList").items;
  std::vector<std::string> listed;
  for (const ui::Language& l : ui::Languages()) {
    if (l.listed) listed.emplace_back(l.ownName);
  }
  ASSERT_EQ(languages, listed) << "each language under its own name, the pseudo-language not";
  EXPECT_EQ(languages[1], "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac");
  intro.choose("languageList", 3);  // Français
  EXPECT_EQ(intro.caption(), "SORMELIC WAVES");
  EXPECT_EQ(intro.widget("Command4").text, "SUIVANT");
  RecordingForm& w = s.desktop.window("VOUS POUVEZ CR\u00c9ER 2 MILIEUX");
  EXPECT_EQ(w.widget("lessonPause").text, "CONTINUER");
  EXPECT_EQ(w.widget("lessonFrame").text, "image 110");
  EXPECT_EQ(w.widget("Label2").text, "c2= 0,10");
  EXPECT_EQ(s.program->chain().positionHistory(110, 20), before);
  w.click("lessonFrameForward");
  EXPECT_EQ(w.widget("lessonFrame").text, "image 111") << "the run goes on";
  w.click("lessonLink");
  EXPECT_EQ(w.clipboard(), "c2=0.10&end=free&frame=111&lang=fr");
  EXPECT_EQ(w.widget("lessonLinkShown").text,
            "copi\u00e9\u00a0: c2=0.10&end=free&frame=111&lang=fr");
  intro.choose("languageList", 0);
  EXPECT_EQ(s.desktop.window(kSimulation).widget("lessonLinkShown").text,
            "copied: c2=0.10&end=free&frame=111&lang=fr");
  // Where the wave was, told again in the language chosen afterwards.
  s.desktop.window(kSimulation).click("lessonWhere");
  const std::string english = s.desktop.window(kSimulation).widget("lessonLinkShown").text;
  EXPECT_EQ(english.substr(0, 10), "frame 111:");
  intro.choose("languageList", 3);
  EXPECT_EQ(w.widget("lessonLinkShown").text.substr(0, 11), "image 111 :");
}

TEST(Languages, ArabicReadsRightToLeftAndABadLessonSaysSoInIt) {
  Session s({"ar-EG"}, "c1=9");
  RecordingForm& intro = s.desktop.window(kIntro);
  EXPECT_TRUE(intro.rightToLeft());
  EXPECT_EQ(intro.widget("lessonMessage").text,
            "\u062a\u0639\u0630\u0651\u0631 \u0641\u062a\u062d \u0647\u0630\u0627 "
            "\u0627\u0644\u062f\u0631\u0633: \u0627\u0644\u062d\u0642\u0644 c1 \u064a\u0642\u0628"
            "\u0644 \u0639\u062f\u062f\u064b\u0627 \u0645\u0646 0.01 \u0625\u0644\u0649 2.00\u060c "
            "\u0648\u0644\u064a\u0633 \u00ab9\u00bb. \u064a\u0628\u062f\u0623 \u0627\u0644\u0628"
            "\u0631\u0646\u0627\u0645\u062c \u0643\u0645\u0627 \u0635\u064f\u0645\u0651\u0645.");
  intro.choose("languageList", 0);
  EXPECT_FALSE(intro.rightToLeft());
  EXPECT_EQ(intro.widget("lessonMessage").text,
            "This lesson could not be opened: c1 takes a number from 0.01 to 2.00, not \"9\". "
            "The program starts as designed.");
}

// The pseudo-language, for finding texts that would not fit: every text of
// both windows longer and accented, none left in English.
TEST(Languages, ThePseudoLanguageReachesEveryText) {
  Session s({"en-US"}, "lang=en-XA&frame=200&graph=on");
  ASSERT_NE(s.program->openSimulationWindow(), nullptr);
  auto& w = dynamic_cast<RecordingForm&>(s.program->openSimulationWindow()->form());
  auto& intro = dynamic_cast<RecordingForm&>(s.program->introWindow()->form());
  for (RecordingForm* f : {&intro, &w}) {
    EXPECT_TRUE(f->caption().starts_with("[")) << f->caption();
    for (int i = 0; i < f->widgetCount(); ++i) {
      const RecordingForm::Widget& x = f->widget(ui::Control(i));
      for (const std::string* text : {&x.text, &x.tip, &x.spoken}) {
        // Symbols, numbers and the list's own names stay as they are.
        const bool symbols =
            f == &w && (x.name == "Label1" || x.name == "Label2" || x.name == "Text1" ||
                        x.name == "lessonGuessA1Label" || x.name == "lessonGuessB1Label" ||
                        *text == "c1" || *text == "c2");
        if (text->empty() || x.kind == ui::ControlKind::List || symbols) {
          continue;
        }
        EXPECT_TRUE(text->starts_with("[")) << x.name << ": " << *text;
      }
    }
  }
}

}  // namespace
}  // namespace waves::testing
