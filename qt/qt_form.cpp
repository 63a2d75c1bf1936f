#include "qt_form.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <optional>

#include "color.h"
#include "widget_rules.h"

namespace waves::ui {
namespace {

QRect Pixels(TwipsRect twips) {
  const PixelRect r = PixelsOf(twips);
  return QRect(r.left, r.top, r.width, r.height);
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A button's caption as the program gave it (its text may be it on two lines).
constexpr const char* kCaption = "wavesCaption";
// Its spoken name is the caption whole, given for a caption on two lines.
constexpr const char* kSpokenByCaption = "wavesSpokenByCaption";

int ZoomedPixels(int pixels, double zoom) {
  return std::max(1, static_cast<int>(std::lround(pixels * zoom)));
}

// The serif the texts were designed in, or a metric-compatible one; for the
// controls a compact sans serif, so that their captions and read-outs fit the
// designed sizes. Sized in pixels at 96 per inch, so that texts wrap within
// their labels as designed whatever the display's dots per inch.
QFont ChosenFont(FontChoice choice, const QFont& base) {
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
std::optional<NavigationKey> NavigationKeyOf(int key) {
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
void GiveDefaultBackground(QWidget& widget) {
  QPalette p = widget.palette();
  p.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
  widget.setPalette(p);
  widget.setAutoFillBackground(true);
}

// A scroll bar whose keys do what the kit's scroll bar rule says (Qt's own
// horizontal bar turns Right into a step back). With the keyboard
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
    setValue(*model.valueAfterKey(*key));
    event->accept();
  }
};

}  // namespace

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
  // Full screen and back: the tools' caption follows the state.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) form_.windowResized();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    form_.windowShown();
  }
  // Keys no control took (a text box takes the characters typed into it).
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
      form_.toggleFullScreen();
      return;
    }
    // Escape leaves full screen, as it does everywhere else on the desktop.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
      form_.toggleFullScreen();
      return;
    }
    if (!form_.keyTyped(event->text(), event->modifiers())) QWidget::keyPressEvent(event);
  }

 private:
  QtForm& form_;
};

namespace {
Rgb RgbOf(const QColor& c) { return {c.red(), c.green(), c.blue()}; }
}  // namespace

QtForm::QtForm(FormListener& listener)
    : FormBase(listener, RgbOf(QGuiApplication::palette().color(QPalette::Window))),
      ticker_(timer_),
      window_(std::make_unique<FormWidget>(*this)),
      canvas_(new Canvas(window_.get(), scene_)) {
  canvas_->setClicked([this](double x, double y) { drawingClicked(x, y); });
  canvas_->lower();
  frameWatch_.setInterval(50);
  QObject::connect(&frameWatch_, &QTimer::timeout, window_.get(), [this] { watchFrame(); });
}

QtForm::~QtForm() {
  timer_.setOn(false);
  frameWatch_.stop();
}

QWidget& QtForm::widget() { return *window_; }

// The registry checks the handle and its kind; the widget at that place is of
// the class the kind is made with.
template <class T>
T* QtForm::control(Control handle, ControlKind kind) const {
  if (!registry_.check(handle, kind)) return nullptr;
  return static_cast<T*>(controls_[static_cast<std::size_t>(handle.index())]);
}

QWidget* QtForm::anyControl(Control handle) const {
  return registry_.check(handle) ? controls_[static_cast<std::size_t>(handle.index())] : nullptr;
}

Control QtForm::place(QWidget* widget, ControlKind kind, std::string_view name, TwipsRect twips,
                      Handler handler) {
  widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  widget->setGeometry(zoomed(twips));
  controls_.push_back(widget);
  designs_.push_back({twips, 0});
  return registry_.add(kind, std::move(handler));
}

// A designed place at the window's zoom: both edges rounded, so that
// neighbours that touch by design still touch.
QRect QtForm::zoomed(TwipsRect twips) const {
  const QRect r = Pixels(twips);
  if (zoom_ == 1.0) return r;
  const auto at = [this](int pixels) { return static_cast<int>(std::lround(pixels * zoom_)); };
  const int left = at(r.left()), top = at(r.top());
  return QRect(left, top, std::max(at(r.left() + r.width()) - left, 1),
               std::max(at(r.top() + r.height()) - top, 1));
}

namespace {

QFontMetrics MetricsAt(QFont font, int size) {
  font.setPixelSize(size);
  return QFontMetrics(font);
}

// A button's caption at the size that fits, on two lines where one is too
// wide even at the smallest size; then it is spoken whole.
void FitButton(QPushButton& button, QFont& font, int smallest) {
  const QString caption = button.property(kCaption).toString();
  const FittedCaption fitted = FitButtonCaption(
      caption.toStdString(), font.pixelSize(), button.width(), button.height(),
      [&](const std::string& s, int size) {
        return MetricsAt(font, size).horizontalAdvance(Text(s));
      },
      smallest);
  font.setPixelSize(fitted.size);
  const QString shown =
      fitted.lines.empty() ? caption : Text(fitted.lines[0] + "\n" + fitted.lines[1]);
  if (button.text() != shown) button.setText(shown);
  const bool spokenByCaption =
      button.accessibleName().isEmpty() || button.property(kSpokenByCaption).toBool();
  if (spokenByCaption) {
    button.setAccessibleName(fitted.lines.empty() ? QString() : caption);
    button.setProperty(kSpokenByCaption, !fitted.lines.empty());
  }
}

}  // namespace

// A caption wider than its designed button, or a text wider than its box, is
// set a little smaller, so that it can still be read whole. (A box's frame
// and margins take a little more room than a button's.)
void QtForm::fitCaption(QWidget* widget) const {
  const auto found = std::find(controls_.begin(), controls_.end(), widget);
  const int designed =
      found == controls_.end()
          ? 0
          : designs_[static_cast<std::size_t>(found - controls_.begin())].fontPixels;
  QFont font = designed > 0 ? widget->font() : window_->font();
  if (designed > 0) font.setPixelSize(ZoomedPixels(designed, zoom_));
  if (font.pixelSize() <= 0) font.setPixelSize(QFontInfo(font).pixelSize());
  const int smallest = ZoomedPixels(8, zoom_);
  const auto metrics = [&font](int size) { return MetricsAt(font, size); };
  QString text;
  int room = widget->width();
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    FitButton(*button, font, smallest);
    if (font != widget->font()) widget->setFont(font);
    return;
  } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    text = box->text();
    room -= 4;
  } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    // Beside its round button; the kit's rule leaves room for a frame it has not.
    text = option->text();
    room -= option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
            option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) - 6;
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Wrapped in its lines, within its frame.
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                        -label->margin(), -label->margin());
    const QString shown = label->text();
    font.setPixelSize(FittedTextSize(
        font.pixelSize(),
        [&](int size) {
          const QRect needed = metrics(size).boundingRect(QRect(0, 0, inside.width(), 1 << 20),
                                                          Qt::TextWordWrap, shown);
          return needed.width() <= inside.width() && needed.height() <= inside.height();
        },
        smallest));
    if (font != widget->font()) widget->setFont(font);
    return;
  } else {
    return;
  }
  const auto width = [&](int size) { return metrics(size).horizontalAdvance(text); };
  font.setPixelSize(FittedCaptionSize(font.pixelSize(), room, width, smallest));
  if (font != widget->font()) widget->setFont(font);
}

void QtForm::setMinimumClientSize(int widthTwips, int heightTwips) {
  minimumClient_ = {PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips)};
  windowResized();
}

// Places and sizes every control, and every text, at the window's zoom.
void QtForm::applyZoom() {
  if (windowFontPixels_ > 0) {
    QFont font = window_->font();
    font.setPixelSize(ZoomedPixels(windowFontPixels_, zoom_));
    window_->setFont(font);
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    QWidget* widget = controls_[i];
    const Design& design = designs_[i];
    widget->setGeometry(zoomed(design.place));
    if (design.fontPixels > 0) {
      QFont font = widget->font();
      font.setPixelSize(ZoomedPixels(design.fontPixels, zoom_));
      widget->setFont(font);
    }
    fitCaption(widget);
  }
}

void QtForm::setCaption(const std::string& caption) {
  window_->setWindowTitle(Text(caption));
  registry_.setWindowName(caption);
}

void QtForm::setWindowFont(FontChoice font) {
  QFont chosen = ChosenFont(font, window_->font());
  windowFontPixels_ = chosen.pixelSize();
  chosen.setPixelSize(ZoomedPixels(windowFontPixels_, zoom_));
  window_->setFont(chosen);
}

void QtForm::setBackgroundWhite() {
  QPalette p = window_->palette();
  p.setColor(QPalette::Window, Qt::white);
  window_->setPalette(p);
  scene_.setBackground({255, 255, 255});
}

Control QtForm::addButton(std::string_view name, const std::string& caption, TwipsRect twips,
                          Handler onClick) {
  auto* button = new QPushButton(Text(caption), window_.get());
  button->setProperty(kCaption, Text(caption));
  // Enter presses a focused button, as Space does.
  button->setAutoDefault(true);
  const Control handle = place(button, ControlKind::Button, name, twips, std::move(onClick));
  fitCaption(button);
  QObject::connect(button, &QPushButton::clicked, button,
                   [this, handle] { registry_.fire(handle); });
  return handle;
}

Control QtForm::addLabel(std::string_view name, const std::string& caption, TwipsRect twips,
                         LabelLook look) {
  auto* label = new QLabel(Text(caption), window_.get());
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  const int fontPixels = look.font.points > 0.0 ? FontPixelSize(look.font.points) : 0;
  if (fontPixels > 0) {
    QFont font = ChosenFont(look.font, window_->font());
    font.setPixelSize(ZoomedPixels(fontPixels, zoom_));
    label->setFont(font);
  }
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
  const Control handle = place(label, ControlKind::Label, name, twips, nullptr);
  designs_.back().fontPixels = fontPixels;
  designs_.back().redText = look.redText;
  return handle;
}

Control QtForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect twips,
                             ScrollRange range, bool visible, Handler onChange) {
  // Made without a parent and marked before it is placed in the window, so
  // that a screen reader's first look already finds ScrollBarAccessible (a
  // widget's accessible interface is made once, on that first look).
  auto* bar = new ControlScrollBar(
      orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical, nullptr);
  bar->setProperty("valueText", QString::number(range.value));
  bar->setParent(window_.get());
  bar->setRange(range.minimum, range.maximum);
  bar->setSingleStep(range.smallStep);
  bar->setPageStep(range.largeStep);
  bar->setValue(range.value);
  // A dragged thumb changes the value once, when it is let go; every arrow,
  // page or key step changes it at once.
  bar->setTracking(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setVisible(visible);
  const Control handle = place(bar, ControlKind::ScrollBar, name, twips, std::move(onChange));
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, handle] { registry_.fire(handle); });
  return handle;
}

Control QtForm::addOption(std::string_view name, const std::string& caption, TwipsRect twips,
                          FontChoice font, bool selected, Handler onClick) {
  auto* option = new QRadioButton(Text(caption), window_.get());
  const int fontPixels = font.points > 0.0 ? FontPixelSize(font.points) : 0;
  if (fontPixels > 0) {
    QFont chosen = ChosenFont(font, window_->font());
    chosen.setPixelSize(ZoomedPixels(fontPixels, zoom_));
    option->setFont(chosen);
  }
  option->setChecked(selected);
  GiveDefaultBackground(*option);
  const Control handle = place(option, ControlKind::Option, name, twips, std::move(onClick));
  designs_.back().fontPixels = fontPixels;
  tabToCheckedOption();
  QObject::connect(option, &QRadioButton::toggled, option, [this, handle](bool on) {
    tabToCheckedOption();
    if (on) registry_.fire(handle);
  });
  return handle;
}

// The options are one stop of the tab order, at the one chosen, as a group
// of option buttons is everywhere: the arrow keys move and choose within it.
// Tab must not land on another one, where Space would change the choice
// (the end of the chain mid-run). Qt takes an unchecked option out of the
// tab order only once an option of its group has had the focus, so until
// then Tab round the window stopped at the first option, chosen or not: the
// stops are set here, for every option, each time the choice changes.
void QtForm::tabToCheckedOption() {
  for (QWidget* widget : controls_) {
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
  }
}

// The native list: closed it shows the item chosen; the arrow keys, a click
// or a tap open it or choose.
Control QtForm::addList(std::string_view name, const std::vector<std::string>& items,
                        TwipsRect twips, int selected, Handler onChange) {
  auto* list = new QComboBox(window_.get());
  for (const std::string& item : items) list->addItem(Text(item));
  list->setCurrentIndex(selected);
  list->setFocusPolicy(Qt::StrongFocus);
  const Control handle = place(list, ControlKind::List, name, twips, std::move(onChange));
  QObject::connect(list, &QComboBox::activated, list, [this, handle, list](int) {
    if (list->currentIndex() != chosenList_[handle.index()]) {
      chosenList_[handle.index()] = list->currentIndex();
      registry_.fire(handle);
    }
  });
  chosenList_[handle.index()] = selected;
  return handle;
}

int QtForm::listValue(Control handle) const {
  const auto* list = control<QComboBox>(handle, ControlKind::List);
  return list ? list->currentIndex() : 0;
}

void QtForm::setListValue(Control handle, int index) {
  auto* list = control<QComboBox>(handle, ControlKind::List);
  if (list == nullptr || index < 0 || index >= list->count()) return;
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(index);
  chosenList_[handle.index()] = index;
}

void QtForm::setOptionCaption(Control handle, const std::string& caption) {
  if (auto* option = control<QRadioButton>(handle, ControlKind::Option)) {
    option->setText(Text(caption));
    fitCaption(option);
  }
}

// Right to left, the window's texts read and align from the right; the
// drawing and the scroll bars keep their sides, as the physics does.
void QtForm::setLanguage(const Texts& texts) {
  saveTitle_ = Text(texts.tr("Save"));
  if (auto* app = dynamic_cast<QtApplication*>(QCoreApplication::instance())) {
    app->useLanguage(texts.language().tag);
  }
  const Qt::LayoutDirection direction =
      texts.language().rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  window_->setLayoutDirection(direction);
  canvas_->setLayoutDirection(Qt::LeftToRight);
  for (QWidget* widget : controls_) {
    if (qobject_cast<QScrollBar*>(widget)) widget->setLayoutDirection(Qt::LeftToRight);
  }
}

Control QtForm::addTextBox(std::string_view name, TwipsRect twips) {
  auto* box = new QLineEdit(window_.get());
  box->setReadOnly(true);
  return place(box, ControlKind::TextBox, name, twips, nullptr);
}

void QtForm::setAccessibleName(Control handle, const std::string& spoken) {
  if (auto* widget = anyControl(handle)) {
    widget->setAccessibleName(Text(spoken));
    widget->setProperty(kSpokenByCaption, false);
  }
}

void QtForm::setTabOrder(const std::vector<Control>& handles) {
  QWidget* previous = nullptr;
  for (const Control handle : handles) {
    QWidget* widget = anyControl(handle);
    if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous == nullptr) {
      widget->setFocus();
    } else {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

void QtForm::setRepeatWhileHeld(Control handle) {
  if (auto* button = control<QPushButton>(handle, ControlKind::Button)) {
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
  }
}

void QtForm::setValueText(Control handle, const std::string& text) {
  if (auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar)) {
    bar->setProperty("valueText", Text(text));
    QAccessibleValueChangeEvent changed(bar, bar->value());
    QAccessible::updateAccessibility(&changed);
  }
}

void QtForm::setValueUnit(Control handle, double unit) {
  if (auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar)) {
    bar->setProperty("valueUnit", unit);
  }
}

// The preview as a tooltip at the pointer, for as long as the thumb is held.
void QtForm::setDragPreview(Control handle, std::function<std::string(int)> text) {
  auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar);
  if (bar == nullptr) return;
  QObject::connect(bar, &QScrollBar::sliderMoved, bar, [bar, text = std::move(text)](int value) {
    QToolTip::showText(QCursor::pos(), Text(text(value)), bar);
  });
  QObject::connect(bar, &QScrollBar::sliderReleased, bar, [] { QToolTip::hideText(); });
}

// Not done on this desktop: Qt 6.4 has no announcement for a screen reader
// to speak of its own; a label's new text is what it can read.
void QtForm::setAnnounced(Control) {}

void QtForm::setDrawingName(const std::string& name) { canvas_->setAccessibleName(Text(name)); }

void QtForm::setFirstFocus(Control handle) {
  if (QWidget* widget = anyControl(handle)) widget->setFocus();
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

// The red read-out darkened to 4.5 : 1 against its background; the rest of
// the texts are black already.
void QtForm::projectorSwitched(bool on) {
  projector_ = on;
  const QColor background = QGuiApplication::palette().color(QPalette::Window);
  const Rgb red = on ? ReadableOn({255, 0, 0}, RgbOf(background), 4.5) : Rgb{255, 0, 0};
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (!designs_[i].redText) continue;
    QPalette p = controls_[i]->palette();
    p.setColor(QPalette::WindowText, QColor(red.r, red.g, red.b));
    controls_[i]->setPalette(p);
  }
  windowResized();
}

// A desktop program has no address: the lesson string itself, which the
// program takes on its command line.
bool QtForm::fullScreen() const { return window_->isFullScreen(); }

void QtForm::toggleFullScreen() {
  if (window_->isFullScreen()) {
    window_->showNormal();
  } else {
    window_->showFullScreen();
  }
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
  const double zoom =
      FitWindow({window_->width(), window_->height()}, minimumClient_, 0, projector_).scale;
  if (zoom != zoom_) {
    zoom_ = zoom;
    applyZoom();
  }
  canvas_->setZoom(zoom_);
  canvas_->setGeometry(window_->rect());
  listener_.onResized();
}

void QtForm::setLabelText(Control handle, const std::string& text) {
  if (auto* label = control<QLabel>(handle, ControlKind::Label)) {
    label->setText(Text(text));
    fitCaption(label);
  }
}

void QtForm::setBoxText(Control handle, const std::string& text) {
  if (auto* box = control<QLineEdit>(handle, ControlKind::TextBox)) {
    box->setText(Text(text));
    fitCaption(box);
    box->setCursorPosition(0);  // show the text from its start
  }
}

int QtForm::scrollValue(Control handle) const {
  const auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar);
  return bar == nullptr ? 0 : bar->value();
}

void QtForm::setScrollValue(Control handle, int value) {
  if (auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar)) bar->setValue(value);
}

bool QtForm::optionValue(Control handle) const {
  const auto* option = control<QRadioButton>(handle, ControlKind::Option);
  return option != nullptr && option->isChecked();
}

void QtForm::chooseOption(Control handle) {
  // Checked, the option runs its handler through its toggled signal.
  if (auto* option = control<QRadioButton>(handle, ControlKind::Option)) option->setChecked(true);
}

void QtForm::setButtonCaption(Control handle, const std::string& caption) {
  if (auto* button = control<QPushButton>(handle, ControlKind::Button)) {
    button->setProperty(kCaption, Text(caption));
    button->setText(Text(caption));
    fitCaption(button);
  }
}

void QtForm::setEnabled(Control handle, bool enabled) {
  if (auto* widget = anyControl(handle)) widget->setEnabled(enabled);
}

void QtForm::setVisible(Control handle, bool visible) {
  if (auto* widget = anyControl(handle)) widget->setVisible(visible);
}

void QtForm::setToolTip(Control handle, const std::string& tip) {
  if (auto* widget = anyControl(handle)) widget->setToolTip(Text(tip));
}

void QtForm::moveControl(Control handle, TwipsRect place) {
  if (auto* widget = anyControl(handle)) {
    designs_[static_cast<std::size_t>(handle.index())].place = place;
    const QSize before = widget->size();
    widget->setGeometry(zoomed(place));
    if (widget->size() != before) fitCaption(widget);
  }
}

// The client area as the content is laid out in it: scaled down, the content
// has the room of a larger window.
ScreenSize QtForm::clientSizeTwips() const {
  const auto unzoomed = [this](int pixels) {
    return TwipsOfPixels(static_cast<int>(std::lround(pixels / zoom_)));
  };
  return {unzoomed(window_->width()), unzoomed(window_->height())};
}

// Matched on the character typed, so that "<" is "<" on every keyboard layout.
bool QtForm::keyTyped(const QString& text, Qt::KeyboardModifiers modifiers) {
  if (text.size() != 1 || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  return FormBase::keyTyped(text.at(0).unicode());
}

}  // namespace waves::ui
