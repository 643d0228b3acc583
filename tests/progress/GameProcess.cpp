/*
 * Starts a program with its output and errors going into one pipe, and hands that output back line
 * by line. ReadLine does the reading for ReadUntil and ReadToEnd, and Wait reaps the child.
 */
#include "progress/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace sa::test {

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& arguments) {
  int ends[2];
  // Close-on-exec keeps the pipe's own descriptors out of the game; the dup2 copies lose that flag
  // and survive.
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  child = fork();
  if (child == 0) {
    // In the child only async-signal-safe calls until exec.
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    execv(binary.c_str(), argv.data());
    // Reached only if execv failed; _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
  }
  // While the parent held a write end, its reads would never see the end of the output.
  close(ends[1]);
  if (child < 0) {
    close(ends[0]);
    return;
  }
  pipe = ends[0];
}

GameProcess::~GameProcess() {
  if (child > 0) {
    kill(child, SIGKILL);
    Wait();
  }
  if (pipe >= 0) close(pipe);
}

std::optional<std::string> GameProcess::ReadLine() {
  for (;;) {
    if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      output += line + "\n";
      return line;
    }
    if (pipe < 0) return std::nullopt;
    char buffer[4096];
    const ssize_t got = read(pipe, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      close(pipe);
      pipe = -1;
      // A last line without its newline still counts.
      if (pending.empty()) return std::nullopt;
      // Lets the next pass return the tail as an ordinary line.
      pending += '\n';
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<std::string> GameProcess::ReadUntil(const std::regex& pattern) {
  while (std::optional<std::string> line = ReadLine()) {
    if (std::regex_search(*line, pattern)) return line;
  }
  return std::nullopt;
}

void GameProcess::ReadToEnd() {
  while (ReadLine()) {
  }
}

void GameProcess::Kill(int signal) {
  if (child > 0) kill(child, signal);
}

int GameProcess::Wait() {
  if (child <= 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The system may reuse a reaped pid, so Kill and the destructor must no longer signal it.
  child = -1;
  return status;
}

}  // namespace sa::test
