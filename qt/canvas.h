#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "pointer_phase.h"
#include "scene.h"

namespace waves::ui {

// A form's drawing surface on Qt: it shows a Scene. It tells the scene its
// size, repaints what the scene says changed, and replays the scene's
// primitives with QPainter; it knows nothing of what is drawn.
class Canvas : public QWidget {
 public:
  Canvas(QWidget* parent, Scene& scene);

  // Where a click or a tap on the canvas lands, in the scene's pixels.
  void setClicked(std::function<void(double x, double y)> clicked) {
    clicked_ = std::move(clicked);
  }
  // A pointer held on the canvas (FormBase::drawingPressed): on a press, true
  // if the drawing takes it, and then no click.
  void setPressed(std::function<bool(PointerPhase phase, double x, double y)> pressed) {
    pressed_ = std::move(pressed);
  }

  // The scene is laid out 1 / zoom times as large as the canvas and drawn
  // scaled down by zoom, so that a window smaller than its content shows all
  // of it.
  void setZoom(double zoom);
  double zoom() const { return zoom_; }

  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }

  // For tests and the screen check: what the scene shows, as Qt's types, in
  // the scene's pixels (the canvas's at zoom 1; the rest they ask the scene).
  QRect shapeRect(int group, int index) const;
  QColor shapeColor(int group, int index) const;
  QRect graphBand() const;

  // Paints the whole canvas at once into an image.
  QImage renderFull() const;
  // The lesson's picture: the scene at `ratio` device pixels a logical
  // pixel, the caption below it.
  QImage renderPicture(double ratio, const std::string& caption) const;

  // For measuring: repaint the whole canvas on every change, as a plain
  // implementation would.
  void setNaivePainting(bool naive) { scene_.setNaivePainting(naive); }
  long paintCount() const { return paintCount_; }
  // A change has been made that no paint has shown yet.
  bool paintPending() const { return paintPending_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void sizeScene() const;
  QRect toCanvas(const PixelRect& sceneArea) const;

  Scene& scene_;
  double zoom_ = 1.0;
  long paintCount_ = 0;
  bool paintPending_ = false;
  std::function<void(double x, double y)> clicked_;
  std::function<bool(PointerPhase phase, double x, double y)> pressed_;
  bool held_ = false;  // a press the drawing took, not yet let go
};

}  // namespace waves::ui
