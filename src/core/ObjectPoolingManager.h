#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/DontDestoryGenericSingletonClass.h"
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

/// Hands out copies made once at start-up, by pool name, and takes them back. A template named
/// "Blood_5" (its root object's name) gives the pool "Blood" with five copies, each named
/// "Blood", so a copy finds its way back by its own name. Pools never grow.
class ObjectPoolingManager : public DontDestoryGenericSingletonClass<ObjectPoolingManager> {
 public:
  static constexpr const char* TypeName = "ObjectPoolingManager";

  std::vector<std::string> poolingList;  ///< resource paths of the templates, one per pool
  sa::Ref<sa::GameObject> parent;        ///< the holder found by the last lookup
  sa::RoutineHandle value;               ///< the pending timed return of the object being returned
  sa::Ref<sa::GameObject> child;         ///< the copy examined last while handing out

  static void DescribeFields(sa::FieldList<ObjectPoolingManager>& fields) {
    fields.Add("poolingList", &ObjectPoolingManager::poolingList);
  }
  /// The pool rule for a template name: "Blood_5" is the pool "Blood" with 5 copies. False when
  /// the name has no pool part or no whole-number count; the count itself is not range-checked.
  static bool SplitPoolName(const std::string& name, std::string& pool, int& count);
  void Awake() override;

  /// A free copy of pool `name`, activated; nullptr (and a log line) when the pool is exhausted.
  sa::GameObject* GetObject(const std::string& name);
  /// Hands out, then attaches the copy to `newParent` keeping its world position.
  sa::GameObject* GetObject(const std::string& name, sa::GameObject& newParent);
  /// Hands out, then moves the copy to the world `position`.
  sa::GameObject* GetObject(const std::string& name, const sa::Vec3& position);
  /// Hands out, moves to `position`, and takes it back after `rntTime` game seconds.
  sa::GameObject* GetObject(const std::string& name, const sa::Vec3& position, float rntTime);
  /// Hands out and takes it back after `rntTime` game seconds.
  sa::GameObject* GetObject(const std::string& name, float rntTime);
  /// Hands out, moves to `position`, and takes it back once its particle effect stops.
  sa::GameObject* GetParticleObject(const std::string& name, const sa::Vec3& position);
  /// Hands out, moves to `position`, and takes it back after its particle effect's length (the
  /// emission plus a particle's lifetime, game seconds): the effect's own clock, which does not
  /// depend on anything drawing it. A copy without an effect goes back at the next frame.
  sa::GameObject* GetEffectObject(const std::string& name, const sa::Vec3& position);
  /// Takes a copy back at once (cancelling a pending timed return); others are left alone.
  void ReturnObject(sa::GameObject* object);
  /// Takes a copy back after `time` game seconds.
  void ReturnObject(sa::GameObject* object, float time);
  /// Takes back every copy handed out since the last call, then forgets them.
  void AllReturn();

 private:
  sa::Routine WaitReturn(sa::Ref<sa::GameObject> object, float time);
  sa::Routine StartParticlePlaing(sa::Ref<sa::GameObject> object);
  void BuildPool(const std::string& resourcePath);

  // Class-wide, like the pools themselves: they outlive scene loads with the manager.
  static inline std::map<std::string, sa::Ref<sa::GameObject>> parents;
  static inline std::map<const sa::GameObject*, std::pair<sa::Ref<sa::GameObject>, sa::RoutineHandle>>
      pendingReturns;
  static inline std::vector<sa::Ref<sa::GameObject>> usingObject;
};
