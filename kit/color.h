#pragma once

namespace waves::ui {

// A colour as the platforms draw it, 0..255 a channel.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The red of c1's read-out: still red, dark enough for small text on the
// window's grey or on white (more than 4.5 : 1 on either).
inline constexpr Rgb kReadoutRed{200, 0, 0};

// How retained lines are stroked: solid, or dotted (a dot, a gap twice as long).
enum class LineStyle { Solid, Dotted };

}  // namespace waves::ui

namespace waves::ui {

// The contrast ratio of two colours as the web's accessibility guidelines
// define it, 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// The colour, darkened towards black (its hue kept) just enough to stand at
// least the given contrast against the background; a colour that already
// does is returned as it is. For a light background.
Rgb ReadableOn(Rgb color, Rgb background, double ratio);

}  // namespace waves::ui
