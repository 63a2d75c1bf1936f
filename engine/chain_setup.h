#pragma once

#include "chain.h"
#include "chain_window_port.h"

namespace waves {

// c2 and c1 from the two media scroll values, then the spacing from them: what
// the simulation window computes when it loads and whenever the simulation is
// entered. Nothing else changes the spacing.
void TakeSpacing(Chain& chain, int medium1, int medium2);

// Enters the simulation: the chain gets its 61 particles, and its coefficients
// and spacing from the two media scroll values. The program, the chain-trace
// tool and the tests all enter through here.
void EnterChain(Chain& chain, int medium1, int medium2);

// The dotted magenta guides, one pixel wide, at k × spacing for k = 1..count,
// across the whole height of the window; the line style is solid afterwards.
void DrawGuides(ChainWindowPort& window, double spacing, int count);

}  // namespace waves
