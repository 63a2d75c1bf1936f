#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chain.h"
#include "form.h"
#include "graph.h"
#include "lesson.h"
#include "measure.h"
#include "texts.h"

namespace waves::ui {

// What is told of the run, one line to a thing: whole on the screen and to a
// screen reader, short aloud.
struct Told {
  std::string shown, spoken;
  void add(const std::string& line, const std::string& said) {
    if (!shown.empty()) shown += '\n';
    shown += line;
    if (said.empty()) return;
    if (!spoken.empty()) spoken += '\n';
    spoken += said;
  }
  bool empty() const { return shown.empty(); }
};

// What the lesson tools need of the simulation window.
class ToolHost {
 public:
  // The animation tick: show the row the clock has reached, compute the next.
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
  // Shows the theory's box, or keeps it back while the student predicts.
  virtual void showTheory(bool shown) = 0;
  // The language the window speaks.
  virtual const Texts& texts() const = 0;
  // The scene's group of the chain's bars.
  virtual int barGroup() const = 0;
  // Brings the introduction window to the front, opening it again if it was
  // closed.
  virtual void showIntroduction() = 0;
  // The tools' notice answers another control now (ToolContext::noticeNear).
  virtual void noticeMoved() = 0;
  // The source, its frequency or its amplitude changed: the chain laid out
  // afresh for it as frame 0 (at rest for a wave), the timer as it was.
  virtual void layOutAfresh() = 0;
  // OPEN END was chosen: the window takes its end condition.
  virtual void endChosen() = 0;

 protected:
  ~ToolHost() = default;
};

// The tools' controls, made in this order.
struct ToolControls {
  Control pause, back, forward, speed, graph, projector, fullScreen, link, data, picture, probe,
      introduction;
  Control where, speak, sound;                     // where the wave is; SPEAK; SOUND
  Control probePlace;                              // the moved probe's particle
  Control frame, measured, linkShown, probeShown;  // read-outs
  Control events;                                  // what happens to the pulse
  Control energy, energyShown;                     // ENERGY VIEW and where the energy went
  // PREDICT FIRST, and the student's own ratios where the theory's box stands.
  Control predict, guessReflectionLabel, guessReflection, guessTransmissionLabel, guessTransmission;
  // SOURCE, the drive's frequency and the damping with their read-outs, and
  // what the frames show of a wave.
  // OPEN END, beside the damping: the window's ends' third choice, a damper
  // at the left end.
  Control source, frequency, frequencyShown, damping, dampingShown, waveShown, openEnd;
  // The pulse's width, where FREQUENCY stands for a wave.
  Control width, widthShown;
  // The hand's place, there too for the hand.
  Control hand, handShown;
};

// Two probes' timing of the front is taken again every few frames of a run.
// (The measurement is taken at each new frame until it is final: about 4 us,
// so that the ratios are told with the frame that completes them.)
inline constexpr int kMeasureEvery = 8;

// The run on the screen, as every tool reads it: whether there is one, the
// frame shown, how far it was computed, its graphs' scale and what it
// measured of itself.
class RunOnScreen {
 public:
  explicit RunOnScreen(Chain& chain) : chain_(chain) {}

  bool valid() const { return valid_; }
  int shown() const { return shown_; }
  int reached() const { return reached_; }

  // A frame was shown; `running`: the timer runs (the last computed frame).
  void show(int row, bool running);
  // A pulse was laid out as row 0 (`interval`: the timer's, `amplitude` the
  // pulse's): the run the graphs show from now on. `started`: it is a run.
  void layOut(int interval, int amplitude, bool started);
  // NEXT took new coefficients: no run, nothing laid out.
  void forget();
  // The graphs' scale: the whole run's, worked out when first asked (a run
  // never graphed costs no run ahead); before a run the amplitude's.
  GraphScale scale(int amplitude);

  // Measuring the run. Whether the frame shown is due a new measurement.
  bool measureDue() const;
  void startMeasuring() { measurement_ = {}; }
  // The run changed under the measurement (`what`, as the read-out says it);
  // false if nothing was spoiled (no run, or spoiled already).
  bool spoil(const char* what);
  void measure();
  // The level the graph marks, once measured.
  std::optional<double> measuredLevel() const;
  // What the measured read-out says ("" before anything is measured).
  std::string measuredText(const Texts& texts) const;
  // The run's measurement once nothing more can change it and the run was
  // not changed under it; nothing before.
  const Measurement* finalMeasurement() const {
    return valid_ && measurement_.final && measurement_.spoiled.empty() ? &measurement_.result
                                                                        : nullptr;
  }
  // Why the run cannot be measured, as the read-out says it ("" if it can).
  const std::string& spoiledBy() const { return measurement_.spoiled; }

 private:
  Chain& chain_;
  bool valid_ = false;
  int shown_ = 0;
  int reached_ = 0;  // the run's last frame computed: the time graph's end
  // The run on the screen as its pulse was laid out, and its graphs' scale.
  struct LaidOut {
    RunSettings run;
    int amplitude = 0;
  };
  std::optional<LaidOut> laidOut_;
  std::optional<GraphScale> scale_;
  RunScale runScale_;
  // Final once the run has passed its measuring frames; spoiled (with the
  // reason) when the run changed under it.
  struct Measured {
    std::string spoiled;
    Measurement result;
    bool final = false;
    bool started = false;
    int upTo = -1;
  };
  Measured measurement_;
};

// What every tool shares: the chain, the window's form and host, the
// controls and the run on the screen.
struct ToolContext {
  ToolContext(Chain& chain, Form& form, ToolHost& host, ToolControls controls)
      : chain(chain), form(form), host(host), controls(controls), run(chain) {}
  Chain& chain;
  Form& form;
  ToolHost& host;
  ToolControls controls;
  RunOnScreen run;

  // While paused or stopped during a run: the frame shown can be stepped.
  bool stepping() const { return run.valid() && !form.timer().on(); }
  // A read-out stands on the window only while it has something to say.
  void showReadout(Control readout, const std::string& text);
  // Tells a screen reader a text (Form::announce) and, while SPEAK is on
  // and `aloud`, says it aloud in the window's language.
  void tell(const std::string& text, bool aloud = true);
  // The same, with a shorter text to say aloud: a couple of seconds of
  // speech for what the screen and a screen reader give whole.
  void tell(const std::string& text, const std::string& spoken);
  // The tools' notice (what LINK, DATA, PICTURE, SOUND or SPEAK did, where
  // the wave is, an entry refused): shown below the tools, or on a small
  // screen just below `near`, the control it answers, and told. `format` is
  // English, as the catalogs key it; the notice is shown again in another
  // language by showNoticeAgain. A notice takes the place of the one before,
  // except that a standing notice (something does not work: no sound
  // output, no voice, not saved) stays below another tool's newer one until
  // its own tool says something else.
  enum NoticeFlags { kAloud = 1, kStanding = 2 };
  void notice(Control near, const char* format, const std::string& argument = {},
              int flags = kAloud);
  // A notice whose text is worked out in the window's language each time it
  // is shown (where the wave was, in the language chosen afterwards).
  void noticeText(Control near, std::function<std::string(const Texts&)> text);
  void showNoticeAgain();
  // Whether `format` is shown now, and its notice going: what it said no
  // longer holds.
  bool noticeShown(const char* format) const;
  void clearNotice(const char* format);
  // Where the notice stands on a small screen: below this control's row.
  Control noticeNear() const { return notices_.empty() ? Control() : notices_.front().near; }

  bool speaking = false;  // SPEAK is on

 private:
  struct Notice {
    Control near;
    std::string format;  // "" for a text worked out each time
    std::function<std::string(const Texts&)> text;
    bool standing = false;
  };
  void show(Notice notice, bool aloud);
  std::string noticeText() const;
  std::vector<Notice> notices_;  // the newest first; at most two
};

}  // namespace waves::ui
