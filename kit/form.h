#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "color.h"
#include "control.h"
#include "pointer_phase.h"
#include "texts.h"
#include "tones.h"
#include "twips.h"

namespace waves::ui {

class Scene;
class TimerModel;

// The window and control operations every window of the program is built
// on, with its drawing surface and animation timer beside them. Two platforms
// implement them: Qt (qt/) and the browser (web/); tests have a recording
// fake. Every implementation derives from FormBase (form_base.h), which
// holds what they share; the widget rules a platform would otherwise write
// again are the kit's small classes beside this header.

// A font at a size in points: the program's serif, or a plain sans serif for
// controls; 0 points means no font of its own.
struct FontChoice {
  double points = 0.0;
  bool serif = true;
};

struct LabelLook {
  FontChoice font;
  bool redText = false;
  bool whiteBackground = false;
  bool border = false;
};

enum class Orientation { Horizontal, Vertical };

struct ScrollRange {
  int minimum = 0;
  int maximum = 0;
  int smallStep = 1;
  int largeStep = 1;
  int value = 0;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A voice the platform speaks with: its name ("" where the platform has
// none at all), and whether it speaks the language asked for (else it is the
// platform's own default voice).
struct SpeechVoice {
  std::string name;
  bool ofTheLanguage = false;
  bool pending = false;  // the platform is still finding out what voices it has
  bool notBuilt = false;  // this installation of the program has no speech
};

// What became of sound handed to a platform.
enum class SoundOutcome {
  Playing,   // queued to be heard after what was handed before
  NoDevice,  // the system has no sound output
  NotBuilt,  // this installation of the program has no sound
  Blocked,   // the browser holds sound back until a click or a key on the page
};

// The events of a form that belong to no control.
class FormListener {
 public:
  virtual void onTick() = 0;
  // The window has been closed; its timer is already off.
  virtual void onClosed() = 0;
  // The client area has a new size.
  virtual void onResized() {}

 protected:
  ~FormListener() = default;
};

class Form {
 public:
  virtual ~Form() = default;

  // Design: the window's caption and controls, as the window is created.
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setWindowFont(FontChoice font) = 0;
  virtual void setBackgroundWhite() = 0;
  virtual Control addButton(std::string_view name, const std::string& caption, TwipsRect place,
                            Handler onClick) = 0;
  virtual Control addLabel(std::string_view name, const std::string& caption, TwipsRect place,
                           LabelLook look) = 0;
  virtual Control addScrollBar(std::string_view name, Orientation orientation, TwipsRect place,
                               ScrollRange range, bool visible, Handler onChange) = 0;
  // onClick runs when the button becomes selected.
  virtual Control addOption(std::string_view name, const std::string& caption, TwipsRect place,
                            FontChoice font, bool selected, Handler onClick) = 0;
  // A list to choose one of a few items from (the languages, each under its
  // own name): shown closed with the item chosen, opened by a click, a tap or
  // the keyboard; onChange runs when the user chooses another item.
  virtual Control addList(std::string_view name, const std::vector<std::string>& items,
                          TwipsRect place, int selected, Handler onChange) = 0;
  // A box of text the program writes (the predictions): it takes the focus,
  // its text can be selected and copied, and typing does not change it.
  virtual Control addTextBox(std::string_view name, TwipsRect place) = 0;
  // A text box the user types into (the student's own prediction): it takes
  // the focus and the keys typed in it (no shortcut fires while it has
  // them); onDone runs once the user is done with it: Enter, or the focus
  // leaving it after a change. The program reads it with boxText and may
  // write it with setBoxText, which runs nothing.
  virtual Control addEntry(std::string_view name, TwipsRect place, Handler onDone) = 0;
  // A button that, held down with the mouse or a finger, clicks again after
  // a delay and then at a steady rate (kRepeatDelayMs, kRepeatIntervalMs)
  // until it is let go; a plain click is one click.
  virtual void setRepeatWhileHeld(Control button) = 0;
  // How a screen reader speaks a scroll bar's value: as the screen shows it
  // (c1's bar at 5 shows 0.05).
  virtual void setValueText(Control scrollBar, const std::string& text) = 0;
  // What one step of a scroll bar's value is worth as the screen shows it
  // (c1's bar: 0.01), for a screen reader that reads the value as a number
  // and its range (1 until set).
  virtual void setValueUnit(Control scrollBar, double unit) = 0;
  // While a scroll bar's thumb is dragged (its value changes only when it is
  // let go), the text the value under the thumb would give, shown beside it,
  // so that a student sees where they are.
  virtual void setDragPreview(Control scrollBar, std::function<std::string(int value)> text) = 0;
  // A read-out whose changes a screen reader announces, politely: one that
  // changes seldom (never every frame of a run).
  virtual void setAnnounced(Control label) = 0;
  // Tells a screen reader a text once, politely, in place of anything told
  // before and not yet spoken: what a step showed, what an export did.
  virtual void announce(const std::string& text) = 0;
  // The program's own voice, for a class without a screen reader: says
  // `text` in the language `tag` ("el", "pt-BR") at once, in place of
  // whatever it is still saying (a newer text replaces a stale one, never
  // queues behind it). Nothing waits for it; where the platform has no
  // voice, nothing is said (speechVoice says so).
  virtual void speak(const std::string& text, std::string_view tag) = 0;
  virtual void stopSpeaking() = 0;
  // The voice speak() takes for a language, as far as the platform knows now.
  virtual SpeechVoice speechVoice(std::string_view tag) = 0;
  // Called whenever the platform comes to know other voices (it lists them
  // after it is first asked, and again when they change), ticking or not.
  virtual void onSpeechVoicesChanged(std::function<void()> handler) {
    static_cast<void>(handler);
  }
  // SOUND: plays interleaved stereo 16-bit samples at 48 kHz (kit/tones.h)
  // after those handed before, or at once once those have been heard. Never
  // waits.
  virtual SoundOutcome playSound(const std::vector<std::int16_t>& samples) = 0;
  // How many sample frames this display tick should hand: one tick's, or on
  // a platform whose output keeps its own pace, what keeps it fed (a tick
  // that came late asks for more, an early one for less).
  virtual int soundFramesWanted() const { return kSamplesPerTick; }
  // Silence within a few milliseconds: what is queued fades and goes.
  virtual void stopSound() = 0;
  // What the window's drawing shows, for a screen reader.
  virtual void setDrawingName(const std::string& name) = 0;
  // A click or a tap on the drawing: handler gets where, in the drawing's
  // logical pixels (as its scene is laid out, at any zoom or scale).
  virtual void setDrawingClicked(std::function<void(double x, double y)> handler) = 0;
  // A pointer (a mouse, a pen, a finger) held on the drawing: handler gets
  // its phase and where, as a click does. On Down it answers whether it
  // takes the pointer; if it does, the moves while held come to it, then
  // Up, or Lost when the pointer leaves the drawing or is cancelled; no click
  // follows, and a touch neither scrolls nor zooms the page while held. An
  // empty handler: the drawing takes no pointer (a touch may scroll it).
  using DrawingDragged = std::function<bool(PointerPhase phase, double x, double y)>;
  virtual void setDrawingDragged(DrawingDragged handler) = 0;
  // The name a screen reader gives a control that shows no caption of its own.
  virtual void setAccessibleName(Control control, const std::string& spoken) = 0;
  // Controls in the order the keyboard focus visits them; the first has the
  // focus when the window opens, unless setFirstFocus names another. Labels
  // are skipped.
  virtual void setTabOrder(const std::vector<Control>& controls) = 0;
  // The control that has the focus when the window opens: the one a user
  // came for, so that Enter or Space at once does what they expect.
  virtual void setFirstFocus(Control control) = 0;
  // A key that runs handler wherever the focus is in the window (the text
  // box is read-only: typing there is no text); held down, it repeats. key
  // is one character: "K", ",", "<".
  virtual void addShortcut(std::string_view key, Handler handler) = 0;

  // The window. Bounds are in screen units, from the top-left corner of the
  // screen's available area, and cover the outer frame.
  virtual void setWindowBounds(int left, int top, int width, int height) = 0;
  // The smallest client area (twips) the window's content needs. A platform
  // whose screen can be smaller (a phone's browser) shows the whole window
  // scaled down uniformly instead of cutting it; the desktop, where the user
  // sizes windows, leaves it to the user.
  virtual void setMinimumClientSize(int widthTwips, int heightTwips) = 0;
  virtual void open() = 0;
  virtual void close() = 0;
  // The look for a projector: the drawing's (Scene::setProjectorView), texts
  // at 4.5 : 1, and the content scaled up to fill the window when the window
  // is larger than it.
  virtual void setProjectorView(bool on) = 0;
  // The window fills the screen, or leaves full screen (Escape leaves it
  // too). Either way the window is resized: its listener hears onResized.
  virtual void toggleFullScreen() = 0;
  // Whether the window fills the screen now.
  virtual bool fullScreen() const = 0;
  // Copies a lesson to the clipboard as a link where there is one (the page:
  // its own address with the lesson after '#'), else as the lesson string
  // (the desktop); returns what it copied. Where a browser refuses the
  // clipboard, the page shows the link selected in a box to copy by hand.
  virtual std::string copyLink(const std::string& lesson) = 0;
  // Saves a file the program made: the desktop asks where with the system's
  // save dialog, the page downloads it. The name it was saved under, or ""
  // if the user cancelled or it could not be written.
  virtual std::string saveFile(const std::string& name, const std::string& mediaType,
                               const std::string& bytes) = 0;
  // Saves a PNG of the drawing as the class sees it, at twice the window's
  // resolution, with the caption in a line below it, as saveFile saves. The
  // page answers before the browser has the picture: it returns the name.
  virtual std::string savePicture(const std::string& name, const std::string& caption) = 0;
  // The controls in rows for a small screen, in the order a student reads
  // and uses them. A platform whose screen can be too small for the designed
  // window (a phone's browser) shows the drawing at the top, scaled to the
  // width, and these rows below it or beside it at a readable size, instead
  // of the whole window scaled down; a control in no row is not shown there.
  virtual void setCompactRows(const std::vector<std::vector<Control>>& rows) = 0;
  // Whether the controls stand on the drawing, as designed, or beside it in
  // the small screen's rows: what a window keeps what it draws clear of.
  virtual bool controlsOnDrawing() const { return true; }
  // The client area's size, in the units of designed places (twips).
  virtual ScreenSize clientSizeTwips() const = 0;

  // Controls. A handle this form did not return is a fault of the program:
  // in a debug or test build it stops the program with a message.
  virtual void setLabelText(Control label, const std::string& text) = 0;
  virtual void setBoxText(Control box, const std::string& text) = 0;
  // A text box's text as it stands, an entry's as typed.
  virtual std::string boxText(Control box) const = 0;
  virtual int scrollValue(Control scrollBar) const = 0;
  // A different value runs the change handler within the call; the same, nothing.
  virtual void setScrollValue(Control scrollBar, int value) = 0;
  virtual bool optionValue(Control option) const = 0;
  // Selects an option, the window's others cleared, and runs its handler as
  // a click on it does; nothing if it is selected already.
  virtual void chooseOption(Control option) = 0;
  virtual void setButtonCaption(Control button, const std::string& caption) = 0;
  virtual void setOptionCaption(Control option, const std::string& caption) = 0;
  virtual int listValue(Control list) const = 0;
  // Chosen by the program: its handler does not run.
  virtual void setListValue(Control list, int index) = 0;
  // The language the window speaks: the platform's own texts (the page's
  // window list, close button and end; the desktop's save dialog) and the
  // direction of every text: right to left for Arabic, each text read and
  // aligned from the right, while the drawing and the scroll bars keep
  // their sides (the chain's left end stays at the left).
  virtual void setLanguage(const Texts& texts) = 0;
  // Any control; a disabled one takes no clicks, keys or focus.
  virtual void setEnabled(Control control, bool enabled) = 0;
  // Any control; a hidden one is not drawn and takes nothing.
  virtual void setVisible(Control control, bool visible) = 0;
  virtual void setToolTip(Control control, const std::string& tip) = 0;
  // Moves a control; lets a window lay out controls that follow its size.
  virtual void moveControl(Control control, TwipsRect place) = 0;

  // Its drawing surface and its animation timer.
  virtual Scene& surface() = 0;
  virtual TimerModel& timer() = 0;
};

// What a platform gives the program: new windows, and the screen.
struct Platform {
  // A new, hidden form whose events go to the listener.
  std::function<std::unique_ptr<Form>(FormListener& listener)> createForm;
  // The screen's available area, in screen units.
  std::function<ScreenSize()> screenSize;
  // Hears of the lesson the simulation window shows as settings change (the
  // page keeps it in its address); none on the desktop.
  std::function<void(const std::string& lesson)> showLesson;
  // The languages the user's system or browser asks for, most preferred
  // first ("el-GR", "en-US").
  std::function<std::vector<std::string>()> preferredLanguages;
};

}  // namespace waves::ui
