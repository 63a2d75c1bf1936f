#include "probes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "format_value.h"
#include "measure.h"

namespace waves::ui {
namespace {

std::string Fixed(double x, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

double Displacement(const Chain& chain, int frame, int particle) {
  return chain.positionHistory(frame, particle) - (particle + 1) * chain.spacing;
}

}  // namespace

void ProbeSet::clicked(int particle) {
  if (particle < 0 || particle > kLastProbed) return;
  const auto at = std::find(particles_.begin(), particles_.end(), particle);
  if (at != particles_.end()) {
    particles_.erase(at);
    return;
  }
  if (static_cast<int>(particles_.size()) == kMost) particles_.erase(particles_.begin());
  particles_.push_back(particle);
}

void ProbeSet::move(int probe, int by) {
  if (probe < 0 || probe >= static_cast<int>(particles_.size())) return;
  int& p = particles_[static_cast<std::size_t>(probe)];
  const int step = by < 0 ? -1 : 1;
  for (int k = 0; k < std::abs(by); ++k) {
    int next = p + step;
    // Past the other probe, not onto it.
    if (std::count(particles_.begin(), particles_.end(), next) > 0) next += step;
    if (next < 0 || next > kLastProbed) break;
    p = next;
  }
}

void ProbeSet::set(const std::vector<int>& particles) {
  particles_.clear();
  for (const int p : particles) clicked(p);
}

std::vector<double> ProbeSeries(const Chain& chain, int particle, int last) {
  std::vector<double> series;
  if (particle < 0 || particle > ProbeSet::kLastProbed) return series;
  last = std::clamp(last, 0, kLastFrame);
  series.reserve(static_cast<std::size_t>(last) + 1);
  for (int f = 0; f <= last; ++f) series.push_back(Displacement(chain, f, particle));
  return series;
}

std::string ProbeText(const Texts& t, const Chain& chain, int particle, int frame) {
  frame = std::clamp(frame, 0, kLastFrame);
  const double d = Displacement(chain, frame, particle);
  const double a0 = IncomingStep(chain);
  const std::string now = t.number(FormatValue(d, NumberPattern::TwoDecimals));
  if (!(std::fabs(a0) > 1e-9 * chain.spacing)) {
    return t.trFormat("particle %s: %s", {std::to_string(particle), now});
  }
  return t.trFormat(
      "particle %s: %s = %s A0",
      {std::to_string(particle), now, t.number(FormatValue(d / a0, NumberPattern::TwoDecimals))});
}

std::string FrontText(const Texts& t, const Chain& chain, const std::vector<int>& probes,
                      int frame) {
  if (probes.size() != 2) return {};
  const int p1 = probes[0], p2 = probes[1];
  if ((p1 <= kLastOfMedium1) != (p2 <= kLastOfMedium1)) {
    return t.tr(
        "front: the probes stand in different media, where the pulse runs at different "
        "speeds: put both on one side of the junction to time it");
  }
  const double f1 = FrontFrame(chain, p1, frame);
  const double f2 = FrontFrame(chain, p2, frame);
  if (f1 < 0.0 || f2 < 0.0 || f1 == f2) return t.tr("front: not yet past both probes");
  const double speed = std::abs(p1 - p2) / std::abs(f1 - f2);
  const Prediction predicted = Predict(chain.c1Eq, chain.c2Eq);
  const double theory = p1 <= kLastOfMedium1 ? predicted.speed1 : predicted.speed2;
  return t.trFormat(
      "front: frame %s at particle %s, %s at particle %s: %s particles per frame (predicted %s)",
      {t.number(Fixed(f1, 1)), std::to_string(p1), t.number(Fixed(f2, 1)), std::to_string(p2),
       t.number(Fixed(speed, 2)), t.number(Fixed(theory, 3))});
}

}  // namespace waves::ui
