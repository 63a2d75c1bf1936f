/*
 * Turns sizes, keys and pointer positions into plain numbers and rectangles; nothing is drawn
 * here. For a scroll bar, geometry() computes the layout from the current value, and partAt,
 * valueAtThumb and ScrollPartPlaces read that result, so it must be computed anew once the value
 * or the bar's size changes. The bar's other queries leave the value alone; setValue is what
 * stores it. FitWindow's result feeds PrintScale in the same way, while the window stack keeps its
 * whole state in the order of one vector.
 */
#include "widget_rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace waves::ui {

// A point is 1/72 inch and a pixel 1/96: 12 points give 16 pixels, 10 give 13 (13.33 rounded).
int FontPixelSize(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

std::span<const std::string_view> FontFamilies(bool serif) {
  // Then, for the scripts those have no glyphs for (Arabic, Chinese), the
  // fonts that have them on Debian, Windows, macOS, iPads and Android.
  static constexpr std::string_view kSerif[] = {
      "Times New Roman Greek", "Times New Roman",   "Liberation Serif", "DejaVu Serif",
      "Noto Naskh Arabic",     "Noto Serif CJK SC", "SimSun",           "Songti SC",
      "WenQuanYi Micro Hei"};
  static constexpr std::string_view kSans[] = {
      "Arial",  "Liberation Sans",  "DejaVu Sans",     "Noto Sans Arabic", "Segoe UI",
      "Tahoma", "Noto Sans CJK SC", "Microsoft YaHei", "PingFang SC",      "WenQuanYi Micro Hei"};
  // The span only points at the array, which is static so that it outlives the call.
  if (serif) return kSerif;
  return kSans;
}

std::optional<NavigationKey> NavigationKeyNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, NavigationKey> kNames[] = {
      {"ArrowLeft", NavigationKey::Left}, {"ArrowRight", NavigationKey::Right},
      {"ArrowUp", NavigationKey::Up},     {"ArrowDown", NavigationKey::Down},
      {"PageUp", NavigationKey::PageUp},  {"PageDown", NavigationKey::PageDown},
      {"Home", NavigationKey::Home},      {"End", NavigationKey::End}};
  for (const auto& [n, key] : kNames) {
    if (n == name) return key;
  }
  return std::nullopt;
}

ScrollBarModel::ScrollBarModel(ScrollRange range) : range_(range) {
  // std::clamp needs minimum <= maximum, so a reversed range shrinks to its minimum before the
  // value is clamped: 5..2 becomes 5..5.
  range_.maximum = std::max(range_.minimum, range_.maximum);
  range_.value = clamped(range_.value);
}

int ScrollBarModel::clamped(int value) const {
  return std::clamp(value, range_.minimum, range_.maximum);
}

bool ScrollBarModel::setValue(int value) {
  const int v = clamped(value);
  // Compared after clamping: a step past the end of the range, from a value already there, reports
  // no change.
  if (v == range_.value) return false;
  range_.value = v;
  return true;
}

std::vector<Control> ReadingOrder(std::vector<PlacedControl> controls, bool rightToLeft) {
  // Along a line: from the side it is read from.
  const auto start = [rightToLeft](const PlacedControl& c) {
    // The right edge negated, so that ascending order runs from the right: edges at 120 and 30
    // give -120 and -30, and the control at 120 comes first.
    return rightToLeft ? -(c.place.left + c.place.width) : c.place.left;
  };
  // By top, then along; a window's few controls sorted in place, in a few
  // instructions (a page carries every instruction).
  const auto before = [&](const PlacedControl& a, const PlacedControl& b, bool alongFirst) {
    const std::pair<int, int> top(a.place.top, b.place.top);
    const std::pair<int, int> along(start(a), start(b));
    const std::pair<int, int> first = alongFirst ? along : top;
    const std::pair<int, int> second = alongFirst ? top : along;
    return first.first != first.second ? first.first < first.second : second.first < second.second;
  };
  const auto sort = [&](std::size_t from, std::size_t to, bool alongFirst) {
    for (std::size_t i = from + 1; i < to; ++i) {
      // Swaps only when strictly before, so controls with equal keys keep the order they were
      // given in.
      for (std::size_t j = i; j > from && before(controls[j], controls[j - 1], alongFirst); --j) {
        std::swap(controls[j], controls[j - 1]);
      }
    }
  };
  // Tops must ascend before lines are cut, because the loop below takes each line as one unbroken
  // run of the vector.
  sort(0, controls.size(), false);
  std::vector<Control> order;
  for (std::size_t line = 0; line < controls.size();) {
    // A top of 100 and a height of 20 give a middle of 110: a control with its top at 109 joins
    // the line, one at 110 starts the next.
    const int middle = controls[line].place.top + controls[line].place.height / 2;
    std::size_t end = line + 1;
    while (end < controls.size() && controls[end].place.top < middle) ++end;
    sort(line, end, true);
    for (std::size_t i = line; i < end; ++i) order.push_back(controls[i].control);
    line = end;
  }
  return order;
}

// Gives the new value without storing it. Left and Right ignore the orientation: from 10 with a
// small step of 1, Right gives 11 on either bar, while Up gives 9 on an upright bar and 11 on one
// that lies down.
std::optional<int> ScrollBarModel::valueAfterKey(NavigationKey key, Orientation orientation) const {
  const int v = range_.value;
  const int small = range_.smallStep;
  const int large = range_.largeStep;
  // Up is up on the screen for a bar that stands upright; on a bar that lies
  // down, up means more, as on a slider.
  const int up = orientation == Orientation::Vertical ? -1 : 1;
  switch (key) {
    case NavigationKey::Right:
      return clamped(v + small);
    case NavigationKey::Left:
      return clamped(v - small);
    case NavigationKey::Up:
      return clamped(v + up * small);
    case NavigationKey::Down:
      return clamped(v - up * small);
    case NavigationKey::PageUp:
      return clamped(v + up * large);
    case NavigationKey::PageDown:
      return clamped(v - up * large);
    case NavigationKey::Home:
      return range_.minimum;
    case NavigationKey::End:
      return range_.maximum;
  }
  return std::nullopt;
}

ScrollGeometry ScrollBarModel::geometry(int length, int thickness, int leastArrow) const {
  ScrollGeometry g;
  g.arrow = std::max(thickness, leastArrow);
  // The track between the arrows, less the bar's one-pixel border each side.
  const int track = std::max(length - 2 * g.arrow - 2, 0);
  const int values = range_.maximum - range_.minimum;
  // The thumb's share of the track is one page out of the range plus a page. With length 200,
  // arrows of 16, a range of 0..90 and a large step of 10, the track is 166, the share 0.1 and the
  // thumb 17.
  const double share = static_cast<double>(range_.largeStep) / (values + range_.largeStep);
  // At least as long as an arrow, so that it can still be grabbed in a huge range, but never
  // longer than the track.
  g.thumbLength =
      std::min(std::max(g.arrow, static_cast<int>(std::lround(track * share))), std::max(track, 0));
  g.span = std::max(track - g.thumbLength, 0);
  g.trackStart = g.arrow;
  g.thumbAt = g.trackStart;
  // A range of a single value would divide by zero; its thumb stays at the start. In the example
  // above the span is 149, so the value 45 puts the thumb at 16 + 75 = 91.
  if (values > 0) {
    g.thumbAt += static_cast<int>(
        std::lround(static_cast<double>(g.span) * (range_.value - range_.minimum) / values));
  }
  return g;
}

ScrollPart ScrollBarModel::partAt(const ScrollGeometry& g, double along) const {
  // The arrows are ruled out first, so the later tests only split the track. Both edges of the
  // thumb count as the thumb.
  if (along < g.trackStart) return ScrollPart::BackArrow;
  if (along > g.trackStart + g.span + g.thumbLength) return ScrollPart::ForwardArrow;
  if (along < g.thumbAt) return ScrollPart::BackPage;
  if (along > g.thumbAt + g.thumbLength) return ScrollPart::ForwardPage;
  return ScrollPart::Thumb;
}

int ScrollBarModel::stepOf(ScrollPart part) const {
  switch (part) {
    case ScrollPart::BackArrow:
      return -range_.smallStep;
    case ScrollPart::ForwardArrow:
      return range_.smallStep;
    case ScrollPart::BackPage:
      return -range_.largeStep;
    case ScrollPart::ForwardPage:
      return range_.largeStep;
    // A press on the thumb steps nothing; a drag gets its value from valueAtThumb.
    case ScrollPart::Thumb:
      break;
  }
  return 0;
}

int ScrollBarModel::valueAtThumb(const ScrollGeometry& g, double thumbStart) const {
  // With no room to travel, a position says nothing about the value, and the division below would
  // be by zero; the present value stands.
  if (g.span <= 0 || !std::isfinite(thumbStart)) return range_.value;
  // Undoes the placing in geometry: a start of 91 with trackStart 16 and span 149 is 0.503 of the
  // way, which gives 45 in 0..90. A thumb pulled past either end stops at that end.
  const double share = std::clamp((thumbStart - g.trackStart) / g.span, 0.0, 1.0);
  return clamped(range_.minimum +
                 static_cast<int>(std::lround(share * (range_.maximum - range_.minimum))));
}

double PrintScale(const WindowFit& fit) {
  // A landscape page inside margins of 10 mm, in CSS pixels: A4's width and
  // Letter's height, the smaller of each.
  constexpr double kPageWidth = 979.0, kPageHeight = 718.0;
  // The tighter side decides, and 1.0 keeps a small window from being enlarged: 1958 by 718 prints
  // at 0.5.
  return std::min(
      {kPageWidth / std::max(fit.width, 1), kPageHeight / std::max(fit.height, 1), 1.0});
}

std::array<PixelRect, 3> ScrollPartPlaces(int width, int height, bool vertical,
                                          const ScrollGeometry& g, int thumbAt) {
  constexpr int kBorders = 2;  // the bar's border, both sides
  const int a = g.arrow;
  // Positions count from inside the border, so only sizes lose its two pixels: an upright bar 16
  // by 200 with arrows of 16 gets arrows of 14 by 14, at 0 and 184.
  const int arrowWidth = (vertical ? width : a) - kBorders;
  const int arrowHeight = (vertical ? a : height) - kBorders;
  const PixelRect back{0, 0, arrowWidth, arrowHeight};
  const PixelRect forward{vertical ? 0 : width - a, vertical ? height - a : 0, arrowWidth,
                          arrowHeight};
  // Uses the thumbAt passed in, not g.thumbAt, so a dragged thumb can be drawn away from the place
  // its value gives.
  const PixelRect thumb = vertical ? PixelRect{0, thumbAt, width - kBorders, g.thumbLength}
                                   : PixelRect{thumbAt, 0, g.thumbLength, height - kBorders};
  return {back, forward, thumb};
}

WindowFit FitWindow(ScreenSize viewport, ScreenSize minimumClient, int titleHeight, bool fill) {
  const int vw = std::max(viewport.width, 1);
  const int vh = std::max(viewport.height, 1);
  WindowFit fit;
  if (fill && minimumClient.width > 0 && minimumClient.height > 0) {
    const double up = std::min(static_cast<double>(vw) / minimumClient.width,
                               static_cast<double>(vh) / (minimumClient.height + titleHeight));
    // Enlarges only. A viewport of 1600 by 1000 over content of 800 by 460 with a title of 40
    // gives scale 2 and a window of 800 by 500; otherwise the ordinary fit below applies.
    if (up > 1.0) {
      fit.scale = up;
      fit.width = static_cast<int>(std::floor(vw / up));
      fit.height = static_cast<int>(std::floor(vh / up));
      return fit;
    }
  }
  // Each side takes the larger of viewport and need, then one scale shrinks both. A viewport of
  // 800 by 300 for content of 800 by 560 with a title of 40 gives 800 by 600 at 0.5, with left at
  // 200.
  fit.width = std::max(vw, minimumClient.width);
  fit.height = std::max(vh, minimumClient.height + titleHeight);
  fit.scale =
      std::min({static_cast<double>(vw) / fit.width, static_cast<double>(vh) / fit.height, 1.0});
  fit.left = static_cast<int>(std::floor((vw - fit.width * fit.scale) / 2.0));
  return fit;
}

void WindowStack::raise(int window) {
  // Removing first keeps each window in the vector once, with the front one last.
  remove(window);
  raised_.push_back(window);
}

void WindowStack::remove(int window) {
  for (std::size_t i = 0; i < raised_.size(); ++i) {
    if (raised_[i] == window) raised_.erase(raised_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool WindowStack::isOpen(int window) const {
  for (const int open : raised_) {
    if (open == window) return true;
  }
  return false;
}

std::vector<int> WindowStack::list() const {
  // Counts up through the numbers instead of sorting raised_, whose order says which window is in
  // front: 3, 0, 2 lists as 0, 2, 3. With none open, last stays -1 and the loop does not run.
  int last = -1;
  for (const int window : raised_) last = std::max(last, window);
  std::vector<int> open;
  for (int window = 0; window <= last; ++window) {
    if (isOpen(window)) open.push_back(window);
  }
  return open;
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("/\\");
  // A point that begins the name or follows a slash starts no extension, nor does one in a
  // folder's name: "dir.v2/run" becomes "dir.v2/run.csv".
  const bool hasDot = dot != std::string_view::npos && dot > 0 &&
                      (slash == std::string_view::npos || dot > slash + 1);
  const std::string_view after = hasDot ? name.substr(dot + 1) : std::string_view{};
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const bool same = after.size() == extension.size() &&
                    std::equal(after.begin(), after.end(), extension.begin(),
                               [&](char a, char b) { return lower(a) == lower(b); });
  if (same) return std::string(name);
  // Only up to five letters count as a wrong extension: "notes.backup" keeps its ending and
  // becomes "notes.backup.csv". A bare final point passes too, as no characters fail the test, so
  // "x." becomes "x.csv".
  const bool word = hasDot && after.size() <= 5 &&
                    std::all_of(after.begin(), after.end(),
                                [&](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; });
  const std::string_view stem = word ? name.substr(0, dot) : name;
  return std::string(stem) + "." + std::string(extension);
}

}  // namespace waves::ui
