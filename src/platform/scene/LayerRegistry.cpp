/*
 * Maps layer names to indices by linear search, with an empty string marking a free slot, and
 * turns lists of names into bit masks.
 */
#include "platform/scene/LayerRegistry.h"

namespace sa {

int LayerRegistry::Define(std::string_view name) {
  if (int found = Find(name); found >= 0) return found;
  // Starts at 1 because the constructor already gave slot 0 its name.
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i].empty()) {
      names[i] = std::string(name);
      return static_cast<int>(i);
    }
  }
  return -1;
}

int LayerRegistry::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

LayerMask LayerRegistry::Mask(std::initializer_list<std::string_view> layerNames) const {
  LayerMask mask = 0;
  for (std::string_view name : layerNames) {
    if (int index = Find(name); index >= 0) mask |= 1u << index;
  }
  return mask;
}

}  // namespace sa
