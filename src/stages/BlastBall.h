#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/render/components/MeshRenderer.h"

/// The round part of a blast that the particle squares cannot draw: a ball of fire or light on
/// its object's renderer that swells from its designed size and fades out, once each time the
/// object is shown, over `seconds` of game time. Gone, it draws nothing until shown again.
class BlastBall : public sa::Component {
 public:
  static constexpr const char* TypeName = "BlastBall";

  float growth = 4;                      ///< times its designed size it swells to
  float seconds = 0.3f;                  ///< game seconds from shown to gone
  sa::Color colorEnd{1, 0.5f, 0.1f, 0};  ///< its colour at the end; it starts at the renderer's own

  /// Declares the designer fields: growth, seconds and colorEnd.
  static void DescribeFields(sa::FieldList<BlastBall>& fields) {
    fields.Add("growth", &BlastBall::growth)
        .Add("seconds", &BlastBall::seconds)
        .Add("colorEnd", &BlastBall::colorEnd);
  }

  /// Notes the designed size and colour of the renderer on its object.
  void Awake() override;
  /// Starts again from the designed size and colour.
  void OnEnable() override;
  /// Swells (out-quad) and fades (in-quad) with game time; hides the ball at the end.
  void Update() override;

 private:
  void Show(float t);

  sa::Ref<sa::render::MeshRenderer> ball;
  sa::Vec3 designedScale{1, 1, 1};
  sa::Color colorStart{1, 1, 1, 1};
  float age = 0;
};
