/*
 * Writes the energy read-out and tracks how far the run's total energy strays from its value at
 * row 0. Each shown frame goes through frameShown, which rebuilds the whole text and, the first
 * time a final measurement exists, sets the shares aside for takeFresh. The drift and the told
 * flag carry over between frames, so forget has to come between two runs, or the second would be
 * held against the first one's start.
 */
#include "energy_tools.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "format_value.h"
#include "readouts.h"

namespace waves::ui {
namespace {

// A share as a percentage with two significant digits: "0.00060", "0.011".
std::string Percent(const Texts& t, double share) {
  const double percent = 100.0 * share;
  // Written as a negation so that NaN, like zero, returns here before log10 and the cast to int.
  if (!(percent > 0.0)) return "0";
  // The place of the first digit sets the decimals: 0.011 has a floored logarithm of -2, which
  // gives 3 decimals, and 25 has 1, which gives none. The clamp keeps 100 and above from asking
  // for -1.
  const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(percent))), 0, 6);
  return t.number(FormatDecimals(percent, decimals));
}

}  // namespace

void EnergyTools::toggle() {
  views_.toggleEnergy();
  frameShown();
}

void EnergyTools::forget() {
  // -1 makes drift read row 0 again. The fields are reset before frameShown, which may call drift
  // itself.
  driftTo_ = -1;
  start_ = 0.0;
  largest_ = 0.0;
  told_ = false;
  fresh_ = {};
  frameShown();
}

double EnergyTools::drift() {
  const int reached = std::min(c_.run.reached(), kLastFrame);
  if (driftTo_ < 0) {
    start_ = EnergyAt(c_.chain, 0).total();
    largest_ = 0.0;
    driftTo_ = 0;
  }
  // With driftTo_ at 40 and reached at 43, only rows 41 to 43 are worked out; largest_ already
  // covers the earlier ones.
  for (int f = driftTo_ + 1; f <= reached; ++f) {
    largest_ = std::max(largest_, std::fabs(EnergyAt(c_.chain, f).total() - start_));
  }
  driftTo_ = std::max(driftTo_, reached);
  // A run without energy at row 0 has nothing to take a share of and counts as no drift.
  return start_ > 0.0 ? largest_ / start_ : 0.0;
}

std::string EnergyTools::readoutText() const {
  const Texts& t = c_.host.texts();
  if (!c_.run.valid()) return "";
  const auto two = [&](double x) { return ShownTwoDecimals(t, x); };
  if (!c_.run.spoiledBy().empty()) {
    return t.trFormat("energy: not measurable (%s)", {t.tr(c_.run.spoiledBy())});
  }
  const Measurement* measured = c_.run.finalMeasurement();
  if (measured == nullptr) return t.tr("energy: once the pulse has passed the junction");
  const EnergyShares shares = MeasureEnergyShares(c_.chain, *measured);
  if (!shares.measured) return t.trFormat("energy: not measurable (%s)", {t.tr(shares.why)});
  return t.trFormat(
      "energy after the split: %s went on into the left medium, %s stayed in the right "
      "(continuum: %s and %s)",
      {two(shares.transmitted), two(shares.reflected), two(shares.theoryTransmitted),
       two(shares.theoryReflected)});
}

std::string EnergyTools::whyText() const {
  const Texts& t = c_.host.texts();
  // The media the chain was entered with (NEXT), which the run moves with.
  const auto fastest = [&](float c) {
    // A negative c is taken as 0, since its root would be NaN; a c of 0.25 gives 2 × 0.5, a swing
    // of 1 a frame.
    return ShownTwoDecimals(t, 2.0 * std::sqrt(std::max(0.0, static_cast<double>(c))));
  };
  return t.trFormat(
      "Why not the continuum's figures: a chain of particles carries no swing faster than 2√c "
      "a frame (%s on the left, %s on the right). The pulse's sharp front has faster parts: they "
      "cannot enter a slower medium and are sent back, and they lag behind the pulse as ripples.",
      {fastest(c_.chain.c1), fastest(c_.chain.c2)});
}

void EnergyTools::frameShown() {
  const bool shown = views_.energyShown() && c_.run.valid();
  if (!shown) {
    c_.showReadout(c_.controls.energyShown, "");
    return;
  }
  const Texts& t = c_.host.texts();
  const std::string shares = readoutText();
  std::string text = shares;
  if (c_.run.spoiledBy().empty()) {
    // Where the energy is in the frame shown, and how well the run kept it.
    const int row = c_.run.shown();
    const EnergyBooks books = EnergyAt(c_.chain, row);
    const double total = books.total();
    const auto two = [&](double x) { return ShownTwoDecimals(t, x); };
    text.append("\n").append(t.trFormat(
        "frame %s: %s of the energy in the left medium, %s in the right; the total kept to %s %% "
        "over %s frames",
        {FormatValue(row, NumberPattern::Whole), two(total > 0.0 ? books.medium1() / total : 0.0),
         two(total > 0.0 ? books.medium2() / total : 0.0), Percent(t, drift()),
         FormatValue(std::min(c_.run.reached(), kLastFrame), NumberPattern::Whole)}));
  }
  c_.showReadout(c_.controls.energyShown, text);
  // Told once, when the shares are known, with the reason they are not the
  // continuum's.
  if (!told_ && c_.run.finalMeasurement() != nullptr) {
    // Reached only with the energy view on, so a run measured while it was off is still told when
    // the view is switched on.
    told_ = true;
    // Its why, a paragraph, is the read-out's tooltip: the announcement
    // says where the energy went.
    fresh_ = {};
    fresh_.add(shares, shares);
  }
}

Told EnergyTools::takeFresh() { return std::exchange(fresh_, {}); }

// told_ stays as it is, so new labels do not announce the same run again.
void EnergyTools::relabel() {
  refresh();
  frameShown();
}

void EnergyTools::refresh() {
  const Texts& t = c_.host.texts();
  Form& f = c_.form;
  f.setButtonCaption(c_.controls.energy,
                     views_.energyShown() ? t.tr("WAVE VIEW") : t.tr("ENERGY VIEW"));
  f.setToolTip(c_.controls.energy,
               t.tr("The graph shows where the energy is: each particle's with its left "
                    "spring's, and each medium's share; the read-out below the events, where it "
                    "went after the split (E)"));
  f.setToolTip(c_.controls.energyShown, whyText());
}

}  // namespace waves::ui
