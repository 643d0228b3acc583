/*
 * Sets up signal handling before reading the arguments, then exits with the parser's code or runs
 * the app.
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ProcessSafety.h"

int main(int argc, char** argv) {
  sa::app::InstallSignalHandling();
  sa::app::ParseOutcome parsed = sa::app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return sa::app::Run(parsed.options, argv[0]);
}
