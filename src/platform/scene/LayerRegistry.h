#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sa {

/// A set of layers as bits; bit i stands for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

/// Names of the 32 layers. Layer 0 is "Default"; content names the others and each new name
/// takes the next free index.
class LayerRegistry {
 public:
  LayerRegistry() { names[0] = "Default"; }
  /// Index of `name`, giving it the next free index when new; -1 when all 32 are taken.
  int Define(std::string_view name);
  /// Index of `name`, or -1 when no layer has that name.
  int Find(std::string_view name) const;
  /// Name of layer `index`, empty when unnamed.
  const std::string& Name(int index) const { return names[static_cast<std::size_t>(index) & 31]; }
  /// Mask of the named layers; unknown names add nothing.
  LayerMask Mask(std::initializer_list<std::string_view> layerNames) const;

 private:
  std::array<std::string, 32> names;
};

}  // namespace sa
