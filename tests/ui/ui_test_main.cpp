#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "qt_form.h"

namespace {
QtMessageHandler defaultHandler = nullptr;
// The offscreen platform cannot raise windows and says so on every raise.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise"))) return;
  defaultHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  // Window tests run without a display unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  defaultHandler = qInstallMessageHandler(QuietHandler);
  waves::ui::QtApplication app(argc, argv);
  // The folder last saved to is kept apart from the user's own settings.
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
