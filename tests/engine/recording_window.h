/*
 * Lets the engine run against plain fields: a test sets the scroll values and interval before the
 * engine asks for them, then reads back the lines and bars it left. Lines pile up from frame to
 * frame, and nothing here clears them.
 */
#pragma once

#include <vector>

#include "chain_window_port.h"

namespace waves::testing {

// A simulation window that keeps what the engine did to it.
class RecordingWindow : public ChainWindowPort {
 public:
  struct Line {
    float x1, y1, x2, y2;
    Rgb color;
    LineStyle style;
    int width;
  };

  int medium1 = 5;
  int medium2 = 30;
  int amplitude = 5;
  int interval = 1;

  std::vector<Line> lines;
  std::vector<float> barLeft = std::vector<float>(72, -1.0F);
  std::vector<bool> barVisible = std::vector<bool>(72, true);
  int barMoves = 0;

  int scrollValue(ChainControl control) const override {
    switch (control) {
      case ChainControl::Medium1:
        return medium1;
      case ChainControl::Medium2:
        return medium2;
      case ChainControl::Amplitude:
        return amplitude;
    }
    return 0;
  }
  int timerInterval() const override { return interval; }
  void setLineWidth(int width) override { width_ = width; }
  void setLineStyle(LineStyle style) override { style_ = style; }
  void drawLine(float x1, float y1, float x2, float y2, Rgb color) override {
    // Style and width are taken as they stand now, so a later setLineWidth leaves recorded lines
    // unchanged.
    lines.push_back({x1, y1, x2, y2, color, style_, width_});
  }
  // at() throws for a bar outside 0 to 71.
  void setBarVisible(int bar, bool visible) override { barVisible.at(bar) = visible; }
  void setBarLeft(int bar, float x) override {
    barLeft.at(bar) = x;
    ++barMoves;
  }

 private:
  LineStyle style_ = LineStyle::Solid;
  int width_ = 1;
};

}  // namespace waves::testing
