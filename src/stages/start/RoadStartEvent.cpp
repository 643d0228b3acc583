/*
 * Hands the road strip to `RoadSteps::Reset` on disable; an unset strip is passed over.
 */
#include "stages/start/RoadStartEvent.h"

#include "stages/start/RoadSteps.h"

void RoadStartEvent::OnDisable() { RoadSteps::Reset(rode); }
