// A classroom's worth of random clicking: thousands of random user actions on
// the real windows, with the invariants a user relies on checked after each.
// WAVES_RANDOM_SEED and WAVES_RANDOM_ACTIONS choose another run.
#include <cmath>
#include <random>
#include <sstream>

#include "readouts.h"
#include "window_fixture.h"

namespace waves::testing {
namespace {

// Each action drives the real widgets and, in step, updates a small model of what should now be on
// screen; checkInvariants then compares the two. A new action must therefore change both sides, or
// the next check fails. The numerical expectations are mostly read back from the chain, so the
// test proves that the windows agree with the simulation's own tables, not that the physics is
// right.
class RandomUse : public WindowTest {
 public:
  // Runs at the start and again from restartProgram, so the model must go back to its defaults
  // here. The generator and the log are left alone: a restart continues the same random sequence
  // and the same history.
  void SetUp() override {
    WindowTest::SetUp();
    model = Model{};
  }

  // What the user should see, kept by the test from what it did.
  struct Model {
    bool introOpen = true;
    bool simulationOpen = false;
    // True while Text1 may hold typed characters; the comparison with the generated text is
    // skipped until something rewrites the box.
    bool boxEdited = false;
    bool barsKnown = false;
    // Horizontal positions in the chain's units, not pixels, so resizing the window needs no
    // change here; expectedColumn converts them at check time.
    double bars[61] = {};
  };
  Model model;
  std::mt19937 random;
  // Grows over the whole run and is printed only on failure, as the list of steps that led there.
  std::ostringstream log;

  // Both ends are inclusive, and low must not exceed high. Each call consumes the shared sequence,
  // so adding, removing or reordering a call changes every later action for a given seed. The
  // standard leaves the distribution's algorithm open, so another library may turn the same seed
  // into other actions.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // The old program is destroyed before SetUp runs again, and the quit count returns to 0 because
  // each END expects to find exactly one request.
  void restartProgram() {
    program.reset();
    quitRequests = 0;
    SetUp();
    log << " [restart]";
  }

  // A tick shows row clock and computes the next; one that found the table
  // full laid the pulse out afresh and left the clock at 0.
  void afterTick() {
    // With the clock at 5 after a tick, row 4 is on screen. At 0 there is no previous row to read,
    // so row 0 is used.
    if (chain().clock == 0) {
      placeBarsAtRow(0);
    } else {
      placeBarsAtRow(chain().clock - 1);
    }
  }

  void placeBarsAtRest() {
    // Bar 0 rests one spacing from the origin, bar 1 two spacings, and so on. This comes from the
    // spacing alone, without reading the position table.
    for (int i = 0; i < 61; ++i) model.bars[i] = (i + 1) * chain().spacing;
    model.barsKnown = true;
  }
  void placeBarsAtRow(int row) {
    for (int i = 0; i < 61; ++i) model.bars[i] = chain().positionHistory(row, i);
    model.barsKnown = true;
  }

  void next() {
    // Only a freshly loaded window writes the text box.
    if (!model.simulationOpen) model.boxEdited = false;
    pressNext();
    model.simulationOpen = true;
    placeBarsAtRest();
    // The real timer ticks too, whenever events are processed while it runs.
    simulationForm().setTickObserver([this] { afterTick(); });
  }

  // A scroll bar changed by the user; the handler runs only if the value changed.
  void afterScroll(const char* name, int before) {
    // The value before must be taken ahead of the user action. Comparing it with the present value
    // covers a step at the limit or a click that moved nothing, where the model has to stay as it
    // was.
    const int now = child<QScrollBar>(simulation(), name).value();
    if (now == before) return;
    model.boxEdited = false;
    // All three bars refresh the text, but only this one lays the pulse out again. The std::string
    // makes this a comparison of characters, not of pointers.
    if (std::string(name) == "platos") placeBarsAtRow(0);
  }

  void simulationAction() {
    QWidget& w = simulation();
    static const char* const kBars[] = {"cmeso1", "cmesso2", "platos"};
    // Kinds with several case labels are drawn more often: ticks get 3 of 18 draws, setting a
    // scroll bar 2, a lesson tool 2.
    switch (pick(0, 17)) {
      case 0:
        click(w, "diafor");
        placeBarsAtRow(0);
        log << " START";
        break;
      case 1:
        click(w, "Command4");
        log << " STOP";
        break;
      case 2: {
        click(w, "Command5");
        placeBarsAtRow(0);
        // Read after the click: typed text is taken to survive only if the amplitude bar now
        // stands at 0; otherwise the generated text is expected again.
        model.boxEdited = model.boxEdited && child<QScrollBar>(w, "platos").value() == 0;
        log << " NO-DISPLACEMENT";
        break;
      }
      case 3:
        click(w, pick(0, 1) ? "stathero1" : "elefthero1");
        log << " option";
        break;
      case 4:
      case 5: {
        const char* name = kBars[pick(0, 2)];
        QScrollBar& bar = child<QScrollBar>(w, name);
        const int before = bar.value();
        const int choice = pick(0, 3);
        // Each limit is chosen a quarter of the time and a free value otherwise, so the extremes
        // come up far more often than a uniform draw would give.
        const int value = choice == 0   ? bar.minimum()
                          : choice == 1 ? bar.maximum()
                                        : pick(bar.minimum(), bar.maximum());
        bar.setValue(value);
        afterScroll(name, before);
        log << " " << name << "=" << value;
        break;
      }
      case 6: {
        const char* name = kBars[pick(0, 2)];
        QScrollBar& bar = child<QScrollBar>(w, name);
        const int before = bar.value();
        static const QAbstractSlider::SliderAction kSteps[] = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        bar.triggerAction(kSteps[pick(0, 5)]);
        afterScroll(name, before);
        log << " " << name << "-step";
        break;
      }
      case 7: {
        // A click on one end of a scroll bar: its arrow.
        const char* name = kBars[pick(0, 2)];
        QScrollBar& bar = child<QScrollBar>(w, name);
        const int before = bar.value();
        const bool horizontal = bar.orientation() == Qt::Horizontal;
        const bool atEnd = pick(0, 1) == 1;
        const QPoint at = horizontal ? QPoint(atEnd ? bar.width() - 3 : 3, bar.height() / 2)
                                     : QPoint(bar.width() / 2, atEnd ? bar.height() - 3 : 3);
        // The point lies 3 pixels from the chosen end. What the style does there is not assumed;
        // afterScroll looks at the resulting value.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
        afterScroll(name, before);
        log << " " << name << "-arrow";
        break;
      }
      case 8: {
        // Keys on a focused control.
        static const char* const kKeyed[] = {"cmeso1",     "cmesso2", "platos",   "stathero1",
                                             "elefthero1", "diafor",  "Command4", "Command5"};
        static const Qt::Key kKeys[] = {
            Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down,  Qt::Key_PageUp,
            Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End, Qt::Key_Space, Qt::Key_Tab};
        const char* name = kKeyed[pick(0, 7)];
        QWidget& target = child<QWidget>(w, name);
        const Qt::Key key = kKeys[pick(0, 9)];
        int before[3];
        // All three bars are recorded, whichever control gets the key, so that any change is
        // noticed.
        for (int i = 0; i < 3; ++i) before[i] = child<QScrollBar>(w, kBars[i]).value();
        // Space presses a focused button, so on these two it acts like a click and returns the
        // bars to row 0 even if no scroll value changed.
        const bool startWasClicked = std::string(name) == "diafor" && key == Qt::Key_Space;
        const bool noDisplacement = std::string(name) == "Command5" && key == Qt::Key_Space;
        target.setFocus();
        QTest::keyClick(&target, key);
        for (int i = 0; i < 3; ++i) afterScroll(kBars[i], before[i]);
        if (startWasClicked || noDisplacement) placeBarsAtRow(0);
        log << " key" << int(key) << "@" << name;
        break;
      }
      case 9:
        // The entry fields are used only when shown, and then half the time; otherwise control
        // falls to the typing into Text1 below. An entry leaves the model untouched, so the bars
        // and the ratio text must not move because of it.
        if (child<QLineEdit>(w, "lessonGuessA1").isVisible() && pick(0, 1) == 0) {
          // A student's entry, a number or not, then Enter.
          static const char* const kTyped[] = {"-0.4", "0,7", "x", "12", "-", "9.99", ""};
          auto& entry = child<QLineEdit>(w, pick(0, 1) ? "lessonGuessA1" : "lessonGuessB1");
          entry.setFocus();
          entry.clear();
          const char* typed = kTyped[pick(0, 6)];
          QTest::keyClicks(&entry, typed);
          QTest::keyClick(&entry, Qt::Key_Return);
          log << " entry'" << typed << "'";
          break;
        }
        QTest::keyClicks(&child<QLineEdit>(w, "Text1"), "x1");
        model.boxEdited = true;
        log << " type";
        break;
      case 10:
      case 11:
      case 12: {
        // One draw in ten makes a long run of 100 to 3600 ticks; the others stay between 1 and 30,
        // which keeps most actions quick.
        const int ticks = pick(0, 9) == 0 ? pick(100, 3600) : pick(1, 30);
        for (int t = 0; t < ticks; ++t) {
          tick();
          afterTick();
        }
        QCoreApplication::processEvents();
        log << " ticks" << ticks;
        break;
      }
      case 13:
        w.resize(pick(120, 1000), pick(120, 900));
        QCoreApplication::processEvents();
        log << " resize";
        break;
      case 14:
        w.close();
        // The bars and the box flag may go stale now: checkInvariants stops before using them
        // while the window is closed, and next() sets both afresh.
        model.simulationOpen = false;
        log << " close-simulation";
        break;
      case 16:
      case 17: {
        // A lesson tool, by its button or by its key.
        static const char* const kTools[] = {
            "lessonPause", "lessonFrameBack", "lessonFrameForward", "lessonSpeed",
            "lessonGraph", "lessonProbe",     "lessonEnergy",       "lessonPredict"};
        static const Qt::Key kToolKeys[] = {Qt::Key_K,    Qt::Key_Comma,   Qt::Key_Period,
                                            Qt::Key_Less, Qt::Key_Greater, Qt::Key_G,
                                            Qt::Key_E,    Qt::Key_T};
        const ui::LessonTools& tools = program->openSimulationWindow()->tools();
        const int shownBefore = tools.shownRow();
        const int clockBefore = chain().clock;
        const int how = pick(0, 2);
        if (how == 0) {
          const char* tool = kTools[pick(0, 7)];
          click(w, tool);
          log << " " << tool;
        } else if (how == 1) {
          // A click anywhere on the drawing: on a bar, a probe.
          const QPoint at(pick(0, std::max(canvas().width() - 1, 0)),
                          pick(0, std::max(canvas().height() - 1, 0)));
          // The upper bounds above are held at 0 or more, since a drawing squeezed to no size
          // would otherwise give pick an empty range.
          QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at);
          log << " drawing@" << at.x() << "," << at.y();
        } else {
          const Qt::Key key = kToolKeys[pick(0, 7)];
          w.activateWindow();
          QApplication::setActiveWindow(&w);
          QWidget* focused = QApplication::focusWidget();
          // A line edit would take the key as text, which the model would not know about, so the
          // window itself receives it instead.
          if (focused == nullptr || qobject_cast<QLineEdit*>(focused) != nullptr) focused = &w;
          QTest::keyClick(focused, key);
          log << " tool-key" << int(key);
        }
        // The tools can show a row other than the one before the clock, so shownRow is used rather
        // than afterTick. If neither value moved, the bars are kept: right after Next they stand
        // at rest, which need not equal row 0.
        if (tools.shownRow() != shownBefore || chain().clock != clockBefore) {
          placeBarsAtRow(tools.shownRow());
        }
        // The time graph, if any, inside the drawing, with nothing but numbers to draw.
        if (const ui::PlotView* plot = canvas().scene().plot()) {
          const ui::PixelRect in = ui::Intersected(plot->place, canvas().scene().bounds());
          // The intersection equals the plot's own rectangle only when no part of it sticks out of
          // the drawing.
          EXPECT_EQ(in, plot->place) << log.str();
          for (const ui::GraphCurve& curve : plot->curves) {
            for (const ui::GraphPoint& p : curve.points) {
              ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << log.str();
            }
          }
        }
        break;
      }
      case 15:
        click(w, "Command6");
        log << " END";
        EXPECT_EQ(quitRequests, 1);
        EXPECT_FALSE(intro().isVisible());
        EXPECT_FALSE(w.isVisible());
        // Comes after the checks because it destroys the window that w refers to.
        restartProgram();
        break;
    }
  }

  void action() {
    if (!model.introOpen && !model.simulationOpen) {
      restartProgram();  // the last window closed: the program has ended
      return;
    }
    // With both windows open, 2 draws in 10 go to the introduction. With only the introduction
    // open, every action does, and 10 of its 12 outcomes press Next, so the run soon returns to
    // the simulation.
    const int kind = pick(0, 9);
    if (model.introOpen && (kind < 2 || !model.simulationOpen)) {
      switch (pick(0, 11)) {
        case 0:
          click(intro(), "Command3");
          log << " END(intro)";
          EXPECT_EQ(quitRequests, 1);
          restartProgram();
          return;
        case 1:
          intro().close();
          model.introOpen = false;
          log << " close-intro";
          return;
        default:
          next();
          log << " NEXT";
          return;
      }
    }
    if (model.simulationOpen) simulationAction();
  }

  // A failed ASSERT leaves only this function; the test loop learns of it through HasFailure.
  void checkInvariants() {
    EXPECT_EQ(intro().isVisible(), model.introOpen);
    EXPECT_EQ(program->openSimulationWindow() != nullptr, model.simulationOpen);
    const Chain& c = chain();
    ASSERT_GE(c.clock, 0);
    ASSERT_LE(c.clock, kLastFrame);
    EXPECT_EQ(c.stateVector[121], 0.0);
    EXPECT_EQ(c.nextState[121], 0.0);
    // Includes the row computed ahead of the clock: at clock 0, rows 0 and 1 are checked. The cap
    // keeps the last frame from reading past the table.
    const int lastRow = std::min(kLastFrame, c.clock + 1);
    for (int f = 0; f <= lastRow; ++f) {
      for (int p = 0; p < 61; ++p) {
        ASSERT_TRUE(std::isfinite(c.positionHistory(f, p)) &&
                    std::isfinite(c.velocityHistory(f, p)))
            << "row " << f << " particle " << p;
      }
      ASSERT_EQ(c.positionHistory(f, 60), 0.0);
      ASSERT_EQ(c.velocityHistory(f, 60), 0.0);
    }
    if (!model.simulationOpen) return;

    QWidget& w = simulation();
    const int medium1 = child<QScrollBar>(w, "cmeso1").value();
    const int medium2 = child<QScrollBar>(w, "cmesso2").value();
    const int amplitude = child<QScrollBar>(w, "platos").value();
    const float c1 = CoefficientFromScroll(medium1);
    const float c2 = CoefficientFromScroll(medium2);
    const std::string label1 = text("Label1");
    // Either spacing before the equals sign is accepted; the number must match the scroll bar's
    // present value.
    EXPECT_TRUE(label1 == ui::CoefficientText(ui::Texts(), "c1= ", c1) ||
                label1 == ui::CoefficientText(ui::Texts(), "c1 = ", c1))
        << label1;
    const std::string label2 = text("Label2");
    EXPECT_TRUE(label2 == ui::CoefficientText(ui::Texts(), "c2= ", c2) ||
                label2 == ui::CoefficientText(ui::Texts(), "c2 = ", c2))
        << label2;
    const float firstPulse = ui::FirstPulseAmplitude(amplitude, 0.3F);
    EXPECT_EQ(text("Label3"), ui::AmplitudeText(ui::Texts(), firstPulse));
    EXPECT_EQ(text("Label4"), "TIMER INT = 1");
    if (!model.boxEdited) {
      EXPECT_EQ(text("Text1"),
                ui::RatiosText(ui::Texts(), ui::ReflectionRatio(c1, c2), firstPulse));
    }
    EXPECT_EQ(c.fixedEnd, child<QRadioButton>(w, "stathero1").isChecked());
    // Exactly one of the two options is checked at any time.
    EXPECT_NE(child<QRadioButton>(w, "stathero1").isChecked(),
              child<QRadioButton>(w, "elefthero1").isChecked());
    if (const ui::GraphView* graph = canvas().scene().graph()) {
      for (const auto& curve : graph->curves) {
        for (const auto& p : curve.points) {
          ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "graph point";
        }
      }
      for (const auto& t : graph->texts) {
        // A plain search for letters, so a graph text with a word such as "information" would fail
        // too.
        EXPECT_EQ(t.text.find("nan"), std::string::npos) << t.text;
        EXPECT_EQ(t.text.find("inf"), std::string::npos) << t.text;
      }
    }
    // No read-out shows a number that is none.
    for (const char* readout : {"lessonMeasured", "lessonEnergyShown"}) {
      const std::string shown = text(readout);
      EXPECT_EQ(shown.find("nan"), std::string::npos) << readout << ": " << shown;
      EXPECT_EQ(shown.find("inf"), std::string::npos) << readout << ": " << shown;
    }
    if (model.barsKnown) {
      // Stops before particle 60, whose table position stays 0 while the rest layout gives it 61
      // spacings.
      for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(canvas().shapeRect(0, i).left(),
                  expectedColumn(static_cast<float>(model.bars[i])))
            << "bar " << i;
      }
    }
  }
};

TEST_F(RandomUse, NothingAUserDoesBreaksTheProgram) {
  const unsigned seed =
      qEnvironmentVariableIsSet("WAVES_RANDOM_SEED")
          ? static_cast<unsigned>(qEnvironmentVariableIntValue("WAVES_RANDOM_SEED"))
          : 20261212U;
  // A value that is not a number reads as 0, which here means no actions at all.
  const int actions = qEnvironmentVariableIsSet("WAVES_RANDOM_ACTIONS")
                          ? qEnvironmentVariableIntValue("WAVES_RANDOM_ACTIONS")
                          : 3000;
  random.seed(seed);
  for (int i = 0; i < actions; ++i) {
    action();
    checkInvariants();
    // Stops at the first failure, since later actions would build on a model that no longer
    // matches. A failure at action 41 can be replayed with the same seed and 42 actions.
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed << ", action " << i << "; actions so far:" << log.str();
      return;
    }
  }
  std::printf("seed %u: %d actions\n", seed, actions);
}

}  // namespace
}  // namespace waves::testing
