#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <cmath>

#include "canvas.h"
#include "qt_form.h"

// The application as a whole: its look, its languages, what a screen reader
// is told of its windows, and the platform the program is given.
namespace waves::ui {

// A scroll bar as a screen reader gets it: its value as a number, and as the
// text the screen shows (c1's bar at 5 is "0.05"), which the window sets as
// the property "valueText".
class ScrollBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ScrollBarAccessible(QScrollBar* bar)
      : QAccessibleWidget(bar, QAccessible::ScrollBar), bar_(bar) {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return bar_->property("valueText").toString();
    return QAccessibleWidget::text(t);
  }
  // The numbers in the units the screen shows (a reader on this desktop
  // reads the number, not the text).
  QVariant currentValue() const override {
    bool shown = false;
    const double number = bar_->property("valueText").toString().toDouble(&shown);
    return shown ? number : bar_->value() * unit();
  }
  void setCurrentValue(const QVariant& value) override {
    bar_->setValue(static_cast<int>(std::lround(value.toDouble() / unit())));
  }
  QVariant maximumValue() const override { return bar_->maximum() * unit(); }
  QVariant minimumValue() const override { return bar_->minimum() * unit(); }
  QVariant minimumStepSize() const override { return bar_->singleStep() * unit(); }

 private:
  double unit() const {
    const double u = bar_->property("valueUnit").toDouble();
    return std::isfinite(u) && u > 0.0 ? u : 1.0;
  }

  QScrollBar* bar_;
};

// A form's window as a screen reader gets it: a window, named by its caption,
// whose children are the controls on the screen (a hidden control is left
// out, not listed as invisible).
class WindowAccessible final : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
  int childCount() const override { return static_cast<int>(shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shown();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == nullptr ? -1 : static_cast<int>(shown().indexOf(child->object()));
  }

 private:
  QList<QWidget*> shown() const {
    QList<QWidget*> children;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w == nullptr || w->isWindow() || !w->isVisibleTo(widget())) continue;
      // A drawing that shows nothing to name (the introduction's) is left out.
      if (dynamic_cast<Canvas*>(w) != nullptr && w->accessibleName().isEmpty()) continue;
      children.append(w);
    }
    return children;
  }
};

// A window's drawing as a screen reader gets it: a picture, named by what it
// shows.
class DrawingAccessible final : public QAccessibleWidget {
 public:
  explicit DrawingAccessible(QWidget* canvas) : QAccessibleWidget(canvas, QAccessible::Graphic) {}
};

QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
  if (auto* canvas = dynamic_cast<Canvas*>(object)) return new DrawingAccessible(canvas);
  // A form's window is a plain top-level QWidget.
  if (auto* window = qobject_cast<QWidget*>(object);
      window != nullptr && window->isWindow() &&
      object->metaObject() == &QWidget::staticMetaObject) {
    return new WindowAccessible(window);
  }
  auto* bar = qobject_cast<QScrollBar*>(object);
  if (bar == nullptr || !bar->property("valueText").isValid()) return nullptr;
  return new ScrollBarAccessible(bar);
}

namespace {

// Fusion with every control's boundary at 3 : 1 or more against the window's
// grey and the white drawing (Fusion's own outline, a lighter grey, stands at
// about 2 : 1): buttons, the text box, the language list, the scroll bars and
// the option's circle outlined in a darker grey, as the page's are.
class ContrastStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelButtonCommand || element == PE_FrameLineEdit) {
      outline(painter, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), false);
    } else if (element == PE_IndicatorRadioButton) {
      outline(painter, QRectF(option->rect).adjusted(1.0, 1.0, -1.0, -1.0), true);
    }
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox || control == CC_ScrollBar) {
      outline(painter, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), false);
    }
  }

 private:
  static void outline(QPainter* painter, const QRectF& r, bool round) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, round);
    painter->setPen(QPen(QColor(118, 118, 118), 1.0));
    painter->setBrush(Qt::NoBrush);
    if (round)
      painter->drawEllipse(r);
    else
      painter->drawRect(r);
    painter->restore();
  }
};

}  // namespace

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Where QSettings keeps the folder last saved to.
  setOrganizationName(QStringLiteral("sormelic-waves"));
  setApplicationName(QStringLiteral("sormelic-waves"));
  QAccessible::installFactory(AccessibleOf);
  // One look on every platform: a focus mark on every control and a scroll
  // bar thumb that stands out from its groove, also on a projector.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    setStyle(new ContrastStyle(fusion));  // the application owns its style
  }
  // The focus mark dark enough to be seen (3 : 1 and more) against the
  // window's grey, a scroll bar's groove and a button's face.
  QPalette look = palette();
  look.setColor(QPalette::Highlight, QColor(0, 90, 158));
  setPalette(look);
  installEventFilter(this);
}

bool QtApplication::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
      window->setAttribute(Qt::WA_KeyboardFocusChange);
      if (QWidget* focus = window->focusWidget()) focus->update();
    }
  }
  return QApplication::eventFilter(watched, event);
}

QtApplication::~QtApplication() {
  if (translator_) removeTranslator(translator_.get());
}

// Qt's catalogs are named by the tag with an underscore: qtbase_pt_BR.
void QtApplication::useLanguage(std::string_view tag) {
  QString name = QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size()));
  name.replace(QLatin1Char('-'), QLatin1Char('_'));
  if (name.toStdString() == qtLanguage_) return;
  if (translator_) removeTranslator(translator_.get());
  translator_.reset();
  qtLanguage_.clear();
  if (name.isEmpty() || name == QLatin1String("en")) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + name,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return;
  }
  installTranslator(translator.get());
  translator_ = std::move(translator);
  qtLanguage_ = name.toStdString();
}

Platform QtPlatform() {
  return {[](FormListener& listener) -> std::unique_ptr<Form> {
            return std::make_unique<QtForm>(listener);
          },
          GetScreenSize,
          // A desktop program has no address to keep the lesson in.
          nullptr,
          // The desktop's languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
          [] {
            std::vector<std::string> tags;
            for (const QString& tag : QLocale::system().uiLanguages()) {
              tags.push_back(tag.toStdString());
            }
            return tags;
          }};
}

QWidget& WidgetOf(Form& form) { return dynamic_cast<QtForm&>(form).widget(); }

ScreenSize GetScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {800, 600};
  const QRect area = screen->availableGeometry();
  return {area.width(), area.height()};
}

}  // namespace waves::ui
