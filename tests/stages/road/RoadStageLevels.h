#pragma once
#include <ostream>

namespace sa::test {

/// A road stage design and the level it plays as: the one place the road stages' level numbers
/// are written, so moving them to other slots is one edit here.
struct RoadLevel {
  int design;         ///< the stage design: its scripts are named after it
  int level;          ///< the level it plays as; its slot is one less
  bool isCarStage;    ///< played from the player's vehicle
  const char* start;  ///< its start script
  const char* kill;   ///< its kill script
  const char* end;    ///< its end script, or nullptr
};

/// Names the design in a test's output.
inline void PrintTo(const RoadLevel& road, std::ostream* out) { *out << "design " << road.design; }

/// Every road stage built so far, in the order of their slots.
inline constexpr RoadLevel RoadLevels[] = {
    {16, 29, false, "StartEvent16", "KillEvent16", "EndEvent16"},
    {17, 30, true, "StartEvent17", "KillEvent17", "EndCarForward"},
    {18, 31, false, "StartEvent18", "KillEvent18", nullptr},
    {19, 32, true, "StartEvent19", "KillEvent19", "EndCarForward"},
    {20, 33, true, "StartEvent20", "KillEvent20", "EndCarForward"},
    {21, 34, true, "StartEvent21", "KillEvent21", "EndCarForward"},
    {22, 35, true, "StartEvent22", "KillEvent22", "EndCarForward"},
    {23, 36, true, "StartEvent23", "KillEvent23", "EndCarForward"},
    {24, 37, true, "StartEvent24", "KillEvent24", "EndCarForward"},
    {25, 38, true, "StartEvent25", "KillEvent25", "EndCarForward"},
    {26, 39, false, "StartEvent60", "KillEvent26", nullptr},
    {27, 40, false, "StartEvent60", "KillEvent27", nullptr},
    {31, 41, true, "StartEvent31", "KillEvent31", "EndCarForward"},
    {60, 42, false, "StartEvent60", "KillEvent60", nullptr},
    {30, 43, true, "StartEvent30", "KillEvent30", "EndCarForward"},
    {29, 44, true, "StartEvent29", "KillEvent29", "EndCarForward"},
    {28, 45, true, "StartEvent28", "KillEvent28", "EndCarForward"},
    {32, 46, true, "StartEvent32", "KillEvent32", nullptr},
};

}  // namespace sa::test
