// The table of Form behaviours in the browser: a page that runs every case on
// the browser's forms, driving the DOM as a user's events do, and leaves the
// results in window.contractResults for the test that opened it.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form_contract.h"
#include "web_form.h"
#include "web_page.h"
#include "web_painter.h"

namespace waves::testing {
namespace {

// clang-format off
// A control's element, found as the behaviour table addresses it: by its
// window's page number and its handle.
EM_JS(int, js_enabled, (int id, int index), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  const target = el.querySelector('input') || el;
  return !target.disabled && !el.classList.contains('w-disabled') &&
         el.getAttribute('aria-disabled') !== 'true' ? 1 : 0;
});
EM_JS(int, js_visible, (int id, int index), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  return el.offsetParent !== null && getComputedStyle(el).display !== 'none' ? 1 : 0;
});
EM_JS(char*, js_shown_text, (int id, int index), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  const text = el.tagName === 'INPUT' ? el.value : el.textContent;
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, js_click, (int id, int index), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  (el.querySelector('input') || el).click();
});
EM_JS(void, js_type_key, (int id, int codePoint), {
  document.getElementById('w' + id).dispatchEvent(new KeyboardEvent('keydown', {
    key: String.fromCodePoint(codePoint), bubbles: true, cancelable: true}));
});
// A thumb dragged with the mouse from where it is to where the value is.
EM_JS(void, js_user_scroll, (int id, int index, int value), {
  const bar = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  const thumb = bar.querySelector('.w-thumb');
  const vertical = bar.getAttribute('aria-orientation') === 'vertical';
  const min = Number(bar.getAttribute('aria-valuemin'));
  const max = Number(bar.getAttribute('aria-valuemax'));
  const arrow = vertical ? bar.firstChild.offsetHeight + 2 : bar.firstChild.offsetWidth + 2;
  const length = vertical ? thumb.offsetHeight : thumb.offsetWidth;
  const span = (vertical ? bar.offsetHeight : bar.offsetWidth) - 2 * arrow - 2 - length;
  const r = bar.getBoundingClientRect();
  const at = (v) => arrow + (max > min ? span * (v - min) / (max - min) : 0) + length / 2;
  const from = (vertical ? thumb.offsetTop : thumb.offsetLeft) + length / 2;
  const point = (along) => vertical ? { clientX: r.left + r.width / 2, clientY: r.top + along }
                                    : { clientX: r.left + along, clientY: r.top + r.height / 2 };
  const send = (type, along) => bar.dispatchEvent(new PointerEvent(type, Object.assign({
    bubbles: true, cancelable: true, pointerId: 3, pointerType: 'mouse', isPrimary: true,
    button: 0, buttons: type === 'pointerup' ? 0 : 1 }, point(along))));
  send('pointerdown', from);
  send('pointermove', at(value));
  send('pointerup', at(value));
});
// A pointer on a thumb: pressed and moved towards a value, or let go there.
EM_JS(void, js_hold_thumb, (int id, int index, int value, int release), {
  const bar = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  const thumb = bar.querySelector('.w-thumb');
  const r = bar.getBoundingClientRect();
  const min = Number(bar.getAttribute('aria-valuemin'));
  const max = Number(bar.getAttribute('aria-valuemax'));
  const arrow = bar.firstChild.offsetWidth + 2;
  const span = bar.offsetWidth - 2 * arrow - 2 - thumb.offsetWidth;
  const send = (type, along) => bar.dispatchEvent(new PointerEvent(type, {
    bubbles: true, cancelable: true, pointerId: 4, pointerType: 'mouse', isPrimary: true,
    button: 0, buttons: type === 'pointerup' ? 0 : 1, clientX: r.left + along,
    clientY: r.top + r.height / 2 }));
  const to = arrow + span * (value - min) / (max - min) + thumb.offsetWidth / 2;
  if (release) {
    send('pointerup', thumb.offsetLeft + thumb.offsetWidth / 2);
    return;
  }
  send('pointerdown', thumb.offsetLeft + thumb.offsetWidth / 2);
  send('pointermove', to);
});
EM_JS(void, js_press_key, (int id, int index, const char* key), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  (el.querySelector('input') || el).focus();
  document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {
    key: UTF8ToString(key), bubbles: true, cancelable: true}));
});
EM_JS(int, js_focused, (int id), {
  const el = document.activeElement && document.activeElement.closest('[data-index]');
  return el && el.closest('#w' + id) ? Number(el.dataset.index) : -1;
});
// Typed as a browser types into a box: each key first goes to the page's
// key handlers, then, if none took it, in at the caret, if the box takes it.
EM_JS(void, js_type_text, (int id, int index, const char* text), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  el.focus();
  for (const key of UTF8ToString(text)) {
    const down = new KeyboardEvent('keydown', {key: key, bubbles: true, cancelable: true});
    if (el.dispatchEvent(down)) document.execCommand('insertText', false, key);
  }
});
// Done with an entry: the focus leaves it, which the browser reports as a
// change (as it does Enter, which a script cannot press).
EM_JS(void, js_finish_entry, (int id, int index), {
  document.querySelector('#w' + id + ' [data-index="' + index + '"]').blur();
});
EM_JS(int, js_caption_size, (int id, int index), {
  const el = document.querySelector('#w' + id + ' [data-index="' + index + '"]');
  return Math.round(parseFloat(getComputedStyle(el).fontSize));
});
// The client area as shown: its size in its own pixels, and its scale.
EM_JS(double, js_shown, (int id, int which), {
  const client = document.querySelector('#w' + id + ' .w-client');
  if (which === 2) return client.getBoundingClientRect().width / client.offsetWidth;
  return which ? client.offsetHeight : client.offsetWidth;
});
EM_JS(int, js_screen, (int which), { return which ? innerHeight - 24 : innerWidth; });
// The page's replay of a buffer the C++ writer wrote, on a canvas context
// whose drawing calls are written down: what it drew, one call a line.
EM_JS(char*, js_replayed, (int id, const float* buffer), {
  const ctx = document.querySelector('#w' + id + ' canvas').getContext('2d');
  const seen = [];
  const record = (name, show) => {
    const real = ctx[name].bind(ctx);
    ctx[name] = (...args) => {
      seen.push(show(args));
      return real(...args);
    };
  };
  const round = (x) => Math.round(x * 100) / 100;
  record('setTransform', (a) => 'transform ' + a[0]);
  record('rect', (a) => 'rect ' + a.map(round).join(','));
  record('clip', () => 'clip');
  record('fillRect', (a) => 'fill ' + a.map(round).join(',') + ' ' + ctx.fillStyle);
  record('setLineDash', (a) => 'dash ' + a[0].join(','));
  record('moveTo', (a) => 'move ' + a.map(round).join(','));
  record('lineTo', (a) => 'to ' + a.map(round).join(','));
  record('stroke', () => 'stroke ' + ctx.strokeStyle + ' ' + ctx.lineWidth);
  record('fillText', (a) => 'text ' + a[0] + ' ' + a.slice(1).map(round).join(',') + ' ' +
                            ctx.textAlign + ' ' + ctx.fillStyle + ' ' + ctx.font.split(' ')[0]);
  WavesDom.replay(id, buffer);
  const text = seen.join('\n');
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, js_report, (const char* name, const char* failures), {
  window.contractResults = window.contractResults || [];
  window.contractResults.push([UTF8ToString(name), UTF8ToString(failures)]);
});
EM_JS(void, js_done, (), { window.contractDone = true; });
// A download caught where the browser would start it: the link's name and
// the size of what it holds; nothing is saved.
EM_JS(void, js_catch_downloads, (), {
  if (window.caughtDownloads) return;
  window.caughtDownloads = [];
  const sizes = new Map();
  const make = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = make(blob);
    sizes.set(url, blob.size);
    return url;
  };
  HTMLAnchorElement.prototype.click = function() {
    if (this.download) window.caughtDownloads.push([this.download, sizes.get(this.href)]);
  };
});
EM_JS(int, js_caught_downloads, (), { return window.caughtDownloads.length; });
EM_JS(char*, js_caught_name, (), {
  const text = window.caughtDownloads[window.caughtDownloads.length - 1][0];
  const size = lengthBytesUTF8(text) + 1;
  const p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(double, js_caught_size, (), {
  return window.caughtDownloads[window.caughtDownloads.length - 1][1];
});

EM_JS(char*, js_spoken, (), {
  const unit = String.fromCharCode(31), record = String.fromCharCode(30);
  return stringToNewUTF8(WavesDom.spoken.map((s) => s.text + unit + s.tag).join(record));
});
// clang-format on

class WebProbe final : public FormProbe {
 public:
  explicit WebProbe(const ui::WebForm& form) : id_(form.pageId()) {}
  bool enabled(ui::Control c) override { return js_enabled(id_, c.index()) != 0; }
  bool visible(ui::Control c) override { return js_visible(id_, c.index()) != 0; }
  std::string shownText(ui::Control c) override {
    char* text = js_shown_text(id_, c.index());
    std::string s(text);
    free(text);
    return s;
  }
  void click(ui::Control c) override { js_click(id_, c.index()); }
  void typeKey(char32_t key) override { js_type_key(id_, static_cast<int>(key)); }
  void userScroll(ui::Control c, int value) override { js_user_scroll(id_, c.index(), value); }
  void holdThumb(ui::Control c, int value) override { js_hold_thumb(id_, c.index(), value, 0); }
  void letGo(ui::Control c) override { js_hold_thumb(id_, c.index(), 0, 1); }
  void pressKey(ui::Control c, ui::NavigationKey key) override {
    static constexpr const char* kNames[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown",
                                             "PageUp",    "PageDown",   "Home",    "End"};
    js_press_key(id_, c.index(), kNames[static_cast<int>(key)]);
  }
  int focused() override { return js_focused(id_); }
  void typeText(ui::Control c, const std::string& text) override {
    js_type_text(id_, c.index(), text.c_str());
  }
  void finishEntry(ui::Control c) override { js_finish_entry(id_, c.index()); }
  std::optional<int> captionSize(ui::Control c) override { return js_caption_size(id_, c.index()); }
  ui::ScreenSize shownClientSize() override {
    return {static_cast<int>(js_shown(id_, 0)), static_cast<int>(js_shown(id_, 1))};
  }
  double shownScale() override { return js_shown(id_, 2); }
  ui::ScreenSize screenSize() override { return {js_screen(0), js_screen(1)}; }
  std::vector<Said> spoken() override {
    const std::unique_ptr<char, decltype(&std::free)> all(js_spoken(), &std::free);
    std::vector<Said> said;
    std::string_view rest(all.get());
    while (!rest.empty()) {
      const std::string_view one = rest.substr(0, rest.find('\x1e'));
      const std::size_t unit = one.find('\x1f');
      said.push_back({std::string(one.substr(0, unit)), std::string(one.substr(unit + 1))});
      rest.remove_prefix(std::min(rest.size(), one.size() + 1));
    }
    return said;
  }
  std::optional<Arrived> finishSave(const std::function<std::string()>& save) override {
    js_catch_downloads();
    const int before = js_caught_downloads();
    save();
    if (js_caught_downloads() == before) return std::nullopt;
    char* name = js_caught_name();
    Arrived arrived{name, static_cast<std::size_t>(js_caught_size())};
    free(name);
    return arrived;
  }

 private:
  int id_;
};

// One primitive of every kind, written by the program's writer and replayed
// by the page: what the canvas was asked to draw, against a worked list.
std::string ReplayMismatch(ui::WebPage& page) {
  struct Quiet final : ui::FormListener {
    void onTick() override {}
    void onClosed() override {}
  } listener;
  ui::WebForm form(page, listener);
  ui::BufferPainter writer;
  writer.clear();
  writer.setScale(2.0);
  writer.setClip({1, 2, 30, 40});
  writer.fillRect({5, 6, 7, 8}, {16, 32, 48});
  writer.line({1, 2}, {3, 4}, 2.0, {255, 0, 0}, ui::Dash{1, 2});
  writer.line({5, 6}, {7, 8}, 2.0, {255, 0, 0}, ui::Dash{1, 2});
  writer.polyline({{0, 0}, {10, 10}}, 1.0, {0, 255, 0}, false);
  writer.text({5, 9}, "A\u00bd", 12, {0, 0, 255}, ui::TextAlign::Center);
  const std::string expected =
      "transform 2\n"                                     // the scale
      "transform 1\nrect 1,2,30,40\nclip\ntransform 2\n"  // the clip, the scale kept
      "fill 5,6,7,8 #102030\n"
      "dash 1,2\nmove 1,2\nto 3,4\nmove 5,6\nto 7,8\nstroke #ff0000 2\n"  // one path
      "dash \nmove 0.5,0.5\nto 10.5,10.5\nstroke #00ff00 1\n"             // whole pixels: centred
      "text A\u00bd 5,9 center #0000ff 12px";
  char* seen = js_replayed(form.pageId(), writer.data());
  std::string replayed(seen);
  free(seen);
  return replayed == expected ? std::string() : "replayed:\n" + replayed;
}

}  // namespace
}  // namespace waves::testing

int main() {
  using namespace waves;
  ui::WebPage page;
  for (const testing::ContractCase& c : testing::FormContract()) {
    const auto failures = testing::RunContractCase(c, [&page](ui::FormListener& listener) {
      auto form = std::make_unique<ui::WebForm>(page, listener);
      auto probe = std::make_unique<testing::WebProbe>(*form);
      return testing::ProbedForm{std::move(form), std::move(probe)};
    });
    std::string joined;
    for (const std::string& f : failures) joined += f + "; ";
    testing::js_report(c.name, joined.c_str());
  }
  testing::js_report("ReplayReadsEveryPrimitiveTheWriterWrites",
                     testing::ReplayMismatch(page).c_str());
  testing::js_done();
  return 0;
}
