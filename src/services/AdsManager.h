#pragma once
#include "platform/scene/Component.h"

/// Banner, interstitial and rewarded ads. Keeps a plain static instance that callers test for
/// absence: the game runs without it.
class AdsManager : public sa::Component {
 public:
  static inline AdsManager* instance = nullptr;  ///< the live manager, or nullptr

  /// Loads the first rewarded video.
  virtual void LoadRewardedAdAtFirst() {}
  /// Loads the first banner.
  virtual void LoadBannerAtFirst() {}
  /// Shows the banner.
  virtual void ShowBanner() {}
};
