#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "trace_options.h"
#include "trace_run.h"

namespace waves {
namespace {

TEST(ChainTraceOptions, DefaultsAndValidValues) {
  const auto defaults = std::get<TraceOptions>(ParseTraceArguments({}));
  EXPECT_EQ(defaults.c1, 5);
  EXPECT_EQ(defaults.c2, 30);
  EXPECT_EQ(defaults.amplitude, 5);
  EXPECT_TRUE(defaults.fixedEnd);
  EXPECT_EQ(defaults.frames, 3500);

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
      {"--lesson", "page.html#c1=0.07&c2=0.10&end=free&amplitude=-3&frame=110&graph=on",
       "--c2", "12"}));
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
      {{"--end", "loose"}, "--end takes fixed or free"},
      {{"--speed", "3"}, "unknown option '--speed'"},
      {{"5"}, "unknown option '5'"},
      {{"--c2"}, "--c2 needs a value"},
      {{"--end"}, "--end needs a value: fixed or free"},
      {{"--lesson"}, "--lesson needs a value"},
      {{"--lesson", "c1=3"}, "--lesson: c1 takes a number from 0.01 to 2.00, not \"3\""},
  };
  for (const auto& c : cases) {
    const auto request = ParseTraceArguments(c.args);
    const auto* error = std::get_if<TraceError>(&request);
    ASSERT_NE(error, nullptr) << c.mentions;
    EXPECT_NE(error->message.find(c.mentions), std::string::npos) << error->message;
    EXPECT_EQ(error->message.find('\n'), std::string::npos);
  }
}

TEST(ChainTrace, WritesEveryFrameWithDigitsThatReadBackExactly) {
  TraceOptions options;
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

  ASSERT_EQ(lines.size(), 1U + 3U * 61U);
  EXPECT_EQ(lines[0], "frame,particle,position,velocity\n");
  EXPECT_EQ(lines[1], "0,0,13.571428619578581,0\n");
  EXPECT_EQ(lines[61], "0,60,0,0\n");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int frame = -1, particle = -1;
    double position = 0, velocity = 0;
    ASSERT_EQ(
        std::sscanf(lines[i].c_str(), "%d,%d,%lf,%lf", &frame, &particle, &position, &velocity), 4);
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
    if (std::sscanf(line, "%d,%d,%lf,%lf", &frame, &particle, &position, &velocity) != 4) continue;
    if (particle != kHeldParticle) continue;
    ++held;
    EXPECT_EQ(velocity, 0.0) << line;
    EXPECT_EQ(position, place) << line;
  }
  std::fclose(out);
  EXPECT_EQ(held, kLastFrame + 1);
}

}  // namespace
}  // namespace waves
