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

// The small screen's layout (a phone, a tablet held upright, a page zoomed
// in): the drawing at the top, or at the left on a screen held sideways,
// scaled to its box; the controls in their rows below it (beside it), their
// texts at 14 pixels (16 under a finger), their targets 32 pixels high (44
// under a finger). Everything in CSS pixels.
struct CompactLayout {
  int textSize = 0;                               // the rows' text
  PixelRect drawing;                              // empty without a drawing
  std::vector<std::pair<int, PixelRect>> places;  // each control's, by index
  std::vector<std::pair<int, int>> textBoxFonts;  // a text box's one line, by index
};

// `room` is the viewport less the window's title and the rows' own scroll
// bar; `designed` the window's client size, whose shape the drawing keeps;
// `textWidth(text, px)` measures a line as the platform draws it.
CompactLayout LayOutCompact(ScreenSize room, ScreenSize designed, bool withDrawing, bool finger,
                            const std::vector<std::vector<CompactControl>>& rows,
                            double (*textWidth)(const std::string& text, int px));

}  // namespace waves::ui
