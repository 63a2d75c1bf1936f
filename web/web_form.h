#pragma once

#include <string>
#include <vector>

#include "form_base.h"
#include "web_painter.h"

namespace waves::ui {

// A window of the program in the browser: a full-viewport element with a
// title bar, DOM controls at their designed places (waves_dom.js makes them),
// and a canvas that replays the form's scene. The animation timer runs on the
// display's frames.
class WebForm final : public FormBase {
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
  void setAccessibleName(Control control, const std::string& spoken) override;
  void setTabOrder(const std::vector<Control>& controls) override;
  void addShortcut(std::string_view key, Handler handler) override;

  void setWindowBounds(int left, int top, int width, int height) override;
  void setMinimumClientSize(int widthTwips, int heightTwips) override;
  void open() override;
  void close() override;
  ScreenSize clientSizeTwips() const override;

  void setLabelText(Control label, const std::string& text) override;
  void setBoxText(Control box, const std::string& text) override;
  int scrollValue(Control scrollBar) const override;
  void setScrollValue(Control scrollBar, int value) override;
  bool optionValue(Control option) const override;
  void setButtonCaption(Control button, const std::string& caption) override;
  void setEnabled(Control control, bool enabled) override;
  void setVisible(Control control, bool visible) override;
  void setToolTip(Control control, const std::string& tip) override;
  void moveControl(Control control, TwipsRect place) override;

  // From the page.
  void controlEvent(int index) { registry_.fire(Control(index)); }
  void displayFrame(double nowMs) { timer_.frame(nowMs); }
  void closedByPage();
  void resizedByPage(int width, int height, double ratio);
  // The page's number for this window (WavesDom.forms), for tests.
  int pageId() const { return id_; }
  // What changed since the last paint, as a buffer of primitives.
  const float* paint();

 protected:
  void timerSwitched(bool on) override;

 private:
  Control add(int pageIndex, ControlKind kind, Handler handler);

  int id_ = -1;
  BufferPainter painter_;
};

// Windows in the page, its viewport playing the screen.
Platform WebPlatform();

}  // namespace waves::ui
