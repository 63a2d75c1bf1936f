#include "wave_events.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "measure.h"

namespace waves {
namespace {

// Where the pulse is laid out: the springs between these particles stretched.
constexpr int kPulseFirst = 54;

// A front passing a particle: the first frame in [from, to] in which its
// displacement (a share of A0) has moved from `base` by at least half of
// `change` and stays so for kMeasureMinFrames frames after it (a ripple that
// only touches the level is passed over); none if the frames that would
// show it are not there yet.
std::optional<int> HalfWay(const Chain& chain, int particle, double base, double change, double a0,
                           int from, int to) {
  const auto moved = [&](int f) { return (Share(chain, f, particle, a0) - base) / change >= 0.5; };
  for (int f = std::max(from, 1); f + kMeasureMinFrames <= to; ++f) {
    if (!moved(f)) continue;
    bool holds = true;
    for (int k = 1; k <= kMeasureMinFrames && holds; ++k) holds = moved(f + k);
    if (holds) return f;
  }
  return std::nullopt;
}

// A part of level `level` that has reached a particle near an end, coming
// back over it: its level there moves by half of the part again, back
// towards where it was (inverted) or on beyond it (upright), whichever the
// frames show first.
std::optional<WaveEvent> BackFrom(const Chain& chain, WaveEventKind kind, int particle,
                                  double before, double part, double a0, int from, int to) {
  const std::optional<int> up = HalfWay(chain, particle, before + part, part, a0, from, to);
  const std::optional<int> down = HalfWay(chain, particle, before + part, -part, a0, from, to);
  if (!up && !down) return std::nullopt;
  const bool upright = up && (!down || *up < *down);
  WaveEvent e;
  e.kind = kind;
  e.frame = upright ? *up : *down;
  e.known = e.frame + kMeasureMinFrames;
  e.particle = particle;
  e.share = part;
  e.upright = upright;
  return e;
}

}  // namespace

std::vector<WaveEvent> TellEvents(const Chain& chain, int frames) {
  std::vector<WaveEvent> events;
  const double a0 = IncomingStep(chain);
  if (!chain.isSetUp() || !(std::fabs(a0) > 1e-9 * chain.spacing)) return events;
  frames = std::clamp(frames, 0, kLastFrame);
  events.push_back({WaveEventKind::Start, 0, 0, kPulseFirst, 1.0});

  const std::optional<int> junction = HalfWay(chain, kJunctionParticle, 0.0, 1.0, a0, 0, frames);
  if (!junction) return events;
  events.push_back({WaveEventKind::AtJunction, *junction, *junction + kMeasureMinFrames,
                    kJunctionParticle, 1.0});

  // The split once a level has held at the junction; its sizes as the frames
  // so far give them.
  const Measurement m = MeasureRun(chain, frames);
  if (!m.ratios.measured) {
    if (m.final) {
      events.push_back({WaveEventKind::Overlap, *junction + 1, *junction + kMeasureMinFrames,
                        kJunctionParticle});
    }
    return events;
  }
  int seen = m.ratios.firstFrame + kMeasureMinFrames - 1;
  for (int f = *junction; f < seen; ++f) {
    if (MeasureRun(chain, f).ratios.measured) {
      seen = f;
      break;
    }
  }
  const double transmitted = m.ratios.transmission;
  const double reflected = m.ratios.reflection;
  WaveEvent split{WaveEventKind::Split, seen, seen, kJunctionParticle, transmitted};
  split.reflected = reflected;
  events.push_back(split);

  // Each part to its end and back: the transmitted one over the left
  // medium, the reflected one (if there is one to tell) to the held bar.
  if (const std::optional<int> near =
          HalfWay(chain, kNearLeftEnd, 0.0, transmitted, a0, *junction, frames)) {
    events.push_back({WaveEventKind::NearLeftEnd, *near, std::max(*near + kMeasureMinFrames, seen),
                      kNearLeftEnd, transmitted});
    if (const std::optional<WaveEvent> back =
            BackFrom(chain, WaveEventKind::BackFromLeftEnd, kNearLeftEnd, 0.0, transmitted, a0,
                     *near + kMeasureMinFrames, frames)) {
      events.push_back(*back);
    }
  }
  if (std::fabs(reflected) >= kLeastPart) {
    if (const std::optional<int> near =
            HalfWay(chain, kNearHeldEnd, 1.0, reflected, a0, *junction, frames)) {
      events.push_back({WaveEventKind::NearHeldEnd, *near,
                        std::max(*near + kMeasureMinFrames, seen), kNearHeldEnd, reflected});
      if (const std::optional<WaveEvent> back =
              BackFrom(chain, WaveEventKind::BackFromHeldEnd, kNearHeldEnd, 1.0, reflected, a0,
                       *near + kMeasureMinFrames, frames)) {
        events.push_back(*back);
      }
    }
  }

  // The level at the junction ends where an echo is back: from there on the
  // parts overlap, and nothing after it is told.
  const int overlap = m.ratios.lastFrame + 1;
  if (overlap + kMeasureMinFrames <= frames) {
    std::erase_if(events, [&](const WaveEvent& e) { return e.frame >= overlap; });
    events.push_back(
        {WaveEventKind::Overlap, overlap, overlap + kMeasureMinFrames, kJunctionParticle});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const WaveEvent& a, const WaveEvent& b) { return a.frame < b.frame; });
  return events;
}

}  // namespace waves
