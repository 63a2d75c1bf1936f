#pragma once

namespace waves::ui {

// A colour as the platforms draw it, 0..255 a channel.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How retained lines are stroked: solid, or dotted (a dot, a gap twice as long).
enum class LineStyle { Solid, Dotted };

}  // namespace waves::ui
