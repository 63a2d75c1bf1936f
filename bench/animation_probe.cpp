// Measures the running program on a real display: start-up, the pace of the
// animation, the cost of its frames and its memory. Started by measure.sh
// under Xvfb; prints one "name value" line per figure.
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "process_memory.h"
#include "program.h"
#include "qt_form.h"

namespace {

// Runs the event loop for a while. (QTest::qWait sleeps in 10 ms slices,
// which would delay the animation's ticks.)
void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Adds user and system time over all the process's threads since it started, so only the
// difference of two readings gives the cost of a stretch of work.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The highest resident size so far, in kilobytes on Linux; it never falls, so a brief peak stays
// in the figure.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Sends a real press and release to the button with this object name, so its handlers run as for a
// user. The name is looked up within the given form alone: both windows have a "Command4".
void Click(waves::ui::Form& form, const char* name) {
  QTest::mouseClick(waves::ui::WidgetOf(form).findChild<QAbstractButton*>(name), Qt::LeftButton);
}

// The click comes first, since the simulation window is asked for only once the introduction's
// button has been handled. A window not exposed in time is reported on stderr and the measurement
// goes on, so stdout holds figures only.
waves::ui::QtForm& EnterSimulation(waves::ui::Program& program) {
  Click(program.introWindow()->form(), "Command4");
  auto& form = dynamic_cast<waves::ui::QtForm&>(program.openSimulationWindow()->form());
  if (!QTest::qWaitForWindowExposed(&form.widget())) std::fprintf(stderr, "window not exposed\n");
  return form;
}

int Startup(waves::ui::Program& program) {
  auto& intro = waves::ui::WidgetOf(program.introWindow()->form());
  if (!QTest::qWaitForWindowExposed(&intro)) std::fprintf(stderr, "window not exposed\n");
  // Wall-clock time, so that it can be set against a start time taken outside this process; it is
  // read in milliseconds, so the last six digits are zeros.
  std::printf("exposed_realtime_ns %lld\n", QDateTime::currentMSecsSinceEpoch() * 1000000LL);
  QTest::qWait(100);

  QElapsedTimer sinceClick;
  // Started before the click, so the time covers the button's handler and the opening of the
  // window as well as the first paint.
  sinceClick.start();
  Click(program.introWindow()->form(), "Command4");
  auto& form = dynamic_cast<waves::ui::QtForm&>(program.openSimulationWindow()->form());
  // Handling events here lets the paint happen. Without one the loop gives up after 5 s, and the
  // figure printed is then about 5000.
  while (form.canvas().paintCount() == 0 && sinceClick.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  std::printf("next_to_painted_ms %.2f\n", sinceClick.nsecsElapsed() / 1e6);
  return 0;
}

int Run(waves::ui::Program& program, double seconds, bool naive) {
  waves::ui::QtForm& form = EnterSimulation(program);
  form.canvas().setNaivePainting(naive);
  // Lets the window's opening paints pass before anything is counted.
  QTest::qWait(300);

  QElapsedTimer wall;
  std::vector<double> tickTimes;
  std::vector<long> paintsAtTick;
  std::vector<int> clockAtTick;
  // Room for 70 ticks a second, above the 60 expected: 20 s reserve 1400 for about 1200, so this
  // vector need not grow during the run.
  tickTimes.reserve(static_cast<std::size_t>(seconds * 70));
  form.setTickObserver([&] {
    tickTimes.push_back(wall.nsecsElapsed() / 1e6);
    paintsAtTick.push_back(form.canvas().paintCount());
    clockAtTick.push_back(program.chain().clock);
  });

  // These settings are made before the first CPU reading, so the cost of making them stays out of
  // the figure.
  if (qEnvironmentVariableIsSet("WAVES_PROBE_AMPLITUDE")) {
    form.setScrollValue(program.openSimulationWindow()->controls().amplitude,
                        qEnvironmentVariableIntValue("WAVES_PROBE_AMPLITUDE"));
  }
  if (qEnvironmentVariableIsSet("WAVES_PROBE_PROBES")) {
    // Probes on these particles ("17,30"): their read-out and time graph each frame.
    std::vector<int> particles;
    for (const QString& p :
         qEnvironmentVariable("WAVES_PROBE_PROBES").split(',', Qt::SkipEmptyParts)) {
      particles.push_back(p.toInt());
    }
    program.openSimulationWindow()->tools().setProbes(particles);
  }
  if (qEnvironmentVariableIsSet("WAVES_PROBE_ALOUD")) {
    // SPEAK and SOUND on: the events said, a tick of tone each display tick.
    // (WAVES_PROBE_ALOUD=speak or =sound: that one only.)
    const QString aloud = qEnvironmentVariable("WAVES_PROBE_ALOUD");
    program.openSimulationWindow()->tools().setSpeaking(aloud != "sound");
    program.openSimulationWindow()->tools().setSounding(aloud != "speak");
  }
  const double cpuBefore = CpuSeconds();
  wall.start();
  Click(form, "diafor");
  RunEventLoop(static_cast<int>(seconds * 1000));
  Click(form, "Command4");
  const double elapsed = wall.nsecsElapsed() / 1e9;
  const double cpu = CpuSeconds() - cpuBefore;

  const std::size_t ticks = tickTimes.size();
  std::size_t steady = 0, unpainted = 0, clockSkips = 0;
  double longest = 0.0;
  // Starts at 1 because each interval needs the tick before it; with no tick or one, all counts
  // stay 0.
  for (std::size_t i = 1; i < ticks; ++i) {
    const double interval = tickTimes[i] - tickTimes[i - 1];
    longest = std::max(longest, interval);
    // Steady means 14.67 to 18.67 ms, around the 16.67 ms of 60 Hz.
    if (std::fabs(interval - 1000.0 / 60.0) <= 2.0) ++steady;
    if (paintsAtTick[i] == paintsAtTick[i - 1]) ++unpainted;
    // A clock back at 0 has begun the history again and is no skip. Otherwise 41 to 42 is in
    // order, while 41 to 43 or a repeated 41 counts once.
    const bool wrapped = clockAtTick[i] == 0;
    if (!wrapped && clockAtTick[i] != clockAtTick[i - 1] + 1) ++clockSkips;
  }
  if (qEnvironmentVariableIsSet("WAVES_PRINT_INTERVALS")) {
    for (std::size_t i = 1; i < ticks; ++i) std::printf("%.2f ", tickTimes[i] - tickTimes[i - 1]);
    std::printf("\n");
  }
  std::printf("mode %s\n", naive ? "naive-full-window" : "partial");
  std::printf("seconds %.2f\n", elapsed);
  std::printf("ticks %zu\n", ticks);
  std::printf("ticks_per_second %.2f\n", ticks / elapsed);
  std::printf("intervals_within_2ms_percent %.2f\n",
              ticks > 1 ? 100.0 * steady / (ticks - 1) : 0.0);
  std::printf("longest_interval_ms %.2f\n", longest);
  std::printf("frames_not_painted_before_next_tick %zu\n", unpainted);
  std::printf("clock_steps_other_than_one %zu\n", clockSkips);
  std::printf("program_cpu_seconds %.3f\n", cpu);
  return 0;
}

int Soak(waves::ui::Program& program, int histories) {
  waves::ui::QtForm& form = EnterSimulation(program);
  Click(form, "diafor");
  Click(form, "Command4");  // ticks are driven here, as fast as they go
  waves::ui::SimulationWindow& window = *program.openSimulationWindow();
  long afterFirstWrap = 0;
  double tickSeconds = 0.0;
  long ticksTimed = 0;
  QElapsedTimer timer;
  for (int h = 0; h < histories; ++h) {
    for (int t = 0; t < waves::kFrameCount; ++t) {
      // Restarted for each tick, so the mean covers onFrameTick alone and leaves out the events
      // handled after it.
      timer.start();
      window.onFrameTick();
      tickSeconds += timer.nsecsElapsed() / 1e9;
      ++ticksTimed;
      QCoreApplication::processEvents();
    }
    // The baseline waits for a whole history of 3501 ticks, because the history tables' pages
    // count as resident only once written; growth after it is then not their first filling.
    if (h == 0) afterFirstWrap = waves::ResidentKb();
    std::printf("resident_after_history_%d_kb %ld\n", h + 1, waves::ResidentKb());
  }
  std::printf("histories %d\n", histories);
  std::printf("tick_work_mean_ms %.4f\n", 1000.0 * tickSeconds / ticksTimed);
  std::printf("resident_after_first_wrap_kb %ld\n", afterFirstWrap);
  std::printf("resident_at_end_kb %ld\n", waves::ResidentKb());
  std::printf("peak_resident_kb %ld\n", PeakResidentKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  waves::ui::QtApplication app(argc, argv);
  waves::ui::Program program(waves::ui::QtPlatform(), [] {});
  program.start();
  const std::string mode = argc > 1 ? argv[1] : "";
  // A missing or unreadable amount becomes 0, which selects the defaults below: 20 seconds or 4
  // histories.
  const double amount = argc > 2 ? std::atof(argv[2]) : 0.0;
  if (mode == "--startup") return Startup(program);
  if (mode == "--run") return Run(program, amount > 0 ? amount : 20.0, false);
  if (mode == "--run-naive") return Run(program, amount > 0 ? amount : 20.0, true);
  if (mode == "--soak") return Soak(program, amount > 0 ? static_cast<int>(amount) : 4);
  std::fprintf(stderr,
               "usage: animation-probe --startup | --run SECONDS | --run-naive SECONDS | --soak "
               "HISTORIES\n");
  return 2;
}
