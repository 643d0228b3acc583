/*
 * Holds settings values in memory and tracks what changed since the last MarkCommitted, as a set
 * of keys plus a flag for a full clear. Load stores a value without marking it changed.
 */
#include "platform/settings/SettingsCache.h"

#include <utility>

namespace sa {

const SettingsValue* SettingsCache::Find(std::string_view key) const {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

SettingsValue& SettingsCache::Assign(std::string_view key) {
  MarkChanged(key);
  auto found = values.find(key);
  if (found != values.end()) return found->second;
  return values.emplace(std::string(key), SettingsValue{}).first->second;
}

void SettingsCache::Erase(std::string_view key) {
  auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  MarkChanged(key);
}

// Drops the recorded keys because the clear covers them; keys assigned afterwards are recorded
// again alongside the flag.
void SettingsCache::EraseAll() {
  values.clear();
  changedKeys.clear();
  clearsAll = true;
}

void SettingsCache::Load(std::string key, SettingsValue value) {
  values.insert_or_assign(std::move(key), std::move(value));
}

void SettingsCache::MarkCommitted() {
  changedKeys.clear();
  clearsAll = false;
}

void SettingsCache::MarkChanged(std::string_view key) {
  if (changedKeys.find(key) == changedKeys.end()) changedKeys.emplace(key);
}

}  // namespace sa
