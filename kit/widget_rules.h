#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "painter.h"

namespace waves::ui {

// The rules of the program's widgets that a platform would otherwise write
// again in its own language: what size a font is, how a caption is made to
// fit, what a key does to a scroll bar, where a scroll bar's thumb stands and
// what a press on it means. A platform asks these; it keeps its native widget
// only where the widget already does the same.

// The pixel size of a font given in points, at 96 dots per inch.
int FontPixelSize(double points);

// The families of the program's fonts, first choice first.
std::span<const std::string_view> FontFamilies(bool serif);

// A caption wider than its designed button is set a little smaller, down to
// 8 pixels (or the given smallest size: a window shown scaled down scales
// that too), so that it can still be read whole: the pixel size to use, given
// the designed size, the button's width and the caption's width at a size
// (a callable taking a pixel size).
// (A template: a page pays for every std::function it carries.)
template <class CaptionWidth>
int FittedCaptionSize(int designedSize, int buttonWidth, CaptionWidth captionWidth,
                      int smallest = 8) {
  // A little room on each side, as the button's frame takes.
  const int room = buttonWidth - 6;
  if (room <= 0) return designedSize;
  int size = designedSize;
  while (size > smallest && captionWidth(size) > room) --size;
  return size;
}

// A text in a box of its own (a label, wrapped in its lines; an option's
// caption beside its button) that does not fit at its designed size (a
// translation longer than the English) is set smaller, down to the same
// smallest size: the largest pixel size at which fits(size) holds.
template <class Fits>
int FittedTextSize(int designedSize, Fits fits, int smallest = 8) {
  int size = designedSize;
  while (size > smallest && !fits(size)) --size;
  return size;
}

// A text wrapped into lines `width` pixels wide, as a browser wraps it: at
// spaces, and between any two characters of Chinese (which has no spaces); a
// word wider than a line stands alone on its line; a line break starts a
// new line. The number of lines and
// the widest line's width, given the width of a piece of text (a callable
// taking a std::string).
struct WrappedText {
  double widest = 0.0;
  std::vector<std::string> texts;  // each line's
  int lines() const { return static_cast<int>(texts.size()); }
};
template <class TextWidth>
WrappedText WrapText(std::string_view text, double width, TextWidth textWidth) {
  WrappedText wrapped;
  std::string line;
  const auto endLine = [&] {
    wrapped.widest = std::max(wrapped.widest, static_cast<double>(textWidth(line)));
    wrapped.texts.push_back(line);
  };
  // A piece and whether a space stood before it.
  const auto add = [&](const std::string& piece, bool spaced) {
    if (piece.empty()) return;
    const std::string joined = line.empty() ? piece : line + (spaced ? " " : "") + piece;
    if (!line.empty() && textWidth(joined) > width) {
      endLine();
      line = piece;
    } else {
      line = joined;
    }
  };
  std::string word;
  bool spaceBefore = false;  // a space stood before the word being read
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view ch = text.substr(i, std::min(length, text.size() - i));
    i += length;
    if (ch == " ") {
      add(word, spaceBefore);
      word.clear();
      spaceBefore = true;
      continue;
    }
    if (ch == "\n") {  // a line of its own ends here
      add(word, spaceBefore);
      word.clear();
      if (!line.empty()) endLine();
      line.clear();
      spaceBefore = false;
      continue;
    }
    // Three-byte characters from U+2E80 on: the scripts written without spaces.
    if (ch.size() == 3 &&
        (lead > 0xE2 || (lead == 0xE2 && static_cast<unsigned char>(ch[1]) >= 0xBA))) {
      add(word, spaceBefore);
      if (!word.empty()) spaceBefore = false;
      word.clear();
      add(std::string(ch), spaceBefore);
      spaceBefore = false;
      continue;
    }
    word += ch;
  }
  add(word, spaceBefore);
  if (!line.empty()) endLine();
  return wrapped;
}

// A button's caption: on one line, set smaller where it is wider than the
// button (FittedCaptionSize); where even the smallest size is too wide (a
// translation longer than the English), on two lines, as large as they fit
// the button's height. The pixel size, and the two lines if it takes them.
struct FittedCaption {
  int size = 0;
  std::vector<std::string> lines;  // empty: one line, the caption itself
};
template <class TextWidth>  // textWidth(std::string, pixel size)
FittedCaption FitButtonCaption(std::string_view caption, int designedSize, int buttonWidth,
                               int buttonHeight, TextWidth textWidth, int smallest = 8) {
  const std::string whole(caption);
  const int size = FittedCaptionSize(
      designedSize, buttonWidth, [&](int px) { return textWidth(whole, px); }, smallest);
  const int room = buttonWidth - 6;
  if (room <= 0 || textWidth(whole, size) <= room) return {size, {}};
  const auto wrapped = [&](int px) {
    return WrapText(caption, room, [&](const std::string& s) { return textWidth(s, px); });
  };
  const auto fits = [&](int px) {
    const WrappedText w = wrapped(px);
    return w.lines() == 2 && w.widest <= room && 2 * px * 115 / 100 <= buttonHeight - 2;
  };
  const int two = FittedTextSize(designedSize, fits, smallest);
  if (!fits(two)) return {size, {}};
  return {two, wrapped(two).texts};
}

// A control held down with the mouse or a finger (a scroll bar's arrow or
// track, a button that repeats) acts at once, again after this delay, then at
// this interval, until it is let go.
inline constexpr int kRepeatDelayMs = 400;
inline constexpr int kRepeatIntervalMs = 50;

// The keys a focused control reads; a platform names its own keys so.
enum class NavigationKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// The key a platform's key name stands for: the browser's KeyboardEvent.key
// names ("ArrowLeft", "PageDown", ...).
std::optional<NavigationKey> NavigationKeyNamed(std::string_view name);

// Controls in the order a reader's eye takes them: in lines from the top
// down, each line from the left (from the right in a language written right
// to left). The topmost control not yet read starts a line, and every
// control whose top stands above that control's middle belongs to it.
struct PlacedControl {
  Control control;
  TwipsRect place;
};
std::vector<Control> ReadingOrder(std::vector<PlacedControl> controls, bool rightToLeft);

// Where the focus goes when the control that has it, at `from` in the
// keyboard's order, can no longer take it (disabled or hidden): to the
// nearest before it that can (the control a student used to get there),
// else the nearest after it; nothing if none can.
// canTake(i) says whether the i-th of the `count` controls can.
template <class CanTake>
std::optional<std::size_t> FocusHeir(std::size_t count, std::size_t from, CanTake canTake) {
  for (std::size_t i = std::min(from, count); i-- > 0;) {
    if (canTake(i)) return i;
  }
  for (std::size_t i = from + 1; i < count; ++i) {
    if (canTake(i)) return i;
  }
  return std::nullopt;
}

// What the pointer pressed on a scroll bar: an arrow steps by the small
// step, the track beside the thumb by a page, the thumb is dragged.
enum class ScrollPart { BackArrow, ForwardArrow, BackPage, ForwardPage, Thumb };

// Where a scroll bar's parts stand along it, in pixels from its start.
struct ScrollGeometry {
  int arrow = 0;        // each arrow's length along the bar
  int trackStart = 0;   // where the thumb's travel starts
  int span = 0;         // how far the thumb travels
  int thumbLength = 0;  // the thumb's length along the bar
  int thumbAt = 0;      // the thumb's start, for the value
};

// A scroll bar's value and its rules, for every platform that draws its own
// bar: a value always within the range; Right raises the value and Left
// lowers it; Up and PageUp raise it on a bar that lies down, as on a slider,
// and move the thumb up on a bar that stands upright; an arrow or the track
// held down steps again after a delay, then at a steady rate; a dragged thumb
// sets the value once, when it is let go.
class ScrollBarModel {
 public:
  explicit ScrollBarModel(ScrollRange range);

  const ScrollRange& range() const { return range_; }
  int value() const { return range_.value; }
  int clamped(int value) const;
  // Sets the value, within the range; true if it changed.
  bool setValue(int value);
  // The value a key gives, or nothing if the key is not the bar's.
  std::optional<int> valueAfterKey(NavigationKey key, Orientation orientation) const;

  // The parts along a bar `length` pixels long and `thickness` across; an
  // arrow is square, or `leastArrow` long if that is more (a finger's).
  ScrollGeometry geometry(int length, int thickness, int leastArrow) const;
  // The part at `along` pixels from the bar's start.
  ScrollPart partAt(const ScrollGeometry& g, double along) const;
  // The signed change a press on a part makes (0 for the thumb).
  int stepOf(ScrollPart part) const;
  // The value for a thumb dragged so that it starts at `thumbStart`.
  int valueAtThumb(const ScrollGeometry& g, double thumbStart) const;

 private:
  ScrollRange range_;
};

// Where a bar `width` x `height` pixels draws its back arrow, its forward
// arrow and its thumb (at `thumbAt` along it), inside its one-pixel border.
std::array<PixelRect, 3> ScrollPartPlaces(int width, int height, bool vertical,
                                          const ScrollGeometry& g, int thumbAt);

// A window shown in a viewport (a browser's), in CSS pixels: a window takes
// the whole viewport; on a viewport smaller than its content needs, it keeps
// the size it needs and is shown whole, scaled down uniformly, centred
// across.
struct WindowFit {
  int width = 0;
  int height = 0;
  double scale = 1.0;
  int left = 0;
  friend bool operator==(const WindowFit&, const WindowFit&) = default;
};
// With fill (the projector view), a viewport larger than the content shows
// it scaled up uniformly to fill it, as large as it fits.
WindowFit FitWindow(ScreenSize viewport, ScreenSize minimumClient, int titleHeight,
                    bool fill = false);
// The scale at which a window so fitted prints whole on one landscape page,
// A4 or Letter: never enlarged.
double PrintScale(const WindowFit& fit);

// The layout for a small screen (a phone, a tablet held upright, a page
// zoomed in): a window's controls in rows, one row below another in a
// panel, each row's controls side by side sharing its width. The sizes a
// reader and a finger need are the platform's; this only places.
struct RowItem {
  int weight = 1;      // its share of the row's width
  int fixedWidth = 0;  // or a width of its own
};
// The places, row by row, item by item, from the panel's top-left corner
// down; heightOf(row, item, width) gives an item's height at the width it
// gets. A row is as high as its highest item.
template <class HeightOf>
std::vector<std::vector<PixelRect>> LayOutRows(const std::vector<std::vector<RowItem>>& rows,
                                               PixelRect panel, int gap, HeightOf heightOf) {
  std::vector<std::vector<PixelRect>> places;
  int top = panel.top;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<RowItem>& row = rows[r];
    int fixed = 0, weights = 0;
    for (const RowItem& item : row) {
      fixed += item.fixedWidth;
      weights += item.fixedWidth > 0 ? 0 : std::max(item.weight, 1);
    }
    const int gaps = gap * (static_cast<int>(row.size()) - 1);
    const int shared = std::max(panel.width - fixed - gaps, 0);
    std::vector<PixelRect> placed;
    int left = panel.left, used = 0, given = 0, height = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      int width = row[i].fixedWidth;
      if (width <= 0) {
        // The shares rounded so that together they fill the row exactly.
        used += std::max(row[i].weight, 1);
        const int upTo = weights > 0 ? shared * used / weights : 0;
        width = upTo - given;
        given = upTo;
      }
      const int h = heightOf(r, i, width);
      placed.push_back({left, top, width, h});
      height = std::max(height, h);
      left += width + gap;
    }
    places.push_back(std::move(placed));
    if (!row.empty()) top += height + gap;
  }
  return places;
}

// The name a save dialog's answer is saved under: with `extension` ("csv")
// where the name has none ("lesson1" -> "lesson1.csv"), and in place of a
// wrong one, a word of letters after the last point ("x.csvv" -> "x.csv");
// a point among figures is part of the name ("c1-0.05" -> "c1-0.05.csv").
// Letter case aside, the right one is kept as typed.
std::string WithExtension(std::string_view name, std::string_view extension);

// The open windows of a platform that draws its own frames: which one is in
// front (the one opened or raised last), and the window list in the order
// the windows were made.
class WindowStack {
 public:
  void raise(int window);   // opens it, or brings it to the front
  void remove(int window);  // hidden or closed
  bool isOpen(int window) const;
  // The window in front, or -1 if none is open.
  int front() const { return raised_.empty() ? -1 : raised_.back(); }
  // The open windows, in the order they were made (their numbers).
  std::vector<int> list() const;

 private:
  std::vector<int> raised_;  // the open windows, the front one last
};

}  // namespace waves::ui
