#include "wave_tools.h"

#include <cmath>
#include <utility>

#include "energy.h"
#include "format_value.h"
#include "lesson.h"
#include "wave_measure.h"

namespace waves::ui {
namespace {

constexpr int kResonancesListed = 5;

std::string Decimals(const Texts& t, double x, int decimals) {
  return t.number(FormatDecimals(x, decimals));
}

double Hertz(int hundredths) { return hundredths / 100.0; }

// The resonances as a teacher sets them: to the scroll bar's hundredths.
std::string ResonanceList(const Texts& t, const std::vector<double>& hertz) {
  std::string list;
  for (const double f : hertz) {
    if (!list.empty()) list += "; ";
    list += Decimals(t, f, 2);
  }
  return list;
}

std::string MediumName(const Texts& t, int medium) {
  return medium == 1 ? t.tr("the left medium") : t.tr("the right medium");
}

float CoefficientOfMedium(const Chain& chain, int medium) {
  return medium == 1 ? chain.c1Eq : chain.c2Eq;
}

// The moving particles of a medium: 0..17 on the left, 18..58 on the right.
int MediumParticles(int medium) {
  return medium == 1 ? kLastOfMedium1 + 1 : kHeldParticle - kLastOfMedium1 - 1;
}

// Of a medium that carries the frequency: why its wavelength is or is not
// measured. The left medium is reached only through the right one; a
// wavelength longer than the medium never shows whole in it.
enum class WaveReach { Measured, Blocked, TooLong, NotYet };

WaveReach Reach(const Chain& chain, double hertz, int medium, const MeasuredWavelength& measured) {
  if (measured.measured) return WaveReach::Measured;
  if (medium == 1 && !TheoryOfMedium(chain.c2Eq, hertz).carries) return WaveReach::Blocked;
  if (TheoryOfMedium(CoefficientOfMedium(chain, medium), hertz).wavelength >
      MediumParticles(medium)) {
    return WaveReach::TooLong;
  }
  return WaveReach::NotYet;
}

}  // namespace

void WaveTools::drive(int amplitude) {
  Chain& chain = c_.chain;
  // A0 in the displacement's units: the step a pulse of this amplitude makes.
  chain.driveAmplitude = wave() ? 5.0 * amplitude * chain.spacing / 9.0 : 0.0;
  chain.driveFrequency = wave() ? Hertz(frequency()) : 0.0;
  chain.handHeld = hand();
  chain.damping = damping() / 1000.0;
  chain.pulseWidth = width();
}

std::string WaveTools::shownText(const Texts& t, int frame) const {
  if (!wave() || !c_.chain.isSetUp()) return "";
  const Chain& chain = c_.chain;
  const double f = Hertz(frequency());
  const std::string hertz = Decimals(t, f, 2);
  const std::vector<double>& resonances = this->resonances();
  // An open end sends back a share of the wave that grows with the
  // frequency (the chain's impedance is not the continuum's).
  const bool leftCarries = TheoryOfMedium(chain.c1Eq, f).carries;
  std::string text =
      !resonances.empty()
          ? t.trFormat("%s Hz in both media; resonances with particle 59 held: %s Hz",
                       {hertz, ResonanceList(t, resonances)})
      : leftCarries
          ? t.trFormat(
                "%s Hz in both media; the open end sends back %s of the wave's "
                "amplitude at this frequency: no resonances",
                {hertz, Decimals(t, OpenEndReflection(chain.c1Eq, f), 3)})
          : t.trFormat("%s Hz in both media; with an open end no resonances are listed", {hertz});
  std::string listed;
  for (const int p : nodes()) {
    if (!listed.empty()) listed += ", ";
    listed += std::to_string(p);
  }
  if (!listed.empty()) text += t.trFormat("; at this one nodes at particles %s", {listed});
  for (const int medium : {1, 2}) {
    const MediumTheory theory = TheoryOfMedium(CoefficientOfMedium(chain, medium), f);
    const std::string name = MediumName(t, medium);
    text += '\n';
    if (!theory.carries) {
      const double ratio = MeasureShiverRatio(chain, frame, medium);
      const std::string highest = Decimals(t, theory.highestHz, 2);
      const std::string byTheory = Decimals(t, theory.shiverRatio, 2);
      text += ratio > 0.0 ? t.trFormat(
                                "%s cannot carry %s Hz (its highest is %s Hz): each particle "
                                "shivers %s of the one before it (theory %s)",
                                {name, hertz, highest, Decimals(t, ratio, 2), byTheory})
                          : t.trFormat(
                                "%s cannot carry %s Hz (its highest is %s Hz): by theory each "
                                "particle shivers %s of the one before it",
                                {name, hertz, highest, byTheory});
      continue;
    }
    const MeasuredWavelength measured = MeasureWavelength(chain, frame, medium);
    if (predict_.on() && predict_.wave()) {
      text += predictingLine(t, name, medium, f, measured, theory);
      continue;
    }
    const std::string chainTheory = Decimals(t, theory.wavelength, 2);
    const std::string continuum = Decimals(t, theory.continuumWavelength, 2);
    const std::string speed = Decimals(t, theory.speed, 3);
    const std::string root = Decimals(t, std::sqrt(theory.c), 3);
    switch (Reach(chain, f, medium, measured)) {
      case WaveReach::Measured:
        // λ·f of the measured λ: the speed the frames show, beside the pulse's.
        text += t.trFormat("%s: λ = %s measured (chain %s, continuum %s); λ·f = %s, √c = %s",
                           {name, Decimals(t, measured.wavelength, 2), chainTheory, continuum,
                            Decimals(t, measured.wavelength * f / 60.0, 3), root});
        break;
      case WaveReach::Blocked:
        text += t.trFormat(
            "%s: nothing reaches it through the right medium (chain %s, "
            "continuum %s); λ·f = %s, √c = %s",
            {name, chainTheory, continuum, speed, root});
        break;
      case WaveReach::TooLong:
        text += t.trFormat(
            "%s: λ not measurable, longer than its %s particles (chain %s, "
            "continuum %s); λ·f = %s, √c = %s",
            {name, std::to_string(MediumParticles(medium)), chainTheory, continuum, speed, root});
        break;
      case WaveReach::NotYet:
        text += t.trFormat(
            "%s: λ not measurable yet, no whole wavelength in view (chain %s, "
            "continuum %s); λ·f = %s, √c = %s",
            {name, chainTheory, continuum, speed, root});
        break;
    }
  }
  return text;
}

// While the students predict: the theory's wavelengths kept back until the
// frames have measured the medium's, then theirs beside the measured.
std::string WaveTools::predictingLine(const Texts& t, const std::string& name, int medium,
                                      double hertz, const MeasuredWavelength& measured,
                                      const MediumTheory& theory) const {
  const std::optional<int> yours =
      medium == 1 ? predict_.wavelengthLeft() : predict_.wavelengthRight();
  const std::string shownYours = yours ? Decimals(t, *yours / 100.0, 2) : "?";
  switch (Reach(c_.chain, hertz, medium, measured)) {
    case WaveReach::Measured:
      return t.trFormat(
          "%s: λ = %s measured, yours %s (chain %s, continuum %s); λ·f = %s, √c = %s",
          {name, Decimals(t, measured.wavelength, 2), shownYours, Decimals(t, theory.wavelength, 2),
           Decimals(t, theory.continuumWavelength, 2),
           Decimals(t, measured.wavelength * hertz / 60.0, 3),
           Decimals(t, std::sqrt(theory.c), 3)});
    case WaveReach::Blocked:
      return t.trFormat("%s: nothing reaches it through the right medium; yours %s",
                        {name, shownYours});
    case WaveReach::TooLong:
      return t.trFormat("%s: λ not measurable, longer than its %s particles; yours %s",
                        {name, std::to_string(MediumParticles(medium)), shownYours});
    case WaveReach::NotYet:
      break;
  }
  return t.trFormat("%s: λ not measurable yet, no whole wavelength in view; yours %s",
                    {name, shownYours});
}

std::string WaveTools::beforeStartText(const Texts& t) const {
  return t.trFormat("before START: the chain is at rest; START drives particle 59 at %s Hz",
                    {Decimals(t, Hertz(frequency()), 2)});
}

std::string WaveTools::whereText(const Texts& t, int frame) const {
  const Chain& chain = c_.chain;
  const double f = Hertz(frequency());
  std::string text = t.trFormat("frame %s: a wave of %s Hz from the right end",
                                {std::to_string(frame), Decimals(t, f, 2)});
  for (const int medium : {2, 1}) {
    const MediumTheory theory = TheoryOfMedium(CoefficientOfMedium(chain, medium), f);
    const std::string highest = Decimals(t, theory.highestHz, 2);
    text += "; ";
    if (!theory.carries) {
      text += medium == 1
                  ? t.trFormat("it cannot enter the left medium: above its %s Hz", {highest})
                  : t.trFormat("the right medium cannot carry it: above its %s Hz", {highest});
      continue;
    }
    const MeasuredWavelength measured = MeasureWavelength(chain, frame, medium);
    const std::string wavelength = Decimals(t, measured.wavelength, 2);
    const bool left = medium == 1;
    switch (Reach(chain, f, medium, measured)) {
      case WaveReach::Measured:
        text +=
            left ? t.trFormat("in the left medium its wavelength is %s particles", {wavelength})
                 : t.trFormat("in the right medium its wavelength is %s particles", {wavelength});
        break;
      case WaveReach::Blocked:
        text += t.tr("nothing reaches the left medium");
        break;
      case WaveReach::TooLong:
        text += left ? t.tr("its wavelength is longer than the left medium")
                     : t.tr("its wavelength is longer than the right medium");
        break;
      case WaveReach::NotYet:
        text += left ? t.tr("not yet a whole wavelength in the left medium")
                     : t.tr("not yet a whole wavelength in the right medium");
        break;
    }
  }
  return text;
}

std::string EnergyFlowsText(const Texts& t, const char* format, const Chain& chain, int frame) {
  const EnergyFlows flows = EnergyFlowsUpTo(chain, frame);
  const double gained = EnergyAt(chain, frame).total() - EnergyAt(chain, 0).total();
  return t.trFormat(format, {Decimals(t, flows.given, 1), Decimals(t, flows.damped, 1),
                             Decimals(t, flows.opened, 1), Decimals(t, gained, 1)});
}

std::string WaveTools::energyText(const Texts& t, int frame) const {
  return EnergyFlowsText(t,
                         Msg("since frame 0 the drive gave %s, damping took %s and the open end "
                             "%s; the chain's energy grew by %s"),
                         c_.chain, frame);
}

std::vector<WaveTools::Event> WaveTools::events(const Texts& t, int upTo) const {
  std::vector<Event> list;
  const Chain& chain = c_.chain;
  const double f = Hertz(frequency());
  const MediumTheory left = TheoryOfMedium(chain.c1Eq, f);
  const MediumTheory right = TheoryOfMedium(chain.c2Eq, f);
  const auto at = [&](int frame) { return std::to_string(frame); };
  list.push_back({0, 1,
                  t.trFormat("frame %s: a wave of %s Hz starts at the right end",
                             {at(0), Decimals(t, f, 2)})});
  if (!right.carries) {
    list.push_back({0, 2,
                    t.trFormat("frame %s: the right medium cannot carry it: above its %s Hz",
                               {at(0), Decimals(t, right.highestHz, 2)})});
    return list;
  }
  const WaveArrivals arrivals = ArrivalsOfWave(chain, upTo);
  if (arrivals.junction < 0) return list;
  list.push_back({arrivals.junction, 4,
                  t.trFormat("frame %s: it reaches the junction", {at(arrivals.junction)})});
  if (!left.carries) {
    list.push_back({arrivals.junction, 8,
                    t.trFormat("frame %s: it cannot enter the left medium: above its %s Hz",
                               {at(arrivals.junction), Decimals(t, left.highestHz, 2)})});
    return list;
  }
  if (arrivals.leftEnd >= 0) {
    list.push_back({arrivals.leftEnd, 16,
                    t.trFormat("frame %s: it reaches the left end", {at(arrivals.leftEnd)})});
  }
  return list;
}

const std::vector<double>& WaveTools::resonances() const {
  const Chain& chain = c_.chain;
  Resonant& r = resonant_;
  if (!r.known || r.c1 != chain.c1Eq || r.c2 != chain.c2Eq || r.fixedEnd != chain.fixedEnd ||
      r.openEnd != chain.openEnd) {
    r = {chain.c1Eq,    chain.c2Eq, chain.fixedEnd,
         chain.openEnd, true,       Resonances(chain, kResonancesListed)};
  }
  return r.hertz;
}

std::vector<int> WaveTools::nodes() const {
  if (!wave() || !c_.chain.isSetUp()) return {};
  for (const double r : resonances()) {
    if (std::lround(r * 100.0) == frequency()) return ModeNodes(c_.chain, r);
  }
  return {};
}

void WaveTools::drawNodes() {
  Scene& scene = c_.form.surface();
  // Just above the bars' tops, which stand at 0.154 of the drawing's height.
  constexpr float kBelow = 0.165F, kAbove = 0.215F;
  scene.setLineWidth(3);
  for (const int p : nodes()) {
    const auto x = static_cast<float>((p + 1) * c_.chain.spacing);
    scene.drawLine(x, kBelow, x, kAbove, Rgb{0, 0, 255});
  }
  scene.setLineWidth(1);
}

void WaveTools::frameShown(int frame) {
  if (!wave()) return;
  const Texts& t = c_.host.texts();
  std::string text = shownText(t, frame);
  // The latest event up to the frame shown, stepping back too; each told
  // once, when the run first shows its frame.
  std::string latest;
  for (const Event& e : events(t, c_.run.reached())) {
    if (e.frame > frame) continue;
    latest = e.text;
    if ((told_ & e.kind) != 0) continue;
    told_ |= e.kind;
    fresh_.add(e.text, e.text);
  }
  if (!latest.empty()) text += "\n" + latest;
  c_.showReadout(c_.controls.waveShown, text);
}

void WaveTools::forget() {
  told_ = 0;
  fresh_ = {};
}

Told WaveTools::takeFresh() { return std::exchange(fresh_, {}); }

std::vector<std::string> WaveTools::eventTexts(const Texts& t, int frame) const {
  std::vector<std::string> texts;
  for (const Event& e : events(t, frame)) texts.push_back(e.text);
  return texts;
}

void WaveTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& c = c_.controls;
  c_.form.setOptionCaption(c.openEnd, t.tr("OPEN END"));
  c_.form.setToolTip(c.openEnd, t.tr("A left end that lets waves go: a damper as strong as the "
                                     "left medium's impedance, √c1, as a longer chain would "
                                     "take them"));
  c_.form.setAccessibleName(c.frequency, t.tr("frequency of the wave"));
  c_.form.setAccessibleName(c.damping, t.tr("damping"));
  c_.form.setAccessibleName(c.width, t.tr("width of the pulse"));
  c_.form.setToolTip(c.width,
                     t.tr("The springs the pulse is spread over, up to particle 59, with the same "
                          "A0: the design's 5; a wider pulse carries less of what a slower medium "
                          "cannot carry, and comes nearer the continuum's ratios"));
  c_.form.setToolTip(c.source,
                     t.tr("PULSE: the pulse near the right end; WAVE: particle 59 driven at "
                          "the frequency from a chain at rest, as far as the amplitude's A0; "
                          "HAND: particle 59 in your hand, from a chain at rest"));
  c_.form.setToolTip(c.frequency,
                     t.tr("The drive's frequency, the same in both media: arrows 0.01 Hz, "
                          "Page Up and Page Down 0.10 Hz"));
  c_.form.setToolTip(c.damping,
                     t.tr("Friction on every moving particle: this share of its velocity taken "
                          "each frame"));
  c_.form.setToolTip(c.waveShown,
                     t.tr("λ in particles, measured from the frames beside the chain's theory "
                          "(ω = 2√c·sin(k/2)) and the continuum's (2π√c/ω); λ·f (of the measured "
                          "λ, else the chain's) and √c in particles a frame: a chain carries a "
                          "wave only below 60√c/π Hz, and λ·f falls below √c as the frequency "
                          "rises"));
  refresh();
}

void WaveTools::refresh() {
  const Texts& t = c_.host.texts();
  const ToolControls& c = c_.controls;
  c_.form.setButtonCaption(c.source, wave()   ? t.tr("SOURCE: WAVE")
                                     : hand() ? t.tr("SOURCE: HAND")
                                              : t.tr("SOURCE: PULSE"));
  const std::string hertz = Decimals(t, Hertz(frequency()), 2);
  const std::string damped = t.number(ThousandthsText(damping()));
  c_.form.setLabelText(c.frequencyShown, t.trFormat("f = %s Hz", {hertz}));
  c_.form.setLabelText(c.dampingShown, t.trFormat("damping = %s", {damped}));
  c_.form.setValueText(c.frequency, t.trFormat("%s Hz", {hertz}));
  c_.form.setValueText(c.damping, damped);
  const std::string springs = std::to_string(width());
  c_.form.setLabelText(c.widthShown, t.trFormat("width = %s", {springs}));
  c_.form.setValueText(c.width, springs);
  // FREQUENCY for a wave, the pulse's WIDTH for a pulse, in one place (the
  // hand's scroll bar for the hand).
  for (const Control control : {c.frequency, c.frequencyShown}) c_.form.setVisible(control, wave());
  for (const Control control : {c.width, c.widthShown}) c_.form.setVisible(control, pulse());
  if (pulse()) c_.showReadout(c.waveShown, "");
}

}  // namespace waves::ui
