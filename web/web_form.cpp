#include "web_form.h"

#include <emscripten.h>

#include <cmath>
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
EM_JS(void, js_set_background_white, (int id), { WavesDom.setBackgroundWhite(id); });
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
EM_JS(void, js_set_tool_tip, (int id, int index, const char* tip), {
  WavesDom.setToolTip(id, index, UTF8ToString(tip));
});
EM_JS(void, js_move_control, (int id, int index, int l, int t, int w, int h), {
  WavesDom.moveControl(id, index, l, t, w, h);
});
EM_JS(int, js_client_width, (int id), { return WavesDom.clientWidth(id); });
EM_JS(int, js_client_height, (int id), { return WavesDom.clientHeight(id); });
EM_JS(void, js_add_shortcut, (int id, const char* key), {
  WavesDom.addShortcut(id, UTF8ToString(key));
});
EM_JS(void, js_open, (int id), { WavesDom.openForm(id); });
EM_JS(void, js_close, (int id), { WavesDom.closeForm(id); });
EM_JS(void, js_set_user_coordinates, (int id, double x1, double y1, double x2, double y2), {
  WavesDom.setUserCoordinates(id, x1, y1, x2, y2);
});
EM_JS(double, js_user_coordinate, (int id, int which), {
  return WavesDom.userCoordinates(id)[which];
});
EM_JS(void, js_clear_lines, (int id), { WavesDom.clearLines(id); });
EM_JS(void, js_set_line_width, (int id, int width), { WavesDom.setLineWidth(id, width); });
EM_JS(void, js_set_line_style, (int id, int style), { WavesDom.setLineStyle(id, style); });
EM_JS(void, js_add_line, (int id, double x1, double y1, double x2, double y2, int r, int g, int b), {
  WavesDom.addLine(id, x1, y1, x2, y2, r, g, b);
});
EM_JS(int, js_add_shape_group, (int id, int circle, int count, int w, int h), {
  return WavesDom.addShapeGroup(id, circle, count, w, h);
});
EM_JS(void, js_set_shape_left, (int id, int group, int index, double x), {
  WavesDom.setShapeLeft(id, group, index, x);
});
EM_JS(void, js_set_shape_top, (int id, int group, int index, double y), {
  WavesDom.setShapeTop(id, group, index, y);
});
EM_JS(void, js_set_shape_visible, (int id, int group, int index, int visible), {
  WavesDom.setShapeVisible(id, group, index, visible);
});
EM_JS(void, js_set_shape_color, (int id, int group, int index, int r, int g, int b), {
  WavesDom.setShapeColor(id, group, index, r, g, b);
});
EM_JS(void, js_set_graph, (int id, const char* json), {
  WavesDom.setGraph(id, json ? JSON.parse(UTF8ToString(json)) : null);
});
EM_JS(void, js_set_timer_on, (int id, int on), { WavesDom.setTimerOn(id, on); });
// clang-format on

constexpr int kTwipsPerPixel = 15;

// A design fault, as on the desktop: a handle that names no control of the
// kind asked for stops a debug or test build with a message.
void BadHandle(int index) {
#ifdef WAVES_STRICT_HANDLES
  std::fprintf(stderr, "no control of this kind has handle %d\n", index);
  std::abort();
#else
  (void)index;
#endif
}

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", std::isfinite(value) ? value : 0.0);
  out += buffer;
}

void AppendColor(std::string& out, Rgb c) {
  out += '[' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ']';
}

std::string GraphJson(const GraphView& graph) {
  std::string out = "{\"barTop\":";
  AppendNumber(out, graph.barTop);
  out += ",\"barHeightTwips\":" + std::to_string(graph.barHeightTwips) + ",\"junctionX\":";
  AppendNumber(out, graph.junctionX);
  out += ",\"curves\":[";
  for (std::size_t i = 0; i < graph.curves.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"color\":";
    AppendColor(out, graph.curves[i].color);
    out += ",\"points\":[";
    const auto& points = graph.curves[i].points;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k > 0) out += ',';
      out += '[';
      AppendNumber(out, points[k].x);
      out += ',';
      AppendNumber(out, points[k].y);
      out += ']';
    }
    out += "]}";
  }
  out += "],\"texts\":[";
  for (std::size_t i = 0; i < graph.texts.size(); ++i) {
    const GraphText& t = graph.texts[i];
    if (i > 0) out += ',';
    out += "{\"text\":";
    AppendJsonString(out, t.text);
    out += ",\"x\":";
    AppendNumber(out, t.x);
    out += ",\"y\":";
    AppendNumber(out, t.y);
    out += ",\"color\":";
    AppendColor(out, t.color);
    out += ",\"align\":" + std::to_string(static_cast<int>(t.align)) + '}';
  }
  out += "]}";
  return out;
}

}  // namespace

WebForm::WebForm(FormListener& listener) : listener_(listener), id_(js_create_form(this)) {}

WebForm::~WebForm() { js_destroy_form(id_); }

std::unique_ptr<Form> CreateForm(FormListener& listener) {
  return std::make_unique<WebForm>(listener);
}

// The page's viewport plays the screen.
ScreenSize GetScreenSize() {
  const int width = js_viewport(0);
  const int height = js_viewport(1);
  return {width > 0 ? width : 800, height > 0 ? height : 600};
}

bool WebForm::exists(Control control) const {
  const int i = control.index();
  if (i >= 0 && i < static_cast<int>(controls_.size())) return true;
  BadHandle(i);
  return false;
}

bool WebForm::is(Control control, Kind kind) const {
  if (!exists(control)) return false;
  if (controls_[static_cast<std::size_t>(control.index())].kind == kind) return true;
  BadHandle(control.index());
  return false;
}

Control WebForm::remember(int index, Kind kind, Handler handler) {
  // The page numbers the controls in the order they were added, as here.
  if (index != static_cast<int>(controls_.size())) BadHandle(index);
  controls_.push_back({kind, std::move(handler)});
  return Control(index);
}

void WebForm::setCaption(const std::string& caption) { js_set_caption(id_, caption.c_str()); }
void WebForm::setWindowFont(FontChoice font) { js_set_window_font(id_, font.points, font.serif); }
void WebForm::setBackgroundWhite() { js_set_background_white(id_); }

Control WebForm::addButton(std::string_view name, const std::string& caption, TwipsRect p,
                           Handler onClick) {
  const std::string n(name);
  return remember(js_add_button(id_, n.c_str(), caption.c_str(), p.left, p.top, p.width, p.height),
                  Kind::Button, std::move(onClick));
}

Control WebForm::addLabel(std::string_view name, const std::string& caption, TwipsRect p,
                          LabelLook look) {
  const std::string n(name);
  return remember(js_add_label(id_, n.c_str(), caption.c_str(), p.left, p.top, p.width, p.height,
                               look.font.points, look.font.serif, look.redText,
                               look.whiteBackground, look.border),
                  Kind::Label, nullptr);
}

Control WebForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect p,
                              ScrollRange r, bool visible, Handler onChange) {
  const std::string n(name);
  return remember(js_add_scroll_bar(id_, n.c_str(), orientation == Orientation::Vertical, p.left,
                                    p.top, p.width, p.height, r.minimum, r.maximum, r.smallStep,
                                    r.largeStep, r.value, visible),
                  Kind::ScrollBar, std::move(onChange));
}

Control WebForm::addOption(std::string_view name, const std::string& caption, TwipsRect p,
                           FontChoice font, bool selected, Handler onClick) {
  const std::string n(name);
  return remember(js_add_option(id_, n.c_str(), caption.c_str(), p.left, p.top, p.width, p.height,
                                font.points, selected),
                  Kind::Option, std::move(onClick));
}

Control WebForm::addTextBox(std::string_view name, TwipsRect p) {
  const std::string n(name);
  return remember(js_add_text_box(id_, n.c_str(), p.left, p.top, p.width, p.height), Kind::TextBox,
                  nullptr);
}

int WebForm::addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) {
  return js_add_shape_group(id_, kind == ShapeKind::Circle, count,
                            (widthTwips + kTwipsPerPixel / 2) / kTwipsPerPixel,
                            (heightTwips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

void WebForm::addTimer(int intervalMs, bool on) {
  setTimerInterval(intervalMs);
  setTimerOn(on);
}

void WebForm::setAccessibleName(Control control, const std::string& spoken) {
  if (exists(control)) js_set_accessible_name(id_, control.index(), spoken.c_str());
}

void WebForm::setTabOrder(const std::vector<Control>& controls) {
  std::vector<int> indices;
  for (const Control c : controls) indices.push_back(c.index());
  js_set_tab_order(id_, indices.data(), static_cast<int>(indices.size()));
}

// The window covers the page's viewport, which plays the screen.
void WebForm::setWindowBounds(int, int, int, int) {}

void WebForm::setUserCoordinates(float x1, float y1, float x2, float y2) {
  js_set_user_coordinates(id_, x1, y1, x2, y2);
}

UserCoordinates WebForm::userCoordinates() const {
  return {static_cast<float>(js_user_coordinate(id_, 0)),
          static_cast<float>(js_user_coordinate(id_, 1)),
          static_cast<float>(js_user_coordinate(id_, 2))};
}

void WebForm::open() { js_open(id_); }

void WebForm::close() { js_close(id_); }

void WebForm::closedByPage() {
  setTimerOn(false);  // a closed window never ticks
  listener_.onClosed();
}

void WebForm::clearDrawing() { js_clear_lines(id_); }
void WebForm::setLineWidth(int width) { js_set_line_width(id_, width); }
void WebForm::setLineStyle(LineStyle style) { js_set_line_style(id_, static_cast<int>(style)); }
void WebForm::drawLine(float x1, float y1, float x2, float y2, Rgb color) {
  js_add_line(id_, x1, y1, x2, y2, color.r, color.g, color.b);
}

void WebForm::setShapeLeft(int group, int index, float x) {
  js_set_shape_left(id_, group, index, x);
}
void WebForm::setShapeTop(int group, int index, float y) { js_set_shape_top(id_, group, index, y); }
void WebForm::setShapeVisible(int group, int index, bool visible) {
  js_set_shape_visible(id_, group, index, visible);
}
void WebForm::setShapeBorderColor(int group, int index, Rgb color) {
  js_set_shape_color(id_, group, index, color.r, color.g, color.b);
}

void WebForm::setLabelText(Control label, const std::string& text) {
  if (is(label, Kind::Label)) js_set_text(id_, label.index(), text.c_str());
}
void WebForm::setBoxText(Control box, const std::string& text) {
  if (is(box, Kind::TextBox)) js_set_text(id_, box.index(), text.c_str());
}
int WebForm::scrollValue(Control bar) const {
  return is(bar, Kind::ScrollBar) ? js_scroll_value(id_, bar.index()) : 0;
}
void WebForm::setScrollValue(Control bar, int value) {
  if (is(bar, Kind::ScrollBar)) js_set_scroll_value(id_, bar.index(), value);
}
bool WebForm::optionValue(Control option) const {
  return is(option, Kind::Option) && js_option_value(id_, option.index()) != 0;
}
void WebForm::setButtonCaption(Control button, const std::string& caption) {
  if (is(button, Kind::Button)) js_set_text(id_, button.index(), caption.c_str());
}
void WebForm::setEnabled(Control control, bool enabled) {
  if (is(control, Kind::Button)) js_set_enabled(id_, control.index(), enabled);
}
void WebForm::setToolTip(Control control, const std::string& tip) {
  if (exists(control)) js_set_tool_tip(id_, control.index(), tip.c_str());
}
void WebForm::moveControl(Control control, TwipsRect p) {
  if (exists(control)) js_move_control(id_, control.index(), p.left, p.top, p.width, p.height);
}
ScreenSize WebForm::clientSizeTwips() const {
  return {js_client_width(id_) * kTwipsPerPixel, js_client_height(id_) * kTwipsPerPixel};
}

// Keys are single characters; matched on the character typed, as on the desktop.
void WebForm::addShortcut(std::string_view key, Handler handler) {
  if (key.size() != 1) return;
  const char lower =
      static_cast<char>(key[0] >= 'A' && key[0] <= 'Z' ? key[0] - 'A' + 'a' : key[0]);
  shortcuts_.emplace_back(static_cast<char32_t>(lower), std::move(handler));
  const std::string k(1, lower);
  js_add_shortcut(id_, k.c_str());
}

bool WebForm::keyTyped(char32_t key) {
  for (const auto& [k, handler] : shortcuts_) {
    if (k == key && handler) {
      handler();
      return true;
    }
  }
  return false;
}

void WebForm::showGraph(const GraphView& graph) { js_set_graph(id_, GraphJson(graph).c_str()); }
void WebForm::hideGraph() { js_set_graph(id_, nullptr); }

void WebForm::setTimerInterval(int ms) { interval_ = ms < 1 ? 1 : ms; }

void WebForm::setTimerOn(bool on) {
  if (on == timerOn_) return;
  timerOn_ = on;
  pacer_.restart();  // the first display frame after switching on sets the grid
  js_set_timer_on(id_, on);
}

// A display frame: a tick when the 60 Hz grid says one is due.
void WebForm::displayFrame(double nowMs) {
  if (timerOn_ && pacer_.tickAt(nowMs)) listener_.onTick();
}

void WebForm::controlEvent(int index) {
  if (index < 0 || index >= static_cast<int>(controls_.size())) return;
  // A copy: the handler may replace this form's controls (a new window).
  const Handler handler = controls_[static_cast<std::size_t>(index)].handler;
  if (handler) handler();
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
EMSCRIPTEN_KEEPALIVE void waves_resized(waves::ui::WebForm* form) { form->resizedByPage(); }
EMSCRIPTEN_KEEPALIVE int waves_key(waves::ui::WebForm* form, int codePoint) {
  return form->keyTyped(static_cast<char32_t>(codePoint)) ? 1 : 0;
}
}
