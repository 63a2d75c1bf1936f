#pragma once

#include "tool_context.h"

namespace waves::ui {

// SPEAK: the program says aloud what it tells a screen reader (what happens
// to the pulse, where the wave is, a step's frame, what an export did), for
// a student without a screen reader and for a class listening. Turned on,
// it says which voice speaks, or why none does, in the tools' notice.
class SpeechTools {
 public:
  // Once the platform knows its voices, SPEAK's notice names the one it
  // takes, whether the run is ticking or not.
  explicit SpeechTools(ToolContext& context) : c_(context) {
    c_.form.onSpeechVoicesChanged([this] {
      if (c_.speaking) sayVoice();
    });
  }

  void toggle();
  void setOn(bool on);
  bool on() const { return c_.speaking; }
  // While the platform is still finding its voices: asks again, and says
  // which voice speaks once it knows (a tick calls it; it costs nothing
  // once known).
  void checkVoice();

  void relabel();
  void refresh();

 private:
  // Says in the notice which voice speaks, or why none does.
  void sayVoice();

  ToolContext& c_;
  bool voicePending_ = false;
};

}  // namespace waves::ui
