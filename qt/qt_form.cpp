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
#include "qt_widgets.h"
#include "widget_rules.h"

namespace waves::ui {

using namespace qt_widgets;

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
  canvas_->setPressed(
      [this](PointerPhase phase, double x, double y) { return drawingPressed(phase, x, y); });
  canvas_->lower();
  frameWatch_.setInterval(50);
  QObject::connect(&frameWatch_, &QTimer::timeout, window_.get(), [this] { watchFrame(); });
}

QtForm::~QtForm() {
  timer_.setOn(false);
  frameWatch_.stop();
}

QWidget& QtForm::widget() { return *window_; }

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

// Not done on this desktop: Qt 6.4 has no announcement for a screen reader
// to speak of its own (no live region, no announcement event). What it
// offers: a label's new text goes out over AT-SPI as a change of its name
// (object:property-change:accessible-name), which Qt sends for every label
// whose text changes; a screen reader reads the label on request. What is
// announced on the page is shown in such a read-out here too (what happens
// to the pulse, the frame, the probes, what an export did), and SPEAK says
// it aloud.
void QtForm::setAnnounced(Control) {}
void QtForm::announce(const std::string&) {}

void QtForm::setDrawingName(const std::string& name) { canvas_->setAccessibleName(Text(name)); }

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

// The texts read at 4.5 : 1 in both views already (the red read-out is
// darkened for it); the projector's part here is the size.
void QtForm::projectorSwitched(bool on) {
  projector_ = on;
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

// Speech and sound: their modules are loaded the first time they are asked
// for, not to stop what never started.
SpeechModule* QtForm::speech() {
  SpeechModule* s = speech_.loaded();
  if (s == nullptr && (s = speech_.get()) != nullptr && voicesChanged_) {
    s->onVoicesChanged(voicesChanged_);
  }
  return s;
}

void QtForm::speak(const std::string& text, std::string_view tag) {
  said_.push_back({text, std::string(tag)});
  if (SpeechModule* s = speech()) s->speak(text, tag);
}

void QtForm::stopSpeaking() {
  if (SpeechModule* s = speech_.loaded()) s->stop();
}

SpeechVoice QtForm::speechVoice(std::string_view tag) {
  SpeechModule* s = speech();
  if (s == nullptr) return {"", false, false, true};
  return s->voiceFor(tag);
}

void QtForm::onSpeechVoicesChanged(std::function<void()> handler) {
  voicesChanged_ = std::move(handler);
  if (SpeechModule* s = speech_.loaded()) s->onVoicesChanged(voicesChanged_);
}

SoundOutcome QtForm::playSound(const std::vector<std::int16_t>& samples) {
  SoundModule* s = sound_.get();
  return s != nullptr ? s->play(samples) : SoundOutcome::NotBuilt;
}

void QtForm::stopSound() {
  if (SoundModule* s = sound_.loaded()) s->stop();
}

int QtForm::soundFramesWanted() const {
  const SoundModule* s = sound_.loaded();
  return s != nullptr ? s->framesWanted() : kSamplesPerTick;
}

}  // namespace waves::ui
