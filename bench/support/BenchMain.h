#pragma once

namespace sa::bench {

/// Runs the benchmarks the command line selects, printing to the console as the library's own
/// main does, and returns the exit code: 1 when a case could not run (`SkipWithError`: its
/// content did not load, say), so a broken benchmark cannot pass for a measured one.
int RunBenchmarks(int argc, char** argv);

}  // namespace sa::bench

/// The main of a benchmark program.
#define SA_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return sa::bench::RunBenchmarks(argc, argv); }
