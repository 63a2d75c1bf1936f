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
  if (!chain.isSetUp() || !StepStandsOut(chain, a0)) return events;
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
  // (Until the measurement is final the level only ends where the frames do.)
  const int overlap = m.ratios.lastFrame + 1;
  if (m.final && overlap + kMeasureMinFrames <= frames) {
    std::erase_if(events, [&](const WaveEvent& e) { return e.frame >= overlap; });
    events.push_back(
        {WaveEventKind::Overlap, overlap, overlap + kMeasureMinFrames, kJunctionParticle});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const WaveEvent& a, const WaveEvent& b) { return a.frame < b.frame; });
  return events;
}

namespace {

double Stretch(const Chain& chain, int f, int spring) {
  return chain.positionHistory(f, spring + 1) - chain.positionHistory(f, spring) - chain.spacing;
}

// The held bar does not move, whatever its column of the history holds.
double Velocity(const Chain& chain, int f, int particle) {
  return particle == kHeldParticle ? 0.0 : chain.velocityHistory(f, particle);
}

}  // namespace

std::vector<WavePart> DescribeWave(const Chain& chain, int frame) {
  std::vector<WavePart> parts;
  const double a0 = IncomingStep(chain);
  if (!chain.isSetUp() || !StepStandsOut(chain, a0)) return parts;
  frame = std::clamp(frame, 0, kLastFrame);
  // The springs between particles 0..kHeldParticle.
  constexpr int kSprings = kHeldParticle;
  double peak = 0.0;
  for (int i = 0; i < kSprings; ++i) peak = std::max(peak, std::fabs(Stretch(chain, 0, i)));
  // A pulse stands out above a tenth of the start's stretch, and reaches as
  // far as its springs are still a fiftieth of it: its tails carry a part
  // of its step too.
  const double standsOut = 0.1 * peak;
  const double reaches = 0.02 * peak;
  int i = 0;
  while (i < kSprings) {
    if (std::fabs(Stretch(chain, frame, i)) < standsOut) {
      ++i;
      continue;
    }
    int first = i;
    int last = i;
    // Gaps of a spring or two inside a pulse (a hump's two sides) are its own.
    while (last + 1 < kSprings) {
      int next = last + 1;
      while (next < kSprings && next <= last + 3 &&
             std::fabs(Stretch(chain, frame, next)) < standsOut)
        ++next;
      if (next >= kSprings || next > last + 3) break;
      last = next;
    }
    i = last + 1;
    while (first > 0 && std::fabs(Stretch(chain, frame, first - 1)) >= reaches) --first;
    while (last + 1 < kSprings && std::fabs(Stretch(chain, frame, last + 1)) >= reaches) ++last;
    double step = 0.0;
    double flow = 0.0;
    int top = first;
    for (int k = first; k <= last; ++k) {
      const double s = Stretch(chain, frame, k);
      step += s;
      // A pulse running left moves its particles the way its springs are
      // stretched (u_t = c u_x), one running right the other way.
      flow += s * (Velocity(chain, frame, k) + Velocity(chain, frame, k + 1));
      if (std::fabs(s) > std::fabs(Stretch(chain, frame, top))) top = k;
    }
    i = std::max(i, last + 1);
    WavePart part;
    part.movingLeft = frame == 0 || flow >= 0.0;
    part.particle = top;
    part.stretch = step > 0.0;  // the springs across it, taken together
    // The step a part leaves behind it: across it from ahead to behind.
    part.share = (part.movingLeft ? step : -step) / a0;
    // A ripple stands out but leaves no step.
    if (std::fabs(part.share) >= kLeastPart) parts.push_back(part);
  }
  return parts;
}

}  // namespace waves
