#include "compact_layout.h"

#include <algorithm>
#include <cmath>

#include "widget_rules.h"

namespace waves::ui {
namespace {

// The rows' texts and the height of their controls, with a mouse and under
// a finger.
constexpr int kCompactTextSize = 14;
constexpr int kCompactTarget = 32;
constexpr int kFingerTarget = 44;
// Between the rows, the controls and the window's edges.
constexpr int kGap = 8;
// A screen at least this wide, and wider than high, is held sideways: the
// drawing at the left, this share of the width.
constexpr int kLeastSideways = 560;
constexpr int kDrawingShareSideways = 3;  // fifths
// Held upright, the drawing takes at most this share of the height (in
// hundredths): the rows keep room for a few controls below it.
constexpr int kDrawingShareUpright = 45;
// The surface is never laid out narrower than this (logical pixels): the
// graph's texts at its two ends stay apart.
constexpr int kLeastSceneWidth = 480;
// Nor shown larger than this.
constexpr double kMostDrawingScale = 1.5;
// The browser's fonts measure a little differently: a line is wrapped with
// this much to spare.
constexpr double kWrapSpare = 1.08;
// A line's height over its text's size, in tenths, rounded up.
constexpr int kLineTenths = 13;
// What each kind of control keeps around its text: padding across, and
// above and below.
constexpr int kLabelPadding = 8, kLabelMargin = 6;
constexpr int kButtonPadding = 10, kButtonMargin = 8;
constexpr int kOptionCircle = 30;  // an option's round button beside its text
// A text box's line is set smaller where it is wider than its box, down to this.
constexpr int kLeastTextBoxSize = 12;
// An upright scroll bar is three targets high.
constexpr int kUprightBarTargets = 3;

// The lines a text takes wrapped in a width: at spaces, and a word too long
// for a line broken within it (the rows' style lets it break anywhere, so
// that a long word stays readable at the rows' size).
int LinesOf(const std::string& s, int room, int text,
            double (*textWidth)(const std::string& text, int px)) {
  const double line = std::max(room, 1) / kWrapSpare;
  const auto width = [&](const std::string& piece) { return textWidth(piece, text); };
  int lines = 0;
  for (const std::string& t : WrapText(s, line, width).texts) {
    lines += std::max(1, static_cast<int>(std::ceil(width(t) / line)));
  }
  return std::max(lines, 1);
}

// The sizes the rows' texts and targets take, with a mouse or a finger.
struct Sizes {
  int text, target, line;
  explicit Sizes(bool finger)
      : text(finger ? kLeastTouchTextSize : kCompactTextSize),
        target(finger ? kFingerTarget : kCompactTarget),
        line((text * kLineTenths + 9) / 10) {}
};

// The drawing's box and its surface's width and scale, and the panel the
// rows take beside it or below it.
struct DrawingAndPanel {
  PixelRect drawing, panel;
  int sceneWidth = 0;
  double scale = 1.0;
};
DrawingAndPanel PlaceDrawing(int width, int height, ScreenSize designed, int shownRows) {
  DrawingAndPanel out;
  if (shownRows <= 0) {
    out.panel = {0, 0, width, height};
    out.sceneWidth = designed.width;
    return out;
  }
  const bool sideways = width > height && width >= kLeastSideways;
  const int across = sideways ? width * kDrawingShareSideways / 5 : width;
  const int most = sideways ? height : height * kDrawingShareUpright / 100;
  const double scale =
      std::min({static_cast<double>(most) / shownRows,
                static_cast<double>(across) / kLeastSceneWidth, kMostDrawingScale});
  // The surface's whole pixels fill the box's width exactly.
  out.sceneWidth = std::max(1, static_cast<int>(std::lround(across / std::max(scale, 0.01))));
  out.scale = static_cast<double>(across) / out.sceneWidth;
  const int high = static_cast<int>(std::lround(shownRows * out.scale));
  out.drawing = {0, 0, across, std::clamp(high, 1, std::max(most, 1))};
  out.panel = sideways ? PixelRect{across, 0, width - across, height}
                       : PixelRect{0, out.drawing.height, width, height - out.drawing.height};
  return out;
}

// An upright scroll bar a target wide, a level one three shares of a row,
// anything else two.
RowItem ItemOf(const CompactControl& c, int target) {
  if (c.kind != ControlKind::ScrollBar) return {2, 0};
  return c.upright ? RowItem{1, target} : RowItem{3, 0};
}

// A control's height at a width: its text's lines with room around them, and
// at least a target where a finger or the mouse must hit it.
int HeightOf(const CompactControl& c, int w, const Sizes& z,
             double (*textWidth)(const std::string& text, int px)) {
  const auto textHeight = [&](int padding, int margin) {
    return LinesOf(c.text, w - padding, z.text, textWidth) * z.line + margin;
  };
  if (c.kind == ControlKind::ScrollBar) return c.upright ? kUprightBarTargets * z.target : z.target;
  if (c.text.empty()) return z.target;
  switch (c.kind) {
    case ControlKind::Label:
      return textHeight(kLabelPadding, kLabelMargin);
    case ControlKind::Button:
      return std::max(z.target, textHeight(kButtonPadding, kButtonMargin));
    case ControlKind::Option:
      return std::max(z.target, textHeight(kOptionCircle, kButtonMargin));
    default:
      return z.target;
  }
}

}  // namespace

CompactLayout LayOutCompact(ScreenSize room, ScreenSize designed, int shownRows, bool finger,
                            bool rightToLeft,
                            const std::vector<std::vector<CompactControl>>& rows,
                            double (*textWidth)(const std::string& text, int px)) {
  const Sizes z(finger);
  CompactLayout out;
  out.textSize = z.text;
  const DrawingAndPanel d =
      PlaceDrawing(std::max(room.width, 1), std::max(room.height, 1), designed, shownRows);
  out.drawing = d.drawing;
  out.sceneWidth = d.sceneWidth;
  out.drawingScale = d.scale;
  out.panel = d.panel;
  const PixelRect panel{kGap, kGap, d.panel.width - 2 * kGap, 0};
  std::vector<std::vector<RowItem>> items;
  for (const std::vector<CompactControl>& row : rows) {
    items.emplace_back();
    for (const CompactControl& c : row) items.back().push_back(ItemOf(c, z.target));
  }
  auto places = LayOutRows(items, panel, kGap, [&](std::size_t r, std::size_t i, int w) {
    return HeightOf(rows[r][i], w, z, textWidth);
  });
  for (std::size_t r = 0; r < places.size(); ++r) {
    for (std::size_t i = 0; i < places[r].size(); ++i) {
      const CompactControl& c = rows[r][i];
      PixelRect& place = places[r][i];
      if (rightToLeft) place.left = 2 * panel.left + panel.width - place.left - place.width;
      out.places.emplace_back(c.index, places[r][i]);
      if (c.kind != ControlKind::TextBox) continue;
      // Under a finger a text box keeps the size below which a tablet's
      // browser zooms the page into it; its line scrolls instead.
      out.textBoxFonts.emplace_back(c.index, FittedCaptionSize(
                                                 z.text, places[r][i].width - 2,
                                                 [&](int px) { return textWidth(c.text, px); },
                                                 finger ? z.text : kLeastTextBoxSize));
    }
  }
  return out;
}

}  // namespace waves::ui
