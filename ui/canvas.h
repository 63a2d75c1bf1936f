#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

#include "form.h"
#include "user_mapping.h"

namespace waves::ui {

// The drawing surface of a form: the background, the lines drawn on it (kept
// until cleared), and the shapes above them. A moved shape repaints only the
// band it left and entered; each paint draws what lies in its area afresh,
// which costs no more than copying from a cached image of the whole window and
// saves the memory of one.
class Canvas : public QWidget {
 public:
  explicit Canvas(QWidget* parent);

  void setBackground(QColor color);
  void setUserCoordinates(double x1, double y1, double x2, double y2);
  UserMapping mapping() const;

  void clearLines();
  void setLineWidth(int width) { lineWidth_ = width; }
  void setLineStyle(LineStyle style) { lineStyle_ = style; }
  void addLine(float x1, float y1, float x2, float y2, Rgb color);
  std::size_t lineCount() const { return lines_.size(); }

  int addShapeGroup(ShapeKind kind, int count, int widthPx, int heightPx, QColor outline);
  void setShapeLeft(int group, int index, double x);
  void setShapeTop(int group, int index, double y);
  void setShapeVisible(int group, int index, bool visible);
  void setShapeColor(int group, int index, QColor color);
  // Where a shape stands on the canvas now (for tests and the screen check).
  QRect shapeRect(int group, int index) const;
  bool shapeVisible(int group, int index) const;
  QColor shapeColor(int group, int index) const;

  // The graph below the bars, drawn above the lines; kept until replaced.
  void setGraph(const GraphView& graph);
  void clearGraph();
  const GraphView* graph() const { return graph_ ? &*graph_ : nullptr; }
  // Where the graph's band lies; empty if the window leaves no room for it.
  QRect graphBand() const;

  // Paints the whole canvas at once into an image.
  QImage renderFull() const;

  // For measuring: repaint the whole canvas on every change, as a plain
  // implementation would.
  void setNaivePainting(bool naive) { naive_ = naive; }
  long paintCount() const { return paintCount_; }
  // A change has been made that no paint has shown yet.
  bool paintPending() const { return paintPending_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Line {
    float x1, y1, x2, y2;
    QColor color;
    LineStyle style;
    int width;
  };
  struct Shape {
    double left = 0.0;  // in user units once the window has a coordinate system
    double top = 0.0;
    bool visible = true;
    QColor color;
  };
  struct ShapeGroup {
    ShapeKind kind;
    int widthPx;
    int heightPx;
    std::vector<Shape> shapes;
  };

  Shape* shape(int group, int index);
  const Shape* shape(int group, int index) const;
  QRect rectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const;
  QRect deviceRectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const;
  int deviceWidth(int logicalWidth) const;
  QRect toLogical(const QRect& device) const;
  QRect toDevice(const QRect& logical) const;
  // Runs change on a shape and repaints what it covered before and after.
  template <class Change>
  void changeShape(int group, int index, Change change);

  void markDirty(const QRect& r);
  void requestPaint();
  void requestPaint(const QRect& area);

  void paintLine(QPainter& painter, const UserMapping& m, const Line& line,
                 const QRect& area) const;
  void paintShapes(QPainter& painter, const QRect& area) const;
  void paintArea(QPainter& painter, const QRect& area) const;
  void paintGraph(QPainter& painter) const;

  QColor background_;
  bool hasUserSystem_ = false;
  double x1_ = 0.0, y1_ = 0.0, x2_ = 1.0, y2_ = 1.0;
  int lineWidth_ = 1;
  LineStyle lineStyle_ = LineStyle::Solid;
  std::vector<Line> lines_;
  std::vector<ShapeGroup> groups_;
  std::optional<GraphView> graph_;
  QRect pendingDirty_;
  bool naive_ = false;
  long paintCount_ = 0;
  bool paintPending_ = false;
};

}  // namespace waves::ui
