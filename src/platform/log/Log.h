#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sa::log {

enum class Level {
  Info,
  Warning,
  Error,
  Detail,  ///< for the log file only: never echoed to the terminal (a library's chatter, say)
};

/// Writes one line to the debug log: stderr or stdout (when echo is on, Detail never), the log file
/// (when opened) and every active `Capture`. The terminal and captures get the text exactly as
/// given; the file gets it after the seconds since the process started, so a reader can tell how
/// far apart two lines were.
void Write(Level level, std::string_view line);
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warning(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }
inline void Detail(std::string_view line) { Write(Level::Detail, line); }

/// Opens (appending) the log file; lines go to it until `CloseFile`. Returns false when the file
/// cannot be opened, in which case logging to stderr goes on.
bool OpenFile(const std::string& path);
/// Opens a fresh log file for this run at `path`, after moving the logs of earlier runs along:
/// `path` becomes `path.1`, `path.1` becomes `path.2`, and so on, so the last `keep` runs stay
/// (this one included) and the oldest goes. Returns false when the file cannot be opened.
bool OpenRunFile(const std::string& path, int keep);
void CloseFile();
/// Turns the terminal copy on or off (tests turn it off to keep their output readable).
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
