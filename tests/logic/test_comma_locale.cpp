// On a comma-locale system (most of Europe and South America) the C library
// writes one half as "0,5", and a desktop toolkit sets that locale from the
// system at start-up. What the program writes for a file or a link keeps its
// points; what it shows a person takes the chosen language's separator,
// never the system's.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lesson.h"
#include "program.h"
#include "recording_form.h"

namespace waves::testing {
namespace {

class CommaLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
        << GetParam() << " is not installed: scripts/install-deps.sh --for-tests makes it";
    char half[8];
    std::snprintf(half, sizeof half, "%.1f", 0.5);
    ASSERT_STREQ(half, "0,5") << "the system's locale writes a decimal comma";
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

struct Started {
  explicit Started(const std::string& lesson) { program->start(lesson); }
  RecordingForm& window() {
    return dynamic_cast<RecordingForm&>(program->openSimulationWindow()->form());
  }
  const std::string& text(const char* name) { return window().widget(name).text; }
  FakeDesktop desktop;
  std::unique_ptr<ui::Program> program = std::make_unique<ui::Program>(desktop.platform(), [] {});
};

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(row);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!row.empty() && row.back() == ',') fields.emplace_back();
  return fields;
}

double Read(const std::string& text) {
  double x = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "'" << text << "'";
  return x;
}

// DATA: every row six fields, every number read back to the very double the
// chain holds; LINK: a lesson that reads back as the lesson shown.
TEST_P(CommaLocale, DataAndLinkKeepTheirPoints) {
  for (const char* language : {"en", "el"}) {
    Started s(std::string("c1=0.07&frame=50&lang=") + language);
    RecordingForm& w = s.window();
    w.click("lessonData");
    ASSERT_EQ(w.saved().size(), 1U);
    std::istringstream csv(w.saved().back().bytes);
    std::string line;
    // The lesson, the predicted and measured ratios, then what happened by
    // frame 50 (the pulse's start), each a text in quotes.
    for (int i = 0; i < 3; ++i) std::getline(csv, line);
    std::getline(csv, line);
    EXPECT_EQ(line.rfind("event,\"", 0), 0U) << line;
    while (std::getline(csv, line) && !line.empty()) EXPECT_EQ(line.rfind("event,", 0), 0U);
    std::getline(csv, line);
    ASSERT_EQ(line,
              "frame,particle,position,displacement,velocity,stretch,kinetic energy,"
              "left spring's energy");
    const Chain& chain = s.program->chain();
    int rows = 0;
    while (std::getline(csv, line)) {
      const std::vector<std::string> f = Fields(line);
      ASSERT_EQ(f.size(), 8U) << line;
      const int frame = std::stoi(f[0]), particle = std::stoi(f[1]);
      ASSERT_EQ(Read(f[2]), chain.positionHistory(frame, particle)) << line;
      if (particle < kHeldParticle) {
        ASSERT_EQ(Read(f[4]), chain.velocityHistory(frame, particle)) << line;
        ASSERT_EQ(Read(f[5]), chain.positionHistory(frame, particle + 1) -
                                  chain.positionHistory(frame, particle) - chain.spacing)
            << line;
      }
      ++rows;
    }
    EXPECT_EQ(rows, 51 * kParticleCount);

    w.click("lessonLink");
    const LessonRequest back = ParseLesson(w.clipboard(), std::vector<std::string_view>{language});
    ASSERT_TRUE(std::holds_alternative<Lesson>(back)) << w.clipboard();
    EXPECT_EQ(std::get<Lesson>(back), s.program->openSimulationWindow()->currentLesson());
  }
}

// The read-outs, the probes' front line among them, in the language's
// separator: a point in English, a comma in Greek and German.
TEST_P(CommaLocale, ReadOutsTakeTheLanguagesSeparator) {
  const struct {
    const char* language;
    const char* c1;
    const char* front;
  } cases[] = {
      {"en", "c1= 0.05",
       "front: frame 20.3 at particle 48, 63.6 at particle 24: 0.55 particles per frame "
       "(predicted 0.548)"},
      {"el", "c1= 0,05", "20,3"},
      {"de", "c1= 0,05", "20,3"},
  };
  for (const auto& c : cases) {
    Started s(std::string("probes=48,24&frame=400&lang=") + c.language);
    EXPECT_EQ(s.text("Label1"), c.c1) << c.language;
    const std::string& probes = s.text("lessonProbes");
    EXPECT_NE(probes.find(c.front), std::string::npos) << c.language << ": " << probes;
    if (std::string(c.language) == "en") {
      for (std::size_t i = 1; i + 1 < probes.size(); ++i) {
        EXPECT_FALSE(probes[i] == ',' && std::isdigit(probes[i - 1]) && std::isdigit(probes[i + 1]))
            << "a decimal comma in English: " << probes;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, CommaLocale, ::testing::Values("de_DE.UTF-8", "el_GR.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
}  // namespace waves::testing
