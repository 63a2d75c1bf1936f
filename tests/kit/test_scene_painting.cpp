// The scene's painting as a platform receives it: the primitives a paint
// hands the painter, against worked lists, with no toolkit.
#include <gtest/gtest.h>

#include <algorithm>

#include "recording_painter.h"
#include "scene.h"

namespace waves::ui {
namespace {

using testing::RecordingPainter;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

// 100 x 50 logical pixels, one user unit a pixel, y downwards; one bar a
// pixel wide and 30 high at x = 10, y = 5; a dotted guide at x = 20 from
// top to bottom; a solid line across at y = 40.
struct Fixture {
  explicit Fixture(double ratio) : scene(kWhite, kBlack) {
    scene.resize(100, 50, ratio);
    scene.setUserCoordinates(0.0F, 0.0F, 100.0F, 50.0F);
    bars = scene.addShapeGroup(2, 15, 30 * 15);
    scene.setShapeLeft(bars, 0, 10.0F);
    scene.setShapeTop(bars, 0, 5.0F);
    scene.setShapeBorderColor(bars, 0, kRed);
    scene.setShapeVisible(bars, 1, false);
    scene.setLineStyle(LineStyle::Dotted);
    scene.drawLine(20.0F, 0.0F, 20.0F, 50.0F, kMagenta);
    scene.setLineStyle(LineStyle::Solid);
    scene.drawLine(0.0F, 40.0F, 100.0F, 40.0F, kBlack);
  }
  std::vector<std::string> paint(const PixelRect& area) {
    RecordingPainter painter;
    scene.paint(painter, area);
    return painter.all();
  }
  Scene scene;
  int bars = -1;
};

TEST(ScenePainting, AWholePaintInTheOrderTheLayersStand) {
  Fixture f(1.0);
  const std::vector<std::string> expected = {
      "clip 0,0 100x50",
      "fill 0,0 100x50 #255.255.255",                // the background
      "line 20.5,0 20.5,50 w1 #255.0.255 dash 1/2",  // the guide, a dot and a gap of two
      "line 0,40 100,40 w1 #0.0.0",                  // the solid line
      "fill 10,5 1x30 #255.0.0",                     // the bar above them, all outline
  };
  EXPECT_EQ(f.paint(f.scene.bounds()), expected);
}

// For a projector: the bar and every line three device pixels wide (the bar
// still over its guide's column), each colour darkened to 4.5 : 1 on white.
TEST(ScenePainting, TheProjectorViewWidensAndDarkens) {
  Fixture f(1.0);
  f.scene.setProjectorView(true);
  const std::vector<std::string> expected = {
      "clip 0,0 100x50",
      "fill 0,0 100x50 #255.255.255",
      "line 21.5,0 21.5,50 w3 #209.0.209 dash 3/6",
      "line 0,40 100,40 w3 #0.0.0",
      "fill 10,5 3x30 #238.0.0",
  };
  EXPECT_EQ(f.paint(f.scene.bounds()), expected);
  f.scene.setProjectorView(false);
  EXPECT_EQ(f.paint(f.scene.bounds()).back(), "fill 10,5 1x30 #255.0.0") << "and back";
}

TEST(ScenePainting, DevicePixelsAtTwiceTheScale) {
  Fixture f(2.0);
  const std::vector<std::string> expected = {
      "clip 0,0 200x100",
      "fill 0,0 200x100 #255.255.255",
      "line 41,0 41,100 w2 #255.0.255 dash 2/4",
      "line 0,80 200,80 w2 #0.0.0",
      "fill 20,10 2x60 #255.0.0",
  };
  EXPECT_EQ(f.paint(f.scene.bounds()), expected);
}

TEST(ScenePainting, AMovedBarRepaintsWhereItWasAndWhereItIsOnly) {
  Fixture f(1.0);
  f.scene.markPainted();
  EXPECT_TRUE(f.scene.dirty().empty());
  f.scene.setShapeLeft(f.bars, 0, 60.0F);
  const PixelRect dirty = f.scene.dirty();
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.right(), 60);
  EXPECT_EQ(dirty.top, 5);
  EXPECT_EQ(dirty.bottom(), 34);
  // An area right of the guide: its own background, the line across, the
  // bar; nothing of the guide.
  const std::vector<std::string> expected = {
      "clip 50,0 20x50",
      "fill 50,0 20x50 #255.255.255",
      "line 0,40 100,40 w1 #0.0.0",
      "fill 60,5 1x30 #255.0.0",
  };
  EXPECT_EQ(f.paint({50, 0, 20, 50}), expected);
}

TEST(ScenePainting, NothingOutsideTheSurface) {
  Fixture f(1.0);
  EXPECT_TRUE(f.paint({200, 0, 10, 10}).empty());
  f.scene.setShapeLeft(f.bars, 0, 1e30F);  // far off: the old place is repainted, nothing drawn
  const std::vector<std::string> calls = f.paint(f.scene.bounds());
  for (const std::string& call : calls) EXPECT_EQ(call.find("#255.0.0"), std::string::npos) << call;
}

// The plot in its own panel: repainted where it stands, painted there only,
// its level dashed and labelled above the line, its cursor solid, a curve
// in the plot's units (x from 0 to 10 across the panel's 40 columns).
TEST(ScenePainting, APlotInItsPanel) {
  Fixture f(1.0);
  f.scene.markPainted();
  PlotView plot;
  plot.place = {50, 10, 41, 21};
  plot.xMin = 0.0F;
  plot.xMax = 10.0F;
  plot.curves = {{kRed, {{0.0F, 0.0F}, {5.0F, 1.0F}, {10.0F, 2.0F}}, 2}};
  plot.levels = {{0.5F, kBlack, "A0", false}};
  plot.cursor = 2.5F;
  plot.texts = {{"0", 0.0F, -0.8F, kBlack, TextAlign::Left}};
  f.scene.showPlot(plot);
  EXPECT_EQ(f.scene.dirty(), (PixelRect{48, 8, 45, 25}));
  const std::vector<std::string> calls = f.paint({50, 10, 41, 21});
  const std::vector<std::string> expected = {
      "clip 50,10 41x21",
      "fill 50,10 41x21 #255.255.255",  // the background where the plot stands
      "line 0,40 100,40 w1 #0.0.0",     // the lines beneath, cut by the clip
      "clip 50,10 41x21",
      "scale 1",
      "fill 50,10 41x21 #255.255.255",  // the panel, its frame and its zero line
      "polyline 5 w1 #190.190.190",
      "polyline 2 w1 #140.140.140",
      "line 50,15.5 91,15.5 w1 #0.0.0 dash 5/3",  // the level, halfway up the upper half
      "text 85,8.5 A0 12 #0.0.0",
      "line 60.5,10 60.5,31 w1 #90.90.90",  // the cursor at x = 2.5
      "polyline 3 w2 #255.0.0 smooth",      // the curve, cut at the top edge
      "text 55,28 0 12 #0.0.0",             // kept 5 pixels inside
      "scale 1",
      "clip 50,10 41x21",
  };
  EXPECT_EQ(calls, expected);
  f.scene.markPainted();
  f.scene.hidePlot();
  EXPECT_EQ(f.scene.dirty(), (PixelRect{48, 8, 45, 25}));
  EXPECT_EQ(f.scene.plot(), nullptr);
}

// A running plot grows a point a frame: only the columns it grew over are
// painted again, with the few points there; the same plot again, nothing.
TEST(ScenePainting, AGrowingPlotRepaintsWhereItGrew) {
  Fixture f(1.0);
  PlotView plot;
  plot.place = {0, 0, 100, 50};
  plot.xMax = 100.0F;
  plot.curves.resize(1);
  for (int x = 0; x <= 60; ++x) plot.curves[0].points.push_back({float(x), 0.5F});
  f.scene.showPlot(plot);
  f.scene.markPainted();
  f.scene.showPlot(plot);
  EXPECT_TRUE(f.scene.dirty().empty());
  plot.curves[0].points.push_back({61.0F, 0.6F});
  f.scene.showPlot(plot);
  const PixelRect grew = f.scene.dirty();
  EXPECT_LE(grew.left, 60);
  EXPECT_GE(grew.right(), 61);
  EXPECT_LE(grew.width, 16);
  EXPECT_EQ(grew.height, 50);
  bool curve = false;
  for (const std::string& call : f.paint(grew)) {
    if (call.starts_with("polyline") && call.find("smooth") != std::string::npos) {
      curve = true;
      EXPECT_LE(std::stoi(call.substr(9)), 20) << call;  // not all 62 points
    }
  }
  EXPECT_TRUE(curve);
  // Another span (a new frame range): the whole panel again.
  f.scene.markPainted();
  plot.xMax = 200.0F;
  f.scene.showPlot(plot);
  EXPECT_EQ(Intersected(f.scene.dirty(), plot.place), plot.place);
}

// What changed, as rectangles apart to paint one by one: a moved bar and a
// grown plot apart; what meets merges; many become their union.
TEST(ScenePainting, ChangesApartArePaintedApart) {
  Fixture f(1.0);
  PlotView plot;
  plot.place = {60, 40, 40, 10};
  plot.xMax = 10.0F;
  plot.curves = {{kRed, {{0.0F, 0.0F}}, 2}};
  f.scene.showPlot(plot);
  f.scene.markPainted();
  f.scene.setShapeLeft(f.bars, 0, 12.0F);  // the bar's band: columns 10-12, rows 5-34
  plot.curves[0].points.push_back({1.0F, 0.0F});
  f.scene.showPlot(plot);  // the plot's first columns, rows 40-49
  ASSERT_EQ(f.scene.dirtyAreas().size(), 2U);
  EXPECT_EQ(f.scene.dirtyAreas()[0], (PixelRect{10, 5, 3, 30}));
  EXPECT_EQ(f.scene.dirtyAreas()[1].top, 40);
  EXPECT_EQ(f.scene.dirtyAreas()[1].height, 10);
  f.scene.setShapeLeft(f.bars, 0, 30.0F);  // the band now reaches column 30: still apart
  EXPECT_EQ(f.scene.dirtyAreas().size(), 2U);
  f.scene.drawLine(0.0F, 30.0F, 99.0F, 45.0F, kBlack);  // across both: one area
  EXPECT_EQ(f.scene.dirtyAreas().size(), 1U);
  f.scene.markPainted();
  for (int i = 0; i < 6; ++i) f.scene.drawLine(i * 15.0F, 2.0F, i * 15.0F + 1.0F, 2.0F, kBlack);
  ASSERT_LE(f.scene.dirtyAreas().size(), 4U);  // a few, not six
  for (int i = 0; i < 6; ++i) {                // and each line painted again
    const PixelRect spot{i * 15, 2, 1, 1};
    EXPECT_TRUE(std::any_of(f.scene.dirtyAreas().begin(), f.scene.dirtyAreas().end(),
                            [&](const PixelRect& r) { return Intersected(r, spot) == spot; }))
        << i;
  }
}

// Room for a graph's panel among what a window has placed.
TEST(LargestFreeRect, TakesTheLargestPanelOfAGraphsShape) {
  const PixelRect window{0, 0, 1000, 300};
  struct Case {
    const char* what;
    std::vector<PixelRect> taken;
    PixelRect expected;
  };
  const Case cases[] = {
      {"an empty window: the whole of it", {}, {0, 0, 1000, 300}},
      {"beside a block below a strip",
       {{0, 0, 1000, 100}, {0, 100, 600, 200}},
       {600, 100, 400, 200}},
      // A flat strip above (1000 x 80 holds 400 x 80) loses to the taller space beside.
      {"the taller space, not the flat strip", {{0, 80, 700, 220}}, {700, 0, 300, 200}},
      {"nothing free", {{-10, -10, 2000, 2000}}, {}},
      {"too narrow for its least width", {{0, 0, 850, 300}}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargestFreeRect(window, c.taken, 200, 80), c.expected) << c.what;
  }
}

// Whatever stands on the window, the panel meets none of it and stays inside.
TEST(LargestFreeRect, NeverOverWhatIsTaken) {
  unsigned seed = 12345;
  const auto next = [&seed](int below) {
    seed = seed * 1103515245U + 12345U;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(below));
  };
  const PixelRect window{4, 4, 1360, 760};
  int found = 0;
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<PixelRect> taken;
    for (int i = 0; i < 1 + next(20); ++i) {
      taken.push_back({next(1400) - 20, next(800) - 20, 10 + next(400), 10 + next(300)});
    }
    const PixelRect r = LargestFreeRect(window, taken, 200, 80);
    if (r.empty()) continue;
    ++found;
    EXPECT_EQ(Intersected(r, window), r);
    EXPECT_GE(r.width, 200);
    EXPECT_GE(r.height, 80);
    for (const PixelRect& t : taken) EXPECT_FALSE(Intersects(r, t));
  }
  EXPECT_GT(found, 50);  // the trials found room often enough to mean something
}

// What a small screen shows of the surface starts at its content: a shape
// the program placed (one never moved stands at its corner, as designed,
// and is no content), the graph's band, the plot.
TEST(SceneContent, StartsAtWhatTheProgramPlaced) {
  Fixture f(1.0);
  EXPECT_EQ(f.scene.contentTop(), 5);
  const int unplaced = f.scene.addShapeGroup(3, 15, 15);
  EXPECT_TRUE(f.scene.shapeVisible(unplaced, 0));
  EXPECT_EQ(f.scene.contentTop(), 5);
  f.scene.setShapeTop(unplaced, 1, 2.0F);
  EXPECT_EQ(f.scene.contentTop(), 2);
  f.scene.setShapeVisible(unplaced, 1, false);
  f.scene.setShapeVisible(f.bars, 0, false);
  EXPECT_EQ(f.scene.contentTop(), 50) << "nothing: the surface's height";
  PlotView plot;
  plot.place = {4, 3, 60, 20};
  f.scene.showPlot(plot);
  EXPECT_EQ(f.scene.contentTop(), 3);
  f.scene.hidePlot();
  f.scene.keepRoom({4, 7, 60, 20});
  EXPECT_EQ(f.scene.contentTop(), 7) << "room kept for it, shown or not";
}

// The graph's texts keep their size where a row of them fits and are set
// smaller where the surface is too narrow for it, never below 7 pixels;
// with no way to measure a text, as designed.
TEST(SceneContent, TheGraphsTextsFitTheirRows) {
  Scene scene(kWhite, kBlack);
  scene.setUserCoordinates(0.0F, 0.0F, 100.0F, 100.0F);
  GraphView graph;
  graph.barTop = 0.0F;
  graph.barHeightTwips = 15;
  // A row of two: 40 characters from the left, 20 to the right end.
  graph.texts = {{std::string(40, 'a'), 0.0F, 0.9F, kBlack, TextAlign::Left},
                 {std::string(20, 'b'), 100.0F, 0.9F, kBlack, TextAlign::Right},
                 {std::string(50, 'c'), 0.0F, -0.9F, kBlack, TextAlign::Left}};
  scene.showGraph(graph);
  const auto halfEm = [](const std::string& s, int px) { return s.size() * px / 2.0; };
  const struct { int width, size; } cases[] = {{1000, 12}, {400, 12}, {300, 9}, {200, 7}, {50, 7}};
  for (const auto& c : cases) {
    scene.resize(c.width, 100, 1.0);
    scene.setTextWidth(nullptr);
    EXPECT_EQ(scene.graphTextSize(), 12) << c.width;
    scene.setTextWidth(halfEm);
    EXPECT_EQ(scene.graphTextSize(), c.size) << c.width;
  }
  // Other texts at the same width: worked out again.
  scene.resize(300, 100, 1.0);
  ASSERT_EQ(scene.graphTextSize(), 9);
  graph.texts = {{std::string(10, 'a'), 0.0F, 0.9F, kBlack, TextAlign::Left}};
  scene.showGraph(graph);
  EXPECT_EQ(scene.graphTextSize(), 12);
}

}  // namespace
}  // namespace waves::ui
