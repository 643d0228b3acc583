/*
 * Turns pattern numbers into SDL rumble calls on one controller. Open holds a reference on SDL's
 * game controller subsystem for as long as the object lives, and the destructor gives back both
 * the controller and that reference.
 */
#include "platform/device/GamepadHaptics.h"

#include <SDL.h>

#include <iterator>
#include <string>

#include "platform/log/Log.h"

namespace sa {

std::unique_ptr<GamepadHaptics> GamepadHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller)) {
      const char* name = SDL_GameControllerName(controller);
      log::Info(std::string("haptics: vibrating through the game controller \"") + (name ? name : "?") +
                "\"");
      return std::unique_ptr<GamepadHaptics>(new GamepadHaptics(controller));
    }
    SDL_GameControllerClose(controller);
  }
  // No object will exist to release the subsystem, so the successful init above is balanced here.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return nullptr;
}

GamepadHaptics::~GamepadHaptics() {
  // The controller is closed while its subsystem is still running, hence before the quit.
  SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadHaptics::Play(int pattern) {
  struct Rumble {
    Uint16 strength;
    Uint32 milliseconds;
  };
  // In the game's pattern order: selection, success, warning, failure, light, medium and heavy
  // impact, none.
  static constexpr Rumble rumbles[] = {{0x2000, 30}, {0x5000, 80}, {0x6000, 120}, {0x8000, 160},
                                       {0x3000, 40}, {0x6000, 60}, {0xA000, 90},  {0, 0}};
  // The range test comes first because it guards the table read: 7 reaches the table and returns
  // for its zero duration, while -1 and 8 never index it.
  if (pattern < 0 || pattern >= static_cast<int>(std::size(rumbles)) || rumbles[pattern].milliseconds == 0)
    return;
  const Rumble& rumble = rumbles[pattern];
  SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller), rumble.strength, rumble.strength,
                           rumble.milliseconds);
}

}  // namespace sa
