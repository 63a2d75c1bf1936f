#pragma once

#include "painter.h"

namespace waves::ui {

// A designed place and size in twips, from the client area's top-left corner.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Designed places are in twips, 15 to a pixel at 96 dots per inch; every
// platform places its widgets, and the scene its shapes, by these.
inline constexpr int kTwipsPerPixel = 15;
constexpr int PixelsOfTwips(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr int TwipsOfPixels(int pixels) { return pixels * kTwipsPerPixel; }
constexpr PixelRect PixelsOf(TwipsRect r) {
  return {PixelsOfTwips(r.left), PixelsOfTwips(r.top), PixelsOfTwips(r.width),
          PixelsOfTwips(r.height)};
}

}  // namespace waves::ui
