#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sa::log {

enum class Level { Info, Warning, Error };

/// Writes one line to the debug log: stderr (when echo is on), the log file (when opened) and
/// every active `Capture`. Lines are the text exactly as given, without a prefix.
void Write(Level level, std::string_view line);
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warning(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

/// Opens (appending) the log file; lines go to it until `CloseFile`. Returns false when the file
/// cannot be opened, in which case logging to stderr goes on.
bool OpenFile(const std::string& path);
void CloseFile();
/// Turns the stderr copy on or off (tests turn it off to keep their output readable).
void SetEcho(bool echo);

/// Collects every line written while it lives, for tests that assert on exact log texts.
/// Captures nest; each sees every line.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  /// Every line written since construction, in order.
  const std::vector<std::string>& Lines() const { return lines; }
  /// True when some line equals `line` exactly.
  bool Contains(std::string_view line) const;
  /// How many lines equal `line` exactly.
  int Count(std::string_view line) const;
  void Clear() { lines.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<std::string> lines;
};

}  // namespace sa::log
