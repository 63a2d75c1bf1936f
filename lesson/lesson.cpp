#include "lesson.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "chain.h"

namespace waves {
namespace {

// Longer than any lesson the program writes (about 120 characters) by far;
// a link longer still is not a lesson.
constexpr std::size_t kLongest = 512;
// What a message quotes of a text from outside.
constexpr std::size_t kShownLength = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX decoded; nothing on a broken escape.
std::optional<std::string> Decode(std::string_view in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    if (i + 2 >= in.size()) return std::nullopt;
    const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// "-20", "0", "3499": an optional minus and at most nine digits (so that it
// never overflows); no '+', no spaces.
std::optional<int> WholeNumber(std::string_view s) {
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty() || s.size() > 9) return std::nullopt;
  int n = 0;
  for (const char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

// "0.05", "0.3", "2", "2.00": hundredths with places 2, at most two
// decimals; "0.005" thousandths with places 3. At most three whole digits.
std::optional<int> Decimals(std::string_view s, std::size_t places) {
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view part = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  if (whole.empty() || whole.size() > 3 || part.size() > places) return std::nullopt;
  if (dot != std::string_view::npos && part.empty()) return std::nullopt;
  int value = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < places; ++i) {
    const char c = i < part.size() ? part[i] : '0';
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> Hundredths(std::string_view s) { return Decimals(s, 2); }

// A text from outside as a message shows it: cut short, control characters
// as '?'.
std::string Shown(std::string_view text) {
  std::string s(text.substr(0, kShownLength));
  if (text.size() > kShownLength) s += "...";
  for (char& c : s) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return s;
}

// Adds an item to a list, after a separator unless it is the first.
void Append(std::string& list, std::string_view separator, std::string_view item) {
  if (!list.empty()) list += separator;
  list += item;
}

LessonError Error(std::string field, std::string format, std::vector<std::string> args = {}) {
  return {std::move(field), std::move(format), std::move(args), {}};
}

// "17" or "17,30": one or two different particles a probe can stand on
// (the held bar does not move).
std::optional<std::vector<int>> Probes(std::string_view s) {
  std::vector<int> probes;
  while (true) {
    const std::size_t comma = s.find(',');
    const std::optional<int> p = WholeNumber(s.substr(0, comma));
    if (!p || *p < 0 || *p >= kHeldParticle) return std::nullopt;
    for (const int q : probes) {
      if (q == *p) return std::nullopt;
    }
    probes.push_back(*p);
    if (comma == std::string_view::npos) break;
    s = s.substr(comma + 1);
  }
  if (probes.size() > 2) return std::nullopt;
  return probes;
}

// "-0.40", "1.3", "0": a ratio with at most two decimals, in hundredths,
// within -9.99..9.99.
std::optional<int> SignedHundredths(std::string_view s) {
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  const std::optional<int> value = Hundredths(s);
  if (!value || *value > 999) return std::nullopt;
  return negative ? -*value : *value;
}

// "ask", or "A,B" with A or B (not both) possibly empty.
// "8.90,21.80", ",21.80" or "8.9,": the student's wavelengths, each from
// 0.01 to 99.99 particles with at most two decimals and a point.
bool ReadWavelengths(std::string_view s, Lesson& l) {
  const std::size_t comma = s.find(',');
  if (comma == std::string_view::npos || s.find(',', comma + 1) != std::string_view::npos) {
    return false;
  }
  const auto one = [](std::string_view side, std::optional<int>& out) {
    if (side.empty()) return true;
    const std::optional<int> value = Hundredths(side);
    if (!value || *value < 1 || *value > 9999) return false;
    out = value;
    return true;
  };
  const std::string_view left = s.substr(0, comma), right = s.substr(comma + 1);
  if (left.empty() && right.empty()) return false;
  return one(left, l.guessWavelengthLeft) && one(right, l.guessWavelengthRight);
}

bool ReadPrediction(std::string_view s, Lesson& l) {
  if (s == "ask") {
    l.predict = true;
    return true;
  }
  // The comma between the two is the one that leaves two ratios on either
  // side; each side may write its decimals with a comma, as a class that
  // writes "-0,30" does ("-0,30,0,70"), so long as only one reading fits.
  std::optional<std::pair<std::optional<int>, std::optional<int>>> found;
  const auto ratio = [](std::string_view side) -> std::optional<std::optional<int>> {
    if (side.empty()) return std::optional<int>{};
    std::string pointed(side);
    if (const std::size_t c = pointed.find(','); c != std::string::npos) pointed[c] = '.';
    const std::optional<int> value = SignedHundredths(pointed);
    if (!value) return std::nullopt;
    return value;
  };
  for (std::size_t comma = s.find(','); comma != std::string_view::npos;
       comma = s.find(',', comma + 1)) {
    const std::string_view a = s.substr(0, comma), b = s.substr(comma + 1);
    if (a.empty() && b.empty()) continue;
    const auto reflection = ratio(a), transmission = ratio(b);
    if (!reflection || !transmission) continue;
    if (found) return false;  // two readings: neither is taken
    found.emplace(*reflection, *transmission);
  }
  if (!found) return false;
  l.predict = true;
  l.guessReflection = found->first;
  l.guessTransmission = found->second;
  return true;
}

// A language tag as a tool without texts takes it: letters, digits, '-'.
bool IsTag(std::string_view s) {
  if (s.empty() || s.size() > 12) return false;
  for (const char c : s) {
    if (!IsDigit(c) && c != '-' && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return false;
  }
  return true;
}

// A word a field takes, and the setting it means.
struct Word {
  std::string_view word;
  int value;
};
constexpr Word kEnds[] = {{"fixed", 0}, {"free", 1}, {"open", 2}};
constexpr Word kSources[] = {{"wave", Lesson::kWave}, {"hand", Lesson::kHand}, {"pulse", Lesson::kPulse}};
constexpr Word kOnOff[] = {{"on", 1}, {"off", 0}};
constexpr Word kViews[] = {{"projector", 1}, {"normal", 0}};
constexpr Word kSpeeds[] = {{"1", 1}, {"1/2", 2}, {"1/4", 4}};

// How a field's value is written.
enum class Kind {
  Hundredths,   // a number with at most two decimals, kept in hundredths
  Thousandths,  // a number with at most three decimals, kept in thousandths
  End,          // fixed, free or open
  Whole,        // a whole number
  Words,        // one of a few words
  Particles,    // one or two particles, comma-separated
  Language,     // a language tag
  Prediction,   // "ask", or the student's two ratios, comma-separated
  Wavelengths   // the student's two wavelengths, comma-separated, either left empty
};

// A field of the lesson text: its name, how its value is written, what it
// takes (a refusal names it: "%s" the value, after the field's name for a
// number with decimals), and where in the lesson it goes. A new field is one
// row; the writing order is the table's, the order a link shows.
struct Field {
  std::string_view name;
  Kind kind = Kind::Whole;
  const char* refusal = nullptr;
  int lowest = 0, highest = 0;       // Hundredths, Thousandths and Whole
  std::span<const Word> words = {};  // Words
  // Where the value goes: one of these (none for Particles and Language).
  int Lesson::*number = nullptr;
  bool Lesson::*flag = nullptr;
  std::optional<int> Lesson::*given = nullptr;
};

// The texts are found by the template's extractor as a refusal's format.
constexpr const char* Refusal(const char* format) { return format; }

const std::array<Field, 19> kFields = {{
    {.name = "c1",
     .kind = Kind::Hundredths,
     .refusal = Refusal("%s takes a number from 0.01 to 2.00, not \"%s\""),
     .lowest = 1,
     .highest = 200,
     .number = &Lesson::c1},
    {.name = "c2",
     .kind = Kind::Hundredths,
     .refusal = Refusal("%s takes a number from 0.01 to 2.00, not \"%s\""),
     .lowest = 1,
     .highest = 200,
     .number = &Lesson::c2},
    {.name = "end",
     .kind = Kind::End,
     .refusal = Refusal("end takes fixed, free or open, not \"%s\""),
     .words = kEnds},
    {.name = "amplitude",
     .kind = Kind::Whole,
     .refusal = Refusal("amplitude takes a whole number from -20 to 20, not \"%s\""),
     .lowest = -20,
     .highest = 20,
     .number = &Lesson::amplitude},
    {.name = "source",
     .kind = Kind::Words,
     .refusal = Refusal("source takes pulse, wave or hand, not \"%s\""),
     .words = kSources,
     .number = &Lesson::source},
    {.name = "frequency",
     .kind = Kind::Hundredths,
     .refusal = Refusal("%s takes a number from 0.05 to 30.00, not \"%s\""),
     .lowest = kLowestFrequency,
     .highest = kHighestFrequency,
     .number = &Lesson::frequency},
    {.name = "damping",
     .kind = Kind::Thousandths,
     .refusal = Refusal("damping takes a number from 0.000 to 0.500, not \"%s\""),
     .lowest = 0,
     .highest = kMostDamping,
     .number = &Lesson::damping},
    // The tick that shows frame 3500 begins the run again: a run is never
    // held there, so a lesson cannot be either.
    {.name = "width",
     .kind = Kind::Whole,
     .refusal = Refusal("width takes a whole number of springs from 1 to 20, not \"%s\""),
     .lowest = 1,
     .highest = 20,
     .number = &Lesson::width},
    {.name = "frame",
     .kind = Kind::Whole,
     .refusal = Refusal("frame takes a whole number from 0 to 3499, not \"%s\""),
     .lowest = 0,
     .highest = kLastFrame - 1,
     .given = &Lesson::frame},
    {.name = "graph",
     .kind = Kind::Words,
     .refusal = Refusal("graph takes on or off, not \"%s\""),
     .words = kOnOff,
     .flag = &Lesson::graph},
    {.name = "speed",
     .kind = Kind::Words,
     .refusal = Refusal("speed takes 1, 1/2 or 1/4, not \"%s\""),
     .words = kSpeeds,
     .number = &Lesson::speedDivisor},
    {.name = "view",
     .kind = Kind::Words,
     .refusal = Refusal("view takes projector or normal, not \"%s\""),
     .words = kViews,
     .flag = &Lesson::projector},
    {.name = "probes",
     .kind = Kind::Particles,
     .refusal = Refusal("probes takes one or two different particles from 0 to 58, such as "
                        "17,30, not \"%s\"")},
    {.name = "lang",
     .kind = Kind::Language,
     .refusal = Refusal("lang takes a language: %s, not \"%s\"")},
    {.name = "speak",
     .kind = Kind::Words,
     .refusal = Refusal("speak takes on or off, not \"%s\""),
     .words = kOnOff,
     .flag = &Lesson::speak},
    {.name = "sound",
     .kind = Kind::Words,
     .refusal = Refusal("sound takes on or off, not \"%s\""),
     .words = kOnOff,
     .flag = &Lesson::sound},
    {.name = "energy",
     .kind = Kind::Words,
     .refusal = Refusal("energy takes on or off, not \"%s\""),
     .words = kOnOff,
     .flag = &Lesson::energy},
    {.name = "predict",
     .kind = Kind::Prediction,
     .refusal = Refusal("predict takes ask, or A1/A0 and B1/A0 from -9.99 to 9.99 such as "
                        "-0.40,0.60 (either may be left empty), not \"%s\"")},
    {.name = "wavelengths",
     .kind = Kind::Wavelengths,
     .refusal = Refusal("wavelengths takes the predicted wavelengths of the left and the right "
                        "medium in particles from 0.01 to 99.99, such as 8.90,21.80 (either may be "
                        "left empty), not \"%s\"")},
}};

// The field's setting in a lesson, and the program's start's.
std::optional<int> ValueOf(const Field& f, const Lesson& l) {
  if (f.number) return l.*f.number;
  if (f.flag) return l.*f.flag ? 1 : 0;
  if (f.given) return l.*f.given;
  return std::nullopt;
}

void Set(const Field& f, int value, Lesson& l) {
  if (f.number) l.*f.number = value;
  if (f.flag) l.*f.flag = value != 0;
  if (f.given) l.*f.given = value;
}

// The program's languages, listed for a refusal (any tag: for a tool).
std::string LanguageList(std::span<const std::string_view> languages) {
  std::string list;
  for (const std::string_view tag : languages) Append(list, ", ", tag);
  return languages.empty() ? std::string("a tag such as el") : list;
}

// Reads a field's value into the lesson; a refusal names what it takes.
std::optional<LessonError> Read(const Field& f, const std::string& v,
                                std::span<const std::string_view> languages, Lesson& l) {
  // Made only when the value is refused: most values are taken.
  const auto refused = [&] {
    const std::string field(f.name);
    return Error(field, f.refusal,
                 f.kind == Kind::Hundredths ? std::vector<std::string>{field, Shown(v)}
                 : f.kind == Kind::Language
                     ? std::vector<std::string>{LanguageList(languages), Shown(v)}
                     : std::vector<std::string>{Shown(v)});
  };
  std::optional<int> value;
  switch (f.kind) {
    case Kind::Hundredths:
    case Kind::Thousandths:
    case Kind::Whole:
      value = f.kind == Kind::Hundredths    ? Hundredths(v)
              : f.kind == Kind::Thousandths ? Decimals(v, 3)
                                            : WholeNumber(v);
      if (value && (*value < f.lowest || *value > f.highest)) value.reset();
      break;
    case Kind::End:
      for (const Word& w : f.words) {
        if (w.word != v) continue;
        l.fixedEnd = w.value == 0;
        l.openEnd = w.value == 2;
        return std::nullopt;
      }
      return refused();
    case Kind::Words:
      for (const Word& w : f.words) {
        if (w.word == v) value = w.value;
      }
      break;
    case Kind::Particles: {
      const auto probes = Probes(v);
      if (!probes) return refused();
      l.probes = *probes;
      return std::nullopt;
    }
    case Kind::Prediction:
      if (!ReadPrediction(v, l)) return refused();
      return std::nullopt;
    case Kind::Wavelengths:
      if (!ReadWavelengths(v, l)) return refused();
      return std::nullopt;
    case Kind::Language: {
      bool ok = languages.empty() && IsTag(v);
      for (const std::string_view tag : languages) ok = ok || tag == v;
      if (!ok) return refused();
      l.language = v;
      return std::nullopt;
    }
  }
  if (!value) return refused();
  Set(f, *value, l);
  return std::nullopt;
}

// A student's ratio in hundredths as a lesson writes it: "-0.40", "1.33".
std::string RatioText(int hundredths) {
  const std::string magnitude = CoefficientText(hundredths < 0 ? -hundredths : hundredths);
  return hundredths < 0 ? "-" + magnitude : magnitude;
}

// The field's value as the lesson text writes it; "" where the lesson keeps
// the program's start (the field is left out).
std::string Written(const Field& f, const Lesson& l) {
  static const Lesson kStart;
  switch (f.kind) {
    case Kind::Particles: {
      std::string list;
      for (const int p : l.probes) Append(list, ",", std::to_string(p));
      return list;
    }
    case Kind::Language:
      return l.language;
    case Kind::End:
      return l.openEnd ? "open" : l.fixedEnd ? "" : "free";
    case Kind::Wavelengths: {
      if (!l.guessWavelengthLeft && !l.guessWavelengthRight) return "";
      const auto one = [](const std::optional<int>& w) { return w ? CoefficientText(*w) : ""; };
      return one(l.guessWavelengthLeft) + "," + one(l.guessWavelengthRight);
    }
    case Kind::Prediction: {
      if (!l.predict) return "";
      if (!l.guessReflection && !l.guessTransmission) return "ask";
      const auto ratio = [](const std::optional<int>& r) { return r ? RatioText(*r) : ""; };
      return ratio(l.guessReflection) + "," + ratio(l.guessTransmission);
    }
    default:
      break;
  }
  const std::optional<int> value = ValueOf(f, l);
  if (!value || value == ValueOf(f, kStart)) return "";
  if (f.kind == Kind::Hundredths) return CoefficientText(*value);
  if (f.kind == Kind::Thousandths) return ThousandthsText(*value);
  if (f.kind == Kind::Whole) return std::to_string(*value);
  for (const Word& w : f.words) {
    if (w.value == *value) return std::string(w.word);
  }
  return "";
}

const Field* FindField(std::string_view name) {
  for (const Field& f : kFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// One "field=value" of a lesson text, decoded.
struct Pair {
  std::string field;
  std::optional<std::string> value;  // none: "field" with no '='
};

// The text's pairs in order, or what keeps it from being read as pairs.
std::variant<std::vector<Pair>, LessonError> Pairs(std::string_view text) {
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    text = text.substr(hash + 1);
  } else if (!text.empty() && text.front() == '?') {
    text = text.substr(1);
  }
  if (text.size() > kLongest) {
    return Error("", "the lesson is longer than %s characters", {std::to_string(kLongest)});
  }
  std::vector<Pair> pairs;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t amp = std::min(text.find('&', at), text.size());
    const std::string_view pair = text.substr(at, amp - at);
    at = amp + 1;
    if (pair.empty()) continue;  // "a&&b" or a trailing '&'
    const std::size_t eq = pair.find('=');
    std::optional<std::string> field = Decode(pair.substr(0, eq));
    if (!field) return Error("", "a broken %%-escape in \"%s\"", {Shown(pair)});
    if (eq == std::string_view::npos) {
      pairs.push_back({std::move(*field), std::nullopt});
      continue;
    }
    std::optional<std::string> value = Decode(pair.substr(eq + 1));
    if (!value) return Error(*field, "a broken %%-escape in the value of %s", {*field});
    pairs.push_back({std::move(*field), std::move(*value)});
  }
  return pairs;
}

}  // namespace

std::string ThousandthsText(int value) {
  std::string s = std::to_string(value / 1000) + ".";
  s += static_cast<char>('0' + value % 1000 / 100);
  s += static_cast<char>('0' + value % 100 / 10);
  s += static_cast<char>('0' + value % 10);
  return s;
}

std::string CoefficientText(int value) {
  std::string s = std::to_string(value / 100) + ".";
  s += static_cast<char>('0' + value % 100 / 10);
  s += static_cast<char>('0' + value % 10);
  return s;
}

namespace {

LessonRequest ParseFields(std::string_view text, std::span<const std::string_view> languages) {
  auto pairs = Pairs(text);
  if (auto* error = std::get_if<LessonError>(&pairs)) return std::move(*error);
  Lesson lesson;
  std::vector<const Field*> seen;
  for (const Pair& pair : std::get<std::vector<Pair>>(pairs)) {
    const Field* field = FindField(pair.field);
    if (field == nullptr) {
      std::string list;
      for (const Field& f : kFields) Append(list, ", ", f.name);
      return Error(Shown(pair.field), "unknown field \"%s\" (fields: %s)",
                   {Shown(pair.field), list});
    }
    if (!pair.value) return Error(pair.field, "%s needs a value: %s=...", {pair.field, pair.field});
    for (const Field* s : seen) {
      if (s == field) return Error(pair.field, "%s is given twice", {pair.field});
    }
    seen.push_back(field);
    if (auto error = Read(*field, *pair.value, languages, lesson)) return std::move(*error);
  }
  if (lesson.frame && lesson.amplitude == 0) {
    return Error("frame",
                 "frame needs a pulse to run: amplitude is 0 (give it -20 to 20 but 0, or leave "
                 "frame out)");
  }
  return lesson;
}

}  // namespace

LessonRequest ParseLesson(std::string_view text, std::span<const std::string_view> languages) {
  LessonRequest request = ParseFields(text, languages);
  if (auto* error = std::get_if<LessonError>(&request)) {
    const auto read = Pairs(text);
    if (const auto* pairs = std::get_if<std::vector<Pair>>(&read)) {
      for (const Pair& p : *pairs) {
        if (p.field != "lang" || !p.value) continue;
        for (const std::string_view tag : languages) {
          if (*p.value == tag) error->language = std::string(tag);
        }
      }
    }
  }
  return request;
}

std::vector<std::string> FieldsGiven(std::string_view text) {
  std::vector<std::string> fields;
  const auto read = Pairs(text);
  if (const auto* pairs = std::get_if<std::vector<Pair>>(&read)) {
    for (const Pair& p : *pairs) fields.push_back(p.field);
  }
  return fields;
}

std::string LessonText(const Lesson& lesson) {
  std::string s;
  for (const Field& f : kFields) {
    const std::string value = Written(f, lesson);
    if (!value.empty()) Append(s, "&", std::string(f.name) + "=" + value);
  }
  return s;
}

}  // namespace waves
