// The yardstick for start-up and memory: an empty Qt Widgets window.
#include <sys/resource.h>

#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  // As large as the program's windows: the whole available screen.
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
  std::printf("exposed_realtime_ns %lld\n", QDateTime::currentMSecsSinceEpoch() * 1000000LL);
  QTest::qWait(200);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_resident_kb %ld\n", usage.ru_maxrss);
  return 0;
}
