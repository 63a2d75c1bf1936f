#pragma once

#include <string>
#include <utility>
#include <vector>

#include "control.h"
#include "form.h"
#include "painter.h"

namespace waves::ui {

// A tablet's browser zooms the page into a text box whose font is below
// this; it is also the least text under a finger.
inline constexpr int kLeastTouchTextSize = 16;

// A control in a row of the small screen's layout: its handle's index, its
// kind, its text (a caption, a label's words) and, for a scroll bar, whether
// it stands upright.
struct CompactControl {
  int index = -1;
  ControlKind kind = ControlKind::Label;
  std::string text;
  bool upright = false;
};

// The small screen's layout (a phone, a tablet, a page zoomed in): the
// drawing pinned at the top, or at the left on a screen held sideways, and
// the controls in their rows in a panel below it (beside it) that scrolls
// on its own, their texts at 14 pixels (16 under a finger), their targets 32
// pixels high (44 under a finger). The drawing shows the designed surface's
// rows from where its content starts (the bars, the marks, the time graph)
// to its foot, as large as the screen allows: the surface is laid out
// narrower than designed where that makes it larger on the screen, never so
// narrow that its texts run into each other. Everything in CSS pixels.
struct CompactLayout {
  int textSize = 0;           // the rows' text
  PixelRect drawing;          // in the room; empty without a drawing
  int sceneWidth = 0;         // the surface's logical width; its height is the designed one
  double drawingScale = 1.0;  // CSS pixels a logical pixel of the surface
  PixelRect panel;            // the rows' box in the room; it scrolls apart from the drawing
  std::vector<std::pair<int, PixelRect>> places;  // each control's in the panel, by index
  std::vector<std::pair<int, int>> textBoxFonts;  // a text box's one line, by index
};

// `room` is the viewport less the window's title and the rows' own scroll
// bar; `designed` the window's client size; `shownRows` how many rows of the
// designed surface's foot the drawing shows (0: no drawing);
// `textWidth(text, px)` measures a line as the platform draws it. Right to
// left, each row is read from the right: its first control stands rightmost
// (a label before its entry, a scroll bar before its read-out).
CompactLayout LayOutCompact(ScreenSize room, ScreenSize designed, int shownRows, bool finger,
                            bool rightToLeft,
                            const std::vector<std::vector<CompactControl>>& rows,
                            double (*textWidth)(const std::string& text, int px));

}  // namespace waves::ui
