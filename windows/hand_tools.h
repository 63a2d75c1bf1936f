#pragma once

#include <string>
#include <vector>

#include "pointer_phase.h"
#include "tool_context.h"

namespace waves::ui {

// A step the hand sent: particle 59 moved one way, from standing still or
// from going the other way, until it stood still again or turned.
struct HandStep {
  int frame = 0;        // where the motion began
  int frames = 0;       // how long it went on
  double moved = 0.0;   // how far, to the right positive (a stretch)
};

// The hand's steps up to `upTo`, from the history's column 59 (its path):
// a motion ends when particle 59 turns, or has stood still for kStillFrames
// frames; one still going on at `upTo` is not told yet.
inline constexpr int kStillFrames = 10;
std::vector<HandStep> HandStepsUpTo(const Chain& chain, int upTo);

// HAND: the student's own hand on particle 59, the run's third source. The
// hand is where its scroll bar says (the arrow keys, or a drag of the last
// bar on the drawing with a mouse, a pen or a finger), and each frame
// computed ends with particle 59 there. The path the hand took is the
// history's column 59: a step back and forth, or a run over frames already
// computed, replays it bit for bit, until the student moves the hand again;
// from the frame the run is on, the path is then the hand's anew.
class HandTools {
 public:
  explicit HandTools(ToolContext& context) : c_(context) {}

  // The scroll bar's reach either way, in steps of a tenth of the amplitude
  // scroll bar's unit: at 200 the A0 of the largest pulse.
  static constexpr int kReach = 200;
  // The hand's displacement of particle 59 at a value of its scroll bar.
  static double Displacement(const Chain& chain, int value) {
    return 5.0 * value * chain.spacing / 90.0;
  }

  bool on() const { return on_; }
  void setOn(bool on);
  // A run was laid out as frame 0 at rest: the hand at 0, no path yet.
  void laidOut();
  // Before the frame after the clock's is computed: the hand's place goes
  // into its row, unless the path already has it (a replay).
  void beforeAdvance();
  // A frame was shown: a path replayed moves the scroll bar with it.
  void frameShown(int row);
  // The scroll bar moved (its keys, or a drag on the drawing).
  void moved();
  // A pointer on the drawing (scene pixels): true on Down if it takes the
  // last bar in hand.
  bool pointer(PointerPhase phase, double x, double y);

  // The read-out: where the hand holds particle 59, its limits, and the
  // latest step it sent up to `frame`.
  std::string shownText(const Texts& texts, int frame) const;
  std::string whereText(const Texts& texts, int frame) const;
  std::string beforeStartText(const Texts& texts) const;
  // The scene's group of the hand's mark (-1 before the hand was first chosen).
  int markGroup() const { return mark_; }
  std::string energyText(const Texts& texts, int frame) const;
  // The steps up to `frame` as the events list them.
  std::vector<std::string> eventTexts(const Texts& texts, int frame) const;
  // The steps not yet told up to the frame the run has reached (a run laid
  // out afresh has told none).
  Told takeFresh(const Texts& texts);

  void relabel();
  void refresh();

 private:
  // The scroll bar's values the drawing shows particle 59 at, either way.
  int leftmost() const;
  int rightmost() const;
  std::string placeText(const Texts& texts, double displacement) const;
  std::string stepText(const Texts& texts, const HandStep& step) const;
  double a0() const;
  // Sets the scroll bar without it counting as the student's move.
  void show(int value);
  // The hand's mark above the bars, where the hand holds particle 59 now
  // (the bar follows when the next frame is computed); none without the hand.
  void placeMark();

  ToolContext& c_;
  bool on_ = false;
  int recordedTo_ = 0;  // rows 1..recordedTo_ of column 59 are the hand's path
  bool showing_ = false;
  bool held_ = false;   // a pointer holds the last bar
  double grab_ = 0.0;   // where on the bar it took it (user units)
  std::size_t told_ = 0;
  int mark_ = -1;  // the scene's group of the hand's mark, made when first shown
};

}  // namespace waves::ui
