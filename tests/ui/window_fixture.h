#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "program.h"
#include "qt_form.h"
#include "user_mapping.h"

namespace waves::testing {

// The colour at a logical pixel of the scene in a grabbed image, at any
// display scale and at the canvas's zoom.
inline QColor LogicalPixel(const QImage& image, int x, int y, double zoom = 1.0) {
  const double ratio = image.devicePixelRatio() * zoom;
  return image.pixelColor(static_cast<int>(std::floor(x * ratio)),
                          static_cast<int>(std::floor(y * ratio)));
}

// A dotted magenta guide runs down this column of the scene near the top of
// the image.
inline bool ShowsGuide(const QImage& image, int column, double zoom = 1.0) {
  const double ratio = image.devicePixelRatio() * zoom;
  const int x = static_cast<int>(std::floor(column * ratio));
  for (int y = 0; y < static_cast<int>(8 * image.devicePixelRatio()); ++y) {
    if (image.pixelColor(x, y) == QColor(255, 0, 255)) return true;
  }
  return false;
}

// The program's windows on the offscreen platform, driven as a user would.
class WindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    program = std::make_unique<ui::Program>(ui::QtPlatform(), [this] { ++quitRequests; });
    program->start();
  }
  void TearDown() override { program.reset(); }

  QWidget& intro() { return asWidget(program->introWindow()->form()); }
  QWidget& simulation() {
    ui::SimulationWindow* window = program->openSimulationWindow();
    if (window == nullptr) throw std::runtime_error("the simulation window is not open");
    return asWidget(window->form());
  }
  ui::QtForm& simulationForm() {
    return dynamic_cast<ui::QtForm&>(program->openSimulationWindow()->form());
  }
  ui::Canvas& canvas() { return simulationForm().canvas(); }
  Chain& chain() { return program->chain(); }

  static QWidget& asWidget(ui::Form& form) { return waves::ui::WidgetOf(form); }

  template <class T>
  static T& child(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *widget;
  }

  static void click(QWidget& window, const char* button) {
    QTest::mouseClick(&child<QAbstractButton>(window, button), Qt::LeftButton);
  }
  // As after a real click, the window system gets its turn before the next action.
  void pressNext() {
    click(intro(), "Command4");
    QCoreApplication::processEvents();
  }
  void pressStart() { click(simulation(), "diafor"); }

  // Moves a scroll bar as a dragged thumb does when it is let go.
  void setScroll(const char* name, int value) {
    child<QScrollBar>(simulation(), name).setValue(value);
  }

  std::string text(const char* name) {
    QWidget& window = simulation();
    if (auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
      return box->text().toStdString();
    return child<QLabel>(window, name).text().toStdString();
  }

  void tick(int times = 1) {
    ui::SimulationWindow* window = program->openSimulationWindow();
    for (int i = 0; i < times; ++i) window->onFrameTick();
  }

  // The coordinate mapping of the simulation window, computed here from its
  // client area (as large as the canvas, or larger by 1 / zoom when the
  // window shows its content scaled down): x from -45 to 1083, y from 0.62
  // down to -0.3.
  int expectedColumn(double x) {
    const double width = std::lround(canvas().width() / canvas().zoom());
    return static_cast<int>(std::floor((x + 45.0) * width / 1128.0 + 0.5));
  }
  int expectedRow(double y) {
    const double height = std::lround(canvas().height() / canvas().zoom());
    return static_cast<int>(std::floor((0.62 - y) * height / 0.92 + 0.5));
  }

  std::unique_ptr<ui::Program> program;
  int quitRequests = 0;
};

}  // namespace waves::testing
