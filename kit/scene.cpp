/*
 * Keeps lines and shapes in user coordinates and paints them through a mapping rebuilt from the
 * current size, so a resize moves them without touching what is stored. A visible change goes from
 * its setter to requestRepaint, which records a dirty area and calls the handler; drawing happens
 * later, when the platform calls paint with an area. paint leaves the dirty areas as they are, so
 * markPainted has to follow it, and until then the band in movedShapes_ keeps growing. Dirty areas
 * are in logical pixels, lines and bars are painted in device pixels, and toLogical and toDevice
 * round outwards between the two.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>

#include "color.h"
#include "scene_paint.h"
#include "twips.h"

namespace waves::ui {

using namespace scene_paint;

namespace {

// Cuts the segment to the box [lo, hi] on both axes (Liang–Barsky); false when
// nothing of it lies inside. Lines reach far beyond the window (a guide runs
// from y = -10 to 20 on a window 0.92 high), so they are cut before painting.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, double loX, double loY, double hiX,
               double hiY) {
  // t0 and t1 bound the part of the segment still inside, as fractions of its length. For y from
  // -100 to 300 and a box from -2 to 102, t0 becomes 98 / 400 = 0.245 and t1 becomes 202 / 400 =
  // 0.505, which puts the ends at -2 and 102.
  double t0 = 0.0, t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - loX, hiX - ax, ay - loY, hiY - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // The segment runs parallel to this edge, so there is nothing to divide by: it lies wholly
      // on one side, and a negative q means the outer one.
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  // Both ends are measured from the old start, which the next two lines overwrite.
  const double sx = ax, sy = ay;
  ax = sx + t0 * dx;
  ay = sy + t0 * dy;
  bx = sx + t1 * dx;
  by = sy + t1 * dy;
  return true;
}

}  // namespace

PixelRect United(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle adds nothing. Without these two tests, a union built up from an empty
  // start, as in dirty(), would be stretched to take in the origin.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return FromCorners(std::min(a.left, b.left), std::min(a.top, b.top),
                     std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

PixelRect Intersected(const PixelRect& a, const PixelRect& b) {
  const PixelRect r = FromCorners(std::max(a.left, b.left), std::max(a.top, b.top),
                                  std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
  // Rectangles that lie apart give crossed corners; they all come back as the same default
  // rectangle, not one with a negative size.
  return r.empty() ? PixelRect{} : r;
}

bool Intersects(const PixelRect& a, const PixelRect& b) { return !Intersected(a, b).empty(); }

Scene::Scene(Rgb background, Rgb outline) : background_(background), outline_(outline) {}

UserMapping Scene::mapping() const {
  const int w = std::max(width_, 1);
  const int h = std::max(height_, 1);
  // Until a user system is set, one unit is one logical pixel.
  if (!hasUserSystem_) return UserMapping{0.0, 0.0, double(w), double(h), w, h};
  return UserMapping{x1_, y1_, x2_, y2_, w, h};
}

void Scene::resize(int width, int height, double deviceRatio) {
  const double ratio = std::isfinite(deviceRatio) && deviceRatio > 0.0 ? deviceRatio : 1.0;
  if (width == width_ && height == height_ && ratio == ratio_) return;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  ratio_ = ratio;
  requestRepaint();
}

void Scene::setBackground(Rgb color) {
  background_ = color;
  requestRepaint();
}

void Scene::setUserCoordinates(float x1, float y1, float x2, float y2) {
  // Only equal ends are refused; an axis may run backwards, with x2 below x1.
  if (!(x2 != x1 && y2 != y1)) return;  // a system without extent maps nothing
  // Shapes keep their place on the window; their coordinates change units.
  const UserMapping before = mapping();
  hasUserSystem_ = true;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  const UserMapping after = mapping();
  // Each shape goes to pixels through the old mapping, which had to be taken before the fields
  // changed, and back to units through the new one. On a surface 200 wide without a user system, a
  // left edge of 50 becomes 0.25 in a system from 0 to 1. Lines already drawn keep their numbers,
  // so they move to where the new system puts them.
  for (ShapeGroup& group : groups_) {
    for (Shape& s : group.shapes) {
      s.left = after.toUserX(before.toPixelX(s.left));
      s.top = after.toUserY(before.toPixelY(s.top));
    }
  }
  requestRepaint();
}

UserCoordinates Scene::userCoordinates() const {
  const UserMapping m = mapping();
  const auto top = static_cast<float>(m.y1);
  const auto bottom = static_cast<float>(m.y2);
  const auto left = static_cast<float>(m.x1);
  const auto right = static_cast<float>(m.x2);
  // The extents are signed: the middle value is negative when y2 is below y1.
  return {top, bottom - top, right - left};
}

void Scene::clearDrawing() {
  // Only the lines go; shapes, graph and plot stay.
  lines_.clear();
  requestRepaint();
}

void Scene::drawLine(float x1, float y1, float x2, float y2, Rgb color) {
  // The line takes the style and width set at this moment; later calls to setLineStyle and
  // setLineWidth leave it as it is.
  lines_.push_back({x1, y1, x2, y2, color, lineStyle_, lineWidth_});
  const UserMapping m = mapping();
  // Room for the stroke's width and its rounding on each side: 3 logical pixels for a line of
  // width 1.
  const int reach = 2 + std::max(lineWidth_, 1);
  const PixelRect around = FromCorners(
      std::min(m.column(x1), m.column(x2)) - reach, std::min(m.row(y1), m.row(y2)) - reach,
      std::max(m.column(x1), m.column(x2)) + reach, std::max(m.row(y1), m.row(y2)) + reach);
  requestRepaint(Intersected(around, bounds()));
}

// Lines and bars are painted in device pixels: a one-pixel line is one
// logical pixel wide, rounded to whole device pixels, so at any display scale
// every bar has the same width and a bar at rest covers its guide exactly.
int Scene::deviceWidth(int logicalWidth) const {
  // At a ratio of 1.5 a width of 1 gives 2 device pixels, at 1.25 it gives 1. The lower bound
  // keeps a line from vanishing at small ratios.
  return std::max(1, static_cast<int>(std::lround(logicalWidth * ratio_)));
}

int Scene::addShapeGroup(int count, int widthTwips, int heightTwips) {
  ShapeGroup group{PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips), {}};
  // Shapes start at the top-left corner of the window.
  const UserMapping m = mapping();
  Shape s;
  s.left = m.toUserX(0.0);
  s.top = m.toUserY(0.0);
  s.color = outline_;
  // A negative count makes an empty group, which still takes an index.
  group.shapes.assign(static_cast<std::size_t>(std::max(count, 0)), s);
  groups_.push_back(std::move(group));
  requestRepaint();
  // Groups are never removed, so this index stays valid for the scene's life.
  return static_cast<int>(groups_.size()) - 1;
}

Scene::Shape* Scene::shape(int group, int index) {
  // The setters and getters rely on this check: once a shape has been found, they index groups_
  // with the same group number unchecked.
  if (group < 0 || group >= static_cast<int>(groups_.size())) return nullptr;
  auto& shapes = groups_[static_cast<std::size_t>(group)].shapes;
  if (index < 0 || index >= static_cast<int>(shapes.size())) return nullptr;
  return &shapes[static_cast<std::size_t>(index)];
}

const Scene::Shape* Scene::shape(int group, int index) const {
  // The cast is harmless because the other overload only looks the shape up.
  return const_cast<Scene*>(this)->shape(group, index);
}

// A thin bar is as wide as a line; a projector widens both alike, so that a
// bar at rest still covers its guide.
PixelRect Scene::deviceRectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const {
  // Thinness is judged by the logical width, so a bar of 1 or 2 pixels counts as thin at every
  // display scale. The corner is snapped to a logical pixel first and only then taken to device
  // pixels, as the ends of lines are.
  const bool thin = group.widthPx <= 2;
  return {DevicePixel(m.column(s.left), ratio_), DevicePixel(m.row(s.top), ratio_),
          thin ? strokeWidth(group.widthPx) : deviceWidth(group.widthPx),
          deviceWidth(group.heightPx)};
}

int Scene::strokeWidth(int logicalWidth) const {
  const int width = deviceWidth(logicalWidth);
  return projector_ ? std::max(width, 3) : width;
}

Rgb Scene::shown(Rgb color, Rgb background) const {
  if (!projector_) return color;
  // The background is part of the key, so entries stay right after setBackground and when the
  // projector view is switched off and on again.
  for (const ShownColor& c : shownColors_) {
    if (c.color == color && c.background == background) return c.shown;
  }
  const Rgb readable = ReadableOn(color, background, 4.5);
  shownColors_.push_back({color, background, readable});
  return readable;
}

void Scene::setProjectorView(bool on) {
  if (on == projector_) return;
  projector_ = on;
  requestRepaint();
}

PixelRect Scene::toLogical(const PixelRect& device) const {
  const int left = static_cast<int>(std::floor(device.left / ratio_));
  const int top = static_cast<int>(std::floor(device.top / ratio_));
  // right() is the last column inside, so 1 is added to get the outer edge before rounding up, and
  // taken off again below. At a ratio of 1.5, device columns 3 to 4 give logical columns 2 to 3.
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio_));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio_));
  return FromCorners(left, top, right - 1, bottom - 1);
}

PixelRect Scene::toDevice(const PixelRect& logical) const {
  const int left = static_cast<int>(std::floor(logical.left * ratio_));
  const int top = static_cast<int>(std::floor(logical.top * ratio_));
  // Neighbouring areas may share a device pixel but leave no gap: at 1.5, logical column 0 covers
  // device columns 0 to 1 and logical column 1 covers 1 to 2.
  const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio_));
  const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio_));
  return FromCorners(left, top, right - 1, bottom - 1);
}

// What the shapes left and entered since the last paint is repainted as one
// band. Measured on X: a region of a hundred one-pixel slivers costs the
// toolkit and the window system several times more than the band around them.
void Scene::shapeChanged(int group, const Shape& before, const Shape& after) {
  const ShapeGroup& g = groups_[static_cast<std::size_t>(group)];
  const bool looksSame = before.visible == after.visible && before.color == after.color;
  const UserMapping m = mapping();
  const PixelRect from = toLogical(deviceRectOf(m, g, before));
  const PixelRect to = toLogical(deviceRectOf(m, g, after));
  // A move too small to reach another pixel costs no repaint. The new position is already stored,
  // so small steps still add up.
  if (looksSame && from == to) return;
  if (naive_) {
    requestRepaint();
    return;
  }
  // A hidden shape covers nothing, so showing one adds only its new place and hiding one only its
  // old.
  if (before.visible) movedShapes_ = United(movedShapes_, from);
  if (after.visible) movedShapes_ = United(movedShapes_, to);
  requestRepaint(Intersected(movedShapes_, bounds()));
}

void Scene::setShapeLeft(int group, int index, float x) {
  Shape* s = shape(group, index);
  if (s == nullptr || !std::isfinite(x)) return;
  // s points at the stored shape, so its old state must be copied before the write for
  // shapeChanged to compare.
  const Shape before = *s;
  s->left = x;
  // Set even if x is where the shape already stood: contentTop counts only shapes that have been
  // placed.
  s->placed = true;
  shapeChanged(group, before, *s);
}

void Scene::setShapeTop(int group, int index, float y) {
  Shape* s = shape(group, index);
  if (s == nullptr || !std::isfinite(y)) return;
  const Shape before = *s;
  s->top = y;
  s->placed = true;
  shapeChanged(group, before, *s);
}

void Scene::setShapeVisible(int group, int index, bool visible) {
  Shape* s = shape(group, index);
  if (s == nullptr) return;
  const Shape before = *s;
  s->visible = visible;
  shapeChanged(group, before, *s);
}

void Scene::setShapeBorderColor(int group, int index, Rgb color) {
  Shape* s = shape(group, index);
  if (s == nullptr) return;
  const Shape before = *s;
  s->color = color;
  shapeChanged(group, before, *s);
}

PixelRect Scene::shapeRect(int group, int index) const {
  const Shape* s = shape(group, index);
  if (s == nullptr) return {};
  const UserMapping m = mapping();
  const ShapeGroup& g = groups_[static_cast<std::size_t>(group)];
  // The nominal size in logical pixels; the widening for a projector is left out.
  return {m.column(s->left), m.row(s->top), g.widthPx, g.heightPx};
}

bool Scene::shapeVisible(int group, int index) const {
  const Shape* s = shape(group, index);
  return s != nullptr && s->visible;
}

std::optional<Rgb> Scene::shapeColor(int group, int index) const {
  const Shape* s = shape(group, index);
  if (s == nullptr) return std::nullopt;
  return s->color;
}

std::optional<double> Scene::shapeLeft(int group, int index) const {
  const Shape* s = shape(group, index);
  if (s == nullptr) return std::nullopt;
  return s->left;
}

std::optional<int> Scene::shapeNear(int group, double x, double reach) const {
  if (group < 0 || group >= static_cast<int>(groups_.size()) || !std::isfinite(x)) {
    return std::nullopt;
  }
  // The point is a pixel column but reach is in user units, so the comparison is made in user
  // units.
  const double at = mapping().toUserX(x);
  std::optional<int> nearest;
  double best = reach;
  const std::vector<Shape>& shapes = groups_[static_cast<std::size_t>(group)].shapes;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const double d = std::abs(shapes[i].left - at);
    // A shape exactly at reach still counts, and on a tie the later one wins, which is also the
    // one painted on top. With left edges at 10 and 14 and the point at 12, index 1 is returned.
    if (shapes[i].visible && d <= best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void Scene::showGraph(GraphView graph) {
  // Taken before the graph is replaced, because the band depends on the graph's own bar position
  // and height.
  const PixelRect before = graphBand();
  graph_ = std::move(graph);
  requestRepaint(Intersected(Adjusted(United(before, graphBand()), -2, -2, 2, 2), bounds()));
}

void Scene::hideGraph() {
  if (!graph_) return;
  const PixelRect band = graphBand();
  graph_.reset();
  requestRepaint(Intersected(Adjusted(band, -2, -2, 2, 2), bounds()));
}

// A running plot grows by a point or two a frame: only the columns its curves
// grew over are painted again, not the whole panel with all its points.
void Scene::showPlot(PlotView plot) {
  if (!plot_) {
    plot_ = std::move(plot);
    requestRepaint(Intersected(Adjusted(plot_->place, -2, -2, 2, 2), bounds()));
    return;
  }
  const PlotView& old = *plot_;
  // If any of these differ, points already drawn may move or other parts of the panel change, so
  // the whole panel has to be painted again.
  const bool sameFrame = old.place == plot.place && old.xMin == plot.xMin &&
                         old.xMax == plot.xMax && old.levels == plot.levels &&
                         old.cursor == plot.cursor && old.texts == plot.texts &&
                         old.curves.size() == plot.curves.size();
  std::optional<double> from, to;  // the plot's units the curves grew over
  bool grown = sameFrame;
  for (std::size_t i = 0; grown && i < plot.curves.size(); ++i) {
    const GraphCurve& a = old.curves[i];
    const GraphCurve& b = plot.curves[i];
    // The size test must come before std::equal, which reads as many points from b as a has.
    grown = a.color == b.color && a.width == b.width && a.points.size() <= b.points.size() &&
            std::equal(a.points.begin(), a.points.end(), b.points.begin());
    if (!grown || a.points.size() == b.points.size()) continue;
    // From the last point it had (or the first it has) to its new last.
    const GraphPoint& start = a.points.empty() ? b.points.front() : a.points.back();
    for (std::size_t k = a.points.size(); k < b.points.size(); ++k) {
      const double x = b.points[k].x;
      // All growing curves share one strip: if one grows from 2 to 3 and another from 2.5 to 4, it
      // runs from 2 to 4.
      from = std::min({from.value_or(x), x, double(start.x)});
      to = std::max({to.value_or(x), x, double(start.x)});
    }
  }
  // Copied now because old refers to the plot that the next line overwrites.
  const PixelRect before = old.place;
  plot_ = std::move(plot);
  if (!grown) {
    requestRepaint(Intersected(Adjusted(United(before, plot_->place), -2, -2, 2, 2), bounds()));
    return;
  }
  if (!from) return;  // nothing changed
  // The same cut as in paintPlot, so PlotColumn gives the columns the curves are really painted
  // at.
  const PixelRect p = Intersected(plot_->place, bounds());
  // A stroke's width and its smoothing on either side.
  const int reach = strokeWidth(4) + 2;
  requestRepaint(Intersected(
      FromCorners(static_cast<int>(std::floor(PlotColumn(*plot_, p, *from))) - reach, p.top,
                  static_cast<int>(std::ceil(PlotColumn(*plot_, p, *to))) + reach, p.bottom()),
      p));
}

void Scene::hidePlot() {
  if (!plot_) return;
  const PixelRect place = plot_->place;
  plot_.reset();
  requestRepaint(Intersected(Adjusted(place, -2, -2, 2, 2), bounds()));
}

PixelRect Scene::graphBand() const {
  if (!graph_) return {};
  constexpr int kMargin = 8;
  const int top = mapping().row(graph_->barTop) + PixelsOfTwips(graph_->barHeightTwips) + kMargin;
  const int bottom = height_ - kMargin;
  // With the bars' top at row 20 and bars 40 pixels high, the band starts at 68. A surface 300
  // high ends it at 292; one 120 high leaves only 44 rows, so there is no band and the graph is
  // not painted.
  if (bottom - top < 48) return {};
  return FromCorners(0, top, width_ - 1, bottom);
}

int Scene::contentTop() const {
  int top = height_;
  const UserMapping m = mapping();
  for (const ShapeGroup& group : groups_) {
    for (const Shape& s : group.shapes) {
      if (s.visible && s.placed) top = std::min(top, m.row(s.top));
    }
  }
  const PixelRect band = graphBand();
  if (!band.empty()) top = std::min(top, band.top);
  if (plot_ && !plot_->place.empty()) top = std::min(top, plot_->place.top);
  if (!keptRoom_.empty()) top = std::min(top, keptRoom_.top);
  // A shape may stand above or below the surface, so the row is brought back into it.
  return std::clamp(top, 0, height_);
}

void Scene::requestRepaint(const PixelRect& area) {
  if (area.empty()) return;
  // The area takes in every rectangle it meets, until it meets none.
  PixelRect merged = area;
  // One pass is not enough, since a union can reach a rectangle already passed over. Take stored
  // areas of columns 0–1, rows 0–1 and columns 0–5, rows 8–9: a new one of columns 5–9, rows 0–9
  // meets only the second, but their union covers the first too.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = dirtyAreas_.begin(); it != dirtyAreas_.end();) {
      if (Intersects(*it, merged)) {
        merged = United(merged, *it);
        it = dirtyAreas_.erase(it);
        grew = true;
      } else {
        ++it;
      }
    }
  }
  dirtyAreas_.push_back(merged);
  constexpr std::size_t kMostAreas = 4;
  // A fifth area folds them all into the one box around them, which keeps the list short and its
  // rectangles apart.
  if (dirtyAreas_.size() > kMostAreas) dirtyAreas_ = {dirty()};
  // Called last, so a handler that asks for dirty() sees this change included. It gets the area
  // asked for, not the merged one.
  if (repaint_) repaint_(area);
}

void Scene::paintLine(Painter& painter, const UserMapping& m, const Line& line,
                      const PixelRect& area) const {
  // Ends are placed on logical pixels, as the bars are, then taken to device pixels.
  double ax = m.toPixelX(line.x1), ay = m.toPixelY(line.y1);
  double bx = m.toPixelX(line.x2), by = m.toPixelY(line.y2);
  // One NaN or infinity among the four makes the sum non-finite, so a single test covers them all
  // before clipping and rounding.
  if (!std::isfinite(ax + ay + bx + by)) return;
  // Cut to the window and not to the area being painted, so the start from which dots are counted
  // is the same in every partial paint. The margin of 2 keeps the cut ends out of sight.
  if (!ClipToBox(ax, ay, bx, by, -2.0, -2.0, width_ + 2.0, height_ + 2.0)) return;
  const auto device = [this](double logical) {
    return DevicePixel(UserMapping::snap(logical), ratio_);
  };
  const int fromX = device(ax), fromY = device(ay);
  const int toX = device(bx), toY = device(by);
  const int thickness = strokeWidth(line.width);
  const Rgb color = shown(line.color, background_);
  if (fromX == toX) {
    // A vertical line is a column of whole device pixels, cut to the rows
    // being painted; its dots are counted from the line's start, so an area
    // shows them where the whole line has them.
    const int top = std::max(std::min(fromY, toY), area.top);
    const int bottom = std::min(std::max(fromY, toY), area.bottom());
    if (top > bottom) return;
    if (line.style != LineStyle::Dotted) {
      painter.fillRect({fromX, top, thickness, bottom - top + 1}, color);
      return;
    }
    // A dot as long as the line is wide, then a gap twice as long.
    const int period = 3 * thickness;
    // Steps back from top to the nearest dot start at or above it. With a period of 3, a start at
    // 20 and top at 9, the remainder of -11 is brought from -2 to 1, so first is 8, four periods
    // from 20. The second modulo is needed for lines drawn upwards, where top lies above the
    // start.
    const int first = top - ((top - fromY) % period + period) % period;
    // The middle of the stroke, so that dots cover the same columns as the solid line filled from
    // fromX.
    const double column = fromX + thickness / 2.0;
    painter.line({column, double(first)}, {column, double(bottom + 1)}, thickness, color,
                 Dash{double(thickness), 2.0 * thickness});
    return;
  }
  const Dash dash =
      line.style == LineStyle::Dotted ? Dash{double(thickness), 2.0 * thickness} : Dash{};
  painter.line({double(fromX), double(fromY)}, {double(toX), double(toY)}, thickness, color, dash);
}

void Scene::paintShapes(Painter& painter, const PixelRect& area) const {
  const UserMapping m = mapping();
  for (const ShapeGroup& group : groups_) {
    for (const Shape& s : group.shapes) {
      if (!s.visible) continue;
      const PixelRect r = deviceRectOf(m, group, s);
      if (!Intersects(r, area)) continue;
      const Rgb color = shown(s.color, background_);
      if (group.widthPx <= 2 || group.heightPx <= 2) {
        painter.fillRect(r, color);  // a thin bar is all outline
        continue;
      }
      const int pen = strokeWidth(1);
      // Four strips inside the rectangle's edge; the interior is left alone, so lines behind the
      // shape show through. With rows 10 to 29 and a pen of 2, the lower strip starts at row 28.
      painter.fillRect({r.left, r.top, r.width, pen}, color);
      painter.fillRect({r.left, r.bottom() - pen + 1, r.width, pen}, color);
      painter.fillRect({r.left, r.top, pen, r.height}, color);
      painter.fillRect({r.right() - pen + 1, r.top, pen, r.height}, color);
    }
  }
}

void Scene::paint(Painter& painter, const PixelRect& logicalArea) const {
  const PixelRect area = toDevice(Intersected(logicalArea, bounds()));
  if (area.empty()) return;
  painter.setClip(area);
  // The background wipes the area first, and each later layer covers the earlier ones: lines,
  // shapes, graph, plot.
  painter.fillRect(area, background_);
  const UserMapping m = mapping();
  for (const Line& line : lines_) {
    const int a = DevicePixel(m.column(line.x1), ratio_);
    const int b = DevicePixel(m.column(line.x2), ratio_);
    const int reach = strokeWidth(line.width) + 2;
    // A cheap test on columns alone; paintLine deals with the rows.
    if (std::max(a, b) + reach < area.left || std::min(a, b) - reach > area.right()) continue;
    paintLine(painter, m, line, area);
  }
  paintShapes(painter, area);
  // The band and the plot's place are in logical pixels, so they are tested against logicalArea,
  // while the painting methods take the device area.
  if (graph_ && Intersects(graphBand(), logicalArea)) paintGraph(painter, area);
  if (plot_ && Intersects(plot_->place, logicalArea)) paintPlot(painter, area);
}

}  // namespace waves::ui
