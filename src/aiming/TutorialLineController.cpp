#include "aiming/TutorialLineController.h"

void TutorialLineController::Awake() {
  line = GetGameObject().GetComponent<sa::render::LineRenderer>();
  sa::render::LineRenderer* own = line.Get();
  if (!own) return;
  positions = own->points;
  // The growing line never holds more than the preset; sized now, it never allocates as it grows.
  renderPosition.reserve(positions.size());
  own->SetEnabled(false);
}

void TutorialLineController::FixedUpdate() {
  sa::render::LineRenderer* own = line.Get();
  if (!own) return;
  // NOTE: growth stops once count reaches the preset length, so the last one or two preset
  // points are never shown.
  if (count < static_cast<std::int32_t>(positions.size())) {
    renderPosition.assign(positions.begin(), positions.begin() + count);
    own->points = renderPosition;
    own->SetEnabled(true);
    count += PointsPerStep;
  }
  own->textureOffset -= ScrollPerStep;
}
