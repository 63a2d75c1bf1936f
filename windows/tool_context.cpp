#include "tool_context.h"

#include <algorithm>

#include "readouts.h"

namespace waves::ui {

void RunOnScreen::show(int row, bool running) {
  shown_ = row;
  // While running the frame shown is the last computed; stepping back keeps
  // what was reached.
  reached_ = running ? row : std::max(reached_, row);
}

// A pulse was laid out: the run the graphs show from now on, whose scale
// keeps every point of it inside the band and stays while the run lasts.
void RunOnScreen::layOut(int interval, int amplitude, bool started) {
  laidOut_ = LaidOut{NextRunOf(chain_, interval), amplitude};
  scale_.reset();
  reached_ = 0;
  valid_ = valid_ || started;
}

void RunOnScreen::forget() {
  laidOut_.reset();
  scale_.reset();
  reached_ = 0;
  valid_ = false;
  shown_ = 0;
  measurement_ = {};
}

// Before a run the graph shows the chain at rest, on the amplitude's scale,
// computed at no cost at every step of a scroll bar.
GraphScale RunOnScreen::scale(int amplitude) {
  if (!valid_ || !laidOut_) return ScaleForAmplitude(amplitude, chain_.spacing);
  if (!scale_) scale_ = runScale_.of(laidOut_->run, laidOut_->amplitude);
  return *scale_;
}

bool RunOnScreen::measureDue() const {
  return valid_ && !measurement_.final && shown_ > measurement_.upTo;
}

bool RunOnScreen::spoil(const char* what) {
  if (!valid_ || !measurement_.spoiled.empty()) return false;
  measurement_.spoiled = what;
  measurement_.result = {};
  measurement_.final = true;
  measurement_.started = true;
  return true;
}

void RunOnScreen::measure() {
  measurement_.upTo = shown_;
  measurement_.started = true;
  if (measurement_.spoiled.empty()) {
    measurement_.result = MeasureRun(chain_, shown_);
    measurement_.final = measurement_.result.final;
  } else {
    measurement_.final = true;  // nothing more to measure in this run
  }
}

std::optional<double> RunOnScreen::measuredLevel() const {
  const Measurement* m = finalMeasurement();
  if (m != nullptr && m->ratios.measured) return m->ratios.level;
  return std::nullopt;
}

std::string RunOnScreen::measuredText(const Texts& texts) const {
  if (!measurement_.started) return "";
  return MeasuredText(texts, measurement_.result, measurement_.final, measurement_.spoiled);
}

void ToolContext::showReadout(Control readout, const std::string& text) {
  form.setLabelText(readout, text);
  form.setVisible(readout, !text.empty());
}

void ToolContext::tell(const std::string& text, bool aloud) { tell(text, aloud ? text : ""); }

void ToolContext::tell(const std::string& text, const std::string& spoken) {
  form.announce(text);
  if (speaking && !spoken.empty()) form.speak(spoken, host.texts().language().tag);
}

void ToolContext::notice(Control near, const char* format, const std::string& argument, int flags) {
  const std::string english = format;
  show({near, english,
        [english, argument](const Texts& t) { return t.trFormat(english.c_str(), {argument}); },
        (flags & kStanding) != 0},
       (flags & kAloud) != 0);
}

void ToolContext::noticeText(Control near, std::function<std::string(const Texts&)> text) {
  show({near, "", std::move(text), false}, true);
}

void ToolContext::show(Notice notice, bool aloud) {
  const Control before = noticeNear();
  // The same tool's earlier notice, and any other that is not standing, go.
  std::erase_if(notices_, [&](const Notice& n) { return n.near == notice.near || !n.standing; });
  const std::string told = notice.text(host.texts());
  notices_.insert(notices_.begin(), std::move(notice));
  if (notices_.size() > 2) notices_.resize(2);
  showReadout(controls.linkShown, noticeText());
  if (!(noticeNear() == before)) host.noticeMoved();
  // Told too: a screen reader's user hears what LINK, DATA or PICTURE did.
  tell(told, aloud);
}

std::string ToolContext::noticeText() const {
  std::string text;
  for (const Notice& n : notices_) {
    if (!text.empty()) text += '\n';
    text += n.text(host.texts());
  }
  return text;
}

bool ToolContext::noticeShown(const char* format) const {
  return std::any_of(notices_.begin(), notices_.end(),
                     [format](const Notice& n) { return n.format == format; });
}

void ToolContext::clearNotice(const char* format) {
  const Control before = noticeNear();
  std::erase_if(notices_, [format](const Notice& n) { return n.format == format; });
  showReadout(controls.linkShown, noticeText());
  if (!(noticeNear() == before)) host.noticeMoved();
}

void ToolContext::showNoticeAgain() { showReadout(controls.linkShown, noticeText()); }

}  // namespace waves::ui
