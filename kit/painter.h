#pragma once

#include <string_view>
#include <vector>

#include "color.h"

namespace waves::ui {

// A rectangle of whole pixels: columns left..left + width - 1, rows likewise.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width - 1; }
  int bottom() const { return top + height - 1; }
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
PixelRect United(const PixelRect& a, const PixelRect& b);
PixelRect Intersected(const PixelRect& a, const PixelRect& b);
bool Intersects(const PixelRect& a, const PixelRect& b);

struct PointF {
  double x = 0.0;
  double y = 0.0;
};

enum class TextAlign { Left, Center, Right };

// Dashes `on` pixels long with gaps `off` long; on = 0: a solid line.
struct Dash {
  double on = 0.0;
  double off = 0.0;
};

// What a platform draws with: the scene hands it these primitives and the
// platform only replays them. Coordinates are in device pixels times the
// scale last set (1 at the start of a paint).
class Painter {
 public:
  // Later primitives' coordinates and sizes are multiplied by `scale`: with
  // the display's device ratio they are in logical pixels.
  virtual void setScale(double scale) = 0;
  // Later primitives are cut to `area` (device pixels, whatever the scale);
  // an empty area cuts nothing.
  virtual void setClip(const PixelRect& area) = 0;
  virtual void fillRect(const PixelRect& rect, Rgb color) = 0;
  // A straight stroke of the given width, centred on the segment, with flat
  // ends; dashed when dash.on > 0, the dashes counted from `from`. A vertical
  // stroke of whole width centred between columns covers whole columns.
  virtual void line(PointF from, PointF to, double width, Rgb color, Dash dash) = 0;
  // Joined segments; smooth: anti-aliased.
  virtual void polyline(const std::vector<PointF>& points, double width, Rgb color,
                        bool smooth) = 0;
  // One line of text in the program's sans serif at `pixelSize`, its middle at
  // y, its left end, centre or right end at x.
  virtual void text(PointF at, std::string_view text, int pixelSize, Rgb color,
                    TextAlign align) = 0;

 protected:
  ~Painter() = default;
};

}  // namespace waves::ui
