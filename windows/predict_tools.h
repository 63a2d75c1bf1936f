#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tool_context.h"

namespace waves::ui {

// A student's ratio as typed: an optional sign ('-', '+' or the minus sign
// U+2212), at most one digit before the separator and two after it, the
// separator a point or the language's own ("-0,40" in Greek, "-.4"), spaces
// around it allowed; in hundredths. Nothing where the text is not such a
// number (an empty text included).
std::optional<int> ParseRatio(std::string_view text, std::string_view separator);

// A student's wavelength in particles as typed: one or two digits, then at
// most two decimals after the separator (a point or the language's own),
// from 0.01 to 99.99; in hundredths.
std::optional<int> ParseWavelength(std::string_view text, std::string_view separator);

// Predict first: the student types their own A1/A0 and B1/A0 where the
// theory's box stands, before the run; once the run has measured its split,
// the measured read-out sets theirs beside the measured and the theory's.
// SHOW THEORY ends it and shows the theory's box again.
class PredictTools {
 public:
  explicit PredictTools(ToolContext& context) : c_(context) {}

  void toggle();
  // From a lesson: predicting or not, and the student's ratios so far.
  void setFromLesson(bool on, std::optional<int> reflection, std::optional<int> transmission);
  bool on() const { return on_; }
  std::optional<int> reflection() const { return reflection_; }
  std::optional<int> transmission() const { return transmission_; }
  // The user is done with an entry: its text taken, or refused with a
  // message that names what it takes (nothing else changes).
  // A prediction changed once the result is shown says so wherever it is
  // given, until the next run.
  void entryDone(bool reflection);
  void newRun() { changedAfterResult_ = false; }

  // A wave's run: the entries take the student's wavelengths in the left
  // and the right medium (λ1, λ2), which the wave's read-out sets beside the
  // measured once there is one, keeping the theory's back till then.
  void setWave(bool wave);
  bool wave() const { return wave_; }
  std::optional<int> wavelengthLeft() const { return wavelengthLeft_; }
  std::optional<int> wavelengthRight() const { return wavelengthRight_; }
  void setWavelengths(std::optional<int> left, std::optional<int> right);

  // What the measured read-out says while predicting: the student's ratios,
  // the measured and the theory's, a line each; "" before the split is
  // measured (the read-out then says what it always says).
  std::string comparison(const Texts& texts, const Measurement& measured) const;
  // What DATA and PICTURE give as the prediction: the theory's box, or
  // while predicting the student's ratios (and the theory's once measured).
  std::string predictedText(const Texts& texts, const Measurement* measured) const;

  void relabel();
  void refresh();

 private:
  void showEntries();
  void writeEntries();
  // "yours: A1/A0 = -0.30, B1/A0 = 0.70"
  std::string yoursText(const Texts& texts) const;

  ToolContext& c_;
  bool on_ = false;
  std::optional<int> reflection_, transmission_;
  bool changedAfterResult_ = false;
  bool wave_ = false;
  std::optional<int> wavelengthLeft_, wavelengthRight_;
};

}  // namespace waves::ui
