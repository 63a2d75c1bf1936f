#include "pulse.h"

#include <algorithm>

#include "chain_setup.h"

namespace waves {
namespace {

constexpr Rgb kMarkColor{0, 255, 0};
// The design's pulse always starts at particle 55, whatever the chain's
// length; a pulse of another width as many springs before the held one.
int FirstDisplaced(const Chain& chain) {
  return kHeldParticle + 1 - std::clamp(chain.pulseWidth, 1, kWidestPulse);
}

// Each displaced spring's stretch: the design's amplitude × spacing / 9 for
// its five springs (the same operations, the same bits), and for another
// width the same A0 over that many.
double StretchOfEach(const Chain& chain, std::int16_t amplitude) {
  const int width = std::clamp(chain.pulseWidth, 1, kWidestPulse);
  if (width == kDesignPulseWidth) return (amplitude * chain.spacing) / 9.0;
  return (kDesignPulseWidth * (amplitude * chain.spacing) / 9.0) / width;
}

}  // namespace

void LayOutPulse(Chain& chain, ChainWindowPort& window, std::int16_t amplitude) {
  if (!chain.isSetUp()) return;
  const int last = chain.lastParticle;
  const double spacing = chain.spacing;

  double a[kParticleCount] = {};
  const double d = StretchOfEach(chain, amplitude);
  const int kFirstDisplaced = FirstDisplaced(chain);

  a[0] = spacing;
  DrawGuides(window, spacing, last);

  for (int k = 1; k < kFirstDisplaced; ++k) {
    a[k] = a[k - 1] + spacing;
    chain.velocityHistory(0, k) = 0.0;
  }
  window.setBarVisible(last, false);
  for (int k = kFirstDisplaced; k <= last - 1; ++k) {
    a[k] = (a[k - 1] + spacing) + d;
    const auto x = static_cast<float>(a[k]);
    window.drawLine(x, -10.0F, x, 10.0F, kMarkColor);
    chain.velocityHistory(0, k) = 0.0;
  }

  // Nothing above sets the last particle, so it is held at 0.
  chain.rightEndX = a[last];
  for (int f = 0; f <= kLastFrame; ++f) {
    chain.positionHistory(f, last) = chain.rightEndX;
    chain.velocityHistory(f, last) = 0.0;
  }
  for (int i = 0; i <= last; ++i) window.setBarLeft(i, static_cast<float>(a[i]));
  for (int i = 0; i <= last; ++i) chain.positionHistory(0, i) = a[i];
}

void ResetPulse(Chain& chain, ChainWindowPort& window) {
  if (!chain.isSetUp()) return;
  chain.c2 = CoefficientFromScroll(window.scrollValue(ChainControl::Medium2));
  chain.c1 = CoefficientFromScroll(window.scrollValue(ChainControl::Medium1));
  chain.c1Eq = CoefficientFromScroll(window.scrollValue(ChainControl::Medium1));
  chain.c2Eq = CoefficientFromScroll(window.scrollValue(ChainControl::Medium2));
  LayOutPulse(chain, window,
              static_cast<std::int16_t>(window.scrollValue(ChainControl::Amplitude)));
  chain.clock = 0;
}

}  // namespace waves
