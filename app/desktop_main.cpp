// sormelic-waves: compression waves on a chain of particles, in one or two media.
// Usage: sormelic-waves [LESSON], LESSON a lesson string or a page address with one.
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <string>

#include "program.h"
#include "qt_form.h"

namespace {

constexpr const char* kUsage =
    "usage: sormelic-waves [LESSON]  (one lesson string, e.g. 'c2=0.10&end=free')\n";

bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// Started from a launcher or a file manager, nobody reads the standard error:
// the message stands in a window too, in the desktop's language.
void ShowRefusal(const waves::ui::Texts& texts, int lessons) {
  if (isatty(STDERR_FILENO) != 0) return;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Sormelic Waves"),
                  QString::fromStdString(texts.trFormat(
                      "The program takes one lesson, such as %s, but was given %s arguments. It "
                      "did not start.",
                      {"c2=0.10&end=free", std::to_string(lessons)})),
                  QMessageBox::Close);
  box.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt starts: the usage needs no display.
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  waves::ui::QtApplication app(argc, argv);
  QGuiApplication::setDesktopFileName("org.sormelicwaves.SormelicWaves");
  waves::ui::Platform platform = waves::ui::QtPlatform();
  // Qt has taken its own options; what is left is the lesson, if any.
  if (argc > 2) {
    std::fputs(kUsage, stderr);
    ShowRefusal(waves::ui::Texts(waves::ui::MatchLanguage(platform.preferredLanguages())),
                argc - 1);
    return 2;
  }
  waves::ui::Program program(std::move(platform), [] { QCoreApplication::quit(); });
  program.start(argc == 2 ? argv[1] : "");
  return QApplication::exec();
}
