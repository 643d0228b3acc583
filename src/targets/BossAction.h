#pragma once
#include "platform/animation/StateBehaviour.h"

/// The boss's entrance state behaviour, named by the boss's controller. Its moments (holding the
/// player while the boss enters, then play resuming) are filled in with the boss itself; until
/// then the state runs with no effect.
class BossAction : public sa::StateBehaviour {};
