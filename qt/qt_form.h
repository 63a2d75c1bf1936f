#pragma once

#include <QApplication>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "form_base.h"
#include "media_modules.h"
#include "tick_timer.h"

class QWidget;

namespace waves::ui {

// The application on Qt, in the program's look: every Qt start-up (the
// program, its tests and measurements) makes one before any window opens.
class QtApplication final : public QApplication {
 public:
  QtApplication(int& argc, char** argv);
  ~QtApplication() override;

  // Qt's own texts (the save dialog's) in a language of the program ("el",
  // "pt-BR"), where the system has Qt's translation of it; English otherwise.
  void useLanguage(std::string_view tag);

 protected:
  // The focus is marked from the first key pressed in a window, also one
  // that moves no focus (Space on the button focused at the start).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<QTranslator> translator_;
  std::string qtLanguage_;  // the catalog loaded ("pt_BR"), "" for none
};

class FormWidget;

// A top-level window of the program on Qt Widgets. It holds the window: a
// canvas over the whole client area that shows the form's scene, and the
// controls above it at their designed places, each with its designed name as
// its object name (for screen readers, tests and tools).
class QtForm final : public FormBase {
 public:
  explicit QtForm(FormListener& listener);
  ~QtForm() override;

  void setCaption(const std::string& caption) override;
  void setWindowFont(FontChoice font) override;
  void setBackgroundWhite() override;
  Control addButton(std::string_view name, const std::string& caption, TwipsRect place,
                    Handler onClick) override;
  Control addLabel(std::string_view name, const std::string& caption, TwipsRect place,
                   LabelLook look) override;
  Control addScrollBar(std::string_view name, Orientation orientation, TwipsRect place,
                       ScrollRange range, bool visible, Handler onChange) override;
  Control addOption(std::string_view name, const std::string& caption, TwipsRect place,
                    FontChoice font, bool selected, Handler onClick) override;
  Control addTextBox(std::string_view name, TwipsRect place) override;
  Control addEntry(std::string_view name, TwipsRect place, Handler onDone) override;
  Control addList(std::string_view name, const std::vector<std::string>& items, TwipsRect place,
                  int selected, Handler onChange) override;
  void setOptionCaption(Control option, const std::string& caption) override;
  int listValue(Control list) const override;
  void setListValue(Control list, int index) override;
  void setLanguage(const Texts& texts) override;
  void setAccessibleName(Control control, const std::string& spoken) override;
  void setRepeatWhileHeld(Control button) override;
  void setValueText(Control scrollBar, const std::string& text) override;
  void setValueUnit(Control scrollBar, double unit) override;
  void setDragPreview(Control scrollBar, std::function<std::string(int)> text) override;
  void setAnnounced(Control label) override;
  void announce(const std::string& text) override;
  void speak(const std::string& text, std::string_view tag) override;
  void stopSpeaking() override;
  SpeechVoice speechVoice(std::string_view tag) override;
  void onSpeechVoicesChanged(std::function<void()> handler) override;
  SoundOutcome playSound(const std::vector<std::int16_t>& samples) override;
  void stopSound() override;
  int soundFramesWanted() const override;
  // What the window handed to the desktop's speech, newest last (tests read
  // it): text and language.
  struct Said {
    std::string text, tag;
  };
  const std::vector<Said>& said() const { return said_; }
  void setDrawingName(const std::string& name) override;
  void setTabOrder(const std::vector<Control>& controls) override;
  void setFirstFocus(Control control) override;

  void setWindowBounds(int left, int top, int width, int height) override;
  // The desktop never forbids a size: the user sizes windows there. A client
  // area smaller than this shows the whole content scaled down to fit it,
  // as the page does with a small viewport (the behaviour table's
  // BoundsAndMinimumSize holds each platform to its own answer).
  void setMinimumClientSize(int widthTwips, int heightTwips) override;
  void open() override;
  void close() override;
  void toggleFullScreen() override;
  bool fullScreen() const override;
  std::string copyLink(const std::string& lesson) override;
  std::string saveFile(const std::string& name, const std::string& mediaType,
                       const std::string& bytes) override;
  std::string savePicture(const std::string& name, const std::string& caption) override;
  // The picture savePicture saves.
  QImage picture(const std::string& caption) const;
  // Not used on the desktop: a window there is smaller than its content only
  // at a large display scale, which enlarges its texts as much as the zoom
  // shrinks them, so it shows the designed window scaled down.
  void setCompactRows(const std::vector<std::vector<Control>>&) override {}

  void setLabelText(Control label, const std::string& text) override;
  void setBoxText(Control box, const std::string& text) override;
  std::string boxText(Control box) const override;
  int scrollValue(Control scrollBar) const override;
  void setScrollValue(Control scrollBar, int value) override;
  bool optionValue(Control option) const override;
  void chooseOption(Control option) override;
  void setButtonCaption(Control button, const std::string& caption) override;
  void setEnabled(Control control, bool enabled) override;
  void setVisible(Control control, bool visible) override;
  void setToolTip(Control control, const std::string& tip) override;
  void moveControl(Control control, TwipsRect place) override;
  ScreenSize clientSizeTwips() const override;

  QWidget& widget();
  Canvas& canvas() { return *canvas_; }
  // How much the content is scaled down to fit the client area (1: not at all).
  double zoom() const { return zoom_; }
  // Called after every tick has been handled; for measuring the pace.
  void setTickObserver(std::function<void()> observer) { ticker_.setObserver(std::move(observer)); }

  // From the window.
  void windowClosed();
  void windowShown();
  void windowResized();
  // A key that no control took; true if a shortcut used it.
  bool keyTyped(const QString& text, Qt::KeyboardModifiers modifiers);

 protected:
  void timerSwitched(bool on) override { ticker_.switched(on); }
  void projectorSwitched(bool on) override;

 private:
  // Tab reaches the chosen option of the window's option buttons only.
  void tabToCheckedOption();
  template <class T>
  T* control(Control handle, ControlKind kind) const;
  QWidget* anyControl(Control handle) const;
  Control place(QWidget* widget, ControlKind kind, std::string_view name, TwipsRect twips,
                Handler handler);
  void applyBounds();
  void applyZoom();
  void fitCaption(QWidget* button) const;
  QRect zoomed(TwipsRect twips) const;
  QMargins frameMargins() const;
  void watchFrame();
  void handFocusOn(QWidget* leaving);

  TickTimer ticker_;
  std::unique_ptr<FormWidget> window_;
  bool firstFocusNamed_ = false;    // setFirstFocus chose the first focus
  std::vector<QWidget*> tabOrder_;  // the controls the keyboard visits, in order
  Canvas* canvas_;                  // owned by the window, as Qt does
  std::vector<QWidget*> controls_;  // likewise; indexed by handle
  // Each control's designed place and the pixel size of its own font (0: the
  // window's), from which it is placed and sized again at another zoom.
  struct Design {
    TwipsRect place;
    int fontPixels = 0;
    bool redText = false;
  };
  std::vector<Design> designs_;  // indexed by handle
  int windowFontPixels_ = 0;
  ScreenSize minimumClient_{0, 0};  // logical pixels
  double zoom_ = 1.0;
  bool projector_ = false;
  QRect requestedBounds_;
  bool hasRequestedBounds_ = false;
  QMargins appliedMargins_;
  QRect appliedClient_;
  static constexpr int kFrameWatchRounds = 60;  // 3 s
  QTimer frameWatch_;
  int frameWatchRounds_ = 0;
  QString saveTitle_ = QStringLiteral("Save");
  std::map<int, int> chosenList_;  // each list's item as last chosen, by handle
  // Loaded at first use (media_modules.h).
  SpeechModule* speech();
  LazyModule<SpeechModule> speech_{"speech"};
  LazyModule<SoundModule> sound_{"sound"};
  std::function<void()> voicesChanged_;
  std::vector<Said> said_;
};

// The window of a form on Qt, for the Qt start-up, tests and measurements.
QWidget& WidgetOf(Form& form);

// Windows on Qt, and the primary screen.
Platform QtPlatform();
ScreenSize GetScreenSize();

// The registry checks the handle and its kind; the widget at that place is of
// the class the kind is made with.
template <class T>
T* QtForm::control(Control handle, ControlKind kind) const {
  if (!registry_.check(handle, kind)) return nullptr;
  return static_cast<T*>(controls_[static_cast<std::size_t>(handle.index())]);
}

}  // namespace waves::ui
