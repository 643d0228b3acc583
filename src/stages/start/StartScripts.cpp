/*
 * Makes the stage start scripts known to the component registry, so that templates can name them.
 * Each class is passed only as a template argument, so a new script needs both its header included
 * here and a Register line below.
 */
#include "stages/start/StartScripts.h"

#include "platform/content/ComponentRegistry.h"
#include "stages/start/StartEvent1.h"
#include "stages/start/StartEvent13_1.h"
#include "stages/start/StartEvent14.h"
#include "stages/start/StartEvent15.h"
#include "stages/start/StartEvent16.h"
#include "stages/start/StartEvent17.h"
#include "stages/start/StartEvent18.h"
#include "stages/start/StartEvent19.h"
#include "stages/start/StartEvent2.h"
#include "stages/start/StartEvent20.h"
#include "stages/start/StartEvent21.h"
#include "stages/start/StartEvent22.h"
#include "stages/start/StartEvent23.h"
#include "stages/start/StartEvent24.h"
#include "stages/start/StartEvent25.h"
#include "stages/start/StartEvent28.h"
#include "stages/start/StartEvent29.h"
#include "stages/start/StartEvent3.h"
#include "stages/start/StartEvent30.h"
#include "stages/start/StartEvent31.h"
#include "stages/start/StartEvent32.h"
#include "stages/start/StartEvent33.h"
#include "stages/start/StartEvent34.h"
#include "stages/start/StartEvent35.h"
#include "stages/start/StartEvent36.h"
#include "stages/start/StartEvent37.h"
#include "stages/start/StartEvent3_1.h"
#include "stages/start/StartEvent42.h"
#include "stages/start/StartEvent43.h"
#include "stages/start/StartEvent45.h"
#include "stages/start/StartEvent46.h"
#include "stages/start/StartEvent47.h"
#include "stages/start/StartEvent49.h"
#include "stages/start/StartEvent60.h"

void RegisterStartScripts(sa::ComponentRegistry& registry) {
  registry.Register<StartEvent1>();
  registry.Register<StartEvent2>();
  registry.Register<StartEvent3>();
  // A class of its own beside StartEvent3, so a template names one or the other.
  registry.Register<StartEvent3_1>();
  registry.Register<StartEvent13_1>();
  registry.Register<StartEvent14>();
  registry.Register<StartEvent15>();
  // From here to StartEvent49 the set-up is a local pose and a field of view, with no vehicle.
  registry.Register<StartEvent33>();
  registry.Register<StartEvent34>();
  registry.Register<StartEvent35>();
  registry.Register<StartEvent36>();
  registry.Register<StartEvent37>();
  registry.Register<StartEvent42>();
  registry.Register<StartEvent43>();
  registry.Register<StartEvent45>();
  registry.Register<StartEvent46>();
  registry.Register<StartEvent47>();
  registry.Register<StartEvent49>();
  // StartEvent16 only parks the empty car; StartEvent17 to StartEvent32 in this run seat the agent
  // in a vehicle, the first three of them only on a car stage.
  registry.Register<StartEvent16>();
  registry.Register<StartEvent17>();
  registry.Register<StartEvent18>();
  registry.Register<StartEvent19>();
  registry.Register<StartEvent20>();
  registry.Register<StartEvent21>();
  registry.Register<StartEvent23>();
  registry.Register<StartEvent24>();
  registry.Register<StartEvent28>();
  registry.Register<StartEvent29>();
  registry.Register<StartEvent30>();
  registry.Register<StartEvent32>();
  // Stands the agent on foot like the local-pose scripts, but can scroll its own `road`.
  registry.Register<StartEvent60>();
  // These last three also hold references to other vehicles or drivers of the stage and set them
  // off in OnEvent.
  registry.Register<StartEvent22>();
  registry.Register<StartEvent25>();
  registry.Register<StartEvent31>();
}
