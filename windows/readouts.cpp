#include "readouts.h"

#include <cmath>

#include "format_value.h"

namespace waves::ui {

namespace {
std::string TwoDecimals(double x) { return FormatValue(x, NumberPattern::TwoDecimals); }
}  // namespace

float BandBelowZero(UserCoordinates coordinates) { return -(coordinates.top + coordinates.height); }

// Linear and signed: with a band of 0.45, the value 5 gives 0.25, -5 gives -0.25 and 0 no pulse.
float FirstPulseAmplitude(int amplitudeValue, float band) {
  return static_cast<float>(amplitudeValue) * band / 9.0F;
}

// Equal coefficients give 0, a larger c2 a negative ratio: 0.04 and 0.09 give (0.2 - 0.3) / 0.5 =
// -0.2. One of them must be above zero, or this divides 0 by 0.
double ReflectionRatio(float c1, float c2) {
  const double root1 = std::sqrt(static_cast<double>(c1));
  const double root2 = std::sqrt(static_cast<double>(c2));
  return (root1 - root2) / (root2 + root1);
}

// Each figure is rounded from the unrounded ratio, so the B1 shown can differ by 0.01 from the sum
// of the A0 and A1 shown.
std::string RatiosText(const Texts& t, double ratio, float firstPulse) {
  // Symbols and numbers only: the same in every language but for the separator.
  return t.number("A1/A0 =" + TwoDecimals(ratio) + " B1/A0 = " + TwoDecimals(ratio + 1.0) +
                  "A0 = " + TwoDecimals(firstPulse) + "A1 =" + TwoDecimals(ratio * firstPulse) +
                  " B1=" + TwoDecimals((ratio + 1.0) * firstPulse));
}

std::string AmplitudeText(const Texts& t, float firstPulse) {
  return t.trFormat("AMPLITUDE OF FIRST PULSE=%s", {ShownTwoDecimals(t, firstPulse)});
}

std::string TimerText(const Texts& t, int interval) {
  return t.trFormat("TIMER INT = %s", {FormatValue(interval, NumberPattern::Whole)});
}

std::string CoefficientText(const Texts& t, const std::string& prefix, float coefficient) {
  return prefix + ShownTwoDecimals(t, coefficient);
}

std::string MeasuredText(const Texts& t, const Measurement& m, bool final,
                         const std::string& spoiled) {
  if (!spoiled.empty()) return t.trFormat("measured: not measurable (%s)", {t.tr(spoiled)});
  if (!final) return t.tr("measured: once the pulse has passed the junction");
  if (!m.ratios.measured) return t.trFormat("measured: not measurable (%s)", {t.tr(m.ratios.why)});
  return t.trFormat(
             "measured: A1/A0 = %s, B1/A0 = %s (frames %s-%s)",
             {ShownTwoDecimals(t, m.ratios.reflection), ShownTwoDecimals(t, m.ratios.transmission),
              FormatValue(m.ratios.firstFrame, NumberPattern::Whole),
              FormatValue(m.ratios.lastFrame, NumberPattern::Whole)}) +
         "\n" + StretchText(t, m);
}

// The bump the bars show is the springs' stretch, and it comes back and goes
// on otherwise than the displacement: beside the displacement's ratios, so
// that a class sent to watch the bars is told what they will see.
std::string StretchText(const Texts& t, const Measurement& m) {
  return t.trFormat(
      "stretch, largest bump over the incoming one's: reflected %s, transmitted %s; "
      "continuum %s, %s",
      {ShownTwoDecimals(t, m.ratios.stretchReflection),
       ShownTwoDecimals(t, m.ratios.stretchTransmission),
       ShownTwoDecimals(t, m.predicted.stretchReflection),
       ShownTwoDecimals(t, m.predicted.stretchTransmission)});
}

std::string ShownTwoDecimals(const Texts& t, double x) { return t.number(TwoDecimals(x)); }

std::string FrameText(const Texts& t, int row) {
  return t.trFormat("frame %s", {FormatValue(row, NumberPattern::Whole)});
}

}  // namespace waves::ui
