#pragma once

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

enum class ShapeKind { Bar, Circle };

// A graph drawn in the band below the bars, over the whole width. x is in the
// window's user coordinates, so that a point stands under its particle; y
// runs from -1 at the band's bottom to 1 at its top (values beyond are cut).
struct GraphPoint {
  float x = 0.0F;
  float y = 0.0F;
};

struct GraphText {
  std::string text;
  float x = 0.0F;
  float y = 0.0F;
  Rgb color;
  TextAlign align = TextAlign::Left;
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

}  // namespace waves::ui
