// The table of Form behaviours in the browser: a page that runs every case on
// the browser's forms, driving the DOM as a user's events do, and leaves the
// results in window.contractResults for the test that opened it.
#include <emscripten.h>

#include <string>

#include "form_contract.h"
#include "web_form.h"

namespace waves::testing {
namespace {

// clang-format off
EM_JS(int, js_enabled, (int id, int index), {
  var c = WavesDom.forms[id].controls[index];
  var target = c.input || c.el;
  return !target.disabled && !c.el.classList.contains('w-disabled') &&
         c.el.getAttribute('aria-disabled') !== 'true' ? 1 : 0;
});
EM_JS(int, js_visible, (int id, int index), {
  var el = WavesDom.forms[id].controls[index].el;
  return el.offsetParent !== null && getComputedStyle(el).display !== 'none' ? 1 : 0;
});
EM_JS(char*, js_shown_text, (int id, int index), {
  var c = WavesDom.forms[id].controls[index];
  var text = c.kind === 'text' ? c.el.value : c.el.textContent;
  var size = lengthBytesUTF8(text) + 1;
  var p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, js_click, (int id, int index), {
  var c = WavesDom.forms[id].controls[index];
  (c.input || c.el).click();
});
EM_JS(void, js_type_key, (int id, int codePoint), {
  var f = WavesDom.forms[id];
  f.root.dispatchEvent(new KeyboardEvent('keydown', {
    key: String.fromCodePoint(codePoint), bubbles: true, cancelable: true}));
});
EM_JS(void, js_user_scroll, (int id, int index, int value), {
  var c = WavesDom.forms[id].controls[index];
  if (!c.scroll.disabled) c.scroll.set(value);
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
  for (const testing::ContractCase& c : testing::FormContract()) {
    const auto failures = testing::RunContractCase(c, [](ui::FormListener& listener) {
      auto form = std::make_unique<ui::WebForm>(listener);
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
