#pragma once

#include <vector>

#include "form.h"
#include "widget_rules.h"

namespace waves::ui {

class WebForm;

// The page the browser edition runs in, one for the program: it owns the
// page's loop (display frames, resize, keys, visibility, through html5.h),
// knows the windows made on it and which is in front, and fits each window to
// the viewport. The page's script only makes elements, places them where
// this says, forwards events and replays the painting.
class WebPage {
 public:
  // The title bar's height in CSS pixels, also the page's style's.
  static constexpr int kTitleHeight = 24;

  WebPage();
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // A form's page number; forms are numbered in the order they were made.
  int add(WebForm& form);
  void remove(int window);

  // Opens a window or brings it to the front; hides or closes one.
  void raise(int window);
  void hide(int window);
  bool isShown(int window) const { return stack_.isOpen(window); }
  // The viewport, which plays the screen, in CSS pixels.
  ScreenSize viewport() const;
  // How a window is shown in the viewport.
  WindowFit fit(const WebForm& form) const;
  // A window needs a display frame: to paint, or for its timer.
  void requestFrames();
  // Whether a finger is among the pointers (controls grow for it).
  bool coarsePointer() const;
  // The window made n-th, for tests and measurements (null if gone).
  const WebForm* form(int window) const;
  // A window's caption changed: every title bar's list of windows shows it.
  void captionChanged() { showWindows(); }

  // From the page.
  void closeClicked(int window);
  // A key pressed; true if the window in front used it.
  bool keyDown(const char* key, bool modifiers);
  // The focus is marked for the keyboard only: a press of the mouse or a
  // finger takes the mark away from what the program focuses next.
  void pointerPressed() { keyboardUsed_ = false; }
  // Whether the keyboard was used since the last press of a pointer: a focus
  // the program moves is marked then.
  bool keyboardUsed() const { return keyboardUsed_; }

 private:
  bool frame(double now);
  void showWindows();

  std::vector<WebForm*> forms_;  // by page number; null once destroyed
  WindowStack stack_;
  bool looping_ = false;
  bool keyboardUsed_ = false;  // since the last press of a mouse or a finger
};

// The windows in the page, its viewport playing the screen.
Platform WebPlatform(WebPage& page);

}  // namespace waves::ui
