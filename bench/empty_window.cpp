// The yardsticks: an empty Qt Widgets window (start-up and memory), and with
// --one-bar SECONDS the same window moving one bar at 60 Hz (the animation's
// CPU), the least any animation of a bar on this toolkit costs.
#include <sys/resource.h>

#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int OneBar(QWidget& window, double seconds) {
  QPalette p = window.palette();
  p.setColor(QPalette::Window, Qt::white);
  window.setPalette(p);
  window.setAutoFillBackground(true);
  QWidget bar(&window);
  bar.setGeometry(0, 300, 1, 193);
  bar.setAutoFillBackground(true);
  QPalette black = bar.palette();
  black.setColor(QPalette::Window, Qt::black);
  bar.setPalette(black);
  bar.show();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  int x = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&] { bar.move((x += 3) % window.width(), 300); });
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  ticker.start(1000 / 60);
  QTimer::singleShot(static_cast<int>(seconds * 1000), &QCoreApplication::quit);
  QApplication::exec();
  std::printf("seconds %.2f\n", wall.nsecsElapsed() / 1e9);
  std::printf("program_cpu_seconds %.3f\n", CpuSeconds() - cpuBefore);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  // As large as the program's windows: the whole available screen.
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  if (argc > 2 && std::strcmp(argv[1], "--one-bar") == 0) return OneBar(window, std::atof(argv[2]));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
  std::printf("exposed_realtime_ns %lld\n", QDateTime::currentMSecsSinceEpoch() * 1000000LL);
  QTest::qWait(200);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_resident_kb %ld\n", usage.ru_maxrss);
  return 0;
}
