#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace waves {

// The chain always has 61 particles once the simulation is entered; the
// tables and state arrays are sized for exactly that.
inline constexpr int kParticleCount = 61;
inline constexpr std::int16_t kLastParticle = kParticleCount - 1;
inline constexpr int kFrameCount = 3501;
inline constexpr int kLastFrame = kFrameCount - 1;
// Slots 0..121: velocity in 2k, position in 2k + 1.
inline constexpr int kStateSlots = 2 * kParticleCount;
// Slots 0..120 are integrated; slot 121 (the held end) is not.
inline constexpr std::int16_t kIntegratedComponents = 2 * kLastParticle + 1;

// Where the two media meet: particles 0..17 move with c1, 18..59 with c2.
inline constexpr int kLastOfMedium1 = 17;
// The velocity of the last particle of medium 1 is the last component that
// takes c1; the equations pick the medium by component index.
inline constexpr int kFirstMedium2Component = 2 * kLastOfMedium1 + 1;
// Particle 59, the last bar, is held in place for the whole run.
inline constexpr int kHeldParticle = kLastParticle - 1;
inline constexpr int kDesignPulseWidth = 5;
inline constexpr int kWidestPulse = 20;

using StateArray = std::array<double, kStateSlots>;

// One frame per row, the 61 values of a frame side by side. Allocated once
// and never resized; every element starts at 0. The zeros come from the
// system's fresh pages, which cost nothing until a run writes them: the
// program starts without clearing 3.4 MB first.
class HistoryTable {
 public:
  HistoryTable()
      : cells_(static_cast<double*>(std::calloc(kFrameCount * kParticleCount, sizeof(double)))) {
    if (!cells_) {
#if defined(__cpp_exceptions)
      throw std::bad_alloc();
#else
      std::abort();  // a build without exceptions (the browser's) ends here
#endif
    }
  }

  double& operator()(int frame, int particle) { return cells_[index(frame, particle)]; }
  double operator()(int frame, int particle) const { return cells_[index(frame, particle)]; }
  const double* row(int frame) const { return &cells_[index(frame, 0)]; }

 private:
  static std::size_t index(int frame, int particle) {
    return static_cast<std::size_t>(frame) * kParticleCount + static_cast<std::size_t>(particle);
  }
  struct Free {
    void operator()(double* cells) const { std::free(cells); }
  };
  std::unique_ptr<double[], Free> cells_;
};

// The state the engine and the simulation window share. The program makes one;
// tests make as many as they need.
struct Chain {
  std::int16_t lastParticle = 0;  // set to 60 when the simulation is entered
  double spacing = 0.0;
  float c1 = 0.0F;
  float c2 = 0.0F;
  float c1Eq = 0.0F;
  float c2Eq = 0.0F;
  std::int32_t clock = 0;
  double rightEndX = 0.0;
  // Kept in step with the "FIXED END" / "FREE END" option buttons.
  bool fixedEnd = true;
  // A waves' run besides the pulse's: the held particle 59 driven about its
  // place as driveAmplitude × sin(2π × driveFrequency × t / 60), t in frames
  // of model time (60 to a second), none while driveAmplitude is 0; friction
  // on every moving particle, damping times its velocity (per frame); and,
  // with a free end, an open one: a damper at particle 0 as strong as the
  // left medium's impedance (√c1 per unit mass), which takes a long wave out
  // of the chain as a longer chain would. A chain with none of them advances
  // exactly as the design's.
  // The springs the initial pulse stretches, ending at the held particle:
  // the design's 5 (particles 55..59 displaced), 1 to 20. A pulse of another
  // width has the same A0, each of its springs stretched A0 / width.
  int pulseWidth = kDesignPulseWidth;
  double driveAmplitude = 0.0;
  double driveFrequency = 0.0;
  double damping = 0.0;
  bool openEnd = false;
  // Or the student's hand holds particle 59: at the end of each frame it
  // stands where column 59 of positionHistory has it for that frame (the
  // hand's path is the history's), and within the frame it goes in a
  // straight line from where it stood. The frame advance sets `hand` to the
  // frame it computes.
  bool handHeld = false;
  struct HandStretch {
    double from = 0.0, to = 0.0;  // particle 59's place at the frame's start and end
    double start = 0.0;           // the frame's start in model time
    double span = 1.0;            // its length
  };
  HandStretch hand;
  bool plain() const {
    return driveAmplitude == 0.0 && damping == 0.0 && !openEnd && !handHeld;
  }
  // Whether particle 59 moves (driven or in the hand) or stays where laid out.
  bool heldMoves() const { return handHeld || driveAmplitude != 0.0; }
  HistoryTable positionHistory;
  HistoryTable velocityHistory;
  StateArray stateVector{};
  StateArray nextState{};

  // The engine's procedures only run on a chain that has been set up with
  // its 61 particles; before that there is nothing to lay out or advance.
  bool isSetUp() const { return lastParticle == kLastParticle; }
};

// A scroll value as a coefficient: the value divided by 100 in single precision.
inline float CoefficientFromScroll(int value) { return static_cast<float>(value) / 100.0F; }

// Rest length of the springs, from the two media coefficients. Depends only
// on their ratio and stays below 950 / 60.
inline double SpacingFormula(float c1, float c2) {
  const double a = c1;
  const double b = c2;
  const double q = 950.0 / ((1.0 + b / a) * 30.0);
  return ((b * q) / a) / 2.0;
}

}  // namespace waves
