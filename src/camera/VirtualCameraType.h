#pragma once
#include <cstdint>

/// The game's fixed set of virtual cameras; each value is the index of its camera in
/// `VirtualCameraManager::cameras`.
enum class VirtualCameraType : std::int16_t {
  Default = 0,       ///< the gameplay camera on the player agent; the only one that is shaken
  LastFire = 1,      ///< rides the bullet of the shot that can end the stage, else parked on the player
  Victory = 2,       ///< closes its field of view in when the stage is won
  CarEndCamera = 3,  ///< the vehicle ending; follows the player agent
  Boss = 4,          ///< looks at the boss during its entrance
  StartCamera = 5,   ///< the title view
};

/// Number of values of `VirtualCameraType`.
inline constexpr int VirtualCameraTypeCount = 6;

/// The value's name as written above ("LastFire"); cut-scene tracks name cameras by it.
constexpr const char* VirtualCameraTypeName(VirtualCameraType type) {
  switch (type) {
    case VirtualCameraType::Default:
      return "Default";
    case VirtualCameraType::LastFire:
      return "LastFire";
    case VirtualCameraType::Victory:
      return "Victory";
    case VirtualCameraType::CarEndCamera:
      return "CarEndCamera";
    case VirtualCameraType::Boss:
      return "Boss";
    case VirtualCameraType::StartCamera:
      return "StartCamera";
  }
  return "?";
}
