#pragma once

#include <optional>
#include <string>
#include <vector>

#include "probes.h"
#include "tool_context.h"
#include "view_tools.h"

namespace waves::ui {

// Probes on one or two particles: their marks over the bars, the read-out of
// their displacements and of the front's speed between them, and the time
// graph of what they read.
class ProbeTools {
 public:
  ProbeTools(ToolContext& context, const ViewTools& views);

  // A click or a tap on the drawing (scene pixels): on a bar, a probe there
  // or one taken away; whether it was.
  bool drawingClicked(double x, double y);
  // PROBE: another probe, or the other one to move; whether the probes changed.
  bool probeClicked();
  void probePlaceChanged();  // the probe's scroll bar
  void setProbes(const std::vector<int>& particles);
  const std::vector<int>& particles() const { return probes_.particles(); }

  // The tools stand elsewhere (the time graph keeps clear of them).
  void toolsPlaced(std::vector<TwipsRect> places);
  // The bars, the graph's band or the window moved: the time graph finds its
  // place again when next drawn.
  void plotMoved() { plotPlace_.reset(); }
  // The time graph again, where there are probes.
  void redrawPlot();
  // The probes changed, the chain or the language: everything they show.
  void probesChanged();
  // What the probes read in the frame shown.
  void showProbes();
  // The probes' read-out as shown ("" with no probe).
  const std::string& shownText() const { return shown_; }
  // The front's timing is worked out again at the next frame.
  void forgetFront() { frontFor_.clear(); }

  void relabel();

 private:
  PixelRect plotPlace() const;
  void drawPlot();

  ToolContext& c_;
  const ViewTools& views_;
  ProbeSet probes_;
  int movedProbe_ = 0;         // the probe the scroll bar moves (0: the older)
  int markers_ = -1;           // the probes' marks above their bars
  std::string frontText_;      // what two probes last timed of the front
  std::string shown_;          // the read-out's text
  std::vector<int> frontFor_;  // the probes it was timed with
  std::vector<TwipsRect> toolPlaces_;
  // Where the time graph stands: found again when the window, the other
  // graph, the pulse or the probes change, not every frame.
  std::optional<PixelRect> plotPlace_;
};

}  // namespace waves::ui
