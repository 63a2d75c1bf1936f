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
#include <QWidget>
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

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // One look on every platform: a focus mark on every control and a scroll
  // bar thumb that stands out from its groove, also on a projector.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) setStyle(fusion);
}

// The top-level window a QtForm holds: it only hands its events on.
class FormWidget final : public QWidget {
 public:
  explicit FormWidget(QtForm& form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    form_.windowClosed();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    form_.windowResized();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    form_.windowShown();
  }
  // Keys no control took (a text box takes the characters typed into it).
  void keyPressEvent(QKeyEvent* event) override {
    if (!form_.keyTyped(event->text(), event->modifiers())) QWidget::keyPressEvent(event);
  }

 private:
  QtForm& form_;
};

std::unique_ptr<Form> CreateForm(FormListener& listener) {
  return std::make_unique<QtForm>(listener);
}

QWidget& WidgetOf(Form& form) { return dynamic_cast<QtForm&>(form).widget(); }

ScreenSize GetScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {800, 600};
  const QRect area = screen->availableGeometry();
  return {area.width(), area.height()};
}

QtForm::QtForm(FormListener& listener)
    : listener_(listener),
      timer_([this] { listener_.onTick(); }),
      window_(std::make_unique<FormWidget>(*this)),
      canvas_(new Canvas(window_.get())) {
  canvas_->lower();
  frameWatch_.setInterval(50);
  QObject::connect(&frameWatch_, &QTimer::timeout, window_.get(), [this] { watchFrame(); });
}

QtForm::~QtForm() {
  timer_.setOn(false);
  frameWatch_.stop();
}

QWidget& QtForm::widget() { return *window_; }

template <class T>
T* QtForm::control(Control handle) const {
  const int i = handle.index();
  T* widget = i >= 0 && i < static_cast<int>(controls_.size())
                  ? dynamic_cast<T*>(controls_[static_cast<std::size_t>(i)])
                  : nullptr;
#ifdef WAVES_STRICT_HANDLES
  if (widget == nullptr) {
    qFatal("no control of this kind has handle %d on the window \"%s\"", i,
           qPrintable(window_->windowTitle()));
  }
#endif
  return widget;
}

Control QtForm::place(QWidget* widget, std::string_view name, TwipsRect twips) {
  widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  widget->setGeometry(Pixels(twips));
  controls_.push_back(widget);
  return Control(static_cast<int>(controls_.size()) - 1);
}

void QtForm::setCaption(const std::string& caption) { window_->setWindowTitle(Text(caption)); }

void QtForm::setWindowFont(FontChoice font) { window_->setFont(ChosenFont(font, window_->font())); }

void QtForm::setBackgroundWhite() {
  QPalette p = window_->palette();
  p.setColor(QPalette::Window, Qt::white);
  window_->setPalette(p);
  canvas_->setBackground(Qt::white);
}

Control QtForm::addButton(std::string_view name, const std::string& caption, TwipsRect twips,
                          Handler onClick) {
  auto* button = new QPushButton(Text(caption), window_.get());
  // Enter presses a focused button, as Space does.
  button->setAutoDefault(true);
  const Control handle = place(button, name, twips);
  // A caption wider than its designed button is set a little smaller, so
  // that it can still be read whole.
  QFont font = button->font();
  const int room = button->width() - 6;
  while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(button->text()) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  if (font != button->font()) button->setFont(font);
  QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  return handle;
}

Control QtForm::addLabel(std::string_view name, const std::string& caption, TwipsRect twips,
                         LabelLook look) {
  auto* label = new QLabel(Text(caption), window_.get());
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  if (look.font.points > 0.0) label->setFont(ChosenFont(look.font, window_->font()));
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
  return place(label, name, twips);
}

Control QtForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect twips,
                             ScrollRange range, bool visible, Handler onChange) {
  auto* bar = new ControlScrollBar(
      orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical, window_.get());
  bar->setRange(range.minimum, range.maximum);
  bar->setSingleStep(range.smallStep);
  bar->setPageStep(range.largeStep);
  bar->setValue(range.value);
  // A dragged thumb changes the value once, when it is let go; every arrow,
  // page or key step changes it at once.
  bar->setTracking(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setVisible(visible);
  const Control handle = place(bar, name, twips);
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [onChange = std::move(onChange)] {
    if (onChange) onChange();
  });
  return handle;
}

Control QtForm::addOption(std::string_view name, const std::string& caption, TwipsRect twips,
                          FontChoice font, bool selected, Handler onClick) {
  auto* option = new QRadioButton(Text(caption), window_.get());
  if (font.points > 0.0) option->setFont(ChosenFont(font, window_->font()));
  option->setChecked(selected);
  option->setFocusPolicy(Qt::StrongFocus);
  GiveDefaultBackground(*option);
  const Control handle = place(option, name, twips);
  QObject::connect(option, &QRadioButton::toggled, option, [onClick = std::move(onClick)](bool on) {
    if (on && onClick) onClick();
  });
  return handle;
}

Control QtForm::addTextBox(std::string_view name, TwipsRect twips) {
  return place(new QLineEdit(window_.get()), name, twips);
}

int QtForm::addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) {
  return canvas_->addShapeGroup(kind, count, Pixels(widthTwips), Pixels(heightTwips),
                                window_->palette().color(QPalette::WindowText));
}

void QtForm::addTimer(int intervalMs, bool on) {
  timer_.setInterval(intervalMs);
  timer_.setOn(on);
}

void QtForm::setAccessibleName(Control handle, const std::string& spoken) {
  if (auto* widget = control<QWidget>(handle)) widget->setAccessibleName(Text(spoken));
}

void QtForm::setTabOrder(const std::vector<Control>& handles) {
  QWidget* previous = nullptr;
  for (const Control handle : handles) {
    QWidget* widget = control<QWidget>(handle);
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
  window_->setGeometry(appliedClient_);
}

QMargins QtForm::frameMargins() const {
  const QWindow* handle = window_->windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

// A window manager frames the window some time after it is shown, and only
// then are the frame's sizes known: watch for them for a while and fit the
// frame into the requested bounds as soon as they arrive.
void QtForm::windowShown() {
  frameWatchRounds_ = kFrameWatchRounds;
  frameWatch_.start();
}

void QtForm::watchFrame() {
  if (--frameWatchRounds_ <= 0 || !hasRequestedBounds_) frameWatch_.stop();
  if (frameMargins() == appliedMargins_) return;
  // A window the user has resized meanwhile keeps the size the user gave it.
  if (window_->size() != appliedClient_.size()) {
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
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void QtForm::close() { window_->close(); }

void QtForm::windowClosed() {
  timer_.setOn(false);  // a closed window never ticks
  frameWatch_.stop();
  listener_.onClosed();
}

void QtForm::windowResized() {
  canvas_->setGeometry(window_->rect());
  listener_.onResized();
}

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

void QtForm::setLabelText(Control handle, const std::string& text) {
  if (auto* label = control<QLabel>(handle)) label->setText(Text(text));
}

void QtForm::setBoxText(Control handle, const std::string& text) {
  if (auto* box = control<QLineEdit>(handle)) {
    box->setText(Text(text));
    box->setCursorPosition(0);  // show the text from its start
  }
}

int QtForm::scrollValue(Control handle) const {
  const auto* bar = control<QScrollBar>(handle);
  return bar == nullptr ? 0 : bar->value();
}

void QtForm::setScrollValue(Control handle, int value) {
  if (auto* bar = control<QScrollBar>(handle)) bar->setValue(value);
}

bool QtForm::optionValue(Control handle) const {
  const auto* option = control<QRadioButton>(handle);
  return option != nullptr && option->isChecked();
}

void QtForm::setButtonCaption(Control handle, const std::string& caption) {
  if (auto* button = control<QAbstractButton>(handle)) button->setText(Text(caption));
}

void QtForm::setEnabled(Control handle, bool enabled) {
  if (auto* widget = control<QWidget>(handle)) widget->setEnabled(enabled);
}

void QtForm::setToolTip(Control handle, const std::string& tip) {
  if (auto* widget = control<QWidget>(handle)) widget->setToolTip(Text(tip));
}

void QtForm::moveControl(Control handle, TwipsRect place) {
  if (auto* widget = control<QWidget>(handle)) widget->setGeometry(Pixels(place));
}

ScreenSize QtForm::clientSizeTwips() const {
  return {window_->width() * kTwipsPerPixel, window_->height() * kTwipsPerPixel};
}

// Matched on the character typed, so that "<" is "<" on every keyboard layout.
void QtForm::addShortcut(std::string_view key, Handler handler) {
  shortcuts_.push_back(
      {QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), std::move(handler)});
}

bool QtForm::keyTyped(const QString& text, Qt::KeyboardModifiers modifiers) {
  if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  for (const Shortcut& shortcut : shortcuts_) {
    if (text.compare(shortcut.key, Qt::CaseInsensitive) == 0 && shortcut.handler) {
      shortcut.handler();
      return true;
    }
  }
  return false;
}

void QtForm::showGraph(const GraphView& graph) { canvas_->setGraph(graph); }
void QtForm::hideGraph() { canvas_->clearGraph(); }

}  // namespace waves::ui
