#include "web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dom_calls.h"
#include "web_form.h"
#include "web_painter.h"

namespace waves::ui {
namespace {

// clang-format off
// The painting's codes with their counts of arguments (code, count, ...), and
// the pointer's phases.
EM_JS(void, js_init_page, (void* page, int titleHeight, const char* sans, const char* serif,
                           const int* codes, int down, int move, int up, int lost), {
  const c = HEAP32.subarray(codes >> 2, (codes >> 2) + 12);
  const opcodes = {};
  const argc = {};
  ['scale', 'clip', 'fill', 'line', 'polyline', 'text'].forEach((name, k) => {
    opcodes[name] = c[2 * k];
    argc[c[2 * k]] = c[2 * k + 1];
  });
  WavesDom.init(page, { titleHeight, families: [UTF8ToString(sans), UTF8ToString(serif)],
                        opcodes, arguments: argc, phases: { down, move, up, lost } });
});
EM_JS(int, js_viewport, (int which), { return which ? window.innerHeight : window.innerWidth; });
EM_JS(int, js_coarse_pointer, (), { return WavesDom.coarsePointer() ? 1 : 0; });
EM_JS(void, js_show_windows, (int front, const int* open, int count), {
  WavesDom.showWindows(front, Array.from(HEAP32.subarray(open >> 2, (open >> 2) + count)));
});
EM_JS(void, js_mark_focus, (), { WavesDom.markFocus(); });
EM_JS(void, js_keep_focus, (int window), { WavesDom.keepFocus(window); });
EM_JS(int, js_return_focus, (int window, int marked), {
  return WavesDom.returnFocus(window, !!marked) ? 1 : 0;
});
EM_JS(int, js_has_focus, (int window), { return WavesDom.hasFocus(window) ? 1 : 0; });
EM_JS(int, js_leave_copy_box, (), { return WavesDom.leaveCopyBox() ? 1 : 0; });
// The browser's languages, most preferred first, one a line.
EM_JS(int, js_preferred_languages, (char* buffer, int size), {
  const text = WavesDom.preferredLanguages();
  stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});
EM_JS(void, js_ended, (), { WavesDom.ended(); });
// The lesson in the page's address: a reload or a bookmark keeps it, and the
// history gets no entry for each change. (WebKit refuses it to a page opened
// from file://: there the address keeps the lesson the page was opened with.)
EM_JS(void, js_show_lesson, (const char* lesson), {
  const text = UTF8ToString(lesson);
  try {
    history.replaceState(null, "", text ? "#" + text : location.pathname + location.search);
  } catch (refused) {
  }
});
// clang-format on

}  // namespace

WebPage::WebPage() {
  // The fonts' families as a style names them, the generic one last.
  std::string families[2];
  for (const bool serif : {false, true}) {
    for (const std::string_view family : FontFamilies(serif)) {
      families[serif].append("\"").append(family).append("\", ");
    }
    families[serif] += serif ? "serif" : "sans-serif";
  }
  using B = BufferPainter;
  int codes[12];
  int k = 0;
  for (const B::Code code : {B::kScale, B::kClip, B::kFill, B::kLine, B::kPolyline, B::kText}) {
    codes[k++] = code;
    codes[k++] = B::ArgumentCount(code);
  }
  const auto phase = [](PointerPhase p) { return static_cast<int>(p); };
  js_init_page(this, kTitleHeight, families[0].c_str(), families[1].c_str(), codes,
               phase(PointerPhase::Down), phase(PointerPhase::Move), phase(PointerPhase::Up),
               phase(PointerPhase::Lost));
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                 [](int, const EmscriptenUiEvent*, void* page) {
                                   static_cast<WebPage*>(page)->requestFrames();
                                   return EM_FALSE;
                                 });
  emscripten_set_keydown_callback(
      EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
      [](int, const EmscriptenKeyboardEvent* e, void* page) -> EM_BOOL {
        // Taken: the browser does nothing more with it (no scrolling the page).
        const bool modifiers = e->ctrlKey || e->altKey || e->metaKey;
        return static_cast<WebPage*>(page)->keyDown(e->key, modifiers) ? EM_TRUE : EM_FALSE;
      });
}

WebPage::~WebPage() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

int WebPage::add(WebForm& form) {
  forms_.push_back(&form);
  return static_cast<int>(forms_.size()) - 1;
}

void WebPage::remove(int window) {
  if (window < 0 || window >= static_cast<int>(forms_.size())) return;
  forms_[static_cast<std::size_t>(window)] = nullptr;
  if (stack_.isOpen(window)) {
    stack_.remove(window);
    showWindows();
  }
}

ScreenSize WebPage::viewport() const {
  const int width = js_viewport(0);
  const int height = js_viewport(1);
  return {width > 0 ? width : 800, height > 0 ? height : 600};
}

WindowFit WebPage::fit(const WebForm& form) const {
  return FitWindow(viewport(), form.minimumSize(), kTitleHeight, form.fills());
}

bool WebPage::coarsePointer() const { return js_coarse_pointer() != 0; }

const WebForm* WebPage::form(int window) const {
  if (window < 0 || window >= static_cast<int>(forms_.size())) return nullptr;
  return forms_[static_cast<std::size_t>(window)];
}

void WebPage::raise(int window) {
  if (window < 0 || window >= static_cast<int>(forms_.size()) || !forms_[window]) return;
  // The window going behind keeps where its focus is, for its return.
  if (const int front = stack_.front(); front >= 0 && front != window) js_keep_focus(front);
  stack_.raise(window);
  forms_[static_cast<std::size_t>(window)]->markDirty();
  showWindows();
  requestFrames();
}

void WebPage::hide(int window) {
  stack_.remove(window);
  showWindows();
}

// Only the window in front is shown and takes the keyboard and the mouse, as
// each desktop window has its own focus chain; the windows behind are covered
// by it, and not painted at all (a browser without a GPU would paint them
// again under every frame).
void WebPage::showWindows() {
  const std::vector<int> open = stack_.list();
  const int front = stack_.front();
  js_show_windows(front, open.data(), static_cast<int>(open.size()));
  // The window in front has the focus where it was when it went behind (its
  // first focus the first time), unless it has the focus already (its own
  // entry in the window list chosen, say).
  if (front < 0 || js_has_focus(front) != 0) return;
  if (js_return_focus(front, keyboardUsed_) == 0) {
    if (WebForm* form = forms_[static_cast<std::size_t>(front)]) form->focusFirst();
  }
}

// Closed by its frame's button, or by the program. As on a desktop, the
// program ends when its last window has closed.
void WebPage::closeClicked(int window) {
  if (!stack_.isOpen(window)) return;
  hide(window);
  if (WebForm* form = forms_[static_cast<std::size_t>(window)]) form->closedByPage();
  if (stack_.front() < 0) js_ended();
}

bool WebPage::keyDown(const char* key, bool modifiers) {
  // A focus the program gave before any key was pressed gets its mark at
  // the first key.
  if (!keyboardUsed_) js_mark_focus();
  keyboardUsed_ = true;
  // Escape or Enter leaves the box of a link to copy by hand.
  const std::string_view name(key);
  if ((name == "Escape" || name == "Enter") && js_leave_copy_box() != 0) return true;
  const int front = stack_.front();
  if (front < 0 || modifiers) return false;
  WebForm* form = forms_[static_cast<std::size_t>(front)];
  return form && form->keyDown(js_focused_control(front), key);
}

void WebPage::requestFrames() {
  if (looping_) return;
  looping_ = true;
  emscripten_request_animation_frame_loop(
      [](double now, void* page) -> EM_BOOL { return static_cast<WebPage*>(page)->frame(now); },
      this);
}

bool WebPage::frame(double now) {
  bool busy = false;
  const ScreenSize view = viewport();  // read once a frame, for every window
  // A form's frame may close or open windows: by number, not by iterator.
  for (std::size_t i = 0; i < forms_.size(); ++i) {
    WebForm* form = forms_[i];
    if (form && stack_.isOpen(static_cast<int>(i)) && form->frame(now, view)) busy = true;
  }
  looping_ = busy;
  return busy ? EM_TRUE : EM_FALSE;
}

// The windows in the page, its viewport playing the screen.
Platform WebPlatform(WebPage& page) {
  return {[&page](FormListener& listener) -> std::unique_ptr<Form> {
            return std::make_unique<WebForm>(page, listener);
          },
          [&page] { return page.viewport(); },
          [](const std::string& lesson) { js_show_lesson(lesson.c_str()); },
          [] {
            std::string joined(1024, '\0');
            const int length =
                js_preferred_languages(joined.data(), static_cast<int>(joined.size()));
            joined.resize(static_cast<std::size_t>(std::clamp(length, 0, 1023)));
            std::vector<std::string> tags;
            std::string_view rest(joined);
            while (!rest.empty()) {
              const std::size_t end = std::min(rest.find('\n'), rest.size());
              tags.emplace_back(rest.substr(0, end));
              rest.remove_prefix(std::min(end + 1, rest.size()));
            }
            return tags;
          }};
}

}  // namespace waves::ui

// The page's way back in: each call names the page or the form it is for.
extern "C" {
EMSCRIPTEN_KEEPALIVE void waves_event(waves::ui::WebForm* form, int index) {
  form->controlEvent(index);
}
// Where on its drawing, as a share of its width and height.
EMSCRIPTEN_KEEPALIVE void waves_voices_changed(waves::ui::WebForm* form) { form->voicesChanged(); }
EMSCRIPTEN_KEEPALIVE void waves_drawing_clicked(waves::ui::WebForm* form, double x, double y) {
  form->drawingTouched(x, y);
}
// A pointer held on the drawing: on a press, 1 if the drawing takes it.
EMSCRIPTEN_KEEPALIVE int waves_drawing_pressed(waves::ui::WebForm* form, int phase, double x,
                                               double y) {
  return form->drawingHeld(static_cast<waves::ui::PointerPhase>(phase), x, y) ? 1 : 0;
}
// A pointer's phase as waves::ui::PointerPhase numbers it (the script has
// the numbers from js_init_page).
EMSCRIPTEN_KEEPALIVE void waves_scroll_pointer(waves::ui::WebForm* form, int index, int phase,
                                               int pointer, double along) {
  using waves::ui::PointerPhase;
  switch (static_cast<PointerPhase>(phase)) {
    case PointerPhase::Down:
      form->scrollPressed(index, pointer, along);
      break;
    case PointerPhase::Move:
      form->scrollMoved(index, pointer, along);
      break;
    case PointerPhase::Up:
    case PointerPhase::Lost:
      form->scrollReleased(index, pointer, along, phase == static_cast<int>(PointerPhase::Up));
  }
}
EMSCRIPTEN_KEEPALIVE void waves_button_held(waves::ui::WebForm* form, int index, int pointer,
                                            int phase) {
  form->buttonHeld(index, pointer, static_cast<waves::ui::PointerPhase>(phase));
}
// A press of the mouse, a pen or a finger anywhere on the page.
EMSCRIPTEN_KEEPALIVE void waves_pointer_pressed(waves::ui::WebPage* page) {
  page->pointerPressed();
}
EMSCRIPTEN_KEEPALIVE void waves_raise(waves::ui::WebPage* page, int window) { page->raise(window); }
// Something the page's layout depends on changed (a window's scroll bar).
EMSCRIPTEN_KEEPALIVE void waves_request_frames(waves::ui::WebPage* page) { page->requestFrames(); }
EMSCRIPTEN_KEEPALIVE void waves_close(waves::ui::WebPage* page, int window) {
  page->closeClicked(window);
}
// For tests and measurements: how many times a window has been painted
// (first = 0), or when it was first painted (first = 1; 0 if not yet).
EMSCRIPTEN_KEEPALIVE double waves_painted(waves::ui::WebPage* page, int window, int first) {
  const waves::ui::WebForm* form = page->form(window);
  if (!form) return 0.0;
  return first ? form->firstPainted() : form->paintedCount();
}
}
