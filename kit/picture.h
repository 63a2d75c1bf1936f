#pragma once

#include <string>

#include "form.h"
#include "painter.h"
#include "scene.h"

namespace waves::ui {

// The picture a lesson saves: the drawing as the class sees it, at `ratio`
// device pixels a logical one, and below it a white band with the caption
// (the lesson, the frame, the ratios) in one line. Both editions paint it so.
ScreenSize PictureSize(const Scene& scene, double ratio);
void PaintPicture(const Scene& scene, double ratio, const std::string& caption, Painter& painter);

}  // namespace waves::ui
