#include "core/Utility.h"

#include "platform/engine/Engine.h"

void Utility::TimeReset() {
  sa::Engine& engine = sa::Engine::Current();
  engine.GetTime().SetTimeScale(1);
  engine.GetTime().SetFixedDeltaTime(0.02f);
  engine.Tweens().SetTimeScale(1);
}

void Utility::SetTimeScale(float scale) { sa::Engine::Current().GetTime().SetTimeScale(scale); }

sa::Routine Utility::StartSlowTime() {
  sa::Time& time = sa::Engine::Current().GetTime();
  for (;;) {
    // The comparison is in float steps of 0.05: from 1 it takes 14 steps down and ends on the
    // 15th at exactly 0.3, as the designers tuned it.
    if (time.TimeScale() >= slowTimeScale) {
      time.SetTimeScale(time.TimeScale() - 0.05f);
      co_await sa::NextFrame{};
    } else {
      time.SetTimeScale(slowTimeScale);
      co_return;
    }
  }
}
