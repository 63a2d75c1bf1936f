#pragma once

#include <string>
#include <vector>

#include "form.h"
#include "tick_pacer.h"

namespace waves::ui {

// A window of the program in the browser: a full-viewport element with a title
// bar, DOM controls at their designed places, and a canvas for the lines, the
// bars and the graph (waves_dom.js does the DOM work). The animation timer
// runs on the display's frames, paced to the same 60 Hz grid as the desktop.
class WebForm final : public Form {
 public:
  explicit WebForm(FormListener& listener);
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
  int addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) override;
  void addTimer(int intervalMs, bool on) override;
  void setAccessibleName(Control control, const std::string& spoken) override;
  void setTabOrder(const std::vector<Control>& controls) override;

  void setWindowBounds(int left, int top, int width, int height) override;
  void setUserCoordinates(float x1, float y1, float x2, float y2) override;
  UserCoordinates userCoordinates() const override;
  void open() override;
  void close() override;

  void clearDrawing() override;
  void setLineWidth(int width) override;
  void setLineStyle(LineStyle style) override;
  void drawLine(float x1, float y1, float x2, float y2, Rgb color) override;

  void setShapeLeft(int group, int index, float x) override;
  void setShapeTop(int group, int index, float y) override;
  void setShapeVisible(int group, int index, bool visible) override;
  void setShapeBorderColor(int group, int index, Rgb color) override;

  void setLabelText(Control label, const std::string& text) override;
  void setBoxText(Control box, const std::string& text) override;
  int scrollValue(Control scrollBar) const override;
  void setScrollValue(Control scrollBar, int value) override;
  bool optionValue(Control option) const override;
  void setButtonCaption(Control button, const std::string& caption) override;
  void setEnabled(Control control, bool enabled) override;
  void setToolTip(Control control, const std::string& tip) override;
  void moveControl(Control control, TwipsRect place) override;
  ScreenSize clientSizeTwips() const override;
  void addShortcut(std::string_view key, Handler handler) override;
  void showGraph(const GraphView& graph) override;
  void hideGraph() override;

  void setTimerInterval(int ms) override;
  int timerInterval() const override { return interval_; }
  void setTimerOn(bool on) override;
  bool timerOn() const override { return timerOn_; }

  // From the page.
  void controlEvent(int index);
  void displayFrame(double nowMs);
  void closedByPage();
  void resizedByPage() { listener_.onResized(); }
  bool keyTyped(char32_t key);

 private:
  enum class Kind { Button, Label, ScrollBar, Option, TextBox };
  struct Entry {
    Kind kind;
    Handler handler;
  };
  bool exists(Control control) const;
  bool is(Control control, Kind kind) const;
  Control remember(int index, Kind kind, Handler handler);

  FormListener& listener_;
  int id_ = -1;
  std::vector<Entry> controls_;
  std::vector<std::pair<char32_t, Handler>> shortcuts_;
  DisplayFramePacer pacer_;
  int interval_ = 1;
  bool timerOn_ = false;
};

}  // namespace waves::ui
