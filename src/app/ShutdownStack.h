#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace sa::app {

/// The owner of what a run has started. Each start-up step records how to undo what it started,
/// right after starting it; `ShutDown` undoes everything in reverse order of start-up, so a part
/// always goes before the parts it was built on. That holds as much for a run that ends as for one
/// a step stops early, and the stack shuts down whatever is left when it goes.
class ShutdownStack {
 public:
  ShutdownStack() = default;
  /// Shuts down whatever is still started.
  ~ShutdownStack() { ShutDown(); }
  ShutdownStack(const ShutdownStack&) = delete;
  ShutdownStack& operator=(const ShutdownStack&) = delete;

  /// Records `undo` for what has just started; it runs once, before every undo recorded earlier.
  void Record(std::function<void()> undo) { undos.push_back(std::move(undo)); }
  /// Undoes everything recorded, the last first, and forgets it (a second call does nothing).
  void ShutDown() {
    while (!undos.empty()) {
      // Taken off first: an undo that records or shuts down again never runs twice.
      std::function<void()> undo = std::move(undos.back());
      undos.pop_back();
      if (undo) undo();
    }
  }
  /// How many undos are waiting.
  std::size_t Size() const { return undos.size(); }

 private:
  std::vector<std::function<void()>> undos;
};

/// What a start-up step answers: nothing to go on, or the exit code to stop the run with.
using StepExit = std::optional<int>;

/// One step of a run's start-up: starts its part of `session`, records its undo in `started`.
template <typename Session>
using StartupStep = StepExit (*)(Session& session, ShutdownStack& started);

/// Runs `steps` in order until one stops the run, and returns that step's exit code; empty when
/// every step has started. What the steps started stays recorded in `started`.
template <typename Session>
StepExit StartInOrder(std::initializer_list<StartupStep<Session>> steps, Session& session,
                      ShutdownStack& started) {
  for (StartupStep<Session> step : steps) {
    if (StepExit stop = step(session, started)) return stop;
  }
  return std::nullopt;
}

}  // namespace sa::app
