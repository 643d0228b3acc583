/*
 * Lists the stage end scripts for the component registry, so that stage content can create them by
 * name.
 */
#include "stages/end/EndScripts.h"

#include "platform/content/ComponentRegistry.h"
#include "stages/end/EndCarForward.h"
#include "stages/end/EndEvent1.h"
#include "stages/end/EndEvent11.h"
#include "stages/end/EndEvent15.h"
#include "stages/end/EndEvent16.h"
#include "stages/end/EndEvent3.h"
#include "stages/end/EndEvent36.h"
#include "stages/end/EndEvent3_1.h"
#include "stages/end/EndEvent4.h"
#include "stages/end/EndEvent6.h"
#include "stages/end/EndEvent7.h"
#include "stages/end/EndEvent8.h"
#include "stages/end/EndEvent9.h"
#include "stages/end/EndEventForward.h"

// Each call passes only the type; the class itself supplies its TypeName and DescribeFields.
// Changing a TypeName breaks content that uses the old name, and a new end script needs both its
// include and a line here.
void RegisterEndScripts(sa::ComponentRegistry& registry) {
  registry.Register<EndEvent1>();
  registry.Register<EndEvent3>();
  registry.Register<EndEvent3_1>();
  registry.Register<EndEvent4>();
  registry.Register<EndEvent6>();
  registry.Register<EndEvent7>();
  registry.Register<EndEvent8>();
  registry.Register<EndEvent9>();
  registry.Register<EndEvent11>();
  registry.Register<EndEvent15>();
  registry.Register<EndEvent36>();
  registry.Register<EndEventForward>();
  registry.Register<EndEvent16>();
  registry.Register<EndCarForward>();
}
