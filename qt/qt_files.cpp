#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "canvas.h"
#include "qt_form.h"
#include "widget_rules.h"

// What leaves a window: the link on the clipboard, a file saved where the
// user chooses, the lesson's picture.
namespace waves::ui {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string QtForm::copyLink(const std::string& lesson) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(Text(lesson));
  return lesson;
}

namespace {

// Where the last file was saved, kept between lessons; the documents folder
// until then, or when that folder has gone.
constexpr const char* kSaveFolderKey = "saveFolder";

QString SaveFolder() {
  const QString last = QSettings().value(kSaveFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

// The system's save dialog (Qt's own where the desktop has none), in the
// folder last saved to, the name suggested; the file's extension added or
// put right, so that a spreadsheet or a viewer opens it.
std::string QtForm::saveFile(const std::string& name, const std::string& mediaType,
                             const std::string& bytes) {
  const bool csv = mediaType == "text/csv";
  const QString extension = csv ? QStringLiteral("csv") : QStringLiteral("png");
  QFileDialog dialog(&widget(), saveTitle_, SaveFolder() + "/" + Text(name),
                     csv ? QStringLiteral("CSV (*.csv)") : QStringLiteral("PNG (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  const QString path = Text(WithExtension(chosen.toStdString(), extension.toStdString()));
  // The dialog asked before replacing the name it was given, not the one
  // put right.
  if (path != chosen && QFileInfo::exists(path) &&
      QMessageBox::question(&widget(), saveTitle_,
                            QCoreApplication::translate(
                                "QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                .arg(QFileInfo(path).fileName())) != QMessageBox::Yes) {
    return {};
  }
  QSettings().setValue(kSaveFolderKey, QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (!file.commit()) return {};
  return QFileInfo(path).fileName().toStdString();
}

// Twice the window's resolution as the class sees it: a view that enlarges
// the drawing (the projector's) is enlarged in the picture too.
QImage QtForm::picture(const std::string& caption) const {
  return canvas_->renderPicture(2.0 * zoom_, caption);
}

std::string QtForm::savePicture(const std::string& name, const std::string& caption) {
  QImage image = picture(caption);
  image.setDevicePixelRatio(1.0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return saveFile(name, "image/png", png.toStdString());
}

}  // namespace waves::ui
