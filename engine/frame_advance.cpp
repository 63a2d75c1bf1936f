#include "frame_advance.h"

#include <algorithm>
#include <cmath>

#include "chain_derivative.h"
#include "pulse.h"
#include "rkf_step.h"
#include "stage_stepper.h"

namespace waves {
namespace {

// A frame is always ten sub-steps of a tenth of the interval. Counting them,
// rather than adding h to t until t reaches the target, keeps every frame the
// same span of model time: ten additions of 0.1 often land just below the
// target, and an eleventh sub-step would make that frame 10 % longer.
constexpr int kSubSteps = 10;

// The timer interval; a timer never runs faster than every millisecond.
int Interval(const ChainWindowPort& window) { return std::max(window.timerInterval(), 1); }

// The stepper is handed the state to advance, steps it, and hands back the
// state after the last step as stateVector and as nextState.
template <class Stepper>
void AdvanceFrameWith(Chain& chain, ChainWindowPort& window, Stepper& stepper) {
  if (!chain.isSetUp()) return;
  const int last = chain.lastParticle;
  // Read once: nothing can change the timer while a frame is computed.
  const int interval = Interval(window);

  const double t = chain.clock;
  const double f = std::floor(t / interval);
  const double target = t + interval;
  if (!(f >= 0.0 && f <= kLastFrame)) {
    // Only reachable if the interval changed in the middle of a run.
    ResetPulse(chain, window);
    return;
  }
  const int row = static_cast<int>(f);
  // The hand goes from where it stood at this frame to where its path has
  // it at the next (the history's last row has no next: it stays).
  if (chain.handHeld) {
    const double from = chain.positionHistory(row, kHeldParticle);
    const double to = row < kLastFrame ? chain.positionHistory(row + 1, kHeldParticle) : from;
    chain.hand = {from, to, t, static_cast<double>(interval)};
  }

  for (int i = 0; i <= 2 * last; ++i) {
    const int p = i / 2;
    chain.stateVector[i] =
        (i % 2 == 0) ? chain.velocityHistory(row, p) : chain.positionHistory(row, p);
  }

  stepper.load(chain.stateVector);
  const double h = interval / 10.0;
  for (int n = 0; n < kSubSteps; ++n) stepper.step(t + n * h, h);
  stepper.finish(t + (kSubSteps - 1) * h, h);
  stepper.store(chain.stateVector, chain.nextState);

  // The frame after the one advanced, as before: the target is a whole number
  // of model time, so this is f + 1 also after the interval changed mid-run.
  const double g = std::floor(target / interval);
  if (g > kLastFrame) {
    // No row for this state: start the history again and show frame 0 next.
    ResetPulse(chain, window);
    return;
  }
  const int next = static_cast<int>(g);
  for (int i = 0; i <= 2 * last; ++i) {
    const int p = i / 2;
    if (i % 2 == 0) {
      chain.velocityHistory(next, p) = chain.stateVector[i];
    } else {
      chain.positionHistory(next, p) = chain.stateVector[i];
    }
  }
  chain.positionHistory(next, last) = chain.rightEndX;
  chain.velocityHistory(next, last) = 0.0;
  chain.clock = chain.clock + interval;
}

// One RkfStep after another, each from the result of the one before.
class PerComponentStepper {
 public:
  explicit PerComponentStepper(const Chain& chain) : chain_(chain) {}
  void load(const StateArray& state) { y_ = state; }
  void step(double t, double h) {
    RkfStep(chain_, t, y_, h, next_, kIntegratedComponents);
    y_ = next_;
  }
  // The held particle where the drive or the hand has it at the frame's end.
  // Within the frame its slots feed nothing: the equations take its own place.
  void finish(double t, double h) {
    if (!chain_.heldMoves()) return;
    for (StateArray* s : {&y_, &next_}) {
      (*s)[2 * kHeldParticle + 1] = HeldPositionAtEnd(chain_, t + h);
      (*s)[2 * kHeldParticle] = HeldVelocityAtEnd(chain_, t + h);
    }
  }
  // Only the integrated slots: slot 121 keeps its contents, as RkfStep leaves it.
  void store(StateArray& state, StateArray& next) const {
    std::copy_n(y_.begin(), kIntegratedComponents, state.begin());
    std::copy_n(next_.begin(), kIntegratedComponents, next.begin());
  }

 private:
  const Chain& chain_;
  StateArray y_{};
  StateArray next_{};
};

class FastStepper {
 public:
  explicit FastStepper(const Chain& chain) : stepper_(chain) {}
  void load(const StateArray& state) { stepper_.load(state); }
  void step(double t, double h) { stepper_.step(t, h); }
  void finish(double t, double h) { stepper_.finish(t, h); }
  // After a step the two arrays agree on every integrated slot; slot 121 is
  // written by neither.
  void store(StateArray& state, StateArray& next) const {
    stepper_.store(state);
    stepper_.store(next);
  }

 private:
  StageStepper stepper_;
};

}  // namespace

void AdvanceFrame(Chain& chain, ChainWindowPort& window) {
  FastStepper stepper(chain);
  AdvanceFrameWith(chain, window, stepper);
}

void AdvanceFramePerComponent(Chain& chain, ChainWindowPort& window) {
  PerComponentStepper stepper(chain);
  AdvanceFrameWith(chain, window, stepper);
}

}  // namespace waves
