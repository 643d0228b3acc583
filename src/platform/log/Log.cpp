#include "platform/log/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace sa::log {
namespace {

// NOTE: the debug log is process-wide like stderr itself; it is the one piece of mutable
// state outside the Engine, so that every module can log without an engine at hand.
struct Sink {
  std::FILE* file = nullptr;
  bool echo = true;
  std::vector<Capture*> captures;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

// Taken when the process starts rather than at the first line, so the times read as "since start".
[[maybe_unused]] const Sink& startClock = TheSink();

}  // namespace

void Write(Level level, std::string_view line) {
  Sink& sink = TheSink();
  if (sink.echo && level != Level::Detail) {
    std::FILE* out = level == Level::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
  }
  if (sink.file) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sink.start).count();
    const char* tag = level == Level::Warning ? " warning:" : level == Level::Error ? " error:" : "";
    std::fprintf(sink.file, "%9.3f%s ", seconds, tag);
    std::fwrite(line.data(), 1, line.size(), sink.file);
    std::fputc('\n', sink.file);
    std::fflush(sink.file);
  }
  for (Capture* capture : sink.captures) capture->lines.emplace_back(line);
}

bool OpenFile(const std::string& path) {
  CloseFile();
  TheSink().file = std::fopen(path.c_str(), "a");
  return TheSink().file != nullptr;
}

bool OpenRunFile(const std::string& path, int keep) {
  CloseFile();
  // Oldest first, so each rename lands on a name just freed.
  const auto name = [&path](int age) { return age == 0 ? path : path + "." + std::to_string(age); };
  if (keep >= 1) std::remove(name(keep - 1).c_str());
  for (int age = keep - 2; age >= 0; --age) std::rename(name(age).c_str(), name(age + 1).c_str());
  TheSink().file = std::fopen(path.c_str(), "w");
  return TheSink().file != nullptr;
}

void CloseFile() {
  if (TheSink().file) std::fclose(TheSink().file);
  TheSink().file = nullptr;
}

void SetEcho(bool echo) { TheSink().echo = echo; }

Capture::Capture() { TheSink().captures.push_back(this); }
Capture::~Capture() { std::erase(TheSink().captures, this); }

bool Capture::Contains(std::string_view line) const { return Count(line) > 0; }

int Capture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace sa::log
