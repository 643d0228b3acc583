/*
 * Exercises the pool manager on a loaded game. Copies wait inactive under a holder named after
 * their template, go out when asked for by that name, and come back through an explicit return, a
 * timer, the end of an effect, a full return or the stage being deactivated. A copy's active flag
 * and its parent tell the tests whether it is out or back. The last test leaves the pools aside
 * and checks how ObjectReset restores a pose when its object is deactivated.
 */
#include <gmock/gmock.h>

#include "core/ObjectPoolingManager.h"
#include "core/ObjectReset.h"
#include "platform/render/components/ParticleEffect.h"
#include "support/SpineFixture.h"

namespace sa {
namespace {

class ObjectPoolingTest : public test::SpineFixture {
 protected:
  // The stage is placed first because LoadGame sets slot 0 up from whatever has been placed there.
  void SetUp() override {
    PlaceStage(0, "OneGroup");
    LoadGame();
  }
  ObjectPoolingManager& Pools() { return *ObjectPoolingManager::Instance(); }
  // Dereferences the lookup directly, so the name has to be that of an existing holder directly
  // reachable from the manager's object.
  GameObject& Holder(const char* name) { return *Pools().GetGameObject().FindChild(name); }
};

TEST_F(ObjectPoolingTest, TemplateNameGivesThePoolAndItsCount) {
  GameObject& blood = Holder("Blood");
  // Asserted rather than expected, since the loop below indexes five children and must not run on
  // a shorter holder.
  ASSERT_EQ(blood.ChildCount(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(blood.Child(i).Name(), "Blood");
    EXPECT_FALSE(blood.Child(i).ActiveSelf());
  }
  EXPECT_EQ(Holder("WallHit").ChildCount(), 3u);
  EXPECT_NE(Holder("WallHit").Child(0).FindChild("Spark"), nullptr);
}

TEST_F(ObjectPoolingTest, ExhaustedPoolLogsAndYieldsNothing) {
  std::vector<GameObject*> handed;
  // WallHit holds three copies, so these three requests drain it and the fourth one below gets
  // null. The pool does not grow to meet demand.
  for (int i = 0; i < 3; ++i) handed.push_back(Pools().GetObject("WallHit", Vec3{1, 2, 3}));
  for (GameObject* copy : handed) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(math::ApproxEqual(copy->GetTransform().Position(), {1, 2, 3}));
  }
  EXPECT_EQ(Pools().GetObject("WallHit"), nullptr);
  // The line keeps its text and names the pool after it.
  EXPECT_TRUE(logLines.Contains(" [ ObjectPooling ] Return Failed: WallHit"));
  // An unknown name also yields null but logs two lines, first that no parent was found and then
  // the same failure line an empty pool gives.
  EXPECT_EQ(Pools().GetObject("Nope"), nullptr);
  EXPECT_TRUE(logLines.Contains("[ ObjectPooling ] Nope Parent NotFound "));
  EXPECT_TRUE(logLines.Contains(" [ ObjectPooling ] Return Failed: Nope"));
}

TEST_F(ObjectPoolingTest, ExplicitReturnCancelsAPendingTimedReturn) {
  // The last argument books a return 2 s from now. The copy is returned by hand after 1 s and
  // handed out again, then 1.5 s more pass. That makes 2.5 s since the booking, so a timer that
  // had survived would have switched the reused copy off.
  GameObject* copy = Pools().GetObject("Blood", Vec3{0, 0, 5}, 2.0f);
  ASSERT_NE(copy, nullptr);
  Seconds(1.0f);
  EXPECT_TRUE(copy->ActiveSelf());
  Pools().ReturnObject(copy);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(math::ApproxEqual(copy->GetTransform().Position(), {0, 0, 0}));
  GameObject* again = Pools().GetObject("Blood");
  EXPECT_EQ(again, copy) << "the first free copy is handed out again";
  Seconds(1.5f);
  EXPECT_TRUE(again->ActiveSelf()) << "the cancelled return must not take it back";
}

TEST_F(ObjectPoolingTest, TimedReturnTakesTheCopyBackUnderItsHolder) {
  GameObject& parent = engine.GetWorld().CreateObject("Parent");
  GameObject* copy = Pools().GetObject("Blood", parent);
  // Booking a return leaves the copy where it is. It stays under the borrowed parent until the 0.5
  // s have run, and the 0.6 s wait below leaves room for whole frames.
  Pools().ReturnObject(copy, 0.5f);
  EXPECT_EQ(copy->Parent(), &parent);
  Seconds(0.6f);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->Parent(), &Holder("Blood"));
}

TEST_F(ObjectPoolingTest, AllReturnPutsEverythingBackAndForgets) {
  GameObject* first = Pools().GetObject("Blood");
  GameObject* second = Pools().GetObject("WallHit");
  // One copy is already back when AllReturn runs, so the call has to cope with a mix of returned
  // and outstanding copies.
  Pools().ReturnObject(first);
  GameObject& elsewhere = engine.GetWorld().CreateObject("Elsewhere");
  // Moved under an unrelated object, so the way home cannot be read from the copy's current
  // parent.
  second->SetParent(&elsewhere);
  Pools().AllReturn();
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(second->Parent(), &Holder("WallHit"));
}

TEST_F(ObjectPoolingTest, StageDeactivationReturnsWhatItHandedOut) {
  GameObject* copy = Pools().GetObject("Blood");
  // No pool method is called here; switching the stage off is enough to bring the copy back.
  CurrentStage().GetGameObject().SetActive(false);
  EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(ObjectPoolingTest, EffectCopyReturnsOnceItsParticlesStop) {
  GameObject* copy = Pools().GetObject("WallHit");
  ASSERT_NE(copy, nullptr);
  // Taken and returned at once just to equip it. The first free copy is handed out again, so the
  // effect added below sits on the very copy that GetParticleObject will deliver.
  Pools().ReturnObject(copy);
  auto& effect = copy->FindChild("Spark")->AddComponent<render::ParticleEffect>();
  effect.burst = 4;
  effect.lifetime = 0.5f;
  GameObject* shown = Pools().GetParticleObject("WallHit", Vec3{2, 0, 0});
  ASSERT_EQ(shown, copy);
  // The render system simulates effects; stand in for it frame by frame.
  for (int frame = 0; frame < 20; ++frame) {
    effect.Simulate(1.0f / 60);
    Frames(1);
  }
  EXPECT_TRUE(copy->ActiveSelf()) << "still playing after a third of a second";
  // The first twenty frames add up to 0.33 s, short of the 0.5 s lifetime. Twenty more make 0.67
  // s, by which time the burst has died out and the copy must be back.
  for (int frame = 0; frame < 20; ++frame) {
    effect.Simulate(1.0f / 60);
    Frames(1);
  }
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_FALSE(copy->ActiveSelf()) << "returned once the effect stopped";
  EXPECT_EQ(copy->Parent(), &Holder("WallHit"));
}

// An effect is expected to stay out for duration plus lifetime, because a particle emitted at the
// very end of the emission still lives its full time. Burst gives 0 + 0.45 = 0.45 s and Emitting
// 0.5 + 0.3 = 0.8 s.
struct EffectLengthCase {
  const char* name;
  float duration;  ///< seconds of emission
  float lifetime;  ///< seconds a particle lives
};

class EffectLengthTest : public ObjectPoolingTest, public ::testing::WithParamInterface<EffectLengthCase> {};

TEST_P(EffectLengthTest, AnEffectCopyGoesBackAfterItsEffectsLengthWithNothingDrawingIt) {
  const EffectLengthCase& length = GetParam();
  GameObject* copy = Pools().GetObject("WallHit");
  ASSERT_NE(copy, nullptr);
  Pools().ReturnObject(copy);
  auto& effect = copy->FindChild("Spark")->AddComponent<render::ParticleEffect>();
  effect.duration = length.duration;
  effect.lifetime = length.lifetime;
  GameObject* shown = Pools().GetEffectObject("WallHit", Vec3{2, 0, 0});
  ASSERT_EQ(shown, copy);
  EXPECT_TRUE(math::ApproxEqual(copy->GetTransform().Position(), {2, 0, 0}));
  // No render system here: the effect never simulates, so only its length can send it back.
  const float total = length.duration + length.lifetime;
  // Looks 0.1 s before the end and again 0.05 s after it: at 0.35 s and 0.5 s for Burst, at 0.7 s
  // and 0.85 s for Emitting.
  Seconds(total - 0.1f);
  EXPECT_TRUE(copy->ActiveSelf()) << "out for the effect's whole length";
  Seconds(0.15f);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->Parent(), &Holder("WallHit"));
}

// The case name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lengths, EffectLengthTest,
                         ::testing::Values(EffectLengthCase{"Burst", 0, 0.45f},
                                           EffectLengthCase{"Emitting", 0.5f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolingTest, ObjectsThatAreNotPooledAreLeftAlone) {
  GameObject& stranger = engine.GetWorld().CreateObject("Stranger");
  Pools().ReturnObject(&stranger);
  Pools().ReturnObject(nullptr);
  EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(ObjectPoolingTest, ObjectResetRestoresThePoseAndFreezesItsBody) {
  GameObject& crate = engine.GetWorld().CreateObject("Crate");
  // Kept inactive while it is posed and given its components, so that the pose is already (1, 0,
  // 2) with a yaw of 30 degrees when ObjectReset first becomes active.
  crate.SetActive(false);
  crate.GetTransform().SetLocalPosition({1, 0, 2});
  crate.GetTransform().SetLocalEulerAngles({0, 30, 0});
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  crate.AddComponent<ObjectReset>();
  crate.SetActive(true);
  crate.GetTransform().SetLocalPosition({5, -1, 7});  // knocked over
  crate.GetTransform().SetLocalEulerAngles({80, 10, 40});
  // Deactivation alone triggers the reset. The pose returns to the one held at activation, and the
  // body ends up kinematic with every axis frozen, so physics cannot move it again.
  crate.SetActive(false);
  EXPECT_TRUE(math::ApproxEqual(crate.GetTransform().LocalPosition(), {1, 0, 2}));
  EXPECT_NEAR(crate.GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(crate.GetTransform().LocalEulerAngles().x, 0.0f, 1e-3f);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezeAll);
}

}  // namespace
}  // namespace sa
