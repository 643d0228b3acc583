/*
 * Runs whichever `Save()` the concrete store overrides, reducing its error to a logged line and
 * false.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"

namespace sa {

bool SettingsStore::SaveOrLog() {
  Result<void> saved = Save();
  if (!saved) log::Error(saved.GetError().message);
  return static_cast<bool>(saved);
}

}  // namespace sa
