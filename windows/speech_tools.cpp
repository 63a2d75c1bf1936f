#include "speech_tools.h"

namespace waves::ui {

void SpeechTools::toggle() { setOn(!c_.speaking); }

void SpeechTools::setOn(bool on) {
  if (on == c_.speaking) return;
  c_.speaking = on;
  refresh();
  if (!on) {
    c_.form.stopSpeaking();
    c_.notice(c_.controls.speak, Msg("SPEAK: off"));
    return;
  }
  sayVoice();
}

// Which voice, as the platform knows it now; each text said takes the best
// it has then.
void SpeechTools::sayVoice() {
  const Language& language = c_.host.texts().language();
  const SpeechVoice voice = c_.form.speechVoice(language.tag);
  voicePending_ = voice.pending;
  if (voice.notBuilt) {
    // Nothing can speak: the button says so too, not ON.
    c_.speaking = false;
    refresh();
    c_.notice(c_.controls.speak, Msg("SPEAK: this installation of the program has no speech"), {},
              ToolContext::kStanding);
  } else if (voice.pending) {
    c_.notice(c_.controls.speak, Msg("SPEAK: on; the system is still finding its voices"), {}, 0);
  } else if (voice.name.empty()) {
    c_.notice(c_.controls.speak,
              Msg("SPEAK: no voice is installed here, so nothing can be said aloud"), {},
              ToolContext::kStanding);
  } else if (!voice.ofTheLanguage) {
    c_.notice(c_.controls.speak, Msg("SPEAK: no voice for this language here; speaking with %s"),
              voice.name, 0);
  } else {
    c_.notice(c_.controls.speak, Msg("SPEAK: on, with %s"), voice.name, 0);
  }
}

void SpeechTools::checkVoice() {
  if (!c_.speaking || !voicePending_) return;
  // Once the answer is no longer pending, sayVoice queries again and updates the flag, which ends
  // the polling.
  if (!c_.form.speechVoice(c_.host.texts().language().tag).pending) sayVoice();
}

void SpeechTools::relabel() {
  const Texts& t = c_.host.texts();
  c_.form.setToolTip(c_.controls.speak,
                     t.tr("The program says aloud what happens to the pulse, where the wave is "
                          "(W) and each step's frame, in the program's language (S)"));
  refresh();
}

void SpeechTools::refresh() {
  const Texts& t = c_.host.texts();
  c_.form.setButtonCaption(c_.controls.speak, c_.speaking ? t.tr("SPEAK: ON") : t.tr("SPEAK: OFF"));
}

}  // namespace waves::ui
