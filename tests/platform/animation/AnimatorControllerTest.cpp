/*
 * Checks how controller JSON turns into parameters, states and transitions, and which message each
 * kind of malformed input produces. The load tests run on the animation test world because
 * AnimatorController::Load needs its clip library and behaviour registry to resolve names. The
 * condition tests need no world: AnimatorCondition::Parse turns text and a parameter list into a
 * parameter index, a mode and a threshold, and Holds later weighs a value against these. The two
 * error tables compare complete messages, so rewording an error in the loader or the parser means
 * changing its row here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestWorld.h"
#include "platform/animation/AnimatorCondition.h"

namespace sa {
namespace {

using AnimatorControllerLoad = test::AnimationTestWorld;

// One document mixes the short and long spellings the loader accepts: a parameter as a type name
// or an object, a behaviour as a name or an object, and "when" as a list or a single string.
// States and transitions keep their file order, so the checks below can address them by index.
// Parameters are looked up by name instead, since the members of a JSON object carry no order.
TEST_F(AnimatorControllerLoad, ReadsParametersStatesAndTransitions) {
  auto controller = Controller(R"({
    "parameters": {
      "Run": "trigger",
      "DontWalk": { "type": "bool", "default": true },
      "Speed": { "type": "float", "default": 0.5 },
      "Hand": { "type": "int", "default": -2 }
    },
    "default": "Shoot",
    "states": [
      { "name": "Idle", "clip": "Ramp", "loop": true },
      { "name": "Shoot", "clip": "Short", "speed": 1.5,
        "behaviours": ["Recorder", { "type": "Firing", "fireTime": 0.4 }] },
      { "name": "Empty" }
    ],
    "transitions": [
      { "from": "Idle", "to": "Shoot", "when": ["Run", "!DontWalk", "Speed > 0.1", "Hand == 1"], "fade": 0.1 },
      { "from": "Shoot", "to": "Idle", "exitTime": 1 },
      { "from": "*", "to": "Empty", "when": "Run", "toSelf": true }
    ]
  })");
  // A fatal assertion, because every check below dereferences the pointer.
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->Parameters().size(), 4u);
  // FindParameter returns a signed index so that it can report a miss as -1. The cast is valid
  // here because "Hand" is declared above; cast from -1 it would become a huge index.
  const AnimatorParameter& hand =
      controller->Parameters()[static_cast<std::size_t>(controller->FindParameter("Hand"))];
  EXPECT_EQ(hand.type, ParameterType::Int);
  EXPECT_EQ(hand.defaultValue.intValue, -2);
  const int dontWalk = controller->FindParameter("DontWalk");
  EXPECT_TRUE(controller->Parameters()[static_cast<std::size_t>(dontWalk)].defaultValue.boolValue);
  EXPECT_EQ(controller->FindParameter("Nope"), -1);

  // "Shoot" is the second state, so this cannot pass through the fallback to the first state.
  EXPECT_EQ(controller->DefaultState(), controller->FindState("Shoot"));
  const AnimatorState& shoot = controller->States()[1];
  // Compares pointers: the state refers to the very clip the library holds, not to a copy with
  // equal content.
  EXPECT_EQ(shoot.clip, clips.Find("Short"));
  EXPECT_FLOAT_EQ(shoot.speed, 1.5f);
  // "Shoot" does not mention "loop", which therefore defaults to false.
  EXPECT_FALSE(shoot.loop);
  ASSERT_EQ(shoot.behaviours.size(), 2u);
  EXPECT_EQ(shoot.behaviours[1].type, "Firing");
  // "type" picks the behaviour and is taken out of the object; what is left forms the fields.
  EXPECT_EQ(shoot.behaviours[1].fields, Json({{"fireTime", 0.4}}));
  EXPECT_TRUE(controller->States()[0].loop);
  EXPECT_EQ(controller->States()[2].clip, nullptr);
  // A state without a clip has a length of 1 rather than 0.
  EXPECT_FLOAT_EQ(controller->States()[2].Length(), 1.0f);

  ASSERT_EQ(controller->Transitions().size(), 3u);
  const AnimatorTransition& toShoot = controller->Transitions()[0];
  EXPECT_EQ(toShoot.conditions.size(), 4u);
  // A separate flag records whether "exitTime" was given, so a reader need not infer it from the
  // number.
  EXPECT_FALSE(toShoot.hasExitTime);
  EXPECT_FLOAT_EQ(toShoot.fadeDuration, 0.1f);
  const AnimatorTransition& back = controller->Transitions()[1];
  EXPECT_TRUE(back.hasExitTime);
  EXPECT_FLOAT_EQ(back.exitTime, 1.0f);
  EXPECT_TRUE(back.conditions.empty());
  // Transitions from "*" have their own list of indices into Transitions(). They are not merged
  // into the per-state lists: state 0 yields just its own transition 0, and state 2 yields nothing
  // although the "*" transition leads to it.
  EXPECT_EQ(controller->AnyStateTransitions(), std::vector<int>{2});
  EXPECT_TRUE(controller->Transitions()[2].canTransitionToSelf);
  EXPECT_EQ(controller->TransitionsFrom(0), std::vector<int>{0});
  EXPECT_EQ(controller->TransitionsFrom(2), std::vector<int>{});
}

// Without a "default" field the fallback is index 0, the first state in file order.
TEST_F(AnimatorControllerLoad, DefaultStateIsTheFirstWhenNotNamed) {
  auto controller = Controller(R"({"states": [{"name": "First"}, {"name": "Second"}]})");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->DefaultState(), 0);
}

// Every row pairs a small document with the message it must give. The path in front of the message
// joins object keys and zero-based array indices with slashes, so "/transitions/0/when/1" is the
// second condition of the first transition. A missing field is reported under the path it would
// have had, and a wrong root value under "/" alone.
TEST_F(AnimatorControllerLoad, BadFilesFailWithOneMessageNamingTheField) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Two valid states and a trailing comma, spliced in front of a faulty third one. The expected
  // path then holds index 2, which a loader that reported index 0 regardless would not produce.
  const std::string three = R"({"name": "A"}, {"name": "B"}, )";
  // Some rows also fix which error wins. The document with "state" has an unknown field and lacks
  // "states", yet the unknown field is what gets reported, which points at the typo. The rows with
  // "*" show that the wildcard is accepted as a source but neither as a state's name nor as a
  // target.
  const Case cases[] = {
      {"[]", "/: expected an object"},
      {"{}", "/states: required field is missing"},
      {R"({"states": []})", "/states: a controller needs at least one state"},
      {R"({"states": {}})", "/states: expected an array"},
      {R"({"state": []})", "/state: unknown field (known fields: parameters default states transitions)"},
      {R"({"states": [)" + three + R"({"name": "C", "speed": "fast"}]})",
       "/states/2/speed: expected a number"},
      {R"({"states": [{"name": "A", "speed": -1}]})", "/states/0/speed: must not be negative"},
      {R"({"states": [{"clip": "Ramp"}]})", "/states/0/name: required field is missing"},
      {R"({"states": [{"name": ""}]})", "/states/0/name: a state needs a name"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})",
       "/states/1/name: another state is already called 'A'"},
      {R"({"states": [{"name": "*"}]})", R"(/states/0/name: "*" stands for any state and cannot name one)"},
      {R"({"states": [{"name": "A", "clip": "Rmp"}]})", "/states/0/clip: unknown clip 'Rmp'"},
      {R"({"states": [{"name": "A", "clip": 3}]})", "/states/0/clip: expected a string"},
      {R"({"states": [{"name": "A", "loop": "yes"}]})", "/states/0/loop: expected true or false"},
      {R"({"states": [{"name": "A", "clips": "Ramp"}]})",
       "/states/0/clips: unknown field (known fields: name clip speed loop behaviours)"},
      {R"({"states": [{"name": "A", "behaviours": "Recorder"}]})", "/states/0/behaviours: expected an array"},
      {R"({"states": [{"name": "A", "behaviours": ["Nope"]}]})",
       "/states/0/behaviours/0: unknown state behaviour 'Nope'"},
      {R"({"states": [{"name": "A", "behaviours": [7]}]})",
       R"(/states/0/behaviours/0: expected a behaviour type name, or an object with "type")"},
      {R"({"states": [{"name": "A", "behaviours": [{"fireTime": 1}]}]})",
       "/states/0/behaviours/0/type: required field is missing"},
      {R"({"states": [{"name": "A", "behaviours": [{"type": "Firing", "when": 1}]}]})",
       "/states/0/behaviours/0: Firing: unknown field 'when'"},
      {R"({"states": [{"name": "A", "behaviours": [{"type": "Disabler", "soon": true}]}]})",
       "/states/0/behaviours/0: Disabler: this behaviour takes no fields"},
      {R"({"parameters": [], "states": [{"name": "A"}]})", "/parameters: expected an object"},
      {R"({"parameters": {"Run": "string"}, "states": [{"name": "A"}]})",
       R"(/parameters/Run: expected "float", "int", "bool" or "trigger")"},
      {R"({"parameters": {"Run": {"default": 1}}, "states": [{"name": "A"}]})",
       "/parameters/Run/type: required field is missing"},
      {R"({"parameters": {"Speed": {"type": "float", "default": "x"}}, "states": [{"name": "A"}]})",
       "/parameters/Speed/default: expected a number"},
      {R"({"parameters": {"Hand": {"type": "int", "default": 1.5}}, "states": [{"name": "A"}]})",
       "/parameters/Hand/default: expected a whole number"},
      {R"({"parameters": {"On": {"type": "bool", "default": 1}}, "states": [{"name": "A"}]})",
       "/parameters/On/default: expected true or false"},
      {R"({"parameters": {"Run": {"type": "trigger", "default": true}}, "states": [{"name": "A"}]})",
       "/parameters/Run/default: a trigger starts unset and takes no default"},
      {R"({"parameters": {"Run Fast": "trigger"}, "states": [{"name": "A"}]})",
       "/parameters/Run Fast: parameter names use letters, digits and '_' only"},
      {R"({"default": "Nope", "states": [{"name": "A"}]})", "/default: unknown state 'Nope'"},
      {R"({"states": [{"name": "A"}], "transitions": {}})", "/transitions: expected an array"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Nope", "to": "A", "exitTime": 1}]})",
       "/transitions/0/from: unknown state 'Nope'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "*", "exitTime": 1}]})",
       "/transitions/0/to: unknown state '*'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "exitTime": 1}]})",
       "/transitions/0/to: required field is missing"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       R"(/transitions/0: a transition needs "when" conditions, an "exitTime" or both)"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": ["Jump"]}]})",
       "/transitions/0/when/0: 'Jump': unknown parameter 'Jump'"},
      {R"({"parameters": {"Run": "trigger"}, "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "when": ["Run", "Run > 1"]}]})",
       "/transitions/0/when/1: 'Run > 1': comparisons apply to float and int parameters; 'Run' is a trigger"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": 1}]})",
       "/transitions/0/when: expected a condition or a list of conditions"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [true]}]})",
       R"(/transitions/0/when/0: expected a condition such as "Run" or "Speed > 0.5")"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "fade": -0.1}]})",
       "/transitions/0/fade: must not be negative"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": "end"}]})",
       "/transitions/0/exitTime: expected a number"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": -1}]})",
       "/transitions/0/exitTime: must not be negative"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "toSelf": true}]})",
       R"(/transitions/0/toSelf: applies to transitions from any state ("*") only)"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "exitTime": 1, "toSelf": 1}]})",
       "/transitions/0/toSelf: expected true or false"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exittime": 1}]})",
       "/transitions/0/exittime: unknown field (known fields: from to when exitTime fade toSelf)"},
      {R"({"states": [{"name": "A"}], "transitions": [3]})", "/transitions/0: expected an object"},
  };
  for (const Case& c : cases) {
    // The text is handed over directly; the path argument labels the source and returns as the
    // prefix of the message.
    auto loaded = AnimatorController::Load(c.text, "animators/Agent.json", clips, registry);
    ASSERT_FALSE(loaded) << c.text;
    // Equality rather than a substring search, so a second error appended to the first would fail
    // the row. The streamed text tells which row it was.
    EXPECT_EQ(loaded.GetError().message, "animators/Agent.json: " + c.expected) << c.text;
  }
}

// One input breaks off in the middle of an array and the other opens a hundred nested arrays
// without closing them. Both must come back as an error result. Just the file prefix is compared,
// because the remaining words belong to the JSON parser.
TEST_F(AnimatorControllerLoad, UnreadableTextFailsWithTheParserMessage) {
  for (const std::string& text : {std::string(R"({"states": [)"), std::string(100, '[')}) {
    auto loaded = AnimatorController::Load(text, "animators/Agent.json", clips, registry);
    ASSERT_FALSE(loaded);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // "starts with".
    EXPECT_EQ(loaded.GetError().message.rfind("animators/Agent.json: ", 0), 0u) << loaded.GetError().message;
  }
}

// Supplies one parameter of each type, so a test can combine any condition form with a type that
// accepts or refuses it.
class AnimatorConditionParse : public ::testing::Test {
 protected:
  // The order matters: a parsed condition stores the position in this list, so "Speed" must come
  // out as 2 and "Hand" as 3. Inserting an entry shifts the indices expected below.
  const std::vector<AnimatorParameter> parameters = {
      {.name = "Run", .type = ParameterType::Trigger},
      {.name = "Walk", .type = ParameterType::Bool},
      {.name = "Speed", .type = ParameterType::Float},
      {.name = "Hand", .type = ParameterType::Int},
  };
};

// A bare name gives If for triggers and bools, and a leading '!' gives IfNot; both leave the
// threshold at 0. Spaces are optional around names and operators, so "Speed<-1" reads as Less with
// threshold -1.
TEST_F(AnimatorConditionParse, ReadsEveryForm) {
  struct Case {
    const char* text;
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  const Case cases[] = {
      {"Run", 0, ConditionMode::If, 0},
      {"  Walk ", 1, ConditionMode::If, 0},
      {"!Walk", 1, ConditionMode::IfNot, 0},
      {"! Walk", 1, ConditionMode::IfNot, 0},
      {"Speed > 0.5", 2, ConditionMode::Greater, 0.5f},
      {"Speed<-1", 2, ConditionMode::Less, -1},
      {"Hand == 2", 3, ConditionMode::Equals, 2},
      {"Hand != 0", 3, ConditionMode::NotEqual, 0},
  };
  for (const Case& c : cases) {
    auto parsed = AnimatorCondition::Parse(c.text, parameters);
    // Stops before Value() is called on a failed parse, and prints the parser's message.
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.GetError().message;
    EXPECT_EQ(parsed.Value().parameter, c.parameter) << c.text;
    EXPECT_EQ(parsed.Value().mode, c.mode) << c.text;
    EXPECT_FLOAT_EQ(parsed.Value().threshold, c.threshold) << c.text;
  }
}

// Messages quote the condition as it was written, then state the problem. A number must use up the
// rest of the text, so "1x" is refused rather than read as 1. Whether a form is allowed depends on
// the parameter's type: "!Walk" parses while "!Run" does not, and 1.5 is refused for an int
// although the threshold is stored as a float.
TEST_F(AnimatorConditionParse, RefusesMalformedConditions) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"", "'': expected a parameter name"},
      {"> 1", "'> 1': expected a parameter name"},
      {"Jump", "'Jump': unknown parameter 'Jump'"},
      {"!Run", "'!Run': '!' applies to bools only; 'Run' is a trigger"},
      {"Speed", "'Speed': 'Speed' is a float and needs a comparison (>, <, ==, !=)"},
      {"Speed >", "'Speed >': expected a number after '>'"},
      {"Speed > 1x", "'Speed > 1x': expected a number after '>'"},
      {"Speed = 1", "'Speed = 1': expected >, <, == or != after 'Speed'"},
      {"!Speed > 1", "'!Speed > 1': '!' cannot be combined with a comparison"},
      {"Walk == 1", "'Walk == 1': comparisons apply to float and int parameters; 'Walk' is a bool"},
      {"Hand == 1.5", "'Hand == 1.5': 'Hand' is an int and compares with whole numbers only"},
  };
  for (const Case& c : cases) {
    auto parsed = AnimatorCondition::Parse(c.text, parameters);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.GetError().message, c.expected);
  }
}

// Evaluates conditions without parsing any text. Greater and Less are strict, so a value equal to
// the threshold fails both: 0.5 is not Greater than 0.5, and 3 is not Less than 3. The type
// travels beside the value because it decides which field of ParameterValue is read.
TEST(AnimatorCondition, HoldsByModeAndType) {
  struct Case {
    ConditionMode mode;
    ParameterType type;
    ParameterValue value;
    float threshold;
    bool holds;
  };
  const Case cases[] = {
      {ConditionMode::If, ParameterType::Trigger, {.boolValue = true}, 0, true},
      {ConditionMode::If, ParameterType::Bool, {.boolValue = false}, 0, false},
      {ConditionMode::IfNot, ParameterType::Bool, {.boolValue = false}, 0, true},
      {ConditionMode::Greater, ParameterType::Float, {.floatValue = 0.5f}, 0.5f, false},
      {ConditionMode::Greater, ParameterType::Float, {.floatValue = 0.6f}, 0.5f, true},
      {ConditionMode::Less, ParameterType::Float, {.floatValue = 0.4f}, 0.5f, true},
      {ConditionMode::Less, ParameterType::Int, {.intValue = 3}, 3, false},
      {ConditionMode::Equals, ParameterType::Int, {.intValue = 3}, 3, true},
      {ConditionMode::NotEqual, ParameterType::Int, {.intValue = 3}, 3, false},
      // An int condition reads the int, whatever the float field holds.
      {ConditionMode::Greater, ParameterType::Int, {.floatValue = 9, .intValue = 1}, 2, false},
  };
  for (const Case& c : cases) {
    // The value is passed to Holds directly, so there is no parameter list here for index 0 to
    // point into.
    const AnimatorCondition condition{.parameter = 0, .mode = c.mode, .threshold = c.threshold};
    EXPECT_EQ(condition.Holds(c.value, c.type), c.holds)
        << static_cast<int>(c.mode) << " " << ParameterTypeName(c.type) << " " << c.threshold;
  }
}

}  // namespace
}  // namespace sa
