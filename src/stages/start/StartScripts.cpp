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

void RegisterStartScripts(sa::ComponentRegistry& registry) {
  registry.Register<StartEvent1>(StartEvent1::TypeName);
  registry.Register<StartEvent2>(StartEvent2::TypeName);
  registry.Register<StartEvent3>(StartEvent3::TypeName);
  registry.Register<StartEvent3_1>(StartEvent3_1::TypeName);
  registry.Register<StartEvent13_1>(StartEvent13_1::TypeName);
  registry.Register<StartEvent14>(StartEvent14::TypeName);
  registry.Register<StartEvent15>(StartEvent15::TypeName);
  registry.Register<StartEvent33>(StartEvent33::TypeName);
  registry.Register<StartEvent34>(StartEvent34::TypeName);
  registry.Register<StartEvent35>(StartEvent35::TypeName);
  registry.Register<StartEvent36>(StartEvent36::TypeName);
  registry.Register<StartEvent37>(StartEvent37::TypeName);
  registry.Register<StartEvent42>(StartEvent42::TypeName);
  registry.Register<StartEvent43>(StartEvent43::TypeName);
}
