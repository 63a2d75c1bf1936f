#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form_base.h"
#include "pointer_gestures.h"
#include "web_page.h"
#include "web_painter.h"
#include "widget_rules.h"

namespace waves::ui {

// A window of the program in the browser: a full-viewport element with a
// title bar, DOM controls at their designed places, and a canvas that replays
// the form's scene. The page's script makes the elements; the rules (scroll
// bars, keys, fonts, captions, fitting) are the kit's, asked here.
class WebForm final : public FormBase {
 public:
  WebForm(WebPage& page, FormListener& listener);
  ~WebForm() override;
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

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
  // Not needed in the page: a browser hands the value text to the reader.
  void setValueUnit(Control, double) override {}
  void setDragPreview(Control scrollBar, std::function<std::string(int)> text) override;
  void setAnnounced(Control label) override;
  void announce(const std::string& text) override;
  void speak(const std::string& text, std::string_view tag) override;
  void stopSpeaking() override;
  SpeechVoice speechVoice(std::string_view tag) override;
  void onSpeechVoicesChanged(std::function<void()> handler) override;
  // The browser's voices have changed (its voiceschanged).
  void voicesChanged() {
    if (voicesChanged_) voicesChanged_();
  }
  SoundOutcome playSound(const std::vector<std::int16_t>& samples) override;
  void stopSound() override;
  // What keeps the browser's lead of scheduled tone (the page's script).
  int soundFramesWanted() const override;
  void setDrawingName(const std::string& name) override;
  void setTabOrder(const std::vector<Control>& controls) override;
  void setFirstFocus(Control control) override;

  // A page has no window frame to move: a window always covers the viewport,
  // which plays the screen; the bounds asked for are not used.
  void setWindowBounds(int left, int top, int width, int height) override;
  // Kept: a viewport smaller than this shows the whole window scaled down.
  void setMinimumClientSize(int widthTwips, int heightTwips) override;
  void open() override;
  void close() override;
  ScreenSize clientSizeTwips() const override;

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

  // From the page.
  int pageId() const { return id_; }
  void controlEvent(int index);
  void holdFired();
  void closedByPage();
  // A key typed with the focus on a control of this form (index -1: on
  // none); true if the form used it.
  bool keyDown(int focused, const char* key);
  // A click or a tap on the drawing, as a share of its width and height.
  void drawingTouched(double x, double y) {
    const int top = compact_ ? cropTop_ : 0;
    drawingClicked(x * scene_.width(), top + y * (scene_.height() - top));
  }
  // A pointer held on the drawing, where it is as for a click.
  bool drawingHeld(PointerPhase phase, double x, double y) {
    const int top = compact_ ? cropTop_ : 0;
    return drawingPressed(phase, x * scene_.width(), top + y * (scene_.height() - top));
  }
  // A pointer on a scroll bar, `along` pixels from the bar's start: pressed,
  // moved, let go (commit) or lost.
  // A pointer on a button that repeats while held: pressed (1), let go on
  // it (0: the browser's click follows) or lost (2: no click follows).
  void buttonHeld(int index, int pointer, PointerPhase phase);
  void scrollPressed(int index, int pointer, double along);
  void scrollMoved(int index, int pointer, double along);
  void scrollReleased(int index, int pointer, double along, bool counts);
  void repeatFired();
  // A display frame of the page, the window shown in a viewport of that size:
  // fits the window, sizes its canvas, runs the timer and paints. True while
  // the form needs more frames.
  bool frame(double now, ScreenSize viewport);
  ScreenSize minimumSize() const { return minimum_; }
  bool fills() const { return projector_; }
  void toggleFullScreen() override;
  bool fullScreen() const override;
  std::string copyLink(const std::string& lesson) override;
  std::string saveFile(const std::string& name, const std::string& mediaType,
                       const std::string& bytes) override;
  std::string savePicture(const std::string& name, const std::string& caption) override;
  void setCompactRows(const std::vector<std::vector<Control>>& rows) override;
  // Laid out for a small screen (the controls in rows beside the drawing).
  bool compact() const { return compact_; }
  bool controlsOnDrawing() const override { return !compact_; }
  int paintedCount() const { return painted_; }
  // When it was first painted (ms of the page's clock), for measurements.
  double firstPainted() const { return firstPainted_; }
  void markDirty() { dirty_ = true; }
  // The focus on the control the window opens with.
  void focusFirst();

 protected:
  void timerSwitched(bool on) override;
  void projectorSwitched(bool on) override;
  void draggableChanged(bool draggable) override;

 private:
  struct ScrollBar {
    int index = -1;  // its control's
    ScrollBarModel model;
    PixelRect place;
    bool vertical = false;
    bool enabled = true;
    std::function<std::string(int)> preview;
  };
  Control add(int pageIndex, ControlKind kind, Handler handler);
  ScrollBar* scrollBar(int index);
  void layOutScrollBar(int index);
  void placed(int index, const PixelRect& place, bool shown);
  void setReaches();
  void setScroll(int index, int value);
  ScrollGeometry geometryOf(const ScrollBar& bar) const;
  void placeScrollParts(const ScrollBar& bar, int thumbAt);
  void scheduleRepeat();
  void scheduleHold();
  bool optionKey(int focused, NavigationKey key);
  void endGesture();
  void endHold();
  void sizeCanvas(bool tell);
  void show(int index, const PixelRect& place);
  void layOut(ScreenSize viewport);
  void textChanged(int index, const std::string& text);
  // A text set smaller where it does not fit its designed place.
  void fitText(int index);

  WebPage& page_;
  int id_ = -1;
  int fontSize_ = 11;  // the window's font, in pixels
  // Each control's designed font (0: the window's) and the size it is shown
  // at now, to fit its text, by handle.
  struct TextFont {
    int size = 0;
    bool serif = false;
    int shown = 0;
    bool wrapped = false;  // a caption on two lines
  };
  std::vector<TextFont> fonts_;
  FontChoice font_;
  ScreenSize minimum_;  // pixels
  WindowFit fit_;
  bool projector_ = false;
  // The small screen's layout: the rows, whether it is in use, whether it
  // must be worked out again, and where the drawing stands in it (CSS px).
  std::vector<std::vector<Control>> compactRows_;
  bool compact_ = false;
  bool rightToLeft_ = false;  // the small screen's rows are read from the right
  bool firstFocusNamed_ = false;  // setFirstFocus chose the first focus
  int firstFocus_ = -1;
  std::vector<int> tabOrder_;  // the controls the keyboard visits, in order
  std::vector<int> entries_;   // the boxes the user types into
  bool layoutStale_ = false;
  ScreenSize laidOutFor_{0, 0};
  int laidOutBar_ = 0;  // the rows' scroll bar's width they were laid out for
  PixelRect drawingBox_;
  // On a small screen: the surface's rows above what it shows, its width and
  // the CSS pixels a logical pixel of it takes.
  int cropTop_ = 0;
  int sceneWidth_ = 0;
  double drawingScale_ = 1.0;
  bool drawingNamed_ = false;
  // Every control's designed place (pixels) and its text, by index.
  std::vector<PixelRect> designed_;
  std::vector<std::string> texts_;
  double ratio_ = 0.0;
  double shift_ = 0.0;  // device pixels of the surface above the canvas
  int shownHeight_ = 0;
  std::vector<ScrollBar> scrollBars_;
  // Every control's place and whether it is shown, by index: a finger's
  // reach around a scroll bar never takes in a neighbour.
  struct Place {
    PixelRect rect;
    bool shown = true;
    bool enabled = true;
    bool option = false;
  };
  bool canTakeFocus(int index) const;
  void focus(int index);
  // A control about to be disabled or hidden with the focus on it hands the
  // focus on (FocusHeir), rather than drop it to the page.
  void handFocusOn(int index);
  std::vector<Place> places_;
  bool reachesStale_ = false;

  // A scroll bar's gesture and a repeating button held down, each with its
  // pending timeout; after a hold has repeated, the click of letting go is
  // not one more.
  ScrollGesture gesture_;
  long gestureTimeout_ = 0;
  HoldRepeat hold_;
  long holdTimeout_ = 0;
  int swallowClick_ = -1;
  BufferPainter painter_;
  bool dirty_ = true;
  int painted_ = 0;
  double firstPainted_ = 0.0;
  std::function<void()> voicesChanged_;
};

}  // namespace waves::ui
