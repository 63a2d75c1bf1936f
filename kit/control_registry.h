#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control.h"

namespace waves::ui {

// The controls of one form, for every platform: their handles, kinds and
// handlers, and the form's keyboard shortcuts. A platform adds each
// control here as it creates its widget, in the same order, so that handle i
// is its i-th widget, and relays the widget's events by handle.
class ControlRegistry {
 public:
  // The window's caption, for the message of a bad handle.
  void setWindowName(std::string name) { windowName_ = std::move(name); }

  Control add(ControlKind kind, Handler handler);
  int size() const { return static_cast<int>(entries_.size()); }

  // Whether the handle names a control (of that kind). A handle that does not
  // is a fault of the program, in every build alike: it stops the program
  // with a message naming the window, rather than act on the wrong control.
  bool check(Control control) const;
  bool check(Control control, ControlKind kind) const;
  ControlKind kind(Control control) const;

  // A control's event: runs its handler, if it has one. Events of handles
  // that name no control are dropped (a page may relay a stale one).
  void fire(Control control) const;

  // A key that runs handler wherever the focus is in the window. key is one
  // character, matched on the character typed, without
  // regard to case: "K" is k and K. Other keys are ignored.
  void addShortcut(std::string_view key, Handler handler);
  // Runs the shortcut of a typed character; false if there is none.
  bool keyTyped(char32_t key) const;

 private:
  struct Entry {
    ControlKind kind;
    Handler handler;
  };
  [[noreturn]] void badHandle(Control control) const;

  std::string windowName_;
  std::vector<Entry> entries_;
  std::vector<std::pair<char32_t, Handler>> shortcuts_;
};

}  // namespace waves::ui
