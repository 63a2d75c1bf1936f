#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chain_window_port.h"

namespace waves::ui {

// The window and control operations every window of the program is built on.
// One Qt implementation lives behind it (qt_form.cpp); nothing else in ui/
// touches Qt's drawing.

// A designed place and size in twips, from the client area's top-left corner.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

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
enum class ShapeKind { Bar, Circle };

struct ScrollRange {
  int minimum = 0;
  int maximum = 0;
  int smallStep = 1;
  int largeStep = 1;
  int value = 0;
};

struct UserCoordinates {
  float top = 0.0F;
  float height = 0.0F;
  float width = 0.0F;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

enum class NumberPattern { TwoDecimals, Whole };  // "0.00" and "0"

// A graph drawn in the band below the bars, over the whole width. x is in the
// window's user coordinates, so that a point stands under its particle; y
// runs from -1 at the band's bottom to 1 at its top (values beyond are cut).
struct GraphPoint {
  float x = 0.0F;
  float y = 0.0F;
};

enum class TextAlign { Left, Center, Right };

struct GraphText {
  std::string text;
  float x = 0.0F;
  float y = 0.0F;
  Rgb color;
  TextAlign align = TextAlign::Left;
};

struct GraphCurve {
  Rgb color;
  std::vector<GraphPoint> points;  // joined in this order
};

struct GraphView {
  // The band starts below the bars: their top edge (user y) and height.
  float barTop = 0.0F;
  int barHeightTwips = 0;
  std::vector<GraphCurve> curves;
  float junctionX = 0.0F;  // a dashed vertical line across the band
  std::vector<GraphText> texts;
};

// A control of a form, as its creation returned it. The control's designed
// name is given once, at its creation (it becomes the name tools and screen
// readers find it by); the code addresses it through this handle only.
class Control {
 public:
  Control() = default;
  explicit Control(int index) : index_(index) {}
  int index() const { return index_; }
  friend bool operator==(Control, Control) = default;

 private:
  int index_ = -1;
};

// What a control's event runs: a click, or a change of a scroll bar's value.
using Handler = std::function<void()>;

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
  virtual Control addTextBox(std::string_view name, TwipsRect place) = 0;
  // Shapes of one group, all at the top-left corner, outlined in the window
  // text colour. Returns the handle that addresses the group.
  virtual int addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) = 0;
  virtual void addTimer(int intervalMs, bool on) = 0;
  // The name a screen reader gives a control that shows no caption of its own.
  virtual void setAccessibleName(Control control, const std::string& spoken) = 0;
  // Controls in the order the keyboard focus visits them; the first has the
  // focus when the window opens. Labels are skipped.
  virtual void setTabOrder(const std::vector<Control>& controls) = 0;

  // The window. Bounds are in screen units, from the top-left corner of the
  // screen's available area, and cover the outer frame.
  virtual void setWindowBounds(int left, int top, int width, int height) = 0;
  virtual void setUserCoordinates(float x1, float y1, float x2, float y2) = 0;
  virtual UserCoordinates userCoordinates() const = 0;
  virtual void open() = 0;
  virtual void close() = 0;

  // Drawing, kept until cleared.
  virtual void clearDrawing() = 0;
  virtual void setLineWidth(int width) = 0;
  virtual void setLineStyle(LineStyle style) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, Rgb color) = 0;

  // Shapes, in user coordinates.
  virtual void setShapeLeft(int group, int index, float x) = 0;
  virtual void setShapeTop(int group, int index, float y) = 0;
  virtual void setShapeVisible(int group, int index, bool visible) = 0;
  virtual void setShapeBorderColor(int group, int index, Rgb color) = 0;

  // Controls. A handle this form did not return is a fault of the program:
  // in a debug or test build it stops the program with a message.
  virtual void setLabelText(Control label, const std::string& text) = 0;
  virtual void setBoxText(Control box, const std::string& text) = 0;
  virtual int scrollValue(Control scrollBar) const = 0;
  // A different value runs the change handler within the call; the same, nothing.
  virtual void setScrollValue(Control scrollBar, int value) = 0;
  virtual bool optionValue(Control option) const = 0;
  virtual void setButtonCaption(Control button, const std::string& caption) = 0;
  virtual void setEnabled(Control control, bool enabled) = 0;
  virtual void setToolTip(Control control, const std::string& tip) = 0;
  // Moves a control; lets a window lay out controls that follow its size.
  virtual void moveControl(Control control, TwipsRect place) = 0;
  // The client area's size, in the units of designed places (twips).
  virtual ScreenSize clientSizeTwips() const = 0;
  // A key that runs handler wherever the focus is in the window, but in a
  // text box; held down, it repeats. key is one character: "K", ",", "<".
  virtual void addShortcut(std::string_view key, Handler handler) = 0;

  // The graph below the bars; drawn above the lines, kept until replaced.
  virtual void showGraph(const GraphView& graph) = 0;
  virtual void hideGraph() = 0;

  // The window's timer. Its interval is the nominal one the program reads
  // back; ticks come at the display's pace, one at a time, without backlog.
  virtual void setTimerInterval(int ms) = 0;
  virtual int timerInterval() const = 0;
  virtual void setTimerOn(bool on) = 0;
  virtual bool timerOn() const = 0;
};

// A new, hidden form whose events go to listener.
std::unique_ptr<Form> CreateForm(FormListener& listener);

// The screen's available area, in screen units.
ScreenSize GetScreenSize();

// "0.00": to the nearest hundredth; "0": to the nearest whole number. An exact
// half goes away from zero; a value that shows as zero has no minus sign.
std::string FormatValue(double x, NumberPattern pattern);

inline Rgb RgbColor(int r, int g, int b) { return Rgb{r, g, b}; }

}  // namespace waves::ui
