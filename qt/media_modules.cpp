#include "media_modules.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace waves::ui {

QStringList ModulePlaces(const char* name) {
  const QString file = QStringLiteral("libsormelic-waves-%1.so").arg(QLatin1String(name));
  const QString here = QCoreApplication::applicationDirPath();
  QStringList places;
  places << here + QStringLiteral("/" WAVES_MODULES_FROM_BIN "/") + file;
  // A program run from its build folder takes that build's modules; an
  // installed one never looks there.
  const QString build = QStringLiteral(WAVES_BUILD_DIR);
  if (here == build || here.startsWith(build + QLatin1Char('/'))) {
    places << QStringLiteral(WAVES_BUILD_MODULES "/") + file;
  }
  QStringList found;
  for (const QString& p : places) {
    if (QFileInfo(p).isFile()) found << p;
  }
  return found;
}

}  // namespace waves::ui
