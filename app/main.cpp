// sormelic-waves: compression waves on a chain of particles, in one or two media.
#include <QApplication>

#include "program.h"
#include "qt_form.h"

int main(int argc, char** argv) {
  waves::ui::QtApplication app(argc, argv);
  QGuiApplication::setDesktopFileName("org.sormelicwaves.SormelicWaves");
  waves::ui::Program program(waves::ui::QtPlatform(), [] { QCoreApplication::quit(); });
  program.Main();
  return QApplication::exec();
}
