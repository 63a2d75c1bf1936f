#include "trace_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "lesson.h"
#include "placeholders.h"

namespace waves {

const char* const kTraceUsage =
    "usage: chain-trace [--c1 N] [--c2 N] [--amplitude N] [--end fixed|free|open]\n"
    "                   [--frequency N] [--damping N] [--width N] [--frames N]\n"
    "                   [--hand FILE] [--measure | --energy] [--lesson TEXT]\n"
    "Runs the wave chain from its initial pulse and writes frames 0..N as CSV\n"
    "(frame,particle,position,velocity).\n"
    "  --c1 N         coefficient of medium 1 as on its scroll bar, 1..200 (default 5)\n"
    "  --c2 N         coefficient of medium 2 as on its scroll bar, 1..200 (default 30)\n"
    "  --amplitude N  amplitude of the initial pulse, -20..20 (default 5)\n"
    "  --end E        condition at the left end, fixed, free or open (a free end\n"
    "                 with a damper as strong as the left medium's impedance,\n"
    "                 which lets waves go; default fixed)\n"
    "  --frequency N  a wave in place of the pulse: particle 59 driven from frame 0\n"
    "                 at N hundredths of a hertz (60 frames a second), 1..3000,\n"
    "                 its amplitude the pulse's step A0 (default 0: the pulse)\n"
    "  --damping N    friction on every moving particle, N thousandths of its\n"
    "                 velocity a frame, 0..1000 (default 0)\n"
    "  --width N      the springs the initial pulse stretches up to particle 59,\n"
    "                 1..20, with the same A0 (default 5, the design's)\n"
    "  --hand FILE    the student's hand in place of the pulse: particle 59 moved\n"
    "                 from a chain at rest as FILE gives its displacement per\n"
    "                 frame from frame 0, in a straight line within each frame;\n"
    "                 FILE is the program's DATA of a hand's run (its places of\n"
    "                 particle 59, exactly), or a CSV whose header is\n"
    "                 frame,displacement (from particle 59's place at rest); after\n"
    "                 its last frame the hand holds still\n"
    "  --frames N     frames to compute, 0..3500 (default 3500)\n"
    "  --measure      instead of the frames, the amplitude ratios and the speeds\n"
    "                 predicted by theory and measured from the frames, and where\n"
    "                 the energy went; a run cut short says what the window says\n"
    "                 at that frame; for a wave, each medium's wavelength measured\n"
    "                 beside the chain's theory and the continuum's, λ·f beside √c,\n"
    "                 the cutoff, the resonances and the energy's flows\n"
    "  --energy       instead of the frames, each frame's energy as CSV\n"
    "                 (frame,kinetic1,spring1,kinetic2,spring2,total): medium 1 is\n"
    "                 particles 0..17 and the springs to their left, the wall's\n"
    "                 included; medium 2 the rest, without the held particle 59\n"
    "  --lesson TEXT  the program's lesson string (or a page address with one):\n"
    "                 its c1, c2, end, amplitude, source, frequency, damping and\n"
    "                 width,\n"
    "                 and its frame as --frames;\n"
    "                 options after it change it further\n";

namespace {

struct IntOption {
  const char* name;
  // A pointer to member lets one piece of parsing code store its number in whichever field the row
  // names.
  int TraceOptions::*field;
  int low;
  int high;
};

constexpr IntOption kIntOptions[] = {
    {"--c1", &TraceOptions::c1, 1, 200},
    {"--c2", &TraceOptions::c2, 1, 200},
    {"--amplitude", &TraceOptions::amplitude, -20, 20},
    {"--frames", &TraceOptions::frames, 0, 3500},
    {"--frequency", &TraceOptions::frequency, 1, 3000},
    {"--damping", &TraceOptions::damping, 0, 1000},
    {"--width", &TraceOptions::width, 1, 20},
};

std::string Accepts(const IntOption& option) {
  return "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
}

// A lesson's settings, as the program would start with them.
std::optional<TraceError> TakeLesson(const std::string& text, TraceOptions& options) {
  const LessonRequest lesson = ParseLesson(text);
  if (const auto* error = std::get_if<LessonError>(&lesson)) {
    return TraceError{"chain-trace: --lesson: " + ui::FillFormat(error->format, error->args)};
  }
  const Lesson& l = std::get<Lesson>(lesson);
  options.c1 = l.c1;
  options.c2 = l.c2;
  options.amplitude = l.amplitude;
  options.fixedEnd = l.fixedEnd;
  options.openEnd = l.openEnd;
  options.damping = l.damping;
  options.frequency = l.wave() ? l.frequency : 0;
  options.width = l.width;
  options.lessonHand = l.hand();
  if (l.frame) options.frames = *l.frame;
  return std::nullopt;
}

}  // namespace

TraceRequest ParseTraceArguments(const std::vector<std::string>& args) {
  TraceOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") return TraceHelp{};
    if (name == "--measure" || name == "--energy") {
      (name == "--measure" ? options.measure : options.energy) = true;
      if (options.measure && options.energy) {
        return TraceError{"chain-trace: --measure and --energy cannot be asked together"};
      }
      continue;
    }

    if (name == "--hand") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        return TraceError{"chain-trace: --hand needs a value: a file of the hand's displacement"};
      }
      options.handFile = args[++i];
      continue;
    }

    if (name == "--lesson") {
      if (i + 1 >= args.size()) {
        return TraceError{"chain-trace: --lesson needs a value: a lesson string"};
      }
      if (auto error = TakeLesson(args[++i], options)) return *error;
      continue;
    }

    const IntOption* intOption = nullptr;
    for (const IntOption& candidate : kIntOptions) {
      if (name == candidate.name) intOption = &candidate;
    }
    const bool isEnd = name == "--end";
    if (intOption == nullptr && !isEnd) {
      return TraceError{"chain-trace: unknown option '" + name +
                        "' (options: --c1, --c2, --amplitude, --end, --frequency, --damping, --width, "
                        "--hand, --frames, --measure, --energy, --lesson, --help)"};
    }
    const std::string accepts = isEnd ? std::string("fixed, free or open") : Accepts(*intOption);
    if (i + 1 >= args.size())
      return TraceError{"chain-trace: " + name + " needs a value: " + accepts};
    const std::string& value = args[++i];

    if (isEnd) {
      if (value != "fixed" && value != "free" && value != "open") {
        return TraceError{"chain-trace: --end takes fixed, free or open, not '" + value + "'"};
      }
      options.fixedEnd = value == "fixed";
      options.openEnd = value == "open";
      continue;
    }
    int number = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (value.empty() || error != std::errc() || end != last || number < intOption->low ||
        number > intOption->high) {
      return TraceError{"chain-trace: " + name + " takes " + accepts + ", not '" + value + "'"};
    }
    options.*(intOption->field) = number;
  }
  if (options.lessonHand && options.handFile.empty()) {
    return TraceError{
        "chain-trace: --lesson: a hand's motion is not in a lesson: give it with --hand FILE"};
  }
  if (!options.handFile.empty() && options.frequency > 0) {
    return TraceError{"chain-trace: --hand and --frequency are two sources: ask for one"};
  }
  return options;
}

namespace {

std::vector<std::string_view> Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (;;) {
    const std::size_t comma = line.find(',');
    cells.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return cells;
    line.remove_prefix(comma + 1);
  }
}

// A number as the program's DATA writes it: digits, a sign, a point and an
// exponent, nothing else (no spaces, no hexadecimal, no inf or nan). Read by
// strtod, in the C locale a tool runs in: the page's library has no reader
// of doubles from characters.
std::optional<double> Decimal(std::string_view cell) {
  if (cell.empty() || cell.size() > 64) return std::nullopt;
  for (const char c : cell) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  const std::string text(cell);
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

}  // namespace

std::variant<HandPath, TraceError> HandPathFromCsv(std::string_view csv) {
  const auto fail = [](int line, const std::string& what) {
    return TraceError{"chain-trace: --hand: line " + std::to_string(line) + ": " + what};
  };
  HandPath hand;
  std::vector<double>& path = hand.values;
  int column[4] = {-1, -1, -1, -1};  // frame, displacement, particle, position
  bool header = false;
  int number = 0;
  while (!csv.empty()) {
    const std::size_t newline = csv.find('\n');
    std::string_view line = csv.substr(0, newline);
    csv.remove_prefix(newline == std::string_view::npos ? csv.size() : newline + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!header) {
      if (line.substr(0, 6) != "frame,") continue;
      const std::vector<std::string_view> names = Cells(line);
      for (std::size_t k = 0; k < names.size(); ++k) {
        for (int c = 0; c < 4; ++c) {
          const char* wanted[] = {"frame", "displacement", "particle", "position"};
          if (names[k] == wanted[c] && column[c] < 0) column[c] = static_cast<int>(k);
        }
      }
      if (column[0] < 0 || column[1] < 0) {
        return fail(number, "the header names no frame or no displacement column");
      }
      // The program's DATA: its positions are the places as they ran.
      hand.places = column[2] >= 0 && column[3] >= 0;
      if (hand.places) column[1] = column[3];
      header = true;
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string_view> cells = Cells(line);
    const auto cell = [&](int c) {
      const auto k = static_cast<std::size_t>(column[c]);
      return k < cells.size() ? cells[k] : std::string_view();
    };
    if (column[2] >= 0) {
      const std::optional<double> particle = Decimal(cell(2));
      if (!particle) return fail(number, "no particle number");
      if (*particle != 59.0) continue;
    }
    const std::optional<double> frame = Decimal(cell(0));
    if (!frame || *frame != static_cast<double>(path.size())) {
      return fail(number, "frame " + std::to_string(path.size()) + " was due here");
    }
    if (path.size() == static_cast<std::size_t>(3501)) return fail(number, "past frame 3500");
    const std::optional<double> displacement = Decimal(cell(1));
    if (!displacement) {
      return fail(number, hand.places ? "the position is no number" : "the displacement is no number");
    }
    path.push_back(*displacement);
  }
  if (!header) return TraceError{"chain-trace: --hand: no header line starting with frame,"};
  if (path.empty()) return TraceError{"chain-trace: --hand: no frames"};
  return hand;
}

}  // namespace waves
