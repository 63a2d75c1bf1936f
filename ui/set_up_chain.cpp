/*
 * Brings the chain and the simulation window to their starting state and returns the window for
 * further drawing. The scroll bars give the two coefficients, these give the spacing, and the
 * spacing gives the bars' places. The timer is left off, so the bars rest until START.
 */
#include "set_up_chain.h"

#include "readouts.h"
#include "simulation_window.h"

namespace waves::ui {

SimulationWindow& SetUpChain(Chain& chain, ProgramHost& host) {
  SimulationWindow& simulation = host.simulationWindow();
  Form& form = simulation.form();
  const int medium1 = form.scrollValue("cmeso1");
  const int medium2 = form.scrollValue("cmesso2");

  chain.lastParticle = kLastParticle;
  form.open();
  form.setLabelText("Label2", CoefficientText("c2= ", CoefficientFromScroll(medium2)));
  form.setLabelText("Label1", CoefficientText("c1= ", CoefficientFromScroll(medium1)));
  chain.c2 = CoefficientFromScroll(medium2);
  chain.c1 = CoefficientFromScroll(medium1);
  chain.spacing = SpacingFormula(chain.c1, chain.c2);

  // The height is bottom minus top, -0.3 - 0.62 = -0.92, so dividing by -6 gives a positive y of
  // about 0.153.
  const float barTop = form.userCoordinates().height / -6.0F;
  for (int i = 0; i <= chain.lastParticle; ++i) {
    form.setShapeTop(simulation.bars(), i, barTop);
    form.setShapeLeft(simulation.bars(), i, static_cast<float>((i + 1) * chain.spacing));
    const Rgb color = i < 30    ? RgbColor(255, 0, 0)
                      : i == 30 ? RgbColor(0, 255, 0)
                                : RgbColor(0, 0, 0);
    form.setShapeBorderColor(simulation.bars(), i, color);
  }
  form.setTimerOn(false);
  return simulation;
}

}  // namespace waves::ui
