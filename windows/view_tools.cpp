#include "view_tools.h"

namespace waves::ui {

void ViewTools::toggleProjector() {
  projector_ = !projector_;
  c_.form.setProjectorView(projector_);
}

void ViewTools::toggleGraph() {
  graphShown_ = !graphShown_;
  if (graphShown_) {
    drawGraph();
  } else {
    c_.form.surface().hideGraph();
  }
}

void ViewTools::toggleEnergy() {
  energy_ = !(energy_ && graphShown_);
  graphShown_ = true;
  drawGraph();
}

void ViewTools::drawGraph() {
  const GraphScale scale = c_.run.scale(c_.host.amplitude());
  const int row = c_.run.valid() ? c_.run.shown() : -1;
  c_.form.surface().showGraph(
      energy_ ? BuildEnergyGraph(c_.host.texts(), c_.chain, row, scale)
              : BuildGraph(c_.host.texts(), c_.chain, row, scale, c_.run.measuredLevel()));
}

void ViewTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  f.setButtonCaption(k.introduction, t.tr("INTRODUCTION"));
  f.setToolTip(k.introduction,
               t.tr("Brings the introduction forward: its NEXT takes new c1 and c2 into the "
                    "chain (I)"));
  // The graph's button is named by its caption, as SPEED is.
  f.setToolTip(k.graph, t.tr("Graph of the springs' stretch and the particles' displacement (G)"));
  f.setToolTip(k.projector,
               t.tr("For a projector: thicker bars and lines, darker colours, everything as "
                    "large as the window allows (V)"));
  f.setToolTip(k.fullScreen, t.tr("The window fills the screen, or leaves it (F)"));
  redrawGraph();
}

void ViewTools::refresh() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  f.setButtonCaption(k.graph, (graphShown_ ? t.tr("HIDE GRAPH") : t.tr("SHOW GRAPH")));
  f.setButtonCaption(k.projector, projector_ ? t.tr("NORMAL VIEW") : t.tr("PROJECTOR VIEW"));
  // What the button will do: fill the screen, or go back to the window. Full
  // screen is entered and left by a resize too (Escape, the window's frame).
  f.setButtonCaption(k.fullScreen, f.fullScreen() ? t.tr("NORMAL") : t.tr("FULL SCREEN"));
}

}  // namespace waves::ui
