#pragma once

#include <array>
#include <optional>
#include <vector>

#include "energy_tools.h"
#include "event_tools.h"
#include "export_tools.h"
#include "hand_tools.h"
#include "playback_tools.h"
#include "predict_tools.h"
#include "probe_tools.h"
#include "sound_tools.h"
#include "speech_tools.h"
#include "tool_context.h"
#include "tool_layout.h"
#include "view_tools.h"
#include "wave_tools.h"

namespace waves::ui {

// The teacher's tools beside the window's own controls, in rooms by what they
// do: playback (pause, steps, slow motion), views (the graph, the projector,
// full screen), exports (link, data, picture) and probes; and the ratios the
// chain measures of its own run. This class makes their controls and keys,
// places them, and tells each room what the window tells the tools.
class LessonTools {
 public:
  LessonTools(Chain& chain, Form& form, ToolHost& host);

  // The tools' controls in the order the keyboard visits them: as a reader
  // takes them where they are laid out now.
  std::vector<Control> tabOrder() const;
  // The tools in rows for a small screen (Form::setCompactRows), all but
  // the notice, which stands below the row of the control it answers.
  std::vector<std::vector<Control>> compactRows() const;
  Control noticeControl() const { return c_.controls.linkShown; }
  Control noticeNear() const { return c_.noticeNear(); }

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
  void tellFrame(bool whole);
  void tellWhereTheWaveIs();
  void toggleGraph();
  void toggleProjector();
  void setProbes(const std::vector<int>& particles);
  void setSpeedDivisor(int divisor);

  const std::vector<int>& probes() const { return probes_.particles(); }
  bool projectorView() const { return views_.projectorView(); }
  bool graphShown() const { return views_.graphShown(); }
  int speedDivisor() const { return playback_.speedDivisor(); }
  bool speaking() const { return speech_.on(); }
  void setSpeaking(bool on) { speech_.setOn(on); }
  bool sounding() const { return sound_.on(); }
  void setSounding(bool on) { sound_.setOn(on); }
  bool energyShown() const { return views_.energyShown(); }
  void toggleEnergy();
  const PredictTools& predict() const { return predict_; }
  void setPrediction(bool on, std::optional<int> reflection, std::optional<int> transmission,
                     std::optional<int> wavelengthLeft = {},
                     std::optional<int> wavelengthRight = {});
  void togglePredict();
  // SOURCE, FREQUENCY and DAMPING; the hand.
  bool wave() const { return waves_.wave(); }
  bool hand() const { return waves_.hand(); }
  // Before the frame after the clock's is computed (the hand's place).
  void beforeAdvance() { hand_.beforeAdvance(); }
  // The scene's group of the hand's mark (-1 before the hand was chosen).
  int handMarkGroup() const { return hand_.markGroup(); }
  int frequency() const { return waves_.frequency(); }
  int damping() const { return waves_.damping(); }
  void toggleSource();
  void setWave(int source, int frequency, int damping, int width);
  int width() const { return waves_.width(); }
  // The chain's drive and damping as the controls say, before a run is laid out.
  void drive() { waves_.drive(c_.host.amplitude()); }
  // After the chain was laid out afresh: a resonance's nodes marked.
  void drawNodes() { waves_.drawNodes(); }
  // The student's entries, where the theory's box stands, for the window's
  // own reading order and its small screen's row.
  std::vector<std::pair<Control, TwipsRect>> predictionControls() const;
  int shownRow() const { return c_.run.shown(); }
  // The frame on the screen while paused or stepping.
  std::optional<int> frameHeld() const {
    return c_.stepping() ? std::optional<int>(c_.run.shown()) : std::nullopt;
  }
  const ToolControls& controls() const { return c_.controls; }

 private:
  std::array<Control, kToolButtons> buttons() const;
  static ToolControls MakeControls(Form& form, LessonTools& tools);
  void addShortcuts();
  // Captions and states as the run now stands, in every room.
  void refresh();
  void showMeasured();
  void measure();
  // A pulse was laid out as row 0: the bars stand afresh.
  void standAfresh(bool started);
  void placeEnergyReadout();
  void frequencyChanged();
  void widthChanged();
  void showWaveEnergy();
  void showHand(int row);
  void takeSource(int source);
  void dampingChanged();
  Told freshToTell();

  ToolContext c_;
  PlaybackTools playback_;
  ViewTools views_;
  PredictTools predict_;
  WaveTools waves_;
  HandTools hand_;
  ExportTools exports_;
  ProbeTools probes_;
  EventTools events_;
  SpeechTools speech_;
  SoundTools sound_;
  EnergyTools energy_;
  ToolPlaces places_;                     // where layOut put the tools
  std::optional<TwipsRect> energyPlace_;  // where the energy's read-out stands now
  std::vector<std::string> probesTold_;   // the probes' lines last told
};

}  // namespace waves::ui
