#pragma once

#include <cstdint>

namespace waves {

enum class LineStyle { Solid = 0, Dotted = 2 };

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The scroll bars of the simulation window that the engine reads.
enum class ChainControl { Medium1, Medium2, Amplitude };

// What the engine needs from the simulation window. The window implements it;
// tests hand the engine a recording fake. Coordinates are the window's user
// coordinates.
class ChainWindowPort {
 public:
  virtual ~ChainWindowPort() = default;

  virtual int scrollValue(ChainControl control) const = 0;
  virtual int timerInterval() const = 0;

  virtual void setLineWidth(int width) = 0;
  virtual void setLineStyle(LineStyle style) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, Rgb color) = 0;
  virtual void setBarVisible(int bar, bool visible) = 0;
  virtual void setBarLeft(int bar, float x) = 0;
};

}  // namespace waves
