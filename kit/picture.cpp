#include "picture.h"

#include <cmath>

namespace waves::ui {
namespace {

// The caption's band and text, in logical pixels: a line of the window's
// usual text size with room above and below, a little in from the left.
constexpr int kCaptionBand = 24;
constexpr int kCaptionSize = 13;
constexpr int kCaptionLeft = 6;

}  // namespace

ScreenSize PictureSize(const Scene& scene, double ratio) {
  return {static_cast<int>(std::lround(scene.width() * ratio)),
          static_cast<int>(std::lround((scene.height() + kCaptionBand) * ratio))};
}

void PaintPicture(const Scene& scene, double ratio, const std::string& caption, Painter& painter) {
  Scene copy = scene;
  copy.setRepaintHandler(nullptr);
  copy.resize(scene.width(), scene.height(), ratio);
  copy.paint(painter, copy.bounds());
  painter.setClip({});
  painter.setScale(ratio);
  painter.fillRect({0, scene.height(), scene.width(), kCaptionBand}, {255, 255, 255});
  painter.text({static_cast<double>(kCaptionLeft), scene.height() + kCaptionBand / 2.0}, caption,
               kCaptionSize, {0, 0, 0}, TextAlign::Left);
}

}  // namespace waves::ui
