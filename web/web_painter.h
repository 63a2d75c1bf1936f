#pragma once

#include <vector>

#include "painter.h"

namespace waves::ui {

// The scene's primitives as one buffer of numbers, which the page reads from
// WebAssembly memory and replays on its canvas (waves_dom.js, replay). The
// first number is the count of those that follow; then each primitive as its
// code and its arguments, colours as 0xRRGGBB.
class BufferPainter final : public Painter {
 public:
  enum Code { kScale = 1, kClip = 2, kFill = 3, kLine = 4, kPolyline = 5, kText = 6 };
  // How many arguments follow each code (a polyline's points and a text's
  // bytes come after them); the page gets these with the codes.
  static constexpr int ArgumentCount(Code code) {
    switch (code) {
      case kScale:
        return 1;
      case kClip:
        return 4;
      case kFill:
        return 5;
      case kLine:
        return 8;
      case kPolyline:
        return 4;
      case kText:
        return 6;
    }
    return 0;
  }

  void clear() { buffer_.assign(1, 0.0F); }
  const float* data() {
    buffer_[0] = static_cast<float>(buffer_.size() - 1);
    return buffer_.data();
  }

  void setScale(double scale) override { put<kScale>(f(scale)); }
  void setClip(const PixelRect& a) override {
    put<kClip>(f(a.left), f(a.top), f(a.empty() ? 0 : a.width), f(a.empty() ? 0 : a.height));
  }
  void fillRect(const PixelRect& r, Rgb c) override {
    put<kFill>(f(r.left), f(r.top), f(r.width), f(r.height), color(c));
  }
  void line(PointF from, PointF to, double width, Rgb c, Dash dash) override {
    put<kLine>(f(from.x), f(from.y), f(to.x), f(to.y), f(width), color(c), f(dash.on), f(dash.off));
  }
  void polyline(const std::vector<PointF>& points, double width, Rgb c, bool smooth) override {
    put<kPolyline>(f(static_cast<double>(points.size())), f(width), color(c), smooth ? 1.0F : 0.0F);
    for (const PointF& p : points) {
      buffer_.push_back(f(p.x));
      buffer_.push_back(f(p.y));
    }
  }
  // The text's bytes (UTF-8) follow it, one to a number.
  void text(PointF at, std::string_view text, int pixelSize, Rgb c, TextAlign align) override {
    put<kText>(f(at.x), f(at.y), f(pixelSize), color(c), f(static_cast<int>(align)),
               f(static_cast<double>(text.size())));
    for (const char ch : text)
      buffer_.push_back(static_cast<float>(static_cast<unsigned char>(ch)));
  }

 private:
  static float f(double x) { return static_cast<float>(x); }
  static float color(Rgb c) { return static_cast<float>((c.r << 16) | (c.g << 8) | c.b); }
  // A primitive: its code, then its arguments, as many as the page reads.
  template <Code code, class... Values>
  void put(Values... values) {
    static_assert(sizeof...(Values) == ArgumentCount(code), "the page reads as many");
    buffer_.push_back(static_cast<float>(code));
    (buffer_.push_back(static_cast<float>(values)), ...);
  }

  std::vector<float> buffer_ = std::vector<float>(1, 0.0F);
};

}  // namespace waves::ui
