/*
 * Ticks the engine with one constant delta until the frame budget ends or a non-empty keepGoing
 * returns false.
 */
#include "platform/engine/HeadlessRunner.h"

#include "platform/engine/Engine.h"

namespace sa {

std::uint64_t HeadlessRunner::Run(std::uint64_t frames, const std::function<bool()>& keepGoing) {
  std::uint64_t ran = 0;
  while (ran < frames && (!keepGoing || keepGoing())) {
    engine.Tick(realDelta);
    ++ran;
  }
  return ran;
}

}  // namespace sa
