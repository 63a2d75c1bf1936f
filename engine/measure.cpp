#include "measure.h"

#include <algorithm>
#include <cmath>

namespace waves {
namespace {

// A reason, as the windows show it translated: the catalogs take it from here.
const char* Reason(const char* why) { return why; }

// The junction's level must stay inside a band this wide (as a share of A0)
// to count as one level: the lighter medium's particle next to the junction
// rings by about ±2 % of A0 while the level holds.
constexpr double kBand = 0.05;
// Between the two pulses the particles around the junction stand level with
// one another: no part of either pulse is still on them. A hump of the
// junction's displacement that is flat for a few frames while a long pulse is
// still passing is not the level the split leaves.
constexpr int kLevelFrom = kLastOfMedium1 - 2, kLevelTo = kLastOfMedium1 + 3;
constexpr double kSpread = 0.06;
// The incoming pulse has reached the junction once the junction has moved by
// this share of A0 (the smallest transmitted level the scroll bars allow is
// about 0.13 A0).
constexpr double kArrival = 0.05;
// Particles the speeds are timed between: in medium 2 well clear of where
// the pulse is laid out and of the junction; in medium 1 between the junction
// and the left end.
constexpr int kFrom2 = 48, kTo2 = 24;
constexpr int kFrom1 = 15, kTo1 = 5;

double RestPlace(const Chain& chain, int particle) { return (particle + 1) * chain.spacing; }

// The frame (with its fraction) at which a particle's displacement first
// reaches `level` (a share of a0, positive), if it then stays there for
// kMeasureMinFrames frames; negative when there is no such crossing.
double Crossing(const Chain& chain, int particle, double level, double a0, int from, int to) {
  for (int f = std::max(from, 1); f <= to; ++f) {
    const double now = Share(chain, f, particle, a0);
    if (now < level) continue;
    if (f + kMeasureMinFrames > to) return -1.0;
    for (int k = 1; k <= kMeasureMinFrames; ++k) {
      if (Share(chain, f + k, particle, a0) < level) return -1.0;
    }
    const double before = Share(chain, f - 1, particle, a0);
    return (f - 1) + (level - before) / (now - before);
  }
  return -1.0;
}

// The longest stretch of frames in [first, last] over which the particles
// around the junction stand level and the junction's level stays inside the
// band; the earliest of equally long ones.
struct Stretch {
  int first = 0;
  int last = -1;
  int length() const { return last - first + 1; }
};

Stretch LongestLevel(const Chain& chain, double a0, int first, int last) {
  Stretch best;
  for (int s = first; s <= last; ++s) {
    if (!LevelAroundJunction(chain, s, a0)) continue;
    double low = JunctionShare(chain, s, a0);
    double high = low;
    int e = s;
    while (e + 1 <= last) {
      const double next = JunctionShare(chain, e + 1, a0);
      if (std::max(high, next) - std::min(low, next) > kBand) break;
      if (!LevelAroundJunction(chain, e + 1, a0)) break;
      low = std::min(low, next);
      high = std::max(high, next);
      ++e;
    }
    if (e - s + 1 > best.length()) best = {s, e};
    if (e == last) break;  // no later start can hold longer
  }
  return best;
}

// The stretch of largest size, with its sign, among springs [from, to] of
// row f.
double LargestStretch(const Chain& chain, int f, int from, int to) {
  double largest = 0.0;
  for (int k = from; k <= to; ++k) {
    const double s = SpringStretch(chain, f, k);
    if (std::fabs(s) > std::fabs(largest)) largest = s;
  }
  return largest;
}

// Each part's stretch, read where that part alone is: the reflected part
// runs right from the junction at medium 2's speed, the transmitted part left
// at medium 1's, each `width` springs long (the pulse's, drawn out or
// pressed together by the ratio of the speeds in medium 1). The ripples the
// sharp pulse trails, slower than it, stay behind near the junction. Each is
// read at the last frames before its front reaches its end (where its own
// echo would double or flatten it) and the first echo is back, as the
// largest of four frames, since the springs sample a moving bump; over the
// incoming pulse's largest as it reached the junction.
void MeasureStretch(const Chain& chain, const Prediction& p, int arrival, int echo,
                    MeasuredRatios& r) {
  constexpr int kJunctionSpring = kLastOfMedium1 + 1;
  const int kWidth = std::clamp(chain.pulseWidth, 1, kWidestPulse);
  const double incoming = LargestStretch(chain, arrival, kJunctionSpring + 1, kHeldParticle - 1);
  if (!(std::fabs(incoming) > 0.0)) return;
  const double widthIn1 = kWidth * p.speed1 / p.speed2;
  const auto part = [&](double speed, double width, int step, int endSpring) {
    // The frame its front reaches two springs short of the end.
    const double travel = std::fabs(endSpring - kJunctionSpring) - 2.0;
    const int last = std::min(echo, arrival + static_cast<int>(travel / speed));
    double largest = 0.0;
    for (int f = std::max(arrival, last - 3); f <= last; ++f) {
      const double front = kJunctionSpring + step * (f - arrival) * speed;
      const double back = front - step * (width + 3.0);
      const int from =
          std::clamp(static_cast<int>(std::floor(std::min(front, back))) - 2, 0, kHeldParticle);
      const int to =
          std::clamp(static_cast<int>(std::ceil(std::max(front, back))) + 2, 0, kHeldParticle);
      const int lo = step > 0 ? std::max(from, kJunctionSpring + 1) : from;
      const int hi = step > 0 ? to : std::min(to, kJunctionSpring - 1);
      const double s = lo <= hi ? LargestStretch(chain, f, lo, hi) : 0.0;
      if (std::fabs(s) > std::fabs(largest)) largest = s;
    }
    return largest / incoming;
  };
  r.stretchReflection = part(p.speed2, kWidth, +1, kHeldParticle);
  r.stretchTransmission = part(p.speed1, widthIn1, -1, 0);
}

MeasuredRatios NotMeasured(std::string why) {
  MeasuredRatios ratios;
  ratios.why = std::move(why);
  return ratios;
}

}  // namespace

double SpringStretch(const Chain& chain, int f, int spring) {
  const double left = spring == 0 ? 0.0 : chain.positionHistory(f, spring - 1);
  return chain.positionHistory(f, spring) - left - chain.spacing;
}

Prediction Predict(float c1, float c2) {
  Prediction p;
  p.speed1 = std::sqrt(static_cast<double>(c1));
  p.speed2 = std::sqrt(static_cast<double>(c2));
  p.reflection = (p.speed1 - p.speed2) / (p.speed2 + p.speed1);
  p.transmission = p.reflection + 1.0;
  p.stretchReflection = -p.reflection;
  p.stretchTransmission = p.speed1 > 0.0 ? p.transmission * p.speed2 / p.speed1 : 0.0;
  return p;
}

namespace {

// The front's speed in each medium: the frames its half-height takes between
// two particles of the medium (in the second medium the incoming step's half,
// in the first the transmitted level's).
MeasuredSpeeds MeasureSpeeds(const Chain& chain, double a0, double transmission, int frames) {
  MeasuredSpeeds speeds;
  const double from2 = Crossing(chain, kFrom2, 0.5, a0, 0, frames);
  const double to2 = Crossing(chain, kTo2, 0.5, a0, 0, frames);
  const double half1 = transmission / 2.0;
  const double from1 = Crossing(chain, kFrom1, half1, a0, 0, frames);
  const double to1 = Crossing(chain, kTo1, half1, a0, 0, frames);
  if (from2 < 0.0 || to2 <= from2 || from1 < 0.0 || to1 <= from1) {
    speeds.why = Reason("the pulse's front does not pass clearly through both media");
    return speeds;
  }
  speeds.measured = true;
  speeds.speed2 = (kFrom2 - kTo2) / (to2 - from2);
  speeds.speed1 = (kFrom1 - kTo1) / (to1 - from1);
  return speeds;
}

}  // namespace

Measurement MeasureRun(const Chain& chain, int frames) {
  Measurement m;
  m.predicted = Predict(chain.c1Eq, chain.c2Eq);
  frames = std::clamp(frames, 0, kLastFrame);
  const bool runEnded = frames == kLastFrame;
  const auto notMeasured = [&](std::string why) {
    m.ratios = NotMeasured(why);
    m.speeds.why = std::move(why);
  };

  if (!chain.isSetUp() || !(chain.c1Eq > 0.0F) || !(chain.c2Eq > 0.0F)) {
    notMeasured("no run");
    m.final = true;
    return m;
  }
  const double a0 = chain.positionHistory(0, kHeldParticle) - RestPlace(chain, kHeldParticle);
  if (!StepStandsOut(chain, a0)) {
    notMeasured("no pulse: the amplitude is 0");
    m.final = true;
    return m;
  }

  const int arrival = JunctionArrival(chain, a0, frames);
  if (arrival < 0) {
    notMeasured("the pulse has not reached the junction yet");
    m.final = runEnded;
    return m;
  }
  const int echo = FirstEchoDue(m.predicted, arrival);
  const int last = std::min(echo, frames);
  m.final = frames >= echo || runEnded;

  const Stretch level = LongestLevel(chain, a0, arrival, last);
  if (level.length() < kMeasureMinFrames) {
    static_assert(kMeasureMinFrames == 8, "the reason says how many frames");
    notMeasured("no level at the junction lasts 8 frames before the first echo");
    return m;
  }
  double sum = 0.0;
  for (int f = level.first; f <= level.last; ++f) sum += JunctionShare(chain, f, a0);
  MeasuredRatios& r = m.ratios;
  r.measured = true;
  r.transmission = sum / level.length();
  r.reflection = r.transmission - 1.0;
  r.level = r.transmission * a0;
  r.firstFrame = level.first;
  r.lastFrame = level.last;
  MeasureStretch(chain, m.predicted, arrival, echo, r);

  m.speeds = MeasureSpeeds(chain, a0, r.transmission, frames);
  return m;
}

}  // namespace waves

namespace waves {

double JunctionShare(const Chain& chain, int f, double a0) {
  return (Share(chain, f, kLastOfMedium1, a0) + Share(chain, f, kLastOfMedium1 + 1, a0)) / 2.0;
}

bool LevelAroundJunction(const Chain& chain, int f, double a0) {
  double low = Share(chain, f, kLevelFrom, a0);
  double high = low;
  for (int p = kLevelFrom + 1; p <= kLevelTo; ++p) {
    low = std::min(low, Share(chain, f, p, a0));
    high = std::max(high, Share(chain, f, p, a0));
  }
  return high - low <= kSpread;
}

int JunctionArrival(const Chain& chain, double a0, int frames) {
  for (int f = 0; f <= frames; ++f) {
    if (JunctionShare(chain, f, a0) >= kArrival) return f;
  }
  return -1;
}

int FirstEchoDue(const Prediction& predicted, int arrival) {
  // The front of the transmitted pulse to the left end and back, or the
  // front of the reflected one to the held bar and back, whichever is sooner.
  const double back1 = 2.0 * (kLastOfMedium1 + 1) / predicted.speed1;
  const double back2 = 2.0 * (kHeldParticle - kLastOfMedium1 - 1) / predicted.speed2;
  return arrival + static_cast<int>(std::min(back1, back2));
}

double DisplacementFromRest(const Chain& chain, int f, int particle) {
  return chain.positionHistory(f, particle) - RestPlace(chain, particle);
}

double Share(const Chain& chain, int f, int particle, double a0) {
  return DisplacementFromRest(chain, f, particle) / a0;
}

bool StepStandsOut(const Chain& chain, double a0) { return std::fabs(a0) > 1e-9 * chain.spacing; }

double IncomingStep(const Chain& chain) {
  if (!chain.isSetUp()) return 0.0;
  return chain.positionHistory(0, kHeldParticle) - RestPlace(chain, kHeldParticle);
}

double FrontFrame(const Chain& chain, int particle, int frames) {
  frames = std::clamp(frames, 0, kLastFrame);
  return FrontFrame(chain, particle, frames,
                    particle <= kLastOfMedium1 ? MeasureRun(chain, frames) : Measurement{});
}

double FrontFrame(const Chain& chain, int particle, int frames, const Measurement& measured) {
  const double a0 = IncomingStep(chain);
  if (particle < 0 || particle >= kHeldParticle || !StepStandsOut(chain, a0)) {
    return -1.0;
  }
  frames = std::clamp(frames, 0, kLastFrame);
  double level = 0.5;
  if (particle <= kLastOfMedium1) {
    const MeasuredRatios& r = measured.ratios;
    level = (r.measured ? r.transmission : measured.predicted.transmission) / 2.0;
  }
  return Crossing(chain, particle, level, a0, 0, frames);
}

}  // namespace waves
