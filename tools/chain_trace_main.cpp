// chain-trace: the wave chain's frames as CSV, for a spreadsheet or for
// checking the engine from outside.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "trace_options.h"
#include "trace_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const waves::TraceRequest request = waves::ParseTraceArguments(args);

  if (std::holds_alternative<waves::TraceHelp>(request)) {
    std::fputs(waves::kTraceUsage, stdout);
    return 0;
  }
  if (const auto* error = std::get_if<waves::TraceError>(&request)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return 2;
  }
  auto options = std::get<waves::TraceOptions>(request);
  if (!options.handFile.empty()) {
    // Read as given: the name goes to no shell and into no other path.
    std::string text;
    if (std::FILE* file = std::fopen(options.handFile.c_str(), "rb")) {
      char block[65536];
      std::size_t got = 0;
      // A hand's DATA is under 20 MB; more is no such file.
      while ((got = std::fread(block, 1, sizeof block, file)) > 0 && text.size() < (64U << 20U)) {
        text.append(block, got);
      }
      const bool failed = std::ferror(file) != 0 || text.size() >= (64U << 20U);
      std::fclose(file);
      if (failed) {
        std::fprintf(stderr, "chain-trace: --hand: cannot read %s\n", options.handFile.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "chain-trace: --hand: cannot open %s\n", options.handFile.c_str());
      return 2;
    }
    auto path = waves::HandPathFromCsv(text);
    if (const auto* error = std::get_if<waves::TraceError>(&path)) {
      std::fprintf(stderr, "%s\n", error->message.c_str());
      return 2;
    }
    options.hand = std::move(std::get<waves::HandPath>(path));
  }
  waves::Chain chain;
  waves::RunTrace(options, chain);
  if (options.measure && options.frequency > 0) {
    waves::WriteWaveMeasurement(chain, options.frames, stdout);
  } else if (options.measure) {
    waves::WriteMeasurement(chain, options.frames, stdout);
  } else if (options.energy) {
    waves::WriteEnergyCsv(options, chain, stdout);
  } else {
    waves::WriteTraceCsv(options, chain, stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
