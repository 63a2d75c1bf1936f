/*
 * Carries the scroll bars' values into the shared chain, then draws the chain at rest. The chain
 * must be entered before the bars are placed, since their count and spacing come from it.
 */
#include "set_up_chain.h"

#include "chain_setup.h"
#include "readouts.h"
#include "simulation_window.h"

namespace waves::ui {

SimulationWindow& SetUpChain(Chain& chain, ProgramHost& host) {
  SimulationWindow& simulation = host.simulationWindow();
  Form& form = simulation.form();
  const SimulationWindow::Controls& controls = simulation.controls();
  const int medium1 = form.scrollValue(controls.medium1Coefficient);
  const int medium2 = form.scrollValue(controls.medium2Coefficient);

  form.open();
  simulation.showEnteredCoefficients();
  // The chain's length, coefficients and spacing; nothing reads them while
  // the window opens and the labels are written.
  EnterChain(chain, medium1, medium2);

  // The height is negative, y growing upwards, so this top lies above zero.
  const float barTop = form.surface().userCoordinates().height / -6.0F;
  for (int i = 0; i <= chain.lastParticle; ++i) {
    form.surface().setShapeTop(simulation.bars(), i, barTop);
    form.surface().setShapeLeft(simulation.bars(), i, static_cast<float>((i + 1) * chain.spacing));
    const Rgb color = i < 30 ? Rgb{255, 0, 0} : i == 30 ? Rgb{0, 255, 0} : Rgb{0, 0, 0};
    form.surface().setShapeBorderColor(simulation.bars(), i, color);
  }
  // A newly made window arrives with its timer on; stopped, the bars stay at rest until a run
  // starts.
  form.timer().setOn(false);
  simulation.chainEntered();
  return simulation;
}

}  // namespace waves::ui
