/*
 * Converts between a lesson's settings and a query-like text such as "c1=0.50&end=free".
 * ParseLesson cuts the text into pairs, decodes each, checks the value with the small parsers
 * above it and stores it in a Lesson that began with the defaults. The first fault ends the parse
 * with a LessonError, so a caller gets a whole lesson or an error, not a half-filled one.
 * LessonText goes the other way and writes what departs from the defaults, so its spellings must
 * stay ones that ParseLesson accepts.
 */
#include "lesson.h"

#include <array>
#include <charconv>
#include <vector>

#include "chain.h"

namespace waves {
namespace {

constexpr std::size_t kLongest = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX decoded; false on a broken escape.
bool Decode(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Two characters must follow the '%': a text ending in "%4" is refused, while "%41" passes and
    // gives 4 * 16 + 1 = 65, the letter A.
    if (i + 2 >= in.size()) return false;
    const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    // Skips the two digits; the loop's own increment then passes the '%'.
    i += 2;
  }
  return true;
}

std::optional<int> WholeNumber(std::string_view s) {
  int n = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (!s.empty() && s.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(first, last, n);
  // The end test refuses trailing characters, as in "12x", and the error test a number too large
  // for int. A minus sign is accepted, so callers check the range.
  if (s.empty() || error != std::errc() || end != last) return std::nullopt;
  return n;
}

// "0.05", "0.3", "2", "2.00": hundredths, at most two decimals.
std::optional<int> Hundredths(std::string_view s) {
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view part = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  // Three whole digits at most keep the result at 99999 or below, so the arithmetic cannot
  // overflow.
  if (whole.empty() || whole.size() > 3 || part.size() > 2) return std::nullopt;
  // A dot with nothing after it, as in "2.", is refused rather than read as 2.
  if (dot != std::string_view::npos && part.empty()) return std::nullopt;
  int value = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  value *= 100;
  if (!part.empty()) {
    if (!IsDigit(part[0]) || (part.size() == 2 && !IsDigit(part[1]))) return std::nullopt;
    // A single decimal counts tenths: "0.3" gives 3 * 10 = 30, and "0.05" gives 0 * 10 + 5 = 5.
    value += (part[0] - '0') * 10 + (part.size() == 2 ? part[1] - '0' : 0);
  }
  return value;
}

// A text from outside as a message shows it: at most 40 characters, control
// characters as '?'.
std::string Shown(const std::string& text) {
  std::string s = text.size() > 40 ? text.substr(0, 40) + "..." : text;
  for (char& c : s) {
    // Without the cast, bytes above 0x7f would be negative where char is signed, and each byte of
    // a non-English letter would turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return s;
}

// An error as the windows translate it: its English format and arguments,
// and the English message they make ("%s" each argument in turn, "%%" '%').
LessonError Error(std::string field, const char* format, std::vector<std::string> args = {}) {
  std::string message;
  std::size_t next = 0;
  for (const char* c = format; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] == '%') {
      message += '%';
      ++c;
    } else if (c[0] == '%' && c[1] == 's') {
      // A "%s" with no argument left adds nothing to the message.
      if (next < args.size()) message += args[next++];
      ++c;
    } else {
      message += *c;
    }
  }
  // The format and arguments travel along with the finished message, so a translation can be
  // filled in with the same values.
  return {std::move(field), std::move(message), format, std::move(args)};
}

constexpr std::array<const char*, 10> kFields = {"c1",    "c2",    "end",  "amplitude", "frame",
                                                 "graph", "speed", "view", "lang",      "probes"};

// "17" or "17,30": one or two different particles a probe can stand on
// (the held bar, 59, does not move).
std::optional<std::vector<int>> Probes(std::string_view s) {
  std::vector<int> probes;
  while (true) {
    const std::size_t comma = s.find(',');
    // With no comma left, substr takes the rest of the text. A trailing comma, as in "17,", leaves
    // an empty last piece, which WholeNumber refuses.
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
    // Setting bit 0x20 folds capitals onto small letters, so one range test serves both: 'A' is
    // 0x41 and becomes 0x61, 'a'.
    if (!IsDigit(c) && c != '-' && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return false;
  }
  return true;
}

}  // namespace

// Writes hundredths with both decimals, the inverse of Hundredths: 5 gives "0.05" and 120 gives
// "1.20". The value must not be negative, or the digit arithmetic would leave the range '0' to
// '9'.
std::string CoefficientText(int value) {
  std::string s = std::to_string(value / 100) + ".";
  s += static_cast<char>('0' + value % 100 / 10);
  s += static_cast<char>('0' + value % 10);
  return s;
}

LessonRequest ParseLesson(std::string_view text, std::span<const std::string_view> languages) {
  // A '#' anywhere wins, so a whole address can be handed in and the part after the first '#' is
  // read. Otherwise only a leading '?' is dropped.
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    text = text.substr(hash + 1);
  } else if (!text.empty() && text.front() == '?') {
    text = text.substr(1);
  }
  // The limit applies to what is left after the prefix is cut, and counts characters before the
  // escapes are decoded.
  if (text.size() > kLongest) {
    return Error("", "the lesson is longer than %s characters", {std::to_string(kLongest)});
  }
  Lesson lesson;
  std::vector<std::string> seen;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t amp = text.find('&', at);
    if (amp == std::string_view::npos) amp = text.size();
    const std::string_view pair = text.substr(at, amp - at);
    // After the last pair this lands one past the end, which ends the loop.
    at = amp + 1;
    if (pair.empty()) continue;  // "a&&b" or a trailing '&'
    const std::size_t eq = pair.find('=');
    std::string field, value;
    // Decoding comes after the split at '&' and '=', so an escaped "%26" in a value stays part of
    // that value instead of starting a new pair.
    if (!Decode(pair.substr(0, eq), field)) {
      return Error("", "a broken %%-escape in \"%s\"", {Shown(std::string(pair))});
    }
    if (eq == std::string_view::npos) {
      return Error(field, "%s needs a value: %s=...", {field, field});
    }
    if (!Decode(pair.substr(eq + 1), value)) {
      return Error(field, "a broken %%-escape in the value of %s", {field});
    }
    bool known = false;
    for (const char* f : kFields) known = known || field == f;
    if (!known) {
      std::string list;
      for (const char* f : kFields) list += (list.empty() ? "" : ", ") + std::string(f);
      return Error(Shown(field), "unknown field \"%s\" (fields: %s)", {Shown(field), list});
    }
    // A repeat is refused even when both values agree, so no order of precedence between them is
    // needed.
    for (const std::string& s : seen) {
      if (s == field) return Error(field, "%s is given twice", {field});
    }
    seen.push_back(field);

    if (field == "c1" || field == "c2") {
      const std::optional<int> v = Hundredths(value);
      // The limits are in hundredths, as the value is: 1 stands for 0.01 and 200 for 2.00.
      if (!v || *v < 1 || *v > 200)
        return Error(field, "%s takes a number from 0.01 to 2.00, not \"%s\"",
                     {field, Shown(value)});
      (field == "c1" ? lesson.c1 : lesson.c2) = *v;
    } else if (field == "end") {
      if (value != "fixed" && value != "free")
        return Error(field, "end takes fixed or free, not \"%s\"", {Shown(value)});
      lesson.fixedEnd = value == "fixed";
    } else if (field == "amplitude") {
      const std::optional<int> v = WholeNumber(value);
      if (!v || *v < -20 || *v > 20)
        return Error(field, "amplitude takes a whole number from -20 to 20, not \"%s\"",
                     {Shown(value)});
      lesson.amplitude = *v;
    } else if (field == "frame") {
      // The tick that shows frame 3500 begins the run again: a run is never
      // held there, so a lesson cannot be either.
      const std::optional<int> v = WholeNumber(value);
      if (!v || *v < 0 || *v > 3499)
        return Error(field, "frame takes a whole number from 0 to 3499, not \"%s\"",
                     {Shown(value)});
      lesson.frame = *v;
    } else if (field == "graph") {
      if (value != "on" && value != "off")
        return Error(field, "graph takes on or off, not \"%s\"", {Shown(value)});
      lesson.graph = value == "on";
    } else if (field == "speed") {
      if (value == "1") {
        lesson.speedDivisor = 1;
      } else if (value == "1/2") {
        lesson.speedDivisor = 2;
      } else if (value == "1/4") {
        lesson.speedDivisor = 4;
      } else {
        return Error(field, "speed takes 1, 1/2 or 1/4, not \"%s\"", {Shown(value)});
      }
    } else if (field == "view") {
      if (value != "projector" && value != "normal") {
        return Error(field, "view takes projector or normal, not \"%s\"", {Shown(value)});
      }
      lesson.projector = value == "projector";
    } else if (field == "probes") {
      const auto probes = Probes(value);
      if (!probes) {
        return Error(field,
                     "probes takes one or two different particles from 0 to 58, such as 17,30, "
                     "not \"%s\"",
                     {Shown(value)});
      }
      lesson.probes = *probes;
    } else {  // lang
      // With no list of languages, a well-formed tag is enough; with a list, the value must equal
      // one of its entries exactly, capitals included.
      bool ok = languages.empty() && IsTag(value);
      std::string list;
      for (const std::string_view tag : languages) {
        ok = ok || tag == value;
        list += (list.empty() ? "" : ", ") + std::string(tag);
      }
      if (!ok) {
        return Error(field, "lang takes a language: %s, not \"%s\"",
                     {languages.empty() ? std::string("a tag such as el") : list, Shown(value)});
      }
      lesson.language = value;
    }
  }
  // Checked after the loop because the fields may come in either order, and an amplitude left out
  // counts with its default. Frame 0 counts as given too, since the test is for presence, not for
  // a number other than 0.
  if (lesson.frame && lesson.amplitude == 0) {
    return Error("frame",
                 "frame needs a pulse to run: amplitude is 0 (give it -20 to 20 but 0, or leave "
                 "frame out)");
  }
  return lesson;
}

std::string LessonText(const Lesson& lesson) {
  // A default Lesson serves as the yardstick, so changing a default also changes which fields are
  // written, and what an older text without that field means.
  const Lesson start;
  std::string s;
  const auto add = [&s](const std::string& field, const std::string& value) {
    // Pairs are joined without escaping, so a value added here must not contain '&', '#' or '%'.
    s += (s.empty() ? "" : "&") + field + "=" + value;
  };
  if (lesson.c1 != start.c1) add("c1", CoefficientText(lesson.c1));
  if (lesson.c2 != start.c2) add("c2", CoefficientText(lesson.c2));
  if (lesson.fixedEnd != start.fixedEnd) add("end", lesson.fixedEnd ? "fixed" : "free");
  if (lesson.amplitude != start.amplitude) add("amplitude", std::to_string(lesson.amplitude));
  if (lesson.frame) add("frame", std::to_string(*lesson.frame));
  if (lesson.graph) add("graph", "on");
  // A divisor other than 1 or 2 is written as "1/4"; ParseLesson sets only 1, 2 or 4.
  if (lesson.speedDivisor != 1) add("speed", lesson.speedDivisor == 2 ? "1/2" : "1/4");
  if (lesson.projector) add("view", "projector");
  if (!lesson.probes.empty()) {
    std::string list;
    // The order of the probes is kept, so "30,17" comes back as "30,17".
    for (const int p : lesson.probes) {
      if (!list.empty()) list += ',';
      list += std::to_string(p);
    }
    add("probes", list);
  }
  if (!lesson.language.empty()) add("lang", lesson.language);
  return s;
}

}  // namespace waves
