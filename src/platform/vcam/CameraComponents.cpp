/*
 * Adds the lens and the virtual camera to the registry the caller passes in.
 */
#include "platform/vcam/CameraComponents.h"

#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<CameraLens>();
  registry.Register<VirtualCamera>();
}

}  // namespace sa
