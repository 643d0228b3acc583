#include "app/ContentSetup.h"

namespace sa::app {

void RegisterComponents(ComponentRegistry& registry) { (void)registry; }

void AddContentChecks(ContentChecker& checker) { (void)checker; }

}  // namespace sa::app
