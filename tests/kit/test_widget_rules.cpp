// The widget rules every platform asks, against worked values.
#include <gtest/gtest.h>

#include <cmath>

#include "color.h"
#include "widget_rules.h"

namespace waves::ui {
namespace {

TEST(Fonts, PointsArePixelsAtNinetySixDotsAnInch) {
  const struct {
    double points;
    int pixels;
  } cases[] = {{8.25, 11}, {14.25, 19}, {15.75, 21}, {12.0, 16}, {9.0, 12}, {0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(FontPixelSize(c.points), c.pixels) << c.points;
}

// A text takes its glyphs from the first family that has them. Latin text
// keeps its designed widths: the designed face's metric twin (what Debian
// has of it) stands before any font of another script's. Every language has
// its glyphs where the package is installed: the fonts it depends on for
// Greek and Arabic (DejaVu) and Chinese (WenQuanYi) are in both lists.
TEST(Fonts, DesignedWidthsFirstEveryScriptAfter) {
  for (const bool serif : {true, false}) {
    const std::span<const std::string_view> families = FontFamilies(serif);
    const auto at = [&](std::string_view name) {
      return std::find(families.begin(), families.end(), name) - families.begin();
    };
    const auto size = static_cast<std::ptrdiff_t>(families.size());
    const std::string_view twin = serif ? "Liberation Serif" : "Liberation Sans";
    const std::string_view greekArabic = serif ? "DejaVu Serif" : "DejaVu Sans";
    EXPECT_LT(at(twin), at(greekArabic)) << serif;
    EXPECT_LT(at(greekArabic), size) << serif;
    EXPECT_LT(at("WenQuanYi Micro Hei"), size) << serif;
  }
}

TEST(Fonts, ACaptionTooWideIsSetSmallerDownToEightPixels) {
  // A caption of seven characters, each as wide as the font's pixel size.
  const auto seven = [](int size) { return 7.0 * size; };
  EXPECT_EQ(FittedCaptionSize(11, 100, seven), 11) << "fits as designed";
  EXPECT_EQ(FittedCaptionSize(11, 80, seven), 10) << "room 74: 77 is too wide, 70 fits";
  EXPECT_EQ(FittedCaptionSize(11, 20, seven), 8) << "never below 8";
  EXPECT_EQ(FittedCaptionSize(11, 5, seven), 11) << "no room at all: left as designed";
  EXPECT_EQ(FittedCaptionSize(7, 20, seven, 5), 5) << "scaled down: never below the smallest given";
}

TEST(Keys, TheBrowsersNamesOfTheNavigationKeys) {
  EXPECT_EQ(NavigationKeyNamed("ArrowLeft"), NavigationKey::Left);
  EXPECT_EQ(NavigationKeyNamed("ArrowDown"), NavigationKey::Down);
  EXPECT_EQ(NavigationKeyNamed("PageUp"), NavigationKey::PageUp);
  EXPECT_EQ(NavigationKeyNamed("End"), NavigationKey::End);
  for (const char* other : {"", "a", "Enter", "arrowleft", "Tab"}) {
    EXPECT_FALSE(NavigationKeyNamed(other).has_value()) << other;
  }
}

// c1's bar: 1 to 200, steps of 1 and 10, at 0.05.
constexpr ScrollRange kMedium1{1, 200, 1, 10, 5};

// A bar lying down sets a number as a slider does: Up and PageUp raise it.
// One standing upright (the amplitude's, -20 at its top) keeps up on the
// screen: Up moves the thumb up.
TEST(ScrollBarModel, KeysRaiseOrLowerTheValueAsTheBarLiesAndStayInRange) {
  const ScrollBarModel bar(kMedium1);
  const ScrollBarModel upright({-20, 20, 1, 2, 5});
  const struct {
    NavigationKey key;
    int lying, standing;
  } cases[] = {{NavigationKey::Right, 6, 6},   {NavigationKey::Left, 4, 4},
               {NavigationKey::Up, 6, 4},      {NavigationKey::Down, 4, 6},
               {NavigationKey::PageUp, 15, 3}, {NavigationKey::PageDown, 1, 7},
               {NavigationKey::Home, 1, -20},  {NavigationKey::End, 200, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(bar.valueAfterKey(c.key, Orientation::Horizontal), c.lying)
        << static_cast<int>(c.key);
    EXPECT_EQ(upright.valueAfterKey(c.key, Orientation::Vertical), c.standing)
        << static_cast<int>(c.key);
  }
  const ScrollBarModel atEnd({1, 200, 1, 10, 200});
  EXPECT_EQ(atEnd.valueAfterKey(NavigationKey::Right, Orientation::Horizontal), 200);
  EXPECT_EQ(atEnd.valueAfterKey(NavigationKey::PageUp, Orientation::Horizontal), 200);
}

TEST(ScrollBarModel, AValueIsAlwaysWithinTheRange) {
  EXPECT_EQ(ScrollBarModel({1, 200, 1, 10, 300}).value(), 200);
  EXPECT_EQ(ScrollBarModel({-20, 20, 1, 2, -99}).value(), -20);
  ScrollBarModel bar(kMedium1);
  EXPECT_FALSE(bar.setValue(5)) << "the same value is no change";
  EXPECT_TRUE(bar.setValue(-7));
  EXPECT_EQ(bar.value(), 1);
  EXPECT_FALSE(bar.setValue(0)) << "held at 1 already";
  EXPECT_TRUE(bar.setValue(1000));
  EXPECT_EQ(bar.value(), 200);
}

TEST(ScrollBarModel, WhereThePartsStand) {
  // c1's bar is 105 x 17 pixels: square arrows of 17, a track of 69; the
  // thumb is never shorter than an arrow.
  const ScrollGeometry g = ScrollBarModel(kMedium1).geometry(105, 17, 0);
  EXPECT_EQ(g.arrow, 17);
  EXPECT_EQ(g.trackStart, 17);
  EXPECT_EQ(g.thumbLength, 17);
  EXPECT_EQ(g.span, 52);
  EXPECT_EQ(g.thumbAt, 18) << "17 + 52 * 4 / 199, rounded";
  // Under a finger the arrows are 24 long.
  const ScrollGeometry finger = ScrollBarModel(kMedium1).geometry(105, 17, 24);
  EXPECT_EQ(finger.arrow, 24);
  EXPECT_EQ(finger.span, 105 - 48 - 2 - 24);
  // A long page makes a long thumb: two thirds of a track of 298.
  const ScrollGeometry page = ScrollBarModel({0, 100, 1, 200, 0}).geometry(334, 17, 0);
  EXPECT_EQ(page.thumbLength, 199);
  EXPECT_EQ(page.span, 99);
}

TEST(ScrollBarModel, APressSteps) {
  const ScrollBarModel bar(kMedium1);
  const ScrollGeometry g = bar.geometry(105, 17, 0);  // thumb from 18 to 35
  const struct {
    double along;
    ScrollPart part;
    int step;
  } cases[] = {{0.0, ScrollPart::BackArrow, -1},    {16.9, ScrollPart::BackArrow, -1},
               {17.5, ScrollPart::BackPage, -10},   {20.0, ScrollPart::Thumb, 0},
               {35.0, ScrollPart::Thumb, 0},        {50.0, ScrollPart::ForwardPage, 10},
               {86.0, ScrollPart::ForwardPage, 10}, {86.5, ScrollPart::ForwardArrow, 1},
               {104.0, ScrollPart::ForwardArrow, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(bar.partAt(g, c.along), c.part) << c.along;
    EXPECT_EQ(bar.stepOf(bar.partAt(g, c.along)), c.step) << c.along;
  }
}

TEST(ScrollBarModel, ADraggedThumbGivesTheValueWhereItIsLetGo) {
  // The amplitude's bar, with a track exactly as long as its range: every
  // pixel is a value, and every value has its pixel.
  const ScrollRange range{-20, 20, 1, 2, 0};
  const int length = 40 + 2 * 17 + 2 + 17;  // span 40 for a thumb of 17
  ScrollBarModel bar(range);
  ASSERT_EQ(bar.geometry(length, 17, 0).span, 40);
  for (int v = -20; v <= 20; ++v) {
    bar.setValue(v);
    const ScrollGeometry g = bar.geometry(length, 17, 0);
    EXPECT_EQ(bar.valueAtThumb(g, g.thumbAt), v);
  }
  const ScrollGeometry g = bar.geometry(length, 17, 0);
  EXPECT_EQ(bar.valueAtThumb(g, -500.0), -20) << "dragged far back";
  EXPECT_EQ(bar.valueAtThumb(g, 9e9), 20) << "dragged far on";
  EXPECT_EQ(bar.valueAtThumb(g, std::nan("")), bar.value()) << "nowhere: unchanged";
}

TEST(FitWindow, TheWholeWindowScaledDownWhereTheViewportIsSmaller) {
  const ScreenSize simulation{1024, 600};
  const struct {
    ScreenSize viewport;
    WindowFit fit;
  } cases[] = {
      {{1366, 768}, {1366, 768, 1.0, 0}},          // room: the window takes the viewport
      {{1024, 624}, {1024, 624, 1.0, 0}},          // just room, title bar included
      {{800, 400}, {1024, 624, 400.0 / 624, 71}},  // shown at 0.64, centred across
      {{390, 844}, {1024, 844, 390.0 / 1024, 0}},  // a phone held upright
      {{0, 0}, {1024, 624, 1.0 / 1024, 0}},        // no viewport yet: nothing divides by 0
  };
  for (const auto& c : cases) {
    const WindowFit fit = FitWindow(c.viewport, simulation, 24);
    EXPECT_EQ(fit.width, c.fit.width) << c.viewport.width;
    EXPECT_EQ(fit.height, c.fit.height) << c.viewport.width;
    EXPECT_DOUBLE_EQ(fit.scale, c.fit.scale) << c.viewport.width;
    EXPECT_EQ(fit.left, c.fit.left) << c.viewport.width;
  }
}

// The projector view fills a larger viewport, scaled up uniformly; a smaller
// one is fitted as without it.
TEST(FitWindow, FillScalesUpToTheViewport) {
  const ScreenSize simulation{1024, 600};
  const struct {
    ScreenSize viewport;
    WindowFit fit;
  } cases[] = {
      {{1920, 1080}, {1109, 624, 1080.0 / 624, 0}},  // bounded by the height
      {{2048, 2000}, {1024, 1000, 2.0, 0}},          // bounded by the width
      {{1024, 624}, {1024, 624, 1.0, 0}},            // just fits: as designed
      {{800, 400}, {1024, 624, 400.0 / 624, 71}},    // too small: scaled down as ever
  };
  for (const auto& c : cases) {
    const WindowFit fit = FitWindow(c.viewport, simulation, 24, true);
    EXPECT_EQ(fit.width, c.fit.width) << c.viewport.width;
    EXPECT_EQ(fit.height, c.fit.height) << c.viewport.width;
    EXPECT_DOUBLE_EQ(fit.scale, c.fit.scale) << c.viewport.width;
    EXPECT_EQ(fit.left, c.fit.left) << c.viewport.width;
  }
}

// Colours darkened for a projector: each at 4.5 : 1 against white at least,
// its hue kept, and no darker than it needs to be.
TEST(ReadableOn, DarkensJustEnoughKeepingTheHue) {
  const Rgb white{255, 255, 255};
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({0, 255, 0}, white), 1.37, 0.01) << "the junction's green";
  const Rgb kept{0, 0, 0};
  EXPECT_EQ(ReadableOn(kept, white, 4.5), kept) << "black already stands out";
  for (const Rgb c : {Rgb{0, 255, 0}, Rgb{255, 0, 255}, Rgb{255, 0, 0}, Rgb{140, 140, 140}}) {
    const Rgb d = ReadableOn(c, white, 4.5);
    EXPECT_GE(ContrastRatio(d, white), 4.5) << c.r << "," << c.g << "," << c.b;
    EXPECT_LT(ContrastRatio({d.r + 3 * (c.r > 0), d.g + 3 * (c.g > 0), d.b + 3 * (c.b > 0)}, white),
              4.5)
        << "no darker than it needs";
    EXPECT_EQ(d.r == 0, c.r == 0);
    EXPECT_EQ(d.g == 0, c.g == 0);
    EXPECT_EQ(d.b == 0, c.b == 0);
  }
}

TEST(WindowStack, TheLastRaisedIsInFrontAndTheListKeepsTheirOrder) {
  WindowStack stack;
  EXPECT_EQ(stack.front(), -1);
  stack.raise(0);
  stack.raise(1);
  EXPECT_EQ(stack.front(), 1);
  EXPECT_EQ(stack.list(), (std::vector<int>{0, 1}));
  stack.raise(0);
  EXPECT_EQ(stack.front(), 0) << "brought forward";
  EXPECT_EQ(stack.list(), (std::vector<int>{0, 1})) << "the list does not reorder";
  stack.raise(2);
  stack.remove(2);
  EXPECT_EQ(stack.front(), 0) << "closing the front one shows the one behind it";
  stack.remove(7);
  stack.remove(0);
  EXPECT_EQ(stack.front(), 1);
  EXPECT_FALSE(stack.isOpen(0));
  stack.remove(1);
  EXPECT_EQ(stack.front(), -1);
  EXPECT_TRUE(stack.list().empty());
}

// A name typed into a save dialog is saved with the file's extension: added
// where it has none, put right where a word stands in its place, kept where
// it is right in any case; a point among figures belongs to the name.
TEST(WithExtension, AddsOrMendsTheExtension) {
  const struct {
    const char* typed;
    const char* extension;
    const char* saved;
  } cases[] = {
      {"lesson1", "png", "lesson1.png"},
      {"x.csvv", "csv", "x.csv"},
      {"notes.txt", "csv", "notes.csv"},
      {"report.CSV", "csv", "report.CSV"},
      {"lesson1.", "png", "lesson1.png"},
      {"waves-c1-0.05-c2-0.30-fixed", "csv", "waves-c1-0.05-c2-0.30-fixed.csv"},
      {"/home/anna/.config/run", "csv", "/home/anna/.config/run.csv"},
      {"/home/anna/.hidden", "csv", "/home/anna/.hidden.csv"},
      {"/home/anna/run.png", "csv", "/home/anna/run.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithExtension(c.typed, c.extension), c.saved) << c.typed;
}

// The simulation window's own controls where the design puts them: a tall
// option at the top right with the predictions' box beside it; c1's bar
// level with the tops of STOP, START and FREE END; the amplitude's upright
// bar a little below the tops of NO INITIAL DISPLACEMENT and END.
TEST(ReadingOrder, LinesFromTheTopEachReadFromTheLanguagesSide) {
  enum { kFixed, kPredictions, kC1, kStop, kStart, kFree, kC2, kAmplitude, kNoInitial, kEnd };
  const std::vector<PlacedControl> designed = {
      {Control(kEnd), {8160, 1200, 1575, 495}},  {Control(kFree), {5280, 600, 3015, 495}},
      {Control(kC2), {0, 840, 1575, 255}},       {Control(kFixed), {5280, 0, 3615, 615}},
      {Control(kStart), {4080, 600, 1095, 375}}, {Control(kAmplitude), {120, 1320, 255, 1575}},
      {Control(kC1), {0, 480, 1575, 255}},       {Control(kNoInitial), {5760, 1200, 1935, 495}},
      {Control(kStop), {2880, 600, 615, 615}},   {Control(kPredictions), {960, 120, 4215, 375}}};
  const auto indices = [](const std::vector<Control>& order) {
    std::vector<int> out;
    for (const Control c : order) out.push_back(c.index());
    return out;
  };
  EXPECT_EQ(indices(ReadingOrder(designed, false)),
            (std::vector<int>{kPredictions, kFixed, kC1, kStop, kStart, kFree, kC2, kAmplitude,
                              kNoInitial, kEnd}));
  EXPECT_EQ(indices(ReadingOrder(designed, true)),
            (std::vector<int>{kFixed, kPredictions, kFree, kStart, kStop, kC1, kC2, kEnd,
                              kNoInitial, kAmplitude}));
  // Two places that start at the same side of a line: the upper first.
  const std::vector<PlacedControl> stacked = {{Control(1), {0, 300, 100, 600}},
                                              {Control(0), {0, 0, 100, 700}}};
  EXPECT_EQ(indices(ReadingOrder(stacked, false)), (std::vector<int>{0, 1}));
  EXPECT_TRUE(ReadingOrder({}, false).empty());
}

// FRAME BACK disabled with the focus on it: back to CONTINUE, which the
// student pressed to get there; with nothing before, on to the next.
TEST(FocusHeir, TheNearestBeforeElseTheNearestAfter) {
  const auto heir = [](std::vector<int> canTake, std::size_t from) {
    return FocusHeir(canTake.size(), from, [&](std::size_t i) { return canTake[i] != 0; });
  };
  EXPECT_EQ(heir({1, 0, 1, 1}, 2), 0u);
  EXPECT_EQ(heir({1, 1, 0}, 2), 1u);
  EXPECT_EQ(heir({0, 0, 1}, 0), 2u);
  EXPECT_EQ(heir({0, 0, 0}, 1), std::nullopt);
  EXPECT_EQ(heir({}, 0), std::nullopt);
  EXPECT_EQ(heir({1}, 5), 0u) << "a place beyond the order: the last that can";
}

}  // namespace
}  // namespace waves::ui
