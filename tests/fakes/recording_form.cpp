/*
 * Stands in for a real window: it stores what the program sets on its controls and plays the
 * user's part for a test. A control's handle is its position in widgets_, and the registry holds
 * the handlers under the same index. The program's setters look a control up by handle and do
 * nothing if the registry rejects it. The user's actions look it up by name, pass only if the
 * window is open and the control enabled and visible, and then change the widget before its
 * handler is fired. The desktop at the end makes these forms and finds them again by caption.
 */
#include "recording_form.h"

#include <algorithm>

#include "widget_rules.h"

namespace waves::testing {

using ui::Control;
using ui::ControlKind;

namespace {}  // namespace

// The screen's size is used as the scene's size in pixels, at a device ratio of 1. The gone
// callback is kept for the destructor.
RecordingForm::RecordingForm(ui::FormListener& listener, ui::ScreenSize screen,
                             std::function<void(RecordingForm*)> gone)
    : FormBase(listener, {239, 239, 239}), gone_(std::move(gone)) {
  scene_.resize(screen.width, screen.height, 1.0);
}

RecordingForm::~RecordingForm() {
  // The form passes its own address while it is being destroyed, so the callback may compare the
  // pointer but must not use the form. An empty callback is allowed.
  if (gone_) gone_(this);
}

void RecordingForm::setCaption(const std::string& caption) {
  caption_ = caption;
  registry_.setWindowName(caption);
}

// The widget and the registry entry must be added together, once each, or handles stop matching
// widgets_: the third control added has index 2 in both. The push_back may move the vector, so a
// Widget reference or pointer held across an add is no longer valid.
Control RecordingForm::add(ControlKind kind, std::string_view name, const std::string& text,
                           ui::TwipsRect place, ui::Handler handler) {
  Widget w;
  w.kind = kind;
  w.name = name;
  w.text = text;
  w.place = place;
  widgets_.push_back(w);
  return registry_.add(kind, std::move(handler));
}

Control RecordingForm::addButton(std::string_view name, const std::string& caption,
                                 ui::TwipsRect place, ui::Handler onClick) {
  return add(ControlKind::Button, name, caption, place, std::move(onClick));
}

Control RecordingForm::addLabel(std::string_view name, const std::string& caption,
                                ui::TwipsRect place, ui::LabelLook) {
  return add(ControlKind::Label, name, caption, place, nullptr);
}

Control RecordingForm::addScrollBar(std::string_view name, ui::Orientation orientation,
                                    ui::TwipsRect place, ui::ScrollRange range, bool visible,
                                    ui::Handler onChange) {
  // add() appends, so back() is the new bar until another control is added.
  const Control c = add(ControlKind::ScrollBar, name, "", place, std::move(onChange));
  widgets_.back().range = range;
  widgets_.back().orientation = orientation;
  widgets_.back().visible = visible;
  return c;
}

Control RecordingForm::addOption(std::string_view name, const std::string& caption,
                                 ui::TwipsRect place, ui::FontChoice, bool selected,
                                 ui::Handler onClick) {
  const Control c = add(ControlKind::Option, name, caption, place, std::move(onClick));
  widgets_.back().selected = selected;
  return c;
}

Control RecordingForm::addTextBox(std::string_view name, ui::TwipsRect place) {
  return add(ControlKind::TextBox, name, "", place, nullptr);
}

// An entry has the kind TextBox, so boxText() and setBoxText() work on it as well. The editable
// flag alone tells it from a plain box and lets the user's typing in.
Control RecordingForm::addEntry(std::string_view name, ui::TwipsRect place, ui::Handler onDone) {
  const Control c = add(ControlKind::TextBox, name, "", place, std::move(onDone));
  widgets_.back().editable = true;
  return c;
}

Control RecordingForm::addList(std::string_view name, const std::vector<std::string>& items,
                               ui::TwipsRect place, int selected, ui::Handler onChange) {
  const Control c = add(ControlKind::List, name, "", place, std::move(onChange));
  widgets_.back().items = items;
  // The items must be stored first, since the index is checked against them. A selected index out
  // of range leaves item 0 chosen and the text empty.
  setListValue(c, selected);
  return c;
}

void RecordingForm::setOptionCaption(Control option, const std::string& caption) {
  if (Widget* w = find(option, ControlKind::Option)) w->text = caption;
}

int RecordingForm::listValue(Control list) const {
  const Widget* w = find(list, ControlKind::List);
  return w ? w->chosen : 0;
}

// Sets the item without running the handler, unlike setScrollValue(); choose() fires it for the
// user. The text follows the item, so a test can read the shown choice there.
void RecordingForm::setListValue(Control list, int index) {
  Widget* w = find(list, ControlKind::List);
  if (w == nullptr || index < 0 || index >= static_cast<int>(w->items.size())) return;
  w->chosen = index;
  w->text = w->items[static_cast<std::size_t>(index)];
}

void RecordingForm::choose(std::string_view name, int item) {
  const Control c = handle(name);
  const Widget& w = widget(c);
  if (!open_ || !w.enabled || !w.visible || w.kind != ControlKind::List) return;
  // Choosing the item already shown is no change and runs no handler.
  if (item == w.chosen || item < 0 || item >= static_cast<int>(w.items.size())) return;
  setListValue(c, item);
  registry_.fire(c);
}

// The registry's check comes before the index is used, because the subscript itself checks
// nothing.
RecordingForm::Widget* RecordingForm::any(Control control) {
  return registry_.check(control) ? &widgets_[static_cast<std::size_t>(control.index())] : nullptr;
}

// A handle of another kind gives null too, so setLabelText() with a button's handle changes
// nothing.
RecordingForm::Widget* RecordingForm::find(Control control, ControlKind kind) {
  return registry_.check(control, kind) ? &widgets_[static_cast<std::size_t>(control.index())]
                                        : nullptr;
}

// The lookup is written once, in the other overload; the result goes back as const, so a const
// caller can't change the widget through it.
const RecordingForm::Widget* RecordingForm::find(Control control, ControlKind kind) const {
  return const_cast<RecordingForm*>(this)->find(control, kind);
}

void RecordingForm::setAccessibleName(Control control, const std::string& spoken) {
  if (Widget* w = any(control)) w->spoken = spoken;
}

// Replaces the former order whole. Labels and handles the registry rejects are dropped, so the
// list can be shorter than the one given.
void RecordingForm::setTabOrder(const std::vector<Control>& controls) {
  tabOrder_.clear();
  for (const Control c : controls) {
    if (any(c) != nullptr && registry_.kind(c) != ControlKind::Label) tabOrder_.push_back(c);
  }
}

void RecordingForm::close() {
  // A second close tells the listener nothing. Since open_ is cleared before onClosed(), a close()
  // made from inside that call returns here.
  if (!open_) return;
  open_ = false;
  timer_.setOn(false);  // a closed window never ticks
  listener_.onClosed();
}

ui::ScreenSize RecordingForm::clientSizeTwips() const {
  return {ui::TwipsOfPixels(scene_.width()), ui::TwipsOfPixels(scene_.height())};
}

void RecordingForm::setLabelText(Control label, const std::string& text) {
  if (Widget* w = find(label, ControlKind::Label)) w->text = text;
}

void RecordingForm::setBoxText(Control box, const std::string& text) {
  if (Widget* w = find(box, ControlKind::TextBox)) w->text = text;
}

std::string RecordingForm::boxText(Control box) const {
  const Widget* w = find(box, ControlKind::TextBox);
  return w ? w->text : std::string();
}

// A rejected handle reads as 0, which can also be a bar's true value.
int RecordingForm::scrollValue(Control scrollBar) const {
  const Widget* w = find(scrollBar, ControlKind::ScrollBar);
  return w == nullptr ? 0 : w->range.value;
}

// As a scroll bar does: the value is held inside the range; a change runs
// the change handler.
void RecordingForm::setScrollValue(Control scrollBar, int value) {
  Widget* w = find(scrollBar, ControlKind::ScrollBar);
  if (w == nullptr) return;
  ui::ScrollBarModel model(w->range);
  // False means the value, once held in the range, is the one already there, so no handler runs.
  if (!model.setValue(value)) return;
  // Stored before the handler runs, so that scrollValue() called from it gives the new value. The
  // widget is not touched after the fire, as a handler that adds controls could move it.
  w->range = model.range();
  registry_.fire(scrollBar);
}

bool RecordingForm::optionValue(Control option) const {
  const Widget* w = find(option, ControlKind::Option);
  return w != nullptr && w->selected;
}

void RecordingForm::setButtonCaption(Control button, const std::string& caption) {
  if (Widget* w = find(button, ControlKind::Button)) w->text = caption;
}

void RecordingForm::setEnabled(Control control, bool enabled) {
  if (Widget* w = any(control)) w->enabled = enabled;
}

void RecordingForm::setVisible(Control control, bool visible) {
  if (Widget* w = any(control)) w->visible = visible;
}

void RecordingForm::setToolTip(Control control, const std::string& tip) {
  if (Widget* w = any(control)) w->tip = tip;
}

void RecordingForm::moveControl(Control control, ui::TwipsRect place) {
  if (Widget* w = any(control)) w->place = place;
}

// Searches in the order of adding, so the first of two equal names wins. An unknown name throws,
// which makes a misspelt name in a test fail loudly instead of doing nothing.
Control RecordingForm::handle(std::string_view name) const {
  for (int i = 0; i < widgetCount(); ++i) {
    if (widgets_[static_cast<std::size_t>(i)].name == name) return Control(i);
  }
  throw std::runtime_error("no control " + std::string(name) + " on " + caption_);
}

const RecordingForm::Widget& RecordingForm::widget(std::string_view name) const {
  return widgets_[static_cast<std::size_t>(handle(name).index())];
}

const RecordingForm::Widget& RecordingForm::widget(Control control) const {
  // The at() throws for an index out of range; a negative one becomes a huge unsigned number in
  // the cast and throws too.
  return widgets_.at(static_cast<std::size_t>(control.index()));
}

// The index is used unchecked, so callers pass a handle already found to be an option. Whether the
// window is open or the option enabled is tested in click(), not here, so chooseOption() also
// works on a hidden one.
void RecordingForm::select(Control option) {
  Widget& chosen = widgets_[static_cast<std::size_t>(option.index())];
  // Selecting the selected option again runs no handler.
  if (chosen.selected) return;
  // Options of a window are exclusive.
  for (Widget& w : widgets_) {
    if (w.kind == ControlKind::Option) w.selected = false;
  }
  // Set after the loop, which clears this option along with the others.
  chosen.selected = true;
  registry_.fire(option);
}

void RecordingForm::click(std::string_view name) {
  const Control c = handle(name);
  const Widget& w = widget(c);
  if (!open_ || !w.enabled || !w.visible) return;
  if (w.kind == ControlKind::Option) {
    select(c);
  } else if (w.kind == ControlKind::Button) {
    registry_.fire(c);
  }
}

// Appends and runs no handler: "1" and then "5" leaves "15" in the box, and finishEntry() reports
// it.
void RecordingForm::typeInto(std::string_view entry, const std::string& text) {
  const Control c = handle(entry);
  Widget& w = widgets_[static_cast<std::size_t>(c.index())];
  if (open_ && w.enabled && w.visible && w.editable) w.text += text;
}

void RecordingForm::finishEntry(std::string_view entry) {
  const Control c = handle(entry);
  const Widget& w = widget(c);
  if (open_ && w.enabled && w.visible && w.editable) registry_.fire(c);
}

// Replaces the text and fires even if it is the same as before, as Enter in an entry does in
// finishEntry().
void RecordingForm::enter(std::string_view entry, const std::string& text) {
  const Control c = handle(entry);
  Widget& w = widgets_[static_cast<std::size_t>(c.index())];
  if (!open_ || !w.enabled || !w.visible || !w.editable) return;
  w.text = text;
  registry_.fire(c);
}

// The user's way to a bar. The program's setScrollValue() skips these tests and can move a hidden
// or disabled bar.
void RecordingForm::scroll(std::string_view name, int value) {
  const Control c = handle(name);
  const Widget& w = widget(c);
  if (!open_ || !w.enabled || !w.visible || w.kind != ControlKind::ScrollBar) return;
  setScrollValue(c, value);
}

void RecordingForm::setValueText(Control bar, const std::string& text) {
  if (Widget* w = find(bar, ControlKind::ScrollBar)) w->valueText = text;
}

void RecordingForm::setValueUnit(Control bar, double unit) {
  if (Widget* w = find(bar, ControlKind::ScrollBar)) w->valueUnit = unit;
}

void RecordingForm::setDragPreview(Control bar, std::function<std::string(int)> text) {
  if (find(bar, ControlKind::ScrollBar) != nullptr) previews_.emplace_back(bar, std::move(text));
}

std::string RecordingForm::dragPreview(std::string_view name, int value) const {
  const Control bar = handle(name);
  for (const auto& [control, text] : previews_) {
    // The value is held in the bar's range before the text is asked for: on a bar from 0 to 100,
    // 130 gives the text for 100. The bar itself does not move and its handler does not run.
    if (control == bar) return text(ui::ScrollBarModel(widget(bar).range).clamped(value));
  }
  return {};
}

void RecordingForm::setAnnounced(Control label) {
  if (Widget* w = find(label, ControlKind::Label)) w->announced = true;
}

// Only remembers the value; the bar keeps its old one until letGo(). There is one held value for
// the whole form, not one for each bar.
void RecordingForm::holdThumb(std::string_view name, int value) {
  const Widget& w = widget(handle(name));
  if (open_ && w.enabled && w.visible && w.kind == ControlKind::ScrollBar) heldThumb_ = value;
}

void RecordingForm::letGo(std::string_view name) {
  if (!heldThumb_) return;
  const int value = *heldThumb_;
  // Cleared before scrolling, so a handler run by the scroll finds no thumb held and may hold one
  // anew.
  heldThumb_.reset();
  scroll(name, value);
}

void RecordingForm::pressKey(std::string_view name, ui::NavigationKey key) {
  const Control c = handle(name);
  const Widget& w = widget(c);
  if (!open_ || !w.enabled || !w.visible || w.kind != ControlKind::ScrollBar) return;
  // The key is worked out from the bar's current value and orientation. The move then goes the
  // same way as a scroll, so a key that leaves the value unchanged runs no handler.
  setScrollValue(c, *ui::ScrollBarModel(w.range).valueAfterKey(key, w.orientation));
}

// The position is ignored and each side is at least 1 pixel: 0 by 300 becomes 1 by 300. The
// listener is not told of the new size, unlike in layOutCompact().
void RecordingForm::setWindowBounds(int, int, int width, int height) {
  scene_.resize(std::max(width, 1), std::max(height, 1), scene_.deviceRatio());
}

// No clock runs here: time passes for the program by the ticks a test asks for.
void RecordingForm::displayTick() {
  if (open_ && timer_.on()) listener_.onTick();
}

// The functions handed out keep a pointer to this desktop, and so does each form's gone callback.
// The desktop must therefore outlive both the platform and the forms made from it.
ui::Platform FakeDesktop::platform() {
  return {[this](ui::FormListener& listener) -> std::unique_ptr<ui::Form> {
            auto form =
                std::make_unique<RecordingForm>(listener, screen_, [this](RecordingForm* f) {
                  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
                });
            // The caller owns the form. The desktop keeps a bare pointer, which the callback above
            // takes out when the form is destroyed.
            forms_.push_back(form.get());
            return form;
          },
          [this] { return screen_; }, [this](const std::string& lesson) { lessonShown_ = lesson; },
          [this] { return languages_; }};
}

// A closed form stays in the list until its owner destroys it, so the caption alone is not enough:
// after a window is closed and made again, the old form is passed over. Of two open windows with
// one caption, the older is returned.
RecordingForm& FakeDesktop::window(std::string_view caption) const {
  for (RecordingForm* f : forms_) {
    if (f->caption() == caption && f->isOpen()) return *f;
  }
  throw std::runtime_error("no open window " + std::string(caption));
}

// Asks the same question as window() but answers false where that throws, so a test can check that
// a window is gone.
bool FakeDesktop::isOpen(std::string_view caption) const {
  return std::any_of(forms_.begin(), forms_.end(), [&](const RecordingForm* f) {
    return f->caption() == caption && f->isOpen();
  });
}

}  // namespace waves::testing
