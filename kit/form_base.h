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

  // The platform relays a click or a tap on its drawing (scene pixels).
  void drawingClicked(double x, double y) {
    if (drawingClicked_) drawingClicked_(x, y);
  }
  // A typed character that no control took; true if a shortcut used it.
  bool keyTyped(char32_t key) { return registry_.keyTyped(key); }

 protected:
  // The platform starts or stops the clock that drives the timer model.
  virtual void timerSwitched(bool on) = 0;
  // The platform's part of the projector view: fill the window, darken texts.
  virtual void projectorSwitched(bool on) = 0;

  FormListener& listener_;
  ControlRegistry registry_;
  Scene scene_;
  TimerModel timer_;
  std::function<void(double x, double y)> drawingClicked_;
};

}  // namespace waves::ui
