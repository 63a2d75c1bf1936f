#pragma once

#include <algorithm>
#include <cmath>

namespace waves::ui {

// A window's user coordinate system over its client area: (x1, y1) is the
// top-left corner, (x2, y2) the bottom-right one. It always spans the client
// area as it is now, so the drawing follows the window when it is resized.
struct UserMapping {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 1.0;
  double y2 = 1.0;
  int clientWidth = 1;
  int clientHeight = 1;

  double toPixelX(double x) const { return (x - x1) * clientWidth / (x2 - x1); }
  double toPixelY(double y) const { return (y - y1) * clientHeight / (y2 - y1); }
  double toUserX(double px) const { return x1 + px * (x2 - x1) / clientWidth; }
  double toUserY(double py) const { return y1 + py * (y2 - y1) / clientHeight; }

  // The pixel column or row a coordinate falls on: the nearest one, held far
  // enough inside the integers that anything off the window stays off it.
  static int snap(double pixel) {
    if (!std::isfinite(pixel)) return kFarAway;
    return static_cast<int>(std::floor(std::clamp(pixel, -1.0e6, 1.0e6) + 0.5));
  }
  int column(double x) const { return snap(toPixelX(x)); }
  int row(double y) const { return snap(toPixelY(y)); }

  static constexpr int kFarAway = -1000000;
};

}  // namespace waves::ui
