#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace waves {

// A hand's path, frame by frame from frame 0: particle 59's places (from the
// program's DATA, exactly as it ran), or its displacements from where it
// stands at rest.
struct HandPath {
  std::vector<double> values = {};
  bool places = false;
};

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
  // The student's hand in place of the pulse: a file of particle 59's path
  // (the program's DATA, or a frame and a displacement column), read by the
  // program's entry into `hand`. After its last frame the hand holds still.
  std::string handFile = {};
  HandPath hand = {};
  bool lessonHand = false;  // --lesson said source=hand
};

struct TraceHelp {};
struct TraceError {
  std::string message;  // one line, without the newline
};

using TraceRequest = std::variant<TraceOptions, TraceHelp, TraceError>;

// Reads the arguments after the program name.
TraceRequest ParseTraceArguments(const std::vector<std::string>& args);

// A hand's path from a CSV file's text: the rows after its header line
// (the first that starts with "frame,"), whose columns name "frame" and
// "displacement"; in the program's DATA also "particle" (then only particle
// 59's rows count) and "position", which is taken (the places exactly as the
// program ran them). The frames run 0, 1, 2 … each once, at most 3501.
std::variant<HandPath, TraceError> HandPathFromCsv(std::string_view csv);

extern const char* const kTraceUsage;

}  // namespace waves
