#include "canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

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

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent), background_(palette().color(QPalette::Window)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::setBackground(QColor color) {
  background_ = color;
  update();
}

UserMapping Canvas::mapping() const {
  const int w = std::max(width(), 1);
  const int h = std::max(height(), 1);
  if (!hasUserSystem_) return UserMapping{0.0, 0.0, double(w), double(h), w, h};
  return UserMapping{x1_, y1_, x2_, y2_, w, h};
}

void Canvas::setUserCoordinates(double x1, double y1, double x2, double y2) {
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
  update();
}

void Canvas::clearLines() {
  lines_.clear();
  update();
}

void Canvas::addLine(float x1, float y1, float x2, float y2, Rgb color) {
  lines_.push_back({x1, y1, x2, y2, QColor(color.r, color.g, color.b), lineStyle_, lineWidth_});
  const UserMapping m = mapping();
  const int left = std::min(m.column(x1), m.column(x2));
  const int right = std::max(m.column(x1), m.column(x2));
  const int top = std::min(m.row(y1), m.row(y2));
  const int bottom = std::max(m.row(y1), m.row(y2));
  update(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-2, -2, 2, 2) & rect());
}

void Canvas::paintLine(QPainter& painter, const UserMapping& m, const Line& line,
                       const QRect& area) const {
  double ax = m.toPixelX(line.x1), ay = m.toPixelY(line.y1);
  double bx = m.toPixelX(line.x2), by = m.toPixelY(line.y2);
  if (!std::isfinite(ax + ay + bx + by)) return;
  if (!ClipToBox(ax, ay, bx, by, -2.0, -2.0, width() + 2.0, height() + 2.0)) return;
  QPoint from(UserMapping::snap(ax), UserMapping::snap(ay));
  QPoint to(UserMapping::snap(bx), UserMapping::snap(by));
  QPen pen(line.color);
  pen.setWidth(std::max(line.width, 1));
  pen.setCosmetic(true);
  if (line.style == LineStyle::Dotted) pen.setDashPattern({1.0, 2.0});
  // A vertical line is cut to the rows being painted, its dots shifted so that
  // they fall where they fall on the whole line: a band is painted without
  // dotting the full height of every guide.
  if (from.x() == to.x()) {
    const int step = to.y() >= from.y() ? 1 : -1;
    const int first =
        step > 0 ? std::max(from.y(), area.top() - 1) : std::min(from.y(), area.bottom() + 1);
    const int last =
        step > 0 ? std::min(to.y(), area.bottom() + 1) : std::max(to.y(), area.top() - 1);
    if ((last - first) * step < 0) return;
    if (line.style == LineStyle::Dotted) pen.setDashOffset(std::abs(first - from.y()));
    from.setY(first);
    to.setY(last);
  }
  painter.setPen(pen);
  painter.drawLine(from, to);
}

int Canvas::addShapeGroup(ShapeKind kind, int count, int widthPx, int heightPx, QColor outline) {
  ShapeGroup group{kind, widthPx, heightPx, {}};
  // Shapes start at the top-left corner of the window.
  const UserMapping m = mapping();
  Shape s;
  s.left = m.toUserX(0.0);
  s.top = m.toUserY(0.0);
  s.color = outline;
  group.shapes.assign(static_cast<std::size_t>(std::max(count, 0)), s);
  groups_.push_back(std::move(group));
  update();
  return static_cast<int>(groups_.size()) - 1;
}

Canvas::Shape* Canvas::shape(int group, int index) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return nullptr;
  auto& shapes = groups_[static_cast<std::size_t>(group)].shapes;
  if (index < 0 || index >= static_cast<int>(shapes.size())) return nullptr;
  return &shapes[static_cast<std::size_t>(index)];
}

const Canvas::Shape* Canvas::shape(int group, int index) const {
  return const_cast<Canvas*>(this)->shape(group, index);
}

QRect Canvas::rectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const {
  return QRect(m.column(s.left), m.row(s.top), group.widthPx, group.heightPx);
}

template <class Change>
void Canvas::changeShape(int group, int index, Change change) {
  Shape* s = shape(group, index);
  if (s == nullptr) return;
  const ShapeGroup& g = groups_[static_cast<std::size_t>(group)];
  const Shape before = *s;
  change(*s);
  const bool looksSame = before.visible == s->visible && before.color == s->color;
  const UserMapping m = mapping();
  const QRect from = rectOf(m, g, before);
  const QRect to = rectOf(m, g, *s);
  if (looksSame && from == to) return;
  if (naive_) {
    update();
    return;
  }
  if (before.visible) markDirty(from);
  if (s->visible) markDirty(to);
}

// What the shapes left and entered since the last paint is repainted as one
// band. Measured on X: a region of a hundred one-pixel slivers costs the
// toolkit and the window system several times more than the band around them.
void Canvas::markDirty(const QRect& r) {
  pendingDirty_ |= r;
  update(pendingDirty_ & rect());
}

void Canvas::setShapeLeft(int group, int index, double x) {
  if (!std::isfinite(x)) return;
  changeShape(group, index, [x](Shape& s) { s.left = x; });
}

void Canvas::setShapeTop(int group, int index, double y) {
  if (!std::isfinite(y)) return;
  changeShape(group, index, [y](Shape& s) { s.top = y; });
}

void Canvas::setShapeVisible(int group, int index, bool visible) {
  changeShape(group, index, [visible](Shape& s) { s.visible = visible; });
}

void Canvas::setShapeColor(int group, int index, QColor color) {
  changeShape(group, index, [color](Shape& s) { s.color = color; });
}

QRect Canvas::shapeRect(int group, int index) const {
  const Shape* s = shape(group, index);
  return s == nullptr ? QRect() : rectOf(mapping(), groups_[static_cast<std::size_t>(group)], *s);
}

bool Canvas::shapeVisible(int group, int index) const {
  const Shape* s = shape(group, index);
  return s != nullptr && s->visible;
}

QColor Canvas::shapeColor(int group, int index) const {
  const Shape* s = shape(group, index);
  return s == nullptr ? QColor() : s->color;
}

void Canvas::paintShapes(QPainter& painter, const QRect& area) const {
  const UserMapping m = mapping();
  for (const ShapeGroup& group : groups_) {
    for (const Shape& s : group.shapes) {
      if (!s.visible) continue;
      const QRect r = rectOf(m, group, s);
      if (!r.intersects(area)) continue;
      if (group.kind == ShapeKind::Bar && (r.width() <= 2 || r.height() <= 2)) {
        painter.fillRect(r, s.color);  // a thin bar is all outline
        continue;
      }
      painter.setPen(QPen(s.color, 1));
      painter.setBrush(Qt::NoBrush);
      const QRect outline = r.adjusted(0, 0, -1, -1);
      if (group.kind == ShapeKind::Circle) {
        painter.drawEllipse(outline);
      } else {
        painter.drawRect(outline);
      }
    }
  }
}

void Canvas::paintArea(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, background_);
  const UserMapping m = mapping();
  for (const Line& line : lines_) {
    const int a = m.column(line.x1);
    const int b = m.column(line.x2);
    if (std::max(a, b) < area.left() - 2 || std::min(a, b) > area.right() + 2) continue;
    paintLine(painter, m, line, area);
  }
  paintShapes(painter, area);
}

void Canvas::paintEvent(QPaintEvent* event) {
  ++paintCount_;
  pendingDirty_ = QRect();
  QPainter painter(this);
  paintArea(painter, naive_ ? rect() : event->rect());
}

void Canvas::resizeEvent(QResizeEvent* /*event*/) { update(); }

QImage Canvas::renderFull() const {
  const qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  paintArea(painter, rect());
  return image;
}

}  // namespace waves::ui
