#pragma once

#include "tool_context.h"

namespace waves::ui {

// How the class sees the chain: the graph of the springs' stretch and the
// particles' displacement, the projector's view, full screen, and the way
// back to the introduction.
class ViewTools {
 public:
  explicit ViewTools(ToolContext& context) : c_(context) {}

  void toggleGraph();
  // The graph's band shows the energy instead of the stretch and the
  // displacement, shown if it was hidden; again, the wave.
  void toggleEnergy();
  // The band is on the screen and shows the energy.
  bool energyShown() const { return graphShown_ && energy_; }
  void toggleProjector();
  bool graphShown() const { return graphShown_; }
  bool projectorView() const { return projector_; }
  // The graph of the frame shown, when it is shown.
  void redrawGraph() {
    if (graphShown_) drawGraph();
  }

  void relabel();
  void refresh();

 private:
  void drawGraph();

  ToolContext& c_;
  bool projector_ = false;
  bool graphShown_ = false;
  bool energy_ = false;  // what the band shows when it is shown
};

}  // namespace waves::ui
