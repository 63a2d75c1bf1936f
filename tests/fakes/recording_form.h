#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form_base.h"
#include "widget_rules.h"

namespace waves::testing {

// A form without a toolkit: it keeps what the program did to its window and
// controls, and lets a test act as a user would. Its scene and timer model
// are the real ones every platform uses.
class RecordingForm final : public ui::FormBase {
 public:
  struct Widget {
    ui::ControlKind kind = ui::ControlKind::Label;
    std::string name;
    std::string text;  // caption, label text or box text
    std::string tip;
    std::string spoken;
    ui::TwipsRect place;
    bool enabled = true;
    bool visible = true;
    ui::ScrollRange range;  // a scroll bar's; its value is the current one
    ui::Orientation orientation = ui::Orientation::Horizontal;  // a scroll bar's
    bool selected = false;                                      // an option's
    std::string valueText;                                      // a scroll bar's value as spoken
    double valueUnit = 1.0;          // one step of it as the screen shows it
    bool announced = false;          // a read-out whose changes are announced
    std::vector<std::string> items;  // a list's
    int chosen = 0;                  // the item a list shows
    bool editable = false;           // an entry: the user types into it
  };

  RecordingForm(ui::FormListener& listener, ui::ScreenSize screen,
                std::function<void(RecordingForm*)> gone);
  ~RecordingForm() override;

  // Form
  void setCaption(const std::string& caption) override;
  void setWindowFont(ui::FontChoice) override {}
  void setBackgroundWhite() override { scene_.setBackground({255, 255, 255}); }
  ui::Control addButton(std::string_view name, const std::string& caption, ui::TwipsRect place,
                        ui::Handler onClick) override;
  ui::Control addLabel(std::string_view name, const std::string& caption, ui::TwipsRect place,
                       ui::LabelLook look) override;
  ui::Control addScrollBar(std::string_view name, ui::Orientation orientation, ui::TwipsRect place,
                           ui::ScrollRange range, bool visible, ui::Handler onChange) override;
  ui::Control addOption(std::string_view name, const std::string& caption, ui::TwipsRect place,
                        ui::FontChoice font, bool selected, ui::Handler onClick) override;
  ui::Control addTextBox(std::string_view name, ui::TwipsRect place) override;
  ui::Control addEntry(std::string_view name, ui::TwipsRect place, ui::Handler onDone) override;
  ui::Control addList(std::string_view name, const std::vector<std::string>& items,
                      ui::TwipsRect place, int selected, ui::Handler onChange) override;
  void setOptionCaption(ui::Control option, const std::string& caption) override;
  int listValue(ui::Control list) const override;
  void setListValue(ui::Control list, int index) override;
  void setLanguage(const ui::Texts& texts) override { rightToLeft_ = texts.language().rightToLeft; }
  bool rightToLeft() const { return rightToLeft_; }
  void setAccessibleName(ui::Control control, const std::string& spoken) override;
  void setTabOrder(const std::vector<ui::Control>& controls) override;
  void setFirstFocus(ui::Control control) override { firstFocus_ = control; }
  void setValueText(ui::Control bar, const std::string& text) override;
  void setValueUnit(ui::Control bar, double unit) override;
  void setDragPreview(ui::Control bar, std::function<std::string(int)> text) override;
  // What a thumb dragged to a value shows beside it ("" if nothing).
  std::string dragPreview(std::string_view name, int value) const;
  void setAnnounced(ui::Control label) override;
  void announce(const std::string& text) override { announcements_.push_back(text); }
  // Speech: what was said, in which language; a voice for every language
  // but "xx" (none of its own: the default speaks), none at all after
  // setVoiceless().
  void speak(const std::string& text, std::string_view tag) override {
    spoken_.push_back({text, std::string(tag)});
  }
  void stopSpeaking() override { spoken_.push_back({"", ""}); }
  ui::SpeechVoice speechVoice(std::string_view tag) override {
    if (voicesPending_ > 0) {
      --voicesPending_;
      return {"", false, true};
    }
    if (notBuilt_) return {"", false, false, true};
    if (voiceless_) return {};
    return {tag == "xx" ? "fake default" : "fake " + std::string(tag), tag != "xx"};
  }
  void setVoiceless() { voiceless_ = true; }
  // A desktop installed without its speech module.
  void setSpeechNotBuilt() { notBuilt_ = true; }
  void onSpeechVoicesChanged(std::function<void()> handler) override {
    voicesChanged_ = std::move(handler);
  }
  // The platform has listed its voices: no longer finding them, and told.
  void voicesArrive() {
    voicesPending_ = 0;
    if (voicesChanged_) voicesChanged_();
  }
  // The next `asks` questions about a voice are answered "still finding".
  void setVoicesPending(int asks) { voicesPending_ = asks; }
  // Sound: every sample handed over, and each stop (an empty entry).
  ui::SoundOutcome playSound(const std::vector<std::int16_t>& samples) override {
    played_.push_back(samples);
    return soundOutcome_;
  }
  void stopSound() override { played_.push_back({}); }
  const std::vector<std::vector<std::int16_t>>& played() const { return played_; }
  void setSoundOutcome(ui::SoundOutcome outcome) { soundOutcome_ = outcome; }
  struct Spoken {
    std::string text, tag;  // both empty: stopped
  };
  const std::vector<Spoken>& spoken() const { return spoken_; }
  // What the window told a screen reader, oldest first.
  const std::vector<std::string>& announcements() const { return announcements_; }
  void setDrawingName(const std::string& name) override { drawingName_ = name; }
  void chooseOption(ui::Control option) override {
    if (find(option, ui::ControlKind::Option) != nullptr) select(option);
  }
  const std::string& drawingName() const { return drawingName_; }
  // As a platform's window does, it is resized into or out of full screen.
  void toggleFullScreen() override {
    fullScreen_ = !fullScreen_;
    listener_.onResized();
  }
  std::string copyLink(const std::string& lesson) override { return clipboard_ = lesson; }
  const std::string& clipboard() const { return clipboard_; }
  struct SavedFile {
    std::string name, mediaType, bytes;
  };
  std::string saveFile(const std::string& name, const std::string& mediaType,
                       const std::string& bytes) override {
    saved_.push_back({name, mediaType, bytes});
    return name;
  }
  const std::vector<SavedFile>& saved() const { return saved_; }
  // A picture is kept as its caption: the fake draws nothing.
  std::string savePicture(const std::string& name, const std::string& caption) override {
    saved_.push_back({name, "image/png", caption});
    return name;
  }
  void setCompactRows(const std::vector<std::vector<ui::Control>>& rows) override {
    compactRows_ = rows;
  }
  const std::vector<std::vector<ui::Control>>& compactRows() const { return compactRows_; }
  // As a small screen's page lays the window out: the controls in rows
  // beside a drawing of that size.
  void layOutCompact(int width, int height) {
    compact_ = true;
    scene_.resize(width, height, scene_.deviceRatio());
    listener_.onResized();
  }
  bool controlsOnDrawing() const override { return !compact_; }
  bool fullScreen() const override { return fullScreen_; }
  bool projectorView() const { return projector_; }
  // Kept, for tests to read: the fake has no time to hold a button in.
  void setRepeatWhileHeld(ui::Control control) override { repeating_.push_back(control); }
  bool repeatsWhileHeld(ui::Control control) const {
    return std::find(repeating_.begin(), repeating_.end(), control) != repeating_.end();
  }
  // A window without a frame: the bounds are its client area.
  void setWindowBounds(int, int, int width, int height) override;
  // Like a desktop, it leaves the size to the user.
  void setMinimumClientSize(int, int) override {}
  void open() override { open_ = true; }
  void close() override;
  ui::ScreenSize clientSizeTwips() const override;
  void setLabelText(ui::Control label, const std::string& text) override;
  void setBoxText(ui::Control box, const std::string& text) override;
  std::string boxText(ui::Control box) const override;
  int scrollValue(ui::Control scrollBar) const override;
  void setScrollValue(ui::Control scrollBar, int value) override;
  bool optionValue(ui::Control option) const override;
  void setButtonCaption(ui::Control button, const std::string& caption) override;
  void setEnabled(ui::Control control, bool enabled) override;
  void setVisible(ui::Control control, bool visible) override;
  void setToolTip(ui::Control control, const std::string& tip) override;
  void moveControl(ui::Control control, ui::TwipsRect place) override;

  // What the window shows.
  bool isOpen() const { return open_; }
  const std::string& caption() const { return caption_; }
  const Widget& widget(std::string_view name) const;
  const Widget& widget(ui::Control control) const;
  ui::Control handle(std::string_view name) const;
  const std::vector<ui::Control>& tabOrder() const { return tabOrder_; }
  // The control with the focus when the window opens.
  ui::Control firstFocus() const {
    return firstFocus_.index() >= 0 || tabOrder_.empty() ? firstFocus_ : tabOrder_.front();
  }
  int widgetCount() const { return static_cast<int>(widgets_.size()); }

  // What a user does. A disabled or hidden control takes nothing.
  void click(std::string_view name);                 // a button, or an option to select
  void scroll(std::string_view name, int value);     // a thumb let go at a value
  void holdThumb(std::string_view name, int value);  // dragged there, not let go
  void letGo(std::string_view name);
  void choose(std::string_view list, int item);  // an item of a list chosen
  // Text typed into an entry after what it holds; Enter in it; both at once
  // in place of what it held.
  void typeInto(std::string_view entry, const std::string& text);
  void finishEntry(std::string_view entry);
  void enter(std::string_view entry, const std::string& text);
  // A click on the drawing at a point of its scene (logical pixels).
  void clickDrawing(double x, double y) {
    if (open_) drawingClicked(x, y);
  }
  // A pointer held on the drawing, as a platform relays it: a press that the
  // drawing does not take is a click.
  bool pressDrawing(ui::PointerPhase phase, double x, double y) {
    if (!open_) return false;
    const bool taken = drawingPressed(phase, x, y);
    if (phase == ui::PointerPhase::Down && !taken) drawingClicked(x, y);
    return taken;
  }
  bool draggable() const { return draggable_; }
  void pressKey(std::string_view name, ui::NavigationKey key);  // with the focus on it
  bool type(char32_t key) { return keyTyped(key); }
  void closeByUser() { close(); }
  // One display frame: the timer ticks if it is on.
  void displayTick();

 protected:
  void timerSwitched(bool) override {}
  void projectorSwitched(bool on) override { projector_ = on; }
  void draggableChanged(bool draggable) override { draggable_ = draggable; }

 private:
  ui::Control add(ui::ControlKind kind, std::string_view name, const std::string& text,
                  ui::TwipsRect place, ui::Handler handler);
  Widget* find(ui::Control control, ui::ControlKind kind);
  const Widget* find(ui::Control control, ui::ControlKind kind) const;
  Widget* any(ui::Control control);
  void select(ui::Control option);

  std::vector<Widget> widgets_;
  bool draggable_ = false;
  std::optional<int> heldThumb_;
  std::vector<ui::Control> tabOrder_;
  ui::Control firstFocus_;
  std::string drawingName_;
  std::vector<std::string> announcements_;
  std::vector<Spoken> spoken_;
  bool voiceless_ = false;
  int voicesPending_ = 0;
  bool notBuilt_ = false;
  std::function<void()> voicesChanged_;
  std::vector<std::vector<std::int16_t>> played_;
  ui::SoundOutcome soundOutcome_ = ui::SoundOutcome::Playing;
  bool fullScreen_ = false;
  std::string clipboard_;
  std::vector<SavedFile> saved_;
  std::vector<std::vector<ui::Control>> compactRows_;
  bool projector_ = false;
  bool compact_ = false;
  bool rightToLeft_ = false;
  std::vector<ui::Control> repeating_;
  std::vector<std::pair<ui::Control, std::function<std::string(int)>>> previews_;
  std::string caption_;
  bool open_ = false;
  std::function<void(RecordingForm*)> gone_;
};

// The screen of a test: the platform it hands the program, and the forms
// made on it, found by their captions.
class FakeDesktop {
 public:
  explicit FakeDesktop(ui::ScreenSize screen = {1366, 740},
                       std::vector<std::string> languages = {"en-US"})
      : screen_(screen), languages_(std::move(languages)) {}
  ui::Platform platform();
  // The open window with this caption; a test fault if there is none.
  RecordingForm& window(std::string_view caption) const;
  bool isOpen(std::string_view caption) const;
  // The lesson the program last said it shows (a page keeps it in its address).
  const std::string& lessonShown() const { return lessonShown_; }

 private:
  ui::ScreenSize screen_;
  std::vector<std::string> languages_;
  std::string lessonShown_;
  std::vector<RecordingForm*> forms_;  // owned by the program's windows
};

}  // namespace waves::testing
