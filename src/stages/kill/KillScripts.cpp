/*
 * Enters the kill scripts in the component registry that the caller passes in, with one Register
 * call per class and no state of its own. Each script header included here has exactly one
 * matching call below, so a new script needs both an include and a call. The includes are sorted
 * as text, which puts 6 and 60 after 49, while the calls follow a different order; compare the two
 * lists by class name, not by position.
 */
#include "stages/kill/KillScripts.h"

#include "platform/content/ComponentRegistry.h"
#include "stages/kill/KillEvent10.h"
#include "stages/kill/KillEvent11.h"
#include "stages/kill/KillEvent13.h"
#include "stages/kill/KillEvent13_1.h"
#include "stages/kill/KillEvent14.h"
#include "stages/kill/KillEvent15.h"
#include "stages/kill/KillEvent16.h"
#include "stages/kill/KillEvent17.h"
#include "stages/kill/KillEvent18.h"
#include "stages/kill/KillEvent19.h"
#include "stages/kill/KillEvent20.h"
#include "stages/kill/KillEvent21.h"
#include "stages/kill/KillEvent22.h"
#include "stages/kill/KillEvent23.h"
#include "stages/kill/KillEvent24.h"
#include "stages/kill/KillEvent25.h"
#include "stages/kill/KillEvent26.h"
#include "stages/kill/KillEvent27.h"
#include "stages/kill/KillEvent28.h"
#include "stages/kill/KillEvent29.h"
#include "stages/kill/KillEvent30.h"
#include "stages/kill/KillEvent31.h"
#include "stages/kill/KillEvent32.h"
#include "stages/kill/KillEvent33.h"
#include "stages/kill/KillEvent34.h"
#include "stages/kill/KillEvent35.h"
#include "stages/kill/KillEvent36.h"
#include "stages/kill/KillEvent37.h"
#include "stages/kill/KillEvent42.h"
#include "stages/kill/KillEvent43.h"
#include "stages/kill/KillEvent44.h"
#include "stages/kill/KillEvent45.h"
#include "stages/kill/KillEvent46.h"
#include "stages/kill/KillEvent48.h"
#include "stages/kill/KillEvent49.h"
#include "stages/kill/KillEvent6.h"
#include "stages/kill/KillEvent60.h"
#include "stages/kill/KillEvent7.h"
#include "stages/kill/KillEvent9.h"

// Register is given only the class, with no name or field list beside it. The name content uses is
// the class's own `TypeName`, for example "KillEvent6" for KillEvent6, so changing that string
// also affects the content that refers to it.
void RegisterKillScripts(sa::ComponentRegistry& registry) {
  registry.Register<KillEvent6>();
  registry.Register<KillEvent7>();
  registry.Register<KillEvent9>();
  registry.Register<KillEvent10>();
  registry.Register<KillEvent11>();
  registry.Register<KillEvent13>();
  registry.Register<KillEvent13_1>();
  registry.Register<KillEvent14>();
  registry.Register<KillEvent15>();
  // The numbers jump from 15 to 33 here and go back to 16 after 49.
  registry.Register<KillEvent33>();
  registry.Register<KillEvent34>();
  registry.Register<KillEvent35>();
  registry.Register<KillEvent36>();
  registry.Register<KillEvent37>();
  registry.Register<KillEvent42>();
  registry.Register<KillEvent43>();
  registry.Register<KillEvent44>();
  registry.Register<KillEvent45>();
  registry.Register<KillEvent46>();
  registry.Register<KillEvent48>();
  registry.Register<KillEvent49>();
  registry.Register<KillEvent16>();
  registry.Register<KillEvent17>();
  registry.Register<KillEvent18>();
  registry.Register<KillEvent19>();
  registry.Register<KillEvent20>();
  registry.Register<KillEvent21>();
  registry.Register<KillEvent23>();
  registry.Register<KillEvent28>();
  registry.Register<KillEvent29>();
  registry.Register<KillEvent30>();
  registry.Register<KillEvent32>();
  registry.Register<KillEvent60>();
  // The scripts left out of the run from 16 to 32 above, 22 and 24 to 27, come here, followed by
  // 31.
  registry.Register<KillEvent22>();
  registry.Register<KillEvent24>();
  registry.Register<KillEvent25>();
  registry.Register<KillEvent26>();
  registry.Register<KillEvent27>();
  registry.Register<KillEvent31>();
}
