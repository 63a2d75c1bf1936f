#include "web_form.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "compact_layout.h"
#include "picture.h"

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
                            int l, int t, int w, int h, int vertical, int selected), {
  return WavesDom.addControl(id, UTF8ToString(kind), UTF8ToString(name), UTF8ToString(caption),
                             { left: l, top: t, width: w, height: h }, { vertical, selected });
});
EM_JS(void, js_set_look, (int id, int index, int size, int serif, int red, int white,
                         int border), {
  WavesDom.setLook(id, index, { size, serif, red, white, border });
});
EM_JS(double, js_text_width, (const char* text, int size, int serif), {
  return WavesDom.textWidth(UTF8ToString(text), size, serif);
});
// The bar's three parts, each as left, top, width, height.
EM_JS(void, js_place_scroll_bar, (int id, int index, const int* boxes), {
  const n = Array.from(HEAP32.subarray(boxes >> 2, (boxes >> 2) + 12));
  WavesDom.placeScrollBar(id, index, [0, 4, 8].map((k) => (
    { left: n[k], top: n[k + 1], width: n[k + 2], height: n[k + 3] })));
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
EM_JS(void, js_set_option, (int id, int index), { WavesDom.setOption(id, index); });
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
EM_JS(void, js_move_control, (int id, int index, int l, int t, int w, int h, double shrink,
                              int size), {
  WavesDom.moveControl(id, index, { left: l, top: t, width: w, height: h }, shrink, size);
});
EM_JS(void, js_fit_window, (int id, int width, int height, double scale, int left, double print), {
  WavesDom.fitWindow(id, { width, height, scale, left, print });
});
EM_JS(void, js_size_canvas, (int id, int width, int height, double ratio, int sceneWidth,
                             int sceneHeight), {
  WavesDom.sizeCanvas(id, width, height, ratio, sceneWidth, sceneHeight);
});
EM_JS(void, js_replay, (int id, const float* buffer), { WavesDom.replay(id, buffer); });
EM_JS(void, js_set_projector, (int id, int on), { WavesDom.setProjector(id, on); });
EM_JS(void, js_set_compact, (int id, int on), { WavesDom.setCompact(id, on); });
EM_JS(int, js_scroll_bar_width, (int id), { return WavesDom.scrollBarWidth(id); });
EM_JS(void, js_set_list_value, (int id, int index, int value), {
  WavesDom.setListValue(id, index, value);
});
EM_JS(int, js_list_value, (int id, int index), { return WavesDom.listValue(id, index); });
EM_JS(void, js_set_language, (int id, const char* tag, int rtl, const char* windows,
                             const char* close, const char* ended, const char* copy), {
  WavesDom.setLanguage(id, UTF8ToString(tag), rtl, [UTF8ToString(windows), UTF8ToString(close),
                                                   UTF8ToString(ended), UTF8ToString(copy)]);
});
EM_JS(void, js_set_wrap, (int id, int index, int wrap), { WavesDom.setWrap(id, index, wrap); });
EM_JS(void, js_set_font_size, (int id, int index, int size), {
  WavesDom.setFontSize(id, index, size);
});
EM_JS(void, js_toggle_full_screen, (), { WavesDom.toggleFullScreen(); });
EM_JS(int, js_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, js_picture, (const char* name, const float* buffer, int width, int height), {
  WavesDom.picture(UTF8ToString(name), buffer, width, height);
});
EM_JS(void, js_download, (const char* name, const char* type, const char* bytes, int size), {
  WavesDom.download(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(int, js_copy_link, (const char* lesson, char* buffer, int size), {
  const link = WavesDom.copyLink(UTF8ToString(lesson));
  stringToUTF8(link, buffer, size);
  return lengthBytesUTF8(link);
});
// clang-format on

constexpr Rgb kControlBackground{239, 239, 239};
// The least length of a scroll bar's arrow under a finger, in CSS pixels.
constexpr int kFingerArrow = 24;
// How far a finger may miss a scroll bar across it and still take it, in CSS
// pixels, when no neighbour stands closer.
constexpr int kFingerReach = 5;

double Now() { return emscripten_get_now(); }

// A control's look: its font's size in pixels (0: the window's) and serif,
// red text, a white background, a black border.
struct Look {
  int size = 0;
  bool serif = false, red = false, white = false, border = false;
};
void SetLook(int id, int index, const Look& l) {
  js_set_look(id, index, l.size, l.serif, l.red, l.white, l.border);
}

void RepeatFired(void* form) { static_cast<WebForm*>(form)->repeatFired(); }
void HoldFired(void* form) { static_cast<WebForm*>(form)->holdFired(); }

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
  SetLook(id_, c.index(),
          {.size = size,
           .serif = look.font.serif,
           .red = look.redText,
           .white = look.whiteBackground,
           .border = look.border});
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
    SetLook(id_, c.index(), {.size = FontPixelSize(font.points), .serif = true});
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
  js_set_language(id_, std::string(l.tag).c_str(), l.rightToLeft, texts.tr("open windows").c_str(),
                  texts.tr("close the window").c_str(),
                  texts.tr("The program has ended. Reload the page to start it again.").c_str(),
                  texts.tr("the link: copy it").c_str());
}

// Where a text is wider than its designed place (a button's caption, an
// option's beside its round button) or a label's lines do not fit its
// height, its font is set a little smaller, down to 8 pixels. Measured with
// the page's fonts on a canvas, so a hidden window fits as well. (On a small
// screen the rows give every text its room instead.)
void WebForm::fitText(int index) {
  if (compact_) return;
  const auto i = static_cast<std::size_t>(index);
  const ControlKind kind = registry_.kind(Control(index));
  TextFont& f = fonts_[i];
  const int designed = f.size > 0 ? f.size : fontSize_;
  const bool serif = f.size > 0 ? f.serif : font_.serif;
  const std::string& text = texts_[i];
  const PixelRect& r = designed_[i];
  const auto width = [&](int px) { return js_text_width(text.c_str(), px, serif); };
  int size = designed;
  if (kind == ControlKind::Button) {
    // On two lines where one is too wide even at the smallest size.
    const FittedCaption fitted = FitButtonCaption(
        text, designed, r.width, r.height,
        [&](const std::string& s, int px) { return js_text_width(s.c_str(), px, serif); });
    size = fitted.size;
    const bool wrap = !fitted.lines.empty();
    if (wrap != f.wrapped) js_set_wrap(id_, index, wrap);
    f.wrapped = wrap;
  } else if (kind == ControlKind::Option) {
    // The round button and its margins take 21 pixels; the kit leaves 6 for a frame.
    size = FittedCaptionSize(designed, r.width - 21 + 6, width);
  } else if (kind == ControlKind::Label) {
    size = FittedTextSize(designed, [&](int px) {
      const WrappedText w = WrapText(text, r.width - 2, [&](const std::string& piece) {
        return js_text_width(piece.c_str(), px, serif);
      });
      // A line of the page's fonts is about 1.15 of the size.
      return w.widest <= r.width - 2 && w.lines() * px * 115 / 100 <= r.height;
    });
  } else {
    return;
  }
  if (size == f.shown) return;
  if (f.shown == 0 && size == designed) {
    f.shown = size;
    return;
  }
  f.shown = size;
  SetLook(id_, index, {.size = size, .serif = serif});
}

Control WebForm::addTextBox(std::string_view name, TwipsRect p) {
  const std::string n(name);
  const Control c = add(js_add_control(id_, "text", n.c_str(), "", 0, 0, 0, 0, false, false),
                        ControlKind::TextBox, nullptr);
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
  drawingNamed_ = true;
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
  // An option chosen by a click: the others of the window are not.
  if (registry_.kind(Control(index)) == ControlKind::Option) js_set_option(id_, index);
  registry_.fire(Control(index));
}

void WebForm::buttonHeld(int index, int pointer, PointerPhase phase) {
  if (phase == PointerPhase::Down) {
    if (index < 0 || index >= registry_.size() || !hold_.press(index, pointer, Now())) return;
    swallowClick_ = -1;
    scheduleHold();
    return;
  }
  if (hold_.target() != index) return;
  if (hold_.release(index, pointer) && phase == PointerPhase::Up) swallowClick_ = index;
  if (!hold_.held() && holdTimeout_) {
    emscripten_clear_timeout(holdTimeout_);
    holdTimeout_ = 0;
  }
}

void WebForm::endHold() {
  hold_ = {};
  if (holdTimeout_) emscripten_clear_timeout(holdTimeout_);
  holdTimeout_ = 0;
}

void WebForm::scheduleHold() {
  if (const auto due = hold_.nextDue()) {
    holdTimeout_ = emscripten_set_timeout(HoldFired, std::max(*due - Now(), 0.0), this);
  }
}

void WebForm::holdFired() {
  holdTimeout_ = 0;
  const int button = hold_.target();
  if (!hold_.due(Now())) {
    scheduleHold();
    return;
  }
  registry_.fire(Control(button));  // may disable the button, or close the window
  if (hold_.target() == button) scheduleHold();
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
  endGesture();
  endHold();
  timer_.setOn(false);  // a closed window never ticks
  listener_.onClosed();
}

ScreenSize WebForm::clientSizeTwips() const {
  const WindowFit fit = page_.fit(*this);
  return {TwipsOfPixels(fit.width), TwipsOfPixels(fit.height - WebPage::kTitleHeight)};
}

void WebForm::sizeCanvas(bool tell) {
  const double device = emscripten_get_device_pixel_ratio();
  double ratio = device * fit_.scale;
  int width = fit_.width;
  int height = std::max(fit_.height - WebPage::kTitleHeight, 1);
  int shownWidth = width, shownHeight = height;
  if (compact_) {
    // The drawing laid out at the designed size, shown in its box scaled.
    shownWidth = std::max(drawingBox_.width, 1);
    shownHeight = std::max(drawingBox_.height, 1);
    width = std::max(minimum_.width, 1);
    height = std::max(minimum_.height, 1);
    ratio = device * shownWidth / width;
  }
  if (width == scene_.width() && height == scene_.height() && ratio == ratio_) return;
  ratio_ = ratio;
  js_size_canvas(id_, shownWidth, shownHeight, compact_ ? device : ratio, width, height);
  scene_.resize(width, height, ratio);
  dirty_ = true;
  if (tell) listener_.onResized();
}

bool WebForm::frame(double now, ScreenSize viewport) {
  WindowFit fit = FitWindow(viewport, minimum_, WebPage::kTitleHeight, projector_);
  // Where the designed window would be shown smaller than designed, its
  // texts under 12 pixels, the small screen's layout instead.
  const bool compact = !projector_ && fit.scale < 1.0 && !compactRows_.empty();
  if (compact) fit = {viewport.width, viewport.height, 1.0, 0};
  if (compact != compact_) {
    compact_ = compact;
    js_set_compact(id_, compact);
    layoutStale_ = true;
  }
  if (compact_ && !(viewport.width == laidOutFor_.width && viewport.height == laidOutFor_.height)) {
    layoutStale_ = true;
  }
  if (layoutStale_) {
    layoutStale_ = false;
    laidOutFor_ = viewport;
    layOut(viewport);
  }
  if (reachesStale_) {
    reachesStale_ = false;
    setReaches();
  }
  if (!(fit == fit_)) {
    fit_ = fit;
    js_fit_window(id_, fit.width, fit.height, fit.scale, fit.left, PrintScale(fit));
  }
  sizeCanvas(true);
  if (now > 0.0) timer_.frame(now);
  if (dirty_) {
    dirty_ = false;
    painter_.clear();
    for (const PixelRect& area : scene_.dirtyAreas()) scene_.paint(painter_, area);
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

void WebForm::setLabelText(Control label, const std::string& text) {
  if (!registry_.check(label, ControlKind::Label)) return;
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
  js_set_enabled(id_, control.index(), enabled);
}
void WebForm::setVisible(Control control, bool visible) {
  if (!registry_.check(control)) return;
  if (!visible && gesture_.bar() == control.index()) endGesture();
  js_set_visible(id_, control.index(), visible);
  placed(control.index(), places_[static_cast<std::size_t>(control.index())].rect, visible);
  if (compact_) {
    layoutStale_ = true;  // a hidden control takes no room there
    page_.requestFrames();
  }
}
void WebForm::setToolTip(Control control, const std::string& tip) {
  if (registry_.check(control)) js_set_tool_tip(id_, control.index(), tip.c_str());
}
void WebForm::moveControl(Control control, TwipsRect place) {
  if (!registry_.check(control)) return;
  designed_[static_cast<std::size_t>(control.index())] = PixelsOf(place);
  if (compact_) return;  // shown in its row; the designed place kept for later
  show(control.index(), PixelsOf(place));
}

// Puts a control's element where it is shown.
void WebForm::show(int index, const PixelRect& r) {
  // A tablet's browser zooms into a text box set below 16 pixels: with a
  // finger, its text is set at 16 pixels and the box shown scaled to its
  // designed size and look (the small screen's layout sets 16 pixels).
  double shrink = 1.0;
  if (!compact_ && registry_.kind(Control(index)) == ControlKind::TextBox &&
      page_.coarsePointer() && fontSize_ < kLeastTouchTextSize) {
    shrink = static_cast<double>(fontSize_) / kLeastTouchTextSize;
  }
  js_move_control(id_, index, r.left, r.top, r.width, r.height, shrink, kLeastTouchTextSize);
  placed(index, r, places_[static_cast<std::size_t>(index)].shown);
  if (ScrollBar* bar = scrollBar(index)) {
    bar->place = r;
    layOutScrollBar(index);
  }
}

void WebForm::setCompactRows(const std::vector<std::vector<Control>>& rows) {
  compactRows_.clear();
  for (const std::vector<Control>& row : rows) {
    std::vector<Control> checked;
    for (const Control c : row) {
      if (registry_.check(c)) checked.push_back(c);
    }
    compactRows_.push_back(std::move(checked));
  }
  // The designed places stand already; the rows matter once the layout is in use.
  if (compact_) {
    layoutStale_ = true;
    page_.requestFrames();
  }
}

// The designed places; or, on a small screen, the drawing at the top (at the
// left on a screen held sideways) scaled to its box, and the controls in
// their rows below it (beside it), their texts at 14 pixels (16 under a
// finger), their targets 32 pixels high (44 under a finger).
void WebForm::layOut(ScreenSize viewport) {
  if (!compact_) {
    drawingBox_ = {};
    for (int i = 0; i < static_cast<int>(designed_.size()); ++i) {
      if (registry_.kind(Control(i)) == ControlKind::TextBox) js_set_font_size(id_, i, 0);
    }
    for (int i = 0; i < static_cast<int>(designed_.size()); ++i) {
      show(i, designed_[static_cast<std::size_t>(i)]);
      fitText(i);
    }
    return;
  }
  // The rows of controls shown now.
  std::vector<std::vector<CompactControl>> rows;
  for (const std::vector<Control>& row : compactRows_) {
    rows.emplace_back();
    for (const Control c : row) {
      const std::size_t i = static_cast<std::size_t>(c.index());
      if (!places_[i].shown) continue;
      const ScrollBar* bar = scrollBar(c.index());
      rows.back().push_back({c.index(), registry_.kind(c), texts_[i], bar && bar->vertical});
    }
  }
  // Less the rows' own scroll bar, where the browser gives it room.
  const ScreenSize room{viewport.width - js_scroll_bar_width(id_),
                        viewport.height - WebPage::kTitleHeight};
  const CompactLayout layout =
      LayOutCompact(room, minimum_, drawingNamed_, page_.coarsePointer(), rows,
                    [](const std::string& s, int px) { return js_text_width(s.c_str(), px, 0); });
  drawingBox_ = layout.drawing;
  for (const auto& [index, place] : layout.places) show(index, place);
  for (const auto& [index, size] : layout.textBoxFonts) js_set_font_size(id_, index, size);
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
  placeScrollParts(*bar, geometryOf(*bar).thumbAt);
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

// The options as they stand on the screen; the browser's own handling of
// arrows on a radio button would differ by engine.
bool WebForm::optionKey(int focused, NavigationKey key) {
  std::vector<PixelRect> places;
  std::vector<int> indices;
  std::size_t here = 0;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (!places_[i].option) continue;
    if (static_cast<int>(i) == focused) here = places.size();
    places.push_back(places_[i].rect);
    indices.push_back(static_cast<int>(i));
  }
  if (const auto next = NextOption(places, here, key)) js_choose_option(id_, indices[*next]);
  return true;
}

void WebForm::placeScrollParts(const ScrollBar& bar, int thumbAt) {
  const auto parts =
      ScrollPartPlaces(bar.place.width, bar.place.height, bar.vertical, geometryOf(bar), thumbAt);
  int boxes[12];
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const PixelRect& r = parts[k];
    std::copy_n(std::array{r.left, r.top, r.width, r.height}.begin(), 4, boxes + 4 * k);
  }
  js_place_scroll_bar(id_, bar.index, boxes);
}

ScrollGeometry WebForm::geometryOf(const ScrollBar& bar) const {
  const int length = bar.vertical ? bar.place.height : bar.place.width;
  const int thickness = bar.vertical ? bar.place.width : bar.place.height;
  return bar.model.geometry(length, thickness, page_.coarsePointer() ? kFingerArrow : 0);
}

void WebForm::scrollPressed(int index, int pointer, double along) {
  const ScrollBar* bar = scrollBar(index);
  if (gesture_.active() || !bar || !bar->enabled) return;
  const auto step = gesture_.press(index, pointer, along, bar->model, geometryOf(*bar), Now());
  if (step) setScroll(index, step->value);
  scheduleRepeat();
}

void WebForm::scheduleRepeat() {
  if (const auto due = gesture_.nextDue()) {
    gestureTimeout_ = emscripten_set_timeout(RepeatFired, std::max(*due - Now(), 0.0), this);
  }
}

void WebForm::repeatFired() {
  gestureTimeout_ = 0;
  const ScrollBar* bar = scrollBar(gesture_.bar());
  if (!bar) return;
  if (const auto step = gesture_.repeat(Now(), bar->model, geometryOf(*bar))) {
    setScroll(gesture_.bar(), step->value);
  }
  if (gesture_.active()) scheduleRepeat();
}

void WebForm::scrollMoved(int index, int pointer, double along) {
  const ScrollBar* bar = scrollBar(index);
  if (!bar) return;
  const ScrollGeometry g = geometryOf(*bar);
  const auto drag = gesture_.move(index, pointer, along, bar->model, g);
  if (!drag) return;
  placeScrollParts(*bar, drag->thumbAt);
  if (bar->preview) js_set_attribute(id_, index, "data-preview", bar->preview(drag->value).c_str());
}

// A dragged thumb changes the value once, when it is let go; a drag that
// changed nothing puts the thumb back where the value is.
void WebForm::scrollReleased(int index, int pointer, double along, bool counts) {
  const ScrollBar* bar = scrollBar(index);
  if (!bar) return;
  const auto end = gesture_.release(index, pointer, along, counts, bar->model, geometryOf(*bar));
  if (!end) return;
  if (gestureTimeout_) emscripten_clear_timeout(gestureTimeout_);
  gestureTimeout_ = 0;
  const int before = bar->model.value();
  if (bar->preview) js_set_attribute(id_, index, "data-preview", "");
  if (end->value) setScroll(index, *end->value);
  if (scrollBar(index) && scrollBar(index)->model.value() == before) layOutScrollBar(index);
}

// The gesture going on ends without counting (its bar is disabled, hidden,
// or the window closes).
void WebForm::endGesture() {
  if (!gesture_.active()) return;
  const int index = gesture_.bar();
  gesture_.cancel();
  if (gestureTimeout_) emscripten_clear_timeout(gestureTimeout_);
  gestureTimeout_ = 0;
  const ScrollBar* bar = scrollBar(index);
  if (bar && bar->preview) js_set_attribute(id_, index, "data-preview", "");
  layOutScrollBar(index);
}

}  // namespace waves::ui
