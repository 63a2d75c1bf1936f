// The lesson string: every field, its limits, and the bad ones, each giving
// the settings or a message that names the field and what it accepts.
#include <gtest/gtest.h>

#include "lesson.h"
#include "placeholders.h"

namespace waves {
namespace {

// The English message, as chain-trace prints it.
std::string Message(const LessonError& e) { return ui::FillFormat(e.format, e.args); }

// Starts from a default Lesson and applies the change, so a table row names only the fields that
// differ from the defaults. The parameter is a plain function pointer, so the lambdas passed here
// can capture nothing.
Lesson With(void (*change)(Lesson&)) {
  Lesson l;
  change(l);
  return l;
}

TEST(ParseLesson, GoodLessonsGiveTheirSettings) {
  const struct {
    const char* text;
    Lesson lesson;
  } cases[] = {
      {"", Lesson{}},
      {"c1=0.05&c2=0.30", Lesson{}},
      {"c1=0.01&c2=2.00", With([](Lesson& l) { l.c1 = 1, l.c2 = 200; })},
      {"c2=2&c1=0.3", With([](Lesson& l) { l.c1 = 30, l.c2 = 200; })},  // any order
      {"end=free", With([](Lesson& l) { l.fixedEnd = false; })},
      {"end=fixed", Lesson{}},
      {"amplitude=-20", With([](Lesson& l) { l.amplitude = -20; })},
      {"amplitude=20&frame=0", With([](Lesson& l) { l.amplitude = 20, l.frame = 0; })},
      {"frame=3499", With([](Lesson& l) { l.frame = 3499; })},
      {"graph=on&speed=1/4", With([](Lesson& l) { l.graph = true, l.speedDivisor = 4; })},
      {"speed=1%2F2", With([](Lesson& l) { l.speedDivisor = 2; })},  // escaped as in an address
      {"view=projector", With([](Lesson& l) { l.projector = true; })},
      {"c1=0.05&c2=0.30&end=free&amplitude=5&frame=110&graph=on&speed=1",
       With([](Lesson& l) { l.fixedEnd = false, l.frame = 110, l.graph = true; })},
      // A whole page address, or a fragment with its '#'; stray '&'s.
      {"file:///media/usb/sormelic-waves.html#c2=0.10&end=free",
       With([](Lesson& l) { l.c2 = 10, l.fixedEnd = false; })},
      {"#&c2=0.10&&", With([](Lesson& l) { l.c2 = 10; })},
      {"energy=on", With([](Lesson& l) { l.energy = true; })},
      // A wave of one frequency, damping and an end that lets waves go.
      {"source=wave&frequency=1.5&damping=0.005&end=open", With([](Lesson& l) {
         l.source = Lesson::kWave, l.frequency = 150, l.damping = 5, l.fixedEnd = false, l.openEnd = true;
       })},
      {"source=hand&c1=1.00", With([](Lesson& l) { l.source = Lesson::kHand, l.c1 = 100; })},
      {"source=pulse&frequency=0.05&damping=0.5",
       With([](Lesson& l) { l.frequency = 5, l.damping = 500; })},
      {"frequency=30.00&damping=0.01&end=free",
       With([](Lesson& l) { l.frequency = 3000, l.damping = 10, l.fixedEnd = false; })},
      // Predict first: asked, then the student's entries, either or both.
      {"predict=ask", With([](Lesson& l) { l.predict = true; })},
      {"predict=-0.4,0.60", With([](Lesson& l) {
         l.predict = true, l.guessReflection = -40, l.guessTransmission = 60;
       })},
      {"predict=,1.33", With([](Lesson& l) { l.predict = true, l.guessTransmission = 133; })},
      {"predict=-9.99,", With([](Lesson& l) { l.predict = true, l.guessReflection = -999; })},
      {"predict=0,9.99",
       With([](Lesson& l) { l.predict = true, l.guessReflection = 0, l.guessTransmission = 999; })},
      // Decimal commas, as a class writes them, where only one reading fits.
      {"predict=-0,30,0,70", With([](Lesson& l) {
         l.predict = true, l.guessReflection = -30, l.guessTransmission = 70;
       })},
      {"predict=-0,4,", With([](Lesson& l) { l.predict = true, l.guessReflection = -40; })},
      {"predict=0.4,0,6",
       With([](Lesson& l) { l.predict = true, l.guessReflection = 40, l.guessTransmission = 60; })},
  };
  for (const auto& c : cases) {
    const LessonRequest r = ParseLesson(c.text);
    const Lesson* got = std::get_if<Lesson>(&r);
    ASSERT_NE(got, nullptr) << c.text << ": " << Message(std::get<LessonError>(r));
    EXPECT_EQ(*got, c.lesson) << c.text;
    // Written out and read back, the same lesson.
    const LessonRequest again = ParseLesson(LessonText(*got));
    ASSERT_TRUE(std::holds_alternative<Lesson>(again)) << LessonText(*got);
    EXPECT_EQ(std::get<Lesson>(again), c.lesson) << LessonText(*got);
  }
  EXPECT_EQ(LessonText(Lesson{}), "");
  EXPECT_EQ(LessonText(With([](Lesson& l) { l.c1 = 7, l.fixedEnd = false, l.frame = 110; })),
            "c1=0.07&end=free&frame=110");
  EXPECT_EQ(LessonText(
                With([](Lesson& l) { l.energy = true, l.predict = true, l.guessReflection = -5; })),
            "energy=on&predict=-0.05,");
  EXPECT_EQ(LessonText(With([](Lesson& l) {
              l.source = Lesson::kWave, l.frequency = 523, l.damping = 1, l.fixedEnd = false, l.openEnd = true;
            })),
            "end=open&source=wave&frequency=5.23&damping=0.001");
  EXPECT_EQ(LessonText(With([](Lesson& l) { l.source = Lesson::kHand, l.c2 = 120; })),
            "c2=1.20&source=hand");
}

std::string kPredictRefusal(const char* value) {
  return std::string(
             "predict takes ask, or A1/A0 and B1/A0 from -9.99 to 9.99 such as "
             "-0.40,0.60 (either may be left empty), not \"") +
         value + "\"";
}

std::string kWavelengthsRefusal(const char* value) {
  return std::string(
             "wavelengths takes the predicted wavelengths of the left and the right medium "
             "in particles from 0.01 to 99.99, such as 8.90,21.80 (either may be left "
             "empty), not \"") +
         value + "\"";
}

TEST(ParseLesson, BadLessonsNameTheFieldAndWhatItAccepts) {
  const struct {
    const char* text;
    const char* field;
    std::string message;
  } cases[] = {
      {"c1=0", "c1", "c1 takes a number from 0.01 to 2.00, not \"0\""},
      {"c1=2.01", "c1", "c1 takes a number from 0.01 to 2.00, not \"2.01\""},
      {"c2=0.055", "c2", "c2 takes a number from 0.01 to 2.00, not \"0.055\""},
      {"c2=-0.1", "c2", "c2 takes a number from 0.01 to 2.00, not \"-0.1\""},
      {"c2=1e-1", "c2", "c2 takes a number from 0.01 to 2.00, not \"1e-1\""},
      {"c1=.5", "c1", "c1 takes a number from 0.01 to 2.00, not \".5\""},
      {"c1=0,05", "c1", "c1 takes a number from 0.01 to 2.00, not \"0,05\""},
      {"end=left", "end", "end takes fixed, free or open, not \"left\""},
      {"source=sine", "source", "source takes pulse, wave or hand, not \"sine\""},
      {"wavelengths=0,5", "wavelengths", kWavelengthsRefusal("0,5")},
      {"wavelengths=100,5", "wavelengths", kWavelengthsRefusal("100,5")},
      {"wavelengths=8.9", "wavelengths", kWavelengthsRefusal("8.9")},
      {"wavelengths=,", "wavelengths", kWavelengthsRefusal(",")},
      {"wavelengths=1,2,3", "wavelengths", kWavelengthsRefusal("1,2,3")},
      {"wavelengths=-1,5", "wavelengths", kWavelengthsRefusal("-1,5")},
      {"frequency=0.04", "frequency", "frequency takes a number from 0.05 to 30.00, not \"0.04\""},
      {"frequency=30.01", "frequency",
       "frequency takes a number from 0.05 to 30.00, not \"30.01\""},
      {"frequency=1.505", "frequency",
       "frequency takes a number from 0.05 to 30.00, not \"1.505\""},
      {"damping=0.501", "damping", "damping takes a number from 0.000 to 0.500, not \"0.501\""},
      {"damping=0.0005", "damping", "damping takes a number from 0.000 to 0.500, not \"0.0005\""},
      {"damping=-0.001", "damping", "damping takes a number from 0.000 to 0.500, not \"-0.001\""},
      {"amplitude=21", "amplitude", "amplitude takes a whole number from -20 to 20, not \"21\""},
      {"amplitude=+5", "amplitude", "amplitude takes a whole number from -20 to 20, not \"+5\""},
      {"amplitude=5.0", "amplitude", "amplitude takes a whole number from -20 to 20, not \"5.0\""},
      {"frame=3500", "frame", "frame takes a whole number from 0 to 3499, not \"3500\""},
      {"frame=", "frame", "frame takes a whole number from 0 to 3499, not \"\""},
      {"frame=99999999999", "frame",
       "frame takes a whole number from 0 to 3499, not \"99999999999\""},
      {"graph=yes", "graph", "graph takes on or off, not \"yes\""},
      {"speed=2", "speed", "speed takes 1, 1/2 or 1/4, not \"2\""},
      {"view=big", "view", "view takes projector or normal, not \"big\""},
      {"energy=1", "energy", "energy takes on or off, not \"1\""},
      {"predict=yes", "predict", kPredictRefusal("yes")},
      {"predict=,", "predict", kPredictRefusal(",")},
      {"predict=-0,40", "predict", kPredictRefusal("-0,40")},
      {"predict=-0.40", "predict", kPredictRefusal("-0.40")},
      {"predict=10.00,1", "predict", kPredictRefusal("10.00,1")},
      {"predict=0.4,0.6,0.1", "predict", kPredictRefusal("0.4,0.6,0.1")},
      {"predict=0,3,0", "predict", kPredictRefusal("0,3,0")},  // 0 and 3.0, or 0.3 and 0
      {"predict=--0.4,1", "predict", kPredictRefusal("--0.4,1")},
      {"colour=red", "colour",
       "unknown field \"colour\" (fields: c1, c2, end, amplitude, source, frequency, damping, "
       "width, frame, graph, speed, view, probes, lang, speak, sound, energy, predict, wavelengths)"},
      {"c1", "c1", "c1 needs a value: c1=..."},
      {"c1=0.05&c1=0.10", "c1", "c1 is given twice"},
      {"amplitude=0&frame=10", "frame",
       "frame needs a pulse to run: amplitude is 0 (give it -20 to 20 but 0, or leave frame "
       "out)"},
      {"c1=%zz", "c1", "a broken %-escape in the value of c1"},
      {"c1=0.05%", "c1", "a broken %-escape in the value of c1"},
      {"c1=%00", "c1", "c1 takes a number from 0.01 to 2.00, not \"?\""},
      {"c%0A1=1", "c?1",
       "unknown field \"c?1\" (fields: c1, c2, end, amplitude, source, frequency, damping, width, frame, "
       "graph, speed, view, probes, lang, speak, sound, energy, predict, wavelengths)"},
  };
  for (const auto& c : cases) {
    const LessonRequest r = ParseLesson(c.text);
    const LessonError* e = std::get_if<LessonError>(&r);
    ASSERT_NE(e, nullptr) << c.text << " was taken";
    EXPECT_EQ(e->field, c.field) << c.text;
    EXPECT_EQ(Message(*e), c.message) << c.text;
  }
  // The language: one of the program's, named in the message; a tool that
  // shows no text takes any tag.
  constexpr std::string_view kTags[] = {"en", "el", "pt-BR"};
  const LessonRequest french = ParseLesson("c1=0.10&lang=fr", kTags);
  ASSERT_TRUE(std::holds_alternative<LessonError>(french));
  EXPECT_EQ(Message(std::get<LessonError>(french)),
            "lang takes a language: en, el, pt-BR, not \"fr\"");
  const LessonRequest brazil = ParseLesson("lang=pt-BR&c1=0.10", kTags);
  ASSERT_TRUE(std::holds_alternative<Lesson>(brazil));
  EXPECT_EQ(std::get<Lesson>(brazil).language, "pt-BR");
  EXPECT_EQ(LessonText(std::get<Lesson>(brazil)), "c1=0.10&lang=pt-BR");
  EXPECT_EQ(std::get<Lesson>(ParseLesson("lang=fr")).language, "fr");
  // A lesson refused for another field is still refused in its own language.
  const LessonRequest greek = ParseLesson("lang=el&c1=9", kTags);
  ASSERT_TRUE(std::holds_alternative<LessonError>(greek));
  EXPECT_EQ(std::get<LessonError>(greek).language, "el");
  EXPECT_EQ(std::get<LessonError>(ParseLesson("c1=9&lang=xx", kTags)).language, "");
  EXPECT_TRUE(std::holds_alternative<LessonError>(ParseLesson("lang=f%3Br")));
  // The translatable form gives the same message.
  const LessonRequest wrong = ParseLesson("speed=3");
  EXPECT_EQ(std::get<LessonError>(wrong).format, "speed takes 1, 1/2 or 1/4, not \"%s\"");
  EXPECT_EQ(std::get<LessonError>(wrong).args, std::vector<std::string>{"3"});

  const LessonRequest huge = ParseLesson(std::string(600, 'a'));
  ASSERT_TRUE(std::holds_alternative<LessonError>(huge));
  EXPECT_EQ(Message(std::get<LessonError>(huge)), "the lesson is longer than 512 characters");
}

}  // namespace
}  // namespace waves
