#include "predict_tools.h"

#include <algorithm>

#include "readouts.h"

namespace waves::ui {

namespace {

// A number as it comes from a keyboard, a paste or another script: the
// Arabic-Indic and full-width digits, signs and separators as their ASCII
// ones, every kind of space (a spreadsheet cell's tab, a no-break space) as
// a space, and the marks that only steer the text's direction dropped. What
// is not one of these stays, for the parse to refuse.
std::string Plain(std::string_view text, std::string_view separator) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    if (i + length > text.size()) return std::string(text);
    char32_t cp = length == 1 ? byte : byte & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    const std::string_view original = text.substr(i, length);
    i += length;
    if (cp >= U'\uFF10' && cp <= U'\uFF19') {
      plain += static_cast<char>('0' + (cp - U'\uFF10'));
    } else if (cp >= U'\u0660' && cp <= U'\u0669') {
      plain += static_cast<char>('0' + (cp - U'\u0660'));
    } else if (cp >= U'\u06F0' && cp <= U'\u06F9') {
      plain += static_cast<char>('0' + (cp - U'\u06F0'));
    } else if (cp == U'\uFF0D' || cp == U'\u2212') {
      plain += '-';
    } else if (cp == U'\uFF0B') {
      plain += '+';
    } else if (cp == U'\u066B' || cp == U'\uFF0E') {
      plain += '.';
    } else if (cp == U'\uFF0C') {
      plain += separator == "," ? "," : "\uFF0C";
    } else if (cp == U'\t' || cp == U'\r' || cp == U'\n' || cp == U'\u00A0' || cp == U'\u202F' ||
               cp == U'\u3000') {
      plain += ' ';
    } else if (cp == U'\u200E' || cp == U'\u200F' || cp == U'\u061C' ||
               (cp >= U'\u202A' && cp <= U'\u202E') || (cp >= U'\u2066' && cp <= U'\u2069')) {
      continue;
    } else {
      plain += original;
    }
  }
  return plain;
}

}  // namespace

namespace {

// A number without its sign, in hundredths: at most `wholeDigits` digits,
// then the separator (a point or the language's own) and at most two
// decimals; either side may be left out ("5." is 5, as a calculator takes
// it; ".5" is a half), not both.
std::optional<int> UnsignedHundredths(std::string_view text, std::string_view separator,
                                      int wholeDigits) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  int value = 0, digits = 0;
  while (!text.empty() && digit(text.front())) {
    if (++digits > wholeDigits) return std::nullopt;
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  value *= 100;
  if (!text.empty()) {
    if (text.starts_with(".")) {
      text.remove_prefix(1);
    } else if (!separator.empty() && text.starts_with(separator)) {
      text.remove_prefix(separator.size());
    } else {
      return std::nullopt;
    }
    if (text.size() > 2 || (text.empty() && digits == 0)) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!digit(text[i])) return std::nullopt;
      value += (text[i] - '0') * (i == 0 ? 10 : 1);
    }
  } else if (digits == 0) {
    return std::nullopt;
  }
  return value;
}

void Trim(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
}

}  // namespace

std::optional<int> ParseRatio(std::string_view typed, std::string_view separator) {
  const std::string plain = Plain(typed, separator);
  std::string_view text = plain;
  Trim(text);
  bool negative = false;
  if (text.starts_with("-") || text.starts_with("+")) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (text.starts_with("\u2212")) {
    negative = true;
    text.remove_prefix(std::string_view("\u2212").size());
  }
  Trim(text);
  const std::optional<int> value = UnsignedHundredths(text, separator, 1);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

std::optional<int> ParseWavelength(std::string_view typed, std::string_view separator) {
  const std::string plain = Plain(typed, separator);
  std::string_view text = plain;
  Trim(text);
  const std::optional<int> value = UnsignedHundredths(text, separator, 2);
  if (!value || *value < 1) return std::nullopt;
  return value;
}

namespace {

// What a message quotes of a text typed: at most 24 bytes, cut between
// characters, never inside one.
std::string Shown(const std::string& typed) {
  std::size_t end = std::min<std::size_t>(typed.size(), 24);
  while (end > 0 && end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) {
    --end;
  }
  return typed.substr(0, end);
}

}  // namespace

namespace {

// A student's ratio as the read-outs show numbers; "?" where none is entered.
std::string RatioShown(const Texts& t, std::optional<int> hundredths) {
  return hundredths ? ShownTwoDecimals(t, *hundredths / 100.0) : "?";
}

std::string TheoryText(const Texts& t, const Measurement& m) {
  return t.trFormat(
      "theory: A1/A0 = %s, B1/A0 = %s",
      {ShownTwoDecimals(t, m.predicted.reflection), ShownTwoDecimals(t, m.predicted.transmission)});
}

}  // namespace

std::string PredictTools::yoursText(const Texts& t) const {
  if (wave_) {
    return t.trFormat("yours: λ1 = %s, λ2 = %s",
                      {RatioShown(t, wavelengthLeft_), RatioShown(t, wavelengthRight_)});
  }
  const std::vector<std::string> ratios = {RatioShown(t, reflection_),
                                           RatioShown(t, transmission_)};
  return changedAfterResult_
             ? t.trFormat("yours, changed after the result: A1/A0 = %s, B1/A0 = %s", ratios)
             : t.trFormat("yours: A1/A0 = %s, B1/A0 = %s", ratios);
}

// What is taken is written back as the program shows numbers, in the
// language's own way; nothing where nothing is entered.
void PredictTools::writeEntries() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  const std::optional<int>& first = wave_ ? wavelengthLeft_ : reflection_;
  const std::optional<int>& second = wave_ ? wavelengthRight_ : transmission_;
  c_.form.setBoxText(k.guessReflection, first ? RatioShown(t, first) : "");
  c_.form.setBoxText(k.guessTransmission, second ? RatioShown(t, second) : "");
}

void PredictTools::setWave(bool wave) {
  if (wave == wave_) return;
  wave_ = wave;
  relabel();
}

void PredictTools::setWavelengths(std::optional<int> left, std::optional<int> right) {
  wavelengthLeft_ = left;
  wavelengthRight_ = right;
  if (on_) writeEntries();
}

void PredictTools::toggle() {
  on_ = !on_;
  showEntries();
  refresh();
}

void PredictTools::setFromLesson(bool on, std::optional<int> reflection,
                                 std::optional<int> transmission) {
  on_ = on;
  reflection_ = reflection;
  changedAfterResult_ = false;
  transmission_ = transmission;
  showEntries();
  refresh();
}

void PredictTools::showEntries() {
  const ToolControls& k = c_.controls;
  for (const Control c :
       {k.guessReflectionLabel, k.guessReflection, k.guessTransmissionLabel, k.guessTransmission}) {
    c_.form.setVisible(c, on_);
  }
  writeEntries();
  c_.host.showTheory(!on_);
}

namespace {

// What an entry refuses, as the notice says it (English, as the catalogs key
// it): A1/A0's, then B1/A0's.
const char* const kRefusals[2] = {
    Msg("your A1/A0 takes a number from -9.99 to 9.99 with at most two decimals, such as -0.40, "
        "not \"%s\""),
    Msg("your B1/A0 takes a number from -9.99 to 9.99 with at most two decimals, such as 0.60, "
        "not \"%s\"")};
// A wave's: λ1's, then λ2's.
const char* const kWaveRefusals[2] = {
    Msg("your λ1 takes a number of particles from 0.01 to 99.99 with at most two decimals, such "
        "as 8.90, not \"%s\""),
    Msg("your λ2 takes a number of particles from 0.01 to 99.99 with at most two decimals, such "
        "as 21.80, not \"%s\"")};

}  // namespace

void PredictTools::entryDone(bool reflection) {
  const ToolControls& k = c_.controls;
  const Control entry = reflection ? k.guessReflection : k.guessTransmission;
  const std::string typed = c_.form.boxText(entry);
  const Texts& t = c_.host.texts();
  std::optional<int>& guess = wave_ ? (reflection ? wavelengthLeft_ : wavelengthRight_)
                                    : (reflection ? reflection_ : transmission_);
  const char* refusal = (wave_ ? kWaveRefusals : kRefusals)[reflection ? 0 : 1];
  const std::optional<int> value = wave_ ? ParseWavelength(typed, t.language().decimalSeparator)
                                         : ParseRatio(typed, t.language().decimalSeparator);
  if (value ||
      Plain(typed, t.language().decimalSeparator).find_first_not_of(' ') == std::string::npos) {
    if (value != guess && c_.run.finalMeasurement() != nullptr) changedAfterResult_ = true;
    guess = value;
    c_.form.setBoxText(entry, value ? RatioShown(t, guess) : "");
    // A refusal that this entry puts right goes.
    if (c_.noticeShown(refusal)) c_.clearNotice(refusal);
  } else {
    // What was typed stays in the entry, for the student to put right, and
    // no earlier value stands in its place: the entry never shows one value
    // while the comparison, the link and the data use another.
    if (guess && c_.run.finalMeasurement() != nullptr) changedAfterResult_ = true;
    guess.reset();
    c_.notice(entry, refusal, Shown(typed), ToolContext::kAloud | ToolContext::kStanding);
  }
  c_.host.toolsChanged();
}

// Once the run is measured, or known not to be measurable: the students'
// ratios beside the measured (or why there are none) and the theory's.
std::string PredictTools::comparison(const Texts& t, const Measurement& m) const {
  if (!on_) return "";
  std::string text = yoursText(t);
  text.append("\n")
      .append(m.ratios.measured ? t.trFormat("measured: A1/A0 = %s, B1/A0 = %s",
                                             {ShownTwoDecimals(t, m.ratios.reflection),
                                              ShownTwoDecimals(t, m.ratios.transmission)})
                                : t.trFormat("measured: not measurable (%s)", {t.tr(m.ratios.why)}))
      .append("\n")
      .append(TheoryText(t, m));
  if (m.ratios.measured) text.append("\n").append(StretchText(t, m));
  return text;
}

std::string PredictTools::predictedText(const Texts& t, const Measurement* measured) const {
  if (!on_) return c_.host.predictions();
  std::string text = yoursText(t);
  if (measured != nullptr) text.append("; ").append(TheoryText(t, *measured));
  return text;
}

void PredictTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  // Symbols, as the theory's box writes them: the same in every language,
  // short enough for one line in a small screen's row; each entry's spoken
  // name begins with its label.
  const char* const kReflection = wave_ ? "λ1" : "A1/A0";
  const char* const kTransmission = wave_ ? "λ2" : "B1/A0";
  f.setLabelText(k.guessReflectionLabel, kReflection);
  f.setLabelText(k.guessTransmissionLabel, kTransmission);
  f.setAccessibleName(k.guessReflection, t.trFormat("%s your prediction", {kReflection}));
  f.setAccessibleName(k.guessTransmission, t.trFormat("%s your prediction", {kTransmission}));
  f.setToolTip(k.guessReflection,
               wave_ ? t.tr("Your prediction of λ1, the wave's wavelength in the left medium, in "
                            "particles; Enter takes it")
                     : t.tr("Your prediction of A1/A0, the reflected displacement over the "
                            "pulse's, sign included; Enter takes it"));
  f.setToolTip(k.guessTransmission,
               wave_ ? t.tr("Your prediction of λ2, the wave's wavelength in the right medium, in "
                            "particles; Enter takes it")
                     : t.tr("Your prediction of B1/A0, the transmitted displacement over the "
                            "pulse's; Enter takes it"));
  if (on_) writeEntries();
  refresh();
}

void PredictTools::refresh() {
  const Texts& t = c_.host.texts();
  c_.form.setButtonCaption(c_.controls.predict, on_ ? t.tr("SHOW THEORY") : t.tr("PREDICT FIRST"));
  // The button's description says what pressing it does now.
  c_.form.setToolTip(
      c_.controls.predict,
      on_ ? t.tr("Show the theory's A1/A0 and B1/A0 again, and put the predictions away (T)")
          : t.tr("Predict first: the students type their own A1/A0 and B1/A0 before the run; "
                 "the theory's values are shown beside the measured ones once the pulse has "
                 "split (T)"));
}

}  // namespace waves::ui
