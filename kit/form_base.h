#pragma once

#include <functional>

#include "control_registry.h"
#include "form.h"
#include "scene.h"
#include "timer_model.h"

namespace waves::ui {

// What both platforms' forms share: the registry of controls, the scene and
// the timer model. A platform adds the widgets and relays their events.
class FormBase : public Form {
 public:
  FormBase(FormListener& listener, Rgb background)
      : listener_(listener),
        scene_(background, Rgb{0, 0, 0}),
        timer_([this] { listener_.onTick(); }, [this](bool on) { timerSwitched(on); }) {}

  void addShortcut(std::string_view key, Handler handler) override {
    registry_.addShortcut(key, std::move(handler));
  }
  Scene& surface() override { return scene_; }
  void setProjectorView(bool on) override {
    scene_.setProjectorView(on);
    projectorSwitched(on);
  }
  TimerModel& timer() override { return timer_; }
  void setDrawingClicked(std::function<void(double x, double y)> handler) override {
    drawingClicked_ = std::move(handler);
  }

  void setDrawingDragged(DrawingDragged handler) override {
    drawingDragged_ = std::move(handler);
    if (!drawingDragged_) dragging_ = false;
    draggableChanged(static_cast<bool>(drawingDragged_));
  }

  // The platform relays a click or a tap on its drawing (scene pixels).
  void drawingClicked(double x, double y) {
    if (drawingClicked_) drawingClicked_(x, y);
  }
  // The platform relays a pointer held on its drawing (scene pixels); on
  // Down, true if the drawing takes it (then no click). Moves and the end
  // reach the handler only while it holds a pointer it took.
  bool drawingPressed(PointerPhase phase, double x, double y) {
    if (!drawingDragged_) return false;
    if (phase == PointerPhase::Down) {
      // One pointer holds at a time; another's press is no hold.
      if (dragging_) return false;
      dragging_ = drawingDragged_(phase, x, y);
      return dragging_;
    }
    if (!dragging_) return false;
    if (phase != PointerPhase::Move) dragging_ = false;
    // A copy: the handler may set another (or none) while it runs.
    const DrawingDragged handler = drawingDragged_;
    handler(phase, x, y);
    return true;
  }
  bool draggingOnDrawing() const { return dragging_; }
  // A typed character that no control took; true if a shortcut used it.
  bool keyTyped(char32_t key) { return registry_.keyTyped(key); }

 protected:
  // The platform starts or stops the clock that drives the timer model.
  virtual void timerSwitched(bool on) = 0;
  // The platform's part of the projector view: fill the window, darken texts.
  virtual void projectorSwitched(bool on) = 0;
  // Whether the drawing takes pointers now (a touch there then never
  // scrolls the page); nothing to do for a platform whose drawing never
  // scrolls anything.
  virtual void draggableChanged(bool draggable) { static_cast<void>(draggable); }

  FormListener& listener_;
  ControlRegistry registry_;
  Scene scene_;
  TimerModel timer_;
  std::function<void(double x, double y)> drawingClicked_;
  DrawingDragged drawingDragged_;
  bool dragging_ = false;
};

}  // namespace waves::ui
