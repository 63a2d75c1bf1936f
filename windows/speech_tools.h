#pragma once

#include "tool_context.h"

namespace waves::ui {

// SPEAK: the program says aloud what it tells a screen reader (what happens
// to the pulse, where the wave is, a step's frame, what an export did), for
// a student without a screen reader and for a class listening. Turned on,
// it says which voice speaks, or why none does, in the tools' notice.
class SpeechTools {
 public:
  explicit SpeechTools(ToolContext& context) : c_(context) {}

  void toggle();
  void setOn(bool on);
  bool on() const { return c_.speaking; }

  void relabel();
  void refresh();

 private:
  ToolContext& c_;
};

}  // namespace waves::ui
