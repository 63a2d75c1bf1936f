/*
 * Handles are positions in one growing list of entries, and a key typed is matched against a
 * separate list of shortcuts. Lookups by handle abort on a bad one, while events drop it.
 */
#include "control_registry.h"

#include <cstdio>
#include <cstdlib>

namespace waves::ui {
namespace {

// Folds A to Z alone: 'K' (75) - 65 + 97 gives 'k' (107).
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

}  // namespace

Control ControlRegistry::add(ControlKind kind, Handler handler) {
  entries_.push_back({kind, std::move(handler)});
  // Entries are never removed, so a handle stays valid as more are added.
  return Control(size() - 1);
}

void ControlRegistry::badHandle(Control control) const {
  const std::string message = "no control of this kind has handle " +
                              std::to_string(control.index()) + " on the window \"" + windowName_ +
                              "\"\n";
  std::fputs(message.c_str(), stderr);
  std::abort();
}

bool ControlRegistry::check(Control control) const {
  if (control.index() >= 0 && control.index() < size()) return true;
  // Does not return, so no value is needed after it.
  badHandle(control);
}

bool ControlRegistry::check(Control control, ControlKind kind) const {
  if (!check(control)) return false;
  if (entries_[static_cast<std::size_t>(control.index())].kind == kind) return true;
  badHandle(control);
}

// Only for handles that passed check().
ControlKind ControlRegistry::kind(Control control) const {
  return entries_[static_cast<std::size_t>(control.index())].kind;
}

void ControlRegistry::fire(Control control) const {
  if (control.index() < 0 || control.index() >= size()) return;
  // A copy: the handler may replace this form's controls (a new window).
  const Handler handler = entries_[static_cast<std::size_t>(control.index())].handler;
  if (handler) handler();
}

void ControlRegistry::addShortcut(std::string_view key, Handler handler) {
  // Counts bytes, so a character of several UTF-8 bytes is ignored too.
  if (key.size() != 1) return;
  shortcuts_.emplace_back(Lower(static_cast<unsigned char>(key[0])), std::move(handler));
}

bool ControlRegistry::keyTyped(char32_t key) const {
  for (const auto& [k, handler] : shortcuts_) {
    // The first match with a handler wins; empty handlers are passed over.
    if (k == Lower(key) && handler) {
      // Copied because the handler may add shortcuts, which can move the list's storage.
      const Handler run = handler;
      run();
      return true;
    }
  }
  return false;
}

}  // namespace waves::ui
