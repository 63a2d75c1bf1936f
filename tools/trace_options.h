#pragma once

#include <string>
#include <variant>
#include <vector>

namespace waves {

struct TraceOptions {
  int c1 = 5;
  int c2 = 30;
  int amplitude = 5;
  bool fixedEnd = true;
  int frames = 3500;
  bool measure = false;  // print the measured ratios and speeds instead of frames
  bool energy = false;   // print each frame's energy books instead of the frames
  bool openEnd = false;  // with fixedEnd false: a left end that lets waves go
  // A wave in place of the pulse: particle 59 driven at this frequency, in
  // hundredths of a hertz (0: the pulse), its amplitude A0 of --amplitude.
  int frequency = 0;
  int damping = 0;  // friction on every moving particle, thousandths per frame
  int width = 5;    // the springs the initial pulse stretches, 1..20
};

struct TraceHelp {};
struct TraceError {
  std::string message;  // one line, without the newline
};

using TraceRequest = std::variant<TraceOptions, TraceHelp, TraceError>;

// Reads the arguments after the program name.
TraceRequest ParseTraceArguments(const std::vector<std::string>& args);

extern const char* const kTraceUsage;

}  // namespace waves
