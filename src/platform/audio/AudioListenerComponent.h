#pragma once
#include "platform/scene/Component.h"

namespace sa {

template <typename T>
class FieldList;

/// Marks the object 3D sounds are heard from (the main camera): while it is enabled, the
/// world's `AudioSystem` puts the device's listener at the object's world position, facing its
/// forward with its up, once per frame. With several enabled, the one enabled last is used.
class AudioListenerComponent : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "AudioListenerComponent";
  /// No designer fields: the object's transform is the whole state.
  static void DescribeFields(FieldList<AudioListenerComponent>& fields);

  /// Becomes the world's listener.
  void OnEnable() override;
  /// Hands the listener back to the one enabled before (or leaves it where it was).
  void OnDisable() override;
};

}  // namespace sa
