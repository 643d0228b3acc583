#pragma once
#include <functional>

#include "platform/base/Math.h"

/// Where the victory camera stands to film the last kill: behind the agent as the player saw the
/// stage, raised, looking over the agent to the body, so both stay on screen while the lens
/// closes in.
struct VictoryShot {
  sa::Vec3 position{0, 0, 0};     ///< world position of the camera
  sa::Quat rotation{1, 0, 0, 0};  ///< world rotation, looking at the middle of the subjects
};

/// What a victory frames and with which lens.
struct VictoryFramingDef {
  sa::Vec3 agent{0, 0, 0};   ///< the agent's feet
  float agentHeight = 1.8f;  ///< world units from the agent's feet to the top of its head
  sa::Vec3 target{0, 0, 0};  ///< the last kill's feet (or the prop that made it)
  float targetHeight = 1.8f;
  /// The agent's forward: which way "away from the camera" is when the kill lies at the agent's feet.
  sa::Vec3 heading{0, 0, 1};
  float fieldOfView = 30;         ///< the vertical lens the shot must hold at, degrees
  float aspect = 1080.0f / 2340;  ///< width over height of the screen
  /// Shares of the screen's half-extents the subjects may reach: the heads-up display takes the
  /// top, the thumbs the bottom.
  float left = 0.78f, right = 0.78f, bottom = 0.72f, top = 0.62f;
};

/// Whether nothing stands between two world points.
using LineOfSight = std::function<bool(const sa::Vec3& from, const sa::Vec3& to)>;

/// The closest shot in which the feet and heads of both subjects lie inside the screen's margins
/// at `def.fieldOfView`, seen from behind the agent along the agent-to-kill line and looking
/// down on it. Curved shots end behind cover, so when `clear` says a wall hides either
/// subject's chest (or the camera from the subjects) the shot rises and swings round, first
/// higher, then to either side; with no clear shot it keeps the first. An empty `clear` sees
/// through everything.
VictoryShot FrameVictory(const VictoryFramingDef& def, const LineOfSight& clear = {});
