// Where a web form's controls and drawing stand: as designed, scaled to
// the viewport, or in the small screen's rows; and its painting each frame.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

#include "compact_layout.h"
#include "dom_calls.h"
#include "web_form.h"

namespace waves::ui {
namespace {

// How far a finger may miss a scroll bar across it and still take it, in CSS
// pixels, when no neighbour stands closer.
constexpr int kFingerReach = 5;
// Shown of the drawing above its topmost content, in logical pixels.
constexpr int kCropMargin = 10;

}  // namespace

void WebForm::setCompactRows(const std::vector<std::vector<Control>>& rows) {
  compactRows_.clear();
  for (const std::vector<Control>& row : rows) {
    std::vector<Control> checked;
    for (const Control c : row) {
      if (registry_.check(c)) checked.push_back(c);
    }
    compactRows_.push_back(std::move(checked));
  }
  // The designed places stand already; the rows matter once the layout is in use.
  if (compact_) {
    layoutStale_ = true;
    page_.requestFrames();
  }
}

// The designed places; or, on a small screen, the drawing pinned at the top
// (at the left on a screen held sideways), and the controls in their rows
// in a panel below it (beside it) that scrolls on its own.
void WebForm::layOut(ScreenSize viewport) {
  if (!compact_) {
    js_pin_drawing(id_, false, 0, 0);
    drawingBox_ = {};
    for (int i = 0; i < static_cast<int>(designed_.size()); ++i) {
      if (registry_.kind(Control(i)) == ControlKind::TextBox) js_set_font_size(id_, i, 0);
    }
    for (int i = 0; i < static_cast<int>(designed_.size()); ++i) {
      show(i, designed_[static_cast<std::size_t>(i)]);
      fitText(i);
    }
    return;
  }
  // The rows of controls shown now.
  std::vector<std::vector<CompactControl>> rows;
  for (const std::vector<Control>& row : compactRows_) {
    rows.emplace_back();
    for (const Control c : row) {
      const std::size_t i = static_cast<std::size_t>(c.index());
      if (!places_[i].shown) continue;
      const ScrollBar* bar = scrollBar(c.index());
      rows.back().push_back({c.index(), registry_.kind(c), texts_[i], bar && bar->vertical});
    }
  }
  // Less the rows' own scroll bar, where the browser gives it room.
  laidOutBar_ = js_scroll_bar_width(id_);
  const ScreenSize room{viewport.width - laidOutBar_, viewport.height - WebPage::kTitleHeight};
  const int shownRows = drawingNamed_ ? minimum_.height - cropTop_ : 0;
  const CompactLayout layout =
      LayOutCompact(room, minimum_, shownRows, page_.coarsePointer(), rightToLeft_, rows,
                    [](const std::string& s, int px) { return js_text_width(s.c_str(), px, 0); });
  drawingBox_ = layout.drawing;
  sceneWidth_ = layout.sceneWidth;
  drawingScale_ = layout.drawingScale;
  js_pin_drawing(id_, true, layout.panel.left, layout.panel.top);
  for (const auto& [index, place] : layout.places) show(index, place);
  for (const auto& [index, size] : layout.textBoxFonts) js_set_font_size(id_, index, size);
}

// Puts a control's element where it is shown.
void WebForm::show(int index, const PixelRect& r) {
  // A tablet's browser zooms into a text box set below 16 pixels: with a
  // finger, its text is set at 16 pixels and the box shown scaled to its
  // designed size and look (the small screen's layout sets 16 pixels).
  double shrink = 1.0;
  if (!compact_ && registry_.kind(Control(index)) == ControlKind::TextBox &&
      page_.coarsePointer() && fontSize_ < kLeastTouchTextSize) {
    shrink = static_cast<double>(fontSize_) / kLeastTouchTextSize;
  }
  js_move_control(id_, index, r.left, r.top, r.width, r.height, shrink, kLeastTouchTextSize);
  placed(index, r, places_[static_cast<std::size_t>(index)].shown);
  if (ScrollBar* bar = scrollBar(index)) {
    bar->place = r;
    layOutScrollBar(index);
  }
}

void WebForm::sizeCanvas(bool tell) {
  const double device = emscripten_get_device_pixel_ratio();
  double ratio = device * fit_.scale;
  int width = fit_.width;
  int height = std::max(fit_.height - WebPage::kTitleHeight, 1);
  int shownWidth = width, shownHeight = height;
  double shift = 0.0;
  if (compact_) {
    // The surface laid out at the designed height and the layout's width,
    // its rows from cropTop_ down shown in the drawing's box, scaled.
    shownWidth = std::max(drawingBox_.width, 1);
    shownHeight = std::max(drawingBox_.height, 1);
    width = std::max(sceneWidth_, 1);
    height = std::max(minimum_.height, 1);
    ratio = device * drawingScale_;
    shift = cropTop_ * ratio;
  }
  if (width == scene_.width() && height == scene_.height() && ratio == ratio_ && shift == shift_ &&
      shownHeight == shownHeight_) {
    return;
  }
  ratio_ = ratio;
  shift_ = shift;
  shownHeight_ = shownHeight;
  js_size_canvas(id_, shownWidth, shownHeight, compact_ ? device : ratio, width, height,
                 compact_ ? cropTop_ : 0, shift);
  scene_.resize(width, height, ratio);
  dirty_ = true;
  if (tell) listener_.onResized();
}

bool WebForm::frame(double now, ScreenSize viewport) {
  WindowFit fit = FitWindow(viewport, minimum_, WebPage::kTitleHeight, projector_);
  // Where the designed window would be shown smaller than designed, its
  // texts under 12 pixels, the small screen's layout instead; under a finger
  // too, whatever the screen: the designed window's texts (9 to 11 pixels)
  // and scroll bars (17 high) are a mouse's sizes.
  const bool compact =
      !projector_ && !compactRows_.empty() && (fit.scale < 1.0 || page_.coarsePointer());
  if (compact) fit = {viewport.width, viewport.height, 1.0, 0};
  if (compact != compact_) {
    compact_ = compact;
    js_set_class(id_, -1, "w-compact", compact);
    layoutStale_ = true;
  }
  if (compact_ && !(viewport.width == laidOutFor_.width && viewport.height == laidOutFor_.height &&
                    js_scroll_bar_width(id_) == laidOutBar_)) {
    layoutStale_ = true;
  }
  // What the drawing shows starts a little above its content (the surface
  // keeps the designed height on a small screen, so its rows stand still
  // whatever its width), and never lower than half way down.
  if (compact_ && drawingNamed_) {
    const int top = std::clamp(scene_.contentTop() - kCropMargin, 0, minimum_.height / 2);
    if (top != cropTop_) {
      cropTop_ = top;
      layoutStale_ = true;
    }
  }
  if (layoutStale_) {
    layoutStale_ = false;
    laidOutFor_ = viewport;
    layOut(viewport);
  }
  if (reachesStale_) {
    reachesStale_ = false;
    setReaches();
  }
  if (!(fit == fit_)) {
    fit_ = fit;
    js_fit_window(id_, fit.width, fit.height, fit.scale, fit.left, PrintScale(fit));
  }
  sizeCanvas(true);
  if (now > 0.0) timer_.frame(now);
  if (dirty_) {
    dirty_ = false;
    painter_.clear();
    for (const PixelRect& area : scene_.dirtyAreas()) scene_.paint(painter_, area);
    scene_.markPainted();
    js_replay(id_, painter_.data());
    if (painted_++ == 0) firstPainted_ = emscripten_get_now();
  }
  return timer_.on() || dirty_;
}

// Where a text is wider than its designed place (a button's caption, an
// option's beside its round button) or a label's lines do not fit its
// height, its font is set a little smaller, down to 8 pixels. Measured with
// the page's fonts on a canvas, so a hidden window fits as well. (On a small
// screen the rows give every text its room instead.)
void WebForm::fitText(int index) {
  if (compact_) return;
  const auto i = static_cast<std::size_t>(index);
  const ControlKind kind = registry_.kind(Control(index));
  TextFont& f = fonts_[i];
  const int designed = f.size > 0 ? f.size : fontSize_;
  const bool serif = f.size > 0 ? f.serif : font_.serif;
  const std::string& text = texts_[i];
  const PixelRect& r = designed_[i];
  const auto width = [&](int px) { return js_text_width(text.c_str(), px, serif); };
  int size = designed;
  if (kind == ControlKind::Button) {
    // On two lines where one is too wide even at the smallest size.
    const FittedCaption fitted = FitButtonCaption(
        text, designed, r.width, r.height,
        [&](const std::string& s, int px) { return js_text_width(s.c_str(), px, serif); });
    size = fitted.size;
    const bool wrap = !fitted.lines.empty();
    if (wrap != f.wrapped) js_set_class(id_, index, "w-wrapped", wrap);  // on two lines
    f.wrapped = wrap;
  } else if (kind == ControlKind::Option) {
    // The round button and its margins take 21 pixels; the kit leaves 6 for a frame.
    size = FittedCaptionSize(designed, r.width - 21 + 6, width);
  } else if (kind == ControlKind::Label) {
    size = FittedTextSize(designed, [&](int px) {
      const WrappedText w = WrapText(text, r.width - 2, [&](const std::string& piece) {
        return js_text_width(piece.c_str(), px, serif);
      });
      // A line of the page's fonts is about 1.15 of the size.
      return w.widest <= r.width - 2 && w.lines() * px * 115 / 100 <= r.height;
    });
  } else {
    return;
  }
  if (size == f.shown) return;
  if (f.shown == 0 && size == designed) {
    f.shown = size;
    return;
  }
  f.shown = size;
  js_set_font(id_, index, size, serif);
}

// The reaches are worked out again once, on the next frame, however many
// controls a layout moved.
void WebForm::placed(int index, const PixelRect& place, bool shown) {
  Place& p = places_[static_cast<std::size_t>(index)];
  p.rect = place;
  p.shown = shown;
  if (!scrollBars_.empty()) {
    reachesStale_ = true;
    page_.requestFrames();
  }
}

// Each scroll bar's reach for a finger across it: kFingerReach, or half the
// gap to the nearest shown control beside it, so that two reaches never meet.
void WebForm::setReaches() {
  for (const ScrollBar& bar : scrollBars_) {
    const PixelRect& b = bar.place;
    int reach = kFingerReach;
    for (std::size_t i = 0; i < places_.size(); ++i) {
      const PixelRect& o = places_[i].rect;
      if (static_cast<int>(i) == bar.index || !places_[i].shown || o.empty()) continue;
      // Beside it across: overlapping along the bar, apart across it.
      const bool along = bar.vertical ? (o.top <= b.bottom() && b.top <= o.bottom())
                                      : (o.left <= b.right() && b.left <= o.right());
      if (!along) continue;
      const int gap = bar.vertical ? std::max(o.left - b.right(), b.left - o.right()) - 1
                                   : std::max(o.top - b.bottom(), b.top - o.bottom()) - 1;
      if (gap >= 0) reach = std::min(reach, gap / 2);
    }
    js_set_reach(id_, bar.index, reach);
  }
}

}  // namespace waves::ui
