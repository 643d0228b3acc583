/*
 * Passes its elevator and two run points to the shared exit sequence.
 */
#include "stages/end/EndEvent6.h"

#include "stages/end/ElevatorExit.h"

void EndEvent6::OnEvent() { ElevatorExit::Start(*this, elvator, {5.93f, 1.6f, 5}, {10.32f, 1.6f, 5}); }
