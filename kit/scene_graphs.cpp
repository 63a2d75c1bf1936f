#include <algorithm>
#include <cmath>

#include "scene.h"
#include "scene_paint.h"

// The scene's graphs: the band of the chain's stretch and displacement, and
// the probes' time graph.
namespace waves::ui {

using namespace scene_paint;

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
  const int size = graphTextSize();
  for (const GraphText& text : graph_->texts) {
    const double x = m.toPixelX(text.x);
    if (!std::isfinite(x)) continue;
    painter.text({x, rowOf(text.y)}, text.text, size, shown(text.color, kWhite), text.align);
  }
  painter.setScale(1.0);
  painter.setClip(area);
}

// The largest size up to the designed one at which the texts of each row
// of the graph (anchored where the graph puts them) keep a few pixels apart
// and inside the surface; never below a size one can still make out.
int Scene::graphTextSize() const {
  if (!graph_ || !textWidth_) return kGraphTextPixels;
  GraphTextSize& known = graphTextSize_;
  if (known.width == width_ && known.texts == graph_->texts) return known.size;
  constexpr double kApart = 6.0;
  constexpr int kLeast = 7;
  const UserMapping m = mapping();
  struct Span {
    double anchor, before, after;  // pixels before and after the anchor at the designed size
    float row;
  };
  std::vector<Span> spans;
  for (const GraphText& t : graph_->texts) {
    const double x = m.toPixelX(t.x);
    if (!std::isfinite(x)) continue;
    const double w = textWidth_(t.text, kGraphTextPixels);
    const double before = t.align == TextAlign::Left    ? 0.0
                          : t.align == TextAlign::Right ? w
                                                        : w / 2;
    spans.push_back({x, before, w - before, t.y});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.row != b.row ? a.row < b.row : a.anchor < b.anchor;
  });
  double scale = 1.0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Span& a = spans[i];
    if (a.before > 0.0) scale = std::min(scale, (a.anchor - 1.0) / a.before);
    if (a.after > 0.0) scale = std::min(scale, (width_ - 1.0 - a.anchor) / a.after);
    if (i + 1 < spans.size() && spans[i + 1].row == a.row) {
      const Span& b = spans[i + 1];
      const double need = a.after + b.before;
      if (need > 0.0) scale = std::min(scale, (b.anchor - a.anchor - kApart) / need);
    }
  }
  const int size = static_cast<int>(std::floor(kGraphTextPixels * std::max(scale, 0.0)));
  known = {graph_->texts, width_, std::clamp(size, kLeast, kGraphTextPixels)};
  return known.size;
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
