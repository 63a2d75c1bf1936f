#include "canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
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

// The first device pixel of a logical pixel.
int DevicePixel(int logical, double ratio) { return static_cast<int>(std::floor(logical * ratio)); }

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent), background_(palette().color(QPalette::Window)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::setBackground(QColor color) {
  background_ = color;
  requestPaint();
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
  requestPaint();
}

void Canvas::clearLines() {
  lines_.clear();
  requestPaint();
}

void Canvas::addLine(float x1, float y1, float x2, float y2, Rgb color) {
  lines_.push_back({x1, y1, x2, y2, QColor(color.r, color.g, color.b), lineStyle_, lineWidth_});
  const UserMapping m = mapping();
  const int left = std::min(m.column(x1), m.column(x2));
  const int right = std::max(m.column(x1), m.column(x2));
  const int top = std::min(m.row(y1), m.row(y2));
  const int bottom = std::max(m.row(y1), m.row(y2));
  const int reach = 2 + std::max(lineWidth_, 1);
  requestPaint(
      QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-reach, -reach, reach, reach) &
      rect());
}

// Lines and bars are painted in device pixels: a one-pixel line is one
// logical pixel wide, rounded to whole device pixels, so at any display scale
// every bar has the same width and a bar at rest covers its guide exactly.
int Canvas::deviceWidth(int logicalWidth) const {
  return std::max(1, static_cast<int>(std::lround(logicalWidth * devicePixelRatioF())));
}

void Canvas::paintLine(QPainter& painter, const UserMapping& m, const Line& line,
                       const QRect& area) const {
  // Ends are placed on logical pixels, as the bars are, then taken to device pixels.
  const double ratio = devicePixelRatioF();
  double ax = m.toPixelX(line.x1), ay = m.toPixelY(line.y1);
  double bx = m.toPixelX(line.x2), by = m.toPixelY(line.y2);
  if (!std::isfinite(ax + ay + bx + by)) return;
  if (!ClipToBox(ax, ay, bx, by, -2.0, -2.0, width() + 2.0, height() + 2.0)) return;
  const auto device = [ratio](double logical) {
    return DevicePixel(UserMapping::snap(logical), ratio);
  };
  const QPoint from(device(ax), device(ay));
  const QPoint to(device(bx), device(by));
  const int thickness = deviceWidth(line.width);
  const QColor color = line.color;
  if (from.x() == to.x()) {
    // A vertical line is a column of whole device pixels, cut to the rows
    // being painted; its dots are counted from the line's start, so a band
    // shows them where the whole line has them.
    const int top = std::max(std::min(from.y(), to.y()), area.top());
    const int bottom = std::min(std::max(from.y(), to.y()), area.bottom());
    if (top > bottom) return;
    if (line.style != LineStyle::Dotted) {
      painter.fillRect(QRect(from.x(), top, thickness, bottom - top + 1), color);
      return;
    }
    // A dot as long as the line is wide, then a gap twice as long.
    const int period = 3 * thickness;
    const int anchor = from.y();
    int first = top - ((top - anchor) % period + period) % period;
    for (int y = first; y <= bottom; y += period) {
      const int a = std::max(y, top);
      const int b = std::min(y + thickness - 1, bottom);
      if (a <= b) painter.fillRect(QRect(from.x(), a, thickness, b - a + 1), color);
    }
    return;
  }
  QPen pen(color);
  pen.setWidth(thickness);
  if (line.style == LineStyle::Dotted) pen.setDashPattern({1.0, 2.0});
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
  requestPaint();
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

QRect Canvas::deviceRectOf(const UserMapping& m, const ShapeGroup& group, const Shape& s) const {
  const double ratio = devicePixelRatioF();
  return QRect(DevicePixel(m.column(s.left), ratio), DevicePixel(m.row(s.top), ratio),
               deviceWidth(group.widthPx), deviceWidth(group.heightPx));
}

QRect Canvas::toLogical(const QRect& device) const {
  const double ratio = devicePixelRatioF();
  const int left = static_cast<int>(std::floor(device.left() / ratio));
  const int top = static_cast<int>(std::floor(device.top() / ratio));
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect Canvas::toDevice(const QRect& logical) const {
  const double ratio = devicePixelRatioF();
  const int left = static_cast<int>(std::floor(logical.left() * ratio));
  const int top = static_cast<int>(std::floor(logical.top() * ratio));
  const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
  const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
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
  const QRect from = toLogical(deviceRectOf(m, g, before));
  const QRect to = toLogical(deviceRectOf(m, g, *s));
  if (looksSame && from == to) return;
  if (naive_) {
    requestPaint();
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
  requestPaint(pendingDirty_ & rect());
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
      const QRect r = deviceRectOf(m, group, s);
      if (!r.intersects(area)) continue;
      if (group.kind == ShapeKind::Bar && (group.widthPx <= 2 || group.heightPx <= 2)) {
        painter.fillRect(r, s.color);  // a thin bar is all outline
        continue;
      }
      const int pen = deviceWidth(1);
      painter.setPen(QPen(s.color, pen));
      painter.setBrush(Qt::NoBrush);
      const QRectF outline = QRectF(r).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
      if (group.kind == ShapeKind::Circle) {
        painter.drawEllipse(outline);
      } else {
        painter.drawRect(outline);
      }
    }
  }
}

// Paints a logical area; inside, everything is placed in device pixels.
void Canvas::paintArea(QPainter& painter, const QRect& logicalArea) const {
  const double ratio = devicePixelRatioF();
  painter.save();
  painter.scale(1.0 / ratio, 1.0 / ratio);
  const QRect area = toDevice(logicalArea);
  painter.fillRect(area, background_);
  const UserMapping m = mapping();
  for (const Line& line : lines_) {
    const int a = DevicePixel(m.column(line.x1), ratio);
    const int b = DevicePixel(m.column(line.x2), ratio);
    const int reach = deviceWidth(line.width) + 2;
    if (std::max(a, b) + reach < area.left() || std::min(a, b) - reach > area.right()) continue;
    paintLine(painter, m, line, area);
  }
  paintShapes(painter, area);
  painter.restore();
  if (graph_ && graphBand().intersects(logicalArea)) paintGraph(painter);
}

void Canvas::setGraph(const GraphView& graph) {
  const QRect before = graphBand();
  graph_ = graph;
  requestPaint((before | graphBand()).adjusted(-2, -2, 2, 2) & rect());
}

void Canvas::clearGraph() {
  if (!graph_) return;
  const QRect band = graphBand();
  graph_.reset();
  requestPaint(band.adjusted(-2, -2, 2, 2) & rect());
}

QRect Canvas::graphBand() const {
  if (!graph_) return QRect();
  constexpr int kMargin = 8;
  constexpr int kTwipsPerPixel = 15;
  const int top = mapping().row(graph_->barTop) +
                  (graph_->barHeightTwips + kTwipsPerPixel / 2) / kTwipsPerPixel + kMargin;
  const int bottom = height() - kMargin;
  if (bottom - top < 48) return QRect();
  return QRect(QPoint(0, top), QPoint(width() - 1, bottom));
}

// The graph in logical pixels: a white panel over the guides, a zero line,
// the junction of the media dashed, the curves, and the texts.
void Canvas::paintGraph(QPainter& painter) const {
  const QRect band = graphBand();
  if (band.isEmpty()) return;
  const UserMapping m = mapping();
  const auto rowOf = [&band](float y) {
    const double t = (1.0 - std::clamp(static_cast<double>(y), -1.0, 1.0)) / 2.0;
    return band.top() + t * (band.height() - 1);
  };
  painter.save();
  painter.setClipRect(band);
  painter.fillRect(band, Qt::white);
  painter.setPen(QPen(QColor(190, 190, 190), 1));
  painter.drawRect(band.adjusted(0, 0, -1, -1));
  painter.setPen(QPen(QColor(140, 140, 140), 1));
  painter.drawLine(QPointF(band.left(), rowOf(0.0F)), QPointF(band.right(), rowOf(0.0F)));
  QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
  painter.setPen(dashed);
  const double junction = m.toPixelX(graph_->junctionX);
  if (std::isfinite(junction)) {
    painter.drawLine(QPointF(junction, band.top()), QPointF(junction, band.bottom()));
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const GraphCurve& curve : graph_->curves) {
    QPolygonF line;
    for (const GraphPoint& p : curve.points) {
      const double x = m.toPixelX(p.x);
      if (std::isfinite(x) && std::isfinite(p.y)) line << QPointF(x, rowOf(p.y));
    }
    painter.setPen(QPen(QColor(curve.color.r, curve.color.g, curve.color.b), 2));
    painter.drawPolyline(line);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const GraphText& text : graph_->texts) {
    const QString s = QString::fromStdString(text.text);
    const int w = metrics.horizontalAdvance(s);
    double x = m.toPixelX(text.x);
    if (!std::isfinite(x)) continue;
    if (text.align == TextAlign::Right) x -= w;
    if (text.align == TextAlign::Center) x -= w / 2.0;
    const double baseline = rowOf(text.y) + (metrics.ascent() - metrics.descent()) / 2.0;
    painter.setPen(QColor(text.color.r, text.color.g, text.color.b));
    painter.drawText(QPointF(x, baseline), s);
  }
  painter.restore();
}

void Canvas::requestPaint() {
  paintPending_ = true;
  update();
}

void Canvas::requestPaint(const QRect& area) {
  if (area.isEmpty()) return;
  paintPending_ = true;
  update(area);
}

void Canvas::paintEvent(QPaintEvent* event) {
  ++paintCount_;
  paintPending_ = false;
  pendingDirty_ = QRect();
  QPainter painter(this);
  paintArea(painter, naive_ ? rect() : event->rect());
}

void Canvas::resizeEvent(QResizeEvent* /*event*/) { requestPaint(); }

QImage Canvas::renderFull() const {
  const qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  paintArea(painter, rect());
  return image;
}

}  // namespace waves::ui
