#pragma once

#include <string>

#include "form.h"
#include "measure.h"
#include "scene_types.h"
#include "texts.h"

namespace waves::ui {

// The read-outs of the simulation window, computed from the scroll values and
// the window's coordinate system, in the language of `texts` (its words and
// its decimal separator; the rounding is the same in every language).

// The height of the band below y = 0: minus the y of the bottom edge.
float BandBelowZero(UserCoordinates coordinates);

// The amplitude of the first pulse, A0 = (the amplitude bar's value) × h / 9.
float FirstPulseAmplitude(int amplitudeValue, float band);

// The reflected amplitude over the first pulse's, A1/A0; B1/A0 is one more.
double ReflectionRatio(float c1, float c2);

// "A1/A0 =…" with the two ratios and the three amplitudes.
std::string RatiosText(const Texts& texts, double ratio, float firstPulse);
std::string AmplitudeText(const Texts& texts, float firstPulse);
std::string TimerText(const Texts& texts, int interval);
// prefix is "c1= " on entering the simulation and "c1 = " after a change.
std::string CoefficientText(const Texts& texts, const std::string& prefix, float coefficient);

// The measured ratios of the springs' stretch beside the continuum's, one
// line (only once the ratios are measured).
std::string StretchText(const Texts& texts, const Measurement& measured);
// The ratios the chain measured of its own run, beside the predicted ones:
// measured only once the run has passed its measuring frames (final), and a
// number only where one was measured. `spoiled` says why the run cannot be
// measured at all (empty if it can).
// `spoiled` and the measurement's reasons are English, as the catalogs key them.
// Once measured, a second line gives the stretch's (StretchText).
std::string MeasuredText(const Texts& texts, const Measurement& measurement, bool final,
                         const std::string& spoiled);
// A number as the read-outs show it: two decimals, the language's separator.
std::string ShownTwoDecimals(const Texts& texts, double x);

// "frame 738": the row on the screen, for timing the pulse by frames.
std::string FrameText(const Texts& texts, int row);

}  // namespace waves::ui
