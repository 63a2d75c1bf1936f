#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace waves {

// A lesson: everything a teacher sets, as one short text that a link, a
// command line and chain-trace all take, e.g.
// "c1=0.05&c2=0.30&end=free&amplitude=5&frame=110&graph=on&speed=1&speak=on"
// or, predicting first, "...&predict=ask" and, once entered, "predict=-0.40,0.60".
// Fields left out keep the program's start; their order does not matter.
// The text comes from outside (any link a student clicks), so it is read
// strictly and never trusted further than this module.
struct Lesson {
  int c1 = 5;  // the scroll bars' values: c1 = 0.05
  int c2 = 30;
  int amplitude = 5;
  bool fixedEnd = true;
  bool openEnd = false;  // a free end that lets waves go (fixedEnd false)
  // The source: the design's pulse, particle 59 driven at `frequency`
  // (hundredths of a hertz) with the amplitude's A0, or the student's hand
  // on it (its motion is no part of the text); damping in thousandths of a
  // particle's velocity a frame.
  enum Source : int { kPulse = 0, kWave = 1, kHand = 2 };
  int source = kPulse;
  bool wave() const { return source == kWave; }
  bool hand() const { return source == kHand; }
  int frequency = 150;
  int damping = 0;
  int width = 5;  // the springs the initial pulse stretches, 1..20
  std::optional<int> frame;  // started and paused at this frame
  bool graph = false;
  int speedDivisor = 1;  // 1, 2 or 4
  bool projector = false;
  std::string language;     // "el", as the program's languages are tagged; "" if not given
  std::vector<int> probes;  // at most two particles, 0..58, the older first
  bool speak = false;       // SPEAK on: the program says what happens aloud
  bool sound = false;       // SOUND on: the probes heard as tones
  bool energy = false;      // the graph's band shows where the energy is
  // Predict first: the theory's ratios are kept back until the student has
  // entered their own and the run has measured its split. The student's
  // A1/A0 and B1/A0 in hundredths (-9.99..9.99), each as far as entered.
  bool predict = false;
  std::optional<int> guessReflection;
  std::optional<int> guessTransmission;
  // Predicting a wave: the student's wavelengths in the left and the right
  // medium, in hundredths of a particle (0.01..99.99), each as far as entered.
  std::optional<int> guessWavelengthLeft;
  std::optional<int> guessWavelengthRight;
  friend bool operator==(const Lesson&, const Lesson&) = default;
};

// The frequency scroll bar's range, in hundredths of a hertz (past the
// cutoff of the stiffest medium, 27 Hz at c = 2.00), and the most damping.
inline constexpr int kLowestFrequency = 5;
inline constexpr int kHighestFrequency = 3000;
inline constexpr int kMostDamping = 500;

// What is wrong with a lesson text, as a window translates it: the English
// message with "%s" where each of args goes, in order ("%%" a percent sign).
// The texts' FillFormat makes the English message.
struct LessonError {
  std::string field;  // the field at fault ("" for the text as a whole)
  std::string format;
  std::vector<std::string> args;
  // The lesson's own language, where it names one the program has: the
  // refusal is said in it, as the rest of the lesson would have been.
  std::string language;
  friend bool operator==(const LessonError&, const LessonError&) = default;
};

using LessonRequest = std::variant<Lesson, LessonError>;

// Reads a lesson strictly: an unknown field, a field given twice, a value out
// of range or unreadable, a frame with no pulse to run, all give an error
// that names the field and what it accepts. A whole page address is taken
// from its '#' on; a leading '#' or '?' is skipped; %XX escapes are decoded.
// `lang` takes one of `languages` (the program's; none given: any tag of
// letters, digits and '-', for a tool that shows no text).
LessonRequest ParseLesson(std::string_view text, std::span<const std::string_view> languages = {});

// The fields a lesson text gives, decoded, in its order ("c1", "lang"); none
// where the text cannot be read as fields at all.
std::vector<std::string> FieldsGiven(std::string_view text);

// The lesson's text: every field that differs from the program's start, in
// a fixed order ("" for the start itself). ParseLesson reads it back.
std::string LessonText(const Lesson& lesson);

// Thousandths as a lesson writes them: 5 -> "0.005".
std::string ThousandthsText(int value);

// What a coefficient's scroll value reads as: 5 -> "0.05", 200 -> "2.00".
std::string CoefficientText(int value);

}  // namespace waves
