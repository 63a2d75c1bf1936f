#pragma once

#include <optional>
#include <string>
#include <vector>

#include "color.h"
#include "painter.h"

namespace waves::ui {

struct UserCoordinates {
  float top = 0.0F;
  float height = 0.0F;
  float width = 0.0F;
};

// A graph drawn in the band below the bars, over the whole width. x is in the
// window's user coordinates, so that a point stands under its particle; y
// runs from -1 at the band's bottom to 1 at its top (values beyond are cut).
struct GraphPoint {
  float x = 0.0F;
  float y = 0.0F;
  friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

struct GraphText {
  std::string text;
  float x = 0.0F;
  float y = 0.0F;
  Rgb color;
  TextAlign align = TextAlign::Left;
  friend bool operator==(const GraphText&, const GraphText&) = default;
};

struct GraphCurve {
  Rgb color;
  std::vector<GraphPoint> points;  // joined in this order
  int width = 2;                   // in pixels
};

struct GraphView {
  // The band starts below the bars: their top edge (user y) and height.
  float barTop = 0.0F;
  int barHeightTwips = 0;
  std::vector<GraphCurve> curves;
  float junctionX = 0.0F;  // a dashed vertical line across the band
  std::vector<GraphText> texts;
};

// A dashed horizontal line across a plot, labelled at its right end.
struct PlotLevel {
  float y = 0.0F;
  Rgb color;
  std::string label;
  bool labelBelow = false;  // the label under the line, not above it
  friend bool operator==(const PlotLevel&, const PlotLevel&) = default;
};

// A graph in a panel of its own, where the window has room for it (the
// probes' displacement against the frame). x runs from xMin at the panel's
// left edge to xMax at its right edge, y from -1 at its bottom to 1 at its
// top (values beyond are cut); texts' x and y are in the same units.
struct PlotView {
  PixelRect place;  // logical pixels
  float xMin = 0.0F;
  float xMax = 1.0F;
  std::vector<GraphCurve> curves;
  std::vector<PlotLevel> levels;
  std::optional<float> cursor;  // a vertical line at this x (the frame shown)
  std::vector<GraphText> texts;
};

}  // namespace waves::ui
