#pragma once
#include <string>
#include <string_view>

namespace sa {
class SettingsStore;
}

/// One stored value of the game: the key's text in the settings store and the value it reads as
/// while absent. Saved games are found by these texts, so a text never changes once shipped.
template <typename T>
struct ProgressKey {
  std::string_view name;  ///< the key's text in the settings store
  T defaultValue;         ///< what the key reads as while absent or unusable
};

/// The game's stored progress and switches: every key it keeps in the settings store, read and
/// written by type, and the flush that makes a group of writes durable.
///
/// A stored value this game cannot use (a key holding another type than its own, a number that
/// is not finite) reads as the key's default: one warning line names the key and the value is
/// dropped from the store, so it is reported once and the next flush removes it from the file.
/// No other key is touched. Used from the main thread only.
class Progress {
 public:
  using IntKey = ProgressKey<int>;
  using FloatKey = ProgressKey<float>;
  using TextKey = ProgressKey<std::string_view>;

  static constexpr IntKey Money{"Money", 0};                            ///< the player's money
  static constexpr FloatKey NewAgent{"NewAgent", 0};                    ///< the new-agent gauge, 1 = full
  static constexpr IntKey IsFirstExe{"IsFirstExe", 0};                  ///< 1 after the first run's report
  static constexpr IntKey CurrentStageNumber{"CurrentStageNumber", 0};  ///< the stage slot index
  static constexpr IntKey TotalStageNumber{"TotalStageNumber", 1};      ///< the level number shown

  static constexpr IntKey Haptic{"Haptic", 0};  ///< 1 = vibration switched off, 0 = on
  static constexpr IntKey Sound{"Sound", 0};    ///< 1 = effect sounds switched off, 0 = on
  static constexpr IntKey Music{"Music", 0};    ///< 1 = music switched off, 0 = on

  static constexpr IntKey UseSkin{"UseSkin", 0};                    ///< the equipped skin's index
  static constexpr IntKey GetFirstNewSkin{"GetFirstNewSkin", 0};    ///< 1 once the first new agent is drawn
  static constexpr FloatKey SelectPositionX{"SelectPositionX", 0};  ///< the skin list's scroll, x
  static constexpr FloatKey SelectPositionY{"SelectPositionY", 0};  ///< the skin list's scroll, y
  static constexpr FloatKey SelectPositionZ{"SelectPositionZ", 0};  ///< kept 0 beside the other two

  static constexpr IntKey IS_TotalCount{"IS_TotalCount", 0};  ///< interstitials closed, ever
  static constexpr IntKey RV_TotalCount{"RV_TotalCount", 0};  ///< rewards earned, ever

  static constexpr TextKey RetentionStamp{"retentionStamp", ""};  ///< the install-day stamp; absent at first
  static constexpr IntKey WaitReview{"WaitReview", 0};  ///< the last review mode; absent until chosen

  /// The date of the last successful access report; "new" until the first one.
  static constexpr TextKey LastAccessDate{"PREF_LAST_ACCESS_DATE", "new"};
  static constexpr TextKey Idcu{"PREF_IDCU", ""};  ///< the custom user id; absent at first
  static constexpr IntKey TrackingEnabled{"PREF_TRACKING_ENABLED", 1};  ///< 1 while ad tracking is allowed
  static constexpr IntKey Referrer{"PREF_REFERRER", 0};                 ///< the attribution network, if known

  /// The key of skin `skinNumber`'s ownership flag: "Skin" followed by the index in decimal.
  static std::string SkinKey(int skinNumber);

  /// Progress kept in `store`, which must outlive this object.
  explicit Progress(sa::SettingsStore& store) : store(&store) {}
  /// The running game's progress, in the engine's settings store.
  static Progress Current();

  /// The integer under `key`, or its default while absent or unusable.
  int Get(IntKey key) const;
  /// The float under `key`, or its default while absent or unusable (never NaN or infinite).
  float Get(FloatKey key) const;
  /// The text under `key`, or its default while absent or unusable.
  std::string Get(TextKey key) const;
  /// True when `key` holds a value this game can use (an unusable one is reported and dropped).
  template <typename T>
  bool Has(ProgressKey<T> key) const;

  /// Stores `value` under `key`; durable at the next `Flush()`.
  void Set(IntKey key, int value);
  /// Stores `value` under `key`; durable at the next `Flush()`.
  void Set(FloatKey key, float value);
  /// Stores `value` under `key`; durable at the next `Flush()`.
  void Set(TextKey key, std::string_view value);

  /// Skin `skinNumber`'s ownership flag: 1 when owned, 0 (or another value written) when not.
  int SkinFlag(int skinNumber) const;
  /// Stores skin `skinNumber`'s ownership flag; durable at the next `Flush()`.
  void SetSkinFlag(int skinNumber, int value);

  /// Commits every write since the last flush. A failure is one error line (the store's, naming
  /// its file) and the writes stay pending for the next flush. True when committed.
  bool Flush();

 private:
  sa::SettingsStore* store;
};
