#pragma once
#include <sys/types.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace sa::test {

/// The game binary running as a child process, its standard output and error merged into one
/// pipe and read line by line as the game writes them.
class GameProcess {
 public:
  /// Starts `binary` with `arguments`; `IsRunning` tells whether the start worked.
  GameProcess(const std::string& binary, const std::vector<std::string>& arguments);
  /// Kills the child if it still runs and reaps it.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// True from a successful start until the child has been reaped.
  bool IsRunning() const { return child > 0; }
  /// The next whole line written, or nothing once the child has closed its output.
  std::optional<std::string> ReadLine();
  /// Reads lines up to and including the first that matches `pattern`; nothing when the output
  /// ends first.
  std::optional<std::string> ReadUntil(const std::regex& pattern);
  /// Reads everything the child writes until it closes its output.
  void ReadToEnd();
  /// Every line read so far, each ending in a newline.
  const std::string& Output() const { return output; }
  /// Sends `signal` to the child.
  void Kill(int signal);
  /// Waits for the child to end and returns its wait status (see `waitpid`); -1 when it was not
  /// running.
  int Wait();

 private:
  pid_t child = -1;
  int pipe = -1;
  std::string pending;
  std::string output;
};

}  // namespace sa::test
