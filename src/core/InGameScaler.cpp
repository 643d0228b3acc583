/*
 * Rescales its object in x and y once, at creation, if the screen is narrow enough.
 */
#include "core/InGameScaler.h"

#include "platform/engine/Engine.h"

void InGameScaler::Awake() {
  const sa::Vec2 screen = sa::Engine::Current().ScreenSize();
  // 1080 by 2400 gives 0.45 and is scaled; 1080 by 1920 gives 0.5625 and is not. Testing the
  // height first avoids dividing by zero.
  if (screen.y <= 0 || screen.x / screen.y >= 0.5f) return;
  GetTransform().SetLocalScale({iPhoneXScale, iPhoneXScale, 1});
  scale = iPhoneXScale;
}
