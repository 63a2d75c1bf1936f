#pragma once

#include <memory>

#include "chain.h"
#include "chain_setup.h"
#include "recording_window.h"

namespace waves::testing {

// A chain entered with the given scroll values, as "NEXT" leaves it.
inline std::unique_ptr<Chain> EnteredChain(const RecordingWindow& window, bool fixedEnd = true) {
  auto chain = std::make_unique<Chain>();
  EnterChain(*chain, window.medium1, window.medium2);
  chain->fixedEnd = fixedEnd;
  return chain;
}

// The state of the chain at rest without pulse, in the interleaved layout.
inline StateArray RestState(double spacing) {
  StateArray y{};
  for (int k = 0; k < kLastParticle; ++k) y[2 * k + 1] = (k + 1) * spacing;
  return y;
}

}  // namespace waves::testing
