#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Silent Arc"};
  CLI11_PARSE(app, argc, argv);
  return 0;
}
