#include "readouts.h"

#include <cmath>

#include "format_value.h"

namespace waves::ui {

namespace {
std::string TwoDecimals(double x) { return FormatValue(x, NumberPattern::TwoDecimals); }
}  // namespace

float BandBelowZero(UserCoordinates coordinates) { return -(coordinates.top + coordinates.height); }

float FirstPulseAmplitude(int amplitudeValue, float band) {
  return static_cast<float>(amplitudeValue) * band / 9.0F;
}

double ReflectionRatio(float c1, float c2) {
  const double root1 = std::sqrt(static_cast<double>(c1));
  const double root2 = std::sqrt(static_cast<double>(c2));
  return (root1 - root2) / (root2 + root1);
}

std::string RatiosText(double ratio, float firstPulse) {
  return "A1/A0 =" + TwoDecimals(ratio) + " B1/A0 = " + TwoDecimals(ratio + 1.0) +
         "A0 = " + TwoDecimals(firstPulse) + "A1 =" + TwoDecimals(ratio * firstPulse) +
         " B1=" + TwoDecimals((ratio + 1.0) * firstPulse);
}

std::string AmplitudeText(float firstPulse) {
  return "AMPLITUDE OF FIRST PULSE=" + TwoDecimals(firstPulse);
}

std::string TimerText(int interval) {
  return "TIMER INT = " + FormatValue(interval, NumberPattern::Whole);
}

std::string CoefficientText(const std::string& prefix, float coefficient) {
  return prefix + TwoDecimals(coefficient);
}

std::string MeasuredText(const Measurement& m, bool final, const std::string& spoiled) {
  if (!spoiled.empty()) return "measured: not measurable (" + spoiled + ")";
  if (!final) return "measured: once the pulse has passed the junction";
  if (!m.ratios.measured) return "measured: not measurable (" + m.ratios.why + ")";
  return "measured: A1/A0 =" + TwoDecimals(m.ratios.reflection) +
         " B1/A0 = " + TwoDecimals(m.ratios.transmission) + " (frames " +
         FormatValue(m.ratios.firstFrame, NumberPattern::Whole) + "-" +
         FormatValue(m.ratios.lastFrame, NumberPattern::Whole) + ")";
}

std::string FrameText(int row) { return "frame " + FormatValue(row, NumberPattern::Whole); }

}  // namespace waves::ui
