#pragma once

#include <functional>

namespace waves::ui {

// A control of a form, as its creation returned it. The control's designed
// name is given once, at its creation (it becomes the name tools and screen
// readers find it by); the code addresses it through this handle only.
class Control {
 public:
  Control() = default;
  explicit Control(int index) : index_(index) {}
  int index() const { return index_; }
  friend bool operator==(Control, Control) = default;

 private:
  int index_ = -1;
};

// What a control's event runs: a click, or a change of a scroll bar's value.
using Handler = std::function<void()>;

enum class ControlKind { Button, Label, ScrollBar, Option, TextBox, List };

}  // namespace waves::ui
