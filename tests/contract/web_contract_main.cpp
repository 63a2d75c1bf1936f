// The table of Form behaviours in the browser: a page that runs every case on
// the browser's forms, driving the DOM as a user's events do, and leaves the
// results in window.contractResults for the test that opened it.
#include <emscripten.h>

#include <string>

#include "form_contract.h"
#include "web_form.h"
#include "web_page.h"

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
EM_JS(void, js_report, (const char* name, const char* failures), {
  window.contractResults = window.contractResults || [];
  window.contractResults.push([UTF8ToString(name), UTF8ToString(failures)]);
});
EM_JS(void, js_done, (), { window.contractDone = true; });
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

 private:
  int id_;
};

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
  testing::js_done();
  return 0;
}
