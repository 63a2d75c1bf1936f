// Run control, the animation tick and the read-outs, driven through the real
// controls; ticks are called directly.
#include <fstream>
#include <sstream>

#include "chain_setup.h"
#include "format_value.h"
#include "frame_advance.h"
#include "pulse.h"
#include "readout_steps.h"
#include "readouts.h"
#include "trace_run.h"
#include "window_fixture.h"

namespace waves::testing {
namespace {

class RunControlTest : public WindowTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    pressNext();
  }
  bool running() { return simulationForm().timer().on(); }
  int barColumn(int i) { return canvas().shapeRect(0, i).left(); }
  // Where the bars stand for a frame of the history.
  void expectBarsAtFrame(int frame) {
    for (int i = 0; i < 60; ++i) {
      ASSERT_EQ(barColumn(i), expectedColumn(static_cast<float>(chain().positionHistory(frame, i))))
          << "frame " << frame << " bar " << i;
    }
  }
};

// The read-outs after each change, in the order a user makes them. A0 is
// platos × 0.3 / 9 everywhere, and both coefficients reach the motion from
// either medium's scroll bar.
TEST_F(RunControlTest, ReadOutsFollowTheScrollBars) {
  EXPECT_EQ(text("Label1"), "c1= 0.05");
  EXPECT_EQ(text("Label2"), "c2= 0.30");
  EXPECT_EQ(text("Label3"), "AMPLITUDE OF FIRST PULSE=0.17");
  EXPECT_EQ(text("Label4"), "TIMER INT = 1");
  EXPECT_EQ(text("Text1"), "A1/A0 =-0.42 B1/A0 = 0.58A0 = 0.17A1 =-0.07 B1=0.10");

  for (const ReadoutStep& s : ReadoutSteps()) {
    setScroll(s.bar.c_str(), s.value);
    EXPECT_EQ(text(s.label.c_str()), s.labelText) << s.bar << " " << s.value;
    if (s.ratios != "-") {
      EXPECT_EQ(text("Text1"), s.ratios) << s.bar << " " << s.value;
    }
    EXPECT_EQ(chain().c1Eq,
              CoefficientFromScroll(child<QScrollBar>(simulation(), "cmeso1").value()));
  }
  EXPECT_EQ(chain().c2Eq, 2.0F) << "medium 2 reaches the equations";
  EXPECT_EQ(text("Label4"), "TIMER INT = 1");
}

TEST_F(RunControlTest, AmplitudeLaysThePulseOutAgainWithoutRestarting) {
  pressStart();
  tick(40);
  setScroll("platos", -20);
  EXPECT_EQ(chain().clock, 40);
  EXPECT_EQ(canvas().scene().lineCount(), 65U) << "cleared, then guides and marks";
  const double d = (-20 * chain().spacing) / 9.0;
  EXPECT_NEAR(chain().positionHistory(0, 59), 60 * chain().spacing + 5 * d, 1e-9);
  tick();
  EXPECT_EQ(chain().clock, 41) << "the run goes on";
}

TEST_F(RunControlTest, StartStopAndRestart) {
  EXPECT_FALSE(running());
  click(simulation(), "Command4");  // STOP while stopped
  EXPECT_FALSE(running());
  EXPECT_EQ(canvas().scene().lineCount(), 61U);

  pressStart();
  EXPECT_TRUE(running());
  EXPECT_EQ(chain().clock, 0);
  EXPECT_EQ(canvas().scene().lineCount(), 65U) << "drawing cleared, then guides and marks";
  EXPECT_FALSE(canvas().scene().shapeVisible(0, 60));
  expectBarsAtFrame(0);

  tick();
  EXPECT_EQ(chain().clock, 1);
  expectBarsAtFrame(0);  // the first tick shows frame 0
  tick(29);
  EXPECT_EQ(chain().clock, 30);
  expectBarsAtFrame(29);

  pressStart();  // START again restarts from the initial pulse
  EXPECT_EQ(chain().clock, 0);
  expectBarsAtFrame(0);
  tick(10);

  click(simulation(), "Command4");
  EXPECT_FALSE(running());
  EXPECT_EQ(chain().clock, 10);
  expectBarsAtFrame(9);  // the last frame shown stays
  pressStart();          // no resume: a fresh start
  EXPECT_EQ(chain().clock, 0);
  EXPECT_TRUE(running());
}

TEST_F(RunControlTest, NoInitialDisplacement) {
  // At 5 and running: the scroll bar and read-outs go to 0, the chain is laid
  // out again at rest, and the run goes on.
  pressStart();
  tick(20);
  click(simulation(), "Command5");
  EXPECT_EQ(child<QScrollBar>(simulation(), "platos").value(), 0);
  EXPECT_EQ(text("Label3"), "AMPLITUDE OF FIRST PULSE=0.00");
  EXPECT_EQ(chain().clock, 0);
  EXPECT_TRUE(running());
  EXPECT_EQ(canvas().scene().lineCount(), 65U + 65U)
      << "the change handler's layout, then the reset's";
  for (int k = 0; k < 60; ++k)
    EXPECT_NEAR(chain().positionHistory(0, k), (k + 1) * chain().spacing, 1e-9);

  // At 0 and stopped: no change handler; cleared and reset once; still stopped.
  click(simulation(), "Command4");
  click(simulation(), "Command5");
  EXPECT_FALSE(running());
  EXPECT_EQ(canvas().scene().lineCount(), 65U);
  EXPECT_EQ(chain().clock, 0);
}

TEST_F(RunControlTest, EndConditionChangesOnlyTheFramesStillToCome) {
  pressStart();
  tick(50);
  QTest::mouseClick(&child<QRadioButton>(simulation(), "elefthero1"), Qt::LeftButton);
  EXPECT_FALSE(chain().fixedEnd);
  tick(300);

  // The same run on the engine alone, the end freed after 50 frames.
  auto reference = std::make_unique<Chain>();
  RunTrace(TraceOptions{5, 30, 5, true, 350}, *reference, [](int f, Chain& c) {
    if (f == 50) c.fixedEnd = false;
  });
  for (int f = 0; f <= 350; ++f) {
    for (int p = 0; p < 61; ++p) {
      ASSERT_EQ(chain().positionHistory(f, p), reference->positionHistory(f, p)) << f << " " << p;
    }
  }
  // Selecting it again changes nothing; FIXED END brings the wall back.
  QTest::mouseClick(&child<QRadioButton>(simulation(), "elefthero1"), Qt::LeftButton);
  EXPECT_FALSE(chain().fixedEnd);
  QTest::mouseClick(&child<QRadioButton>(simulation(), "stathero1"), Qt::LeftButton);
  EXPECT_TRUE(chain().fixedEnd);
}

TEST_F(RunControlTest, MediumTwoDuringARunChangesTheNextFrame) {
  pressStart();
  tick(100);
  setScroll("cmesso2", 120);
  EXPECT_EQ(chain().c2Eq, 1.2F);
  EXPECT_EQ(chain().c1Eq, 0.05F);
  EXPECT_EQ(chain().clock, 100);
  tick();
  EXPECT_EQ(chain().clock, 101);
}

TEST_F(RunControlTest, TheHistoryStartsAgainAfterItsLastFrame) {
  pressStart();
  const double frameZero = chain().positionHistory(0, 58);
  tick(kLastFrame);
  EXPECT_EQ(chain().clock, kLastFrame);
  expectBarsAtFrame(kLastFrame - 1);
  tick();  // shows frame 3500, then the table is full
  EXPECT_EQ(chain().clock, 0);
  EXPECT_EQ(chain().positionHistory(0, 58), frameZero);
  expectBarsAtFrame(0);
  EXPECT_TRUE(running());
  tick();
  EXPECT_EQ(chain().clock, 1);
}

TEST_F(RunControlTest, EveryScrollValueKeepsTheChainFinite) {
  const struct {
    int c1, c2, amplitude;
  } cases[] = {{200, 1, 20}, {1, 200, -20}, {200, 200, 20},
               {1, 1, -20},  {200, 1, -20}, {1, 200, 20}};
  for (const auto& c : cases) {
    setScroll("cmeso1", c.c1);
    setScroll("cmesso2", c.c2);
    setScroll("platos", c.amplitude);
    pressNext();  // the spacing follows the coefficients only on entering
    click(simulation(), "elefthero1");
    pressStart();
    tick(kLastFrame + 3);
    for (int f = 0; f <= kLastFrame; ++f) {
      for (int p = 0; p < 61; ++p) {
        ASSERT_TRUE(std::isfinite(chain().positionHistory(f, p))) << c.c1 << "/" << c.c2;
        ASSERT_TRUE(std::isfinite(chain().velocityHistory(f, p))) << c.c1 << "/" << c.c2;
      }
    }
    EXPECT_EQ(chain().clock, 2);
    click(simulation(), "stathero1");
  }
}

}  // namespace
}  // namespace waves::testing
