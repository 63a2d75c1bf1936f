// Opens both windows as a user does (the program, then NEXT) and keeps them
// open for the given seconds, for checks from outside the program.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "program.h"
#include "qt_form.h"

int main(int argc, char** argv) {
  waves::ui::QtApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  waves::ui::Program program(waves::ui::QtPlatform(), [] { QCoreApplication::quit(); });
  program.start();
  QTimer::singleShot(500, [&program] {
    auto& intro = waves::ui::WidgetOf(program.introWindow()->form());
    intro.findChild<QAbstractButton*>("Command4")->click();
  });
  QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
  return QApplication::exec();
}
