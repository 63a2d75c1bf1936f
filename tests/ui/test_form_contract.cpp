// The table of Form behaviours on Qt, driven through real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "form_contract.h"
#include "qt_form.h"

namespace waves::testing {
namespace {

// Runs the shared table of form cases against real Qt widgets. Each case gets a QtForm and a probe
// that presses its widgets with simulated mouse and keys and reads back what they show. The probe
// finds a control by its place among the form widget's direct children, so everything here rests
// on that order. It keeps only a reference to the form, which must outlive it.
class QtProbe final : public FormProbe {
 public:
  explicit QtProbe(ui::QtForm& form) : form_(form) {}

  bool enabled(ui::Control c) override { return widget(c)->isEnabled(); }
  bool visible(ui::Control c) override { return widget(c)->isVisible(); }
  std::string shownText(ui::Control c) override {
    QWidget* w = widget(c);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    // A widget that is no label, entry or button, such as a scroll bar, gives an empty string.
    return {};
  }
  void click(ui::Control c) override {
    QWidget* w = widget(c);
    // An option is clicked on its round button, at the left of its text.
    const QPoint at =
        qobject_cast<QRadioButton*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
  }
  void typeKey(char32_t key) override {
    const QString text = QString::fromUcs4(&key, 1);
    // Sent to the form's own widget, not to a control. toLatin1 gives 0 for a character outside
    // Latin-1, so a case needs a Latin-1 key here.
    QTest::keyClick(&form_.widget(), text.at(0).toLatin1());
  }
  void userScroll(ui::Control c, int value) override {
    // A dragged thumb reports its value once, when it is let go.
    auto* bar = qobject_cast<QScrollBar*>(widget(c));
    bar->setSliderDown(true);
    bar->setSliderPosition(value);
    bar->setSliderDown(false);
  }
  // Leaves the thumb held down until letGo; the two calls together make one userScroll.
  void holdThumb(ui::Control c, int value) override {
    auto* bar = qobject_cast<QScrollBar*>(widget(c));
    bar->setSliderDown(true);
    bar->setSliderPosition(value);
  }
  void letGo(ui::Control c) override { qobject_cast<QScrollBar*>(widget(c))->setSliderDown(false); }
  void pressKey(ui::Control c, ui::NavigationKey key) override {
    // Indexed by the number of the NavigationKey, so the order here must follow that enum's.
    static constexpr Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                        Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                        Qt::Key_Home, Qt::Key_End};
    QTest::keyClick(widget(c), kKeys[static_cast<int>(key)]);
  }
  int focused() override {
    // The child that last took the focus within the form, so an inactive window still has an
    // answer.
    const QWidget* focus = form_.widget().focusWidget();
    const auto children =
        form_.widget().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Starts past the canvas and returns a control's index: the child at 2 gives 1. With no match
    // the result is -1.
    for (qsizetype i = 1; i < children.size(); ++i) {
      if (children.at(i) == focus) return static_cast<int>(i - 1);
    }
    return -1;
  }
  void typeText(ui::Control c, const std::string& text) override {
    QWidget* box = widget(c);
    box->setFocus();
    QTest::keyClicks(box, QString::fromStdString(text));
  }
  void finishEntry(ui::Control c) override { QTest::keyClick(widget(c), Qt::Key_Return); }
  // pixelSize is -1 for a font whose size was set in points.
  std::optional<int> captionSize(ui::Control c) override { return widget(c)->font().pixelSize(); }
  // The content's size: the window's, or larger by 1 / zoom when scaled down.
  ui::ScreenSize shownClientSize() override {
    const double zoom = form_.zoom();
    // A widget 512 wide at zoom 0.5 gives 1024. Rounding keeps a quotient just under a whole
    // number from losing a pixel.
    return {static_cast<int>(std::lround(form_.widget().width() / zoom)),
            static_cast<int>(std::lround(form_.widget().height() / zoom))};
  }
  double shownScale() override { return form_.zoom(); }
  ui::ScreenSize screenSize() override {
    const QRect r = QGuiApplication::primaryScreen()->availableGeometry();
    return {r.width(), r.height()};
  }
  // The dialog is modal: it is answered from a timer once it is open.
  std::vector<Said> spoken() override {
    std::vector<Said> said;
    for (const ui::QtForm::Said& r : form_.said())
      said.push_back({r.text, r.tag});
    return said;
  }
  std::optional<Arrived> finishSave(const std::function<std::string()>& save) override {
    QTemporaryDir folder;
    QString path;
    QTimer poll;
    // Started before save(), because the modal dialog holds that call until it is answered. Until
    // the dialog and its name box are found, each tick just returns and the next tries again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (name == nullptr) return;
      // Keeps the file name the dialog proposes and changes only the folder, so the name returned
      // is the form's own.
      path = folder.filePath(QFileInfo(dialog->selectedFiles().value(0)).fileName());
      name->setText(path);
      // Queued, so the dialog closes after this callback has returned.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      poll.stop();
    });
    poll.start(20);
    save();
    const QFileInfo file(path);
    // The path stays empty if no dialog was answered. The size is read before the temporary folder
    // is deleted on return.
    if (path.isEmpty() || !file.exists()) return std::nullopt;
    return Arrived{file.fileName().toStdString(), static_cast<std::size_t>(file.size())};
  }

 private:
  QWidget* widget(ui::Control c) {
    // Index 0 is the second child. Raising or lowering a child reorders this list and would shift
    // the indices.
    return form_.widget()
        .findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
        .at(c.index() + 1);  // the canvas is the first child
  }
  ui::QtForm& form_;
};

class QtFormContract : public ::testing::TestWithParam<ContractCase> {};

TEST_P(QtFormContract, Holds) {
  const auto failures = RunContractCase(GetParam(), [](ui::FormListener& listener) {
    auto form = std::make_unique<ui::QtForm>(listener);
    auto probe = std::make_unique<QtProbe>(*form);
    // Moving the pointer leaves the form where it is, so the probe's reference stays valid.
    return ProbedForm{std::move(form), std::move(probe)};
  });
  // Non-fatal, so one run reports every failure of the case.
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

// One test for each row of the table; googletest needs the row names unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, QtFormContract, ::testing::ValuesIn(FormContract()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace waves::testing
