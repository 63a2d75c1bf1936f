#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chain.h"
#include "scene_types.h"
#include "texts.h"

namespace waves::ui {

// The class's sensors: at most two probes, each on a particle. A click on a
// bar puts a probe there, a click on a probed bar takes it away, a third
// probe moves the older one.
class ProbeSet {
 public:
  static constexpr int kMost = 2;
  // The particles a probe can stand on: every one that moves (0..58).
  static constexpr int kLastProbed = kHeldParticle - 1;

  void clicked(int particle);
  // Moves a probe (0: the older) by some particles, within 0..58, not onto
  // the other probe.
  void move(int probe, int by);
  // As a lesson gives them; what it could not take is left out.
  void set(const std::vector<int>& particles);
  const std::vector<int>& particles() const { return particles_; }

 private:
  std::vector<int> particles_;  // the older first
};

// A probe's reading: the particle's displacement from its place at rest in
// frames 0..last, as chain-trace's positions give it.
std::vector<double> ProbeSeries(const Chain& chain, int particle, int last);

// "particle 30: 21.87 = 0.58 A0": the displacement in a frame, and as a
// share of the incoming pulse's step.
std::string ProbeText(const Texts& texts, const Chain& chain, int particle, int frame);

// What two probes time of the incoming pulse's front, once it has passed
// both (up to `frame`): "front: frame 61.3 at particle 48, 104.7 at particle
// 24: 0.55 particles per frame (predicted 0.548)"; on different sides of the
// junction, or not yet past both, why not.
std::string FrontText(const Texts& texts, const Chain& chain, const std::vector<int>& probes,
                      int frame);

// The probes' colours, the older's first: their marks, curves and names;
// apart from the media's red, green and black and the graph's blue and orange.
inline constexpr Rgb kProbeColors[] = {{140, 0, 170}, {0, 130, 130}};

// The frames the time graph spans: the first of 200, 500, 1000, 2000 and the
// whole history that holds the frames reached, so that a pulse's passing
// fills the graph early in a run and the whole run fits later.
int ProbeGraphSpan(int reached);

// The time graph in `place` (logical pixels): each probe's displacement from
// rest against the frame, frames 0..reached (none if reached < 0), on a scale
// whose band edge is `edge` (chain units); the predicted levels A0 and B1·A0
// dashed, a cursor at the frame shown while stepping, the probes' names and
// the axes' figures in the language of `texts`.
PlotView BuildProbeGraph(const Texts& texts, const Chain& chain, const std::vector<int>& probes,
                         int reached, std::optional<int> cursor, double edge, PixelRect place);

}  // namespace waves::ui
