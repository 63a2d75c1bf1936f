#pragma once

#include "chain.h"
#include "program_host.h"

namespace waves::ui {

class SimulationWindow;

// Enters the simulation: loads the simulation window if need be, shows it,
// brings the coefficients and spacing up to date from its scroll bars, lines
// the bars up at rest, colours them and stops the animation.
SimulationWindow& SetUpChain(Chain& chain, ProgramHost& host);

}  // namespace waves::ui
