// The table of Form behaviours on the recording form, which the window logic
// tests stand on: it must behave as the platforms do.
#include <gtest/gtest.h>

#include "form_contract.h"
#include "recording_form.h"

namespace waves::testing {
namespace {

// Lets the contract's cases drive and inspect a RecordingForm. The cases name a control by its
// ui::Control, while the form's actions take a widget's name, so most actions first look the name
// up through widget(c).
class RecordingProbe final : public FormProbe {
 public:
  explicit RecordingProbe(RecordingForm& form) : form_(form) {}
  bool enabled(ui::Control c) override { return form_.widget(c).enabled; }
  bool visible(ui::Control c) override { return form_.widget(c).visible; }
  std::string shownText(ui::Control c) override { return form_.widget(c).text; }
  void click(ui::Control c) override { form_.click(form_.widget(c).name); }
  void typeKey(char32_t key) override { form_.type(key); }
  void userScroll(ui::Control c, int value) override { form_.scroll(form_.widget(c).name, value); }
  void holdThumb(ui::Control c, int value) override {
    form_.holdThumb(form_.widget(c).name, value);
  }
  void letGo(ui::Control c) override { form_.letGo(form_.widget(c).name); }
  void pressKey(ui::Control c, ui::NavigationKey key) override {
    form_.pressKey(form_.widget(c).name, key);
  }
  int focused() override { return form_.firstFocus().index(); }  // the window just opened
  // A box only the program writes takes nothing; an entry what is typed,
  // and no shortcut fires meanwhile.
  void typeText(ui::Control c, const std::string& text) override {
    form_.typeInto(form_.widget(c).name, text);
  }
  void finishEntry(ui::Control c) override { form_.finishEntry(form_.widget(c).name); }
  std::optional<int> captionSize(ui::Control) override { return std::nullopt; }  // no fonts
  ui::ScreenSize shownClientSize() override {
    return {form_.surface().width(), form_.surface().height()};
  }
  double shownScale() override { return 1.0; }
  // The same size the form is constructed with in the test below; change the two together.
  ui::ScreenSize screenSize() override { return {800, 600}; }
  // A save has arrived only if it added exactly one entry to the form's list; none, or more than
  // one, gives nullopt. The string that save returns is not looked at.
  std::optional<Arrived> finishSave(const std::function<std::string()>& save) override {
    const std::size_t before = form_.saved().size();
    save();
    if (form_.saved().size() != before + 1) return std::nullopt;
    return Arrived{form_.saved().back().name, form_.saved().back().bytes.size()};
  }

 private:
  // Announcements with empty text are left out; the rest keep their order and language tag.
  std::vector<Said> spoken() override {
    std::vector<Said> said;
    for (const RecordingForm::Spoken& s : form_.spoken()) {
      if (!s.text.empty()) said.push_back({s.text, s.tag});
    }
    return said;
  }
  // Borrowed, not owned: the form must live as long as the probe is used.
  RecordingForm& form_;
};

class RecordingFormContract : public ::testing::TestWithParam<ContractCase> {};

// The contract supplies the listener and calls this factory for a form and its probe. What went
// wrong comes back as a list of texts, empty when the case holds.
TEST_P(RecordingFormContract, Holds) {
  const auto failures = RunContractCase(GetParam(), [](ui::FormListener& listener) {
    auto form = std::make_unique<RecordingForm>(listener, ui::ScreenSize{800, 600}, nullptr);
    auto probe = std::make_unique<RecordingProbe>(*form);
    // Moving the unique_ptr leaves the form itself where it is, so the reference the probe took
    // stays valid.
    return ProbedForm{std::move(form), std::move(probe)};
  });
  // ADD_FAILURE does not end the test, so one run reports every failure of the case.
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, RecordingFormContract, ::testing::ValuesIn(FormContract()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace waves::testing
