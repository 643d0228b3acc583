#pragma once
#include "core/AsyncSceneTransfer.h"

/// Hands over to the game scene as soon as its background load is ready, on the start-up
/// scene's transfer object, for start-ups that show no splash animation.
class TransferWhenLoaded : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "TransferWhenLoaded";
  static void DescribeFields(sa::FieldList<TransferWhenLoaded>&) {}
  void Update() override {
    AsyncSceneTransfer* transfer = GetGameObject().GetComponent<AsyncSceneTransfer>();
    if (transfer && transfer->async && transfer->async->progress >= 0.9f &&
        !transfer->async->allowSceneActivation) {
      transfer->Transfer();
    }
  }
};
