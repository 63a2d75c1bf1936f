#pragma once

#include <string>

#include "lesson.h"
#include "predict_tools.h"
#include "tool_context.h"
#include "wave_measure.h"

namespace waves::ui {

// A wave of one frequency beside the pulse: SOURCE (PULSE, or WAVE: particle
// 59 driven at FREQUENCY with the amplitude's A0, from a chain at rest),
// DAMPING on every moving particle, and what the frames show of the wave in
// each medium beside the chain's theory and the continuum's, with the
// chain's resonances for the media and end chosen.
// Where the energy came from and went since frame 0, to `frame`: `format`
// takes what the source gave, what damping and the open end took, and what
// the chain's energy grew by.
std::string EnergyFlowsText(const Texts& texts, const char* format, const Chain& chain, int frame);

class WaveTools {
 public:
  WaveTools(ToolContext& context, const PredictTools& predict) : c_(context), predict_(predict) {}

  // The source, as Lesson::Source numbers it: the pulse, the wave or the hand.
  int source() const { return source_; }
  void setSource(int source) { source_ = source; }
  bool wave() const { return source_ == Lesson::kWave; }
  bool hand() const { return source_ == Lesson::kHand; }
  bool pulse() const { return source_ == Lesson::kPulse; }
  int frequency() const { return c_.form.scrollValue(c_.controls.frequency); }
  int damping() const { return c_.form.scrollValue(c_.controls.damping); }
  int width() const { return c_.form.scrollValue(c_.controls.width); }

  // The chain's drive and damping as the controls say, for the amplitude's
  // scroll value (its A0 is the drive's amplitude): set before a run is laid
  // out, and whenever they change. A pulse with no damping is the design's
  // chain, untouched.
  void drive(int amplitude);

  // The wave's read-out for the frame shown ("" for a pulse).
  std::string shownText(const Texts& texts, int frame) const;
  // What WHERE IS THE WAVE says of a wave in the frame shown.
  std::string whereText(const Texts& texts, int frame) const;
  // The same before START: the chain at rest, and what START will drive.
  std::string beforeStartText(const Texts& texts) const;
  void frameShown(int frame);
  // Driven at a listed resonance: its nodes marked in blue above the bars,
  // at their places at rest (the drawing was laid out afresh).
  void drawNodes();
  // The nodes of the resonance the frequency is set to (none off one).
  std::vector<int> nodes() const;
  // The chain's lowest resonances, worked out again only when the media or
  // the end have changed (a frame of a run shows them, and they stay).
  const std::vector<double>& resonances() const;
  // Where the energy came from and went since frame 0: what the drive gave,
  // damping and an open end took, and what the chain's books gained.
  std::string energyText(const Texts& texts, int frame) const;

  void relabel();
  void refresh();

  // What happens to the wave, told as it comes once a run: it starts, it
  // reaches the junction, it cannot enter the left medium, it reaches the
  // left end. A new run has told nothing.
  void forget();
  Told takeFresh();
  // The events up to the frame shown, as DATA lists them.
  std::vector<std::string> eventTexts(const Texts& texts, int frame) const;

 private:
  struct Event {
    int frame;
    int kind;  // one bit each
    std::string text;
  };
  std::string predictingLine(const Texts& texts, const std::string& name, int medium, double hertz,
                             const MeasuredWavelength& measured, const MediumTheory& theory) const;
  // The events of the frames computed up to `upTo`, in their order.
  std::vector<Event> events(const Texts& texts, int upTo) const;

  ToolContext& c_;
  const PredictTools& predict_;
  int source_ = Lesson::kPulse;
  int told_ = 0;
  Told fresh_;
  struct Resonant {
    float c1 = 0.0F, c2 = 0.0F;
    bool fixedEnd = false, openEnd = false, known = false;
    std::vector<double> hertz;
  };
  mutable Resonant resonant_;
};

}  // namespace waves::ui
