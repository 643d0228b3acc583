#pragma once
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"
#include "stages/Interaction.h"

/// A button or rope: shot once, it sets another prop off and lets a held body go. A second shot
/// does nothing.
class InteractionButton : public Interaction {
 public:
  static constexpr const char* TypeName = "InteractionButton";

  sa::Ref<Interaction> myInteraction;  ///< the prop it sets off; may be empty
  sa::Ref<sa::Rigidbody> rbObject;     ///< a body it releases to fall or swing freely; may be empty

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<InteractionButton>& fields) {
    DescribeInteractionFields(fields);
    fields.Add("myInteraction", &InteractionButton::myInteraction)
        .Add("rbObject", &InteractionButton::rbObject);
  }

  /// Once: the effect shown, "Break" played, `myInteraction` set off, `rbObject` released.
  void OnInteraction() override;
};
