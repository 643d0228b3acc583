#include "stages/kill/KillScripts.h"

#include "platform/content/ComponentRegistry.h"
#include "stages/kill/KillEvent10.h"
#include "stages/kill/KillEvent11.h"
#include "stages/kill/KillEvent13.h"
#include "stages/kill/KillEvent13_1.h"
#include "stages/kill/KillEvent14.h"
#include "stages/kill/KillEvent15.h"
#include "stages/kill/KillEvent33.h"
#include "stages/kill/KillEvent34.h"
#include "stages/kill/KillEvent35.h"
#include "stages/kill/KillEvent36.h"
#include "stages/kill/KillEvent37.h"
#include "stages/kill/KillEvent42.h"
#include "stages/kill/KillEvent43.h"
#include "stages/kill/KillEvent6.h"
#include "stages/kill/KillEvent7.h"
#include "stages/kill/KillEvent9.h"

void RegisterKillScripts(sa::ComponentRegistry& registry) {
  registry.Register<KillEvent6>(KillEvent6::TypeName);
  registry.Register<KillEvent7>(KillEvent7::TypeName);
  registry.Register<KillEvent9>(KillEvent9::TypeName);
  registry.Register<KillEvent10>(KillEvent10::TypeName);
  registry.Register<KillEvent11>(KillEvent11::TypeName);
  registry.Register<KillEvent13>(KillEvent13::TypeName);
  registry.Register<KillEvent13_1>(KillEvent13_1::TypeName);
  registry.Register<KillEvent14>(KillEvent14::TypeName);
  registry.Register<KillEvent15>(KillEvent15::TypeName);
  registry.Register<KillEvent33>(KillEvent33::TypeName);
  registry.Register<KillEvent34>(KillEvent34::TypeName);
  registry.Register<KillEvent35>(KillEvent35::TypeName);
  registry.Register<KillEvent36>(KillEvent36::TypeName);
  registry.Register<KillEvent37>(KillEvent37::TypeName);
  registry.Register<KillEvent42>(KillEvent42::TypeName);
  registry.Register<KillEvent43>(KillEvent43::TypeName);
}
