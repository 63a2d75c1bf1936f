#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "canvas.h"
#include "form.h"
#include "tick_pacer.h"

namespace waves::ui {

// The program's widget style; the Qt start-up calls it before any window opens.
void UseProgramStyle();

// A top-level window of the program on Qt Widgets: a canvas over the whole
// client area, and the controls above it at their designed places. Controls
// are found by their names (also their object names, for tests).
class QtForm final : public QWidget, public Form {
 public:
  explicit QtForm(FormListener& listener);
  ~QtForm() override;

  void setCaption(const std::string& caption) override;
  void setWindowFont(FontChoice font) override;
  void setBackgroundWhite() override;
  void addButton(const std::string& name, const std::string& caption, TwipsRect place) override;
  void addLabel(const std::string& name, const std::string& caption, TwipsRect place,
                LabelLook look) override;
  void addScrollBar(const std::string& name, Orientation orientation, TwipsRect place,
                    ScrollRange range, bool visible) override;
  void addOption(const std::string& name, const std::string& caption, TwipsRect place,
                 FontChoice font, bool selected) override;
  void addTextBox(const std::string& name, TwipsRect place) override;
  int addShapeGroup(ShapeKind kind, int count, int widthTwips, int heightTwips) override;
  void addTimer(int intervalMs, bool on) override;
  void setAccessibleName(const std::string& name, const std::string& spoken) override;
  void setTabOrder(const std::vector<std::string>& names) override;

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

  void setLabelText(const std::string& name, const std::string& text) override;
  void setBoxText(const std::string& name, const std::string& text) override;
  int scrollValue(const std::string& name) const override;
  void setScrollValue(const std::string& name, int value) override;
  bool optionValue(const std::string& name) const override;

  void setTimerInterval(int ms) override;
  int timerInterval() const override { return nominalInterval_; }
  void setTimerOn(bool on) override;
  bool timerOn() const override { return timerOn_; }

  Canvas& canvas() { return *canvas_; }
  // Called after every tick has been handled; for measuring the pace.
  void setTickObserver(std::function<void()> observer) { tickObserver_ = std::move(observer); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  template <class T>
  T* control(const std::string& name) const;
  void place(QWidget* widget, const std::string& name, TwipsRect twips);
  void applyBounds();
  QMargins frameMargins() const;
  void watchFrame();
  void fireTick();
  void scheduleTick(double deadline);
  double nowMs() const;

  FormListener& listener_;
  Canvas* canvas_;  // child widgets are owned by this window, as Qt does
  std::map<std::string, QWidget*, std::less<>> controls_;
  QRect requestedBounds_;
  bool hasRequestedBounds_ = false;
  QMargins appliedMargins_;
  QRect appliedClient_;
  static constexpr int kFrameWatchRounds = 60;  // 3 s
  QTimer frameWatch_;
  int frameWatchRounds_ = 0;

  QTimer ticker_;
  QElapsedTimer wallClock_;
  TickPacer pacer_;
  int nominalInterval_ = 1;
  bool timerOn_ = false;
  std::function<void()> tickObserver_;
};

}  // namespace waves::ui
