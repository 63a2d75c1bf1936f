#include "lesson.h"

#include <array>
#include <charconv>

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

std::optional<int> WholeNumber(std::string_view s) {
  int n = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (!s.empty() && s.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(first, last, n);
  if (s.empty() || error != std::errc() || end != last) return std::nullopt;
  return n;
}

// "0.05", "0.3", "2", "2.00": hundredths, at most two decimals.
std::optional<int> Hundredths(std::string_view s) {
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view part = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  if (whole.empty() || whole.size() > 3 || part.size() > 2) return std::nullopt;
  if (dot != std::string_view::npos && part.empty()) return std::nullopt;
  int value = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  value *= 100;
  if (!part.empty()) {
    if (!IsDigit(part[0]) || (part.size() == 2 && !IsDigit(part[1]))) return std::nullopt;
    value += (part[0] - '0') * 10 + (part.size() == 2 ? part[1] - '0' : 0);
  }
  return value;
}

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
  return {std::move(field), std::move(format), std::move(args)};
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

// A language tag as a tool without texts takes it: letters, digits, '-'.
bool IsTag(std::string_view s) {
  if (s.empty() || s.size() > 12) return false;
  for (const char c : s) {
    if (!IsDigit(c) && c != '-' && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return false;
  }
  return true;
}

// One of two words, each meaning a setting.
template <typename T>
struct Choice {
  std::string_view word;
  T value;
};

template <typename T, std::size_t N>
std::optional<T> Chosen(const std::array<Choice<T>, N>& choices, std::string_view word) {
  for (const Choice<T>& c : choices) {
    if (c.word == word) return c.value;
  }
  return std::nullopt;
}

template <typename T, std::size_t N>
std::string_view WordOf(const std::array<Choice<T>, N>& choices, T value) {
  for (const Choice<T>& c : choices) {
    if (c.value == value) return c.word;
  }
  return {};
}

constexpr std::array<Choice<bool>, 2> kEnds = {{{"fixed", true}, {"free", false}}};
constexpr std::array<Choice<bool>, 2> kOnOff = {{{"on", true}, {"off", false}}};
constexpr std::array<Choice<bool>, 2> kViews = {{{"projector", true}, {"normal", false}}};
constexpr std::array<Choice<int>, 3> kSpeeds = {{{"1", 1}, {"1/2", 2}, {"1/4", 4}}};

using Languages = std::span<const std::string_view>;

// A field of the lesson text: how its value is read into a lesson (an error
// names what it takes), and how it is written back ("" where the lesson keeps
// the start's, so the field is left out). A new field is one row.
struct Field {
  std::string_view name;
  std::optional<LessonError> (*read)(const std::string& value, Languages languages, Lesson& lesson);
  std::string (*write)(const Lesson& lesson);
};

std::optional<LessonError> ReadCoefficient(std::string_view field, const std::string& value,
                                           int& into) {
  const std::optional<int> v = Hundredths(value);
  if (!v || *v < 1 || *v > 200) {
    return Error(std::string(field), "%s takes a number from 0.01 to 2.00, not \"%s\"",
                 {std::string(field), Shown(value)});
  }
  into = *v;
  return std::nullopt;
}

template <typename T, std::size_t N>
std::optional<LessonError> ReadChoice(const char* field, const char* format,
                                      const std::array<Choice<T>, N>& choices,
                                      const std::string& value, T& into) {
  const std::optional<T> v = Chosen(choices, value);
  if (!v) return Error(field, format, {Shown(value)});
  into = *v;
  return std::nullopt;
}

std::optional<LessonError> ReadWholeNumber(const char* field, const char* format, int lowest,
                                           int highest, const std::string& value, int& into) {
  const std::optional<int> v = WholeNumber(value);
  if (!v || *v < lowest || *v > highest) return Error(field, format, {Shown(value)});
  into = *v;
  return std::nullopt;
}

std::string Unless(bool keepsStart, std::string_view written) {
  return keepsStart ? std::string() : std::string(written);
}

// The writing order is the table's: it is the order a link shows.
constexpr std::array<Field, 10> kFields = {{
    {"c1",
     [](const std::string& v, Languages, Lesson& l) { return ReadCoefficient("c1", v, l.c1); },
     [](const Lesson& l) { return Unless(l.c1 == Lesson{}.c1, CoefficientText(l.c1)); }},
    {"c2",
     [](const std::string& v, Languages, Lesson& l) { return ReadCoefficient("c2", v, l.c2); },
     [](const Lesson& l) { return Unless(l.c2 == Lesson{}.c2, CoefficientText(l.c2)); }},
    {"end",
     [](const std::string& v, Languages, Lesson& l) {
       return ReadChoice("end", "end takes fixed or free, not \"%s\"", kEnds, v, l.fixedEnd);
     },
     [](const Lesson& l) { return Unless(l.fixedEnd, WordOf(kEnds, l.fixedEnd)); }},
    {"amplitude",
     [](const std::string& v, Languages, Lesson& l) {
       return ReadWholeNumber("amplitude",
                              "amplitude takes a whole number from -20 to 20, not \"%s\"", -20, 20,
                              v, l.amplitude);
     },
     [](const Lesson& l) {
       return Unless(l.amplitude == Lesson{}.amplitude, std::to_string(l.amplitude));
     }},
    // The tick that shows frame 3500 begins the run again: a run is never
    // held there, so a lesson cannot be either.
    {"frame",
     [](const std::string& v, Languages, Lesson& l) {
       int frame = 0;
       auto error =
           ReadWholeNumber("frame", "frame takes a whole number from 0 to 3499, not \"%s\"", 0,
                           kLastFrame - 1, v, frame);
       if (!error) l.frame = frame;
       return error;
     },
     [](const Lesson& l) { return l.frame ? std::to_string(*l.frame) : std::string(); }},
    {"graph",
     [](const std::string& v, Languages, Lesson& l) {
       return ReadChoice("graph", "graph takes on or off, not \"%s\"", kOnOff, v, l.graph);
     },
     [](const Lesson& l) { return Unless(!l.graph, WordOf(kOnOff, l.graph)); }},
    {"speed",
     [](const std::string& v, Languages, Lesson& l) {
       return ReadChoice("speed", "speed takes 1, 1/2 or 1/4, not \"%s\"", kSpeeds, v,
                         l.speedDivisor);
     },
     [](const Lesson& l) { return Unless(l.speedDivisor == 1, WordOf(kSpeeds, l.speedDivisor)); }},
    {"view",
     [](const std::string& v, Languages, Lesson& l) {
       return ReadChoice("view", "view takes projector or normal, not \"%s\"", kViews, v,
                         l.projector);
     },
     [](const Lesson& l) { return Unless(!l.projector, WordOf(kViews, l.projector)); }},
    {"probes",
     [](const std::string& v, Languages, Lesson& l) -> std::optional<LessonError> {
       const auto probes = Probes(v);
       if (!probes) {
         return Error("probes",
                      "probes takes one or two different particles from 0 to 58, such as 17,30, "
                      "not \"%s\"",
                      {Shown(v)});
       }
       l.probes = *probes;
       return std::nullopt;
     },
     [](const Lesson& l) {
       std::string list;
       for (const int p : l.probes) Append(list, ",", std::to_string(p));
       return list;
     }},
    {"lang",
     [](const std::string& v, Languages languages, Lesson& l) -> std::optional<LessonError> {
       bool ok = languages.empty() && IsTag(v);
       std::string list;
       for (const std::string_view tag : languages) {
         ok = ok || tag == v;
         Append(list, ", ", tag);
       }
       if (!ok) {
         return Error("lang", "lang takes a language: %s, not \"%s\"",
                      {languages.empty() ? std::string("a tag such as el") : list, Shown(v)});
       }
       l.language = v;
       return std::nullopt;
     },
     [](const Lesson& l) { return l.language; }},
}};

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

std::string CoefficientText(int value) {
  std::string s = std::to_string(value / 100) + ".";
  s += static_cast<char>('0' + value % 100 / 10);
  s += static_cast<char>('0' + value % 10);
  return s;
}

LessonRequest ParseLesson(std::string_view text, std::span<const std::string_view> languages) {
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
    if (auto error = field->read(*pair.value, languages, lesson)) return std::move(*error);
  }
  if (lesson.frame && lesson.amplitude == 0) {
    return Error("frame",
                 "frame needs a pulse to run: amplitude is 0 (give it -20 to 20 but 0, or leave "
                 "frame out)");
  }
  return lesson;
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
    const std::string value = f.write(lesson);
    if (!value.empty()) Append(s, "&", std::string(f.name) + "=" + value);
  }
  return s;
}

}  // namespace waves
