#include "scene.h"

#include <algorithm>
#include <cmath>

#include "color.h"
#include "twips.h"

namespace waves::ui {
namespace {

// Cuts the segment to the box [lo, hi] on both axes (Liang–Barsky); false when
// nothing of it lies inside. Lines reach far beyond the window (a guide runs
// from y = -10 to 20 on a window 0.92 high), so they are cut before painting.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, double loX, double loY, double hiX,
               double hiY) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - loX, hiX - ax, ay - loY, hiY - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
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
  const double sx = ax, sy = ay;
  ax = sx + t0 * dx;
  ay = sy + t0 * dy;
  bx = sx + t1 * dx;
  by = sy + t1 * dy;
  return true;
}

// The first device pixel of a logical pixel.
int DevicePixel(int logical, double ratio) { return static_cast<int>(std::floor(logical * ratio)); }

PixelRect FromCorners(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}

PixelRect Adjusted(const PixelRect& r, int dl, int dt, int dr, int db) {
  return FromCorners(r.left + dl, r.top + dt, r.right() + dr, r.bottom() + db);
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBandFrame{190, 190, 190};
constexpr Rgb kZeroLine{140, 140, 140};
constexpr Rgb kJunction{90, 90, 90};
constexpr int kGraphTextPixels = 12;

// The column (logical pixels) where a plot's x stands across a box: xMin at
// its left edge, xMax at its right; outside them, or not a number, at an edge.
double PlotColumn(const PlotView& plot, const PixelRect& box, double x) {
  const double u = (x - plot.xMin) / (double(plot.xMax) - plot.xMin);
  return box.left + (std::isfinite(u) ? std::clamp(u, 0.0, 1.0) : 0.0) * (box.right() - box.left);
}

}  // namespace

PixelRect United(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return FromCorners(std::min(a.left, b.left), std::min(a.top, b.top),
                     std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

PixelRect Intersected(const PixelRect& a, const PixelRect& b) {
  const PixelRect r = FromCorners(std::max(a.left, b.left), std::max(a.top, b.top),
                                  std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
  return r.empty() ? PixelRect{} : r;
}

bool Intersects(const PixelRect& a, const PixelRect& b) { return !Intersected(a, b).empty(); }

Scene::Scene(Rgb background, Rgb outline) : background_(background), outline_(outline) {}

UserMapping Scene::mapping() const {
  const int w = std::max(width_, 1);
  const int h = std::max(height_, 1);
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
  if (!(x2 != x1 && y2 != y1)) return;  // a system without extent maps nothing
  // Shapes keep their place on the window; their coordinates change units.
  const UserMapping before = mapping();
  hasUserSystem_ = true;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  const UserMapping after = mapping();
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
  return {top, bottom - top, right - left};
}

void Scene::clearDrawing() {
  lines_.clear();
  requestRepaint();
}

void Scene::drawLine(float x1, float y1, float x2, float y2, Rgb color) {
  lines_.push_back({x1, y1, x2, y2, color, lineStyle_, lineWidth_});
  const UserMapping m = mapping();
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
  group.shapes.assign(static_cast<std::size_t>(std::max(count, 0)), s);
  groups_.push_back(std::move(group));
  requestRepaint();
  return static_cast<int>(groups_.size()) - 1;
}

Scene::Shape* Scene::shape(int group, int index) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return nullptr;
  auto& shapes = groups_[static_cast<std::size_t>(group)].shapes;
  if (index < 0 || index >= static_cast<int>(shapes.size())) return nullptr;
  return &shapes[static_cast<std::size_t>(index)];
}

const Scene::Shape* Scene::shape(int group, int index) const {
  return const_cast<Scene*>(this)->shape(group, index);
}

// A thin bar is as wide as a line; a projector widens both alike, so that a
// bar at rest still covers its guide.
PixelRect Scene::deviceRectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const {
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
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio_));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio_));
  return FromCorners(left, top, right - 1, bottom - 1);
}

PixelRect Scene::toDevice(const PixelRect& logical) const {
  const int left = static_cast<int>(std::floor(logical.left * ratio_));
  const int top = static_cast<int>(std::floor(logical.top * ratio_));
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
  if (looksSame && from == to) return;
  if (naive_) {
    requestRepaint();
    return;
  }
  if (before.visible) movedShapes_ = United(movedShapes_, from);
  if (after.visible) movedShapes_ = United(movedShapes_, to);
  requestRepaint(Intersected(movedShapes_, bounds()));
}

void Scene::setShapeLeft(int group, int index, float x) {
  Shape* s = shape(group, index);
  if (s == nullptr || !std::isfinite(x)) return;
  const Shape before = *s;
  s->left = x;
  shapeChanged(group, before, *s);
}

void Scene::setShapeTop(int group, int index, float y) {
  Shape* s = shape(group, index);
  if (s == nullptr || !std::isfinite(y)) return;
  const Shape before = *s;
  s->top = y;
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
  const double at = mapping().toUserX(x);
  std::optional<int> nearest;
  double best = reach;
  const std::vector<Shape>& shapes = groups_[static_cast<std::size_t>(group)].shapes;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const double d = std::abs(shapes[i].left - at);
    if (shapes[i].visible && d <= best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void Scene::showGraph(GraphView graph) {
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
  const bool sameFrame = old.place == plot.place && old.xMin == plot.xMin &&
                         old.xMax == plot.xMax && old.levels == plot.levels &&
                         old.cursor == plot.cursor && old.texts == plot.texts &&
                         old.curves.size() == plot.curves.size();
  std::optional<double> from, to;  // the plot's units the curves grew over
  bool grown = sameFrame;
  for (std::size_t i = 0; grown && i < plot.curves.size(); ++i) {
    const GraphCurve& a = old.curves[i];
    const GraphCurve& b = plot.curves[i];
    grown = a.color == b.color && a.width == b.width && a.points.size() <= b.points.size() &&
            std::equal(a.points.begin(), a.points.end(), b.points.begin());
    if (!grown || a.points.size() == b.points.size()) continue;
    // From the last point it had (or the first it has) to its new last.
    const GraphPoint& start = a.points.empty() ? b.points.front() : a.points.back();
    for (std::size_t k = a.points.size(); k < b.points.size(); ++k) {
      const double x = b.points[k].x;
      from = std::min({from.value_or(x), x, double(start.x)});
      to = std::max({to.value_or(x), x, double(start.x)});
    }
  }
  const PixelRect before = old.place;
  plot_ = std::move(plot);
  if (!grown) {
    requestRepaint(Intersected(Adjusted(United(before, plot_->place), -2, -2, 2, 2), bounds()));
    return;
  }
  if (!from) return;  // nothing changed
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
  if (bottom - top < 48) return {};
  return FromCorners(0, top, width_ - 1, bottom);
}

void Scene::requestRepaint(const PixelRect& area) {
  if (area.empty()) return;
  // The area takes in every rectangle it meets, until it meets none.
  PixelRect merged = area;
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
  if (dirtyAreas_.size() > kMostAreas) dirtyAreas_ = {dirty()};
  if (repaint_) repaint_(area);
}

void Scene::paintLine(Painter& painter, const UserMapping& m, const Line& line,
                      const PixelRect& area) const {
  // Ends are placed on logical pixels, as the bars are, then taken to device pixels.
  double ax = m.toPixelX(line.x1), ay = m.toPixelY(line.y1);
  double bx = m.toPixelX(line.x2), by = m.toPixelY(line.y2);
  if (!std::isfinite(ax + ay + bx + by)) return;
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
    const int first = top - ((top - fromY) % period + period) % period;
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
  painter.fillRect(area, background_);
  const UserMapping m = mapping();
  for (const Line& line : lines_) {
    const int a = DevicePixel(m.column(line.x1), ratio_);
    const int b = DevicePixel(m.column(line.x2), ratio_);
    const int reach = strokeWidth(line.width) + 2;
    if (std::max(a, b) + reach < area.left || std::min(a, b) - reach > area.right()) continue;
    paintLine(painter, m, line, area);
  }
  paintShapes(painter, area);
  if (graph_ && Intersects(graphBand(), logicalArea)) paintGraph(painter, area);
  if (plot_ && Intersects(plot_->place, logicalArea)) paintPlot(painter, area);
}

void Scene::paintPanel(Painter& painter, const PixelRect& band, double zero) const {
  const double l = band.left, t = band.top, r = band.right(), b = band.bottom();
  if (projector_) {
    // The frame and the zero line on whole device pixels: not blended into
    // a paler grey at a scale that is not whole.
    const PixelRect d = toDevice(band);
    const int pen = strokeWidth(1);
    const Rgb frame = shown(kBandFrame, kWhite);
    painter.fillRect(d, kWhite);
    painter.fillRect({d.left, d.top, d.width, pen}, frame);
    painter.fillRect({d.left, d.bottom() - pen + 1, d.width, pen}, frame);
    painter.fillRect({d.left, d.top, pen, d.height}, frame);
    painter.fillRect({d.right() - pen + 1, d.top, pen, d.height}, frame);
    painter.fillRect({d.left, DevicePixel(static_cast<int>(zero), ratio_) - pen / 2, d.width, pen},
                     shown(kZeroLine, kWhite));
    painter.setScale(ratio_);
  } else {
    painter.setScale(ratio_);
    painter.fillRect(band, kWhite);
    painter.polyline({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}, 1.0, kBandFrame, false);
    painter.polyline({{l, zero}, {r, zero}}, 1.0, kZeroLine, false);
  }
}

// The graph: a white panel over the guides, a framed band, a zero line, the
// junction of the media dashed, the curves, and the texts. Laid out in
// logical pixels and drawn at the display's scale, so that its curves and
// texts are as smooth as the display allows.
void Scene::paintGraph(Painter& painter, const PixelRect& area) const {
  const PixelRect band = graphBand();
  if (band.empty()) return;
  const UserMapping m = mapping();
  const auto rowOf = [&band](float y) {
    const double t = (1.0 - std::clamp(static_cast<double>(y), -1.0, 1.0)) / 2.0;
    return band.top + t * (band.height - 1);
  };
  painter.setClip(Intersected(toDevice(band), area));
  // A line's width in logical pixels: on a projector, three device pixels at least.
  const auto width = [this](double logical) {
    return projector_ ? std::max(logical, 3.0 / ratio_) : logical;
  };
  const double t = band.top, b = band.bottom();
  paintPanel(painter, band, std::round(rowOf(0.0F)));
  const double junction = m.toPixelX(graph_->junctionX);
  if (std::isfinite(junction)) {
    // Centred in the column the junction falls in.
    const double x = std::floor(junction) + 0.5;
    painter.line({x, t}, {x, b + 1.0}, width(1.0), shown(kJunction, kWhite), Dash{4.0, 2.0});
  }
  for (const GraphCurve& curve : graph_->curves) {
    std::vector<PointF> points;
    points.reserve(curve.points.size());
    for (const GraphPoint& p : curve.points) {
      const double x = m.toPixelX(p.x);
      if (std::isfinite(x) && std::isfinite(p.y)) points.push_back({x, rowOf(p.y)});
    }
    painter.polyline(points, width(curve.width), shown(curve.color, kWhite), true);
  }
  for (const GraphText& text : graph_->texts) {
    const double x = m.toPixelX(text.x);
    if (!std::isfinite(x)) continue;
    painter.text({x, rowOf(text.y)}, text.text, kGraphTextPixels, shown(text.color, kWhite),
                 text.align);
  }
  painter.setScale(1.0);
  painter.setClip(area);
}

// The plot: a panel as the graph's, its levels dashed and labelled, the
// curves, the cursor, and the texts, kept inside the panel.
void Scene::paintPlot(Painter& painter, const PixelRect& area) const {
  const PlotView& plot = *plot_;
  const PixelRect band = Intersected(plot.place, bounds());
  if (band.width < 16 || band.height < 16 || !(plot.xMax > plot.xMin)) return;
  const double l = band.left, t = band.top, r = band.right(), b = band.bottom();
  const auto rowOf = [&](float y) {
    const double u = (1.0 - std::clamp(static_cast<double>(y), -1.0, 1.0)) / 2.0;
    return t + u * (b - t);
  };
  const auto columnOf = [&](float x) { return PlotColumn(plot, band, x); };
  const auto width = [this](double logical) {
    return projector_ ? std::max(logical, 3.0 / ratio_) : logical;
  };
  painter.setClip(Intersected(toDevice(band), area));
  paintPanel(painter, band, std::round(rowOf(0.0F)));
  constexpr double kInset = 5.0;
  for (const PlotLevel& level : plot.levels) {
    if (!std::isfinite(level.y)) continue;
    const double y = std::floor(rowOf(level.y)) + 0.5;
    const Rgb color = shown(level.color, kWhite);
    painter.line({l, y}, {r + 1.0, y}, width(1.0), color, Dash{5.0, 3.0});
    const double off = (kGraphTextPixels / 2.0 + 1.0) * (level.labelBelow ? 1.0 : -1.0);
    painter.text({r - kInset, y + off}, level.label, kGraphTextPixels, color, TextAlign::Right);
  }
  if (plot.cursor && std::isfinite(*plot.cursor)) {
    const double x = std::floor(columnOf(*plot.cursor)) + 0.5;
    painter.line({x, t}, {x, b + 1.0}, width(1.0), shown(kJunction, kWhite), Dash{});
  }
  // Only the points of the segments over the columns being painted (a
  // plot's curves run left to right), so that a strip of a long run costs a
  // few points.
  const PixelRect painted = toLogical(area);
  const double fromColumn = painted.left - 4.0, toColumn = painted.right() + 4.0;
  for (const GraphCurve& curve : plot.curves) {
    std::vector<PointF> points;
    std::vector<PointF> all;
    all.reserve(curve.points.size());
    for (const GraphPoint& p : curve.points) {
      if (std::isfinite(p.x) && std::isfinite(p.y)) all.push_back({columnOf(p.x), rowOf(p.y)});
    }
    for (std::size_t k = 0; k < all.size(); ++k) {
      const double before = all[k > 0 ? k - 1 : k].x, after = all[k + 1 < all.size() ? k + 1 : k].x;
      if (std::min({before, all[k].x, after}) <= toColumn &&
          std::max({before, all[k].x, after}) >= fromColumn) {
        points.push_back(all[k]);
      }
    }
    if (points.size() == 1) points.push_back(points.front());
    painter.polyline(points, width(curve.width), shown(curve.color, kWhite), true);
  }
  for (const GraphText& text : plot.texts) {
    if (!std::isfinite(text.x) || !std::isfinite(text.y)) continue;
    const double x = std::clamp(columnOf(text.x), l + kInset, r - kInset);
    painter.text({x, rowOf(text.y)}, text.text, kGraphTextPixels, shown(text.color, kWhite),
                 text.align);
  }
  painter.setScale(1.0);
  painter.setClip(area);
}

// A graph against time reads well from 1.5 to 5 times as wide as high.
constexpr int kWidestPanel = 5;

// Every rectangle whose edges stand on the bounds' or the taken rectangles'
// edges, each horizontal strip split by what meets it: a few hundred strips
// for a window's controls.
PixelRect LargestFreeRect(const PixelRect& bounds, const std::vector<PixelRect>& taken,
                          int minWidth, int minHeight) {
  std::vector<PixelRect> inside;
  std::vector<int> tops{bounds.top}, bottoms{bounds.bottom()};
  for (const PixelRect& r : taken) {
    const PixelRect in = Intersected(r, bounds);
    if (in.empty()) continue;
    inside.push_back(in);
    tops.push_back(in.bottom() + 1);
    bottoms.push_back(in.top - 1);
  }
  PixelRect best;
  long long bestArea = 0;
  for (const int top : tops) {
    for (const int bottom : bottoms) {
      if (bottom - top + 1 < minHeight || top < bounds.top || bottom > bounds.bottom()) continue;
      const PixelRect strip = FromCorners(bounds.left, top, bounds.right(), bottom);
      std::vector<std::pair<int, int>> blocked;
      for (const PixelRect& r : inside) {
        if (Intersects(r, strip)) blocked.push_back({r.left, r.right()});
      }
      std::sort(blocked.begin(), blocked.end());
      int left = bounds.left;
      blocked.push_back({bounds.right() + 1, bounds.right() + 1});
      for (const auto& [from, to] : blocked) {
        // The largest panel of a graph's shape the space holds, at its top left.
        const int freeWidth = from - left, freeHeight = bottom - top + 1;
        const int w = std::min(freeWidth, kWidestPanel * freeHeight);
        const int h = std::min(freeHeight, w * 2 / 3);
        const long long area = static_cast<long long>(w) * h;
        if (w >= minWidth && h >= minHeight && area > bestArea) {
          bestArea = area;
          best = {left, top, w, h};
        }
        left = std::max(left, to + 1);
      }
    }
  }
  return best;
}

}  // namespace waves::ui
