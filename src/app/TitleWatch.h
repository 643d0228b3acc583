#pragma once
#include "platform/time/EngineSystem.h"

namespace sa {
class Engine;
}

namespace sa::app {

/// Watches for the moment the title accepts input: the game waits in `MenuWait` and a press
/// reaches the title's start control (nothing in front of it, such as a loading overlay). At
/// that moment it logs the place and money the game came up with,
///   `title: accepts input at level <level> (slot <slot>), money <money>`,
/// which is what a restart must show of the stored progress. It adds itself to `engine` on
/// construction and removes itself on destruction.
class TitleWatch final : public EngineSystem {
 public:
  /// Watches `engine`'s game; must not outlive the engine.
  explicit TitleWatch(Engine& engine);
  ~TitleWatch() override;
  TitleWatch(const TitleWatch&) = delete;
  TitleWatch& operator=(const TitleWatch&) = delete;

  /// Looks at the title once per frame, after everything else has run, until it accepts input.
  void OnRender(const Time& time) override;
  /// True from the frame in which the title first accepted input.
  bool TitleReady() const { return ready; }

 private:
  Engine& engine;
  bool ready = false;
};

}  // namespace sa::app
