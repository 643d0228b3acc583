#include "aiming/OutLineChanger.h"

void OutLineChanger::SetOutLineValues(bool on) {
  sa::render::MeshRenderer* renderer = render.Get();
  if (!renderer || !outLineMaterial) return;
  if (on) {
    // Captured once: a second "on" must not take the outline look for the renderer's own.
    if (!defaultMaterial) defaultMaterial = renderer->outline;
    renderer->outline = true;
  } else if (defaultMaterial) {
    renderer->outline = *defaultMaterial;
  }
}
