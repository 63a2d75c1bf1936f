#pragma once

#include "chain.h"

namespace waves {

// The frame advance's fast path: the same Fehlberg step as RkfStep, with every
// stage evaluated for all components in one pass over velocities and positions
// held in separate lanes. Each value is computed with the operations and in
// the order of the per-component definition, so results are bit-identical.
class StageStepper {
 public:
  // Velocities in [0, 64), positions in [64, 128). The slots past the 121
  // integrated components stay 0 through every stage: among them the position
  // of particle 60, which the stages must read as 0.
  static constexpr int kLaneWidth = 64;
  static constexpr int kLaneSlots = 2 * kLaneWidth;
  struct alignas(64) Lanes {
    double d[kLaneSlots];
  };

  // Takes the coefficients, spacing and end condition in force now; they hold
  // for the steps of one frame, since no event is handled during a frame.
  explicit StageStepper(const Chain& chain);

  void load(const StateArray& state);
  // One step of h from model time t (the time a drive needs).
  void step(double t, double h);
  // After the frame's last step (from t): a driven particle 59 where the
  // drive has it, at t + h.
  void finish(double t, double h);
  // Writes the integrated components back in the interleaved layout.
  void store(StateArray& state) const;

 private:
  struct Stages {
    Lanes k1, k2, k3, k4, k5, w;
  };

  const Chain& chain_;
  Lanes y_{};
  Stages stages_{};
  alignas(64) double coefficient_[kLaneWidth]{};
  double spacing_ = 0.0;
  bool fixedEnd_ = true;
};

}  // namespace waves
