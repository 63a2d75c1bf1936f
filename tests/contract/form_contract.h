#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "form.h"
#include "scene.h"
#include "timer_model.h"
#include "widget_rules.h"

namespace waves::testing {

// What a user sees of a form's controls and does to them, on one platform.
class FormProbe {
 public:
  virtual ~FormProbe() = default;
  virtual bool enabled(ui::Control control) = 0;
  virtual bool visible(ui::Control control) = 0;
  // The caption, label text or box text on the screen.
  virtual std::string shownText(ui::Control control) = 0;
  // A click with the mouse: a button is pressed, an option selected.
  virtual void click(ui::Control control) = 0;
  // A character typed with the focus on the window, not in a text box.
  virtual void typeKey(char32_t key) = 0;
  // A scroll bar's thumb dragged and let go at a value.
  virtual void userScroll(ui::Control scrollBar, int value) = 0;
  // A thumb dragged towards a value and held there; then let go.
  virtual void holdThumb(ui::Control scrollBar, int value) = 0;
  virtual void letGo(ui::Control scrollBar) = 0;
  // The control with the keyboard focus (its handle's index), -1 if none.
  virtual int focused() = 0;
  // Text typed with the focus in a text box.
  virtual void typeText(ui::Control box, const std::string& text) = 0;
  // Enter pressed with the focus in an entry: done with it.
  virtual void finishEntry(ui::Control entry) = 0;
  // A key pressed with the focus on a control.
  virtual void pressKey(ui::Control control, ui::NavigationKey key) = 0;
  // The pixel size a button's caption is shown at; nothing where the
  // platform has no fonts (the recording form).
  virtual std::optional<int> captionSize(ui::Control button) = 0;
  // What a window asked for bounds and a minimum size shows: the client
  // area's size on the screen (logical pixels) and the scale it is shown at.
  virtual ui::ScreenSize shownClientSize() = 0;
  virtual double shownScale() = 0;
  // The screen's size as the program's windows see it (logical pixels).
  virtual ui::ScreenSize screenSize() = 0;
  // Runs a save of the program's and finishes it as a user does on the
  // platform (the desktop: its save dialog answered with the name it
  // suggests, in a folder of the test's; the page: nothing, the browser
  // downloads). What arrived: the file's name and size; nothing if nothing
  // did, or if the platform delivers it later than the save returns.
  struct Arrived {
    std::string name;
    std::size_t size = 0;
  };
  virtual std::optional<Arrived> finishSave(const std::function<std::string()>& save) = 0;
  // What the form handed to the platform's speech, oldest first: each
  // text with its language.
  struct Said {
    std::string text, tag;
    bool operator==(const Said&) const = default;
  };
  virtual std::vector<Said> spoken() = 0;
};

// A fresh form of the platform under test, with its probe. Each case adds
// its controls, then opens the form.
struct ProbedForm {
  std::unique_ptr<ui::Form> form;
  std::unique_ptr<FormProbe> probe;
};
using FormMaker = std::function<ProbedForm(ui::FormListener& listener)>;

// One behaviour every implementation of Form must have. It returns what went
// wrong; nothing if all held.
struct ContractCase {
  const char* name;
  std::function<std::vector<std::string>(ui::Form& form, FormProbe& probe)> run;
};

// Tests print a case by its name.
inline void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

// The table, run against the recording form, Qt and the browser alike.
const std::vector<ContractCase>& FormContract();

// Runs one case on a fresh form of the platform.
std::vector<std::string> RunContractCase(const ContractCase& c, const FormMaker& make);

}  // namespace waves::testing
