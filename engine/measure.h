#pragma once

#include <string>

#include "chain.h"

namespace waves {

// What theory says of a pulse meeting the junction: the displacement ratios
// of the reflected and the transmitted pulse, and the speed in each medium in
// particles per frame (a frame is one interval of model time).
struct Prediction {
  double reflection = 0.0;    // A1/A0 = (sqrt c1 - sqrt c2) / (sqrt c1 + sqrt c2)
  double transmission = 0.0;  // B1/A0 = 1 + A1/A0
  double speed1 = 0.0;        // sqrt c1
  double speed2 = 0.0;        // sqrt c2
  // The same for the springs' stretch, the bump the bars show: a wave's
  // stretch is its displacement's slope, so the reflected stretch is turned
  // the other way to the displacement, and the transmitted one is steeper by
  // the ratio of the speeds (the pulse comes from medium 2 into medium 1).
  double stretchReflection = 0.0;    // -A1/A0
  double stretchTransmission = 0.0;  // B1/A0 * sqrt(c2 / c1)
};

Prediction Predict(float c1, float c2);

// The ratios read off the frames: the level of displacement that the split
// leaves at the junction, over A0, the step the incoming pulse leaves behind
// it (the held bar's displacement).
struct MeasuredRatios {
  bool measured = false;
  std::string why;  // when not measured: the reason, in a few words
  double reflection = 0.0;
  double transmission = 0.0;
  double level = 0.0;  // the displacement at the junction, in the chain's units
  // The springs' stretch: the largest of the reflected part (in medium 2)
  // and of the transmitted part (in medium 1) over the level's first frames,
  // each with its sign, over the largest of the incoming pulse as it reached
  // the junction.
  double stretchReflection = 0.0;
  double stretchTransmission = 0.0;
  int firstFrame = 0;  // the frames the level held over
  int lastFrame = 0;
};

struct MeasuredSpeeds {
  bool measured = false;
  std::string why;
  double speed1 = 0.0;  // particles per frame
  double speed2 = 0.0;
};

struct Measurement {
  Prediction predicted;
  MeasuredRatios ratios;
  MeasuredSpeeds speeds;
  // Whether more frames could still change the result: false once the
  // frames searched reach past the first echo's return or the run's end.
  bool final = false;
};

// A level must hold this many frames to count.
inline constexpr int kMeasureMinFrames = 8;

// Measures a run from its history, rows 0..frames (the rows the run has
// computed so far), with the coefficients the chain moves with.
Measurement MeasureRun(const Chain& chain, int frames);

// A particle's displacement from its place at rest, (particle + 1) × spacing,
// in row f; as a share of a0.
double DisplacementFromRest(const Chain& chain, int f, int particle);
double Share(const Chain& chain, int f, int particle, double a0);

// A spring's stretch in row f: its length minus the spacing. Spring k joins
// particle k - 1 to particle k; spring 0 the left end's wall to particle 0.
double SpringStretch(const Chain& chain, int f, int spring);

// The junction's displacement in row f, as a share of a0: halfway between
// the last particle of the left medium and the first of the right.
double JunctionShare(const Chain& chain, int f, double a0);
// Whether the particles around the junction stand level with one another in
// row f: no part of a pulse is on them.
bool LevelAroundJunction(const Chain& chain, int f, double a0);
// The first row (of 0..frames) in which the junction has moved by a twentieth
// of a0: the incoming pulse has reached it; -1 before.
int JunctionArrival(const Chain& chain, double a0, int frames);
// The row by which the first echo (from either end) is due back at the
// junction, at the speeds theory gives, for a pulse that arrived there at
// row `arrival`.
int FirstEchoDue(const Prediction& predicted, int arrival);

// Whether a step of a0 is a pulse at all, not the layout's rounding (false
// for a step that is no number).
bool StepStandsOut(const Chain& chain, double a0);

// A0: the step the incoming pulse leaves behind it, the held bar's
// displacement from its place at rest in row 0 (0 with no pulse).
double IncomingStep(const Chain& chain);

// When the incoming pulse's front passed a particle, as the speeds are timed:
// the frame (with its fraction, between rows) at which its displacement first
// reached half the step the pulse leaves there (half of A0 in medium 2, half
// of B1 A0 in medium 1, B1 as measured, else as predicted) and stayed there
// for kMeasureMinFrames frames, in rows 0..frames; negative if it has not.
double FrontFrame(const Chain& chain, int particle, int frames);
// The same with the run measured up to `frames` already (MeasureRun): two
// particles timed in medium 1 measure the run once.
double FrontFrame(const Chain& chain, int particle, int frames, const Measurement& measured);

}  // namespace waves
