// chain-trace: the wave chain's frames as CSV, for a spreadsheet or for
// checking the engine from outside.
#include <cstdio>
#include <string>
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
  const auto& options = std::get<waves::TraceOptions>(request);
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
