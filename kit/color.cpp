#include "color.h"

#include <algorithm>
#include <cmath>

namespace waves::ui {
namespace {

// x to the power 2.4 for x in (0, 1]: x² times the fifth root of x², found
// by Newton's method (the page carries no pow of its own for this).
double Power2_4(double x) {
  const double square = x * x;
  double root = 1.0;  // the fifth root of square, from above
  for (int i = 0; i < 60; ++i) {
    const double r4 = root * root * root * root;
    const double next = root - (r4 * root - square) / (5.0 * r4);
    if (!(next < root)) break;
    root = next;
  }
  return square * root;
}

double Linear(int channel) {
  const double c = std::clamp(channel, 0, 255) / 255.0;
  return c <= 0.04045 ? c / 12.92 : Power2_4((c + 0.055) / 1.055);
}

double Luminance(Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

Rgb Scaled(Rgb c, double factor) {
  const auto channel = [factor](int v) { return static_cast<int>(std::floor(v * factor)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableOn(Rgb color, Rgb background, double ratio) {
  if (ContrastRatio(color, background) >= ratio) return color;
  // The largest factor (to 1/256) that reaches the ratio: black always does
  // against a light background.
  int low = 0, high = 256;
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    if (ContrastRatio(Scaled(color, mid / 256.0), background) >= ratio) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return Scaled(color, low / 256.0);
}

}  // namespace waves::ui
