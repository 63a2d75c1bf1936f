#include "event_texts.h"

#include <algorithm>
#include <cmath>

#include "format_value.h"
#include "measure.h"

namespace waves::ui {
namespace {

std::string Whole(int n) { return FormatValue(n, NumberPattern::Whole); }
std::string Share(const Texts& t, double share) {
  return t.number(FormatValue(share, NumberPattern::TwoDecimals));
}
std::string Tenths(const Texts& t, double share) { return t.number(FormatDecimals(share, 1)); }
std::string Springs(const Texts& t, bool stretch) {
  return stretch ? t.tr("a stretch") : t.tr("a compression");
}
std::string Turn(const Texts& t, bool upright) {
  return upright ? t.tr("upright") : t.tr("inverted");
}

// A part's springs: the incoming pulse's, turned into the other kind where
// its displacement kept its sign and it runs back the other way.
bool PartStretches(bool incoming, bool upright, bool reversed) {
  // Turning back mirrors the displacement along the chain and so swaps stretch and compression,
  // and a change of sign swaps them again. An incoming stretch thus returns upright as a
  // compression, but inverted as a stretch.
  return (upright && reversed) ? !incoming : incoming;
}

}  // namespace

// stretch and the sign of a0 have to agree, as EventTextsUpTo sees to: the start's sentence takes
// the direction from stretch and only the size from a0, so -1.5 reads as a compression moving
// particles 1.5 to the left.
std::string EventText(const Texts& t, const WaveEvent& e, bool stretch, double a0) {
  const std::string frame = Whole(e.frame);
  switch (e.kind) {
    case WaveEventKind::Start: {
      const char* format =
          stretch ? Msg("frame %1$s: a pulse starts at the right end (particles %2$s to %3$s), "
                        "moving left: a stretch, which moves each particle it passes %4$s to the "
                        "right")
                  : Msg("frame %1$s: a pulse starts at the right end (particles %2$s to %3$s), "
                        "moving left: a compression, which moves each particle it passes %4$s to "
                        "the left");
      return t.trFormat(format, {frame, Whole(e.particle), Whole(kHeldParticle),
                                 t.number(FormatDecimals(std::fabs(a0), 1))});
    }
    case WaveEventKind::AtJunction:
      return t.trFormat("frame %1$s: the pulse's front reaches the junction (particle %2$s)",
                        {frame, Whole(e.particle)});
    case WaveEventKind::Split:
      // The parts' sizes as the split's first frames show them, to a tenth:
      // the measured read-out gives them to a hundredth once the level has
      // held over all its frames.
      if (std::fabs(e.reflected) < kLeastPart) {
        return t.trFormat(
            "frame %1$s: the pulse passes the junction whole: it goes on to the left, upright, "
            "%2$s; nothing comes back",
            {frame, Springs(t, stretch)});
      }
      // The sign of e.reflected gives the turn, its magnitude the amount. For a stretch with -0.33
      // back and 0.67 on, this says about 0.3 comes back, inverted, a stretch, and about 0.7 goes
      // on, a stretch.
      return t.trFormat(
          "frame %1$s: the pulse splits at the junction: about %2$s of it comes back to the "
          "right, %3$s, %4$s; about %5$s goes on to the left, upright, %6$s",
          {frame, Tenths(t, std::fabs(e.reflected)), Turn(t, e.reflected > 0.0),
           Springs(t, PartStretches(stretch, e.reflected > 0.0, true)), Tenths(t, e.share),
           Springs(t, stretch)});
    case WaveEventKind::NearLeftEnd:
      return t.trFormat("frame %1$s: the part going left nears the left end (particle %2$s)",
                        {frame, Whole(e.particle)});
    // The part that went on to the left kept the incoming pulse's kind, so a single turn is worked
    // out here.
    case WaveEventKind::BackFromLeftEnd:
      return t.trFormat(
          "frame %1$s: it comes back from the left end: %2$s, %3$s",
          {frame, Turn(t, e.upright), Springs(t, PartStretches(stretch, e.upright, true))});
    case WaveEventKind::NearHeldEnd:
      return t.trFormat("frame %1$s: the part going right nears the held right end (particle %2$s)",
                        {frame, Whole(e.particle)});
    case WaveEventKind::BackFromHeldEnd: {
      // The reflected part's own springs, then turned at the held end.
      const bool part = PartStretches(stretch, e.share > 0.0, true);
      // Two turns are chained: a stretch with e.share at 0.3 is a compression after the junction,
      // and stays one here if e.upright is false. Unlike in a split, e.share stands for the
      // reflected part and its sign counts.
      return t.trFormat(
          "frame %1$s: it comes back from the held right end: %2$s, %3$s",
          {frame, Turn(t, e.upright), Springs(t, PartStretches(part, e.upright, true))});
    }
    case WaveEventKind::Overlap:
      if (!e.apart) {
        return t.trFormat(
            "frame %1$s: an echo is back at the junction before the pulse has passed it: the "
            "parts overlap and are not told apart",
            {frame});
      }
      return t.trFormat(
          "frame %1$s: an echo is back at the junction: from here the parts "
          "overlap and are no longer told apart",
          {frame});
  }
  // Reached only by a value outside the cases; with no default, a compiler can warn about a kind
  // that has no sentence.
  return {};
}

std::string EventSpokenText(const Texts& t, const WaveEvent& e) {
  const std::string frame = Whole(e.frame);
  switch (e.kind) {
    case WaveEventKind::Start:
      return t.trFormat("frame %s: a pulse starts, moving left", {frame});
    case WaveEventKind::AtJunction:
      return t.trFormat("frame %s: the front reaches the junction", {frame});
    case WaveEventKind::Split:
      if (std::fabs(e.reflected) < kLeastPart) {
        return t.trFormat("frame %s: it passes the junction whole", {frame});
      }
      return t.trFormat("frame %1$s: it splits, about %2$s back and %3$s on",
                        {frame, Tenths(t, std::fabs(e.reflected)), Tenths(t, e.share)});
    case WaveEventKind::NearLeftEnd:
      return t.trFormat("frame %s: nearing the left end", {frame});
    case WaveEventKind::BackFromLeftEnd:
      return t.trFormat("frame %1$s: back from the left end, %2$s", {frame, Turn(t, e.upright)});
    case WaveEventKind::NearHeldEnd:
      return t.trFormat("frame %s: nearing the held right end", {frame});
    case WaveEventKind::BackFromHeldEnd:
      return t.trFormat("frame %1$s: back from the held right end, %2$s",
                        {frame, Turn(t, e.upright)});
    case WaveEventKind::Overlap:
      return t.trFormat("frame %s: an echo is back at the junction; the parts overlap", {frame});
  }
  return {};
}

std::vector<std::string> EventTextsUpTo(const Texts& t, const Chain& chain, int row) {
  std::vector<std::string> said;
  const double a0 = IncomingStep(chain);
  for (const WaveEvent& e : TellEvents(chain, row)) {
    // Goes by known, not by frame: an event with frame 40 and known 43 is left out until row 43.
    if (e.known <= row) said.push_back(EventText(t, e, a0 > 0.0, a0));
  }
  return said;
}

std::string WaveText(const Texts& t, int frame, const std::vector<WavePart>& parts, bool started,
                     int pulse, int width) {
  if (!started && pulse == 0) {
    return t.tr(
        "before START: the chain is at rest, and with an amplitude of 0 START releases "
        "no pulse");
  }
  if (!started) {
    // Nothing has been released yet: the chain stands at rest, whatever the
    // pulse laid out at row 0 will do.
    return t.trFormat(
        "before START: the chain is at rest; START releases %1$s at particles %2$s to %3$s, "
        "moving left",
        {Springs(t, pulse > 0), Whole(kHeldParticle - std::clamp(width, 1, kWidestPulse)),
         Whole(kHeldParticle)});
  }
  if (parts.empty()) return t.trFormat("frame %1$s: the chain is at rest", {Whole(frame)});
  std::string said;
  for (const WavePart& p : parts) {
    // TRANSLATORS: between two parts of the wave in one sentence.
    if (!said.empty()) said += t.tr("; ");
    if (p.end != 0) {
      said += p.end < 0 ? t.tr("a pulse at the left end, turning back")
                        : t.tr("a pulse at the held right end, turning back");
      continue;
    }
    const bool left = p.particle <= kLastOfMedium1;
    static constexpr const char* kFormats[2][2] = {
        {Msg("%1$s at particle %2$s, in the right medium, moving right: %3$s\u00a0×\u00a0A0"),
         Msg("%1$s at particle %2$s, in the right medium, moving left: %3$s\u00a0×\u00a0A0")},
        {Msg("%1$s at particle %2$s, in the left medium, moving right: %3$s\u00a0×\u00a0A0"),
         Msg("%1$s at particle %2$s, in the left medium, moving left: %3$s\u00a0×\u00a0A0")}};
    const char* format = kFormats[left ? 1 : 0][p.movingLeft ? 1 : 0];
    said += t.trFormat(format, {Springs(t, p.stretch), Whole(p.particle), Share(t, p.share)});
  }
  return t.trFormat("frame %1$s: %2$s", {Whole(frame), said});
}

}  // namespace waves::ui
