#pragma once

#include <optional>

#include "chain.h"
#include "form.h"
#include "run_reach.h"
#include "scene.h"
#include "scene_types.h"
#include "texts.h"
#include "timer_model.h"

namespace waves::ui {

// How far the graph's band reaches, in the chain's length units, for each
// curve. Fixed for a run, so that pulses can be compared by eye.
struct GraphScale {
  double stretch = 1.0;
  double displacement = 1.0;
  double energy = 1.0;  // of a particle with the spring to its left
};

// From the amplitude at the start of a run: the pulse stretches each of its
// springs by d = amplitude × spacing / 9, and shifts the chain behind it by
// 5d. A chain without pulse gets the spacing, so that nothing divides by 0.
GraphScale ScaleForAmplitude(int amplitude, double spacing);

// The scale of a whole run: the amplitude's where every frame of the run
// stays within 0.8 of it, else wide enough that the farthest point the run
// reaches stands at 0.8 (a free end doubles the displacement the pulse
// brings to it), clear of the texts along the band's edges. The run is computed
// ahead once for its media, end and interval, and kept: the chain moves in
// proportion to the amplitude, so another amplitude only scales it.
class RunScale {
 public:
  GraphScale of(const RunSettings& run, int amplitude);
  // The run `chain` makes from a pulse laid out now.
  GraphScale of(const Chain& chain, int amplitude, int timerInterval) {
    return of(NextRunOf(chain, timerInterval), amplitude);
  }

 private:
  std::optional<RunSettings> key_;
  RunReach reach_;  // of a pulse of kReference
};

// The stretch of each spring and the displacement of each particle in frame
// `row` of the history, with the legend, the scales and the junction of the
// media (between particles 17 and 18).
// measuredLevel, if given, is the displacement at the junction that the run
// measured (in the chain's units): marked across the junction. The labels in
// the language of `texts`.
GraphView BuildGraph(const Texts& texts, const Chain& chain, int row, const GraphScale& scale,
                     std::optional<double> measuredLevel = std::nullopt);

// Where the energy is in frame `row`: each particle's energy with the spring
// to its left's (the energy books of the data), from the band's middle up, on
// the run's energy scale. The lower half is left for the energy's read-out.
GraphView BuildEnergyGraph(const Texts& texts, const Chain& chain, int row,
                           const GraphScale& scale);

inline constexpr Rgb kStretchColor{0, 0, 200};
inline constexpr Rgb kEnergyColor{120, 0, 160};
inline constexpr Rgb kDisplacementColor{210, 105, 0};
inline constexpr Rgb kMeasuredColor{0, 130, 0};

}  // namespace waves::ui
