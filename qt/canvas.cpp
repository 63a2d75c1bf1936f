#include "canvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

#include "picture.h"

namespace waves::ui {
namespace {

QColor Color(Rgb c) { return QColor(c.r, c.g, c.b); }
QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The scene's primitives on a QPainter whose units are device pixels.
class QtPainter final : public Painter {
 public:
  // painter draws in logical pixels of a surface of the given device ratio.
  QtPainter(QPainter& painter, double ratio) : painter_(painter), ratio_(ratio) { setScale(1.0); }

  void setScale(double scale) override {
    scale_ = scale;
    painter_.setWorldTransform(QTransform::fromScale(scale / ratio_, scale / ratio_));
  }

  void setClip(const PixelRect& area) override {
    if (area.empty()) {
      painter_.setClipping(false);
      return;
    }
    const QTransform scaled = painter_.worldTransform();
    painter_.setWorldTransform(QTransform::fromScale(1.0 / ratio_, 1.0 / ratio_));
    painter_.setClipRect(ToQRect(area));
    painter_.setWorldTransform(scaled);
  }
  void fillRect(const PixelRect& rect, Rgb color) override {
    painter_.fillRect(ToQRect(rect), Color(color));
  }
  void line(PointF from, PointF to, double width, Rgb color, Dash dash) override {
    if (from.x == to.x && width == 1.0 && dash.on == 1.0 && scale_ == 1.0) {
      // Dots of single device pixels down a column: one call for all of them.
      // (A textured fill would be one call too, but Qt spreads those over
      // threads, which costs more than the dots.)
      const int column = static_cast<int>(std::lround(from.x - 0.5));
      const double top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
      dots_.clear();
      for (double y = top; y < bottom; y += dash.on + dash.off) {
        dots_.push_back(QPoint(column, static_cast<int>(std::lround(y))));
      }
      painter_.setPen(QPen(Color(color), 1));
      painter_.drawPoints(dots_.data(), static_cast<int>(dots_.size()));
      return;
    }
    if (from.x == to.x && dash.on > 0.0 && width == std::floor(width)) {
      // A dashed column of whole pixels: each dash a filled rectangle.
      const int w = static_cast<int>(width);
      const int left = static_cast<int>(std::lround(from.x - width / 2.0));
      const double top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
      const double step = dash.on + dash.off;
      for (double y = from.y <= to.y ? from.y : to.y; y < bottom; y += step) {
        const int a = static_cast<int>(std::lround(std::max(y, top)));
        const int b = static_cast<int>(std::lround(std::min(y + dash.on, bottom)));
        if (a < b) painter_.fillRect(QRect(left, a, w, b - a), Color(color));
      }
      return;
    }
    QPen pen(Color(color));
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    if (dash.on > 0.0) pen.setDashPattern({dash.on / width, dash.off / width});
    painter_.setPen(pen);
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  }
  void polyline(const std::vector<PointF>& points, double width, Rgb color, bool smooth) override {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const PointF& p : points) line << QPointF(p.x, p.y);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, smooth);
    painter_.setPen(QPen(Color(color), width));
    painter_.drawPolyline(line);
    painter_.restore();
  }
  void text(PointF at, std::string_view text, int pixelSize, Rgb color, TextAlign align) override {
    QFont font = painter_.font();
    font.setPixelSize(std::max(pixelSize, 1));
    painter_.setFont(font);
    const QFontMetrics metrics(font);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    double x = at.x;
    const int w = metrics.horizontalAdvance(s);
    if (align == TextAlign::Right) x -= w;
    if (align == TextAlign::Center) x -= w / 2.0;
    painter_.setPen(Color(color));
    painter_.drawText(QPointF(x, at.y + (metrics.ascent() - metrics.descent()) / 2.0), s);
  }

 private:
  QPainter& painter_;
  double ratio_;
  double scale_ = 1.0;
  std::vector<QPoint> dots_;
};

}  // namespace

Canvas::Canvas(QWidget* parent, Scene& scene) : QWidget(parent), scene_(scene) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  scene_.setRepaintHandler([this](const PixelRect& area) {
    paintPending_ = true;
    update(toCanvas(area));
  });
  sizeScene();
}

void Canvas::setZoom(double zoom) {
  if (!(zoom > 0.0) || zoom == zoom_) return;
  zoom_ = zoom;
  sizeScene();
  paintPending_ = true;
  update();
}

// The scene's device pixels are the canvas's: its logical pixels are larger
// by 1 / zoom.
void Canvas::sizeScene() const {
  scene_.resize(static_cast<int>(std::lround(width() / zoom_)),
                static_cast<int>(std::lround(height() / zoom_)), devicePixelRatioF() * zoom_);
}

QRect Canvas::toCanvas(const PixelRect& a) const {
  if (zoom_ == 1.0) return ToQRect(a);
  const int left = static_cast<int>(std::floor(a.left * zoom_));
  const int top = static_cast<int>(std::floor(a.top * zoom_));
  const int right = static_cast<int>(std::ceil((a.left + a.width) * zoom_));
  const int bottom = static_cast<int>(std::ceil((a.top + a.height) * zoom_));
  return QRect(left, top, right - left, bottom - top);
}

QRect Canvas::shapeRect(int group, int index) const {
  return ToQRect(scene_.shapeRect(group, index));
}

QColor Canvas::shapeColor(int group, int index) const {
  const auto color = scene_.shapeColor(group, index);
  return color ? Color(*color) : QColor();
}

QRect Canvas::graphBand() const { return ToQRect(scene_.graphBand()); }

void Canvas::paintEvent(QPaintEvent* event) {
  ++paintCount_;
  paintPending_ = false;
  sizeScene();
  QPainter painter(this);
  QtPainter replay(painter, devicePixelRatioF());
  scene_.markPainted();
  // Each rectangle of the region apart: the bars' band and a graph's growing
  // strip cost less than the box around both.
  for (const QRect& r : event->region()) {
    const int left = static_cast<int>(std::floor(r.left() / zoom_));
    const int top = static_cast<int>(std::floor(r.top() / zoom_));
    const int right = static_cast<int>(std::ceil((r.left() + r.width()) / zoom_));
    const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) / zoom_));
    scene_.paint(replay, {left, top, right - left, bottom - top});
  }
}

void Canvas::resizeEvent(QResizeEvent* /*event*/) {
  sizeScene();
  paintPending_ = true;
  update();
}

// On a copy, so that the scene on the screen keeps its size and its record
// of what is to be painted.
QImage Canvas::renderPicture(double ratio, const std::string& caption) const {
  const ScreenSize size = PictureSize(scene_, ratio);
  QImage image(QSize(size.width, size.height), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  QtPainter replay(painter, ratio);
  PaintPicture(scene_, ratio, caption, replay);
  return image;
}

QImage Canvas::renderFull() const {
  sizeScene();
  const qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  QtPainter replay(painter, ratio);
  scene_.paint(replay, scene_.bounds());
  return image;
}

// A touch reaches here as the mouse press Qt makes of it.
void Canvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const double x = event->position().x() / zoom_, y = event->position().y() / zoom_;
    held_ = pressed_ && pressed_(PointerPhase::Down, x, y);
    if (!held_ && clicked_) clicked_(x, y);
  }
  QWidget::mousePressEvent(event);
}

// A held pointer that leaves the drawing lets go of what it held.
void Canvas::mouseMoveEvent(QMouseEvent* event) {
  if (held_ && pressed_) {
    const bool inside = rect().contains(event->position().toPoint());
    held_ = inside;
    pressed_(inside ? PointerPhase::Move : PointerPhase::Lost, event->position().x() / zoom_,
             event->position().y() / zoom_);
  }
  QWidget::mouseMoveEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  if (held_ && pressed_ && event->button() == Qt::LeftButton) {
    held_ = false;
    pressed_(PointerPhase::Up, event->position().x() / zoom_, event->position().y() / zoom_);
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace waves::ui
