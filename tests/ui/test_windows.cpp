// The two windows as a user meets them: texts, places, tab order, entering
// the simulation, the chain at rest on the screen, and the windows' life.
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <tuple>

#include "recording_form.h"
#include "window_fixture.h"

namespace waves::testing {
namespace {

// Every control of the window's own (the tools, placed by the window's
// width, aside) where the window asked for it and with the text it gave.
void ExpectShownAsAsked(QWidget& w, const RecordingForm& asked) {
  for (int i = 0; i < asked.widgetCount(); ++i) {
    const RecordingForm::Widget& want = asked.widget(ui::Control(i));
    if (want.name.rfind("lesson", 0) == 0 || want.kind == ui::ControlKind::List) continue;
    const auto* shown = w.findChild<QWidget*>(QString::fromStdString(want.name));
    ASSERT_NE(shown, nullptr) << want.name;
    const ui::PixelRect r = ui::PixelsOf(want.place);
    EXPECT_EQ(shown->geometry(), QRect(r.left, r.top, r.width, r.height)) << want.name;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(shown)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(shown)) text = button->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(shown)) text = box->text();
    if (want.kind != ui::ControlKind::ScrollBar) {
      EXPECT_EQ(text.toStdString(), want.text) << want.name;
    }
  }
}

// Visits the focus chain with Tab from the focused control, the way a
// keyboard user does.
std::vector<std::string> TabOrder(QWidget& window, int steps) {
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  std::vector<std::string> names;
  for (int i = 0; i < steps; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) break;
    names.push_back(focused->objectName().toStdString());
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  return names;
}

// Where two images first differ inside area, with both colours; empty if nowhere.
std::string FirstDifference(const QImage& seen, const QImage& expected, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor a = seen.pixelColor(x, y);
      const QColor b = expected.pixelColor(x, y);
      if (a != b) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
               a.name().toStdString() + " instead of " + b.name().toStdString();
      }
    }
  }
  return "";
}

using IntroWindowTest = WindowTest;

// The desktop shows the introduction as the window asks for it: each
// control at its place, with its text (what the window asked of a recording
// form, started alike, is the reference; the design's texts are held there).
TEST_F(IntroWindowTest, ShowsItsControlsWhereAndAsTheWindowAsks) {
  QWidget& w = intro();
  EXPECT_EQ(w.windowTitle(), "SORMELIC WAVES");
  EXPECT_TRUE(w.isVisible());
  FakeDesktop desktop;
  ui::Program asked(desktop.platform(), [] {});
  asked.start("");
  ExpectShownAsAsked(w, desktop.window("SORMELIC WAVES"));

  const QLabel& label = child<QLabel>(w, "Label1");
  EXPECT_EQ(label.font().pixelSize(), 21);  // 15.75 pt at 96 per inch
  EXPECT_TRUE(label.autoFillBackground());
  EXPECT_EQ(label.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_TRUE(label.wordWrap());
  EXPECT_EQ(w.geometry().size(), QSize(ui::GetScreenSize().width, ui::GetScreenSize().height));
}

// NEXT has the focus first (Enter or Space at once goes on, not out of the
// program); Tab goes as a reader reads (NEXT, the languages; from the right
// in Arabic), END, which ends the program, last.
TEST_F(IntroWindowTest, NextHasTheFocusFirstThenReadingOrder) {
  EXPECT_EQ(TabOrder(intro(), 4),
            (std::vector<std::string>{"Command4", "languageList", "Command3", "Command4"}));
  program->chooseLanguage("ar");
  child<QWidget>(intro(), "Command4").setFocus();
  EXPECT_EQ(TabOrder(intro(), 4),
            (std::vector<std::string>{"Command4", "Command3", "languageList", "Command4"}));
}

// In Arabic the window reads from the right, but the chain's scroll bars keep
// their sides: c1's right arrow (and the Right key) raises c1, also when the
// simulation window is made after the language was chosen.
TEST_F(IntroWindowTest, TheScrollBarsKeepTheirSidesInArabic) {
  program->chooseLanguage("ar");
  pressNext();
  QWidget& w = simulation();
  EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
  const auto bars = w.findChildren<QScrollBar*>();
  ASSERT_FALSE(bars.empty());
  for (const QScrollBar* bar : bars) {
    EXPECT_EQ(bar->layoutDirection(), Qt::LeftToRight) << bar->objectName().toStdString();
  }
  auto& c1 = child<QScrollBar>(w, "cmeso1");
  const int before = c1.value();
  c1.setFocus();
  QTest::keyClick(&c1, Qt::Key_Right);
  EXPECT_EQ(c1.value(), before + 1);
}

TEST_F(IntroWindowTest, EndBeforeNextEndsWithoutASimulationWindow) {
  click(intro(), "Command3");
  EXPECT_EQ(quitRequests, 1);
  EXPECT_FALSE(intro().isVisible());
  EXPECT_EQ(program->openSimulationWindow(), nullptr);
}

using SimulationWindowTest = WindowTest;

TEST_F(SimulationWindowTest, OpensWithItsControlsInTheirDesignState) {
  pressNext();
  QWidget& w = simulation();
  EXPECT_EQ(w.windowTitle(), "YOU CAN MAKE 2 MEDIA");
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(intro().isVisible()) << "the introduction stays open behind";

  FakeDesktop desktop;
  ui::Program asked(desktop.platform(), [] {});
  asked.start("c1=0.05&c2=0.30");
  ExpectShownAsAsked(w, desktop.window("YOU CAN MAKE 2 MEDIA"));

  EXPECT_EQ(child<QRadioButton>(w, "stathero1").text(), "FIXED END");
  EXPECT_EQ(child<QRadioButton>(w, "elefthero1").text(), "FREE END");
  EXPECT_TRUE(child<QRadioButton>(w, "stathero1").isChecked());
  EXPECT_FALSE(child<QRadioButton>(w, "elefthero1").isChecked());
  EXPECT_EQ(child<QPushButton>(w, "diafor").text(), "START");
  EXPECT_EQ(child<QPushButton>(w, "Command4").text(), "STOP");
  EXPECT_EQ(child<QPushButton>(w, "Command5").text(), "NO INITIAL DISPLACEMENT");
  EXPECT_EQ(child<QPushButton>(w, "Command6").text(), "END");

  const struct {
    const char* name;
    int minimum, maximum, single, page, value;
    Qt::Orientation orientation;
  } bars[] = {
      {"cmeso1", 1, 200, 1, 10, 5, Qt::Horizontal},
      {"cmesso2", 1, 200, 1, 10, 30, Qt::Horizontal},
      {"platos", -20, 20, 1, 2, 5, Qt::Vertical},
      {"rythmisidt", 1, 10, 1, 1, 1, Qt::Horizontal},
  };
  for (const auto& b : bars) {
    const QScrollBar& bar = child<QScrollBar>(w, b.name);
    EXPECT_EQ(bar.minimum(), b.minimum) << b.name;
    EXPECT_EQ(bar.maximum(), b.maximum) << b.name;
    EXPECT_EQ(bar.singleStep(), b.single) << b.name;
    EXPECT_EQ(bar.pageStep(), b.page) << b.name;
    EXPECT_EQ(bar.value(), b.value) << b.name;
    EXPECT_EQ(bar.orientation(), b.orientation) << b.name;
  }
  EXPECT_FALSE(child<QScrollBar>(w, "rythmisidt").isVisible());
  EXPECT_EQ(child<QLabel>(w, "Label1").palette().color(QPalette::WindowText), QColor(200, 0, 0));
  EXPECT_EQ(child<QLabel>(w, "Label3").frameShape(), QFrame::Box);
  EXPECT_TRUE(child<QLineEdit>(w, "Text1").isReadOnly()) << "the predictions are the program's";
  EXPECT_FALSE(simulationForm().timer().on());
  EXPECT_EQ(simulationForm().timer().interval(), 1);

  // Drawn lines lie beneath everything; controls above the canvas.
  EXPECT_EQ(w.children().first(), &canvas());
}

// Tab goes as a reader reads: the window's own controls in lines from the
// top, each from the left (from the right in Arabic), then the tools as they
// are laid out, then END, which ends the program. The two option buttons
// are one stop, at the end chosen, as a group of them is everywhere; the
// arrow keys choose within it. Before a run, the stepping tools are skipped.
TEST_F(SimulationWindowTest, TabOrderIsReadingOrder) {
  pressNext();
  // The tools in rows of three, six and three, at every scale.
  simulation().resize(1366, 740);
  std::vector<std::string> english = {"diafor",
                                      "cmesso2",
                                      "platos",
                                      "Command5",
                                      "lessonSpeed",
                                      "lessonGraph",
                                      "lessonProjector",
                                      "lessonFullScreen",
                                      "lessonLink",
                                      "lessonData",
                                      "lessonPicture",
                                      "lessonProbe",
                                      "lessonIntroduction",
                                      "lessonSource",
                                      "lessonWidth",
                                      "lessonDamping",
                                      "lessonEnergy",
                                      "lessonPredict",
                                      "lessonWhere",
                                      "lessonSpeak",
                                      "lessonSound",
                                      "Command6",
                                      "Text1",
                                      "stathero1",
                                      "cmeso1",
                                      "Command4"};
  EXPECT_EQ(TabOrder(simulation(), static_cast<int>(english.size())), english);

  // Each line, and each row of tools, from the right.
  program->chooseLanguage("ar");
  child<QWidget>(simulation(), "diafor").setFocus();
  std::vector<std::string> arabic = {"diafor",
                                     "Command4",
                                     "cmeso1",
                                     "cmesso2",
                                     "Command5",
                                     "platos",
                                     "lessonData",
                                     "lessonLink",
                                     "lessonFullScreen",
                                     "lessonProjector",
                                     "lessonGraph",
                                     "lessonSpeed",
                                     "lessonIntroduction",
                                     "lessonProbe",
                                     "lessonPicture",
                                     "lessonWidth",
                                     "lessonSource",
                                     "lessonDamping",
                                     "lessonPredict",
                                     "lessonEnergy",
                                     "lessonSound",
                                     "lessonSpeak",
                                     "lessonWhere",
                                     "Command6",
                                     "stathero1",
                                     "Text1"};
  EXPECT_EQ(TabOrder(simulation(), static_cast<int>(arabic.size())), arabic);
}

// The chain at rest: bar i at (i + 1) × spacing, 51 % down, red, green, black;
// a dotted magenta guide under every bar.
void ExpectChainAtRest(WindowTest& t, ui::Canvas& canvas, double spacing, std::size_t lines,
                       bool lastBarShown = true) {
  const int bars = 0;
  const int top = t.expectedRow(0.92F / 6.0F);
  for (int i = 0; i <= 60; ++i) {
    const QRect r = canvas.shapeRect(bars, i);
    EXPECT_EQ(r.left(), t.expectedColumn(static_cast<float>((i + 1) * spacing))) << i;
    EXPECT_EQ(r.top(), top) << i;
    EXPECT_EQ(r.size(), QSize(1, 193)) << i;
    const QColor expected = i < 30    ? QColor(255, 0, 0)
                            : i == 30 ? QColor(0, 255, 0)
                                      : QColor(0, 0, 0);
    EXPECT_EQ(canvas.shapeColor(bars, i), expected) << i;
    EXPECT_EQ(canvas.scene().shapeVisible(bars, i), i < 60 || lastBarShown) << i;
  }
  for (int i = 61; i < 72; ++i) {
    EXPECT_EQ(canvas.shapeRect(bars, i).topLeft(), QPoint(0, 0)) << i;
    EXPECT_EQ(canvas.shapeColor(bars, i), QColor(0, 0, 0)) << i;
  }
  EXPECT_EQ(canvas.scene().lineCount(), lines);

  // On the screen: every bar's column in its colour, the guides above the bars.
  const QImage image = canvas.grab().toImage();
  for (int k = 1; k <= 61; ++k) {
    const int column = t.expectedColumn(static_cast<float>(k * spacing));
    EXPECT_TRUE(ShowsGuide(image, column, canvas.zoom()))
        << "guide " << k << " at column " << column;
    if (k <= 60) {
      EXPECT_EQ(LogicalPixel(image, column, top + 100, canvas.zoom()),
                canvas.shapeColor(bars, k - 1))
          << "bar " << k - 1;
    }
  }
}

TEST_F(SimulationWindowTest, NextLinesTheChainUpAtRest) {
  pressNext();
  EXPECT_EQ(chain().lastParticle, 60);
  EXPECT_NEAR(chain().spacing, 95.0 / 7.0, 1e-5);
  EXPECT_EQ(text("Label1"), "c1= 0.05");
  EXPECT_EQ(text("Label2"), "c2= 0.30");
  ExpectChainAtRest(*this, canvas(), chain().spacing, 61);
}

// The device columns a vertical line of colour covers in one row, around column.
std::pair<int, int> RunAround(const QImage& image, int column, int row, const QColor& color) {
  int first = column, last = column;
  while (first > 0 && image.pixelColor(first - 1, row) == color) --first;
  while (last + 1 < image.width() && image.pixelColor(last + 1, row) == color) ++last;
  if (image.pixelColor(column, row) != color) return {0, -1};
  return {first, last};
}

// At any display scale a one-pixel line is one logical pixel: every bar as
// wide as every other and as its guide, and at rest exactly on its guide.
TEST_F(SimulationWindowTest, BarsAndGuidesShareTheirDevicePixelsAtRest) {
  pressNext();
  const QImage image = canvas().renderFull();
  const qreal ratio = image.devicePixelRatio();
  const int width = std::max(1, static_cast<int>(std::lround(ratio)));
  const int barRow = static_cast<int>((expectedRow(0.92F / 6.0F) + 100) * ratio);
  const QColor guide(255, 0, 255);
  for (int i = 0; i < 60; ++i) {
    const int column =
        static_cast<int>(expectedColumn(static_cast<float>((i + 1) * chain().spacing)) * ratio);
    const auto bar = RunAround(image, column, barRow, canvas().shapeColor(0, i));
    EXPECT_EQ(bar.second - bar.first + 1, width) << "bar " << i << " from " << bar.first;
    // The guide shows above the bars, in the rows of its dots.
    std::pair<int, int> dots{0, -1};
    for (int row = 0; row < 6 * width && dots.second < dots.first; ++row) {
      dots = RunAround(image, column, row, guide);
    }
    EXPECT_EQ(dots, bar) << "guide under bar " << i;
  }
}

// The read-outs and captions lie above the guides on an opaque background.
TEST_F(SimulationWindowTest, NoGuideShowsThroughALabelOrAnOption) {
  pressNext();
  setScroll("cmeso1", 10);
  pressNext();  // a second set of guides beside the first
  QWidget& w = simulation();
  const QImage image = w.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  for (const char* name : {"Label1", "Label2", "Label3", "Label4", "stathero1", "elefthero1"}) {
    const QRect r = child<QWidget>(w, name).geometry();
    int through = 0;
    // Device pixels wholly inside the control (at 1.25 an edge pixel is shared).
    const QRect inside(QPoint(static_cast<int>(std::ceil(r.left() * ratio)),
                              static_cast<int>(std::ceil(r.top() * ratio))),
                       QPoint(static_cast<int>(std::floor((r.right() + 1) * ratio)) - 1,
                              static_cast<int>(std::floor((r.bottom() + 1) * ratio)) - 1));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (image.pixelColor(x, y) == QColor(255, 0, 255)) ++through;
      }
    }
    EXPECT_EQ(through, 0) << name;
  }
}

TEST_F(SimulationWindowTest, NextAgainTakesTheNewCoefficientsAndStopsTheRun) {
  pressNext();
  setScroll("cmeso1", 10);
  EXPECT_EQ(text("Label1"), "c1 = 0.10");
  pressStart();
  tick(5);
  pressNext();
  EXPECT_NEAR(chain().spacing, 950.0 * 3.0 / (60.0 * 4.0), 1e-4);
  EXPECT_EQ(text("Label1"), "c1= 0.10");
  EXPECT_FALSE(simulationForm().timer().on());
  EXPECT_EQ(chain().clock, 5) << "the history waits for START";
  // START cleared the first guides and drew its 65 lines; NEXT adds 61 more.
  // The bar of the held end stays hidden once START has hidden it.
  ExpectChainAtRest(*this, canvas(), chain().spacing, 65 + 61, false);
}

TEST_F(SimulationWindowTest, NextTwiceDrawsASecondSetOfGuides) {
  pressNext();
  setScroll("cmesso2", 30);
  pressNext();
  EXPECT_EQ(canvas().scene().lineCount(), 122U);
}

TEST_F(SimulationWindowTest, CoordinatesFollowTheClientAreaWhenResized) {
  pressNext();
  simulation().resize(1200, 700);
  QCoreApplication::processEvents();
  ASSERT_EQ(canvas().size(), QSize(1200, 700))
      << simulation().size().width() << "x" << simulation().size().height() << " screen "
      << ui::GetScreenSize().width;
  EXPECT_EQ(canvas().zoom(), 1.0) << "larger than the content: shown as designed";
  ExpectChainAtRest(*this, canvas(), chain().spacing, 61);
  EXPECT_EQ(child<QWidget>(simulation(), "Command6").geometry(), QRect(544, 80, 105, 33));
}

// A window smaller than its content (a laptop's 1366 x 768 or 1920 x 1080 at
// a display scale of 1 to 2, less the title bar) shows all of it scaled down:
// the chain, every control inside the window with its text whole, and the
// graph below the bars.
class ScaledDown : public SimulationWindowTest,
                   public ::testing::WithParamInterface<std::tuple<QSize, double>> {};

TEST_P(ScaledDown, TheWholeContentIsShownWithTheGraph) {
  const auto [screen, scale] = GetParam();
  const QSize client(static_cast<int>(screen.width() / scale),
                     static_cast<int>(screen.height() / scale) - 30);
  pressNext();
  simulation().resize(client);
  QCoreApplication::processEvents();
  ASSERT_EQ(canvas().size(), client);
  const double zoom = canvas().zoom();
  EXPECT_DOUBLE_EQ(zoom, std::min({client.width() / 1024.0, client.height() / 600.0, 1.0}));
  ExpectChainAtRest(*this, canvas(), chain().spacing, 61);

  pressStart();
  tick(120);
  click(simulation(), "lessonGraph");
  QCoreApplication::processEvents();
  const QRect band = canvas().graphBand();
  ASSERT_FALSE(band.isEmpty()) << "no room for the graph";
  EXPECT_GT(band.top(), canvas().shapeRect(0, 0).bottom());
  EXPECT_LE(band.bottom() * zoom, client.height());
  // On the screen: the graph's white panel and its zero line inside the window.
  const QImage image = canvas().grab().toImage();
  const int zero = band.top() + band.height() / 2;
  EXPECT_EQ(LogicalPixel(image, band.left() + 3, band.top() + 3, zoom), QColor(Qt::white));
  // (Scaled down, the one-pixel zero line is a lighter grey.)
  const QColor line = LogicalPixel(image, band.right() - 3, zero, zoom);
  EXPECT_TRUE(line.red() == line.green() && line.green() == line.blue() && line.red() < 200)
      << line.name().toStdString();

  const QRect window = simulation().rect();
  for (QWidget* control : simulation().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == &canvas() || !control->isVisible()) continue;
    const std::string name = control->objectName().toStdString();
    EXPECT_TRUE(window.contains(control->geometry())) << name << " outside the window";
    QString caption;
    if (auto* button = qobject_cast<QPushButton*>(control)) caption = button->text();
    if (auto* box = qobject_cast<QLineEdit*>(control)) caption = box->text();
    if (caption.isEmpty()) continue;
    const int room = control->width() - (qobject_cast<QLineEdit*>(control) ? 10 : 6);
    EXPECT_LE(QFontMetrics(control->font()).horizontalAdvance(caption), room)
        << name << ": \"" << caption.toStdString() << "\" cut";
  }
}

std::string ScreenAndScale(const ::testing::TestParamInfo<std::tuple<QSize, double>>& info) {
  const QSize screen = std::get<0>(info.param);
  return std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "_at_" +
         std::to_string(static_cast<int>(std::get<1>(info.param) * 100));
}

INSTANTIATE_TEST_SUITE_P(LaptopScreens, ScaledDown,
                         ::testing::Combine(::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                                            ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0)),
                         ScreenAndScale);

TEST_F(SimulationWindowTest, ClosedWindowOpensAfreshWithItsDesignValues) {
  pressNext();
  setScroll("cmeso1", 50);
  click(simulation(), "elefthero1");
  EXPECT_FALSE(chain().fixedEnd);
  pressStart();
  simulation().close();
  EXPECT_EQ(program->openSimulationWindow(), nullptr);
  EXPECT_TRUE(intro().isVisible());
  EXPECT_EQ(quitRequests, 0);

  pressNext();
  EXPECT_EQ(child<QScrollBar>(simulation(), "cmeso1").value(), 5);
  EXPECT_TRUE(child<QRadioButton>(simulation(), "stathero1").isChecked());
  EXPECT_TRUE(chain().fixedEnd);
  EXPECT_EQ(text("Label1"), "c1= 0.05");
  EXPECT_FALSE(simulationForm().timer().on());
  ExpectChainAtRest(*this, canvas(), chain().spacing, 61);
}

// Started with a lesson (the command line's), on the desktop: the simulation
// window with it applied; a bad one: the message, its text shown as text.
TEST_F(SimulationWindowTest, ALessonAtStartUpOpensTheSimulationWithIt) {
  program = std::make_unique<ui::Program>(ui::QtPlatform(), [] {});
  program->start("file:///media/usb/sormelic-waves.html#c2=0.10&end=free&frame=110&graph=on");
  ASSERT_NE(program->openSimulationWindow(), nullptr);
  EXPECT_EQ(text("Label2"), "c2= 0.10");
  EXPECT_TRUE(child<QRadioButton>(simulation(), "elefthero1").isChecked());
  EXPECT_EQ(text("lessonFrame"), "frame 110");
  EXPECT_NE(canvas().scene().graph(), nullptr);
  EXPECT_TRUE(intro().isVisible()) << "the introduction behind it";

  program = std::make_unique<ui::Program>(ui::QtPlatform(), [] {});
  program->start("c1=%3Cb%3Ex%3C%2Fb%3E");
  EXPECT_EQ(program->openSimulationWindow(), nullptr);
  auto& message = child<QLabel>(intro(), "lessonMessage");
  EXPECT_TRUE(message.isVisible());
  EXPECT_EQ(message.textFormat(), Qt::PlainText);
  EXPECT_EQ(message.text().toStdString(),
            "This lesson could not be opened: c1 takes a number from 0.01 to 2.00, not "
            "\"<b>x</b>\". The program starts as designed.");
}

class EndTest : public SimulationWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndTest, EndOnEitherWindowEndsTheProgram) {
  const bool fromSimulation = GetParam();
  pressNext();
  pressStart();
  QWidget& sim = simulation();
  click(fromSimulation ? sim : intro(), fromSimulation ? "Command6" : "Command3");
  EXPECT_EQ(quitRequests, 1);
  EXPECT_FALSE(sim.isVisible());
  EXPECT_FALSE(intro().isVisible());
}

INSTANTIATE_TEST_SUITE_P(FromEitherWindow, EndTest, ::testing::Bool());

}  // namespace
}  // namespace waves::testing

namespace waves::testing {
namespace {

// What frame after frame of partial repaints leaves on the window is what one
// full repaint of the same frame shows, pixel for pixel.
TEST_F(SimulationWindowTest, PartialRepaintsMatchAFullRepaint) {
  pressNext();
  if (simulation().devicePixelRatioF() != 1.0) {
    GTEST_SKIP() << "the offscreen platform grabs windows in logical pixels only at scale 1";
  }
  QCoreApplication::processEvents();
  pressStart();
  for (int frame = 0; frame < 400; ++frame) {
    tick();
    QCoreApplication::processEvents();
    if (frame == 150) setScroll("platos", -12);  // a fresh layout in the middle
    if (frame % 100 != 99) continue;
    // The window system paints when it gets round to it: wait for that paint.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !canvas().paintPending(); }, 10000))
        << "frame " << frame << " was never painted";
    const QImage onScreen = simulation()
                                .screen()
                                ->grabWindow(simulation().winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage full = canvas().renderFull();
    // Below the controls, labels and lesson tools, the canvas is all there is.
    int lowest = 0;
    for (const QWidget* control : simulation().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control != &canvas() && control->isVisible())
        lowest = std::max(lowest, control->geometry().bottom());
    }
    const int top = static_cast<int>((lowest + 1) * full.devicePixelRatio());
    const QRect band(0, top, full.width(), full.height() - top);
    ASSERT_EQ(onScreen.size(), full.size());
    ASSERT_EQ(FirstDifference(onScreen, full, band), "") << "frame " << frame;
  }
}

}  // namespace
}  // namespace waves::testing

namespace waves::testing {
namespace {

struct QuietListener : ui::FormListener {
  void onTick() override {}
  void onClosed() override {}
};

// Controls are reached by the handle their creation returned; a handle that
// names no control, or a control of another kind, stops a test build loudly
// instead of reading 0 or doing nothing.
TEST(ControlHandles, AWrongHandleStopsATestBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QuietListener listener;
  ui::QtForm form(listener);
  int changes = 0;
  const ui::Control bar = form.addScrollBar("bar", ui::Orientation::Horizontal, {0, 0, 1500, 255},
                                            {0, 10, 1, 2, 3}, true, [&changes] { ++changes; });
  const ui::Control label = form.addLabel("label", "", {0, 300, 1500, 255}, {});
  EXPECT_EQ(form.scrollValue(bar), 3);
  form.setScrollValue(bar, 4);
  EXPECT_EQ(changes, 1) << "the change reaches the handler given at creation";
  EXPECT_EQ(form.widget().findChild<QScrollBar*>("bar")->value(), 4) << "found by its name";
  EXPECT_DEATH(form.scrollValue(ui::Control(7)), "no control");
  EXPECT_DEATH(form.scrollValue(ui::Control()), "no control");
  EXPECT_DEATH(form.setScrollValue(label, 1), "no control");
}

}  // namespace
}  // namespace waves::testing
