// Operating the program without a mouse, and what a screen reader hears.
#include <QAccessible>
#include <QAccessibleInterface>
#include <cstdio>

#include "window_fixture.h"

namespace waves::testing {
namespace {

class KeyboardTest : public WindowTest {
 public:
  // A key pressed on whatever has the keyboard focus, in the active window.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
  }
  void activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
  }
  std::string focused() {
    QWidget* widget = QApplication::focusWidget();
    return widget == nullptr ? std::string() : widget->objectName().toStdString();
  }
};

int CountOf(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
  }
  return count;
}

// A focused scroll bar shows it, and its thumb stands out from the groove.
TEST_F(KeyboardTest, AScrollBarShowsItsFocusAndItsThumb) {
  pressNext();
  activate(simulation());
  auto& bar = child<QScrollBar>(simulation(), "cmeso1");
  const QColor highlight = bar.palette().color(QPalette::Highlight);
  const QImage before = bar.grab().toImage();
  bar.setFocus();
  ASSERT_TRUE(bar.hasFocus());
  const QImage focused = bar.grab().toImage();
  EXPECT_EQ(CountOf(before, highlight), 0);
  // The mark runs around the whole bar.
  EXPECT_GT(CountOf(focused, highlight), 2 * bar.width());

  // With the value at its least the thumb sits at the left; the groove is
  // seen at the right, past the thumb, well apart from it in brightness.
  bar.setValue(bar.minimum());
  const QImage image = bar.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const int row = static_cast<int>(bar.height() / 2 * ratio);
  const QColor thumb = image.pixelColor(static_cast<int>((bar.height() + 4) * ratio), row);
  const QColor groove =
      image.pixelColor(static_cast<int>((bar.width() - bar.height() - 6) * ratio), row);
  EXPECT_GT(std::abs(thumb.lightness() - groove.lightness()), 25)
      << thumb.name().toStdString() << " on " << groove.name().toStdString();
}

// A whole lesson by keys only: NEXT, c1 = 0.30 and c2 = 0.10, FREE END,
// START, a pause, ten frames back, the graph, a probe, LINK, another language
// through the introduction, and back (the window manager's key, here one
// press). After every key the focus is on the control expected, marked as
// the keyboard's.
TEST_F(KeyboardTest, AWholeLessonByKeysOnly) {
  int presses = 0;
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m, const char* expected) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "before " << expected;
    QTest::keyClick(focus, k, m);
    ++presses;
    EXPECT_EQ(focused(), expected) << "press " << presses;
    const QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->isVisible() && now->isEnabled()) << expected;
    EXPECT_TRUE(now->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        << "the focus marked: " << expected;
  };
  const auto keys = [&](int times, Qt::Key k, Qt::KeyboardModifiers m, const char* expected) {
    for (int i = 0; i < times; ++i) key(k, m, expected);
  };
  constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
  constexpr Qt::KeyboardModifiers kBack = Qt::ShiftModifier;

  activate(intro());
  ASSERT_EQ(focused(), "Command4") << "NEXT first: Space or Enter goes on, not out";
  key(Qt::Key_Space, kNone, "Command4");  // NEXT; the simulation opens in front
  ASSERT_NE(program->openSimulationWindow(), nullptr);
  activate(simulation());
  ASSERT_EQ(focused(), "diafor") << "START first: Space or Enter starts a run";

  key(Qt::Key_Tab, kBack, "Command4");
  key(Qt::Key_Tab, kBack, "cmeso1");
  keys(2, Qt::Key_PageUp, kNone, "cmeso1");
  keys(5, Qt::Key_Right, kNone, "cmeso1");
  EXPECT_EQ(text("Label1"), "c1 = 0.30");
  key(Qt::Key_Tab, kNone, "Command4");
  key(Qt::Key_Tab, kNone, "diafor");
  key(Qt::Key_Tab, kNone, "cmesso2");
  keys(2, Qt::Key_PageDown, kNone, "cmesso2");
  EXPECT_EQ(text("Label2"), "c2 = 0.10");
  key(Qt::Key_Tab, kBack, "diafor");
  key(Qt::Key_Tab, kBack, "Command4");
  key(Qt::Key_Tab, kBack, "cmeso1");
  key(Qt::Key_Tab, kBack, "stathero1");
  key(Qt::Key_Down, kNone, "elefthero1");
  EXPECT_FALSE(chain().fixedEnd) << "FREE END chosen";
  key(Qt::Key_Tab, kBack, "diafor");
  key(Qt::Key_Return, kNone, "diafor");  // START
  tick(60);
  key(Qt::Key_K, kNone, "diafor");
  EXPECT_FALSE(simulationForm().timer().on());
  const int paused = program->openSimulationWindow()->tools().shownRow();
  keys(10, Qt::Key_Comma, kNone, "diafor");
  EXPECT_EQ(program->openSimulationWindow()->tools().shownRow(), paused - 10);
  key(Qt::Key_G, kNone, "diafor");
  EXPECT_TRUE(program->openSimulationWindow()->tools().graphShown());
  // Back past the first control round to the tools: PROBE.
  key(Qt::Key_Tab, kBack, "Command4");
  key(Qt::Key_Tab, kBack, "cmeso1");
  key(Qt::Key_Tab, kBack, "Text1");
  key(Qt::Key_Tab, kBack, "Command6");
  key(Qt::Key_Tab, kBack, "lessonSound");
  key(Qt::Key_Tab, kBack, "lessonSpeak");
  key(Qt::Key_Tab, kBack, "lessonWhere");
  key(Qt::Key_Tab, kBack, "lessonPredict");
  key(Qt::Key_Tab, kBack, "lessonEnergy");
  key(Qt::Key_Tab, kBack, "lessonDamping");
  key(Qt::Key_Tab, kBack, "lessonWidth");
  key(Qt::Key_Tab, kBack, "lessonSource");
  key(Qt::Key_Tab, kBack, "lessonIntroduction");
  key(Qt::Key_Tab, kBack, "lessonProbe");
  key(Qt::Key_Space, kNone, "lessonProbe");
  EXPECT_EQ(program->openSimulationWindow()->tools().probes(), (std::vector<int>{30}));
  key(Qt::Key_L, kNone, "lessonProbe");
  EXPECT_NE(text("lessonLinkShown").find("frame="), std::string::npos) << text("lessonLinkShown");
  key(Qt::Key_I, kNone, "lessonProbe");  // the introduction comes forward
  activate(intro());
  EXPECT_EQ(focused(), "Command4");
  key(Qt::Key_Tab, kNone, "languageList");
  key(Qt::Key_Down, kNone, "languageList");
  const std::string caption = simulation().windowTitle().toStdString();
  EXPECT_NE(caption, "YOU CAN MAKE 2 MEDIA") << "the next language";
  ++presses;  // the window manager's key back to the simulation
  activate(simulation());
  EXPECT_EQ(focused(), "lessonProbe") << "the focus where it was";
  const ui::LessonTools& tools = program->openSimulationWindow()->tools();
  EXPECT_EQ(tools.shownRow(), paused - 10) << "the frame kept";
  EXPECT_TRUE(tools.graphShown());
  EXPECT_EQ(tools.probes(), (std::vector<int>{30}));
  EXPECT_EQ(chain().c2Eq, 0.1F);
  EXPECT_FALSE(chain().fixedEnd);
  std::printf("[ figures  ] a whole lesson by keys on the desktop: %d presses\n", presses);
}

// A tool disabled with the focus on it hands the focus to the control
// before it (the one that got the student there): K with the focus on FRAME
// BACK continues the run and leaves the focus on CONTINUE's button, PAUSE
// again; nothing drops it to the window.
TEST_F(KeyboardTest, ADisabledToolHandsTheFocusOn) {
  pressNext();
  activate(simulation());
  pressStart();
  tick(20);
  press(Qt::Key_K);
  auto& back = child<QWidget>(simulation(), "lessonFrameBack");
  ASSERT_TRUE(back.isEnabled());
  back.setFocus(Qt::TabFocusReason);
  press(Qt::Key_K);
  EXPECT_TRUE(simulationForm().timer().on());
  EXPECT_FALSE(back.isEnabled());
  EXPECT_EQ(focused(), "lessonPause");
  press(Qt::Key_K);
  child<QWidget>(simulation(), "lessonFrameForward").setFocus(Qt::TabFocusReason);
  press(Qt::Key_K);
  EXPECT_EQ(focused(), "lessonPause");
}

TEST_F(KeyboardTest, BackwardsWithShiftTab) {
  pressNext();
  activate(simulation());
  // Back from START as a reader reads, backwards: round past the first into
  // the tools that can be used now, END last of all before them.
  std::vector<std::string> visited;
  for (int i = 0; i < 15; ++i) {
    press(Qt::Key_Tab, Qt::ShiftModifier);
    visited.push_back(focused());
  }
  EXPECT_EQ(visited,
            (std::vector<std::string>{"Command4", "cmeso1", "stathero1", "Text1", "Command6",
                                      "lessonSound", "lessonSpeak", "lessonWhere", "lessonPredict",
                                      "lessonEnergy", "lessonDamping", "lessonWidth",
                                      "lessonSource", "lessonIntroduction", "lessonProbe"}))
      << "into the option group at the chosen end";
}

// Probes without the mouse: PROBE puts one in each medium, its scroll bar
// (on the tab order once there is a probe, after the tools' rows) moves the
// newer with the arrows, and the read-out and the time graph follow.
TEST_F(KeyboardTest, ProbesWithoutTheMouse) {
  pressNext();
  activate(simulation());
  for (int i = 0; i < 15; ++i) press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(focused(), "lessonProbe");
  press(Qt::Key_Space);
  press(Qt::Key_Space);
  const ui::LessonTools& tools = program->openSimulationWindow()->tools();
  EXPECT_EQ(tools.probes(), (std::vector<int>{30, 10}));
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "lessonIntroduction");
  for (int i = 0; i < 6; ++i) press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "lessonProbePlace") << "after the wave's, ENERGY VIEW and PREDICT FIRST";
  press(Qt::Key_Right);
  press(Qt::Key_Right);
  EXPECT_EQ(tools.probes(), (std::vector<int>{30, 12}));
  EXPECT_EQ(text("lessonProbes"), "particle 30: 0.00\nparticle 12: 0.00");
  EXPECT_NE(canvas().scene().plot(), nullptr);
  for (int i = 0; i < 7; ++i) press(Qt::Key_Tab, Qt::ShiftModifier);
  press(Qt::Key_Space);  // the other probe to move
  for (int i = 0; i < 7; ++i) press(Qt::Key_Tab);
  press(Qt::Key_Left);
  EXPECT_EQ(tools.probes(), (std::vector<int>{29, 12}));
}

// After PROBE, Tab goes on through the tools and END, and round to the end
// chosen, never to the other end, where Space would change it mid-run; also
// with a screen reader's accessibility on.
TEST_F(KeyboardTest, TabAfterProbeReachesTheChosenEnd) {
  for (const bool reader : {false, true}) {
    QAccessible::setActive(reader);
    pressNext();
    activate(simulation());
    pressStart();
    ASSERT_TRUE(simulationForm().timer().on());
    click(simulation(), "lessonProbe");
    click(simulation(), "lessonProbe");
    child<QWidget>(simulation(), "lessonProbe").setFocus();
    std::vector<std::string> visited;
    for (int i = 0; i < 13; ++i) {
      press(Qt::Key_Tab);
      visited.push_back(focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{
                           "lessonIntroduction", "lessonSource", "lessonWidth", "lessonDamping",
                           "lessonEnergy", "lessonPredict", "lessonProbePlace", "lessonWhere",
                           "lessonSpeak", "lessonSound", "Command6", "Text1", "stathero1"}))
        << (reader ? "with" : "without") << " accessibility";
    press(Qt::Key_Space);
    EXPECT_TRUE(chain().fixedEnd);
  }
  QAccessible::setActive(false);
}

std::string Spoken(QWidget& widget, QAccessible::Text what = QAccessible::Name) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
  return face == nullptr ? std::string("<none>") : face->text(what).toStdString();
}

using ScreenReaderTest = WindowTest;

TEST_F(ScreenReaderTest, EveryControlHasAName) {
  QWidget& in = intro();
  EXPECT_EQ(Spoken(child<QWidget>(in, "Command4")), "NEXT");
  EXPECT_EQ(Spoken(child<QWidget>(in, "Command3")), "END");
  EXPECT_EQ(Spoken(child<QWidget>(in, "Label2")), "a) End Fixed");

  pressNext();
  QWidget& w = simulation();
  const struct {
    const char* control;
    const char* name;
  } names[] = {
      {"cmeso1", "c1"},
      {"cmesso2", "c2"},
      {"platos", "amplitude of the pulse"},
      {"Text1", "amplitude ratios"},
      {"diafor", "START"},
      {"Command4", "STOP"},
      {"Command5", "NO INITIAL DISPLACEMENT"},
      {"Command6", "END"},
      {"stathero1", "FIXED END"},
      {"elefthero1", "FREE END"},
  };
  for (const auto& n : names) EXPECT_EQ(Spoken(child<QWidget>(w, n.control)), n.name) << n.control;

  // The read-outs are text a reader can speak, and follow the controls.
  EXPECT_EQ(Spoken(child<QWidget>(w, "Label1")), "c1= 0.05");
  EXPECT_EQ(Spoken(child<QWidget>(w, "Text1"), QAccessible::Value),
            "A1/A0 =-0.42 B1/A0 = 0.58A0 = 0.17A1 =-0.07 B1=0.10");
  setScroll("platos", -20);
  EXPECT_EQ(Spoken(child<QWidget>(w, "Label3")), "AMPLITUDE OF FIRST PULSE=-0.67");

  // A scroll bar's value is spoken as the screen shows it, not as its step.
  EXPECT_EQ(Spoken(child<QWidget>(w, "cmeso1"), QAccessible::Value), "0.05");
  EXPECT_EQ(Spoken(child<QWidget>(w, "platos"), QAccessible::Value), "-0.67");
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&child<QWidget>(w, "cmesso2"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
  ASSERT_NE(bar->valueInterface(), nullptr);
  // Read as a number too, it is the number shown, and so is its range.
  EXPECT_DOUBLE_EQ(bar->valueInterface()->currentValue().toDouble(), 0.30);
  EXPECT_DOUBLE_EQ(bar->valueInterface()->minimumValue().toDouble(), 0.01);
  EXPECT_DOUBLE_EQ(bar->valueInterface()->maximumValue().toDouble(), 2.00);
  QAccessibleInterface* amplitude =
      QAccessible::queryAccessibleInterface(&child<QWidget>(w, "platos"));
  EXPECT_DOUBLE_EQ(amplitude->valueInterface()->currentValue().toDouble(), -0.67);
  EXPECT_EQ(Spoken(child<QWidget>(w, "cmesso2"), QAccessible::Value), "0.30");
  EXPECT_EQ(Spoken(child<QWidget>(w, "cmesso2")), "c2");

  // Both windows are windows to a screen reader, named by their captions.
  for (QWidget* window : {&intro(), &w}) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), window->windowTitle());
  }
  // A hidden control is not in the tree: the timer interval's bar.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&w);
  std::vector<std::string> children;
  for (int i = 0; i < face->childCount(); ++i) {
    children.push_back(face->child(i)->text(QAccessible::Name).toStdString());
    EXPECT_EQ(face->indexOfChild(face->child(i)), i);
  }
  EXPECT_EQ(std::count(children.begin(), children.end(), "timer interval"), 0);
  // The drawing is a picture named by what it shows; the introduction's
  // drawing, which shows nothing, is not in its tree.
  QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(&canvas());
  EXPECT_EQ(drawing->role(), QAccessible::Graphic);
  EXPECT_NE(drawing->text(QAccessible::Name).indexOf("61 particles"), -1);
  EXPECT_NE(face->indexOfChild(drawing), -1);
  QAccessibleInterface* introFace = QAccessible::queryAccessibleInterface(&intro());
  for (int i = 0; i < introFace->childCount(); ++i) {
    EXPECT_NE(introFace->child(i)->role(), QAccessible::Graphic);
  }
  EXPECT_EQ(std::count(children.begin(), children.end(), "c1"), 1);
}

}  // namespace
}  // namespace waves::testing
