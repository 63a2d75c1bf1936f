#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "chain.h"
#include "form.h"
#include "graph.h"
#include "lesson.h"
#include "measure.h"
#include "probes.h"
#include "scene.h"
#include "texts.h"
#include "timer_model.h"

namespace waves::ui {

// What the lesson tools need of the simulation window.
class ToolHost {
 public:
  // The designed animation tick: show the row the clock has reached, compute the next.
  virtual void onFrameTick() = 0;
  // Moves the bars to a frame of the history.
  virtual void showRow(int row) = 0;
  // The amplitude scroll bar's value.
  virtual int amplitude() const = 0;
  // What the tools show has changed (the frame, the speed, the graph, the view).
  virtual void toolsChanged() = 0;
  // The lesson the window shows now.
  virtual Lesson lesson() const = 0;
  // The predictions' text, as the window shows it.
  virtual std::string predictions() const = 0;
  // The language the window speaks.
  virtual const Texts& texts() const = 0;
  // The scene's group of the chain's bars.
  virtual int barGroup() const = 0;
  // Brings the introduction window to the front, opening it again if it was
  // closed.
  virtual void showIntroduction() = 0;

 protected:
  ~ToolHost() = default;
};

// The teacher's tools beside the designed window: pause and continue, single
// frames back and forward through the history, slow motion, the graph of the
// springs' stretch and the particles' displacement, the frame number while
// paused, and the ratios the chain measures of its own run. Untouched, they
// leave the window's run exactly as designed: every display tick is an
// animation tick.
class LessonTools {
 public:
  LessonTools(Chain& chain, Form& form, ToolHost& host);

  // The tools' controls, in the order the keyboard visits them.
  std::vector<Control> tabOrder() const;
  // The tools in rows for a small screen (Form::setCompactRows).
  std::vector<std::vector<Control>> compactRows() const;

  // Whether this display tick runs the animation tick (slow motion skips some).
  bool takeTick();

  // What the window tells the tools.
  void frameShown(int row);  // a tick or a step showed this row
  void runWrapped();         // the run reached the end of the history and began again
  void runStarted();         // START: a fresh run, the graph's scale from its amplitude
  void laidOut();            // the amplitude changed: the pulse was laid out as row 0
  // Something the run depends on changed during it (`what`, as the read-out
  // says it): the run can no longer be measured.
  void runChanged(const char* what);
  void runLaidOutAfresh();  // NO INITIAL DISPLACEMENT: a fresh run with the same scale
  void chainEntered();      // NEXT: the old run cannot be continued
  void timerChanged();      // STOP, or anything else that switched the timer
  void layOut();            // the window has a new size
  void relabel();           // the language changed: every text again, the run kept
  // A click or a tap on the drawing (scene pixels): on a bar, a probe there.
  void drawingClicked(double x, double y);

  // The tools' handlers.
  void pauseOrContinue();
  void frameBack();
  void frameForward();
  void slower();
  void faster();
  void nextSpeed();
  void toggleGraph();
  void toggleProjector();
  void copyLink();
  void saveData();
  void savePicture();
  void probeClicked();       // PROBE: another probe, or the other one to move
  void probePlaceChanged();  // the probe's scroll bar
  void setProbes(const std::vector<int>& particles);
  const std::vector<int>& probes() const { return probes_.particles(); }
  bool projectorView() const { return projector_; }
  void setSpeedDivisor(int divisor);
  // The frame on the screen while paused or stepping.
  std::optional<int> frameHeld() const {
    return stepping() ? std::optional<int>(shown_) : std::nullopt;
  }

  int speedDivisor() const { return kDivisors[speed_]; }
  bool graphShown() const { return graphShown_; }
  int shownRow() const { return shown_; }

  struct Controls {
    Control pause, back, forward, speed, graph, projector, fullScreen, link, data, picture, probe,
        introduction;
    Control probePlace;                              // the moved probe's particle
    Control frame, measured, linkShown, probeShown;  // read-outs
  };
  const Controls& controls() const { return controls_; }

 private:
  static constexpr int kDivisors[] = {1, 2, 4};

 public:
  // The speeds, full to a quarter: one a divisor of the ticks.
  static constexpr int kSpeeds = static_cast<int>(std::size(kDivisors));

 private:
  bool stepping() const;
  void refresh();
  void drawGraph();
  void showFullScreenCaption();
  GraphScale scale();
  void takeScale();
  void startMeasuring();
  void showReadout(Control readout, const std::string& text);
  void showNotice(const char* format, const std::string& argument = {});
  void showMeasured();
  void probesChanged();
  void showProbes();
  void drawPlot();
  PixelRect plotPlace() const;
  void placeControl(Control control, TwipsRect place);
  void measure();

  Chain& chain_;
  Form& form_;
  ToolHost& host_;
  Controls controls_;
  bool projector_ = false;
  int speed_ = 0;
  int tickCount_ = 0;
  int shown_ = 0;
  bool runValid_ = false;
  bool graphShown_ = false;
  // The run on the screen as its pulse was laid out (START, the amplitude, a
  // run begun again), and its graph's scale, worked out when first drawn;
  // before the first run the graph takes the amplitude shown.
  struct LaidOut {
    RunSettings run;
    int amplitude = 0;
  };
  std::optional<LaidOut> laidOut_;
  std::optional<GraphScale> scale_;
  RunScale runScale_;
  // The measurement of the run on the screen: final once the run has passed
  // its measuring frames; spoiled (with the reason) when the run changed
  // under it.
  struct RunMeasurement {
    std::string spoiled;
    Measurement result;
    bool final = false;
    int measuredUpTo = -1;
  };
  RunMeasurement measurement_;
  std::string measuredText_;  // what the measured read-out says
  // What the read-out below the tools says (a link copied, a file saved), as
  // its English format and argument, to say again in another language.
  std::string noticeFormat_, noticeArgument_;
  ProbeSet probes_;
  int movedProbe_ = 0;             // the probe the scroll bar moves (0: the older)
  int markers_ = -1;               // the probes' marks above their bars
  std::string frontText_;          // what two probes last timed of the front
  std::vector<int> frontFor_;      // the probes it was timed with
  int reached_ = 0;                // the run's last frame computed: the time graph's end
  std::vector<TwipsRect> places_;  // where the tools stand
  // Where the time graph stands: found again when the window, the other
  // graph, the pulse or the probes change, not every frame.
  std::optional<PixelRect> plotPlace_;
};

}  // namespace waves::ui
