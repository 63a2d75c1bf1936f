#include "web_form.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace waves::ui {
namespace {

// clang-format off
EM_JS(int, js_create_form, (void* cpp), { return WavesDom.createForm(cpp); });
EM_JS(void, js_destroy_form, (int id), { WavesDom.destroyForm(id); });
EM_JS(void, js_set_caption, (int id, const char* text), {
  WavesDom.setCaption(id, UTF8ToString(text));
});
EM_JS(void, js_set_window_font, (int id, int size, int serif), {
  WavesDom.setLook(id, -1, { size, serif });
});
EM_JS(int, js_add_control, (int id, const char* kind, const char* name, const char* caption,
                            int l, int t, int w, int h), {
  return WavesDom.addControl(id, UTF8ToString(kind), UTF8ToString(name), UTF8ToString(caption),
                             { left: l, top: t, width: w, height: h });
});
EM_JS(void, js_set_look, (int id, int index, int size, int serif, int red, int white,
                         int border), {
  WavesDom.setLook(id, index, { size, serif, red, white, border });
});
EM_JS(double, js_text_width, (const char* text, int size, int serif), {
  return WavesDom.textWidth(UTF8ToString(text), size, serif);
});
EM_JS(void, js_place_scroll_bar, (int id, int index, int vertical, int arrow, int thumbAt,
                                  int thumbLength), {
  WavesDom.placeScrollBar(id, index, { vertical, arrow, thumbAt, thumbLength });
});
EM_JS(void, js_set_scroll_value, (int id, int index, int min, int max, int value), {
  WavesDom.setScrollValue(id, index, { min, max, value });
});
EM_JS(void, js_set_accessible_name, (int id, int index, const char* spoken), {
  WavesDom.setAccessibleName(id, index, UTF8ToString(spoken));
});
EM_JS(void, js_set_tab_order, (int id, const int* indices, int count), {
  WavesDom.setTabOrder(id, Array.from(HEAP32.subarray(indices >> 2, (indices >> 2) + count)));
});
EM_JS(void, js_choose_option, (int id, int index), { WavesDom.chooseOption(id, index); });
EM_JS(void, js_set_attribute, (int id, int index, const char* name, const char* value), {
  WavesDom.setAttribute(id, index, UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, js_set_reach, (int id, int index, int reach), { WavesDom.setReach(id, index, reach); });
EM_JS(void, js_repeat_while_held, (int id, int index), { WavesDom.repeatWhileHeld(id, index); });
EM_JS(void, js_set_first_focus, (int id, int index), { WavesDom.setFirstFocus(id, index); });
EM_JS(void, js_set_text, (int id, int index, const char* text), {
  WavesDom.setText(id, index, UTF8ToString(text));
});
EM_JS(int, js_option_value, (int id, int index), { return WavesDom.optionValue(id, index); });
EM_JS(void, js_set_enabled, (int id, int index, int enabled), {
  WavesDom.setEnabled(id, index, enabled);
});
EM_JS(void, js_set_visible, (int id, int index, int visible), {
  WavesDom.setVisible(id, index, visible);
});
EM_JS(void, js_set_tool_tip, (int id, int index, const char* tip), {
  WavesDom.setToolTip(id, index, UTF8ToString(tip));
});
EM_JS(void, js_move_control, (int id, int index, int l, int t, int w, int h, double shrink), {
  WavesDom.moveControl(id, index, { left: l, top: t, width: w, height: h }, shrink);
});
EM_JS(void, js_fit_window, (int id, int width, int height, double scale, int left), {
  WavesDom.fitWindow(id, { width, height, scale, left });
});
EM_JS(void, js_size_canvas, (int id, int width, int height, double ratio), {
  WavesDom.sizeCanvas(id, width, height, ratio);
});
EM_JS(void, js_replay, (int id, const float* buffer), { WavesDom.replay(id, buffer); });
EM_JS(void, js_set_projector, (int id, int on), { WavesDom.setProjector(id, on); });
EM_JS(void, js_toggle_full_screen, (), { WavesDom.toggleFullScreen(); });
// clang-format on

constexpr Rgb kControlBackground{239, 239, 239};
// The least length of a scroll bar's arrow under a finger, in CSS pixels.
constexpr int kFingerArrow = 24;
// How far a finger may miss a scroll bar across it and still take it, in CSS
// pixels, when no neighbour stands closer.
constexpr int kFingerReach = 5;
// A tablet's browser zooms the page into a text box whose font is below this.
constexpr int kLeastTouchTextSize = 16;

void RepeatFired(void* form) { static_cast<WebForm*>(form)->repeatFired(); }
void HoldFired(void* form) { static_cast<WebForm*>(form)->holdFired(); }

}  // namespace

WebForm::WebForm(WebPage& page, FormListener& listener)
    : FormBase(listener, kControlBackground), page_(page), id_(js_create_form(this)) {
  if (page_.add(*this) != id_) std::abort();  // the page and the script number alike
  setWindowFont(FontChoice{8.25, false});
  fit_ = page_.fit(*this);
  js_fit_window(id_, fit_.width, fit_.height, fit_.scale, fit_.left);
  // Sized at once, but the listener is still being made: it hears of sizes
  // from the first frame on.
  sizeCanvas(false);
  scene_.setRepaintHandler([this](const PixelRect&) {
    dirty_ = true;
    page_.requestFrames();
  });
}

WebForm::~WebForm() {
  if (gesture_ && gesture_->repeat) emscripten_clear_timeout(gesture_->repeat);
  if (hold_ && hold_->timeout) emscripten_clear_timeout(hold_->timeout);
  page_.remove(id_);
  js_destroy_form(id_);
}

Control WebForm::add(int pageIndex, ControlKind kind, Handler handler) {
  const Control control = registry_.add(kind, std::move(handler));
  // The page numbers the controls in the order they were added, as here.
  if (pageIndex != control.index()) std::abort();
  places_.push_back(Place{{}, true, kind == ControlKind::Option});
  return control;
}

// The reaches are worked out again once, on the next frame, however many
// controls a layout moved.
void WebForm::placed(int index, const PixelRect& place, bool shown) {
  Place& p = places_[static_cast<std::size_t>(index)];
  p.rect = place;
  p.shown = shown;
  if (!scrollBars_.empty()) {
    reachesStale_ = true;
    page_.requestFrames();
  }
}

// Each scroll bar's reach for a finger across it: kFingerReach, or half the
// gap to the nearest shown control beside it, so that two reaches never meet.
void WebForm::setReaches() {
  for (const ScrollBar& bar : scrollBars_) {
    const PixelRect& b = bar.place;
    int reach = kFingerReach;
    for (std::size_t i = 0; i < places_.size(); ++i) {
      const PixelRect& o = places_[i].rect;
      if (static_cast<int>(i) == bar.index || !places_[i].shown || o.empty()) continue;
      // Beside it across: overlapping along the bar, apart across it.
      const bool along = bar.vertical ? (o.top <= b.bottom() && b.top <= o.bottom())
                                      : (o.left <= b.right() && b.left <= o.right());
      if (!along) continue;
      const int gap = bar.vertical ? std::max(o.left - b.right(), b.left - o.right()) - 1
                                   : std::max(o.top - b.bottom(), b.top - o.bottom()) - 1;
      if (gap >= 0) reach = std::min(reach, gap / 2);
    }
    js_set_reach(id_, bar.index, reach);
  }
}

void WebForm::setCaption(const std::string& caption) {
  js_set_caption(id_, caption.c_str());
  registry_.setWindowName(caption);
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
  const Control c = add(
      js_add_control(id_, "button", n.c_str(), caption.c_str(), r.left, r.top, r.width, r.height),
      ControlKind::Button, std::move(onClick));
  placed(c.index(), r, true);
  const int size = FittedCaptionSize(
      fontSize_, r.width, [&](int px) { return js_text_width(caption.c_str(), px, font_.serif); });
  if (size != fontSize_) js_set_look(id_, c.index(), size, font_.serif, 0, 0, 0);
  return c;
}

Control WebForm::addLabel(std::string_view name, const std::string& caption, TwipsRect p,
                          LabelLook look) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  const Control c = add(
      js_add_control(id_, "label", n.c_str(), caption.c_str(), r.left, r.top, r.width, r.height),
      ControlKind::Label, nullptr);
  placed(c.index(), r, true);
  const int size = look.font.points > 0.0 ? FontPixelSize(look.font.points) : 0;
  js_set_look(id_, c.index(), size, look.font.serif, look.redText, look.whiteBackground,
              look.border);
  return c;
}

Control WebForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect p,
                              ScrollRange range, bool visible, Handler onChange) {
  const std::string n(name);
  const bool vertical = orientation == Orientation::Vertical;
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, vertical ? "vscroll" : "hscroll", n.c_str(), "", r.left,
                                       r.top, r.width, r.height),
                        ControlKind::ScrollBar, std::move(onChange));
  scrollBars_.push_back(ScrollBar{c.index(), ScrollBarModel(range), r, vertical, true, {}});
  if (!visible) js_set_visible(id_, c.index(), false);
  placed(c.index(), r, visible);
  layOutScrollBar(c.index());
  return c;
}

Control WebForm::addOption(std::string_view name, const std::string& caption, TwipsRect p,
                           FontChoice font, bool selected, Handler onClick) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  const Control c = add(js_add_control(id_, selected ? "option selected" : "option", n.c_str(),
                                       caption.c_str(), r.left, r.top, r.width, r.height),
                        ControlKind::Option, std::move(onClick));
  placed(c.index(), r, true);
  if (font.points > 0.0) {
    js_set_look(id_, c.index(), FontPixelSize(font.points), true, 0, 0, 0);
  }
  return c;
}

Control WebForm::addTextBox(std::string_view name, TwipsRect p) {
  const std::string n(name);
  const Control c =
      add(js_add_control(id_, "text", n.c_str(), "", 0, 0, 0, 0), ControlKind::TextBox, nullptr);
  moveControl(c, p);
  return c;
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
}

void WebForm::setDragPreview(Control control, std::function<std::string(int)> text) {
  if (ScrollBar* bar = scrollBar(control.index())) bar->preview = std::move(text);
}

void WebForm::setValueText(Control bar, const std::string& text) {
  if (registry_.check(bar, ControlKind::ScrollBar)) {
    js_set_attribute(id_, bar.index(), "aria-valuetext", text.c_str());
  }
}

// A status: its changes are announced when the reader is free.
void WebForm::setAnnounced(Control label) {
  if (registry_.check(label, ControlKind::Label)) {
    js_set_attribute(id_, label.index(), "role", "status");
  }
}

// The canvas as an image with that description (index -1: the canvas).
void WebForm::setDrawingName(const std::string& name) {
  js_set_attribute(id_, -1, "role", "img");
  js_set_attribute(id_, -1, "aria-label", name.c_str());
}

void WebForm::setRepeatWhileHeld(Control button) {
  if (registry_.check(button, ControlKind::Button)) js_repeat_while_held(id_, button.index());
}

void WebForm::controlEvent(int index) {
  if (index == swallowClick_) {  // the click of letting go after repeats
    swallowClick_ = -1;
    return;
  }
  registry_.fire(Control(index));
}

void WebForm::buttonHeld(int index, int pointer, int phase) {
  if (phase == 1) {
    if (hold_ || index < 0 || index >= registry_.size()) return;
    swallowClick_ = -1;
    hold_ = Hold{index, pointer, emscripten_set_timeout(HoldFired, kRepeatDelayMs, this), false};
    return;
  }
  if (!hold_ || hold_->button != index || hold_->pointer != pointer) return;
  if (hold_->timeout) emscripten_clear_timeout(hold_->timeout);
  if (hold_->repeated && phase == 0) swallowClick_ = index;
  hold_.reset();
}

void WebForm::holdFired() {
  if (!hold_) return;
  hold_->timeout = 0;
  hold_->repeated = true;
  const int button = hold_->button;
  registry_.fire(Control(button));  // may disable the button, or close the window
  if (hold_ && hold_->button == button) {
    hold_->timeout = emscripten_set_timeout(HoldFired, kRepeatIntervalMs, this);
  }
}

void WebForm::setFirstFocus(Control control) {
  if (registry_.check(control)) js_set_first_focus(id_, control.index());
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
  if (gesture_) endGesture(false, 0.0);
  if (hold_) buttonHeld(hold_->button, hold_->pointer, 2);
  timer_.setOn(false);  // a closed window never ticks
  listener_.onClosed();
}

ScreenSize WebForm::clientSizeTwips() const {
  const WindowFit fit = page_.fit(*this);
  return {TwipsOfPixels(fit.width), TwipsOfPixels(fit.height - WebPage::kTitleHeight)};
}

void WebForm::sizeCanvas(bool tell) {
  const double ratio = emscripten_get_device_pixel_ratio() * fit_.scale;
  const int width = fit_.width;
  const int height = std::max(fit_.height - WebPage::kTitleHeight, 1);
  if (width == scene_.width() && height == scene_.height() && ratio == ratio_) return;
  ratio_ = ratio;
  js_size_canvas(id_, width, height, ratio);
  scene_.resize(width, height, ratio);
  dirty_ = true;
  if (tell) listener_.onResized();
}

bool WebForm::frame(double now, ScreenSize viewport) {
  const WindowFit fit = FitWindow(viewport, minimum_, WebPage::kTitleHeight, projector_);
  if (reachesStale_) {
    reachesStale_ = false;
    setReaches();
  }
  if (!(fit == fit_)) {
    fit_ = fit;
    js_fit_window(id_, fit.width, fit.height, fit.scale, fit.left);
  }
  sizeCanvas(true);
  if (now > 0.0) timer_.frame(now);
  if (dirty_) {
    dirty_ = false;
    painter_.clear();
    scene_.paint(painter_, scene_.dirty());
    scene_.markPainted();
    js_replay(id_, painter_.data());
    if (painted_++ == 0) firstPainted_ = emscripten_get_now();
  }
  return timer_.on() || dirty_;
}

// The drawing's part is the scene's; here the red read-out is darkened and the
// window scaled up to fill the page.
void WebForm::projectorSwitched(bool on) {
  projector_ = on;
  js_set_projector(id_, on);
  dirty_ = true;
  page_.requestFrames();
}

// Only from a user's click or key: a browser refuses full screen otherwise.
void WebForm::toggleFullScreen() { js_toggle_full_screen(); }

void WebForm::timerSwitched(bool on) {
  if (on) page_.requestFrames();
}

// ---- controls ----

void WebForm::setLabelText(Control label, const std::string& text) {
  if (registry_.check(label, ControlKind::Label)) js_set_text(id_, label.index(), text.c_str());
}
void WebForm::setBoxText(Control box, const std::string& text) {
  if (registry_.check(box, ControlKind::TextBox)) js_set_text(id_, box.index(), text.c_str());
}
void WebForm::setButtonCaption(Control button, const std::string& caption) {
  if (registry_.check(button, ControlKind::Button)) {
    js_set_text(id_, button.index(), caption.c_str());
  }
}
bool WebForm::optionValue(Control option) const {
  return registry_.check(option, ControlKind::Option) && js_option_value(id_, option.index()) != 0;
}
void WebForm::setEnabled(Control control, bool enabled) {
  if (!registry_.check(control)) return;
  // A disabled button stops repeating, and its release is no click.
  if (!enabled && hold_ && hold_->button == control.index()) {
    buttonHeld(hold_->button, hold_->pointer, 2);
  }
  if (ScrollBar* bar = scrollBar(control.index())) bar->enabled = enabled;
  if (!enabled && gesture_ && gesture_->bar == control.index()) endGesture(false, 0.0);
  js_set_enabled(id_, control.index(), enabled);
}
void WebForm::setVisible(Control control, bool visible) {
  if (!registry_.check(control)) return;
  if (!visible && gesture_ && gesture_->bar == control.index()) endGesture(false, 0.0);
  js_set_visible(id_, control.index(), visible);
  placed(control.index(), places_[static_cast<std::size_t>(control.index())].rect, visible);
}
void WebForm::setToolTip(Control control, const std::string& tip) {
  if (registry_.check(control)) js_set_tool_tip(id_, control.index(), tip.c_str());
}
void WebForm::moveControl(Control control, TwipsRect place) {
  if (!registry_.check(control)) return;
  PixelRect r = PixelsOf(place);
  // A tablet's browser zooms into a text box set below 16 pixels: with a
  // finger, its text is set at 16 pixels and the box shown scaled to its
  // designed size and look.
  double shrink = 1.0;
  if (registry_.kind(control) == ControlKind::TextBox && page_.coarsePointer() &&
      fontSize_ < kLeastTouchTextSize) {
    shrink = static_cast<double>(fontSize_) / kLeastTouchTextSize;
  }
  js_move_control(id_, control.index(), r.left, r.top, r.width, r.height, shrink);
  placed(control.index(), r, places_[static_cast<std::size_t>(control.index())].shown);
  if (ScrollBar* bar = scrollBar(control.index())) {
    bar->place = r;
    layOutScrollBar(control.index());
  }
}

// ---- scroll bars ----

WebForm::ScrollBar* WebForm::scrollBar(int index) {
  for (ScrollBar& bar : scrollBars_) {
    if (bar.index == index) return &bar;
  }
  return nullptr;
}

int WebForm::scrollValue(Control bar) const {
  if (!registry_.check(bar, ControlKind::ScrollBar)) return 0;
  for (const ScrollBar& b : scrollBars_) {
    if (b.index == bar.index()) return b.model.value();
  }
  return 0;
}

void WebForm::setScrollValue(Control bar, int value) {
  if (registry_.check(bar, ControlKind::ScrollBar)) setScroll(bar.index(), value);
}

void WebForm::setScroll(int index, int value) {
  ScrollBar* bar = scrollBar(index);
  if (!bar || !bar->model.setValue(value)) return;
  layOutScrollBar(index);
  registry_.fire(Control(index));
}

void WebForm::layOutScrollBar(int index) {
  const ScrollBar* bar = scrollBar(index);
  if (!bar) return;
  const ScrollGeometry g = geometryOf(*bar);
  js_place_scroll_bar(id_, index, bar->vertical, g.arrow, g.thumbAt, g.thumbLength);
  const ScrollRange& r = bar->model.range();
  js_set_scroll_value(id_, index, r.minimum, r.maximum, r.value);
}

bool WebForm::keyDown(int focused, const char* key) {
  const std::string_view name(key);
  if (focused >= 0 && focused < registry_.size()) {
    const ScrollBar* bar = scrollBar(focused);
    const auto navigation = NavigationKeyNamed(name);
    if (bar && navigation && bar->enabled) {
      setScroll(focused, *bar->model.valueAfterKey(*navigation));
      return true;
    }
    if (navigation && registry_.kind(Control(focused)) == ControlKind::Option) {
      return optionKey(focused, *navigation);
    }
  }
  // A shortcut is one character as typed (the browser names other keys).
  if (name.size() != 1 || static_cast<unsigned char>(name[0]) >= 0x80) return false;
  return keyTyped(static_cast<char32_t>(name[0]));
}

// The arrow keys move through the options as they stand on the screen, Up
// and Left to the one above, Down and Right to the one below, choosing it;
// at either end they stay.
bool WebForm::optionKey(int focused, NavigationKey key) {
  const bool back = key == NavigationKey::Up || key == NavigationKey::Left;
  const bool on = key == NavigationKey::Down || key == NavigationKey::Right;
  if (!back && !on) return false;
  // The nearest option above (back) or below (on) the focused one.
  const int top = places_[static_cast<std::size_t>(focused)].rect.top;
  int next = -1;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const Place& p = places_[i];
    const bool beyond = back ? p.rect.top < top : p.rect.top > top;
    if (!p.option || !beyond) continue;
    const int best = next < 0 ? 0 : places_[static_cast<std::size_t>(next)].rect.top;
    if (next < 0 || (back ? p.rect.top > best : p.rect.top < best)) next = static_cast<int>(i);
  }
  if (next >= 0) js_choose_option(id_, next);
  return true;  // the browser's own handling of arrows on a radio would differ by engine
}

ScrollGeometry WebForm::geometryOf(const ScrollBar& bar) const {
  const int length = bar.vertical ? bar.place.height : bar.place.width;
  const int thickness = bar.vertical ? bar.place.width : bar.place.height;
  return bar.model.geometry(length, thickness, page_.coarsePointer() ? kFingerArrow : 0);
}

void WebForm::scrollPressed(int index, int pointer, double along) {
  const ScrollBar* bar = scrollBar(index);
  if (gesture_ || !bar || !bar->enabled) return;
  const ScrollGeometry g = geometryOf(*bar);
  gesture_ = Gesture{index, pointer, bar->model.partAt(g, along), along, along - g.thumbAt, 0};
  if (gesture_->part == ScrollPart::Thumb) return;
  // An arrow or the track: a step at once and, held, again after a delay,
  // then at a steady rate.
  stepTowardsPointer();
  if (gesture_) gesture_->repeat = emscripten_set_timeout(RepeatFired, kRepeatDelayMs, this);
}

void WebForm::repeatFired() {
  if (!gesture_) return;
  gesture_->repeat = 0;
  stepTowardsPointer();
  if (gesture_) gesture_->repeat = emscripten_set_timeout(RepeatFired, kRepeatIntervalMs, this);
}

// The track stops stepping where the thumb reaches the pointer.
void WebForm::stepTowardsPointer() {
  const ScrollBar* bar = scrollBar(gesture_->bar);
  if (!bar) return;
  const ScrollPart part = gesture_->part;
  if (bar->model.partAt(geometryOf(*bar), gesture_->along) == part) {
    setScroll(gesture_->bar, bar->model.value() + bar->model.stepOf(part));
  }
}

void WebForm::scrollMoved(int index, int pointer, double along) {
  if (!gesture_ || gesture_->pointer != pointer || gesture_->bar != index) return;
  gesture_->along = along;
  const ScrollBar* bar = scrollBar(index);
  if (!bar || gesture_->part != ScrollPart::Thumb) return;
  // The thumb follows the pointer; the value follows when it is let go.
  const ScrollGeometry g = geometryOf(*bar);
  const double at =
      std::clamp(along - gesture_->grab - g.trackStart, 0.0, static_cast<double>(g.span));
  js_place_scroll_bar(id_, index, bar->vertical, g.arrow, g.trackStart + static_cast<int>(at),
                      g.thumbLength);
  if (bar->preview) {
    const std::string text = bar->preview(bar->model.valueAtThumb(g, along - gesture_->grab));
    js_set_attribute(id_, index, "data-preview", text.c_str());
  }
}

void WebForm::scrollReleased(int index, int pointer, double along, bool commit) {
  if (!gesture_ || gesture_->pointer != pointer || gesture_->bar != index) return;
  endGesture(commit, along);
}

// A dragged thumb changes the value once, when it is let go; a cancelled or
// lost drag changes nothing.
void WebForm::endGesture(bool commit, double along) {
  const Gesture g = *gesture_;
  gesture_.reset();
  if (g.repeat) emscripten_clear_timeout(g.repeat);
  const ScrollBar* bar = scrollBar(g.bar);
  if (!bar) return;
  const int before = bar->model.value();
  if (bar->preview) js_set_attribute(id_, g.bar, "data-preview", "");
  if (commit && g.part == ScrollPart::Thumb) {
    setScroll(g.bar, bar->model.valueAtThumb(geometryOf(*bar), along - g.grab));
  }
  // A drag that changed nothing puts the thumb back where the value is.
  if (bar->model.value() == before) layOutScrollBar(g.bar);
}

}  // namespace waves::ui
