#include "stages/start/StartScripts.h"

#include "platform/content/ComponentRegistry.h"
#include "stages/start/StartEvent1.h"
#include "stages/start/StartEvent13_1.h"
#include "stages/start/StartEvent14.h"
#include "stages/start/StartEvent15.h"
#include "stages/start/StartEvent2.h"
#include "stages/start/StartEvent3.h"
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

void RegisterStartScripts(sa::ComponentRegistry& registry) {
  registry.Register<StartEvent1>();
  registry.Register<StartEvent2>();
  registry.Register<StartEvent3>();
  registry.Register<StartEvent3_1>();
  registry.Register<StartEvent13_1>();
  registry.Register<StartEvent14>();
  registry.Register<StartEvent15>();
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
}
