// The lesson tools: pause and continue, frames back and forward, slow motion
// and the graph, driven through their buttons and keys; the frames compared
// with the engine's own run.
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "chain_setup.h"
#include "color.h"
#include "frame_advance.h"
#include "pulse.h"
#include "trace_run.h"
#include "window_fixture.h"

namespace waves::testing {

// The scene's group of the probes' marks: made after the bars'.
constexpr int kMarks = 1;

namespace {

class LessonToolsTest : public WindowTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    pressNext();
  }
  ui::SimulationWindow& window() { return *program->openSimulationWindow(); }
  ui::LessonTools& tools() { return window().tools(); }
  void press(const char* tool) { click(simulation(), tool); }
  QPushButton& button(const char* tool) { return child<QPushButton>(simulation(), tool); }
  // Display ticks, as the window's timer delivers them (slow motion applies).
  void displayTicks(int n) {
    for (int i = 0; i < n; ++i) window().onTick();
  }
  // The run the engine alone computes in frames ticks, design values.
  std::unique_ptr<Chain> reference(int frames) {
    auto ref = std::make_unique<Chain>();
    RunTrace(TraceOptions{5, 30, 5, true, frames}, *ref);
    return ref;
  }
  // Rows 0..last of the history equal the reference's, bit for bit.
  void expectHistory(const Chain& ref, int last) {
    for (int f = 0; f <= last; ++f) {
      for (int p = 0; p < 61; ++p) {
        ASSERT_EQ(chain().positionHistory(f, p), ref.positionHistory(f, p)) << f << " " << p;
        ASSERT_EQ(chain().velocityHistory(f, p), ref.velocityHistory(f, p)) << f << " " << p;
      }
    }
  }
  // Every bar stands where row puts it.
  void expectBarsAt(int row) {
    for (int i = 0; i < 60; ++i) {
      ASSERT_EQ(canvas().shapeRect(0, i).left(),
                expectedColumn(static_cast<float>(chain().positionHistory(row, i))))
          << "bar " << i << " row " << row;
    }
  }
};

TEST_F(LessonToolsTest, PauseAndContinueGiveTheFramesOfAnUninterruptedRun) {
  EXPECT_FALSE(button("lessonPause").isEnabled()) << "nothing to continue before START";
  pressStart();
  EXPECT_EQ(button("lessonPause").text(), "PAUSE");
  tick(120);
  press("lessonPause");
  EXPECT_FALSE(simulationForm().timer().on());
  EXPECT_EQ(button("lessonPause").text(), "CONTINUE");
  expectBarsAt(119);
  press("lessonPause");
  EXPECT_TRUE(simulationForm().timer().on());
  EXPECT_EQ(chain().clock, 120) << "continued, not restarted";
  tick(180);
  expectHistory(*reference(300), 300);

  // After STOP, CONTINUE goes on from the frame shown as well.
  click(simulation(), "Command4");
  EXPECT_EQ(button("lessonPause").text(), "CONTINUE");
  press("lessonPause");
  tick(10);
  EXPECT_EQ(chain().clock, 310);
}

TEST_F(LessonToolsTest, StepsForwardThenContinuingEqualsTicking) {
  pressStart();
  tick(50);
  EXPECT_FALSE(button("lessonFrameForward").isEnabled()) << "steps only while paused";
  press("lessonPause");
  for (int k = 0; k < 30; ++k) press("lessonFrameForward");
  EXPECT_EQ(chain().clock, 80);
  expectBarsAt(79);
  press("lessonPause");
  tick(20);
  EXPECT_EQ(chain().clock, 100);
  expectHistory(*reference(100), 100);
}

// Held down with the mouse (or a finger), the stepping buttons run frame by
// frame until they are let go; a click is one frame.
TEST_F(LessonToolsTest, HoldingAStepButtonRepeats) {
  pressStart();
  tick(50);
  press("lessonPause");
  QPushButton& forward = button("lessonFrameForward");
  QTest::mouseClick(&forward, Qt::LeftButton);
  EXPECT_EQ(chain().clock, 51) << "a click is one frame";
  QTest::mousePress(&forward, Qt::LeftButton);
  QTest::qWait(700);  // 400 ms, then one every 50 ms
  QTest::mouseRelease(&forward, Qt::LeftButton);
  const int held = chain().clock;
  EXPECT_GE(held, 51 + 4) << "held, it repeats";
  QTest::qWait(200);
  EXPECT_EQ(chain().clock, held) << "let go, it stops";
  QPushButton& back = button("lessonFrameBack");
  QTest::mousePress(&back, Qt::LeftButton);
  QTest::qWait(700);
  QTest::mouseRelease(&back, Qt::LeftButton);
  EXPECT_LE(chain().clock, held - 4) << "FRAME BACK repeats too";
}

TEST_F(LessonToolsTest, StepBackShowsThePreviousFrameAndForwardReturns) {
  pressStart();
  tick(60);  // row 59 shown, row 60 next
  press("lessonPause");
  press("lessonFrameBack");
  expectBarsAt(58);
  EXPECT_EQ(tools().shownRow(), 58);
  EXPECT_EQ(chain().clock, 59);
  press("lessonFrameForward");
  expectBarsAt(59);
  EXPECT_EQ(chain().clock, 60);

  // Back to the first frame, and no further.
  for (int k = 0; k < 80; ++k) tools().frameBack();
  EXPECT_EQ(tools().shownRow(), 0);
  expectBarsAt(0);
  EXPECT_FALSE(button("lessonFrameBack").isEnabled());
  // Going back and on again leaves the history as an uninterrupted run has it.
  press("lessonPause");
  tick(100);
  expectHistory(*reference(100), 100);
}

struct SlowMotionCase {
  int presses;
  int divisor;
  const char* caption;
};

class SlowMotionTest : public LessonToolsTest,
                       public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(SlowMotionTest, ShowsEachFrameLongerAndTheSameFrames) {
  const SlowMotionCase& c = GetParam();
  for (int i = 0; i < c.presses; ++i) press("lessonSpeed");
  EXPECT_EQ(button("lessonSpeed").text().toStdString(), c.caption);
  pressStart();
  // Frame k is on the screen from display tick k × divisor to the next.
  for (int k = 0; k < 12; ++k) {
    displayTicks(1);
    EXPECT_EQ(tools().shownRow(), k) << c.divisor;
    expectBarsAt(k);
    displayTicks(c.divisor - 1);
    EXPECT_EQ(tools().shownRow(), k) << c.divisor;
  }
  displayTicks(40 * c.divisor);
  expectHistory(*reference(52), 52);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlowMotionTest,
                         ::testing::Values(SlowMotionCase{0, 1, "SPEED 1\u00d7"},
                                           SlowMotionCase{1, 2, "SPEED \u00bd\u00d7"},
                                           SlowMotionCase{2, 4, "SPEED \u00bc\u00d7"}));

TEST_F(LessonToolsTest, TheGraphShowsTheFrameOnTheScreen) {
  simulation().resize(1000, 760);  // room below the bars, at any display scale
  QCoreApplication::processEvents();
  press("lessonGraph");
  ASSERT_NE(canvas().scene().graph(), nullptr);
  EXPECT_EQ(button("lessonGraph").text(), "HIDE GRAPH");
  pressStart();
  tick(100);
  const int row = 99;
  const ui::GraphView& graph = *canvas().scene().graph();
  const double spacing = chain().spacing;
  const ui::GraphScale scale = ui::RunScale{}.of(chain(), 5, 1);
  ASSERT_EQ(graph.curves.size(), 2U);
  // With the fixed end, the spring to the wall first, then the 59 between particles.
  const auto& stretch = graph.curves[0].points;
  ASSERT_EQ(stretch.size(), 60U);
  EXPECT_FLOAT_EQ(stretch[0].y,
                  static_cast<float>((chain().positionHistory(row, 0) - spacing) / scale.stretch));
  for (int k = 0; k < 59; ++k) {
    const double length = chain().positionHistory(row, k + 1) - chain().positionHistory(row, k);
    EXPECT_FLOAT_EQ(stretch[k + 1].x, static_cast<float>((k + 1.5) * spacing)) << k;
    EXPECT_FLOAT_EQ(stretch[k + 1].y, static_cast<float>((length - spacing) / scale.stretch)) << k;
  }
  const auto& displacement = graph.curves[1].points;
  ASSERT_EQ(displacement.size(), 60U);
  for (int k = 0; k < 60; ++k) {
    const double rest = (k + 1) * spacing;
    EXPECT_FLOAT_EQ(displacement[k].x, static_cast<float>(rest)) << k;
    EXPECT_NEAR(displacement[k].y * scale.displacement, chain().positionHistory(row, k) - rest,
                1e-4 * scale.displacement)
        << k;
  }
  // The media meet between particles 17 and 18.
  EXPECT_GT(graph.junctionX, 18 * spacing);
  EXPECT_LT(graph.junctionX, 19 * spacing);
  // On the screen: the band below the bars, the junction dashed in it.
  const QRect band = canvas().graphBand();
  ASSERT_FALSE(band.isEmpty());
  EXPECT_GT(band.top(), canvas().shapeRect(0, 0).bottom());

  press("lessonGraph");
  EXPECT_EQ(canvas().scene().graph(), nullptr);
}

TEST_F(LessonToolsTest, SteppingPastTheLastFrameWrapsAsATickDoes) {
  pressStart();
  tick(3500);
  press("lessonPause");
  EXPECT_EQ(chain().clock, 3500);
  press("lessonFrameForward");  // shows row 3500; the next row would lie beyond the table
  EXPECT_EQ(chain().clock, 0);
  EXPECT_EQ(tools().shownRow(), 0);
  expectBarsAt(0);
  press("lessonFrameForward");
  EXPECT_EQ(chain().clock, 1);
}

TEST_F(LessonToolsTest, ToolsAfterNoDisplacementAndAfterNextAreHarmless) {
  click(simulation(), "Command5");  // a run at rest
  EXPECT_TRUE(button("lessonPause").isEnabled());
  press("lessonPause");
  tick(5);
  press("lessonPause");
  press("lessonFrameBack");
  press("lessonGraph");
  expectBarsAt(3);
  pressNext();  // a fresh set-up: nothing left to continue
  EXPECT_FALSE(button("lessonPause").isEnabled());
  EXPECT_FALSE(button("lessonFrameForward").isEnabled());
  tools().frameForward();
  tools().pauseOrContinue();
  EXPECT_FALSE(simulationForm().timer().on());
  ASSERT_NE(canvas().scene().graph(), nullptr);
  for (const auto& curve : canvas().scene().graph()->curves) {
    for (const auto& p : curve.points) EXPECT_NEAR(p.y, 0.0F, 1e-6F) << "at rest after NEXT";
  }
}

// Every tool from the keyboard: by Tab and Space, and by its own key.
TEST_F(LessonToolsTest, EveryToolWorksFromTheKeyboard) {
  QWidget& w = simulation();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };
  const auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
  // Tab to START and press it, then on to the tools.
  while (focused() != "diafor") key(Qt::Key_Tab);
  key(Qt::Key_Space);
  ASSERT_TRUE(simulationForm().timer().on());
  std::vector<std::string> reached;
  for (int i = 0; i < 5; ++i) {
    key(Qt::Key_Tab);
    reached.push_back(focused());
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"cmesso2", "platos", "Command5", "lessonPause",
                                               "lessonSpeed"}));
  // The shortcut keys, wherever the focus is but in the text box.
  tick(40);
  key(Qt::Key_K);
  EXPECT_FALSE(simulationForm().timer().on());
  key(Qt::Key_Period);
  EXPECT_EQ(tools().shownRow(), 40);
  key(Qt::Key_Comma);
  key(Qt::Key_Comma);
  EXPECT_EQ(tools().shownRow(), 38);
  key(Qt::Key_Less, Qt::ShiftModifier);
  EXPECT_EQ(tools().speedDivisor(), 2);
  key(Qt::Key_Greater, Qt::ShiftModifier);
  EXPECT_EQ(tools().speedDivisor(), 1);
  key(Qt::Key_G);
  EXPECT_TRUE(tools().graphShown());
  // Now that stepping is possible, Tab reaches the steps too.
  reached.clear();
  while (focused() != "lessonPause") key(Qt::Key_Tab);
  for (int i = 0; i < 4; ++i) {
    key(Qt::Key_Tab);
    reached.push_back(focused());
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"lessonFrameBack", "lessonFrameForward",
                                               "lessonSpeed", "lessonGraph"}));
  key(Qt::Key_Space);  // on the graph's button: hides it
  EXPECT_FALSE(tools().graphShown());
  // In the predictions' box the letters are shortcuts too: typing does not
  // change the box.
  QLineEdit& box = child<QLineEdit>(w, "Text1");
  const QString predictions = box.text();
  box.setFocus();
  QTest::keyClicks(&box, "g");
  EXPECT_TRUE(tools().graphShown());
  EXPECT_EQ(box.text(), predictions);
}

// For a projector (V or its button): the content fills a large window, scaled
// up, the drawing widened and darkened, the red read-out at 4.5 : 1; and back.
// F fills the screen and leaves it.
TEST_F(LessonToolsTest, TheProjectorViewFillsTheWindowAndReadsFromAfar) {
  QWidget& w = simulation();
  w.resize(1900, 1000);
  QCoreApplication::processEvents();
  EXPECT_EQ(canvas().zoom(), 1.0);
  const QRect designedStart = child<QWidget>(w, "diafor").geometry();
  QTest::keyClick(&w, Qt::Key_V);
  EXPECT_DOUBLE_EQ(canvas().zoom(), 1000.0 / 600) << "as large as the height allows";
  EXPECT_TRUE(canvas().scene().projectorView());
  EXPECT_EQ(button("lessonProjector").text(), "NORMAL VIEW");
  const QRect start = child<QWidget>(w, "diafor").geometry();
  EXPECT_NEAR(start.width(), designedStart.width() * 1000.0 / 600, 1.0);
  EXPECT_NEAR(start.left(), designedStart.left() * 1000.0 / 600, 1.0);
  QLabel& c1 = child<QLabel>(w, "Label1");
  const QColor red = c1.palette().color(QPalette::WindowText);
  const QColor ground = c1.palette().color(QPalette::Window);
  EXPECT_GE(ui::ContrastRatio({red.red(), red.green(), red.blue()},
                              {ground.red(), ground.green(), ground.blue()}),
            4.5);
  EXPECT_GT(red.red(), 150) << "still red";
  // The bars three device pixels wide on the screen.
  pressStart();
  const QImage image = canvas().grab().toImage();
  const QRect bar = canvas().shapeRect(0, 40);
  const double scale = image.devicePixelRatio() * canvas().zoom();
  const int row = static_cast<int>((bar.top() + 50) * scale);
  int wide = 0;
  for (int x = static_cast<int>(bar.left() * scale) - 2; x < (bar.left() + 3) * scale + 3; ++x) {
    wide += image.pixelColor(x, row) == QColor(0, 0, 0) ? 1 : 0;
  }
  EXPECT_EQ(wide, 3) << "device pixels of a black bar";

  press("lessonProjector");
  EXPECT_EQ(canvas().zoom(), 1.0);
  EXPECT_FALSE(canvas().scene().projectorView());
  EXPECT_EQ(child<QWidget>(w, "diafor").geometry(), designedStart);
  EXPECT_EQ(c1.palette().color(QPalette::WindowText), QColor(200, 0, 0));

  // The caption says what the button will do; Escape leaves full screen
  // wherever the focus is, as everywhere on the desktop.
  EXPECT_EQ(button("lessonFullScreen").text(), "FULL SCREEN");
  QTest::keyClick(&w, Qt::Key_F);
  EXPECT_TRUE(w.isFullScreen());
  EXPECT_EQ(button("lessonFullScreen").text(), "NORMAL");
  press("lessonFullScreen");
  EXPECT_FALSE(w.isFullScreen());
  EXPECT_EQ(button("lessonFullScreen").text(), "FULL SCREEN");
  QTest::keyClick(&w, Qt::Key_F);
  button("diafor").setFocus();
  QTest::keyClick(&button("diafor"), Qt::Key_Escape);
  EXPECT_FALSE(w.isFullScreen());
  EXPECT_EQ(button("lessonFullScreen").text(), "FULL SCREEN");
}

// DATA on the desktop: the system's save dialog, driven as a user does (a
// name typed without its extension, Save), and the file on the disk with it;
// the next save opens in the folder saved to.
TEST_F(LessonToolsTest, DataIsSavedWhereTheSaveDialogSays) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  pressStart();
  tick(30);
  press("lessonPause");
  // The dialog opens modal: it is answered once it is there.
  const auto answer = [](const std::function<void(QFileDialog&)>& fill) {
    auto answered = std::make_shared<bool>(false);
    QTimer::singleShot(0, [answered, fill] {
      QTimer* poll = new QTimer;
      QObject::connect(poll, &QTimer::timeout, [answered, fill, poll] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        fill(*dialog);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        *answered = true;
        poll->deleteLater();
      });
      poll->start(20);
    });
    return [answered] { return *answered; };
  };
  const auto typeName = [](QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);  // typed, as a user types a whole path
  };
  const auto answered = answer([&](QFileDialog& dialog) {
    EXPECT_TRUE(
        dialog.selectedFiles().value(0).endsWith("waves-c1-0.05-c2-0.30-fixed-frame-29.csv"))
        << dialog.selectedFiles().value(0).toStdString();
    typeName(dialog, folder.filePath("report"));
  });
  press("lessonData");
  ASSERT_TRUE(answered());
  QFile file(folder.filePath("report.csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly))
      << button("lessonData").window()->findChild<QLabel*>("lessonLinkShown")->text().toStdString();
  const QList<QByteArray> lines = file.readAll().split('\n');
  EXPECT_EQ(lines.value(0), "lesson,\"frame=29\"");
  EXPECT_TRUE(lines.value(3).startsWith("event,\"frame 0: a pulse starts at the right end"))
      << lines.value(3).toStdString();
  EXPECT_EQ(lines.value(5),
            "frame,particle,position,displacement,velocity,stretch,kinetic energy,"
            "left spring's energy");
  EXPECT_EQ(lines.size(), 6 + 30 * 61 + 1) << "frames 0..29, and the last newline";
  EXPECT_EQ(button("lessonData").window()->findChild<QLabel*>("lessonLinkShown")->text(),
            "saved: report.csv");

  QString opened;
  const auto again = answer([&](QFileDialog& dialog) {
    opened = QFileInfo(dialog.selectedFiles().value(0)).absolutePath();
    typeName(dialog, folder.filePath("x.csvv"));
  });
  press("lessonData");
  ASSERT_TRUE(again());
  EXPECT_EQ(opened, QFileInfo(folder.path()).absoluteFilePath()) << "the folder saved to last";
  EXPECT_TRUE(QFileInfo::exists(folder.filePath("x.csv")));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("x.csvv")));
}

// PICTURE: twice the window's resolution, a caption line below; each bar in
// the picture where it stands on the screen at that frame.
TEST_F(LessonToolsTest, ThePictureIsTheScreenAtTwiceTheResolution) {
  pressStart();
  tick(110);
  press("lessonPause");
  const QImage picture =
      simulationForm().picture("frame 109").convertToFormat(QImage::Format_RGB32);
  const ui::Scene& scene = canvas().scene();
  ASSERT_EQ(picture.width(), 2 * scene.width());
  EXPECT_EQ(picture.height(), 2 * (scene.height() + 24));
  const int row = 2 * (canvas().shapeRect(0, 0).top() + 100);
  for (int i = 0; i < 60; ++i) {
    const QRect bar = canvas().shapeRect(0, i);
    EXPECT_EQ(picture.pixelColor(2 * bar.left(), row), canvas().shapeColor(0, i)) << "bar " << i;
  }
  // The caption line has text in it.
  int dark = 0;
  for (int y = 2 * scene.height(); y < picture.height(); ++y) {
    for (int x = 0; x < 400; ++x) dark += picture.pixelColor(x, y).lightness() < 100 ? 1 : 0;
  }
  EXPECT_GT(dark, 50);

  // In the projector view, which enlarges the drawing to fill the window,
  // still twice the window's resolution: the class's view enlarged too.
  press("lessonProjector");
  QCoreApplication::processEvents();
  QWidget& w = simulation();
  ASSERT_GT(canvas().zoom(), 1.0) << "the window is larger than the content";
  const QImage enlarged = simulationForm().picture("frame 109");
  EXPECT_NEAR(enlarged.width(), 2 * w.width(), 1);
  EXPECT_GE(enlarged.height(), 2 * w.height());
}

// A screen reader speaks a name that holds the caption on the screen, so that
// a voice-control user who says what they see is understood; and the key a
// tool's tip names does what the tool does (a tip naming the wrong key would
// teach the class a key that does nothing).
TEST_F(LessonToolsTest, ToolsHaveNamesAndTheKeysTheirTipsName) {
  pressStart();
  tick(40);
  press("lessonPause");  // stepping: the frame buttons act
  ui::LessonTools& tools = program->openSimulationWindow()->tools();
  const struct {
    const char* name;
    std::function<int()> state;  // what the tool changes
  } cases[] = {
      {"lessonPause", [&] { return simulationForm().timer().on() ? 1 : 0; }},
      {"lessonFrameBack", [&] { return tools.shownRow(); }},
      {"lessonFrameForward", [&] { return tools.shownRow(); }},
      {"lessonSpeed", [&] { return tools.speedDivisor(); }},
      {"lessonGraph", [&] { return tools.graphShown() ? 1 : 0; }},
      {"lessonProjector", [&] { return tools.projectorView() ? 1 : 0; }},
      {"lessonEnergy", [&] { return tools.energyShown() ? 1 : 0; }},
      {"lessonPredict", [&] { return tools.predict().on() ? 1 : 0; }},
  };
  for (const auto& c : cases) {
    const auto& tool = child<QPushButton>(simulation(), c.name);
    const QString spoken = tool.accessibleName().isEmpty() ? tool.text() : tool.accessibleName();
    EXPECT_TRUE(spoken.contains(tool.text(), Qt::CaseInsensitive))
        << c.name << ": " << spoken.toStdString();
    // The first key in the tip's parentheses, as a user reads it.
    const QString tip = tool.toolTip();
    const qsizetype open = tip.lastIndexOf(QLatin1Char('('));
    ASSERT_GE(open, 0) << c.name << " names no key";
    const char key = tip.at(open + 1).toLatin1();
    const int before = c.state();
    QTest::keyClick(&simulation(), key);
    const int byKey = c.state();
    EXPECT_NE(byKey, before) << c.name << ": its key " << key << " does nothing of it";
    press(c.name);
    EXPECT_NE(c.state(), byKey) << c.name << " itself does nothing of it";
  }
  // Paused: CONTINUE.
  const QPushButton& pause = button("lessonPause");
  EXPECT_TRUE(pause.accessibleName().isEmpty() && pause.text() == "CONTINUE")
      << "named by its caption, which it shows";
}

// Predicting on the desktop: the entries stand where the theory's box stood,
// take what is typed (a tool's letter is the entry's) and Enter; after the
// split the measured read-out compares; ENERGY VIEW's read-out gives the
// shares.
TEST_F(LessonToolsTest, PredictFirstAndTheEnergyOnTheDesktop) {
  press("lessonPredict");
  auto& a1 = child<QLineEdit>(simulation(), "lessonGuessA1");
  auto& b1 = child<QLineEdit>(simulation(), "lessonGuessB1");
  EXPECT_FALSE(child<QWidget>(simulation(), "Text1").isVisible());
  ASSERT_TRUE(a1.isVisible() && b1.isVisible());
  EXPECT_TRUE(
      a1.accessibleName().contains(child<QLabel>(simulation(), "lessonGuessA1Label").text()))
      << a1.accessibleName().toStdString();
  EXPECT_TRUE(a1.geometry().intersects(child<QWidget>(simulation(), "Text1").geometry()))
      << "where the theory's box stands";
  a1.setFocus();
  QTest::keyClicks(&a1, "g");
  EXPECT_FALSE(tools().graphShown()) << "G typed in an entry is the entry's";
  a1.clear();
  QTest::keyClicks(&a1, "-0.3");
  QTest::keyClick(&a1, Qt::Key_Return);
  EXPECT_EQ(a1.text().toStdString(), "-0.30");
  b1.setFocus();
  QTest::keyClicks(&b1, "0.7");
  QTest::keyClick(&b1, Qt::Key_Return);
  EXPECT_EQ(tools().predict().transmission(), 70);
  pressStart();
  tick(260);
  EXPECT_EQ(text("lessonMeasured"),
            "yours: A1/A0 = -0.30, B1/A0 = 0.70\nmeasured: A1/A0 = -0.42, B1/A0 = 0.58\n"
            "theory: A1/A0 = -0.42, B1/A0 = 0.58"
            "\nstretch, largest bump over the incoming one's: reflected 0.52, transmitted 1.27; continuum 0.42, 1.42");
  EXPECT_TRUE(child<QWidget>(simulation(), "lessonMeasured").isVisible());
  press("lessonEnergy");
  EXPECT_TRUE(child<QWidget>(simulation(), "lessonEnergyShown").isVisible());
  EXPECT_EQ(text("lessonEnergyShown")
                .rfind("energy after the split: 0.74 went on into the left "
                       "medium, 0.26 stayed in the right (continuum: 0.82 "
                       "and 0.18)\nframe ",
                       0),
            0U)
      << text("lessonEnergyShown");
}

// At the top right, right-aligned; on narrower windows still clear of every
// designed control and inside the window.
TEST_F(LessonToolsTest, ToolsStandClearOfTheDesignedControls) {
  const char* const designed[] = {"elefthero1", "stathero1", "cmeso1",   "Label1",  "cmesso2",
                                  "Label2",     "platos",    "Text1",    "Label3",  "Label4",
                                  "diafor",     "Command4",  "Command5", "Command6"};
  const char* const tools[] = {
      "lessonPause",     "lessonFrameBack",  "lessonFrameForward", "lessonSpeed", "lessonGraph",
      "lessonProjector", "lessonFullScreen", "lessonLink",         "lessonData",  "lessonPicture"};
  for (const int width : {1366, 1024, 760}) {
    simulation().resize(width, 500);
    QCoreApplication::processEvents();
    int right = 0;
    for (const char* t : tools) {
      const QRect place = child<QWidget>(simulation(), t).geometry();
      EXPECT_LT(place.bottom(), expectedRow(0.92 / 6.0)) << t << " on the bars at " << width;
      right = std::max(right, place.right());
      EXPECT_LE(place.right(), width) << t << " at " << width;
      for (const char* d : designed) {
        EXPECT_FALSE(place.intersects(child<QWidget>(simulation(), d).geometry()))
            << t << " over " << d << " at " << width;
      }
      // On a wide window the stepping buttons stand in the top row, the
      // rest in a second row below them.
      if (width == 1366) {
        EXPECT_LT(place.top(),
                  std::string(t).rfind("lessonFrame", 0) == 0 || std::string(t) == "lessonPause"
                      ? 40
                      : 80)
            << t;
      }
    }
    EXPECT_GT(right, width - 20) << "right-aligned at " << width;
  }
}

}  // namespace
}  // namespace waves::testing

namespace waves::testing {
namespace {

// A click with the mouse on each bar's drawn column puts a probe on it, at
// every display scale the tests run at and scaled down to fit a small
// window; its mark stands above the bar, in the probe's colour.
TEST_F(LessonToolsTest, EveryBarTakesAProbeWhereItIsDrawn) {
  for (const QSize client : {simulation().size(), QSize(683, 354)}) {
    simulation().resize(client);
    QCoreApplication::processEvents();
    const double zoom = canvas().zoom();
    for (int bar = 0; bar <= 58; ++bar) {
      const QRect r = canvas().shapeRect(window().bars(), bar);
      const QPoint at(static_cast<int>(std::lround((r.left() + 0.5) * zoom)),
                      static_cast<int>(std::lround(r.center().y() * zoom)));
      QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at);
      ASSERT_FALSE(tools().probes().empty());
      ASSERT_EQ(tools().probes().back(), bar) << "zoom " << zoom;
    }
  }
  const QRect mark = canvas().shapeRect(kMarks, 1);
  const QRect bar = canvas().shapeRect(window().bars(), 58);
  EXPECT_LT(mark.bottom(), bar.top());
  EXPECT_LE(std::abs(mark.center().x() - bar.center().x()), 1);
  EXPECT_TRUE(canvas().scene().shapeVisible(kMarks, 0));
  // The read-out and the probe's scroll bar stand in the window, shown.
  auto& shown = child<QLabel>(simulation(), "lessonProbes");
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(shown.text().toStdString(), "particle 57: 0.00\nparticle 58: 0.00");
  auto& place = child<QScrollBar>(simulation(), "lessonProbePlace");
  EXPECT_TRUE(place.isVisible());
  // Where a user sees them: in the window, of their size, over no other control.
  for (QWidget* probe : {static_cast<QWidget*>(&shown), static_cast<QWidget*>(&place)}) {
    EXPECT_GE(probe->width(), 40);
    EXPECT_GE(probe->height(), 10);
    EXPECT_TRUE(simulation().rect().contains(probe->geometry()));
    for (QWidget* other : simulation().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == probe || other == &canvas() || !other->isVisible()) continue;
      EXPECT_FALSE(other->geometry().intersects(probe->geometry()))
          << probe->objectName().toStdString() << " over " << other->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace waves::testing

namespace waves::testing {
namespace {

// Started with probes: their marks, their scroll bar and their read-out.
TEST_F(LessonToolsTest, ALessonsProbesAreShownAtOnce) {
  program = std::make_unique<ui::Program>(ui::QtPlatform(), [] {});
  program->start("end=free&frame=150&probes=17,30&graph=on");
  ASSERT_NE(program->openSimulationWindow(), nullptr);
  QCoreApplication::processEvents();
  auto& shown = child<QLabel>(simulation(), "lessonProbes");
  EXPECT_TRUE(shown.isVisible());
  EXPECT_TRUE(shown.text().startsWith("particle 17: 21.87 = 0.58 A0\nparticle 30: "))
      << shown.text().toStdString();
  EXPECT_TRUE(child<QScrollBar>(simulation(), "lessonProbePlace").isVisible());
  EXPECT_TRUE(canvas().scene().shapeVisible(kMarks, 0) && canvas().scene().shapeVisible(kMarks, 1));

  // The time graph: each probe's curve is chain-trace's positions for its
  // particle minus the rest place, frame by frame, on the band's scale.
  Chain traced;
  RunTrace(std::get<TraceOptions>(ParseTraceArguments({"--lesson", "end=free&frame=150"})), traced);
  const double edge = ui::RunScale{}.of(traced, 5, 1).displacement;
  const ui::PlotView* plot = canvas().scene().plot();
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(plot->curves.size(), 2U);
  for (int i = 0; i < 2; ++i) {
    const int particle = i == 0 ? 17 : 30;
    const auto& points = plot->curves[static_cast<std::size_t>(i)].points;
    ASSERT_EQ(points.size(), 151U);
    for (int f = 0; f <= 150; ++f) {
      const double d = traced.positionHistory(f, particle) - (particle + 1) * traced.spacing;
      ASSERT_EQ(points[static_cast<std::size_t>(f)].y, static_cast<float>(d / edge)) << f;
    }
  }
  EXPECT_EQ(plot->cursor, std::optional<float>(150.0F));

  // Where it stands, as the window shows it, with the other graph and
  // without, in the window and scaled down: in the drawing, over no control
  // and no bar, apart from the other graph.
  for (const QSize client : {simulation().size(), QSize(683, 354)}) {
    simulation().resize(client);
    for (int graph = 0; graph < 2; ++graph) {
      press("lessonGraph");
      QCoreApplication::processEvents();
      const ui::Scene& scene = canvas().scene();
      ASSERT_NE(scene.plot(), nullptr);
      const ui::PixelRect p = scene.plot()->place;
      const double zoom = canvas().zoom();
      const QRect shown(static_cast<int>(p.left * zoom), static_cast<int>(p.top * zoom),
                        static_cast<int>(p.width * zoom), static_cast<int>(p.height * zoom));
      EXPECT_TRUE(canvas().rect().contains(shown));
      for (QWidget* other : simulation().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &canvas() || !other->isVisible()) continue;
        EXPECT_FALSE(other->geometry().intersects(shown)) << other->objectName().toStdString();
      }
      for (int bar = 0; bar <= kLastParticle; ++bar) {
        EXPECT_FALSE(ui::Intersects(p, scene.shapeRect(window().bars(), bar))) << bar;
      }
      EXPECT_FALSE(ui::Intersects(p, scene.graphBand()));
    }
  }
}

}  // namespace
}  // namespace waves::testing

namespace waves::testing {
namespace {

// HAND with the mouse on the desktop: pressed beside the last bar and
// dragged, particle 59 follows the pointer frame by frame and no probe is
// placed; a drag that leaves the drawing lets go.
TEST_F(LessonToolsTest, TheMouseDragsTheHand) {
  press("lessonSource");
  press("lessonSource");
  ASSERT_EQ(button("lessonSource").text().toStdString(), "SOURCE: HAND");
  pressStart();
  const double zoom = canvas().zoom();
  const QRect r = canvas().shapeRect(window().bars(), kHeldParticle);
  const QPoint at(static_cast<int>(std::lround((r.center().x() + 10) * zoom)),
                  static_cast<int>(std::lround(r.center().y() * zoom)));
  const double rest = chain().positionHistory(0, kHeldParticle);
  auto& hand = child<QScrollBar>(simulation(), "lessonHand");
  EXPECT_TRUE(hand.isVisible());
  QTest::mousePress(&canvas(), Qt::LeftButton, {}, at);
  for (int i = 1; i <= 10; ++i) {
    QTest::mouseMove(&canvas(), at + QPoint(static_cast<int>(std::lround(3 * i * zoom)), 0));
    tick();
  }
  EXPECT_GT(hand.value(), 0);
  EXPECT_GT(chain().positionHistory(chain().clock, kHeldParticle), rest + 1.0);
  EXPECT_TRUE(tools().probes().empty()) << "a drag places no probe";
  const int held = hand.value();
  QTest::mouseMove(&canvas(), QPoint(canvas().width() + 40, at.y()));
  QTest::mouseMove(&canvas(), at);
  EXPECT_EQ(hand.value(), held) << "let go when it left the drawing";
  QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, at);
  // The keys move it too, a step each.
  hand.setFocus();
  QTest::keyClick(&hand, Qt::Key_Left);
  EXPECT_EQ(hand.value(), held - 1);
}

}  // namespace
}  // namespace waves::testing
