#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "painter.h"

namespace waves::testing {

// A painter that writes down what it is asked to draw, one primitive a line
// of text, so that a test compares a paint with a worked list.
class RecordingPainter final : public ui::Painter {
 public:
  std::vector<std::string> calls;

  void setScale(double scale) override { add() << "scale " << scale; }
  void setClip(const ui::PixelRect& a) override { add() << "clip " << R(a); }
  void fillRect(const ui::PixelRect& r, ui::Rgb c) override {
    add() << "fill " << R(r) << " " << C(c);
  }
  void line(ui::PointF a, ui::PointF b, double width, ui::Rgb c, ui::Dash dash) override {
    auto& out = add();
    out << "line " << a.x << "," << a.y << " " << b.x << "," << b.y << " w" << width << " " << C(c);
    if (dash.on > 0) out << " dash " << dash.on << "/" << dash.off;
  }
  void polyline(const std::vector<ui::PointF>& points, double width, ui::Rgb c,
                bool smooth) override {
    add() << "polyline " << points.size() << " w" << width << " " << C(c)
          << (smooth ? " smooth" : "");
  }
  void text(ui::PointF at, std::string_view text, int size, ui::Rgb c, ui::TextAlign) override {
    add() << "text " << at.x << "," << at.y << " " << text << " " << size << " " << C(c);
  }

 private:
  // The next call's line; written into `calls` when the next one starts.
  std::ostringstream& add() {
    flush();
    open_ = true;
    return line_;
  }
  void flush() {
    if (open_) calls.push_back(line_.str());
    line_.str({});
    open_ = false;
  }
  static std::string R(const ui::PixelRect& r) {
    std::ostringstream s;
    s << r.left << "," << r.top << " " << r.width << "x" << r.height;
    return s.str();
  }
  static std::string C(ui::Rgb c) {
    std::ostringstream s;
    s << "#" << c.r << "." << c.g << "." << c.b;
    return s.str();
  }

  std::ostringstream line_;
  bool open_ = false;

 public:
  // Every call so far.
  const std::vector<std::string>& all() {
    flush();
    return calls;
  }
};

}  // namespace waves::testing
