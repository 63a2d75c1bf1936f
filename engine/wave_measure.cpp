#include "wave_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace waves {
namespace {

// Frames in a second of model time.
constexpr double kFramesPerSecond = 60.0;
constexpr int kMoving = kHeldParticle;  // particles 0..58 move
// The zero crossings a frame must show to be measured: a whole wavelength.
constexpr int kCrossings = 3;

double OmegaOf(double hertz) { return 2.0 * std::numbers::pi * hertz / kFramesPerSecond; }
double HertzOf(double omega) { return omega * kFramesPerSecond / (2.0 * std::numbers::pi); }

// Each moving particle's coefficient, as the equations pick it.
double CoefficientOf(const Chain& chain, int p) {
  return p <= kLastOfMedium1 ? chain.c1Eq : chain.c2Eq;
}

// ü = −S·v with v = u/√c: S is symmetric and tridiagonal, its eigenvalues
// the modes' ω². Diagonal c·2 (c at a free first particle, which has one
// spring), off the diagonal −√(c·c') between neighbours.
struct Tridiagonal {
  double diagonal[kMoving];
  double off[kMoving];  // off[p] between p and p + 1
};

Tridiagonal ModeMatrix(const Chain& chain) {
  Tridiagonal s{};
  for (int p = 0; p < kMoving; ++p) {
    const double c = CoefficientOf(chain, p);
    s.diagonal[p] = (p == 0 && !chain.fixedEnd) ? c : 2.0 * c;
    if (p + 1 < kMoving) s.off[p] = -std::sqrt(c * CoefficientOf(chain, p + 1));
  }
  return s;
}

// How many of S's eigenvalues lie below x (Sturm's count of negative pivots).
int EigenvaluesBelow(const Tridiagonal& s, double x) {
  int count = 0;
  double d = 1.0;
  for (int p = 0; p < kMoving; ++p) {
    const double b2 = p == 0 ? 0.0 : s.off[p - 1] * s.off[p - 1];
    d = s.diagonal[p] - x - (p == 0 ? 0.0 : b2 / d);
    if (d == 0.0) d = -1e-300;
    if (d < 0.0) ++count;
  }
  return count;
}

// The displacement of each particle in the mode of ω², from u(0) = 1 on.
std::vector<double> ModeShape(const Chain& chain, double omega2) {
  std::vector<double> u(kMoving + 1, 0.0);
  u[0] = 1.0;
  const double c0 = CoefficientOf(chain, 0);
  u[1] = ((chain.fixedEnd ? 2.0 : 1.0) - omega2 / c0) * u[0];
  for (int p = 1; p < kMoving; ++p) {
    u[p + 1] = (2.0 - omega2 / CoefficientOf(chain, p)) * u[p] - u[p - 1];
  }
  return u;
}

double Displacement(const Chain& chain, int frame, int p) {
  return chain.positionHistory(frame, p) - (p + 1) * chain.spacing;
}

// The particles of a medium, from the side the wave comes from.
struct Span {
  int first, last, step;
};
Span MediumSpan(int medium) {
  return medium == 1 ? Span{kLastOfMedium1, 0, -1} : Span{kMoving - 1, kLastOfMedium1 + 1, -1};
}

}  // namespace

MediumTheory TheoryOfMedium(float c, double hertz) {
  MediumTheory m;
  m.c = c;
  const double root = std::sqrt(m.c);
  m.highestHz = HertzOf(2.0 * root);
  const double omega = OmegaOf(hertz);
  m.carries = omega < 2.0 * root;
  if (m.carries) {
    const double k = 2.0 * std::asin(omega / (2.0 * root));
    m.wavelength = 2.0 * std::numbers::pi / k;
    m.continuumWavelength = 2.0 * std::numbers::pi * root / omega;
    m.speed = omega / k;
  } else {
    // e^(−κ) with cosh κ = x: 1/(x + √(x² − 1)), without the library's
    // hyperbolic and exponential functions (the page carries less).
    const double x = omega * omega / (2.0 * m.c) - 1.0;
    m.shiverRatio = 1.0 / (x + std::sqrt(x * x - 1.0));
  }
  return m;
}

double OpenEndReflection(float coefficient, double hertz) {
  const double c = coefficient;
  const double omega = OmegaOf(hertz);
  if (!(omega < 2.0 * std::sqrt(c))) return 1.0;
  // sin(k/2) = ω/(2√c): cos k and sin k from it, without the library's
  // sine and cosine (the page carries less).
  const double half = omega / (2.0 * std::sqrt(c));
  const double spring = c * (2.0 * half * half);
  const double damper = omega * std::sqrt(c);
  const double wave = c * (2.0 * half * std::sqrt(1.0 - half * half));
  const double sent = spring * spring + (damper - wave) * (damper - wave);
  const double came = spring * spring + (damper + wave) * (damper + wave);
  return std::sqrt(sent / came);
}

std::vector<double> Resonances(const Chain& chain, int count) {
  std::vector<double> hertz;
  if (chain.openEnd && !chain.fixedEnd) return hertz;
  const Tridiagonal s = ModeMatrix(chain);
  double top = 0.0;
  for (int p = 0; p < kMoving; ++p) {
    top = std::max(top, s.diagonal[p] + 2.0 * std::fabs(s.off[p]));
  }
  for (int k = 0; k < std::min(count, kMoving); ++k) {
    double low = 0.0, high = top;
    for (int i = 0; i < 200 && high - low > 1e-15 * top; ++i) {
      const double mid = 0.5 * (low + high);
      (EigenvaluesBelow(s, mid) > k ? high : low) = mid;
    }
    hertz.push_back(HertzOf(std::sqrt(0.5 * (low + high))));
  }
  return hertz;
}

std::vector<int> ModeNodes(const Chain& chain, double hertz) {
  const double omega = OmegaOf(hertz);
  const std::vector<double> u = ModeShape(chain, omega * omega);
  std::vector<int> nodes;
  for (int p = 0; p + 1 < kMoving; ++p) {
    if ((u[p] > 0.0) == (u[p + 1] > 0.0)) continue;
    nodes.push_back(std::fabs(u[p]) <= std::fabs(u[p + 1]) ? p : p + 1);
  }
  return nodes;
}

WaveArrivals ArrivalsOfWave(const Chain& chain, int upTo) {
  WaveArrivals a;
  if (!chain.isSetUp() || chain.driveAmplitude == 0.0) return a;
  const double moved = 0.1 * std::fabs(chain.driveAmplitude);
  const int last = std::clamp(upTo, 0, kLastFrame);
  for (const auto& [particle, first] :
       {std::pair{kLastOfMedium1 + 1, &a.junction}, std::pair{kLastOfMedium1, &a.leftMedium},
        std::pair{0, &a.leftEnd}}) {
    for (int f = 0; f <= last; ++f) {
      if (std::fabs(Displacement(chain, f, particle)) >= moved) {
        *first = f;
        break;
      }
    }
  }
  return a;
}

MeasuredWavelength MeasureWavelength(const Chain& chain, int frame, int medium) {
  MeasuredWavelength result;
  if (!chain.isSetUp() || chain.driveAmplitude == 0.0 || frame < 0 || frame > kLastFrame) {
    return result;
  }
  const Span span = MediumSpan(medium);
  const int window = static_cast<int>(kFramesPerSecond);
  const int from = std::max(0, frame - 2 * window);
  // How far the wave has come: the particle farthest from where it enters
  // that has moved by a tenth of the drive in the last two seconds.
  const double moved = 0.1 * std::fabs(chain.driveAmplitude);
  int reached = span.first - span.step;
  for (int p = span.first; p != span.last + span.step; p += span.step) {
    for (int f = from; f <= frame; ++f) {
      if (std::fabs(Displacement(chain, f, p)) >= moved) {
        reached = p;
        break;
      }
    }
  }
  // Not a spring's length into the medium yet.
  if (reached == span.first - span.step || reached == span.first) return result;
  // Over a second, or a whole period of a slower drive.
  const int frames =
      std::max(window, static_cast<int>(std::ceil(kFramesPerSecond / chain.driveFrequency)));
  double sum = 0.0, weights = 0.0;
  int counted = 0;
  for (int f = std::max(0, frame - frames + 1); f <= frame; ++f) {
    double first = 0.0, last = 0.0, weight = 0.0;
    int crossings = 0;
    for (int p = span.first; p != reached; p += span.step) {
      const double a = Displacement(chain, f, p), b = Displacement(chain, f, p + span.step);
      weight += a * a;
      if ((a > 0.0) == (b > 0.0)) continue;
      const double at = p + span.step * (a / (a - b));
      if (crossings == 0) first = at;
      last = at;
      ++crossings;
    }
    if (crossings < kCrossings) continue;
    // Each frame as much as it moves: a standing wave passes through rest
    // all along the medium twice a period, where its crossings mean nothing.
    sum += weight * (2.0 * std::fabs(first - last) / (crossings - 1));
    weights += weight;
    ++counted;
  }
  // Most of those frames show a whole wavelength.
  if (counted < frames / 2 || !(weights > 0.0)) return result;
  result.measured = true;
  result.wavelength = sum / weights;
  return result;
}

double MeasureShiverRatio(const Chain& chain, int frame, int medium) {
  const int window = static_cast<int>(kFramesPerSecond);
  if (!chain.isSetUp() || frame < window || frame > kLastFrame) return 0.0;
  const int near = medium == 1 ? kLastOfMedium1 : kHeldParticle;
  double largestNear = 0.0, largestNext = 0.0;
  for (int f = frame - window + 1; f <= frame; ++f) {
    largestNear = std::max(largestNear, std::fabs(Displacement(chain, f, near)));
    largestNext = std::max(largestNext, std::fabs(Displacement(chain, f, near - 1)));
  }
  return largestNear > 0.0 ? largestNext / largestNear : 0.0;
}

}  // namespace waves
