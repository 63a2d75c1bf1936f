// The program's windows on a real X server: what reaches the screen.
// Run under Xvfb by the test command; exits non-zero on any mismatch.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "program.h"
#include "qt_form.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what, int index) {
  if (!ok) {
    std::fprintf(stderr, "FAIL: %s (%d)\n", what, index);
    ++failures;
  }
}

QImage GrabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// With WAVES_SCREENSHOTS set to a folder, the screen is kept there as PNG.
void KeepScreen(const char* name) {
  const QByteArray folder = qgetenv("WAVES_SCREENSHOTS");
  if (folder.isEmpty()) return;
  GrabScreen().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

QColor BarColor(int i) {
  return i < 30 ? QColor(255, 0, 0) : i == 30 ? QColor(0, 255, 0) : QColor(0, 0, 0);
}

// Bars 0..59 on the screen at the columns the coordinate system gives the
// positions, each in its colour.
void CheckBars(waves::ui::Canvas& canvas, const double* positions, const char* when) {
  const QImage screen = GrabScreen();
  const QPoint origin = canvas.mapToGlobal(QPoint(0, 0));
  const int row =
      static_cast<int>(std::floor((0.62 - 0.92F / 6.0F) * canvas.height() / 0.92 + 0.5)) + 96;
  for (int i = 0; i < 60; ++i) {
    const int column = static_cast<int>(
        std::floor((static_cast<float>(positions[i]) + 45.0) * canvas.width() / 1128.0 + 0.5));
    const QColor seen = screen.pixelColor(origin.x() + column, origin.y() + row);
    if (seen != BarColor(i)) {
      std::fprintf(stderr, "%s: bar %d at column %d shows %s\n", when, i, column,
                   seen.name().toLatin1().constData());
    }
    Check(seen == BarColor(i), when, i);
  }
}

QAbstractButton& Button(waves::ui::Form& form, const char* name) {
  return *waves::ui::WidgetOf(form).findChild<QAbstractButton*>(name);
}

}  // namespace

int main(int argc, char** argv) {
  waves::ui::QtApplication app(argc, argv);
  waves::ui::Program program(waves::ui::QtPlatform(), [] {});
  program.start();
  auto& intro = waves::ui::WidgetOf(program.introWindow()->form());
  Check(QTest::qWaitForWindowExposed(&intro), "introduction window exposed", 0);
  QTest::qWait(200);
  KeepScreen("introduction");

  QTest::mouseClick(&Button(program.introWindow()->form(), "Command4"), Qt::LeftButton);
  auto& form = dynamic_cast<waves::ui::QtForm&>(program.openSimulationWindow()->form());
  Check(QTest::qWaitForWindowExposed(&form.widget()), "simulation window exposed", 0);
  QTest::qWait(300);  // let the window system settle and paint

  double rest[61];
  for (int i = 0; i < 61; ++i) rest[i] = (i + 1) * program.chain().spacing;
  CheckBars(form.canvas(), rest, "at rest");
  KeepScreen("simulation-at-rest");

  QTest::mouseClick(&Button(form, "diafor"), Qt::LeftButton);
  QTest::qWait(2500);
  QTest::mouseClick(&Button(form, "Command4"), Qt::LeftButton);
  const int clock = program.chain().clock;
  Check(clock > 60, "the animation ran", clock);
  QTest::qWait(200);

  double shown[61];
  for (int i = 0; i < 61; ++i) shown[i] = program.chain().positionHistory(clock - 1, i);
  Check(std::fabs(shown[40] - rest[40]) > 1e-3 || std::fabs(shown[50] - rest[50]) > 1e-3,
        "the bars moved", clock);
  CheckBars(form.canvas(), shown, "after running");
  KeepScreen("simulation-running");

  // The lesson tools: a fresh run paused at once, stepped to the moment the
  // pulse has split at the junction, with the graph below the bars.
  QTest::mouseClick(&Button(form, "lessonGraph"), Qt::LeftButton);
  QTest::mouseClick(&Button(form, "diafor"), Qt::LeftButton);
  QTest::mouseClick(&Button(form, "lessonPause"), Qt::LeftButton);
  for (int i = 0; i < 110; ++i)
    QTest::mouseClick(&Button(form, "lessonFrameForward"), Qt::LeftButton);
  QTest::qWait(300);
  const QRect band = form.canvas().graphBand();
  Check(!band.isEmpty(), "the graph has room below the bars", 0);
  const QImage screen = GrabScreen();
  const QPoint origin = form.canvas().mapToGlobal(band.topLeft());
  int stretchPixels = 0;
  for (int y = 0; y < band.height(); ++y) {
    for (int x = 0; x < band.width(); ++x) {
      if (screen.pixelColor(origin.x() + x, origin.y() + y) == QColor(0, 0, 200)) ++stretchPixels;
    }
  }
  Check(stretchPixels > 100, "the stretch curve is on the screen", stretchPixels);
  KeepScreen("graph-at-the-junction");

  // On past the measuring frames: the measured ratios beside the predicted
  // ones, the level marked on the graph, the frame number.
  for (int i = 110; i < 250; ++i)
    QTest::mouseClick(&Button(form, "lessonFrameForward"), Qt::LeftButton);
  QTest::qWait(300);
  const QString measured = form.widget().findChild<QLabel*>("lessonMeasured")->text();
  Check(measured.startsWith("measured: A1/A0 = -0.42, B1/A0 = 0.58"), "the measured ratios are shown",
        0);
  Check(form.widget().findChild<QLabel*>("lessonFrame")->text() == "frame 249",
        "the frame number is shown", 0);
  KeepScreen("measured-at-the-junction");

  // Where the energy went: the energy's view in the graph's band.
  QTest::mouseClick(&Button(form, "lessonEnergy"), Qt::LeftButton);
  QTest::qWait(300);
  Check(form.widget().findChild<QLabel*>("lessonEnergyShown")->text().startsWith("energy after"),
        "where the energy went is shown", 0);
  KeepScreen("energy-view");

  std::fprintf(stderr, "%s: %d frames in 2.5 s\n", failures == 0 ? "ok" : "FAILED", clock);
  return failures == 0 ? 0 : 1;
}
