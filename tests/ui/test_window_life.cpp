// Long runs and window life: three histories end to end, windows opened,
// closed, resized and re-entered a hundred times.
#include <string>
#include <vector>

#include "process_memory.h"
#include "window_fixture.h"

namespace waves::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;  // the sanitizer keeps freed memory in quarantine
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

using WindowLife = WindowTest;

// Five whole histories, painted tick by tick: each repeats the first to the
// bit, and the memory in use stays near where the first wrap left it. (Not to
// the byte: measured at scale 2, the window's buffers and the allocator take
// one more megabyte once, in the second or third history, and nothing after;
// a leak of 150 bytes a frame would add 2.1 MB over the four.)
TEST_F(WindowLife, HistoriesRepeatTheFirstWithoutGrowing) {
  pressNext();
  pressStart();
  click(simulation(), "Command4");  // ticks driven here, as fast as they go
  std::vector<double> first;
  first.reserve(static_cast<std::size_t>(kFrameCount) * 61);
  long afterFirstWrap = 0;
  for (int history = 0; history < 5; ++history) {
    for (int t = 0; t < kFrameCount; ++t) {
      const int shown = chain().clock;
      for (int p = 0; p < 61; ++p) {
        const double x = chain().positionHistory(shown, p);
        if (history == 0) {
          first.push_back(x);
        } else {
          ASSERT_EQ(x, first[static_cast<std::size_t>(shown) * 61 + p])
              << history << " " << shown << " " << p;
        }
      }
      tick();
      if (t % 8 == 0) QCoreApplication::processEvents();
    }
    ASSERT_EQ(chain().clock, 0) << "each history ends with a wrap";
    if (history == 0) afterFirstWrap = ResidentKb();
  }
  if (kMemoryIsMeasurable) {
    EXPECT_LE(ResidentKb() - afterFirstWrap, 2048);
  }
}

TEST_F(WindowLife, CloseAndReopenAHundredTimes) {
  for (int i = 0; i < 100; ++i) {
    pressNext();
    if (i % 3 == 0) pressStart();
    if (i % 5 == 0) tick(7);
    setScroll("cmeso1", 1 + i);
    simulation().close();
    ASSERT_EQ(program->openSimulationWindow(), nullptr);
  }
  pressNext();
  EXPECT_EQ(child<QScrollBar>(simulation(), "cmeso1").value(), 5);
  EXPECT_NEAR(chain().spacing, 95.0 / 7.0, 1e-5);
  for (int i = 0; i <= 60; ++i) {
    EXPECT_EQ(canvas().shapeRect(0, i).left(),
              expectedColumn(static_cast<float>((i + 1) * chain().spacing)));
  }
}

TEST_F(WindowLife, NextAHundredTimesAndResizing) {
  for (int i = 0; i < 100; ++i) {
    pressNext();
    if (i % 10 == 0) {
      pressStart();
      tick(3);
    }
  }
  EXPECT_EQ(canvas().scene().lineCount(), 61U * 9 + 65U)
      << "guides since the last START, kept until cleared";

  QWidget& sim = simulation();
  const QSize sizes[] = {{300, 200}, {1, 1}, {2000, 1500}, {640, 480}};
  for (const QSize& size : sizes) {
    sim.resize(size);
    QCoreApplication::processEvents();
    const QImage image = canvas().grab().toImage();  // painting at any size is safe
    EXPECT_FALSE(image.isNull());
  }
  sim.showMaximized();
  QCoreApplication::processEvents();
  sim.showNormal();
  intro().showMaximized();
  intro().showNormal();
  QCoreApplication::processEvents();
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(canvas().shapeRect(0, i).left(),
              expectedColumn(static_cast<float>((i + 1) * chain().spacing)));
  }
  // Every guide on the screen where the mapping puts it.
  const QImage image = canvas().grab().toImage();
  for (int k = 1; k <= 61; ++k) {
    EXPECT_TRUE(
        ShowsGuide(image, expectedColumn(static_cast<float>(k * chain().spacing)), canvas().zoom()))
        << k;
  }
}

}  // namespace
}  // namespace waves::testing
