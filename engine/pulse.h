#pragma once

#include <cstdint>

#include "chain.h"
#include "chain_window_port.h"

namespace waves {

// Lays the chain out at rest as frame 0, with the springs between particles 54
// and 59 each stretched by amplitude × spacing / 9 (a pulse of another width:
// as many springs up to particle 59, the same A0 over them), draws the guides and marks
// and moves the bars there. Leaves the clock and the coefficients alone.
void LayOutPulse(Chain& chain, ChainWindowPort& window, std::int16_t amplitude);

// Takes the coefficients afresh from the scroll bars, lays the pulse out for
// the current amplitude and sets the clock to 0.
void ResetPulse(Chain& chain, ChainWindowPort& window);

}  // namespace waves
