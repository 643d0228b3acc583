#pragma once
#include "platform/scene/Component.h"

/// Shows an interstitial when the minimum interval has passed. Keeps a plain static instance
/// that callers test for absence.
class TimeInterstitialShower : public sa::Component {
 public:
  static inline TimeInterstitialShower* instance = nullptr;  ///< the live shower, or nullptr

  /// Shows an interstitial when its time gate allows.
  virtual void CheckTimeAndShowInterstitial() {}
};
