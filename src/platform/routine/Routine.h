#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace sa {

/// What a suspended routine waits for.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, NextFixedStep, Condition };

/// Resume on the next frame's routine phase.
struct NextFrame {};
/// Resume after `seconds` of game time (stretches in slow motion, holds at time scale 0).
struct WaitSeconds {
  float seconds;
};
/// Resume after `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
};
/// Resume right after the next fixed step.
struct NextFixedStep {};
/// Resume on the first frame the condition holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
};

/// A C++20 coroutine run by the `RoutineScheduler` on the frame loop and owned by a component:
///
///   Routine Blink(Image& image) {
///     for (;;) { image.SetAlpha(0); co_await WaitSeconds{0.5f}; image.SetAlpha(1); co_await NextFrame{}; }
///   }
///
/// A routine object only carries the coroutine until it is handed to the scheduler.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    double wakeAt = 0;                                 ///< game or real seconds, or frame/step number
    const std::function<bool()>* condition = nullptr;  ///< lives in the suspended coroutine frame

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame) { return Wait(WaitKind::NextFrame, 0); }
    std::suspend_always await_transform(WaitSeconds wait) {
      return Wait(WaitKind::GameSeconds, wait.seconds);
    }
    std::suspend_always await_transform(WaitRealSeconds wait) {
      return Wait(WaitKind::RealSeconds, wait.seconds);
    }
    std::suspend_always await_transform(NextFixedStep) { return Wait(WaitKind::NextFixedStep, 0); }
    auto await_transform(const WaitUntil& wait) {
      condition = &wait.condition;
      return Wait(WaitKind::Condition, 0);
    }

   private:
    std::suspend_always Wait(WaitKind kind, double amount) {
      waitKind = kind;
      wakeAt = amount;  // relative until the scheduler anchors it to its clock
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle) handle.destroy();
  }

  /// Hands the coroutine over (to the scheduler).
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle handle) : handle(handle) {}
  Handle handle;
};

}  // namespace sa
