// sormelic-waves: compression waves on a chain of particles, in one or two media.
// Usage: sormelic-waves [LESSON], LESSON a lesson string or a page address with one.
#include <QApplication>
#include <cstdio>

#include "program.h"
#include "qt_form.h"

int main(int argc, char** argv) {
  waves::ui::QtApplication app(argc, argv);
  QGuiApplication::setDesktopFileName("org.sormelicwaves.SormelicWaves");
  // Qt has taken its own options; what is left is the lesson, if any.
  if (argc > 2) {
    std::fputs("usage: sormelic-waves [LESSON]  (one lesson string, e.g. 'c2=0.10&end=free')\n",
               stderr);
    return 2;
  }
  waves::ui::Program program(waves::ui::QtPlatform(), [] { QCoreApplication::quit(); });
  program.Main(argc == 2 ? argv[1] : "");
  return QApplication::exec();
}
