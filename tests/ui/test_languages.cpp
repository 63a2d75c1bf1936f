// Every language's texts fit their designed places on the desktop, at every
// window size and display scale the tests use: no caption, label or option
// cut, none over another. The pseudo-language (every text 40 % longer and
// accented) stands for the translations to come.
#include <QFontMetrics>
#include <QStyle>

#include "texts.h"
#include "window_fixture.h"

namespace waves::testing {
namespace {

// What of a control's text does not fit it ("" if all does).
std::string Cut(QWidget* control) {
  const QFontMetrics metrics(control->font());
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    const QStringList lines = button->text().split('\n');
    for (const QString& line : lines) {
      if (metrics.horizontalAdvance(line) > control->width() - 6) return line.toStdString();
    }
    if (lines.size() * metrics.height() > control->height()) return "two lines too high";
  } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
    const int indicator =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
        option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    if (metrics.horizontalAdvance(option->text()) > control->width() - indicator) {
      return option->text().toStdString();
    }
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    const QRect inside = label->contentsRect();
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, inside.width(), 1 << 20), Qt::TextWordWrap, label->text());
    if (needed.width() > inside.width() || needed.height() > inside.height()) {
      return label->text().toStdString();
    }
  }
  return {};
}

// Where a control's text stands in its window: its lines' box, placed as the
// control places it (a label's from its top at the reading side, a button's
// in its middle, an option's beside its round button).
QRect TextRect(QWidget* control) {
  const QFontMetrics metrics(control->font());
  QRect r;
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    const QStringList lines = button->text().split('\n');
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    r = QRect(0, 0, widest, static_cast<int>(lines.size()) * metrics.height());
    r.moveCenter(control->rect().center());
  } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
    const int indicator =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
        option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    r = QRect(0, 0, metrics.horizontalAdvance(option->text()), metrics.height());
    r.moveCenter(control->rect().center());
    r.moveLeft(option->isRightToLeft() ? control->width() - indicator - r.width() : indicator);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    const QRect inside = label->contentsRect();
    r = metrics.boundingRect(QRect(0, 0, inside.width(), 1 << 20), Qt::TextWordWrap, label->text());
    r.moveTopLeft(inside.topLeft());
    if (label->isRightToLeft()) r.moveRight(inside.right());
  }
  if (r.isEmpty()) return {};
  return r.translated(control->pos());
}

// The controls of a window that show a text, as the user sees them.
std::vector<QWidget*> Texts(QWidget& window) {
  std::vector<QWidget*> shown;
  for (QWidget* c : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool text = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c);
    if (text && c->isVisible()) shown.push_back(c);
  }
  return shown;
}

class LanguagesFit : public WindowTest,
                     public ::testing::WithParamInterface<std::tuple<std::string, QSize>> {};

TEST_P(LanguagesFit, EveryTextWholeAndApart) {
  const auto [tag, client] = GetParam();
  program = std::make_unique<ui::Program>(ui::QtPlatform(), [] {});
  program->start("lang=" + tag + "&c2=0.10&end=free&frame=130&graph=on&probes=17,30");
  ASSERT_NE(program->openSimulationWindow(), nullptr);
  click(simulation(), "lessonLink");  // the read-out below the tools
  for (QWidget* window : {&intro(), &simulation()}) {
    window->resize(client);
    QCoreApplication::processEvents();
    const std::vector<QWidget*> shown = Texts(*window);
    for (QWidget* c : shown) {
      const std::string cut = Cut(c);
      EXPECT_EQ(cut, "") << tag << ": " << c->objectName().toStdString() << " cut";
      EXPECT_TRUE(window->rect().contains(c->geometry())) << c->objectName().toStdString();
    }
    // No text over another (controls may touch by design: their texts not).
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(TextRect(shown[i]).intersects(TextRect(shown[j])))
            << tag << ": " << shown[i]->objectName().toStdString() << " over "
            << shown[j]->objectName().toStdString();
      }
    }
  }
}

// The save dialog is Qt's own: its words follow the program's language
// where the system has Qt's translation of it (Qt has none in Greek).
using QtsOwnTexts = WindowTest;
TEST_F(QtsOwnTexts, FollowTheChosenLanguage) {
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
  program = std::make_unique<ui::Program>(ui::QtPlatform(), [] {});
  program->start("lang=de&c2=0.10");
  EXPECT_EQ(lookIn(), QString::fromUtf8("Suchen in:"));
  program->chooseLanguage("es");
  EXPECT_NE(lookIn(), QString::fromUtf8("Look in:"));
  EXPECT_NE(lookIn(), QString::fromUtf8("Suchen in:"));
  program->chooseLanguage("en");
  EXPECT_EQ(lookIn(), QString::fromUtf8("Look in:"));
}

std::vector<std::string> AllLanguages() {
  std::vector<std::string> tags;
  for (const ui::Language& l : ui::Languages()) tags.emplace_back(l.tag);
  return tags;
}

std::string Named(const ::testing::TestParamInfo<std::tuple<std::string, QSize>>& info) {
  std::string tag = std::get<0>(info.param);
  std::replace(tag.begin(), tag.end(), '-', '_');
  const QSize size = std::get<1>(info.param);
  return tag + "_" + std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// The designed size, a laptop's whole screen, and the clients of 1366 x 768
// at 1.5 and 2 (scaled down).
INSTANTIATE_TEST_SUITE_P(Everywhere, LanguagesFit,
                         ::testing::Combine(::testing::ValuesIn(AllLanguages()),
                                            ::testing::Values(QSize(1024, 600), QSize(1366, 738),
                                                              QSize(910, 482), QSize(683, 354))),
                         Named);

}  // namespace
}  // namespace waves::testing
