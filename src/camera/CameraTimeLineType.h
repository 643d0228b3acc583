#pragma once
#include <cstdint>

/// The camera cut-scenes; each value is the index of its player in
/// `CameraTimeLineController::timelines`.
enum class CameraTimeLineType : std::int16_t {
  LastFire = 0,      ///< the shot that can end the stage
  Victory = 1,       ///< the victory shot, unless the designer's pass switch is on
  Window = 2,        ///< the player's leap through a window
  CarEndCamera = 3,  ///< the vehicle ending
  Boss = 4,          ///< the boss's entrance
};

/// Number of values of `CameraTimeLineType`.
inline constexpr int CameraTimeLineTypeCount = 5;

/// The value's name as written above ("Window"), for messages.
constexpr const char* CameraTimeLineTypeName(CameraTimeLineType type) {
  switch (type) {
    case CameraTimeLineType::LastFire:
      return "LastFire";
    case CameraTimeLineType::Victory:
      return "Victory";
    case CameraTimeLineType::Window:
      return "Window";
    case CameraTimeLineType::CarEndCamera:
      return "CarEndCamera";
    case CameraTimeLineType::Boss:
      return "Boss";
  }
  return "?";
}
