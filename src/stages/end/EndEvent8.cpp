/*
 * Runs the shared elevator exit with its own door and car points.
 */
#include "stages/end/EndEvent8.h"

#include "stages/end/ElevatorExit.h"

void EndEvent8::OnEvent() { ElevatorExit::Start(*this, elvator, {0, 1.6f, 7.9f}, {0, 1.6f, 13.42f}); }
