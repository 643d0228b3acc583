/*
 * Runs the benchmarks through a console reporter that also remembers errors, which then decide the
 * exit code.
 */
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace sa::bench {
namespace {

class ErrorWatchingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Never reset, so one failed run marks the whole program.
      if (run.error_occurred) failed = true;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  bool failed = false;
};

}  // namespace

int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the library's own flags from argv; any left over ends the program
  // before a case runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorWatchingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failed) std::fprintf(stderr, "bench: a case could not run; see ERROR OCCURRED above\n");
  return reporter.failed ? 1 : 0;
}

}  // namespace sa::bench
