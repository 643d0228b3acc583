#pragma once
#include "core/EndEvent.h"
#include "core/KillEvent.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "targets/Enemy.h"

namespace sa::test {

/// A target of the spine's tests: adds its lives when enabled, counts a death per hit and runs
/// the last-death path as real targets do.
class StandInTarget : public Enemy {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StandInTarget";
  int lives = 1;
  int hp = 0;
  bool armed = false;

  static void DescribeFields(FieldList<StandInTarget>& fields) { fields.Add("lives", &StandInTarget::lives); }
  void OnEnable() override {
    hp = lives;
    armed = false;
    for (int i = 0; i < lives; ++i) TargetManager::Instance()->AddTarget();
  }
  void Setting() override { armed = true; }
  /// One bullet: takes a life and runs the kill script and, on the last life, the victory.
  void Hit() {
    if (hp <= 0) return;
    --hp;
    TargetManager::Instance()->Death();
    StageManager::Instance()->KillEvent();
    if (TargetManager::Instance()->targetCount == 0) {
      Utility::SetTimeScale(Utility::MonsterDieTimeScale);
      StageManager::Instance()->IsVictory();
    }
  }
};

/// A kill script: a phase ends after `groupSize` deaths; phase 0's end arms `onTarget1`.
class PhaseKillEvent : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "PhaseKillEvent";
  int groupSize = 2;
  int calls = 0;

  static void DescribeFields(FieldList<PhaseKillEvent>& fields) {
    DescribeKillFields(fields);
    fields.Add("groupSize", &PhaseKillEvent::groupSize);
  }
  void OnEvent() override {
    ++calls;
    if (TargetManager::Instance()->dieCount < groupSize) return;
    TargetManager::Instance()->ResetDieCount();
    SetCount(Count() + 1);
    if (Count() == 1 && onTarget1) TargetManager::Instance()->OnTarget(*onTarget1);
  }
  int Phase() const { return Count(); }
};

/// An end script that counts its calls and closes the stage at once.
class CountingEndEvent : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "CountingEndEvent";
  int calls = 0;
  static void DescribeFields(FieldList<CountingEndEvent>&) {}
  void OnEvent() override {
    ++calls;
    StageManager::Instance()->CheckNextStage();
  }
};

}  // namespace sa::test

#include "services/AnalyticsManager.h"
#include "services/PushEvent.h"
#include "services/PushManager.h"
#include "services/TimeInterstitialShower.h"

namespace sa::test {

/// Service fakes with the real managers' contract, recording what the game asked of them.
/// The stand-alone ones register themselves as the static instance while they live.
class RecordingAnalytics : public AnalyticsManager {
 public:
  RecordingAnalytics() { instance = this; }
  ~RecordingAnalytics() override { instance = nullptr; }
  void TryStage(int level) override { tries.push_back(level); }
  void ClearStage(int level) override { clears.push_back(level); }
  std::vector<int> tries, clears;
};

class RecordingReminder : public PushManager {
 public:
  RecordingReminder() { instance = this; }
  ~RecordingReminder() override { instance = nullptr; }
  void RequestAutho() override { ++requests; }
  int requests = 0;
};

class RecordingInterstitials : public TimeInterstitialShower {
 public:
  RecordingInterstitials() { instance = this; }
  ~RecordingInterstitials() override { instance = nullptr; }
  void CheckTimeAndShowInterstitial() override { ++checks; }
  int checks = 0;
};

class RecordingReview : public PushEvent {
 public:
  void StoreReview() override { ++reviews; }
  int reviews = 0;
};

}  // namespace sa::test
