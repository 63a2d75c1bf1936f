#include "web_form.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "compact_layout.h"
#include "dom_calls.h"
#include "picture.h"
#include "voice_choice.h"

namespace waves::ui {
namespace {

constexpr Rgb kControlBackground{239, 239, 239};

}  // namespace

WebForm::WebForm(WebPage& page, FormListener& listener)
    : FormBase(listener, kControlBackground), page_(page), id_(js_create_form(this)) {
  if (page_.add(*this) != id_) std::abort();  // the page and the script number alike
  setWindowFont(FontChoice{8.25, false});
  fit_ = page_.fit(*this);
  js_fit_window(id_, fit_.width, fit_.height, fit_.scale, fit_.left, PrintScale(fit_));
  // Sized at once, but the listener is still being made: it hears of sizes
  // from the first frame on.
  sizeCanvas(false);
  scene_.setTextWidth(
      [](const std::string& text, int px) { return js_text_width(text.c_str(), px, 0); });
  scene_.setRepaintHandler([this](const PixelRect&) {
    dirty_ = true;
    page_.requestFrames();
  });
}

WebForm::~WebForm() {
  if (gestureTimeout_) emscripten_clear_timeout(gestureTimeout_);
  if (holdTimeout_) emscripten_clear_timeout(holdTimeout_);
  page_.remove(id_);
  js_destroy_form(id_);
}

Control WebForm::add(int pageIndex, ControlKind kind, Handler handler) {
  const Control control = registry_.add(kind, std::move(handler));
  // The page numbers the controls in the order they were added, as here.
  if (pageIndex != control.index()) std::abort();
  places_.push_back(Place{.rect = {}, .shown = true, .option = kind == ControlKind::Option});
  designed_.emplace_back();
  texts_.emplace_back();
  fonts_.emplace_back();
  return control;
}

void WebForm::setCaption(const std::string& caption) {
  js_set_caption(id_, caption.c_str());
  registry_.setWindowName(caption);
  page_.captionChanged();
}
void WebForm::setWindowFont(FontChoice font) {
  font_ = font;
  fontSize_ = FontPixelSize(font.points);
  js_set_window_font(id_, fontSize_, font.serif);
}
void WebForm::setBackgroundWhite() { scene_.setBackground({255, 255, 255}); }

Control WebForm::addButton(std::string_view name, const std::string& caption, TwipsRect p,
                           Handler onClick) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, "button", n.c_str(), caption.c_str(), r.left, r.top,
                                       r.width, r.height, false, false),
                        ControlKind::Button, std::move(onClick));
  designed_.back() = r;
  texts_.back() = caption;
  placed(c.index(), r, true);
  fitText(c.index());
  return c;
}

Control WebForm::addLabel(std::string_view name, const std::string& caption, TwipsRect p,
                          LabelLook look) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, "label", n.c_str(), caption.c_str(), r.left, r.top,
                                       r.width, r.height, false, false),
                        ControlKind::Label, nullptr);
  designed_.back() = r;
  texts_.back() = caption;
  placed(c.index(), r, true);
  const int size = look.font.points > 0.0 ? FontPixelSize(look.font.points) : 0;
  js_set_font(id_, c.index(), size, look.font.serif);
  if (look.redText) js_set_class(id_, c.index(), "w-red", true);
  if (look.whiteBackground) js_set_class(id_, c.index(), "w-white", true);
  if (look.border) js_set_class(id_, c.index(), "w-border", true);
  fonts_.back() = {size, size > 0 && look.font.serif, size};
  fitText(c.index());
  return c;
}

Control WebForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect p,
                              ScrollRange range, bool visible, Handler onChange) {
  const std::string n(name);
  const bool vertical = orientation == Orientation::Vertical;
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, "scroll", n.c_str(), "", r.left, r.top, r.width,
                                       r.height, vertical, false),
                        ControlKind::ScrollBar, std::move(onChange));
  scrollBars_.push_back(ScrollBar{c.index(), ScrollBarModel(range), r, vertical, true, {}});
  designed_.back() = r;
  if (!visible) js_set_visible(id_, c.index(), false);
  placed(c.index(), r, visible);
  layOutScrollBar(c.index());
  return c;
}

Control WebForm::addOption(std::string_view name, const std::string& caption, TwipsRect p,
                           FontChoice font, bool selected, Handler onClick) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, "option", n.c_str(), caption.c_str(), r.left, r.top,
                                       r.width, r.height, false, selected),
                        ControlKind::Option, std::move(onClick));
  designed_.back() = r;
  texts_.back() = caption;
  placed(c.index(), r, true);
  if (font.points > 0.0) {
    js_set_font(id_, c.index(), FontPixelSize(font.points), true);
    fonts_.back() = {FontPixelSize(font.points), true, FontPixelSize(font.points)};
  }
  fitText(c.index());
  return c;
}

Control WebForm::addList(std::string_view name, const std::vector<std::string>& items, TwipsRect p,
                         int selected, Handler onChange) {
  const std::string n(name);
  std::string joined;
  for (const std::string& item : items) joined += (joined.empty() ? "" : "\n") + item;
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, "list", n.c_str(), joined.c_str(), r.left, r.top,
                                       r.width, r.height, false, false),
                        ControlKind::List, std::move(onChange));
  designed_.back() = r;
  placed(c.index(), r, true);
  js_set_list_value(id_, c.index(), selected);
  return c;
}

int WebForm::listValue(Control list) const {
  return registry_.check(list, ControlKind::List) ? js_list_value(id_, list.index()) : 0;
}

void WebForm::setListValue(Control list, int index) {
  if (registry_.check(list, ControlKind::List)) js_set_list_value(id_, list.index(), index);
}

void WebForm::setOptionCaption(Control option, const std::string& caption) {
  if (!registry_.check(option, ControlKind::Option)) return;
  js_set_text(id_, option.index(), caption.c_str());
  textChanged(option.index(), caption);
}

void WebForm::setLanguage(const Texts& texts) {
  const Language& l = texts.language();
  if (rightToLeft_ != l.rightToLeft && compact_) {
    layoutStale_ = true;
    page_.requestFrames();
  }
  rightToLeft_ = l.rightToLeft;
  js_set_language(id_, std::string(l.tag).c_str(), l.rightToLeft, texts.tr("open windows").c_str(),
                  texts.tr("close the window").c_str(),
                  texts.tr("The program has ended. Reload the page to start it again.").c_str(),
                  texts.tr("the link: copy it").c_str(), texts.tr("START AGAIN").c_str());
}

Control WebForm::addTextBox(std::string_view name, TwipsRect p) {
  const std::string n(name);
  const Control c = add(js_add_control(id_, "text", n.c_str(), "", 0, 0, 0, 0, false, false),
                        ControlKind::TextBox, nullptr);
  moveControl(c, p);
  return c;
}

Control WebForm::addEntry(std::string_view name, TwipsRect p, Handler onDone) {
  const std::string n(name);
  const Control c = add(js_add_control(id_, "entry", n.c_str(), "", 0, 0, 0, 0, false, false),
                        ControlKind::TextBox, std::move(onDone));
  entries_.push_back(c.index());
  moveControl(c, p);
  return c;
}

std::string WebForm::boxText(Control box) const {
  if (!registry_.check(box, ControlKind::TextBox)) return {};
  std::string text(64, '\0');
  const int length = js_box_text(id_, box.index(), text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()) - 1)));
  return text;
}

void WebForm::setAccessibleName(Control control, const std::string& spoken) {
  if (registry_.check(control)) js_set_accessible_name(id_, control.index(), spoken.c_str());
}

void WebForm::setTabOrder(const std::vector<Control>& controls) {
  std::vector<int> indices;
  for (const Control c : controls) {
    if (registry_.check(c) && registry_.kind(c) != ControlKind::Label) indices.push_back(c.index());
  }
  js_set_tab_order(id_, indices.data(), static_cast<int>(indices.size()));
  tabOrder_ = indices;
  if (firstFocusNamed_) return;
  // The window's first focus: the first in the order that is shown.
  for (const int index : indices) {
    if (places_[static_cast<std::size_t>(index)].shown) {
      firstFocus_ = index;
      break;
    }
  }
}

bool WebForm::canTakeFocus(int index) const {
  if (index < 0 || index >= registry_.size()) return false;
  const Place& p = places_[static_cast<std::size_t>(index)];
  // Of the options, only the one chosen is a stop of the keyboard's order.
  if (p.option && !optionValue(Control(index))) return false;
  return p.shown && p.enabled &&
         std::find(tabOrder_.begin(), tabOrder_.end(), index) != tabOrder_.end();
}

void WebForm::focus(int index) { js_focus_control(id_, index, page_.keyboardUsed()); }

void WebForm::handFocusOn(int index) {
  if (js_focused_control(id_) != index) return;
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), index);
  const auto heir = FocusHeir(tabOrder_.size(), static_cast<std::size_t>(at - tabOrder_.begin()),
                              [&](std::size_t i) { return canTakeFocus(tabOrder_[i]); });
  if (heir) focus(tabOrder_[*heir]);
}

void WebForm::focusFirst() {
  if (firstFocus_ >= 0 && places_[static_cast<std::size_t>(firstFocus_)].shown) focus(firstFocus_);
}

void WebForm::setDragPreview(Control control, std::function<std::string(int)> text) {
  if (ScrollBar* bar = scrollBar(control.index())) bar->preview = std::move(text);
}

void WebForm::setValueText(Control bar, const std::string& text) {
  if (registry_.check(bar, ControlKind::ScrollBar)) {
    js_set_attribute(id_, bar.index(), "aria-valuetext", text.c_str());
  }
}

// The page's one live region, outside the windows: each text replaces the
// last, so that a quick run of steps leaves only the newest to be spoken.
void WebForm::announce(const std::string& text) { js_announce(text.c_str()); }

namespace {

// The browser's voices as it lists them now.
std::vector<VoiceOffer> BrowserVoices() {
  std::string list(static_cast<std::size_t>(js_voice_list(nullptr, 0)), '\0');
  js_voice_list(list.data(), static_cast<int>(list.size()));
  list.resize(list.find('\0'));
  std::vector<VoiceOffer> voices;
  std::size_t at = 0;
  while (at < list.size()) {
    const std::size_t end = std::min(list.find('\n', at), list.size());
    const std::string line = list.substr(at, end - at);
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 != std::string::npos) {
      voices.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                        line.substr(tab2 + 1) == "1"});
    }
    at = end + 1;
  }
  return voices;
}

}  // namespace

// The browser's speech synthesis, in the voice the kit chooses among the
// browser's (the same rule as the desktop's).
void WebForm::speak(const std::string& text, std::string_view tag) {
  const std::vector<VoiceOffer> voices = BrowserVoices();
  const VoiceChoice choice = ChooseVoice(voices, tag);
  const std::string name =
      choice.index >= 0 ? voices[static_cast<std::size_t>(choice.index)].name : "";
  js_speak(text.c_str(), std::string(tag).c_str(), name.c_str());
}
void WebForm::stopSpeaking() { js_stop_speaking(); }

// The browser's Web Audio: the samples scheduled one after another.
SoundOutcome WebForm::playSound(const std::vector<std::int16_t>& samples) {
  switch (js_play_sound(samples.data(), static_cast<int>(samples.size()))) {
    case 0:
      return SoundOutcome::Playing;
    case 1:
      return SoundOutcome::NoDevice;
    default:
      return SoundOutcome::Blocked;
  }
}
void WebForm::stopSound() { js_stop_sound(); }
int WebForm::soundFramesWanted() const { return js_sound_wanted(); }
SpeechVoice WebForm::speechVoice(std::string_view tag) {
  if (js_voices_pending() != 0) return {"", false, true};
  const std::vector<VoiceOffer> voices = BrowserVoices();
  const VoiceChoice choice = ChooseVoice(voices, tag);
  if (choice.index < 0) return {};
  const VoiceOffer& v = voices[static_cast<std::size_t>(choice.index)];
  return {v.name + " (" + v.language + ")", choice.ofTheLanguage};
}
void WebForm::onSpeechVoicesChanged(std::function<void()> handler) {
  voicesChanged_ = std::move(handler);
  js_watch_voices(id_);
}

// A status: its changes are announced when the reader is free.
void WebForm::setAnnounced(Control label) {
  if (registry_.check(label, ControlKind::Label)) {
    js_set_attribute(id_, label.index(), "role", "status");
  }
}

// The canvas as an image with that description (index -1: the canvas).
void WebForm::setDrawingName(const std::string& name) {
  drawingNamed_ = true;
  js_set_attribute(id_, -1, "role", "img");
  js_set_attribute(id_, -1, "aria-label", name.c_str());
}

void WebForm::setFirstFocus(Control control) {
  if (!registry_.check(control)) return;
  firstFocusNamed_ = true;
  firstFocus_ = control.index();
}

void WebForm::setWindowBounds(int, int, int, int) {}

void WebForm::setMinimumClientSize(int widthTwips, int heightTwips) {
  minimum_ = {PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips)};
  page_.requestFrames();
}

void WebForm::open() {
  const bool first = !page_.isShown(id_);
  page_.raise(id_);
  if (first) frame(0.0, page_.viewport());  // the first look goes with the frame at hand
}

void WebForm::close() {
  if (!page_.isShown(id_)) return;
  page_.closeClicked(id_);
}

void WebForm::closedByPage() {
  endGesture();
  endHold();
  timer_.setOn(false);  // a closed window never ticks
  listener_.onClosed();
}

ScreenSize WebForm::clientSizeTwips() const {
  const WindowFit fit = page_.fit(*this);
  return {TwipsOfPixels(fit.width), TwipsOfPixels(fit.height - WebPage::kTitleHeight)};
}

// The drawing's part is the scene's; here the red read-out is darkened and the
// window scaled up to fill the page.
void WebForm::projectorSwitched(bool on) {
  projector_ = on;
  js_set_class(id_, -1, "w-projector", on);
  dirty_ = true;
  page_.requestFrames();
}

// A drawing that takes pointers takes touches too: the browser is told
// before a finger lands (touch-action), so that one finger never scrolls or
// pans the page there; two still zoom it.
void WebForm::draggableChanged(bool draggable) { js_set_class(id_, -1, "w-draggable", draggable); }

// Downloaded: a browser saves it where it saves downloads, or asks.
std::string WebForm::saveFile(const std::string& name, const std::string& mediaType,
                              const std::string& bytes) {
  js_download(name.c_str(), mediaType.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  return name;
}

// The scene painted on a copy at twice the resolution, replayed by the page
// on a canvas of its own with the caption, and downloaded.
std::string WebForm::savePicture(const std::string& name, const std::string& caption) {
  // Twice the window's resolution as the class sees it: the projector view,
  // which shows the drawing enlarged, is enlarged in the picture too.
  const double ratio = 2.0 * std::max(fit_.scale, 1.0);
  BufferPainter painter;
  painter.clear();
  PaintPicture(scene_, ratio, caption, painter);
  const ScreenSize size = PictureSize(scene_, ratio);
  js_picture(name.c_str(), painter.data(), size.width, size.height);
  return name;
}

std::string WebForm::copyLink(const std::string& lesson) {
  std::string link(4096, '\0');
  const int length = js_copy_link(lesson.c_str(), link.data(), static_cast<int>(link.size()));
  link.resize(static_cast<std::size_t>(std::clamp(length, 0, 4095)));
  return link;
}

// Only from a user's click or key: a browser refuses full screen otherwise.
void WebForm::toggleFullScreen() { js_toggle_full_screen(); }
// The browser's own Escape leaves full screen too; either way the page is
// resized, and the window hears of it as of any resize.
bool WebForm::fullScreen() const { return js_full_screen() != 0; }

void WebForm::timerSwitched(bool on) {
  if (on) page_.requestFrames();
}

// ---- controls ----

// A new text may need another height in the small screen's layout.
void WebForm::textChanged(int index, const std::string& text) {
  std::string& kept = texts_[static_cast<std::size_t>(index)];
  if (kept == text) return;
  kept = text;
  fitText(index);
  if (compact_) {
    layoutStale_ = true;
    page_.requestFrames();
  }
}

// The same text again is no change: the page is not touched, and a read-out
// a screen reader follows is not read out again.
void WebForm::setLabelText(Control label, const std::string& text) {
  if (!registry_.check(label, ControlKind::Label)) return;
  if (texts_[static_cast<std::size_t>(label.index())] == text) return;
  js_set_text(id_, label.index(), text.c_str());
  textChanged(label.index(), text);
}
void WebForm::setBoxText(Control box, const std::string& text) {
  if (!registry_.check(box, ControlKind::TextBox)) return;
  js_set_text(id_, box.index(), text.c_str());
  textChanged(box.index(), text);
}
void WebForm::setButtonCaption(Control button, const std::string& caption) {
  if (registry_.check(button, ControlKind::Button)) {
    js_set_text(id_, button.index(), caption.c_str());
    textChanged(button.index(), caption);
  }
}
// Chosen by the program (a lesson): the focus stays where it is.
void WebForm::chooseOption(Control option) {
  if (!registry_.check(option, ControlKind::Option) || optionValue(option)) return;
  js_set_option(id_, option.index());
  registry_.fire(option);
}
bool WebForm::optionValue(Control option) const {
  return registry_.check(option, ControlKind::Option) && js_option_value(id_, option.index()) != 0;
}
void WebForm::setEnabled(Control control, bool enabled) {
  if (!registry_.check(control)) return;
  // A disabled button stops repeating, and its release is no click.
  if (!enabled && hold_.target() == control.index()) endHold();
  if (ScrollBar* bar = scrollBar(control.index())) bar->enabled = enabled;
  if (!enabled && gesture_.bar() == control.index()) endGesture();
  if (!enabled) handFocusOn(control.index());
  places_[static_cast<std::size_t>(control.index())].enabled = enabled;
  js_set_enabled(id_, control.index(), enabled);
  // A scroll bar the page draws leaves the keyboard's order while disabled.
  if (scrollBar(control.index())) {
    js_set_attribute(id_, control.index(), "tabindex", enabled ? "0" : "-1");
    js_set_attribute(id_, control.index(), "aria-disabled", enabled ? "false" : "true");
  }
}
void WebForm::setVisible(Control control, bool visible) {
  if (!registry_.check(control)) return;
  if (!visible && gesture_.bar() == control.index()) endGesture();
  if (!visible) handFocusOn(control.index());
  js_set_visible(id_, control.index(), visible);
  placed(control.index(), places_[static_cast<std::size_t>(control.index())].rect, visible);
  if (compact_) {
    layoutStale_ = true;  // a hidden control takes no room there
    page_.requestFrames();
  }
}
void WebForm::setToolTip(Control control, const std::string& tip) {
  if (registry_.check(control)) js_set_attribute(id_, control.index(), "title", tip.c_str());
}
void WebForm::moveControl(Control control, TwipsRect place) {
  if (!registry_.check(control)) return;
  designed_[static_cast<std::size_t>(control.index())] = PixelsOf(place);
  if (compact_) return;  // shown in its row; the designed place kept for later
  show(control.index(), PixelsOf(place));
}

}  // namespace waves::ui
