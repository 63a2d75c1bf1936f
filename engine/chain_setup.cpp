/*
 * Turns two media scroll values into the chain's coefficients and spacing, marks it as set up, and
 * draws guide lines through the window port.
 */
#include "chain_setup.h"

namespace waves {

void TakeSpacing(Chain& chain, int medium1, int medium2) {
  chain.c2 = CoefficientFromScroll(medium2);
  chain.c1 = CoefficientFromScroll(medium1);
  // Comes after both coefficients, which it reads; equal ones give 950 / 60 / 2, about 7.92.
  chain.spacing = SpacingFormula(chain.c1, chain.c2);
}

void EnterChain(Chain& chain, int medium1, int medium2) {
  chain.lastParticle = kLastParticle;
  TakeSpacing(chain, medium1, medium2);
}

void DrawGuides(ChainWindowPort& window, double spacing, int count) {
  constexpr Rgb kGuideColor{255, 0, 255};
  window.setLineWidth(1);
  window.setLineStyle(LineStyle::Dotted);
  for (int k = 1; k <= count; ++k) {
    const auto x = static_cast<float>(k * spacing);
    window.drawLine(x, -10.0F, x, 20.0F, kGuideColor);
  }
  window.setLineStyle(LineStyle::Solid);
  window.setLineWidth(1);
}

}  // namespace waves
