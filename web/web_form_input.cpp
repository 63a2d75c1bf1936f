// What a web form does with the keys, the pointer on its scroll bars and
// its held buttons: the platform half of the kit's gestures.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

#include "compact_layout.h"
#include "dom_calls.h"
#include "web_form.h"

namespace waves::ui {
namespace {

// The least length of a scroll bar's arrow under a finger, in CSS pixels.
constexpr int kFingerArrow = 24;

double Now() { return emscripten_get_now(); }

void RepeatFired(void* form) { static_cast<WebForm*>(form)->repeatFired(); }
void HoldFired(void* form) { static_cast<WebForm*>(form)->holdFired(); }

}  // namespace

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

bool WebForm::keyDown(int focused, const char* key) {
  const std::string_view name(key);
  // Typed into an entry, a key is the entry's: no shortcut takes it.
  if (std::find(entries_.begin(), entries_.end(), focused) != entries_.end()) return false;
  if (focused >= 0 && focused < registry_.size()) {
    const ScrollBar* bar = scrollBar(focused);
    const auto navigation = NavigationKeyNamed(name);
    if (bar && navigation && bar->enabled) {
      setScroll(focused,
                *bar->model.valueAfterKey(
                    *navigation, bar->vertical ? Orientation::Vertical : Orientation::Horizontal));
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
  js_set_attribute(id_, index, "aria-valuemin", std::to_string(r.minimum).c_str());
  js_set_attribute(id_, index, "aria-valuemax", std::to_string(r.maximum).c_str());
  js_set_attribute(id_, index, "aria-valuenow", std::to_string(r.value).c_str());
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

void WebForm::setRepeatWhileHeld(Control button) {
  if (registry_.check(button, ControlKind::Button)) js_repeat_while_held(id_, button.index());
}

}  // namespace waves::ui
