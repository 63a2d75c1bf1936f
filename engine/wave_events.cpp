#include "wave_events.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "measure.h"

namespace waves {
namespace {

// Where the pulse is laid out: the springs from this particle up to the held
// one stretched (54 for the design's five).
int PulseFirst(const Chain& chain) {
  return kHeldParticle - std::clamp(chain.pulseWidth, 1, kWidestPulse);
}
// The least part of A0 told as a pulse where the wave is.
constexpr double kLeastWavePart = 0.1;
// Once the parts have come apart, the junction stands at the split's level
// within this share of A0 (the lighter medium's particle next to it rings
// by about 2 %, a long pulse's tail drifts it by up to 4 %); further out for
// three frames running, something has come back to it.
constexpr double kEchoBand = 0.05;
// The junction's level may move this much over the three frames that show
// the split.
constexpr double kSplitBand = 0.05;

// The first frame in [from, to - kConfirmFrames] from which `holds` is true
// for kConfirmFrames + 1 frames running.
template <class Holds>
std::optional<int> FirstHolding(int from, int to, const Holds& holds) {
  for (int f = std::max(from, 1); f + kConfirmFrames <= to; ++f) {
    bool all = true;
    for (int k = 0; k <= kConfirmFrames && all; ++k) all = holds(f + k);
    if (all) return f;
  }
  return std::nullopt;
}

// A front passing a particle: its displacement (a share of A0) has moved
// from `base` by at least half of `change`, and stays so.
std::optional<int> HalfWay(const Chain& chain, int particle, double base, double change, double a0,
                           int from, int to) {
  return FirstHolding(
      from, to, [&](int f) { return (Share(chain, f, particle, a0) - base) / change >= 0.5; });
}

WaveEvent At(WaveEventKind kind, int frame, int particle, double share) {
  WaveEvent e;
  e.kind = kind;
  e.frame = frame;
  e.known = frame + kConfirmFrames;
  e.particle = particle;
  e.share = share;
  return e;
}

// A part of level `part` that has reached a particle near an end, coming
// back over it: its level there moves by half of the part again, back
// towards where it was (inverted) or on beyond it (upright), whichever the
// frames show first; not before `after`, the frame the part was told there.
std::optional<WaveEvent> BackFrom(const Chain& chain, WaveEventKind kind, int particle,
                                  double before, double part, double a0, int from, int to,
                                  int after) {
  const std::optional<int> up = HalfWay(chain, particle, before + part, part, a0, from, to);
  const std::optional<int> down = HalfWay(chain, particle, before + part, -part, a0, from, to);
  if (!up && !down) return std::nullopt;
  const bool upright = up && (!down || *up < *down);
  WaveEvent e = At(kind, std::max(upright ? *up : *down, after), particle, part);
  e.upright = upright;
  return e;
}

// The parts have come apart: the particles around the junction stand level
// and the junction's own level holds, three frames running, the last of them
// before an echo can be back. Rows from..to.
std::optional<int> SplitFrame(const Chain& chain, double a0, int from, int to) {
  for (int f = std::max(from, 1); f + kConfirmFrames <= to; ++f) {
    double low = JunctionShare(chain, f, a0);
    double high = low;
    bool level = true;
    for (int k = 0; k <= kConfirmFrames && level; ++k) {
      const double j = JunctionShare(chain, f + k, a0);
      low = std::min(low, j);
      high = std::max(high, j);
      level = LevelAroundJunction(chain, f + k, a0) && high - low <= kSplitBand;
    }
    if (level) return f;
  }
  return std::nullopt;
}

// The junction's level over the split's three frames.
double SplitLevel(const Chain& chain, double a0, int split) {
  double sum = 0.0;
  for (int k = 0; k <= kConfirmFrames; ++k) sum += JunctionShare(chain, split + k, a0);
  return sum / (kConfirmFrames + 1);
}

void TellEnds(const Chain& chain, double a0, const WaveEvent& split, int frames,
              std::vector<WaveEvent>& events) {
  const double transmitted = split.share;
  const double reflected = split.reflected;
  // Each part to its end and back: the transmitted one over the left
  // medium, the reflected one (if there is one to tell) to the held bar.
  // A front may reach a particle near an end before the tail has left the
  // junction: it is told with the split, not before it.
  if (const std::optional<int> near =
          HalfWay(chain, kNearLeftEnd, 0.0, transmitted, a0, events[1].frame, frames)) {
    const WaveEvent e =
        At(WaveEventKind::NearLeftEnd, std::max(*near, split.frame), kNearLeftEnd, transmitted);
    events.push_back(e);
    if (const std::optional<WaveEvent> back =
            BackFrom(chain, WaveEventKind::BackFromLeftEnd, kNearLeftEnd, 0.0, transmitted, a0,
                     *near + kConfirmFrames + 1, frames, e.frame)) {
      events.push_back(*back);
    }
  }
  if (std::fabs(reflected) < kLeastPart) return;
  if (const std::optional<int> near =
          HalfWay(chain, kNearHeldEnd, 1.0, reflected, a0, split.frame, frames)) {
    const WaveEvent e = At(WaveEventKind::NearHeldEnd, *near, kNearHeldEnd, reflected);
    events.push_back(e);
    if (const std::optional<WaveEvent> back =
            BackFrom(chain, WaveEventKind::BackFromHeldEnd, kNearHeldEnd, 1.0, reflected, a0,
                     *near + kConfirmFrames + 1, frames, e.frame)) {
      events.push_back(*back);
    }
  }
}

}  // namespace

std::vector<WaveEvent> TellEvents(const Chain& chain, int frames) {
  std::vector<WaveEvent> events;
  const double a0 = IncomingStep(chain);
  if (!chain.isSetUp() || !StepStandsOut(chain, a0)) return events;
  frames = std::clamp(frames, 0, kLastFrame);
  WaveEvent start = At(WaveEventKind::Start, 0, PulseFirst(chain), 1.0);
  start.known = 0;
  events.push_back(start);

  const Prediction theory = Predict(chain.c1Eq, chain.c2Eq);
  const std::optional<int> junction =
      HalfWay(chain, kJunctionParticle, 0.0, theory.transmission, a0, 0, frames);
  if (!junction) return events;
  events.push_back(At(WaveEventKind::AtJunction, *junction, kJunctionParticle, 1.0));

  int arrival = JunctionArrival(chain, a0, *junction);
  if (arrival < 0) arrival = *junction;
  const int echoDue = FirstEchoDue(theory, arrival);
  const std::optional<int> split =
      SplitFrame(chain, a0, *junction + 1, std::min(frames, echoDue - 1));
  if (!split) {
    // An echo is due back before the parts have come apart: they overlap
    // from the start, and what they are cannot be told.
    const int overlapFrame = std::max(echoDue, *junction + 1);
    if (overlapFrame + kConfirmFrames <= frames) {
      WaveEvent overlap = At(WaveEventKind::Overlap, overlapFrame, kJunctionParticle, 0.0);
      overlap.apart = false;
      events.push_back(overlap);
    }
    return events;
  }
  const double level = SplitLevel(chain, a0, *split);
  WaveEvent told = At(WaveEventKind::Split, *split, kJunctionParticle, level);
  told.reflected = level - 1.0;
  events.push_back(told);
  TellEnds(chain, a0, told, frames, events);

  // The junction leaves the split's level where an echo is back: from there
  // on the parts overlap, and nothing after it is told.
  const std::optional<int> echo = FirstHolding(*split + kConfirmFrames + 1, frames, [&](int f) {
    return std::fabs(JunctionShare(chain, f, a0) - level) > kEchoBand;
  });
  if (echo) {
    std::erase_if(events, [&](const WaveEvent& e) { return e.frame >= *echo; });
    events.push_back(At(WaveEventKind::Overlap, *echo, kJunctionParticle, 0.0));
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const WaveEvent& a, const WaveEvent& b) { return a.frame < b.frame; });
  return events;
}

namespace {

// Here spring i is the one from particle i to particle i + 1: the moving
// chain's springs, without the fixed end's wall.
double Stretch(const Chain& chain, int f, int spring) {
  return SpringStretch(chain, f, spring + 1);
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
  // far as its springs are still a fiftieth of it, stretched the same way
  // and in the same medium. Its tails, and the ripples' smaller lobes around
  // it, carry a part of its step too: the springs between two pulses are
  // shared out at the middle, and the junction parts the two media.
  const double standsOut = 0.1 * peak;
  const double reaches = 0.02 * peak;
  // The junction's spring, 17-18, is the right medium's.
  const auto medium = [](int spring) { return spring > kLastOfMedium1 - 1 ? 2 : 1; };
  const auto s = [&](int spring) { return Stretch(chain, frame, spring); };
  const auto joins = [&](int from, int to) {
    return medium(from) == medium(to) && std::fabs(s(to)) >= reaches &&
           (s(to) > 0.0) == (s(from) > 0.0);
  };
  struct Core {
    int first, last;
  };
  std::vector<Core> cores;
  for (int i = 0; i < kSprings;) {
    if (std::fabs(s(i)) < standsOut) {
      ++i;
      continue;
    }
    Core core{i, i};
    while (core.first > 0 && joins(core.first, core.first - 1)) --core.first;
    while (core.last + 1 < kSprings && joins(core.last, core.last + 1)) ++core.last;
    double step = 0.0;
    for (int k = core.first; k <= core.last; ++k) step += s(k);
    if (std::fabs(step / a0) >= kLeastWavePart) cores.push_back(core);
    i = core.last + 1;
  }
  // The springs of each part told, from its first to its last.
  std::vector<Core> regions;
  for (std::size_t c = 0; c < cores.size(); ++c) {
    // The region: out from the core in its medium, to the middle of the gap
    // to the next pulse, or to where the springs stand still.
    const Core& core = cores[c];
    int first = core.first;
    const int leftLimit = c > 0 ? (cores[c - 1].last + core.first) / 2 + 1 : 0;
    while (first > leftLimit && medium(first - 1) == medium(core.first) &&
           std::fabs(s(first - 1)) >= reaches)
      --first;
    int last = core.last;
    const int rightLimit =
        c + 1 < cores.size() ? (core.last + cores[c + 1].first) / 2 : kSprings - 1;
    while (last < rightLimit && medium(last + 1) == medium(core.last) &&
           std::fabs(s(last + 1)) >= reaches)
      ++last;
    double step = 0.0;
    double flow = 0.0;
    int top = core.first;
    for (int k = first; k <= last; ++k) {
      step += s(k);
      // A pulse running left moves its particles the way its springs are
      // stretched (u_t = c u_x), one running right the other way.
      flow += s(k) * (Velocity(chain, frame, k) + Velocity(chain, frame, k + 1));
      if (k >= core.first && k <= core.last && std::fabs(s(k)) > std::fabs(s(top))) top = k;
    }
    WavePart part;
    part.movingLeft = frame == 0 || flow >= 0.0;
    part.particle = top;
    part.stretch = s(top) > 0.0;
    part.share = std::fabs(step / a0);
    // One part with the one before: the same kind, the same way, in the same
    // medium, nothing standing out the other way between them.
    if (!parts.empty()) {
      WavePart& before = parts.back();
      const Core& was = regions.back();
      bool apart = before.stretch != part.stretch || before.movingLeft != part.movingLeft ||
                   medium(was.last) != medium(first);
      for (int k = was.last + 1; k < first && !apart; ++k) {
        apart = std::fabs(s(k)) >= standsOut && (s(k) > 0.0) != part.stretch;
      }
      if (!apart) {
        if (std::fabs(s(top)) > std::fabs(s(before.particle))) before.particle = top;
        before.share += part.share;
        regions.back().last = last;
        continue;
      }
    }
    parts.push_back(part);
    regions.push_back({first, last});
  }
  // A part is in an end while its largest spring is within half a pulse's
  // width of it: the starting pulse's springs that stand out, as many in the
  // right medium, fewer in a slower left one (the width goes as the speed).
  int width = 0;
  for (int i = 0; i < kSprings; ++i) width += std::fabs(Stretch(chain, 0, i)) >= standsOut;
  const double ratio = std::sqrt(static_cast<double>(chain.c1Eq) / chain.c2Eq);
  const int nearLeft = std::max(1, static_cast<int>(width * ratio / 2.0));
  const int nearRight = std::max(1, width / 2);
  for (std::size_t c = 0; c < parts.size(); ++c) {
    WavePart& part = parts[c];
    if (regions[c].first == 0 && part.particle <= nearLeft) part.end = -1;
    if (regions[c].last == kSprings - 1 && part.particle >= kSprings - 1 - nearRight &&
        !part.movingLeft) {
      part.end = 1;
    }
  }
  // A free end turning a pulse back moves while its springs relax: the step
  // is the end's for a moment, and few springs stand out. Until the part has
  // turned (running right from the end), the end moving fastest of all the
  // particles is the pulse at the end, with what of it is still arriving.
  if (!chain.fixedEnd && frame > 0 &&
      (parts.empty() || (parts.front().end != -1 && parts.front().movingLeft))) {
    double fastest = 0.0;
    for (int k = 1; k < kHeldParticle; ++k) {
      fastest = std::max(fastest, std::fabs(Velocity(chain, frame, k)));
    }
    const double end = std::fabs(Velocity(chain, frame, 0));
    if (end >= fastest && end >= 0.1 * std::sqrt(static_cast<double>(chain.c1Eq)) * peak) {
      WavePart part;
      part.end = -1;
      if (!parts.empty() && regions.front().first == 0) {
        parts.front() = part;
      } else {
        parts.insert(parts.begin(), part);
      }
    }
  }
  return parts;
}

}  // namespace waves
