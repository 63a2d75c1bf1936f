// The rules of a pointer held on a control a platform draws itself, on a
// clock the test holds: the repeat's delay and rate, the click of letting go
// after repeats, the track that stops under the pointer, the thumb that sets
// its value once when let go, and the options' arrow keys in reading order.
#include <gtest/gtest.h>

#include <cmath>

#include "compact_layout.h"
#include "pointer_gestures.h"

namespace waves::ui {
namespace {

TEST(HoldRepeat, RepeatsAfterTheDelayAtTheRateUntilLetGo) {
  HoldRepeat hold;
  ASSERT_TRUE(hold.press(4, 1, 1000.0));
  EXPECT_FALSE(hold.press(5, 2, 1001.0)) << "one hold at a time";
  EXPECT_FALSE(hold.due(1000.0 + kRepeatDelayMs - 1));
  int fired = 0;
  for (double now = 1000.0; now <= 1000.0 + kRepeatDelayMs + 10 * kRepeatIntervalMs; now += 1.0) {
    fired += hold.due(now) ? 1 : 0;
  }
  EXPECT_EQ(fired, 11);  // once at the delay, then every interval
  EXPECT_FALSE(hold.release(4, 2)) << "another pointer does not let go of it";
  EXPECT_TRUE(hold.held());
  EXPECT_TRUE(hold.release(4, 1)) << "it had repeated: the click of letting go is swallowed";
  EXPECT_FALSE(hold.held());
  EXPECT_FALSE(hold.due(1e9));
  // A press let go before the delay: no repeat, the click counts.
  ASSERT_TRUE(hold.press(4, 1, 0.0));
  EXPECT_FALSE(hold.release(4, 1));
}

struct Bar {
  ScrollBarModel model{{0, 100, 1, 10, 50}};
  // 200 pixels long, 20 across: arrows of 20.
  ScrollGeometry g() const { return model.geometry(200, 20, 0); }
};

TEST(ScrollGesture, TrackStepsTowardsThePointerAndStopsUnderIt) {
  Bar bar;
  ScrollGesture gesture;
  const double nearEnd = 140.0;  // on the track, past the thumb (92 to 106)
  auto step = gesture.press(7, 1, nearEnd, bar.model, bar.g(), 0.0);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->value, 60);  // a page at once
  bar.model.setValue(step->value);
  EXPECT_FALSE(gesture.press(8, 2, 10.0, bar.model, bar.g(), 1.0)) << "one gesture at a time";
  int steps = 0;
  for (double now = 0.0; now < 5000.0; now += 10.0) {
    if (const auto s = gesture.repeat(now, bar.model, bar.g())) {
      bar.model.setValue(s->value);
      ++steps;
    }
  }
  EXPECT_EQ(bar.model.value(), 80);  // the thumb reached the pointer and stopped there
  EXPECT_EQ(steps, 2);
  const auto end = gesture.release(7, 1, nearEnd, true, bar.model, bar.g());
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->value) << "only a dragged thumb sets a value when let go";
  EXPECT_FALSE(gesture.active());
}

TEST(ScrollGesture, ThumbSetsItsValueOnceWhenLetGoOverTheBar) {
  for (const bool counts : {true, false}) {
    Bar bar;
    ScrollGesture gesture;
    const ScrollGeometry g = bar.g();
    const double grab = g.thumbAt + 2.0;
    EXPECT_FALSE(gesture.press(3, 9, grab, bar.model, g, 0.0)) << "the thumb does not step";
    const auto drag = gesture.move(3, 9, grab + 40.0, bar.model, g);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->thumbAt, g.thumbAt + 40);
    EXPECT_GT(drag->value, 50);
    EXPECT_EQ(bar.model.value(), 50) << "the value waits for the letting go";
    EXPECT_FALSE(gesture.move(3, 8, grab, bar.model, g)) << "another pointer";
    // Dragged far past the end, the thumb stays on the track.
    EXPECT_EQ(gesture.move(3, 9, 1e6, bar.model, g)->thumbAt, g.trackStart + g.span);
    const auto end = gesture.release(3, 9, grab + 40.0, counts, bar.model, g);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->value.has_value(), counts);
    if (counts) {
      EXPECT_EQ(*end->value, drag->value);
    }
  }
}

TEST(NextOption, ArrowsFollowReadingOrderAndStayAtTheEnds) {
  // Two options one above the other, a third beside the second.
  const std::vector<PixelRect> places = {{10, 10, 80, 20}, {10, 40, 80, 20}, {100, 40, 80, 20}};
  const struct {
    std::size_t from;
    NavigationKey key;
    std::optional<std::size_t> to;
  } cases[] = {
      {0, NavigationKey::Down, 1},  {0, NavigationKey::Right, 1},     {1, NavigationKey::Down, 2},
      {2, NavigationKey::Up, 1},    {1, NavigationKey::Left, 0},      {0, NavigationKey::Up, {}},
      {2, NavigationKey::Down, {}}, {1, NavigationKey::PageDown, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextOption(places, c.from, c.key), c.to) << c.from << " " << static_cast<int>(c.key);
  }
}

// Text measured as a fixed width a character: half the size.
double HalfEm(const std::string& s, int px) { return static_cast<double>(s.size()) * px / 2.0; }

// The drawing pinned at the top (at the left held sideways) and as large as
// the room allows: never more than 1.5 times designed, its surface never
// narrower than 480 pixels, upright no more than 45 % of the height; the
// rows in a panel of their own below it (beside it).
TEST(LayOutCompact, DrawingFirstThenRowsSizedForTheirTexts) {
  const std::vector<std::vector<CompactControl>> rows = {
      {{0, ControlKind::Button, "START"}, {1, ControlKind::Button, "STOP"}},
      {{2, ControlKind::ScrollBar, ""}, {3, ControlKind::Label, "c1 = 0.05"}},
      {{4, ControlKind::Label, std::string(60, 'x') + " " + std::string(60, 'y')}},
      {{5, ControlKind::TextBox, "a very long line of predictions that does not fit"}},
  };
  const struct {
    ScreenSize room;
    bool finger;
    bool sideways;
    double scale;  // the drawing's CSS pixels a pixel of its surface
  } cases[] = {{{390, 800}, true, false, 390.0 / 480},
               {{844, 360}, true, true, 506.0 / 480},
               {{700, 500}, false, true, 420.0 / 480},
               {{1080, 786}, true, true, 648.0 / 480},
               {{1366, 1000}, true, true, 1.5}};
  for (const auto& c : cases) {
    const CompactLayout l = LayOutCompact(c.room, {1024, 600}, 320, c.finger, false, rows, HalfEm);
    const int target = c.finger ? 44 : 32;
    EXPECT_EQ(l.textSize, c.finger ? 16 : 14);
    EXPECT_NEAR(l.drawingScale, c.scale, 0.005) << c.room.width;
    EXPECT_EQ(l.drawing.left, 0);
    EXPECT_EQ(l.drawing.top, 0);
    EXPECT_NEAR(l.drawing.height, 320 * l.drawingScale, 1.0);
    EXPECT_DOUBLE_EQ(l.sceneWidth * l.drawingScale, l.drawing.width);
    EXPECT_GE(l.sceneWidth, 480);
    EXPECT_LE(l.drawing.height, c.sideways ? c.room.height : c.room.height * 45 / 100);
    EXPECT_EQ(l.drawing.width < c.room.width, c.sideways) << c.room.width;
    // The panel takes the rest of the room, below or beside the drawing.
    if (c.sideways) {
      EXPECT_EQ(l.panel,
                (PixelRect{l.drawing.width, 0, c.room.width - l.drawing.width, c.room.height}));
    } else {
      EXPECT_EQ(l.panel,
                (PixelRect{0, l.drawing.height, c.room.width, c.room.height - l.drawing.height}));
    }
    ASSERT_EQ(l.places.size(), 6u);
    for (const auto& [index, r] : l.places) {
      // Buttons and scroll bars a target high; the long label on lines of its own.
      EXPECT_GE(r.height, index <= 2 ? target : index == 4 ? 2 * l.textSize : 0) << index;
      EXPECT_GE(r.left, 0) << index;
      EXPECT_GE(r.top, 0) << index;
      EXPECT_LE(r.right(), l.panel.width) << index;
    }
    // Side by side in a row, a level scroll bar three shares to a label's two.
    EXPECT_EQ(l.places[0].second.top, l.places[1].second.top);
    EXPECT_GT(l.places[2].second.width, l.places[3].second.width);
    // The text box's line set smaller where it does not fit its box, not below
    // 12; under a finger never below 16 (a tablet zooms into a smaller one).
    ASSERT_EQ(l.textBoxFonts.size(), 1u);
    const int boxWidth = l.places[5].second.width;
    const bool fits = HalfEm(rows[3][0].text, l.textSize) <= boxWidth - 2;
    EXPECT_EQ(l.textBoxFonts[0].second < l.textSize, !fits && !c.finger) << boxWidth;
    EXPECT_GE(l.textBoxFonts[0].second, 12);
  }
  // Without a drawing the rows take the whole room.
  const CompactLayout alone =
      LayOutCompact({390, 800}, {1024, 600}, 0, true, false, rows, HalfEm);
  EXPECT_TRUE(alone.drawing.empty());
  EXPECT_EQ(alone.panel, (PixelRect{0, 0, 390, 800}));
  // Right to left, each row is read from the right: the same places, mirrored
  // in the panel.
  const CompactLayout mirrored = LayOutCompact({390, 800}, {1024, 600}, 0, true, true, rows, HalfEm);
  ASSERT_EQ(mirrored.places.size(), alone.places.size());
  for (std::size_t i = 0; i < alone.places.size(); ++i) {
    const PixelRect& l = alone.places[i].second;
    const PixelRect& r = mirrored.places[i].second;
    EXPECT_EQ(r.left + r.width, 390 - l.left) << i;
    EXPECT_EQ((PixelRect{l.left, r.top, r.width, r.height}), l) << i;
  }
  EXPECT_GT(mirrored.places[0].second.left, mirrored.places[1].second.left);
}

}  // namespace
}  // namespace waves::ui
