#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace sa::log {
namespace {

// NOTE: the debug log is process-wide like stderr itself; it is the one piece of mutable
// state outside the Engine, so that every module can log without an engine at hand.
struct Sink {
  std::FILE* file = nullptr;
  bool echo = true;
  std::vector<Capture*> captures;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void Write(Level level, std::string_view line) {
  Sink& sink = TheSink();
  if (sink.echo) {
    std::FILE* out = level == Level::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
  }
  if (sink.file) {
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
