#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "painter.h"
#include "scene_types.h"
#include "user_mapping.h"

namespace waves::ui {

// What a window shows on its drawing surface, kept apart from any toolkit:
// the background, the lines (kept until cleared), the shapes above them and
// the graph. It maps user coordinates to pixels, snaps lines and shapes to
// whole device pixels, clips, knows what changed since the last paint, and
// paints by handing primitives to a Painter. A platform tells it the
// surface's size and replays what it paints.
class Scene final {
 public:
  Scene(Rgb background, Rgb outline);

  // What a window draws, in its user coordinates.
  void setUserCoordinates(float x1, float y1, float x2, float y2);
  UserCoordinates userCoordinates() const;
  void clearDrawing();
  void setLineWidth(int width) { lineWidth_ = width; }
  void setLineStyle(LineStyle style) { lineStyle_ = style; }
  void drawLine(float x1, float y1, float x2, float y2, Rgb color);
  int addShapeGroup(int count, int widthTwips, int heightTwips);
  void setShapeLeft(int group, int index, float x);
  void setShapeTop(int group, int index, float y);
  void setShapeVisible(int group, int index, bool visible);
  void setShapeBorderColor(int group, int index, Rgb color);
  void showGraph(GraphView graph);
  void hideGraph();
  // A second graph in its own panel; a new one replaces the old.
  void showPlot(PlotView plot);
  void hidePlot();
  // The look for a projector at the back of a room: bars, lines and the
  // graph's lines at least three device pixels wide, and every colour at
  // least 4.5 : 1 against its background (darkened, its hue kept).
  void setProjectorView(bool on);
  bool projectorView() const { return projector_; }

  // How the platform measures a line of its sans serif at a pixel size.
  // With it, the graph's texts are set smaller where the surface is too
  // narrow for a row of them at their size (a small screen lays it out
  // narrower than designed); without it they keep their size.
  void setTextWidth(std::function<double(const std::string& text, int px)> width) {
    textWidth_ = std::move(width);
    graphTextSize_ = {};
  }
  // The pixel size the graph's texts are painted at.
  int graphTextSize() const;

  // The platform's side. The surface's size in logical pixels and the
  // display's device pixels per logical pixel.
  void resize(int width, int height, double deviceRatio);
  int width() const { return width_; }
  int height() const { return height_; }
  double deviceRatio() const { return ratio_; }
  void setBackground(Rgb color);
  // Called with each area (logical pixels) that must be painted again.
  void setRepaintHandler(std::function<void(const PixelRect&)> handler) {
    repaint_ = std::move(handler);
  }
  // All that changed since the last paint, in logical pixels; empty if nothing.
  PixelRect dirty() const {
    PixelRect all;
    for (const PixelRect& area : dirtyAreas_) all = United(all, area);
    return all;
  }
  // The same as a few rectangles apart, to paint one by one: the bars' band
  // and a graph's growing strip cost less apart than the box around both.
  const std::vector<PixelRect>& dirtyAreas() const { return dirtyAreas_; }
  // Paints a logical area; the platform shows no more than that area.
  void paint(Painter& painter, const PixelRect& area) const;
  // The screen shows everything changed so far: dirty() starts afresh.
  void markPainted() {
    dirtyAreas_.clear();
    movedShapes_ = {};
  }
  // For measuring: every change repaints the whole surface.
  void setNaivePainting(bool naive) { naive_ = naive; }

  // What is on the surface now, for tests and measurements.
  UserMapping mapping() const;
  PixelRect shapeRect(int group, int index) const;  // logical pixels
  bool shapeVisible(int group, int index) const;
  std::optional<Rgb> shapeColor(int group, int index) const;
  // The visible shape of a group whose left edge is nearest a point's column
  // (logical pixels), if it is within `reach` user units of it: what a click
  // or a tap there means.
  std::optional<int> shapeNear(int group, double x, double reach) const;
  // A shape's left edge, in user units.
  std::optional<double> shapeLeft(int group, int index) const;
  std::size_t lineCount() const { return lines_.size(); }
  const GraphView* graph() const { return graph_ ? &*graph_ : nullptr; }
  // Where the graph's band lies; empty if there is no graph or no room for it.
  PixelRect graphBand() const;
  PixelRect bounds() const { return {0, 0, width_, height_}; }
  // Room the window keeps for something it shows at times (the plot): what
  // a small screen shows of the surface takes it in, shown or not, so that
  // the drawing does not change its size when it comes and goes.
  void keepRoom(const PixelRect& room) { keptRoom_ = room; }
  // The topmost row (logical) that carries something besides the lines: a
  // shown shape the program has placed (one never moved stands at the
  // corner it starts at), the graph, the plot or the room kept; the height
  // if none. What a
  // small screen shows of the surface starts about there.
  int contentTop() const;
  const PlotView* plot() const { return plot_ ? &*plot_ : nullptr; }

 private:
  struct Line {
    float x1, y1, x2, y2;
    Rgb color;
    LineStyle style;
    int width;
  };
  struct Shape {
    double left = 0.0;  // in user units once the window has a coordinate system
    double top = 0.0;
    bool visible = true;
    bool placed = false;  // moved from the corner it starts at
    Rgb color;
  };
  struct ShapeGroup {
    int widthPx;
    int heightPx;
    std::vector<Shape> shapes;
  };

  Shape* shape(int group, int index);
  const Shape* shape(int group, int index) const;
  PixelRect deviceRectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const;
  int deviceWidth(int logicalWidth) const;
  PixelRect toLogical(const PixelRect& device) const;
  PixelRect toDevice(const PixelRect& logical) const;
  // A shape has changed from `before`: repaints what it covered before and after.
  void shapeChanged(int group, const Shape& before, const Shape& after);
  void requestRepaint(const PixelRect& area);
  void requestRepaint() { requestRepaint(bounds()); }

  Rgb shown(Rgb color, Rgb background) const;
  int strokeWidth(int logicalWidth) const;
  void paintLine(Painter& painter, const UserMapping& m, const Line& line,
                 const PixelRect& area) const;
  void paintShapes(Painter& painter, const PixelRect& area) const;
  void paintGraph(Painter& painter, const PixelRect& area) const;
  void paintPlot(Painter& painter, const PixelRect& area) const;
  // A graph's white panel, its frame and its zero line (at a logical row),
  // leaving the painter at the display's scale.
  void paintPanel(Painter& painter, const PixelRect& band, double zero) const;

  Rgb background_;
  Rgb outline_;
  int width_ = 1;
  int height_ = 1;
  double ratio_ = 1.0;
  bool hasUserSystem_ = false;
  double x1_ = 0.0, y1_ = 0.0, x2_ = 1.0, y2_ = 1.0;
  int lineWidth_ = 1;
  LineStyle lineStyle_ = LineStyle::Solid;
  std::vector<Line> lines_;
  std::vector<ShapeGroup> groups_;
  std::optional<GraphView> graph_;
  std::optional<PlotView> plot_;
  PixelRect movedShapes_;              // what shapes left and entered since the last paint
  std::vector<PixelRect> dirtyAreas_;  // apart from one another
  bool naive_ = false;
  bool projector_ = false;
  // The projector's colours worked out so far: a handful of colours, asked
  // for on every paint.
  struct ShownColor {
    Rgb color, background, shown;
  };
  mutable std::vector<ShownColor> shownColors_;
  std::function<void(const PixelRect&)> repaint_;
  std::function<double(const std::string&, int)> textWidth_;
  // The graph's text size as last worked out, for the texts and the width it
  // was worked out for: the graph is drawn again every frame of a run, its
  // texts measured only when they or the width change.
  struct GraphTextSize {
    std::vector<GraphText> texts;
    int width = -1;
    int size = 0;
  };
  mutable GraphTextSize graphTextSize_;
  PixelRect keptRoom_;
};

// Where a window has room for a graph's panel among its controls and its
// drawing: the largest rectangle inside `bounds` that meets none of `taken`,
// from 1.5 to 5 times as wide as it is high (a free space of another shape
// gives the panel at its top-left corner), at least minWidth × minHeight;
// empty if there is none.
PixelRect LargestFreeRect(const PixelRect& bounds, const std::vector<PixelRect>& taken,
                          int minWidth, int minHeight);

}  // namespace waves::ui
