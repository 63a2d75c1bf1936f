#pragma once

#include <string>
#include <vector>

#include "chain_window_port.h"
#include "painter.h"

namespace waves::ui {

struct UserCoordinates {
  float top = 0.0F;
  float height = 0.0F;
  float width = 0.0F;
};

enum class ShapeKind { Bar, Circle };

// A graph drawn in the band below the bars, over the whole width. x is in the
// window's user coordinates, so that a point stands under its particle; y
// runs from -1 at the band's bottom to 1 at its top (values beyond are cut).
struct GraphPoint {
  float x = 0.0F;
  float y = 0.0F;
};

struct GraphText {
  std::string text;
  float x = 0.0F;
  float y = 0.0F;
  Rgb color;
  TextAlign align = TextAlign::Left;
};

struct GraphCurve {
  Rgb color;
  std::vector<GraphPoint> points;  // joined in this order
  int width = 2;                   // in pixels
};

struct GraphView {
  // The band starts below the bars: their top edge (user y) and height.
  float barTop = 0.0F;
  int barHeightTwips = 0;
  std::vector<GraphCurve> curves;
  float junctionX = 0.0F;  // a dashed vertical line across the band
  std::vector<GraphText> texts;
};

// The drawing surface of a window: the user coordinate system, the lines
// drawn on it (kept until cleared), the shapes above them, and the graph.
class Surface {
 public:
  virtual ~Surface() = default;

  // (x1, y1) is the top-left, (x2, y2) the bottom-right corner of the client
  // area; y may grow upwards (y1 > y2).
  virtual void setUserCoordinates(float x1, float y1, float x2, float y2) = 0;
  virtual UserCoordinates userCoordinates() const = 0;

  // Lines, kept until cleared, in user coordinates.
  virtual void clearDrawing() = 0;
  virtual void setLineWidth(int width) = 0;
  virtual void setLineStyle(LineStyle style) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, Rgb color) = 0;

  // Shapes of one group, all at the top-left corner, outlined in the window
  // text colour. Returns the handle that addresses the group.
  virtual int addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) = 0;
  virtual void setShapeLeft(int group, int index, float x) = 0;
  virtual void setShapeTop(int group, int index, float y) = 0;
  virtual void setShapeVisible(int group, int index, bool visible) = 0;
  virtual void setShapeBorderColor(int group, int index, Rgb color) = 0;

  // The graph below the bars; drawn above the lines, kept until replaced.
  virtual void showGraph(GraphView graph) = 0;
  virtual void hideGraph() = 0;
};

}  // namespace waves::ui
