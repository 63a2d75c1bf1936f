#pragma once

// What the scene's two painting files share: its geometry helpers and the
// graphs' colours. Inside the kit only.
#include <algorithm>
#include <cmath>

#include "scene.h"

namespace waves::ui::scene_paint {

// The first device pixel of a logical pixel.
inline int DevicePixel(int logical, double ratio) {
  return static_cast<int>(std::floor(logical * ratio));
}

inline PixelRect FromCorners(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}

inline PixelRect Adjusted(const PixelRect& r, int dl, int dt, int dr, int db) {
  return FromCorners(r.left + dl, r.top + dt, r.right() + dr, r.bottom() + db);
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBandFrame{190, 190, 190};
constexpr Rgb kZeroLine{140, 140, 140};
constexpr Rgb kJunction{90, 90, 90};
constexpr int kGraphTextPixels = 12;

// The column (logical pixels) where a plot's x stands across a box: xMin at
// its left edge, xMax at its right; outside them, or not a number, at an edge.
inline double PlotColumn(const PlotView& plot, const PixelRect& box, double x) {
  const double u = (x - plot.xMin) / (double(plot.xMax) - plot.xMin);
  return box.left + (std::isfinite(u) ? std::clamp(u, 0.0, 1.0) : 0.0) * (box.right() - box.left);
}

}  // namespace waves::ui::scene_paint
