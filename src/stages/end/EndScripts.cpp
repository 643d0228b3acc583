#include "stages/end/EndScripts.h"

#include "platform/content/ComponentRegistry.h"
#include "stages/end/EndEvent1.h"
#include "stages/end/EndEvent11.h"
#include "stages/end/EndEvent15.h"
#include "stages/end/EndEvent3.h"
#include "stages/end/EndEvent36.h"
#include "stages/end/EndEvent3_1.h"
#include "stages/end/EndEvent7.h"
#include "stages/end/EndEvent9.h"
#include "stages/end/EndEventForward.h"

void RegisterEndScripts(sa::ComponentRegistry& registry) {
  registry.Register<EndEvent1>(EndEvent1::TypeName);
  registry.Register<EndEvent3>(EndEvent3::TypeName);
  registry.Register<EndEvent3_1>(EndEvent3_1::TypeName);
  registry.Register<EndEvent7>(EndEvent7::TypeName);
  registry.Register<EndEvent9>(EndEvent9::TypeName);
  registry.Register<EndEvent11>(EndEvent11::TypeName);
  registry.Register<EndEvent15>(EndEvent15::TypeName);
  registry.Register<EndEvent36>(EndEvent36::TypeName);
  registry.Register<EndEventForward>(EndEventForward::TypeName);
}
