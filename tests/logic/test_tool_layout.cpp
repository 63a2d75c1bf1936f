// Where the tools stand, for any width of window: in one row beside the
// window's own controls, in rows beside them with the stepping buttons
// together on top, or below them on a narrow window; never over each other,
// over the window's controls or out of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tool_layout.h"

namespace waves::ui {
namespace {

bool Overlap(const TwipsRect& a, const TwipsRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The last of ToolPlaces::all(): the probe's scroll bar and read-out, where,
// speak, sound and the events' read-out.
constexpr std::size_t kAmongGuides = 9;

TEST(ToolLayout, RowsForEveryWidth) {
  const struct {
    int pixels;  // the window's client width
    int rows;    // rows of buttons
    bool besideWindowControls;
  } cases[] = {
      {2000, 1, true},  // a projector's full HD window: one row
      {1975, 1, true},  // just wide enough for one row
      {1974, 2, true},  // a pixel less: the stepping buttons' row, the rest packed
      {1366, 3, true},  {1024, 4, true},
      {1022, 2, false},  // too narrow beside the controls: below them, the full width
      {640, 3, false},  {390, 4, false},
  };
  for (const auto& c : cases) {
    const int width = TwipsOfPixels(c.pixels);
    const ToolPlaces p = LayOutTools(width);
    std::set<int> tops;
    for (const TwipsRect& b : p.buttons) tops.insert(b.top);
    EXPECT_EQ(static_cast<int>(tops.size()), c.rows) << c.pixels;
    // The stepping buttons side by side in the first row, PAUSE first.
    EXPECT_EQ(p[ToolButton::Pause].top, p[ToolButton::Back].top) << c.pixels;
    EXPECT_EQ(p[ToolButton::Back].top, p[ToolButton::Forward].top) << c.pixels;
    EXPECT_LT(p[ToolButton::Pause].left, p[ToolButton::Back].left) << c.pixels;
    const std::vector<TwipsRect> all = p.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const TwipsRect& r = all[i];
      EXPECT_GE(r.left, 0) << c.pixels << " #" << i;
      EXPECT_GT(r.width, 0) << c.pixels << " #" << i;
      if (i < static_cast<std::size_t>(kToolButtons)) {
        EXPECT_LE(r.left + r.width, width) << c.pixels << " #" << i;
        // Clear of the window's own controls: beside them or below them.
        EXPECT_FALSE(Overlap(r, kWindowControls)) << c.pixels << " #" << i;
        EXPECT_EQ(r.top < kWindowControls.height, c.besideWindowControls) << c.pixels;
      }
      // The probe's scroll bar and read-out, the buttons that tell the wave
      // and the events' read-out stand among the guides, apart from the rows
      // where the rows stand beside the window's controls (a narrow window's
      // rows come close below them), and never over each other.
      const bool amongGuides = i >= all.size() - kAmongGuides;
      for (std::size_t j = 0; j < i; ++j) {
        const bool both = amongGuides && j >= all.size() - kAmongGuides;
        if (amongGuides && !both && !c.besideWindowControls) continue;
        EXPECT_FALSE(Overlap(r, all[j])) << c.pixels << " #" << i << " over #" << j;
      }
    }
    // The read-outs below the last row of buttons.
    const int lowest = *std::max_element(tops.begin(), tops.end());
    EXPECT_GT(p.frame.top, lowest) << c.pixels;
    EXPECT_EQ(p.measured.top, p.frame.top) << c.pixels;
    EXPECT_GT(p.linkShown.top, p.frame.top) << c.pixels;
  }
}

// The rows are right-aligned: the last button of the first row ends at the
// window's right edge wherever the window is wider than a row.
TEST(ToolLayout, RightAligned) {
  for (const int pixels : {2000, 1366, 1024, 800}) {
    const int width = TwipsOfPixels(pixels);
    const ToolPlaces p = LayOutTools(width);
    int right = 0;
    for (const TwipsRect& b : p.buttons) {
      if (b.top == p[ToolButton::Pause].top) right = std::max(right, b.left + b.width);
    }
    EXPECT_GE(right, width - 120) << pixels;
    EXPECT_LE(right, width) << pixels;
  }
}

}  // namespace
}  // namespace waves::ui
