#pragma once

// What the desktop's form and its controls share: the window's places in
// pixels, the fonts, the keys, and the scroll bar that reads its keys as the
// kit says. Inside qt/ only.
#include <QFont>
#include <QKeyEvent>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <cmath>
#include <optional>
#include <string>

#include "form.h"
#include "twips.h"
#include "widget_rules.h"

namespace waves::ui::qt_widgets {

inline QRect Pixels(TwipsRect twips) {
  const PixelRect r = PixelsOf(twips);
  return QRect(r.left, r.top, r.width, r.height);
}

inline QString Text(const std::string& s) { return QString::fromStdString(s); }

// A button's caption as the program gave it (its text may be it on two lines).
inline constexpr const char* kCaption = "wavesCaption";
// Its spoken name is the caption whole, given for a caption on two lines.
inline constexpr const char* kSpokenByCaption = "wavesSpokenByCaption";

inline int ZoomedPixels(int pixels, double zoom) {
  return std::max(1, static_cast<int>(std::lround(pixels * zoom)));
}

// The serif the texts were designed in, or a metric-compatible one; for the
// controls a compact sans serif, so that their captions and read-outs fit the
// designed sizes. Sized in pixels at 96 per inch, so that texts wrap within
// their labels as designed whatever the display's dots per inch.
inline QFont ChosenFont(FontChoice choice, const QFont& base) {
  QFont font(base);
  QStringList families;
  for (const std::string_view family : FontFamilies(choice.serif)) {
    families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
  }
  font.setFamilies(families);
  font.setStyleHint(choice.serif ? QFont::Serif : QFont::SansSerif);
  font.setPixelSize(FontPixelSize(choice.points));
  font.setWeight(QFont::Normal);
  return font;
}

// The kit's name for a key a scroll bar reads.
inline std::optional<NavigationKey> NavigationKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return NavigationKey::Left;
    case Qt::Key_Right:
      return NavigationKey::Right;
    case Qt::Key_Up:
      return NavigationKey::Up;
    case Qt::Key_Down:
      return NavigationKey::Down;
    case Qt::Key_PageUp:
      return NavigationKey::PageUp;
    case Qt::Key_PageDown:
      return NavigationKey::PageDown;
    case Qt::Key_Home:
      return NavigationKey::Home;
    case Qt::Key_End:
      return NavigationKey::End;
    default:
      return std::nullopt;
  }
}

// Labels and option buttons lie above the drawing on an opaque background of
// the toolkit's own control colour, as such controls have by default: the
// guides run beneath them, never through their texts. (The simulation
// window's white background is the window's, not its controls'.)
inline void GiveDefaultBackground(QWidget& widget) {
  QPalette p = widget.palette();
  p.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
  widget.setPalette(p);
  widget.setAutoFillBackground(true);
}

// A scroll bar whose keys do what the kit's scroll bar rule says (Qt's own
// horizontal bar turns Right into a step back, and Up into a step down). With the keyboard
// focus it is framed in the highlight colour, as a focused button is marked.
class ControlScrollBar final : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    QPainter painter(this);
    // The thumb in the system's dark tone, outlined: it stands out from the
    // light groove also on a projector.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (thumb.isValid()) {
      painter.fillRect(thumb.adjusted(1, 1, -1, -1), palette().color(QPalette::Dark));
      painter.setPen(palette().color(QPalette::Shadow));
      painter.drawRect(thumb.adjusted(1, 1, -2, -2));
    }
    if (!hasFocus()) return;
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  void focusInEvent(QFocusEvent* event) override {
    QScrollBar::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QScrollBar::focusOutEvent(event);
    update();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const auto key = NavigationKeyOf(event->key());
    if (!key) {
      QScrollBar::keyPressEvent(event);
      return;
    }
    const ScrollBarModel model({minimum(), maximum(), singleStep(), pageStep(), value()});
    setValue(*model.valueAfterKey(
        *key, orientation() == Qt::Vertical ? Orientation::Vertical : Orientation::Horizontal));
    event->accept();
  }
};

}  // namespace waves::ui::qt_widgets
