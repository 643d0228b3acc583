#include "platform/cutscene/CutsceneSystem.h"

#include "platform/cutscene/CutscenePlayer.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace sa {

CutsceneSystem::CutsceneSystem(World& world) : players(world.LiveOfType<CutscenePlayer>()) {}

void CutsceneSystem::OnInput(const Time& time) {
  (void)time;
  // The first phase of a frame: whatever was played before it, in the last frame or between
  // frames, has had its time-0 frame.
  const std::size_t count = players.Size();
  for (std::size_t i = 0; i < count; ++i) {
    if (CutscenePlayer* player = players[i]) player->BeginFrame();
  }
}

void CutsceneSystem::OnAnimate(const Time& time) {
  // A track's activation runs camera handlers that may create or enable components: the list
  // can grow (and move) while we walk it, so it is indexed afresh and its new tail waits.
  const std::size_t count = players.Size();
  for (std::size_t i = 0; i < count; ++i) {
    if (CutscenePlayer* player = players[i]) player->Advance(time.DeltaTime(), time.UnscaledDeltaTime());
  }
}

}  // namespace sa
