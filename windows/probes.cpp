#include "probes.h"

#include <algorithm>
#include <cmath>

#include "format_value.h"
#include "measure.h"

namespace waves::ui {
namespace {

// With a point, whatever the system's locale: Texts::number gives it the
// language's separator.
std::string Fixed(double x, int decimals) { return FormatDecimals(x, decimals); }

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
  for (int f = 0; f <= last; ++f) series.push_back(DisplacementFromRest(chain, f, particle));
  return series;
}

std::string ProbeText(const Texts& t, const Chain& chain, int particle, int frame) {
  frame = std::clamp(frame, 0, kLastFrame);
  const double d = DisplacementFromRest(chain, frame, particle);
  const double a0 = IncomingStep(chain);
  const std::string now = t.number(FormatValue(d, NumberPattern::TwoDecimals));
  if (!StepStandsOut(chain, a0)) {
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
  // With c1 = c2 the chain is one medium: the pulse runs at one speed through
  // the junction, and two probes on either side of it time it as well.
  const bool oneMedium = chain.c1Eq == chain.c2Eq;
  if (!oneMedium && (p1 <= kLastOfMedium1) != (p2 <= kLastOfMedium1)) {
    return t.tr(
        "front: the probes stand in different media, where the pulse runs at different "
        "speeds: put both on one side of the junction to time it");
  }
  // In medium 1 the front's level comes from the run's measurement: taken once.
  frame = std::clamp(frame, 0, kLastFrame);
  const Measurement measured =
      std::min(p1, p2) <= kLastOfMedium1 ? MeasureRun(chain, frame) : Measurement{};
  const double f1 = FrontFrame(chain, p1, frame, measured);
  const double f2 = FrontFrame(chain, p2, frame, measured);
  if (f1 < 0.0 || f2 < 0.0 || f1 == f2) return t.tr("front: not yet past both probes");
  const double speed = std::abs(p1 - p2) / std::abs(f1 - f2);
  const Prediction predicted = Predict(chain.c1Eq, chain.c2Eq);
  const double theory = p1 <= kLastOfMedium1 ? predicted.speed1 : predicted.speed2;
  return t.trFormat(
      "front: frame %s at particle %s, %s at particle %s: %s particles per frame (predicted %s)",
      {t.number(Fixed(f1, 1)), std::to_string(p1), t.number(Fixed(f2, 1)), std::to_string(p2),
       t.number(Fixed(speed, 2)), t.number(Fixed(theory, 3))});
}

int ProbeGraphSpan(int reached) {
  for (const int span : {200, 500, 1000, 2000}) {
    if (reached <= span) return span;
  }
  return kLastFrame;
}

namespace {

constexpr Rgb kLevelColor{70, 70, 70};
constexpr Rgb kAxisColor{0, 0, 0};
// A text's width guessed from its letters (12-pixel sans serif, wide letters
// counted): enough to leave out, or move, what would run into another text.
constexpr int kLetterPixels = 8;

// Letters, a Chinese character (three bytes from 0xE3 on) counted as two.
int LettersIn(const std::string& text) {
  int letters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) letters += byte >= 0xE3 ? 2 : 1;
  }
  return letters;
}

float Scaled(double value, double edge) {
  const double y = value / edge;
  return static_cast<float>(std::isfinite(y) ? std::clamp(y, -1.5, 1.5) : 0.0);
}

// The probes' names in their colours along the top, where the levels' lines
// do not reach (A0 stands a quarter of the way down); one below the other
// where they do not fit side by side.
template <class FromTop>
void AddNames(const std::vector<std::string>& names, PixelRect place, FromTop fromTop,
              PlotView& plot) {
  const float pixel = plot.xMax / static_cast<float>(std::max(place.width - 1, 1));
  int left = 0, row = 10;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int width = LettersIn(names[i]) * kLetterPixels;
    if (i > 0 && left + width > place.width - 20) {
      left = 0;
      row += 15;
    }
    plot.texts.push_back({names[i], static_cast<float>(left) * pixel, fromTop(row), kProbeColors[i],
                          TextAlign::Left});
    left += width + 12;
  }
}

// The levels theory gives a probe on either side: the step the incoming
// pulse leaves, and what is left once the split has passed, the same on both
// sides: the reflected step adds A1 to A0 on the right (the incoming side),
// the transmitted step on the left is B1·A0 = A0 + A1. Before a run has a
// frame there is no step to compare with. `rows`: the plot's height in pixels.
void AddLevels(const Chain& chain, int reached, double edge, float rows, PlotView& plot) {
  const double a0 = chain.isSetUp() && reached >= 0 ? IncomingStep(chain) : 0.0;
  if (!StepStandsOut(chain, a0)) return;
  const double b1 = Predict(chain.c1Eq, chain.c2Eq).transmission;
  plot.levels.push_back({Scaled(a0, edge), kLevelColor, "A0", false});
  const float split = Scaled(b1 * a0, edge);
  // Labels on one line would overlap: the second goes below its line.
  const bool close = std::fabs(split - plot.levels[0].y) * rows / 2.0F < 16.0F;
  plot.levels.push_back({split, kLevelColor, "B1\u00b7A0", close});
}

}  // namespace

PlotView BuildProbeGraph(const Texts& t, const Chain& chain, const std::vector<int>& probes,
                         int reached, std::optional<int> cursor, double edge, PixelRect place) {
  PlotView plot;
  plot.place = place;
  const int span = ProbeGraphSpan(reached);
  plot.xMin = 0.0F;
  plot.xMax = static_cast<float>(span);
  if (!(edge > 0.0) || !std::isfinite(edge)) edge = chain.spacing > 0.0 ? chain.spacing : 1.0;
  // Rows of text as pixels from the top or the bottom, in the plot's units.
  const float rows = static_cast<float>(std::max(place.height - 1, 1));
  const auto fromTop = [&](int pixels) { return 1.0F - 2.0F * static_cast<float>(pixels) / rows; };
  const auto fromBottom = [&](int pixels) {
    return 2.0F * static_cast<float>(pixels) / rows - 1.0F;
  };

  const int last = chain.isSetUp() ? std::min(reached, kLastFrame) : -1;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < probes.size() && i < std::size(kProbeColors); ++i) {
    const Rgb color = kProbeColors[i];
    GraphCurve curve{color, {}, 2};
    if (last >= 0) {
      const std::vector<double> series = ProbeSeries(chain, probes[i], last);
      curve.points.reserve(series.size());
      for (std::size_t f = 0; f < series.size(); ++f) {
        curve.points.push_back({static_cast<float>(f), Scaled(series[f], edge)});
      }
    }
    plot.curves.push_back(std::move(curve));
    names.push_back(t.trFormat("particle %s", {std::to_string(probes[i])}));
  }
  AddNames(names, place, fromTop, plot);

  // Along the bottom: the frames' axis at its ends, the scale between them
  // where there is room for it (the levels' labels keep the right end).
  const std::string spanText = t.trFormat("frame %s", {std::to_string(span)});
  plot.texts.push_back({"0", 0.0F, fromBottom(9), kAxisColor, TextAlign::Left});
  plot.texts.push_back({spanText, plot.xMax, fromBottom(9), kAxisColor, TextAlign::Right});
  const std::string edgeText =
      t.trFormat("displacement: band edge = %s", {t.number(FormatEdge(edge))});
  if ((LettersIn(edgeText) + 2 * LettersIn(spanText) + 2) * kLetterPixels <= place.width) {
    plot.texts.push_back(
        {edgeText, plot.xMax / 2.0F, fromBottom(9), kAxisColor, TextAlign::Center});
  }

  AddLevels(chain, reached, edge, rows, plot);
  if (cursor) plot.cursor = static_cast<float>(std::clamp(*cursor, 0, span));
  return plot;
}

}  // namespace waves::ui
