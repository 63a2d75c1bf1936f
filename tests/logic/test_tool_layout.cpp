// Where the tools stand, for any width of window: in one row beside the
// window's own controls, in rows beside them with the stepping buttons
// together on top, or below them on a narrow window; never over each other,
// over the window's controls or out of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tool_layout.h"
#include "widget_rules.h"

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
    const ToolPlaces p = LayOutTools(width, false);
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
    // The events end above the bars, which stand at 0.507 of the window's
    // height: of 578 pixels in a window squeezed into a 1024 x 600 screen.
    EXPECT_LE(p.events.top + p.events.height, TwipsOfPixels(578) * 507 / 1000) << c.pixels;
  }
}

// The rows are right-aligned: the last button of the first row ends at the
// window's right edge wherever the window is wider than a row.
TEST(ToolLayout, RightAligned) {
  for (const int pixels : {2000, 1366, 1024, 800}) {
    const int width = TwipsOfPixels(pixels);
    const ToolPlaces p = LayOutTools(width, false);
    int right = 0;
    for (const TwipsRect& b : p.buttons) {
      if (b.top == p[ToolButton::Pause].top) right = std::max(right, b.left + b.width);
    }
    EXPECT_GE(right, width - 120) << pixels;
    EXPECT_LE(right, width) << pixels;
  }
}

// The student's ratios in the theory's box: each label read just before its
// own entry and A1/A0's pair first, in the language's reading order (right
// to left, a label between the two entries would read as A1/A0's).
TEST(ToolLayout, RatioEntriesReadLabelThenEntry) {
  for (const bool rightToLeft : {false, true}) {
    const ToolPlaces p = LayOutTools(TwipsOfPixels(1024), rightToLeft);
    const std::vector<PlacedControl> placed = {{Control(0), p.guessReflectionLabel},
                                               {Control(1), p.guessReflection},
                                               {Control(2), p.guessTransmissionLabel},
                                               {Control(3), p.guessTransmission}};
    std::vector<int> order;
    for (const Control c : ReadingOrder(placed, rightToLeft)) order.push_back(c.index());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})) << rightToLeft;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const TwipsRect& r = placed[i].place;
      EXPECT_GE(r.left, 960) << rightToLeft << " #" << i;
      EXPECT_LE(r.left + r.width, 960 + 4215) << rightToLeft << " #" << i;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, placed[j].place));
    }
  }
}

}  // namespace
}  // namespace waves::ui
