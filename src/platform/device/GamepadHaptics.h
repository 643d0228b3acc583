#pragma once
#include <memory>

#include "platform/device/Haptics.h"

namespace sa {

/// Vibration through the first game controller that can rumble (SDL's game controller API). On
/// the desktop this is the only thing the player holds that can vibrate.
class GamepadHaptics final : public Haptics {
 public:
  /// The first connected controller with rumble, or nothing when there is none.
  static std::unique_ptr<GamepadHaptics> Open();
  ~GamepadHaptics() override;
  GamepadHaptics(const GamepadHaptics&) = delete;
  GamepadHaptics& operator=(const GamepadHaptics&) = delete;

  void Play(int pattern) override;
  bool CanVibrate() const override { return true; }

 private:
  explicit GamepadHaptics(void* controller) : controller(controller) {}
  void* controller;  ///< the SDL_GameController
};

}  // namespace sa
