#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "trace_options.h"
#include "trace_run.h"

namespace waves {
namespace {

TEST(ChainTraceOptions, DefaultsAndValidValues) {
  // std::get throws if the parse gave an error or help instead, so a refused argument list fails
  // the test here.
  const auto defaults = std::get<TraceOptions>(ParseTraceArguments({}));
  EXPECT_EQ(defaults.c1, 5);
  EXPECT_EQ(defaults.c2, 30);
  EXPECT_EQ(defaults.amplitude, 5);
  EXPECT_TRUE(defaults.fixedEnd);
  EXPECT_EQ(defaults.frames, 3500);

  // 200, 1 and -20 are the outermost values allowed, and 0 frames is allowed too; the next test's
  // table has the first values beyond them, such as 201, 0 and -21.
  const auto set = std::get<TraceOptions>(ParseTraceArguments(
      {"--c1", "200", "--c2", "1", "--amplitude", "-20", "--end", "free", "--frames", "0"}));
  EXPECT_EQ(set.c1, 200);
  EXPECT_EQ(set.c2, 1);
  EXPECT_EQ(set.amplitude, -20);
  EXPECT_FALSE(set.fixedEnd);
  EXPECT_EQ(set.frames, 0);
  EXPECT_FALSE(set.measure);
  EXPECT_TRUE(std::get<TraceOptions>(ParseTraceArguments({"--c1", "3", "--measure"})).measure);
  EXPECT_TRUE(std::holds_alternative<TraceHelp>(ParseTraceArguments({"--c1", "3", "--help"})));

  // The program's lesson string gives the settings, its frame the frames;
  // options after it change it further.
  const auto lesson = std::get<TraceOptions>(ParseTraceArguments(
      {"--lesson", "page.html#c1=0.07&c2=0.10&end=free&amplitude=-3&frame=110&graph=on", "--c2",
       "12"}));
  // The string says 0.07 and the options count hundredths, so 7. Its c2=0.10 alone would give 10,
  // but the later --c2 12 replaces it.
  EXPECT_EQ(lesson.c1, 7);
  EXPECT_EQ(lesson.c2, 12);
  EXPECT_EQ(lesson.amplitude, -3);
  EXPECT_FALSE(lesson.fixedEnd);
  EXPECT_EQ(lesson.frames, 110);
}

TEST(ChainTraceOptions, BadInputNamesTheOptionAndWhatItTakes) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--c1", "0"}, "--c1 takes a whole number from 1 to 200"},
      {{"--c2", "201"}, "--c2 takes a whole number from 1 to 200"},
      {{"--amplitude", "21"}, "--amplitude takes a whole number from -20 to 20"},
      {{"--amplitude", "-21"}, "from -20 to 20"},
      {{"--frames", "3501"}, "--frames takes a whole number from 0 to 3500"},
      {{"--frames", "-1"}, "--frames"},
      {{"--c1", "five"}, "'five'"},
      {{"--c1", "5x"}, "'5x'"},
      {{"--c1", "5.0"}, "--c1"},
      {{"--c1", ""}, "--c1"},
      {{"--c1", "99999999999999999999"}, "--c1"},
      {{"--end", "loose"}, "--end takes fixed, free or open"},
      {{"--speed", "3"}, "unknown option '--speed'"},
      {{"5"}, "unknown option '5'"},
      {{"--c2"}, "--c2 needs a value"},
      {{"--end"}, "--end needs a value: fixed, free or open"},
      {{"--frequency", "0"}, "--frequency takes a whole number from 1 to 3000"},
      {{"--damping", "1001"}, "--damping takes a whole number from 0 to 1000"},
      {{"--lesson"}, "--lesson needs a value"},
      {{"--lesson", "c1=3"}, "--lesson: c1 takes a number from 0.01 to 2.00, not \"3\""},
      {{"--hand"}, "--hand needs a value"},
      {{"--hand", ""}, "--hand needs a value"},
      {{"--hand", "h.csv", "--frequency", "150"}, "two sources"},
      {{"--lesson", "source=hand"}, "not in a lesson: give it with --hand FILE"},
  };
  for (const auto& c : cases) {
    const auto request = ParseTraceArguments(c.args);
    const auto* error = std::get_if<TraceError>(&request);
    ASSERT_NE(error, nullptr) << c.mentions;
    EXPECT_NE(error->message.find(c.mentions), std::string::npos) << error->message;
    EXPECT_EQ(error->message.find('\n'), std::string::npos);
  }
}

// A hand's path from the program's DATA (particle 59's rows) or from a frame
// and a displacement column; anything else is refused with its line.
TEST(ChainTraceOptions, AHandsPathIsReadStrictly) {
  const std::string data =
      "lesson,\"c1=0.05&source=hand\"\nevent,\"frame 3: a, b\"\n\n"
      "frame,particle,position,displacement,velocity\n"
      "0,58,1,0,0\n0,59,475,0,0\n0,60,0,,0\n1,59,476.5,1.5,0\n2,59,474,-1e-3,0\n";
  // DATA's positions, exactly; a two-column file's displacements.
  const auto path = std::get<HandPath>(HandPathFromCsv(data));
  EXPECT_EQ(path.values, (std::vector<double>{475.0, 476.5, 474.0}));
  EXPECT_TRUE(path.places);
  const auto two = std::get<HandPath>(
      HandPathFromCsv("frame,displacement\r\n0,0\r\n1,0.25\r\n2,7\r\n\r\n"));
  EXPECT_EQ(two.values, (std::vector<double>{0.0, 0.25, 7.0}));
  EXPECT_FALSE(two.places);

  std::string long_ = "frame,displacement\n";
  for (int f = 0; f <= 3501; ++f) long_ += std::to_string(f) + ",1\n";
  const struct {
    std::string csv;
    const char* mentions;
  } refused[] = {
      {"", "no header line"},
      {"time,displacement\n0,1\n", "no header line"},
      {"frame,position\n0,1\n", "line 1: the header names no frame or no displacement"},
      {"frame,displacement\n", "no frames"},
      {"frame,displacement\n0,1\n2,1\n", "line 3: frame 1 was due here"},
      {"frame,displacement\n1,1\n", "line 2: frame 0 was due here"},
      {"frame,displacement\n0,1\n0,1\n", "line 3: frame 1 was due here"},
      {"frame,displacement\n0,one\n", "line 2: the displacement is no number"},
      {"frame,displacement\n0,inf\n", "the displacement is no number"},
      {"frame,displacement\n0,nan\n", "the displacement is no number"},
      {"frame,displacement\n0,1 \n", "the displacement is no number"},
      {"frame,displacement\n0\n", "the displacement is no number"},
      {"frame,particle,displacement\nx,59,1\n", "frame 0 was due here"},
      {"frame,particle,displacement\n0,,1\n", "no particle number"},
      {long_, "line 3503: past frame 3500"},
  };
  for (const auto& c : refused) {
    const auto read = HandPathFromCsv(c.csv);
    const auto* error = std::get_if<TraceError>(&read);
    ASSERT_NE(error, nullptr) << c.mentions;
    EXPECT_NE(error->message.find(c.mentions), std::string::npos) << error->message;
    EXPECT_EQ(error->message.find('\n'), std::string::npos);
  }
}

TEST(ChainTrace, WritesEveryFrameWithDigitsThatReadBackExactly) {
  TraceOptions options;
  // This is the last frame's number, not a count: frames 0, 1 and 2 are written.
  options.frames = 2;
  Chain chain;
  RunTrace(options, chain);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  WriteTraceCsv(options, chain, out);
  std::rewind(out);
  char line[256];
  std::vector<std::string> lines;
  while (std::fgets(line, sizeof line, out) != nullptr) lines.emplace_back(line);
  std::fclose(out);

  // One header and 3 * 61 rows make 184 lines. Particle p of frame f is at 1 + 61 * f + p, so
  // lines[61] is particle 60 of frame 0.
  ASSERT_EQ(lines.size(), 1U + 3U * 61U);
  EXPECT_EQ(lines[0], "frame,particle,position,velocity\n");
  EXPECT_EQ(lines[1], "0,0,13.571428619578581,0\n");
  EXPECT_EQ(lines[61], "0,60,0,0\n");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int frame = -1, particle = -1;
    double position = 0, velocity = 0;
    ASSERT_EQ(
        std::sscanf(lines[i].c_str(), "%d,%d,%lf,%lf", &frame, &particle, &position, &velocity), 4);
    // Exact equality on purpose: a writer that printed too few digits would read back as a
    // neighbouring double.
    EXPECT_EQ(position, chain.positionHistory(frame, particle)) << lines[i];
    if (particle != kHeldParticle) {
      EXPECT_EQ(velocity, chain.velocityHistory(frame, particle)) << lines[i];
    }
  }
}

// The held particle stands still, and the data says so: its velocity is 0 in
// every frame, also late in a run, where the engine's slot for it has drifted.
TEST(ChainTrace, TheHeldParticleHasNoVelocity) {
  TraceOptions options;
  Chain chain;
  RunTrace(options, chain);
  // Without a drifted slot the zeros checked below would prove nothing, as copying the table would
  // give them too.
  ASSERT_NE(chain.velocityHistory(kLastFrame, kHeldParticle), 0.0) << "the slot has drifted";
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  WriteTraceCsv(options, chain, out);
  std::rewind(out);
  char line[256];
  int held = 0;
  const double place = chain.positionHistory(0, kHeldParticle);
  while (std::fgets(line, sizeof line, out) != nullptr) {
    int frame = -1, particle = -1;
    double position = 0, velocity = 1;
    // The header line converts no fields and is passed over here.
    if (std::sscanf(line, "%d,%d,%lf,%lf", &frame, &particle, &position, &velocity) != 4) continue;
    if (particle != kHeldParticle) continue;
    ++held;
    EXPECT_EQ(velocity, 0.0) << line;
    EXPECT_EQ(position, place) << line;
  }
  std::fclose(out);
  // Makes sure the loop met the held particle once per frame; with no matching rows its checks
  // would pass unseen.
  EXPECT_EQ(held, kLastFrame + 1);
}

// Returns what the writer printed, one entry per line with its newline kept. If no temporary file
// can be opened the result is empty, which the callers' size checks catch.
std::vector<std::string> Lines(const std::function<void(std::FILE*)>& write) {
  std::FILE* out = std::tmpfile();
  std::vector<std::string> lines;
  if (out == nullptr) return lines;
  write(out);
  std::rewind(out);
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) lines.emplace_back(line);
  std::fclose(out);
  return lines;
}

// --energy: each frame's books, as recomputed here from the frames' CSV (the
// positions and velocities chain-trace writes) with nothing but the chain's
// coefficients: m = 1/c, unit springs, the wall's spring with a fixed end.
TEST(ChainTrace, EnergyAgreesWithItsOwnFrames) {
  for (const char* lesson : {"frame=400", "c1=0.40&c2=0.10&end=free&amplitude=-20&frame=300"}) {
    const auto options =
        std::get<TraceOptions>(ParseTraceArguments({"--lesson", lesson, "--energy"}));
    ASSERT_TRUE(options.energy);
    Chain chain;
    RunTrace(options, chain);
    const auto frames = Lines([&](std::FILE* out) { WriteTraceCsv(options, chain, out); });
    const auto energy = Lines([&](std::FILE* out) { WriteEnergyCsv(options, chain, out); });
    ASSERT_EQ(energy.size(), static_cast<std::size_t>(options.frames) + 2) << lesson;
    EXPECT_EQ(energy[0], "frame,kinetic1,spring1,kinetic2,spring2,total\n");
    ASSERT_EQ(frames.size(), 1 + static_cast<std::size_t>(options.frames + 1) * kParticleCount);
    // The division is done in float and only then widened: 5 / 100.0F differs from the double 0.05
    // by about 1.5 parts in 10^8, far more than the 1e-12 allowed below.
    const double c1 = static_cast<float>(options.c1) / 100.0F;
    const double c2 = static_cast<float>(options.c2) / 100.0F;
    double x[kParticleCount], v[kParticleCount];
    for (int f = 0; f <= options.frames; ++f) {
      for (int p = 0; p < kParticleCount; ++p) {
        int frame = -1, particle = -1;
        ASSERT_EQ(std::sscanf(frames[1 + f * kParticleCount + p].c_str(), "%d,%d,%lf,%lf", &frame,
                              &particle, &x[p], &v[p]),
                  4);
        // Checks both numbers at once: frame 3, particle 5 gives 305.
        ASSERT_EQ(frame * 100 + particle, f * 100 + p);
      }
      const double length = SpacingFormula(static_cast<float>(c1), static_cast<float>(c2));
      // Same order as the CSV columns: kinetic1, spring1, kinetic2, spring2. The wall's spring
      // starts off spring1, and with a free end it adds nothing.
      double books[4] = {0, options.fixedEnd ? 0.5 * (x[0] - length) * (x[0] - length) : 0.0, 0, 0};
      for (int k = 0; k <= 58; ++k) {
        // With m = 1/c, half m v squared becomes v * v / (2c). Particles 0 to 17 count in medium
        // 1; the loop stops at 58, so particle 59's velocity enters no sum.
        books[k <= 17 ? 0 : 2] += v[k] * v[k] / (2.0 * (k <= 17 ? c1 : c2));
        const double s = x[k + 1] - x[k] - length;
        // A spring goes to the medium of its right-hand particle: 16-17 to spring1, 17-18 to
        // spring2. The last one counted is 58-59.
        books[k + 1 <= 17 ? 1 : 3] += s * s / 2.0;
      }
      int frame = -1;
      double read[5];
      ASSERT_EQ(std::sscanf(energy[1 + f].c_str(), "%d,%lf,%lf,%lf,%lf,%lf", &frame, &read[0],
                            &read[1], &read[2], &read[3], &read[4]),
                6);
      ASSERT_EQ(frame, f);
      const double total = books[0] + books[1] + books[2] + books[3];
      // The tolerance scales with the total, so a book that is almost empty is not held to its own
      // tiny size.
      for (int i = 0; i < 4; ++i)
        ASSERT_NEAR(read[i], books[i], 1e-12 * total) << lesson << " frame " << f << " book " << i;
      ASSERT_NEAR(read[4], total, 1e-12 * total) << lesson << f;
    }
  }
}

// --measure on a run cut short before the split is final says what the
// window says then: nothing measured yet.
TEST(ChainTrace, MeasureOnARunCutShortSaysNotYet) {
  // The measured stretch, frames 115-215, begins after frame 110, so the first run has nothing to
  // measure and prints one line fewer.
  const struct {
    const char* lesson;
    const char* measured;
    std::size_t lines;  // a measured run says its stretch too
  } cases[] = {
      {"frame=110", "measured: once the pulse has passed the junction (frame 110)\n", 4},
      {"frame=400", "measured A1/A0 -0.420 B1/A0 0.580 (frames 115-215)\n", 5},
  };
  for (const auto& c : cases) {
    const auto options = std::get<TraceOptions>(ParseTraceArguments({"--lesson", c.lesson}));
    Chain chain;
    RunTrace(options, chain);
    const auto lines = Lines([&](std::FILE* out) { WriteMeasurement(chain, options.frames, out); });
    ASSERT_EQ(lines.size(), c.lines) << c.lesson;
    EXPECT_EQ(lines[1], c.measured);
  }
}

}  // namespace
}  // namespace waves
