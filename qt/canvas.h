#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "scene.h"

namespace waves::ui {

// A form's drawing surface on Qt: it shows a Scene. It tells the scene its
// size, repaints what the scene says changed, and replays the scene's
// primitives with QPainter; it knows nothing of what is drawn.
class Canvas : public QWidget {
 public:
  Canvas(QWidget* parent, Scene& scene);

  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }

  // For tests and the screen check: what the scene shows, in logical pixels.
  QRect shapeRect(int group, int index) const;
  bool shapeVisible(int group, int index) const { return scene_.shapeVisible(group, index); }
  QColor shapeColor(int group, int index) const;
  std::size_t lineCount() const { return scene_.lineCount(); }
  const GraphView* graph() const { return scene_.graph(); }
  QRect graphBand() const;
  UserMapping mapping() const { return scene_.mapping(); }

  // Paints the whole canvas at once into an image.
  QImage renderFull() const;

  // For measuring: repaint the whole canvas on every change, as a plain
  // implementation would.
  void setNaivePainting(bool naive) { scene_.setNaivePainting(naive); }
  long paintCount() const { return paintCount_; }
  // A change has been made that no paint has shown yet.
  bool paintPending() const { return paintPending_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void sizeScene() const;

  Scene& scene_;
  long paintCount_ = 0;
  bool paintPending_ = false;
};

}  // namespace waves::ui
