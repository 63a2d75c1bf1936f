#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <optional>

#include "color.h"
#include "qt_form.h"
#include "qt_widgets.h"
#include "widget_rules.h"

// The desktop form's controls: each made as a native widget where the kit
// says, its texts fitted, its states set.
namespace waves::ui {

using namespace qt_widgets;

namespace {

QFontMetrics MetricsAt(QFont font, int size) {
  font.setPixelSize(size);
  return QFontMetrics(font);
}

// A button's caption at the size that fits, on two lines where one is too
// wide even at the smallest size; then it is spoken whole.
void FitButton(QPushButton& button, QFont& font, int smallest) {
  const QString caption = button.property(kCaption).toString();
  const FittedCaption fitted = FitButtonCaption(
      caption.toStdString(), font.pixelSize(), button.width(), button.height(),
      [&](const std::string& s, int size) {
        return MetricsAt(font, size).horizontalAdvance(Text(s));
      },
      smallest);
  font.setPixelSize(fitted.size);
  const QString shown =
      fitted.lines.empty() ? caption : Text(fitted.lines[0] + "\n" + fitted.lines[1]);
  if (button.text() != shown) button.setText(shown);
  const bool spokenByCaption =
      button.accessibleName().isEmpty() || button.property(kSpokenByCaption).toBool();
  if (spokenByCaption) {
    button.setAccessibleName(fitted.lines.empty() ? QString() : caption);
    button.setProperty(kSpokenByCaption, !fitted.lines.empty());
  }
}

}  // namespace

QWidget* QtForm::anyControl(Control handle) const {
  return registry_.check(handle) ? controls_[static_cast<std::size_t>(handle.index())] : nullptr;
}

Control QtForm::place(QWidget* widget, ControlKind kind, std::string_view name, TwipsRect twips,
                      Handler handler) {
  widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  widget->setGeometry(zoomed(twips));
  controls_.push_back(widget);
  designs_.push_back({twips, 0});
  return registry_.add(kind, std::move(handler));
}

// A caption wider than its designed button, or a text wider than its box, is
// set a little smaller, so that it can still be read whole. (A box's frame
// and margins take a little more room than a button's.)
void QtForm::fitCaption(QWidget* widget) const {
  const auto found = std::find(controls_.begin(), controls_.end(), widget);
  const int designed =
      found == controls_.end()
          ? 0
          : designs_[static_cast<std::size_t>(found - controls_.begin())].fontPixels;
  QFont font = designed > 0 ? widget->font() : canvas_->window()->font();
  if (designed > 0) font.setPixelSize(ZoomedPixels(designed, zoom_));
  if (font.pixelSize() <= 0) font.setPixelSize(QFontInfo(font).pixelSize());
  const int smallest = ZoomedPixels(8, zoom_);
  const auto metrics = [&font](int size) { return MetricsAt(font, size); };
  QString text;
  int room = widget->width();
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    FitButton(*button, font, smallest);
    if (font != widget->font()) widget->setFont(font);
    return;
  } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    text = box->text();
    room -= 4;
  } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    // Beside its round button; the kit's rule leaves room for a frame it has not.
    text = option->text();
    room -= option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
            option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) - 6;
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Wrapped in its lines, within its frame.
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                        -label->margin(), -label->margin());
    const QString shown = label->text();
    font.setPixelSize(FittedTextSize(
        font.pixelSize(),
        [&](int size) {
          const QRect needed = metrics(size).boundingRect(QRect(0, 0, inside.width(), 1 << 20),
                                                          Qt::TextWordWrap, shown);
          return needed.width() <= inside.width() && needed.height() <= inside.height();
        },
        smallest));
    if (font != widget->font()) widget->setFont(font);
    return;
  } else {
    return;
  }
  const auto width = [&](int size) { return metrics(size).horizontalAdvance(text); };
  font.setPixelSize(FittedCaptionSize(font.pixelSize(), room, width, smallest));
  if (font != widget->font()) widget->setFont(font);
}

Control QtForm::addButton(std::string_view name, const std::string& caption, TwipsRect twips,
                          Handler onClick) {
  auto* button = new QPushButton(Text(caption), &widget());
  button->setProperty(kCaption, Text(caption));
  // Enter presses a focused button, as Space does.
  button->setAutoDefault(true);
  const Control handle = place(button, ControlKind::Button, name, twips, std::move(onClick));
  fitCaption(button);
  QObject::connect(button, &QPushButton::clicked, button,
                   [this, handle] { registry_.fire(handle); });
  return handle;
}

Control QtForm::addLabel(std::string_view name, const std::string& caption, TwipsRect twips,
                         LabelLook look) {
  auto* label = new QLabel(Text(caption), &widget());
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  const int fontPixels = look.font.points > 0.0 ? FontPixelSize(look.font.points) : 0;
  if (fontPixels > 0) {
    QFont font = ChosenFont(look.font, widget().font());
    font.setPixelSize(ZoomedPixels(fontPixels, zoom_));
    label->setFont(font);
  }
  QPalette p = label->palette();
  if (look.redText) {
    p.setColor(QPalette::WindowText, QColor(kReadoutRed.r, kReadoutRed.g, kReadoutRed.b));
  }
  label->setPalette(p);
  GiveDefaultBackground(*label);
  if (look.whiteBackground) {
    p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
  }
  if (look.border) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
  }
  const Control handle = place(label, ControlKind::Label, name, twips, nullptr);
  designs_.back().fontPixels = fontPixels;
  designs_.back().redText = look.redText;
  return handle;
}

Control QtForm::addScrollBar(std::string_view name, Orientation orientation, TwipsRect twips,
                             ScrollRange range, bool visible, Handler onChange) {
  // Made without a parent and marked before it is placed in the window, so
  // that a screen reader's first look already finds ScrollBarAccessible (a
  // widget's accessible interface is made once, on that first look).
  auto* bar = new ControlScrollBar(
      orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical, nullptr);
  bar->setProperty("valueText", QString::number(range.value));
  bar->setParent(&widget());
  bar->setRange(range.minimum, range.maximum);
  bar->setSingleStep(range.smallStep);
  bar->setPageStep(range.largeStep);
  bar->setValue(range.value);
  // A dragged thumb changes the value once, when it is let go; every arrow,
  // page or key step changes it at once.
  bar->setTracking(false);
  bar->setFocusPolicy(Qt::StrongFocus);
  // Left to right in every language, as the chain's media are: set on the
  // bar itself, so that it does not take a right-to-left window's direction
  // when it is made after the language was chosen.
  bar->setLayoutDirection(Qt::LeftToRight);
  bar->setVisible(visible);
  const Control handle = place(bar, ControlKind::ScrollBar, name, twips, std::move(onChange));
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, handle] { registry_.fire(handle); });
  return handle;
}

Control QtForm::addOption(std::string_view name, const std::string& caption, TwipsRect twips,
                          FontChoice font, bool selected, Handler onClick) {
  auto* option = new QRadioButton(Text(caption), &widget());
  const int fontPixels = font.points > 0.0 ? FontPixelSize(font.points) : 0;
  if (fontPixels > 0) {
    QFont chosen = ChosenFont(font, widget().font());
    chosen.setPixelSize(ZoomedPixels(fontPixels, zoom_));
    option->setFont(chosen);
  }
  option->setChecked(selected);
  GiveDefaultBackground(*option);
  const Control handle = place(option, ControlKind::Option, name, twips, std::move(onClick));
  designs_.back().fontPixels = fontPixels;
  tabToCheckedOption();
  QObject::connect(option, &QRadioButton::toggled, option, [this, handle](bool on) {
    tabToCheckedOption();
    if (on) registry_.fire(handle);
  });
  return handle;
}

// The options are one stop of the tab order, at the one chosen, as a group
// of option buttons is everywhere: the arrow keys move and choose within it.
// Tab must not land on another one, where Space would change the choice
// (the end of the chain mid-run). Qt takes an unchecked option out of the
// tab order only once an option of its group has had the focus, so until
// then Tab round the window stopped at the first option, chosen or not: the
// stops are set here, for every option, each time the choice changes.
void QtForm::tabToCheckedOption() {
  for (QWidget* widget : controls_) {
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
  }
}

// The native list: closed it shows the item chosen; the arrow keys, a click
// or a tap open it or choose.
Control QtForm::addList(std::string_view name, const std::vector<std::string>& items,
                        TwipsRect twips, int selected, Handler onChange) {
  auto* list = new QComboBox(&widget());
  for (const std::string& item : items) list->addItem(Text(item));
  list->setCurrentIndex(selected);
  list->setFocusPolicy(Qt::StrongFocus);
  const Control handle = place(list, ControlKind::List, name, twips, std::move(onChange));
  QObject::connect(list, &QComboBox::activated, list, [this, handle, list](int) {
    if (list->currentIndex() != chosenList_[handle.index()]) {
      chosenList_[handle.index()] = list->currentIndex();
      registry_.fire(handle);
    }
  });
  chosenList_[handle.index()] = selected;
  return handle;
}

int QtForm::listValue(Control handle) const {
  const auto* list = control<QComboBox>(handle, ControlKind::List);
  return list ? list->currentIndex() : 0;
}

void QtForm::setListValue(Control handle, int index) {
  auto* list = control<QComboBox>(handle, ControlKind::List);
  if (list == nullptr || index < 0 || index >= list->count()) return;
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(index);
  chosenList_[handle.index()] = index;
}

void QtForm::setOptionCaption(Control handle, const std::string& caption) {
  if (auto* option = control<QRadioButton>(handle, ControlKind::Option)) {
    option->setText(Text(caption));
    fitCaption(option);
  }
}

Control QtForm::addTextBox(std::string_view name, TwipsRect twips) {
  auto* box = new QLineEdit(&widget());
  box->setReadOnly(true);
  return place(box, ControlKind::TextBox, name, twips, nullptr);
}

Control QtForm::addEntry(std::string_view name, TwipsRect twips, Handler onDone) {
  auto* box = new QLineEdit(&widget());
  // A number and its sign: nothing a prediction needs is longer.
  box->setMaxLength(24);
  const Control handle = place(box, ControlKind::TextBox, name, twips, std::move(onDone));
  // Enter, or the focus leaving after a change; Qt reports both, and Enter
  // with the focus then leaving again, once per change.
  QObject::connect(box, &QLineEdit::editingFinished, box, [this, handle, box] {
    if (!box->isModified()) return;
    box->setModified(false);
    registry_.fire(handle);
  });
  return handle;
}

void QtForm::setAccessibleName(Control handle, const std::string& spoken) {
  if (auto* widget = anyControl(handle)) {
    widget->setAccessibleName(Text(spoken));
    widget->setProperty(kSpokenByCaption, false);
  }
}

void QtForm::setTabOrder(const std::vector<Control>& handles) {
  QWidget* previous = nullptr;
  tabOrder_.clear();
  for (const Control handle : handles) {
    QWidget* widget = anyControl(handle);
    if (widget == nullptr) continue;
    // Options are kept whatever their policy now: the one chosen takes Tab.
    if (qobject_cast<QRadioButton*>(widget) || widget->focusPolicy() != Qt::NoFocus) {
      tabOrder_.push_back(widget);
    }
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous == nullptr) {
      // The first has the focus when the window opens, unless another was
      // named; a window already open keeps its focus where the user put it.
      if (!firstFocusNamed_ && !this->widget().isVisible()) widget->setFocus();
    } else {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
}

void QtForm::setRepeatWhileHeld(Control handle) {
  if (auto* button = control<QPushButton>(handle, ControlKind::Button)) {
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
  }
}

void QtForm::setValueText(Control handle, const std::string& text) {
  if (auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar)) {
    bar->setProperty("valueText", Text(text));
    QAccessibleValueChangeEvent changed(bar, bar->value());
    QAccessible::updateAccessibility(&changed);
  }
}

void QtForm::setValueUnit(Control handle, double unit) {
  if (auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar)) {
    bar->setProperty("valueUnit", unit);
  }
}

// The preview as a tooltip at the pointer, for as long as the thumb is held.
void QtForm::setDragPreview(Control handle, std::function<std::string(int)> text) {
  auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar);
  if (bar == nullptr) return;
  QObject::connect(bar, &QScrollBar::sliderMoved, bar, [bar, text = std::move(text)](int value) {
    QToolTip::showText(QCursor::pos(), Text(text(value)), bar);
  });
  QObject::connect(bar, &QScrollBar::sliderReleased, bar, [] { QToolTip::hideText(); });
}

void QtForm::setLabelText(Control handle, const std::string& text) {
  if (auto* label = control<QLabel>(handle, ControlKind::Label)) {
    label->setText(Text(text));
    fitCaption(label);
  }
}

void QtForm::setBoxText(Control handle, const std::string& text) {
  if (auto* box = control<QLineEdit>(handle, ControlKind::TextBox)) {
    box->setText(Text(text));
    box->setModified(false);
    fitCaption(box);
    box->setCursorPosition(0);  // show the text from its start
  }
}

std::string QtForm::boxText(Control handle) const {
  const auto* box = control<QLineEdit>(handle, ControlKind::TextBox);
  return box ? box->text().toStdString() : std::string();
}

int QtForm::scrollValue(Control handle) const {
  const auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar);
  return bar == nullptr ? 0 : bar->value();
}

void QtForm::setScrollValue(Control handle, int value) {
  if (auto* bar = control<QScrollBar>(handle, ControlKind::ScrollBar)) bar->setValue(value);
}

bool QtForm::optionValue(Control handle) const {
  const auto* option = control<QRadioButton>(handle, ControlKind::Option);
  return option != nullptr && option->isChecked();
}

void QtForm::chooseOption(Control handle) {
  // Checked, the option runs its handler through its toggled signal.
  if (auto* option = control<QRadioButton>(handle, ControlKind::Option)) option->setChecked(true);
}

void QtForm::setButtonCaption(Control handle, const std::string& caption) {
  if (auto* button = control<QPushButton>(handle, ControlKind::Button)) {
    button->setProperty(kCaption, Text(caption));
    button->setText(Text(caption));
    fitCaption(button);
  }
}

void QtForm::setEnabled(Control handle, bool enabled) {
  if (auto* widget = anyControl(handle)) {
    if (!enabled) handFocusOn(widget);
    widget->setEnabled(enabled);
  }
}

void QtForm::setVisible(Control handle, bool visible) {
  if (auto* widget = anyControl(handle)) {
    if (!visible) handFocusOn(widget);
    widget->setVisible(visible);
  }
}

// A control about to be disabled or hidden with the focus on it hands the
// focus on as every platform does (FocusHeir), rather than to whatever Qt's
// focus chain holds next.
void QtForm::handFocusOn(QWidget* leaving) {
  if (!leaving->hasFocus()) return;
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), leaving);
  const auto heir = FocusHeir(
      tabOrder_.size(), static_cast<std::size_t>(at - tabOrder_.begin()), [&](std::size_t i) {
        const QWidget* w = tabOrder_[i];
        return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) != 0;
      });
  if (heir) tabOrder_[*heir]->setFocus(Qt::TabFocusReason);
}

void QtForm::setToolTip(Control handle, const std::string& tip) {
  if (auto* widget = anyControl(handle)) widget->setToolTip(Text(tip));
}

void QtForm::moveControl(Control handle, TwipsRect place) {
  if (auto* widget = anyControl(handle)) {
    designs_[static_cast<std::size_t>(handle.index())].place = place;
    const QSize before = widget->size();
    widget->setGeometry(zoomed(place));
    if (widget->size() != before) fitCaption(widget);
  }
}

void QtForm::setFirstFocus(Control handle) {
  if (QWidget* widget = anyControl(handle)) {
    firstFocusNamed_ = true;
    widget->setFocus();
  }
}

}  // namespace waves::ui
