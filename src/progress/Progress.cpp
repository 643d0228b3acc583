/*
 * Reads and writes typed values in the settings store through keys that carry their own default.
 * Get asks Has first, and Has compares the stored kind with the key's type, so a mismatched value
 * or a non-finite float is logged, deleted and answered with the default. Set passes straight to
 * the store, and Flush asks it to save. The object holds just a pointer, so copies work on the
 * same store.
 */
#include "progress/Progress.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace {

// A type other than int or float maps to String, so a new key type needs its own branch here.
template <typename T>
constexpr sa::SettingsKind KindOf() {
  if constexpr (std::is_same_v<T, int>) return sa::SettingsKind::Int;
  if constexpr (std::is_same_v<T, float>) return sa::SettingsKind::Float;
  return sa::SettingsKind::String;
}

const char* KindText(sa::SettingsKind kind) {
  switch (kind) {
    case sa::SettingsKind::Int:
      return "an integer";
    case sa::SettingsKind::Float:
      return "a float";
    case sa::SettingsKind::String:
      return "a text";
  }
  return "a value of unknown kind";
}

std::string NumberText(float value) {
  char text[32];
  // to_chars writes no terminating null, so the string's length comes from the returned end
  // pointer.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

template <typename T>
std::string ValueText(T value) {
  if constexpr (std::is_same_v<T, int>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return NumberText(value);
  } else {
    return "\"" + std::string(value) + "\"";
  }
}

// NOTE: the value is dropped, not kept beside the default: a key read every frame (the music
// switch) would otherwise report the same value sixty times a second.
template <typename T>
void Drop(sa::SettingsStore& store, ProgressKey<T> key, const std::string& problem) {
  sa::log::Warning("progress: \"" + std::string(key.name) + "\" " + problem + "; it reads as " +
                   ValueText(key.defaultValue) + " and is dropped");
  store.DeleteKey(key.name);
}

}  // namespace

std::string Progress::SkinKey(int skinNumber) { return "Skin" + std::to_string(skinNumber); }

Progress Progress::Current() { return Progress(sa::Engine::Current().Settings()); }

template <typename T>
bool Progress::Has(ProgressKey<T> key) const {
  const std::optional<sa::SettingsKind> kind = store->KindOf(key.name);
  if (!kind) return false;
  // If Money holds a float, the warning says "holds a float, not an integer", the key is deleted
  // and Get returns 0.
  if (*kind != KindOf<T>()) {
    Drop(*store, key, std::string("holds ") + KindText(*kind) + ", not " + KindText(KindOf<T>()));
    return false;
  }
  if constexpr (std::is_same_v<T, float>) {
    const float value = store->GetFloat(key.name, key.defaultValue);
    if (!std::isfinite(value)) {
      Drop(*store, key, "holds " + NumberText(value) + ", not a finite number");
      return false;
    }
  }
  return true;
}

// The template's body is in this .cpp, so other files link against these instantiations; a further
// key type needs its own line.
template bool Progress::Has(IntKey key) const;
template bool Progress::Has(FloatKey key) const;
template bool Progress::Has(TextKey key) const;

int Progress::Get(IntKey key) const {
  return Has(key) ? store->GetInt(key.name, key.defaultValue) : key.defaultValue;
}

float Progress::Get(FloatKey key) const {
  return Has(key) ? store->GetFloat(key.name, key.defaultValue) : key.defaultValue;
}

std::string Progress::Get(TextKey key) const {
  return Has(key) ? store->GetString(key.name, key.defaultValue) : std::string(key.defaultValue);
}

void Progress::Set(IntKey key, int value) { store->SetInt(key.name, value); }

void Progress::Set(FloatKey key, float value) { store->SetFloat(key.name, value); }

void Progress::Set(TextKey key, std::string_view value) { store->SetString(key.name, value); }

int Progress::SkinFlag(int skinNumber) const {
  // IntKey keeps only a view of its name, so the built string must stay in a local until the call
  // returns.
  const std::string key = SkinKey(skinNumber);
  return Get(IntKey{key, 0});
}

void Progress::SetSkinFlag(int skinNumber, int value) {
  const std::string key = SkinKey(skinNumber);
  Set(IntKey{key, 0}, value);
}

bool Progress::Flush() { return store->SaveOrLog(); }
