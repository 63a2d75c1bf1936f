#include "graph.h"

#include <algorithm>
#include <cmath>

#include "energy.h"
#include "format_value.h"

namespace waves::ui {
namespace {

// The bars' designed height; the band lies below them.
constexpr int kBarHeightTwips = 2895;
constexpr Rgb kTextColor{0, 0, 0};

float Scaled(double value, double scale) {
  const double y = value / scale;
  return static_cast<float>(std::isfinite(y) ? std::clamp(y, -1.5, 1.5) : 0.0);
}

}  // namespace

GraphScale ScaleForAmplitude(int amplitude, double spacing) {
  const double base = spacing > 0.0 ? spacing : 1.0;
  const double d = std::fabs(amplitude * base / 9.0);
  if (d == 0.0) return {base, base, base * base};
  // The incoming pulse fills about two thirds of the band; what the media
  // and the ends make of it stays inside, or is cut at the edge. Its springs
  // start with ½d² each: half the energy's band.
  return {1.5 * d, 10.0 * d, d * d};
}

namespace {
// The run computed ahead is a pulse of the largest amplitude.
constexpr int kReference = 20;
// The farthest point stands at 0.8 of the band's half-height: the curves
// keep clear of the rows of texts along its top and bottom (at ±0.88).
constexpr double kRoom = 1.25;
constexpr float kTextRow = 0.88F;
}  // namespace

GraphScale RunScale::of(const RunSettings& run, int amplitude) {
  // No run of a hand can be computed ahead: the band holds as far as the
  // hand reaches, the largest pulse's A0.
  if (run.hand) return ScaleForAmplitude(kReference, run.spacing);
  GraphScale scale = ScaleForAmplitude(amplitude, run.spacing);
  if (amplitude == 0 || !(run.spacing > 0.0)) return scale;
  if (key_ != run) {
    reach_ = ReachOfRun(run, kReference);
    key_ = run;
  }
  const double share = std::abs(amplitude) / static_cast<double>(kReference);
  const auto fit = [&](double designed, double reached) {
    const double needed = reached * share * kRoom;
    return std::isfinite(needed) ? std::max(designed, needed) : designed;
  };
  // The energy goes with the amplitude's square.
  const auto fitEnergy = [&](double designed, double reached) {
    const double needed = reached * share * share * kRoom;
    return std::isfinite(needed) ? std::max(designed, needed) : designed;
  };
  return {fit(scale.stretch, reach_.stretch), fit(scale.displacement, reach_.displacement),
          fitEnergy(scale.energy, reach_.energy)};
}

namespace {

// The stretch's legend and scale along the top, the displacement's along the
// bottom, in rows the curves keep clear of; the media's names beside the
// junction in the top row, the stretch's legend after them: apart even in a
// low band.
std::vector<GraphText> GraphTexts(const Texts& texts, float junctionX, double spacing,
                                  const GraphScale& scale) {
  const float left = -40.0F;
  const float right = 1078.0F;
  const float afterJunction = junctionX + 30.0F;
  return {
      {texts.tr("stretch of each spring (its length minus the spacing)"), afterJunction, kTextRow,
       kStretchColor, TextAlign::Left},
      {texts.tr("displacement of each particle from its place at rest"), left, -kTextRow,
       kDisplacementColor, TextAlign::Left},
      {texts.trFormat("stretch: band edge = %s", {texts.number(FormatEdge(scale.stretch))}), right,
       kTextRow, kStretchColor, TextAlign::Right},
      {texts.trFormat("displacement: band edge = %s",
                      {texts.number(FormatEdge(scale.displacement))}),
       right, -kTextRow, kDisplacementColor, TextAlign::Right},
      {"c1", junctionX - static_cast<float>(0.3 * spacing), kTextRow, kTextColor, TextAlign::Right},
      {"c2", junctionX + static_cast<float>(0.3 * spacing), kTextRow, kTextColor, TextAlign::Left},
  };
}

}  // namespace

GraphView BuildGraph(const Texts& texts, const Chain& chain, int row, const GraphScale& scale,
                     std::optional<double> measuredLevel) {
  GraphView view;
  const double spacing = chain.spacing;
  view.barTop = 0.92F / 6.0F;
  view.barHeightTwips = kBarHeightTwips;
  view.junctionX = static_cast<float>((kLastOfMedium1 + 1.5) * spacing);

  const int last = kHeldParticle;
  const bool rowValid = chain.isSetUp() && row >= 0 && row <= kLastFrame;
  const auto x = [&](int k) {
    return rowValid ? chain.positionHistory(row, k) : (k + 1) * spacing;
  };

  GraphCurve stretch{kStretchColor, {}};
  // With a fixed end particle 0 hangs on a spring to the wall at 0.
  if (chain.fixedEnd) {
    stretch.points.push_back(
        {static_cast<float>(0.5 * spacing), Scaled(x(0) - spacing, scale.stretch)});
  }
  for (int k = 0; k < last; ++k) {
    const double length = x(k + 1) - x(k);
    stretch.points.push_back(
        {static_cast<float>((k + 1.5) * spacing), Scaled(length - spacing, scale.stretch)});
  }
  GraphCurve displacement{kDisplacementColor, {}};
  for (int k = 0; k <= last; ++k) {
    const double rest = (k + 1) * spacing;
    displacement.points.push_back(
        {static_cast<float>(rest), Scaled(x(k) - rest, scale.displacement)});
  }
  view.curves = {std::move(stretch), std::move(displacement)};
  if (measuredLevel) {
    // The level the split left between the two pulses, from six particles
    // left of the junction to six right of it, on the displacement's scale.
    const float y = Scaled(*measuredLevel, scale.displacement);
    const auto from = static_cast<float>((kLastOfMedium1 - 5) * spacing);
    const auto to = static_cast<float>((kLastOfMedium1 + 8) * spacing);
    view.curves.push_back({kMeasuredColor, {{from, y}, {to, y}}, 1});
  }

  view.texts = GraphTexts(texts, view.junctionX, spacing, scale);
  if (measuredLevel) {
    const auto to = static_cast<float>((kLastOfMedium1 + 8) * spacing);
    view.texts.push_back({texts.tr("measured level"), to + static_cast<float>(0.3 * spacing),
                          Scaled(*measuredLevel, scale.displacement), kMeasuredColor,
                          TextAlign::Left});
  }
  return view;
}

GraphView BuildEnergyGraph(const Texts& texts, const Chain& chain, int row,
                           const GraphScale& scale) {
  GraphView view;
  const double spacing = chain.spacing;
  view.barTop = 0.92F / 6.0F;
  view.barHeightTwips = kBarHeightTwips;
  view.junctionX = static_cast<float>((kLastOfMedium1 + 1.5) * spacing);
  const double edge = scale.energy;
  // A particle has no energy before the run's first START (EnergyOfParticle).
  const bool rowValid = chain.isSetUp() && row >= 0 && row <= kLastFrame;
  GraphCurve energy{kEnergyColor, {}};
  for (int k = 0; k < kHeldParticle + 1; ++k) {
    const double e = rowValid ? EnergyOfParticle(chain, row, k).total() : 0.0;
    energy.points.push_back({static_cast<float>((k + 1) * spacing), Scaled(e, edge)});
  }
  view.curves = {std::move(energy)};

  const float right = 1078.0F;
  view.texts = {
      {texts.tr("energy of each particle and the spring to its left"), view.junctionX + 30.0F,
       kTextRow, kEnergyColor, TextAlign::Left},
      {texts.trFormat("energy: band edge = %s", {texts.number(FormatEdge(edge))}), right, kTextRow,
       kEnergyColor, TextAlign::Right},
      {"c1", view.junctionX - static_cast<float>(0.3 * spacing), kTextRow, kTextColor,
       TextAlign::Right},
      {"c2", view.junctionX + static_cast<float>(0.3 * spacing), kTextRow, kTextColor,
       TextAlign::Left},
  };
  return view;
}

}  // namespace waves::ui
