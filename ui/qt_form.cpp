#include "qt_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWindow>
#include <cmath>

namespace waves::ui {
namespace {

constexpr int kTwipsPerPixel = 15;

int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

QRect Pixels(TwipsRect r) {
  return QRect(Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height));
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The serif the texts were designed in, or a metric-compatible one; for the
// controls a compact sans serif, so that their captions and read-outs fit the
// designed sizes. Sized in pixels at 96 per inch, so that texts wrap within
// their labels as designed whatever the display's dots per inch.
QFont ChosenFont(FontChoice choice, const QFont& base) {
  QFont font(base);
  if (choice.serif) {
    font.setFamilies({"Times New Roman Greek", "Times New Roman", "Liberation Serif"});
    font.setStyleHint(QFont::Serif);
  } else {
    font.setFamilies({"Arial", "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPixelSize(static_cast<int>(std::lround(choice.points * 96.0 / 72.0)));
  font.setWeight(QFont::Normal);
  return font;
}

// Labels and option buttons lie above the drawing on an opaque background of
// the toolkit's own control colour, as such controls have by default: the
// guides run beneath them, never through their texts. (The simulation
// window's white background is the window's, not its controls'.)
void GiveDefaultBackground(QWidget& widget) {
  QPalette p = widget.palette();
  p.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
  widget.setPalette(p);
  widget.setAutoFillBackground(true);
}

// A scroll bar whose keys go the way its thumb moves on the screen: Right and
// Down towards the far end, Left and Up back; Page Down and Page Up by a page.
// (Qt's own horizontal bar turns Right into a step back.) With the keyboard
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
    switch (event->key()) {
      case Qt::Key_Right:
      case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
      case Qt::Key_Left:
      case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
      case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
      case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
      case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
      case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
      default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
  }
};

}  // namespace

void UseProgramStyle() {
  // One look on every platform: a focus mark on every control and a scroll
  // bar thumb that stands out from its groove, also on a projector.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(fusion);
}

std::unique_ptr<Form> CreateForm(FormListener& listener) {
  return std::make_unique<QtForm>(listener);
}

ScreenSize GetScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {800, 600};
  const QRect area = screen->availableGeometry();
  return {area.width(), area.height()};
}

QtForm::QtForm(FormListener& listener) : listener_(listener), canvas_(new Canvas(this)) {
  canvas_->lower();
  frameWatch_.setInterval(50);
  QObject::connect(&frameWatch_, &QTimer::timeout, this, [this] { watchFrame(); });
  ticker_.setSingleShot(true);
  ticker_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker_, &QTimer::timeout, this, [this] { fireTick(); });
  wallClock_.start();
}

QtForm::~QtForm() {
  ticker_.stop();
  frameWatch_.stop();
}

template <class T>
T* QtForm::control(const std::string& name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second);
}

void QtForm::place(QWidget* widget, const std::string& name, TwipsRect twips) {
  widget->setObjectName(Text(name));
  widget->setGeometry(Pixels(twips));
  controls_[name] = widget;
}

void QtForm::setCaption(const std::string& caption) { setWindowTitle(Text(caption)); }

void QtForm::setWindowFont(FontChoice font) { setFont(ChosenFont(font, this->font())); }

void QtForm::setBackgroundWhite() {
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  canvas_->setBackground(Qt::white);
}

void QtForm::addButton(const std::string& name, const std::string& caption, TwipsRect twips) {
  auto* button = new QPushButton(Text(caption), this);
  // Enter presses a focused button, as Space does.
  button->setAutoDefault(true);
  place(button, name, twips);
  // A caption wider than its designed button is set a little smaller, so
  // that it can still be read whole.
  QFont font = button->font();
  const int room = button->width() - 6;
  while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(button->text()) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  if (font != button->font()) button->setFont(font);
  const std::string key = name;
  QObject::connect(button, &QPushButton::clicked, this, [this, key] { listener_.onClick(key); });
}

void QtForm::addLabel(const std::string& name, const std::string& caption, TwipsRect twips,
                      LabelLook look) {
  auto* label = new QLabel(Text(caption), this);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  if (look.font.points > 0.0) label->setFont(ChosenFont(look.font, font()));
  QPalette p = label->palette();
  if (look.redText) p.setColor(QPalette::WindowText, QColor(255, 0, 0));
  label->setPalette(p);
  GiveDefaultBackground(*label);
  if (look.whiteBackground) {
    p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
  }
  if (look.border) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  place(label, name, twips);
}

void QtForm::addScrollBar(const std::string& name, Orientation orientation, TwipsRect twips,
                          ScrollRange range, bool visible) {
  auto* bar = new ControlScrollBar(
      orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical, this);
  bar->setRange(range.minimum, range.maximum);
  bar->setSingleStep(range.smallStep);
  bar->setPageStep(range.largeStep);
  bar->setValue(range.value);
  // A dragged thumb changes the value once, when it is let go; every arrow,
  // page or key step changes it at once.
  bar->setTracking(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setVisible(visible);
  place(bar, name, twips);
  const std::string key = name;
  QObject::connect(bar, &QScrollBar::valueChanged, this, [this, key] { listener_.onChange(key); });
}

void QtForm::addOption(const std::string& name, const std::string& caption, TwipsRect twips,
                       FontChoice font, bool selected) {
  auto* option = new QRadioButton(Text(caption), this);
  if (font.points > 0.0) option->setFont(ChosenFont(font, this->font()));
  option->setChecked(selected);
  option->setFocusPolicy(Qt::StrongFocus);
  GiveDefaultBackground(*option);
  place(option, name, twips);
  const std::string key = name;
  QObject::connect(option, &QRadioButton::toggled, this, [this, key](bool on) {
    if (on) listener_.onClick(key);
  });
}

void QtForm::addTextBox(const std::string& name, TwipsRect twips) {
  auto* box = new QLineEdit(this);
  place(box, name, twips);
}

int QtForm::addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) {
  return canvas_->addShapeGroup(kind, count, Pixels(widthTwips), Pixels(heightTwips),
                                palette().color(QPalette::WindowText));
}

void QtForm::addTimer(int intervalMs, bool on) {
  nominalInterval_ = intervalMs;
  setTimerOn(on);
}

void QtForm::setAccessibleName(const std::string& name, const std::string& spoken) {
  if (auto* widget = control<QWidget>(name)) widget->setAccessibleName(Text(spoken));
}

void QtForm::setTabOrder(const std::vector<std::string>& names) {
  QWidget* previous = nullptr;
  for (const std::string& name : names) {
    QWidget* widget = control<QWidget>(name);
    if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous == nullptr) {
      widget->setFocus();
    } else {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

void QtForm::setWindowBounds(int left, int top, int width, int height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->availableGeometry().topLeft() : QPoint();
  requestedBounds_ =
      QRect(origin + QPoint(left, top), QSize(std::max(width, 1), std::max(height, 1)));
  hasRequestedBounds_ = true;
  applyBounds();
}

// The bounds cover the outer frame; the client area is what lies inside it.
void QtForm::applyBounds() {
  if (!hasRequestedBounds_) return;
  appliedMargins_ = frameMargins();
  appliedClient_ = requestedBounds_.marginsRemoved(appliedMargins_);
  setGeometry(appliedClient_);
}

QMargins QtForm::frameMargins() const {
  const QWindow* window = windowHandle();
  return window != nullptr ? window->frameMargins() : QMargins();
}

// A window manager frames the window some time after it is shown, and only
// then are the frame's sizes known: watch for them for a while and fit the
// frame into the requested bounds as soon as they arrive.
void QtForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  frameWatchRounds_ = kFrameWatchRounds;
  frameWatch_.start();
}

void QtForm::watchFrame() {
  if (--frameWatchRounds_ <= 0 || !hasRequestedBounds_) frameWatch_.stop();
  if (frameMargins() == appliedMargins_) return;
  // A window the user has resized meanwhile keeps the size the user gave it.
  if (size() != appliedClient_.size()) {
    frameWatch_.stop();
    return;
  }
  applyBounds();
}

void QtForm::setUserCoordinates(float x1, float y1, float x2, float y2) {
  canvas_->setUserCoordinates(x1, y1, x2, y2);
}

UserCoordinates QtForm::userCoordinates() const {
  const UserMapping m = canvas_->mapping();
  const auto top = static_cast<float>(m.y1);
  const auto bottom = static_cast<float>(m.y2);
  const auto left = static_cast<float>(m.x1);
  const auto right = static_cast<float>(m.x2);
  return {top, bottom - top, right - left};
}

void QtForm::open() {
  show();
  raise();
  activateWindow();
}

void QtForm::close() { QWidget::close(); }

void QtForm::clearDrawing() { canvas_->clearLines(); }
void QtForm::setLineWidth(int width) { canvas_->setLineWidth(width); }
void QtForm::setLineStyle(LineStyle style) { canvas_->setLineStyle(style); }
void QtForm::drawLine(float x1, float y1, float x2, float y2, Rgb color) {
  canvas_->addLine(x1, y1, x2, y2, color);
}

void QtForm::setShapeLeft(int group, int index, float x) { canvas_->setShapeLeft(group, index, x); }
void QtForm::setShapeTop(int group, int index, float y) { canvas_->setShapeTop(group, index, y); }
void QtForm::setShapeVisible(int group, int index, bool visible) {
  canvas_->setShapeVisible(group, index, visible);
}
void QtForm::setShapeBorderColor(int group, int index, Rgb color) {
  canvas_->setShapeColor(group, index, QColor(color.r, color.g, color.b));
}

void QtForm::setLabelText(const std::string& name, const std::string& text) {
  if (auto* label = control<QLabel>(name)) label->setText(Text(text));
}

void QtForm::setBoxText(const std::string& name, const std::string& text) {
  if (auto* box = control<QLineEdit>(name)) {
    box->setText(Text(text));
    box->setCursorPosition(0);  // show the text from its start
  }
}

int QtForm::scrollValue(const std::string& name) const {
  const auto* bar = control<QScrollBar>(name);
  return bar == nullptr ? 0 : bar->value();
}

void QtForm::setScrollValue(const std::string& name, int value) {
  if (auto* bar = control<QScrollBar>(name)) bar->setValue(value);
}

bool QtForm::optionValue(const std::string& name) const {
  const auto* option = control<QRadioButton>(name);
  return option != nullptr && option->isChecked();
}

double QtForm::nowMs() const { return double(wallClock_.nsecsElapsed()) / 1e6; }

void QtForm::setTimerInterval(int ms) { nominalInterval_ = std::max(ms, 1); }

void QtForm::setTimerOn(bool on) {
  if (on == timerOn_) return;
  timerOn_ = on;
  if (on) {
    scheduleTick(pacer_.start(nowMs()));
  } else {
    ticker_.stop();
  }
}

void QtForm::scheduleTick(double deadline) {
  ticker_.start(static_cast<int>(std::max(0.0, std::round(deadline - nowMs()))));
}

void QtForm::fireTick() {
  if (!timerOn_) return;
  const double firedAt = nowMs();
  listener_.onTick();
  if (tickObserver_) tickObserver_();
  // The handler may have switched the timer off, or the window closed.
  if (timerOn_) scheduleTick(pacer_.next(firedAt));
}

void QtForm::closeEvent(QCloseEvent* event) {
  event->accept();
  setTimerOn(false);  // a closed window never ticks
  listener_.onClosed();
}

void QtForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  canvas_->setGeometry(rect());
}

}  // namespace waves::ui
