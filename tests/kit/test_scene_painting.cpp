// The scene's painting as a platform receives it: the primitives a paint
// hands the painter, against worked lists, with no toolkit.
#include <gtest/gtest.h>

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
    bars = scene.addShapeGroup(ShapeKind::Bar, 2, 15, 30 * 15);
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

}  // namespace
}  // namespace waves::ui
