#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tool_context.h"
#include "wave_events.h"

namespace waves::ui {

// What happens to the pulse, told as the frames show it: each event once,
// when the frame shown has reached the frame that confirms it, into the
// read-out (the last few) and to the screen reader; and on request, where
// the wave is in the frame shown. Stepping back past an event takes it off
// the read-out, and forward again does not tell it twice; a new run tells
// its own.
class EventTools {
 public:
  explicit EventTools(ToolContext& context) : c_(context) {}

  // A frame was shown: the events it confirms, told. What they say is kept
  // for the next thing said (takeFresh) until the tools say it.
  void frameShown(int row);
  // A new run, or none: nothing told of it yet.
  void forget();
  // The run changed under the events: nothing more is told of it.
  void stop() { stopped_ = true; }
  // The newly told events' texts, one to a line, since last taken.
  // The newly told events, shown whole and said short.
  Told takeFresh();
  // Where the wave is in the frame shown, as a sentence in any language.
  std::function<std::string(const Texts&)> whereIsTheWave() const;

  void relabel();

 private:
  std::string text(const WaveEvent& e) const;
  void showUpTo(int row);

  ToolContext& c_;
  std::vector<WaveEvent> events_;  // as the frames computed so far give them
  int computedUpTo_ = -1;          // the frames events_ was worked out from
  unsigned told_ = 0;              // a bit for each kind told
  int shownUpTo_ = -1;             // the frame the read-out shows the events of
  Told fresh_;
  bool stopped_ = false;
};

}  // namespace waves::ui
