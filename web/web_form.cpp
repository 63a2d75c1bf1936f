#include "web_form.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace waves::ui {
namespace {

// clang-format off
EM_JS(int, js_viewport, (int which), { return which ? window.innerHeight : window.innerWidth; });
EM_JS(int, js_create_form, (void* cpp), { return WavesDom.createForm(cpp); });
EM_JS(void, js_destroy_form, (int id), { WavesDom.destroyForm(id); });
EM_JS(void, js_set_caption, (int id, const char* text), {
  WavesDom.setCaption(id, UTF8ToString(text));
});
EM_JS(void, js_set_window_font, (int id, double points, int serif), {
  WavesDom.setWindowFont(id, points, serif);
});
EM_JS(int, js_add_button, (int id, const char* name, const char* caption, int l, int t, int w,
                           int h), {
  return WavesDom.addButton(id, UTF8ToString(name), UTF8ToString(caption), l, t, w, h);
});
EM_JS(int, js_add_label, (int id, const char* name, const char* caption, int l, int t, int w,
                          int h, double points, int serif, int red, int white, int border), {
  return WavesDom.addLabel(id, UTF8ToString(name), UTF8ToString(caption), l, t, w, h, points,
                           serif, red, white, border);
});
EM_JS(int, js_add_text_box, (int id, const char* name, int l, int t, int w, int h), {
  return WavesDom.addTextBox(id, UTF8ToString(name), l, t, w, h);
});
EM_JS(int, js_add_option, (int id, const char* name, const char* caption, int l, int t, int w,
                           int h, double points, int selected), {
  return WavesDom.addOption(id, UTF8ToString(name), UTF8ToString(caption), l, t, w, h, points,
                            selected);
});
EM_JS(int, js_add_scroll_bar, (int id, const char* name, int vertical, int l, int t, int w, int h,
                               int min, int max, int step, int page, int value, int visible), {
  return WavesDom.addScrollBar(id, UTF8ToString(name), vertical, l, t, w, h, min, max, step, page,
                               value, visible);
});
EM_JS(void, js_set_accessible_name, (int id, int index, const char* spoken), {
  WavesDom.setAccessibleName(id, index, UTF8ToString(spoken));
});
EM_JS(void, js_set_tab_order, (int id, const int* indices, int count), {
  var list = [];
  for (var i = 0; i < count; ++i) list.push(HEAP32[(indices >> 2) + i]);
  WavesDom.setTabOrder(id, list);
});
EM_JS(void, js_set_text, (int id, int index, const char* text), {
  WavesDom.setText(id, index, UTF8ToString(text));
});
EM_JS(int, js_scroll_value, (int id, int index), { return WavesDom.scrollValue(id, index); });
EM_JS(void, js_set_scroll_value, (int id, int index, int value), {
  WavesDom.setScrollValue(id, index, value);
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
EM_JS(void, js_move_control, (int id, int index, int l, int t, int w, int h), {
  WavesDom.moveControl(id, index, l, t, w, h);
});
EM_JS(int, js_client_size, (int id, int which), { return WavesDom.clientSize(id)[which]; });
EM_JS(double, js_device_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, js_add_shortcut, (int id, const char* key), {
  WavesDom.addShortcut(id, UTF8ToString(key));
});
EM_JS(void, js_open, (int id), { WavesDom.openForm(id); });
EM_JS(void, js_set_minimum, (int id, int width, int height), {
  WavesDom.setMinimumSize(id, width, height);
});
EM_JS(void, js_close, (int id), { WavesDom.closeForm(id); });
EM_JS(void, js_request_paint, (int id), { WavesDom.requestPaint(id); });
EM_JS(void, js_set_timer_on, (int id, int on), { WavesDom.setTimerOn(id, on); });
// clang-format on

constexpr Rgb kControlBackground{239, 239, 239};

}  // namespace

WebForm::WebForm(FormListener& listener)
    : FormBase(listener, kControlBackground), id_(js_create_form(this)) {
  scene_.resize(js_client_size(id_, 0), js_client_size(id_, 1), js_device_ratio());
  scene_.setRepaintHandler([this](const PixelRect&) { js_request_paint(id_); });
}

WebForm::~WebForm() { js_destroy_form(id_); }

// The page's viewport plays the screen.
Platform WebPlatform() {
  return {[](FormListener& listener) -> std::unique_ptr<Form> {
            return std::make_unique<WebForm>(listener);
          },
          [] {
            const int width = js_viewport(0);
            const int height = js_viewport(1);
            return ScreenSize{width > 0 ? width : 800, height > 0 ? height : 600};
          }};
}

Control WebForm::add(int pageIndex, ControlKind kind, Handler handler) {
  const Control control = registry_.add(kind, std::move(handler));
  // The page numbers the controls in the order they were added, as here.
  if (pageIndex != control.index()) std::abort();
  return control;
}

void WebForm::setCaption(const std::string& caption) {
  js_set_caption(id_, caption.c_str());
  registry_.setWindowName(caption);
}
void WebForm::setWindowFont(FontChoice font) { js_set_window_font(id_, font.points, font.serif); }
void WebForm::setBackgroundWhite() { scene_.setBackground({255, 255, 255}); }

Control WebForm::addButton(std::string_view name, const std::string& caption, TwipsRect p,
                           Handler onClick) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  return add(js_add_button(id_, n.c_str(), caption.c_str(), r.left, r.top, r.width, r.height),
             ControlKind::Button, std::move(onClick));
}

Control WebForm::addLabel(std::string_view name, const std::string& caption, TwipsRect p,
                          LabelLook look) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  return add(js_add_label(id_, n.c_str(), caption.c_str(), r.left, r.top, r.width, r.height,
                          look.font.points, look.font.serif, look.redText, look.whiteBackground,
                          look.border),
             ControlKind::Label, nullptr);
}

Control WebForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect p,
                              ScrollRange r, bool visible, Handler onChange) {
  const std::string n(name);
  const PixelRect b = PixelsOf(p);
  return add(js_add_scroll_bar(id_, n.c_str(), orientation == Orientation::Vertical, b.left, b.top,
                               b.width, b.height, r.minimum, r.maximum, r.smallStep, r.largeStep,
                               r.value, visible),
             ControlKind::ScrollBar, std::move(onChange));
}

Control WebForm::addOption(std::string_view name, const std::string& caption, TwipsRect p,
                           FontChoice font, bool selected, Handler onClick) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  return add(js_add_option(id_, n.c_str(), caption.c_str(), r.left, r.top, r.width, r.height,
                           font.points, selected),
             ControlKind::Option, std::move(onClick));
}

Control WebForm::addTextBox(std::string_view name, TwipsRect p) {
  const std::string n(name);
  const PixelRect r = PixelsOf(p);
  return add(js_add_text_box(id_, n.c_str(), r.left, r.top, r.width, r.height),
             ControlKind::TextBox, nullptr);
}

void WebForm::setAccessibleName(Control control, const std::string& spoken) {
  if (registry_.check(control)) js_set_accessible_name(id_, control.index(), spoken.c_str());
}

void WebForm::setTabOrder(const std::vector<Control>& controls) {
  std::vector<int> indices;
  for (const Control c : controls) {
    if (registry_.check(c)) indices.push_back(c.index());
  }
  js_set_tab_order(id_, indices.data(), static_cast<int>(indices.size()));
}

void WebForm::addShortcut(std::string_view key, Handler handler) {
  if (key.size() != 1) return;
  FormBase::addShortcut(key, std::move(handler));
  const std::string k(key);
  js_add_shortcut(id_, k.c_str());
}

// The window covers the page's viewport, which plays the screen.
void WebForm::setWindowBounds(int, int, int, int) {}

void WebForm::setMinimumClientSize(int widthTwips, int heightTwips) {
  js_set_minimum(id_, PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips));
}

void WebForm::open() { js_open(id_); }
void WebForm::close() { js_close(id_); }

void WebForm::closedByPage() {
  timer_.setOn(false);  // a closed window never ticks
  listener_.onClosed();
}

void WebForm::resizedByPage(int width, int height, double ratio) {
  scene_.resize(width, height, ratio);
  listener_.onResized();
}

const float* WebForm::paint() {
  painter_.clear();
  scene_.paint(painter_, scene_.dirty());
  scene_.markPainted();
  return painter_.data();
}

void WebForm::timerSwitched(bool on) { js_set_timer_on(id_, on); }

ScreenSize WebForm::clientSizeTwips() const {
  return {TwipsOfPixels(js_client_size(id_, 0)), TwipsOfPixels(js_client_size(id_, 1))};
}

void WebForm::setLabelText(Control label, const std::string& text) {
  if (registry_.check(label, ControlKind::Label)) js_set_text(id_, label.index(), text.c_str());
}
void WebForm::setBoxText(Control box, const std::string& text) {
  if (registry_.check(box, ControlKind::TextBox)) js_set_text(id_, box.index(), text.c_str());
}
int WebForm::scrollValue(Control bar) const {
  return registry_.check(bar, ControlKind::ScrollBar) ? js_scroll_value(id_, bar.index()) : 0;
}
void WebForm::setScrollValue(Control bar, int value) {
  if (registry_.check(bar, ControlKind::ScrollBar)) js_set_scroll_value(id_, bar.index(), value);
}
bool WebForm::optionValue(Control option) const {
  return registry_.check(option, ControlKind::Option) && js_option_value(id_, option.index()) != 0;
}
void WebForm::setButtonCaption(Control button, const std::string& caption) {
  if (registry_.check(button, ControlKind::Button)) {
    js_set_text(id_, button.index(), caption.c_str());
  }
}
void WebForm::setEnabled(Control control, bool enabled) {
  if (registry_.check(control)) js_set_enabled(id_, control.index(), enabled);
}
void WebForm::setVisible(Control control, bool visible) {
  if (registry_.check(control)) js_set_visible(id_, control.index(), visible);
}
void WebForm::setToolTip(Control control, const std::string& tip) {
  if (registry_.check(control)) js_set_tool_tip(id_, control.index(), tip.c_str());
}
void WebForm::moveControl(Control control, TwipsRect place) {
  if (!registry_.check(control)) return;
  const PixelRect r = PixelsOf(place);
  js_move_control(id_, control.index(), r.left, r.top, r.width, r.height);
}

}  // namespace waves::ui

// The page's way back in: each call names the form it is for.
extern "C" {
EMSCRIPTEN_KEEPALIVE void waves_event(waves::ui::WebForm* form, int index) {
  form->controlEvent(index);
}
EMSCRIPTEN_KEEPALIVE void waves_frame(waves::ui::WebForm* form, double nowMs) {
  form->displayFrame(nowMs);
}
EMSCRIPTEN_KEEPALIVE void waves_closed(waves::ui::WebForm* form) { form->closedByPage(); }
EMSCRIPTEN_KEEPALIVE void waves_resized(waves::ui::WebForm* form, int width, int height,
                                        double ratio) {
  form->resizedByPage(width, height, ratio);
}
EMSCRIPTEN_KEEPALIVE const float* waves_paint(waves::ui::WebForm* form) { return form->paint(); }
EMSCRIPTEN_KEEPALIVE int waves_key(waves::ui::WebForm* form, int codePoint) {
  return form->keyTyped(static_cast<char32_t>(codePoint)) ? 1 : 0;
}
}
