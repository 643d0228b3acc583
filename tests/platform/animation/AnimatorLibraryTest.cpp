/*
 * Writes small JSON clip and controller files into a temporary folder and checks what the
 * animation loaders make of them. The first fixture's tests call an AnimatorLibrary or the content
 * checks directly and compare handles or exact error messages. The second fixture adds a world, a
 * component registry and an AnimationSystem, so an Animator can name its controller by path and
 * have it resolved. Behaviours must be registered before a controller naming them is loaded, and
 * paths set on a live Animator are resolved when a frame runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/AnimationContentChecks.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace sa {
namespace {

// A key is [time, x, y, z] with the time in seconds, so Wave turns Arm to 90 over its 0.5 s. Arm
// must match the child object's name in the tests that bind parts.
constexpr std::string_view BodyClips = R"({
  "Idle": { "length": 1, "parts": { "Arm": { "rotation": [[0, 0, 0, 0], [1, 0, 0, 0]] } } },
  "Wave": { "length": 0.5, "parts": { "Arm": { "rotation": [[0, 0, 0, 0], [0.5, 0, 0, 90]] } } }
})";
constexpr std::string_view ExtraClips = R"({
  "Jump": { "length": 0.4, "parts": { "Arm": { "position": [[0, 0, 1, 0], [0.4, 0, 2, 0]] } } }
})";
// The order of states matters: tests index them, with Wave at 1 and Jump at 2, and expect
// /states/1 in an error path. No transition reaches Jump; it is there so that a state needs the
// second clip file.
constexpr std::string_view WaverController = R"({
  "clips": ["animations/Body", "animations/Extra"],
  "parameters": { "Wave": "trigger" },
  "states": [ { "name": "Idle", "clip": "Idle", "loop": true },
              { "name": "Wave", "clip": "Wave", "behaviours": ["Greeter"] },
              { "name": "Jump", "clip": "Jump" } ],
  "transitions": [ { "from": "Idle", "to": "Wave", "when": "Wave" },
                   { "from": "Wave", "to": "Idle", "exitTime": 1 } ]
})";

// Needs no behaviour of its own: the tests only look at whether its name is known to the registry
// or the check.
class Greeter final : public StateBehaviour {};

// Sets a trigger as soon as its object is enabled: it only sticks when the animator already has
// its controller then.
class WaveOnEnable final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "WaveOnEnable";
  bool sawTrigger = false;
  static void DescribeFields(FieldList<WaveOnEnable>&) {}
  // Reads the trigger back at once, so sawTrigger tells whether the controller was there at this
  // very moment and not some frames later.
  void OnEnable() override {
    Animator* animator = GetGameObject().GetComponent<Animator>();
    if (!animator) return;
    animator->SetTrigger("Wave");
    sawTrigger = animator->IsTriggerSet("Wave");
  }
};

class AnimatorLibraryTest : public ::testing::Test {
 protected:
  // Gives each test its own folder, named after the test. A parameterised test has a slash in its
  // name, which makes the folder nested; create_directories builds the levels in between.
  AnimatorLibraryTest() {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("sa-animlib-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left if it ended before the destructor.
    std::filesystem::remove_all(dir);
    for (const char* folder : {"animations", "animators", "prefabs"})
      std::filesystem::create_directories(dir / folder);
    Write("animations/Body", BodyClips);
    Write("animations/Extra", ExtraClips);
    Write("animators/Waver", WaverController);
    behaviours.Register<Greeter>("Greeter");
  }
  ~AnimatorLibraryTest() override { std::filesystem::remove_all(dir); }

  // The folder must already exist, as ofstream creates files but not directories. An existing file
  // is replaced, and the temporary stream closes at the end of the statement, so the text is on
  // disk before the next load.
  void Write(const std::string& resource, std::string_view text) {
    std::ofstream(dir / (resource + ".json"), std::ios::binary) << text;
  }

  std::filesystem::path dir;
  StateBehaviourRegistry behaviours;
};

TEST_F(AnimatorLibraryTest, ControllerDrawsItsStatesFromEveryListedClipFileAndIsShared) {
  AnimatorLibrary library(dir.string(), behaviours);
  auto controller = library.LoadController("animators/Waver");
  ASSERT_TRUE(controller) << controller.GetError().message;
  const auto& states = controller.Value()->States();
  ASSERT_EQ(states.size(), 3u);
  // Wave comes from animations/Body and Jump from animations/Extra, so both listed files were
  // searched.
  EXPECT_EQ(states[1].clip->Name(), "Wave");
  EXPECT_EQ(states[2].clip->Name(), "Jump");
  ASSERT_EQ(states[1].behaviours.size(), 1u);
  EXPECT_EQ(states[1].behaviours[0].type, "Greeter");

  auto again = library.LoadController("animators/Waver");
  ASSERT_TRUE(again);
  EXPECT_EQ(again.Value(), controller.Value());
  auto clips = library.LoadClips("animations/Body");
  ASSERT_TRUE(clips);
  EXPECT_EQ(clips.Value()->Find("Wave"), states[1].clip) << "clips are shared with the clip file's library";
}

// One controller file that must fail to load, with the whole error message expected from it. The
// name becomes the test's suffix, so it may hold only characters that GoogleTest accepts there.
struct BrokenController {
  const char* name;
  const char* text;  ///< nullptr: the file does not exist
  const char* message;
};

class AnimatorLibraryErrors : public AnimatorLibraryTest,
                              public ::testing::WithParamInterface<BrokenController> {};

TEST_P(AnimatorLibraryErrors, NameTheFileAndTheField) {
  const BrokenController& broken = GetParam();
  if (broken.text) Write("animators/Broken", broken.text);
  AnimatorLibrary library(dir.string(), behaviours);
  auto controller = library.LoadController("animators/Broken");
  ASSERT_FALSE(controller);
  // Compares the full text, so a change of wording, file prefix or field path in the loader's
  // errors has to be made here too.
  EXPECT_EQ(controller.GetError().message, broken.message);
}

// Field paths count from zero: listing Body twice is reported at /clips/1, the second entry, for
// Idle. UnknownClip lists only Extra, so Idle is unknown there although Body has it. A missing
// clip file is reported inside the controller's own error, after the field that named it.
INSTANTIATE_TEST_SUITE_P(
    Controllers, AnimatorLibraryErrors,
    ::testing::Values(
        BrokenController{"Missing", nullptr, "content: animators/Broken.json: cannot open file"},
        BrokenController{"MissingClipFile", R"({"clips": "animations/Nope", "states": [{"name": "A"}]})",
                         "content: animators/Broken.json: /clips: animations/Nope.json: cannot open file"},
        BrokenController{"ClipsNotPaths", R"({"clips": 3, "states": [{"name": "A"}]})",
                         "content: animators/Broken.json: /clips: expected a clip file's resource path or a "
                         "non-empty list of them"},
        BrokenController{"ClipInTwoFiles",
                         R"({"clips": ["animations/Body", "animations/Body"], "states": [{"name": "A"}]})",
                         "content: animators/Broken.json: /clips/1: clip 'Idle' is also in animations/Body"},
        BrokenController{"UnknownClip",
                         R"({"clips": "animations/Extra", "states": [{"name": "A", "clip": "Idle"}]})",
                         "content: animators/Broken.json: /states/0/clip: unknown clip 'Idle'"},
        BrokenController{"UnknownBehaviour",
                         R"({"states": [{"name": "A", "behaviours": ["PlayerFireAnimation"]}]})",
                         "content: animators/Broken.json: /states/0/behaviours/0: unknown state behaviour "
                         "'PlayerFireAnimation'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorLibraryTest, RefusesPathsOutsideTheContentFolder) {
  AnimatorLibrary library(dir.string(), behaviours);
  // Three ways to leave the folder or name nothing in it: a parent step, a leading slash and an
  // empty path.
  for (const char* path : {"../animators/Waver", "/animators/Waver", ""}) {
    auto controller = library.LoadController(path);
    ASSERT_FALSE(controller) << path;
    EXPECT_NE(controller.GetError().message.find("resource paths stay inside the content folder"),
              std::string::npos);
  }
}

// Both loads go through the same library under the same path. Body has no clip Run, so the first
// fails; if that result were kept, the corrected file would never be read.
TEST_F(AnimatorLibraryTest, FailuresAreNotKeptSoAFixedFileLoads) {
  AnimatorLibrary library(dir.string(), behaviours);
  Write("animators/Later", R"({"clips": "animations/Body", "states": [{"name": "A", "clip": "Run"}]})");
  EXPECT_FALSE(library.LoadController("animators/Later"));
  Write("animators/Later", R"({"clips": "animations/Body", "states": [{"name": "A", "clip": "Idle"}]})");
  EXPECT_TRUE(library.LoadController("animators/Later"));
}

TEST_F(AnimatorLibraryTest, ControllerCheckKnowsOnlyTheGivenBehaviourNames) {
  // The check takes plain names instead of a registry, so it can run without the behaviour
  // classes. An empty list means that it found no problem.
  ContentChecker::FileCheck knowsGreeter = MakeAnimatorControllerCheck(dir.string(), {"Greeter"});
  ContentChecker::FileCheck knowsOthers = MakeAnimatorControllerCheck(dir.string(), {"PlayerFireAnimation"});
  EXPECT_EQ(knowsGreeter("animators/Waver"), std::vector<std::string>{});
  EXPECT_EQ(knowsOthers("animators/Waver"),
            std::vector<std::string>{"content: animators/Waver.json: /states/1/behaviours/0: unknown state "
                                     "behaviour 'Greeter'"});
  // The check accepts fields for a known name: checking them is the game's loader's job.
  Write("animators/WithFields",
        R"({"states": [{"name": "A", "behaviours": [{"type": "Greeter", "fireTime": 0.4}]}]})");
  EXPECT_EQ(knowsGreeter("animators/WithFields"), std::vector<std::string>{});
}

TEST_F(AnimatorLibraryTest, ClipCheckReportsTheBadKey) {
  // The only key sits at 2 s in a clip of 1 s. The reported path ends in /0/0: the first key, and
  // in it the first number, its time.
  Write("animations/Bad", R"({"Idle": {"length": 1, "parts": {"Arm": {"rotation": [[2, 0, 0, 0]]}}}})");
  ContentChecker::FileCheck check = MakeAnimationClipCheck(dir.string());
  EXPECT_EQ(check("animations/Body"), std::vector<std::string>{});
  EXPECT_EQ(check("animations/Bad"),
            std::vector<std::string>{"content: animations/Bad.json: /Idle/parts/Arm/rotation/0/0: key time "
                                     "is past the clip's length (1 s)"});
}

// Joins the library to a running world, so controllers can be reached through an Animator's path.
// The component types must be registered before a template that names them is instantiated.
class AnimatorContentFieldTest : public AnimatorLibraryTest {
 protected:
  AnimatorContentFieldTest() {
    RegisterAnimationComponents(components);
    components.Register<WaveOnEnable>();
    system.SetLibrary(&library);
  }

  // One frame of 0.02 s. Animation runs after the updates, so it sees what they changed in the
  // same frame, and destroyed objects are flushed last.
  void Frame() {
    time.BeginFrame(0.02);
    world.RunStarts();
    world.RunUpdates();
    system.OnAnimate(time);
    world.FlushDestroyed();
  }

  ComponentRegistry components;
  World world;
  Time time;
  // Takes the world by reference, so the world has to be declared above it.
  AnimationSystem system{world};
  // The base constructor has already run by now, so dir is set and Greeter is registered.
  AnimatorLibrary library{dir.string(), behaviours};
};

TEST_F(AnimatorContentFieldTest, ContentNamesTheControllerAndItIsThereWhenTheObjectEnables) {
  Write("prefabs/Waver", R"({ "name": "Waver",
    "components": [ { "type": "Animator", "controller": "animators/Waver" }, { "type": "WaveOnEnable" } ],
    "children": [ { "name": "Arm" } ] })");
  TemplateLibrary templates(dir.string(), components);
  auto built = templates.Instantiate(world, "prefabs/Waver");
  ASSERT_TRUE(built) << built.GetError().message;
  auto* animator = built.Value()->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->ControllerPath(), "animators/Waver");
  // No frame has run yet, so the controller can only have come from instantiating the template,
  // not from a later pass of the system.
  ASSERT_NE(animator->Controller(), nullptr);
  EXPECT_TRUE(built.Value()->GetComponent<WaveOnEnable>()->sawTrigger);
  // Two frames are 0.04 s, well inside the 0.5 s Wave clip, so the exit transition back to Idle
  // cannot have fired yet.
  Frame();
  Frame();
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
  EXPECT_EQ(animator->BoundPartCount(), 1u);
}

TEST_F(AnimatorContentFieldTest, SystemResolvesAPathSetLaterAndLogsABrokenFileOnce) {
  GameObject& good = world.CreateObject("Good");
  // Gives the clips the part they animate.
  world.CreateObject("Arm", &good);
  Animator& waver = good.AddComponent<Animator>();
  EXPECT_EQ(waver.Controller(), nullptr);
  waver.SetControllerPath("animators/Waver");
  GameObject& bad = world.CreateObject("Bad");
  Animator& broken = bad.AddComponent<Animator>();
  broken.SetControllerPath("animators/Nope");

  // Starts before the first frame, so it sees every attempt to resolve the broken path. Three
  // frames must still give one line.
  log::Capture capture;
  Frame();
  Frame();
  Frame();
  EXPECT_NE(waver.Controller(), nullptr);
  // Nothing set the Wave trigger, so the animator stays in the first state.
  EXPECT_EQ(waver.CurrentStateName(), "Idle");
  EXPECT_EQ(broken.Controller(), nullptr);
  EXPECT_EQ(
      capture.Count("animation: /Bad: Animator.controller: content: animators/Nope.json: cannot open file"),
      1)
      << (capture.Lines().empty() ? "" : capture.Lines().front());
}

TEST_F(AnimatorContentFieldTest, WithoutALibraryPathsStayUnresolved) {
  // Takes back the library that the fixture's constructor set.
  system.SetLibrary(nullptr);
  GameObject& object = world.CreateObject("Waver");
  Animator& animator = object.AddComponent<Animator>();
  animator.SetControllerPath("animators/Waver");
  Frame();
  EXPECT_EQ(animator.Controller(), nullptr);
  EXPECT_TRUE(animator.CurrentStateName().empty());
}

}  // namespace
}  // namespace sa
