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
};

}  // namespace waves::ui
