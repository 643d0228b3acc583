/*
 * Runs the checks that look across content files (pool lists, cutscene cameras and stages) on
 * small folders written for each test. The fixture owns a temporary folder and a registry; a test
 * writes its JSON there, opens a TemplateLibrary on the folder and compares the lines a check
 * returns. The stage cases start from one sound stage, change it in a single respect and expect
 * one line, or none. Two further tests run the example of the stage guide through the same stage
 * check, and make sure the kill scripts name real group fields.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>

#include "app/ContentSetup.h"
#include "app/CrossContentChecks.h"
#include "core/KillEvent.h"
#include "platform/base/Json.h"

namespace sa::app {
namespace {

namespace fs = std::filesystem;

// The registry starts empty and the tests here that need component types fill it themselves; the
// pool and cutscene tests get by without any.
class CrossContentChecksTest : public ::testing::Test {
 protected:
  CrossContentChecksTest() {
    // The process id and the test's name keep test processes running side by side out of each
    // other's folders.
    dir = fs::path(::testing::TempDir()) /
          ("sa-cross-" + std::to_string(::getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run with the same process id may have left, since a stray file would
    // be read as content.
    fs::remove_all(dir);
  }
  ~CrossContentChecksTest() override { fs::remove_all(dir); }

  // Takes a resource path without its extension, as content names it: "scenes/S" becomes
  // scenes/S.json in the folder. The stream is a temporary, so the file is closed and complete
  // when this returns, and a second call for the same resource replaces the text.
  void Write(const std::string& resource, const std::string& text) {
    const fs::path path = dir / (resource + ".json");
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  fs::path dir;
  ComponentRegistry registry;
};

TEST_F(CrossContentChecksTest, EveryBadPoolEntryIsOneLine) {
  Write("prefabs/pool/Blood_10", R"({"name": "Blood_10"})");
  Write("prefabs/pool/Blood_3", R"({"name": "Blood_3"})");
  Write("prefabs/pool/Smoke", R"({"name": "Smoke"})");
  Write("prefabs/pool/Rain_0", R"({"name": "Rain_0"})");
  Write("prefabs/pool/Many_5000", R"({"name": "Many_5000"})");
  // In a template's name the part before the underscore is the pool's name and the number after it
  // the count. Blood_10 comes first and passes; Blood_3 comes last and clashes with it, because
  // both give the pool name Blood.
  Write("scenes/S",
        R"({"scene": "S", "objects": [{"name": "Pools", "components": [{"type": "ObjectPoolingManager",
      "poolingList": ["prefabs/pool/Blood_10", "prefabs/pool/Nope", "prefabs/pool/Smoke", "prefabs/pool/Rain_0",
                      "prefabs/pool/Many_5000", "prefabs/pool/Blood_3"]}]}]})");
  TemplateLibrary templates(dir.string(), registry);
  const std::string where = "content: scenes/S.json: ObjectPoolingManager.poolingList: ";
  // ElementsAre wants these lines in this order and no others, so it also shows that the sound
  // entry Blood_10 gives no line of its own.
  EXPECT_THAT(
      CheckPoolLists(templates),
      ::testing::ElementsAre(
          where + "\"prefabs/pool/Nope\": no such template",
          where + "\"prefabs/pool/Smoke\": the template's name needs a count (\"Name_10\"), not \"Smoke\"",
          where + "\"prefabs/pool/Rain_0\": a pool makes from 1 to 200 copies, not 0",
          where + "\"prefabs/pool/Many_5000\": a pool makes from 1 to 200 copies, not 5000",
          where + "\"prefabs/pool/Blood_3\": the pool name \"Blood\" is also given by "
                  "\"prefabs/pool/Blood_10\""));
}

TEST_F(CrossContentChecksTest, CutsceneTracksNameOnlyCamerasTheGameBinds) {
  Write("cutscenes/Good", R"({"duration": 1, "tracks": [{"camera": "Boss", "start": 0, "end": 1}]})");
  Write("cutscenes/Bad", R"({"duration": 1, "tracks": [{"camera": "LastFire", "start": 0, "end": 1},
                                                       {"camera": "LastFlre", "start": 0, "end": 1}]})");
  TemplateLibrary templates(dir.string(), registry);
  // The one line expected is for the second track of Bad, counted from 0 as tracks[1]; Good must
  // stay silent. The match stops inside the list of cameras, so the names after LastFire are left
  // open.
  EXPECT_THAT(CheckCutsceneCameras(templates), ::testing::ElementsAre(::testing::StartsWith(
                                                   "cutscene: cutscenes/Bad.json: tracks[1].camera: "
                                                   "\"LastFlre\" is not a camera the game binds (Default, "
                                                   "LastFire")));
}

// The files of one small content folder, by resource path.
using Files = std::map<std::string, Json>;

// A sound two-phase stage: the start, kill and end scripts on its root, two groups of one target
// each, and a bystander standing apart from both.
Json GoodStage() {
  // The parts agree with each other: KillEvent7 plays two groups, so roundNumber is 2, and its
  // defaultTarget is the same group as Stage.target. The cases below reach the children by index
  // (0 Group1, 1 Group2, 2 Hostages), so their order matters.
  return Json::parse(R"({
    "name": "Stage",
    "components": [
      {"type": "Stage", "target": "/Stage/Group1", "roundNumber": 2},
      {"type": "DefaultStartEvent"},
      {"type": "KillEvent7", "defaultTarget": "/Stage/Group1", "onTarget1": "/Stage/Group2"},
      {"type": "EndEvent7"}
    ],
    "children": [
      {"name": "Group1", "children": [{"name": "Target1"}]},
      {"name": "Group2", "children": [{"name": "Target2"}]},
      {"name": "Hostages", "children": [{"name": "Hostage", "components": [{"type": "PeopleController"}]}]}
    ]
  })");
}

// A game scene whose StageController has `slots` empty slots.
Json SceneWithSlots(int slots) {
  Json children = Json::array();
  for (int i = 0; i < slots; ++i) children.push_back({{"name", "Slot" + std::to_string(i)}});
  // Json::array makes a list of one object stay a list; bare braces could be read as an object or
  // as the element itself.
  return {{"scene", "S"},
          {"objects", Json::array({{{"name", "Stages"},
                                    {"components", Json::array({{{"type", "StageController"}}})},
                                    {"children", children}}})}};
}

// Returns the first entry of that type by reference, so that a case can edit it in place; the
// reference is good until the list changes. A missing type throws, so a case can't go on without
// the change it meant to make. Inside this namespace the function hides the class of the same
// name, which is why the last test writes sa::Component.
Json& Component(Json& node, const std::string& type) {
  for (Json& entry : node["components"]) {
    if (entry["type"] == type) return entry;
  }
  throw std::runtime_error("no component " + type);
}

// Takes out the first match and returns at once, because the erase shifts the indexes after it.
// Without a match the list stays as it was.
void RemoveComponent(Json& node, const std::string& type) {
  Json& list = node["components"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]["type"] == type) {
      list.erase(i);
      return;
    }
  }
}

// The template of the first slot: slots count from 0 and templates from 1, so slot 0 goes with
// stages/1~10/1 and slot 1 with stages/1~10/2.
constexpr const char* StageFile = "stages/1~10/1";

// One change to the good content and the line it should lead to. A case without a line expects the
// check to find nothing.
struct StageCase {
  const char* name;
  std::function<void(Files&)> change;  ///< what breaks (or keeps sound) the good content
  const char* line = nullptr;          ///< the one line's start (file and object), or none for sound content
  const char* says = "";               ///< and a piece of what it says
};

// googletest finds this by argument type and prints a case by its name; it has to stay in the
// namespace of StageCase to be found.
void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class StageChecksTest : public CrossContentChecksTest, public ::testing::WithParamInterface<StageCase> {
 protected:
  // The stage cases need the game's types, since their content must pass Validate before it is
  // checked.
  StageChecksTest() { RegisterComponents(registry); }
};

// Refers into the map, so edits through it change what is written later. It has to be used before
// the entry is erased.
Json& Stage1(Files& files) { return files[StageFile]; }

// A change must break one thing and keep the rest sound, since the test accepts a single line.
// That is why several cases below make a second edit.
const StageCase StageCases[] = {
    {"SoundStagePasses", [](Files&) {}},
    {"SoundStageInItsSlotPasses", [](Files& files) { files["scenes/S"] = SceneWithSlots(1); }},
    {"ARidingBystanderMayStandInAGroup",
     [](Files& files) {
       Json& group = Stage1(files)["children"][0]["children"];
       // With isRdie set, a PeopleController may stand in a target group; the case
       // BystanderInATargetGroup has the same component without it and expects a line.
       group.push_back(
           {{"name", "Rider"}, {"components", {{{"type", "PeopleController"}, {"isRdie", true}}}}});
       Stage1(files)["children"][0]["children"][0]["name"] = "Target1";
     }},
    {"ABossStageCountsHealthNotGroups",
     [](Files& files) {
       // The same roundNumber of 3 is refused further down on a stage without isBoss, because the
       // kill script plays 2 groups.
       Component(Stage1(files), "Stage")["isBoss"] = true;
       Component(Stage1(files), "Stage")["roundNumber"] = 3;
     }},
    {"AnEndScriptThatAnotherRunsMaySitBelowTheRoot",
     [](Files& files) {
       // EndEvent7 goes first, or the root would hold two end scripts. EndEvent36 then names
       // WalkOut in its forward field, and that makes the end script below the root acceptable.
       RemoveComponent(Stage1(files), "EndEvent7");
       Stage1(files)["components"].push_back({{"type", "EndEvent36"}, {"forward", "/Stage/WalkOut"}});
       Stage1(files)["children"].push_back(
           {{"name", "WalkOut"}, {"components", Json::array({{{"type", "EndEventForward"}}})}});
     }},
    {"NoStage", [](Files& files) { RemoveComponent(Stage1(files), "Stage"); },
     "content: stages/1~10/1.json: /Stage: ", "no Stage component"},
    {"NoStartScript", [](Files& files) { RemoveComponent(Stage1(files), "DefaultStartEvent"); },
     "content: stages/1~10/1.json: /Stage: ", "no start script on the stage's root"},
    {"StartScriptBelowTheRoot",
     [](Files& files) {
       // The script is moved, not just removed, and the line expected tells where it was found.
       RemoveComponent(Stage1(files), "DefaultStartEvent");
       Stage1(files)["children"][2]["components"] = Json::array({{{"type", "DefaultStartEvent"}}});
     },
     "content: stages/1~10/1.json: /Stage: ", "DefaultStartEvent at /Stage/Hostages never runs"},
    {"TwoStartScripts",
     [](Files& files) {
       Stage1(files)["components"].push_back({{"type", "StartEvent1"}});
     },
     "content: stages/1~10/1.json: /Stage: ", "2 start scripts (DefaultStartEvent, StartEvent1)"},
    {"TwoKillScripts",
     [](Files& files) {
       // A copy keeps the group fields set, so the second script adds no line about missing
       // groups. It is also a separate value, which matters because the push_back below may move
       // the list's entries.
       Json second = Component(Stage1(files), "KillEvent7");
       second["type"] = "KillEvent33";
       Stage1(files)["components"].push_back(second);
     },
     "content: stages/1~10/1.json: /Stage: ", "2 kill scripts (KillEvent7, KillEvent33)"},
    {"TwoEndScripts",
     [](Files& files) {
       Stage1(files)["components"].push_back({{"type", "EndEvent1"}});
     },
     "content: stages/1~10/1.json: /Stage: ", "2 end scripts (EndEvent7, EndEvent1)"},
    {"KillScriptBelowTheRoot",
     [](Files& files) {
       Stage1(files)["children"][2]["components"] = Json::array({{{"type", "KillEvent37"}}});
     },
     "content: stages/1~10/1.json: /Stage/Hostages: ", "KillEvent37 is a kill script below the stage's root"},
    {"FirstGroupNotSet", [](Files& files) { Component(Stage1(files), "Stage").erase("target"); },
     "content: stages/1~10/1.json: /Stage: ", "Stage.target: not set"},
    {"KillScriptGroupNotSet", [](Files& files) { Component(Stage1(files), "KillEvent7").erase("onTarget1"); },
     "content: stages/1~10/1.json: /Stage: ",
     "KillEvent7.onTarget1: not set; KillEvent7 arms it at the end of phase 0"},
    {"GroupIsTheStageItself",
     [](Files& files) { Component(Stage1(files), "KillEvent7")["onTarget1"] = "/Stage"; },
     "content: stages/1~10/1.json: /Stage: ", "KillEvent7.onTarget1: \"/Stage\" is the stage itself"},
    {"FirstGroupsDisagree",
     [](Files& files) {
       // Both fields are swapped, so the two groups are still played once each and the
       // disagreement with Stage.target is what remains.
       Component(Stage1(files), "KillEvent7")["defaultTarget"] = "/Stage/Group2";
       Component(Stage1(files), "KillEvent7")["onTarget1"] = "/Stage/Group1";
     },
     "content: stages/1~10/1.json: /Stage: ",
     "KillEvent7.defaultTarget: \"/Stage/Group2\" is not Stage.target (\"/Stage/Group1\")"},
    {"BystanderInATargetGroup",
     [](Files& files) {
       Json& stage = Stage1(files);
       // Copies the hostage into Group2 before the next line drops the Hostages object it came
       // from; the other way round, index 2 would be gone.
       stage["children"][1]["children"].push_back(stage["children"][2]["children"][0]);
       stage["children"].erase(2);
     },
     "content: stages/1~10/1.json: /Stage/Group2/Hostage: ",
     "a bystander (PeopleController) in the target group /Stage/Group2"},
    {"RoundsDoNotMatchTheKillScriptsGroups",
     [](Files& files) { Component(Stage1(files), "Stage")["roundNumber"] = 3; },
     "content: stages/1~10/1.json: /Stage: ",
     "Stage.roundNumber: 3, but KillEvent7 plays 2 groups (defaultTarget, onTarget1)"},
    {"RoundsWithoutAKillScript", [](Files& files) { RemoveComponent(Stage1(files), "KillEvent7"); },
     "content: stages/1~10/1.json: /Stage: ", "Stage.roundNumber: 2, but the stage has no kill script"},
    {"ReferencePathFromAnotherRoot",
     [](Files& files) { Component(Stage1(files), "KillEvent7")["onTarget1"] = "/Stag/Group2"; },
     "content: stages/1~10/1.json: /Stage: ",
     "KillEvent7.onTarget1: \"/Stag/Group2\" starts at \"Stag\", not at the stage's root \"Stage\""},
    {"SlotWithoutATemplate", [](Files& files) { files["scenes/S"] = SceneWithSlots(2); },
     "content: scenes/S.json: /Stages/Slot1: ",
     "slot 1 holds no stage and there is no template stages/1~10/2.json"},
    {"TemplateNoSlotPlays",
     [](Files& files) {
       // One slot plays the first template, so the second one, a sound stage in itself, is left
       // without a slot.
       files["scenes/S"] = SceneWithSlots(1);
       files["stages/1~10/2"] = GoodStage();
     },
     "content: stages/1~10/2.json: /Stage: ",
     "no slot plays this template (the StageController of scenes/S.json has 1 slot)"},
    {"PlacedStageWithAGroupOutsideIt",
     [](Files& files) {
       Json scene = SceneWithSlots(1);
       // Paths in a scene start at its roots.
       Json stage = Json::parse(
           std::regex_replace(Stage1(files).dump(), std::regex("\"/Stage/"), "\"/Stages/Slot0/Stage/"));
       // The rewrite above turned "/Stage/Group1" into "/Stages/Slot0/Stage/Group1"; the quote in
       // its pattern limits it to strings that begin with that path. This edit has to come before
       // the stage is copied into the scene below.
       Component(stage, "KillEvent7")["onTarget1"] = "/Elsewhere";
       scene["objects"][0]["children"][0]["children"] = Json::array({stage});
       // The group exists in the scene, with a target of its own, so the one thing wrong with the
       // reference is that it leaves the stage.
       scene["objects"].push_back(
           {{"name", "Elsewhere"}, {"children", Json::array({{{"name", "Target3"}}})}});
       files["scenes/S"] = scene;
       // With the template gone, the copy placed in the scene is the only stage left to check.
       files.erase(StageFile);
     },
     "content: scenes/S.json: /Stages/Slot0/Stage: ",
     "KillEvent7.onTarget1: \"/Elsewhere\" lies outside the stage"},
};

// Each broken stage gives exactly one line, naming the file and the object; sound ones none.
TEST_P(StageChecksTest, EachFaultIsOneLineNamingFileAndObject) {
  // Order matters here: the change is made on the map, the files are written, and only then does
  // the library read them.
  Files files{{StageFile, GoodStage()}};
  GetParam().change(files);
  for (const auto& [resource, json] : files) Write(resource, json.dump(1));
  TemplateLibrary templates(dir.string(), registry);
  // The content must build: these faults are the ones the loader lets through.
  for (const auto& [resource, json] : files) ASSERT_THAT(templates.Validate(resource), ::testing::IsEmpty());
  const std::vector<std::string> lines = CheckStages(templates);
  // Sound content ends here, before the checks below index the first line.
  if (!GetParam().line) {
    EXPECT_THAT(lines, ::testing::IsEmpty());
    return;
  }
  // Must be an ASSERT, since lines[0] is read next; the printed list shows which lines came
  // instead.
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], ::testing::StartsWith(GetParam().line));
  EXPECT_THAT(lines[0], ::testing::HasSubstr(GetParam().says));
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stages, StageChecksTest, ::testing::ValuesIn(StageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stage guide's example is a whole stage; it must stay one the checks pass.
TEST_F(CrossContentChecksTest, TheStageGuidesExampleStagePasses) {
  // Falls back on the working directory, so without the variable the test has to run from the top
  // of the source tree.
  const fs::path source = std::getenv("SA_SOURCE_DIR") ? std::getenv("SA_SOURCE_DIR") : ".";
  std::ifstream guide(source / "docs/stages.md");
  const std::string text((std::istreambuf_iterator<char>(guide)), std::istreambuf_iterator<char>());
  // Reads the first JSON block of the guide. A guide that can't be opened gives empty text and
  // fails at the next line.
  const std::size_t start = text.find("```json\n");
  ASSERT_NE(start, std::string::npos) << "no JSON example in docs/stages.md";
  // The opening fence with its line break is 8 characters long; starting after it keeps the search
  // from finding the opening fence again. The same 8 is taken off the length of the text written
  // below.
  const std::size_t end = text.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  // The folder must exist first, as a recursive copy makes its target but not the parents above
  // it. The prefabs are copied so that the example can refer to the real ones.
  fs::create_directories(dir);
  fs::copy(source / "content/prefabs", dir / "prefabs", fs::copy_options::recursive);
  Write(StageFile, text.substr(start + 8, end - start - 8));
  RegisterComponents(registry);
  TemplateLibrary templates(dir.string(), registry);
  EXPECT_THAT(templates.Validate(StageFile), ::testing::IsEmpty());
  EXPECT_THAT(CheckStages(templates), ::testing::IsEmpty());
}

// The stage check trusts what each kill script says it plays; a script that says nothing, or
// names a field it does not have, would leave its stages unchecked.
TEST(KillScriptGroups, EveryKillScriptSaysWhichGroupFieldsItsPhasesPlay) {
  ComponentRegistry registry;
  RegisterComponents(registry);
  int scripts = 0;
  for (const std::string& name : registry.Names()) {
    const ComponentType& type = *registry.Find(name);
    // Builds an instance because the groups are known to the object, not to its registered type.
    // It stays alive to the end of the loop body, as kill points into it.
    const std::unique_ptr<sa::Component> made = type.create();
    const auto* kill = dynamic_cast<const KillEvent*>(made.get());
    if (!kill) continue;
    ++scripts;
    const std::span<const char* const> groups = kill->PhaseGroups();
    // Stops before front() is called on an empty span, which has no defined result.
    ASSERT_FALSE(groups.empty()) << name;
    EXPECT_STREQ(groups.front(), "defaultTarget") << name;
    for (const char* group : groups) {
      // The names are plain strings, so a misspelt one compiles; looking it up among the type's
      // fields is what catches it.
      const FieldInfo* field = type.Field(group);
      ASSERT_NE(field, nullptr) << name << "." << group;
      EXPECT_EQ(field->kind, FieldKind::ObjectRef) << name << "." << group;
    }
  }
  // Without this the test would pass if the cast matched no type at all.
  EXPECT_GT(scripts, 0);
}

}  // namespace
}  // namespace sa::app
