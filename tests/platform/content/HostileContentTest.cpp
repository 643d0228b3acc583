/*
 * Feeds malformed, oversized and unreadable content to the template loader and checks that each
 * piece is refused with a message naming the cause, next to a few controls that must still load. A
 * test writes JSON or odd file system entries under the fixture's `dir`, points a TemplateLibrary
 * at it, then looks at what Instantiate returns or at the problem list from
 * ContentChecker::CheckAll. Table-driven tests reuse one resource name, `stages/bad`, so they make
 * a new library for each case. Where a build into the shared `world` fails in those tables,
 * pending destruction is flushed before the roots are counted.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "ContentFixture.h"
#include "platform/content/ContentChecker.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

using ::testing::HasSubstr;

/// Stands for a collider in the budget: the loader counts components by their type name.
class FakeCollider : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "SphereCollider";
  // No case here sets a radius; the budget cases only need the component to exist.
  float radius = 1;
  static void DescribeFields(FieldList<FakeCollider>& fields) { fields.Add("radius", &FakeCollider::radius); }
};

// Adds the collider type and a whole-folder check to the shared fixture. Mover and Marker are used
// in the content but not registered here, so they have to come from the base fixture.
class HostileContentTest : public test::ContentFixture {
 protected:
  // Must happen before content naming "SphereCollider" is built. Otherwise the collider cases
  // would fail with an unknown component type and never reach the budget they are meant to test.
  HostileContentTest() { registry.Register<FakeCollider>(); }

  // The problems `--check-content` would print for the folder.
  std::vector<std::string> Check() {
    // A library is made for each call, so files rewritten since the last call are read again and
    // not answered from a cache.
    TemplateLibrary library(dir.string(), registry);
    ContentChecker checker(library);
    // One string per problem; an empty list means the folder has nothing to report.
    return checker.CheckAll();
  }
};

// Each case is the smallest file that used to crash, hang or be read wrongly; each must give one
// line naming the file (and the object and field where there is one), and build nothing.
TEST_F(HostileContentTest, EachBadValueIsOneLineAndNothingIsBuilt) {
  // `name` only labels a failure through SCOPED_TRACE. `expected` is matched as a prefix, so any
  // detail that follows "invalid JSON" can vary without breaking the test.
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // The numbers sit just past a type's range. 1e999 exceeds a double (about 1.8e308), while 1e300
  // fits a double but not a float. 4294967296 is 2^32, which would wrap to 0 in a 32-bit int;
  // 18446744073709551615 is 2^64-1, which reads as -1 when taken as int64; 9223372036854775808 is
  // 2^63, one more than int64 holds. In the expected paths, "?" stands for a child that is not an
  // object at all, and "GameObject" for an object without a usable name.
  const Case cases[] = {
      {"number past a double", R"({"name": "S", "position": [1e999, 0, 0]})",
       "content: stages/bad.json: invalid JSON"},
      {"negative number past a double",
       R"({"name": "S", "components": [{"type": "Mover", "speed": -1e400}]})",
       "content: stages/bad.json: invalid JSON"},
      {"array at the top", "[]", "content: stages/bad.json: expected an object node at the top"},
      {"null at the top", "null", "content: stages/bad.json: expected an object node at the top"},
      {"number at the top", "42", "content: stages/bad.json: expected an object node at the top"},
      {"child that is a number", R"({"name": "S", "children": [5]})",
       "content: stages/bad.json: /S/?: expected an object node"},
      {"name that is a number", R"({"name": 7})",
       "content: stages/bad.json: /GameObject: name: expected a string"},
      {"child name that is an object", R"({"name": "S", "children": [{"name": {}}]})",
       "content: stages/bad.json: /S/GameObject: name: expected a string"},
      {"infinite position by float overflow", R"({"name": "S", "position": [0, 1e300, 0]})",
       "content: stages/bad.json: /S: position: expected numbers from -100000 to 100000"},
      {"position beyond the world", R"({"name": "S", "position": [0, 0, 250000]})",
       "content: stages/bad.json: /S: position: expected numbers from -100000 to 100000"},
      {"rotation beyond reason", R"({"name": "S", "rotation": [1e9, 0, 0]})",
       "content: stages/bad.json: /S: rotation: expected numbers from -36000 to 36000"},
      {"scale beyond reason", R"({"name": "S", "scale": [1, -1e7, 1]})",
       "content: stages/bad.json: /S: scale: expected numbers from -10000 to 10000"},
      {"float field past a float", R"({"name": "S", "components": [{"type": "Mover", "speed": 1e300}]})",
       "content: stages/bad.json: /S: Mover.speed: expected a number"},
      {"unsigned past int64 read as -1",
       R"({"name": "S", "components": [{"type": "Mover", "lives": 18446744073709551615}]})",
       "content: stages/bad.json: /S: Mover.lives: integer out of range"},
      {"integer past int", R"({"name": "S", "components": [{"type": "Mover", "lives": 4294967296}]})",
       "content: stages/bad.json: /S: Mover.lives: integer out of range"},
      {"enumeration past int",
       R"({"name": "S", "components": [{"type": "Marker", "kind": 9223372036854775808}]})",
       "content: stages/bad.json: /S: Marker.kind: integer out of range"},
      {"duplicate key", R"({"name": "S", "name": "T"})",
       "content: stages/bad.json: the key \"name\" appears twice"},
      {"duplicate key deep inside",
       R"({"name": "S", "components": [{"type": "Mover", "speed": 1, "speed": 2}]})",
       "content: stages/bad.json: the key \"speed\" appears twice"},
      {"colour channel above 1",
       R"({"name": "S", "components": [{"type": "Mover", "tint": [0.02, 0.03, 1.66, 0]}]})",
       "content: stages/bad.json: /S: Mover.tint: expected colour channels from 0 to 1"},
      {"colour channel below 0", R"({"name": "S", "components": [{"type": "Mover", "tint": [-0.1, 0, 0]}]})",
       "content: stages/bad.json: /S: Mover.tint: expected colour channels from 0 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("stages/bad", c.text);
    TemplateLibrary fresh(dir.string(), registry);
    // Stays in scope to the end of the iteration, so it covers both the build and the Check() call
    // below.
    log::Capture quiet;
    auto built = fresh.Instantiate(world, "stages/bad");
    // An ASSERT, because the error read next exists only for a failed build. It ends the whole
    // test, so later cases do not run after such a failure.
    ASSERT_FALSE(built);
    EXPECT_THAT(built.GetError().message, ::testing::StartsWith(c.expected));
    // The prefix match alone would accept a message that runs on over several lines, so the line
    // break is ruled out separately.
    EXPECT_EQ(built.GetError().message.find('\n'), std::string::npos) << built.GetError().message;
    // Objects already marked for destruction may still be counted until the flush, so the root
    // count means something only after it.
    world.FlushDestroyed();
    EXPECT_EQ(world.RootCount(), 0u);
    // The same file goes through the checker as well. ElementsAre with a single matcher demands
    // exactly one problem, so a second line about the same fault also fails the case.
    EXPECT_THAT(Check(), ::testing::ElementsAre(::testing::StartsWith(c.expected)));
  }
}

// Control for the colour cases above: channels of exactly 0 and exactly 1 belong to the range, and
// a fourth channel is accepted.
TEST_F(HostileContentTest, ColoursInsideTheRangeStillLoad) {
  Write("stages/good", R"({"name": "S", "components": [{"type": "Mover", "tint": [0, 0.5, 1, 1]}]})");
  TemplateLibrary library(dir.string(), registry);
  auto built = library.Instantiate(world, "stages/good");
  ASSERT_TRUE(built) << built.GetError().message;
  EXPECT_FLOAT_EQ(built.Value()->GetComponent<test::Mover>()->tint.b, 1.0f);
}

// Content that grows without bound through prefabs: each must stop at a limit named in the line.
TEST_F(HostileContentTest, PrefabDepthAndStageBudgetsStopTheBuildEarly) {
  // `write` is a function taking the fixture because the files must be written inside the loop,
  // after the folder is cleared, and not while the table is being built. `expected` is a
  // std::string since it is assembled from the library's limits.
  struct Case {
    const char* name;
    std::function<void(HostileContentTest&)> write;
    std::string expected;
  };
  // Gives a writer for length + 1 prefabs, p0 to p<length>, each using the next, with a plain
  // object at the end. chain(40) writes p0 to p40. The chain ends and never returns to an earlier
  // file, so only its depth can be the reason for refusal, not a prefab using itself.
  auto chain = [](int length) {
    return [length](HostileContentTest& fixture) {
      for (int i = 0; i < length; ++i) {
        fixture.Write(
            "prefabs/p" + std::to_string(i),
            "{\"name\": \"P\", \"children\": [{\"prefab\": \"prefabs/p" + std::to_string(i + 1) + "\"}]}");
      }
      fixture.Write("prefabs/p" + std::to_string(length), R"({"name": "End"})");
      fixture.Write("stages/bad", R"({"name": "S", "children": [{"prefab": "prefabs/p0"}]})");
    };
  };
  // Ten files, each using the next ten times over: 10^10 objects if nothing stopped it.
  auto fanOut = [](const char* component) {
    // Only the pointer is captured, so the argument must outlive the writer; the string literals
    // passed below do. An empty string gives an empty "components" array, which is still valid
    // JSON.
    return [component](HostileContentTest& fixture) {
      for (int level = 0; level < 10; ++level) {
        std::string children;
        // The comma goes before every entry but the first, as JSON allows none after the last.
        for (int i = 0; i < 10; ++i)
          children +=
              std::string(i ? "," : "") + "{\"prefab\": \"prefabs/f" + std::to_string(level + 1) + "\"}";
        fixture.Write("prefabs/f" + std::to_string(level), "{\"name\": \"F\", \"components\": [" +
                                                               std::string(component) + "], \"children\": [" +
                                                               children + "]}");
      }
      // The leaf ends the nesting at eleven files, f0 to f10. That is shallow enough for the depth
      // limit to stay out of the way, so the object or collider budget has to stop the build.
      fixture.Write("prefabs/f10", std::string("{\"name\": \"Leaf\", \"components\": [") + component + "]}");
      fixture.Write("stages/bad", R"({"name": "S", "children": [{"prefab": "prefabs/f0"}]})");
    };
  };
  // One file of many overlapping colliders.
  auto colliders = [](HostileContentTest& fixture) {
    std::string children;
    // 4100 must stay above MaxColliders, while the 4101 objects including the root must not trip
    // MaxObjects first. If either limit changes, check this count again. The children have no
    // name, hence "/S/GameObject" in the expected path.
    for (int i = 0; i < 4100; ++i)
      children += std::string(i ? "," : "") + R"({"components": [{"type": "SphereCollider"}]})";
    fixture.Write("stages/bad", "{\"name\": \"S\", \"children\": [" + children + "]}");
  };
  // The messages follow the library's constants but the sizes of the content do not: raising
  // MaxPrefabDepth far enough would let chain(40) build and fail its case. In the collider fan-out
  // every prefab object carries one collider, so the collider budget has to run out before the
  // object budget.
  const Case cases[] = {
      {"a chain of prefabs past the limit", chain(40),
       "is past the limit of prefabs used " + std::to_string(TemplateLibrary::MaxPrefabDepth) + " deep"},
      {"a chain far past the limit", chain(7000),
       "is past the limit of prefabs used " + std::to_string(TemplateLibrary::MaxPrefabDepth) + " deep"},
      {"a fan-out of prefabs", fanOut(""),
       "more than " + std::to_string(TemplateLibrary::MaxObjects) + " objects in one template or scene"},
      {"a fan-out of colliders", fanOut(R"({"type": "SphereCollider"})"),
       "more than " + std::to_string(TemplateLibrary::MaxColliders) + " colliders in one template or scene"},
      {"a stage of overlapping colliders", colliders,
       "content: stages/bad.json: /S/GameObject: more than " + std::to_string(TemplateLibrary::MaxColliders) +
           " colliders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the prefabs of the previous case, which can number thousands. Only the top folder is
    // made again here; Write is relied on for the subfolders.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    c.write(*this);
    TemplateLibrary fresh(dir.string(), registry);
    auto built = fresh.Instantiate(world, "stages/bad");
    ASSERT_FALSE(built);
    // A substring is enough, because the file named at the front of the message depends on where
    // in the nesting the limit was hit.
    EXPECT_THAT(built.GetError().message, HasSubstr(c.expected));
    world.FlushDestroyed();
    EXPECT_EQ(world.RootCount(), 0u);
  }
}

// The boundary from the allowed side. Files p0 to p<Max> are written but the stage starts at p1,
// so exactly MaxPrefabDepth prefabs are nested. With a limit of 3 that would be p1, p2 and p3;
// starting at p0 would make four.
TEST_F(HostileContentTest, ChainsWithinTheLimitStillBuild) {
  for (int i = 0; i < static_cast<int>(TemplateLibrary::MaxPrefabDepth); ++i)
    Write("prefabs/p" + std::to_string(i),
          "{\"name\": \"P\", \"children\": [{\"prefab\": \"prefabs/p" + std::to_string(i + 1) + "\"}]}");
  Write("prefabs/p" + std::to_string(TemplateLibrary::MaxPrefabDepth), R"({"name": "End"})");
  Write("stages/good", R"({"name": "S", "children": [{"prefab": "prefabs/p1"}]})");
  TemplateLibrary library(dir.string(), registry);
  auto built = library.Instantiate(world, "stages/good");
  EXPECT_TRUE(built) << built.GetError().message;
}

// What sits in the content folder where a JSON file should: only regular files are opened.
TEST_F(HostileContentTest, OnlyRegularFilesAreReadAndNothingBlocks) {
  // `make` gets the path where stages/bad.json would be and puts something else there. `expected`
  // holds one prefix per problem, in order, and is empty when the folder should give none.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::vector<std::string> expected;
  };
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a checker that
  // opened it would hang the test instead of failing it. A symlink to itself cannot be resolved;
  // its message goes on with a reason in brackets, which is left unmatched.
  const Case cases[] = {
      {"a FIFO",
       [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       {"content: stages/bad.json: is not a regular file"}},
      {"a symlink loop",
       [](const std::filesystem::path& at) { std::filesystem::create_symlink(at, at); },
       {"content: stages/bad.json: cannot be read ("}},
      {"a folder loop",
       [](const std::filesystem::path& at) {
         // The link's target is relative to the folder holding it, so stages/loop/up leads back to
         // stages. A walk that followed folder links would go round again and again. No bad.json
         // is made in this case, so there is nothing to report.
         std::filesystem::create_directories(at.parent_path() / "loop");
         std::filesystem::create_directory_symlink("..", at.parent_path() / "loop" / "up");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "stages");
    c.make(dir / "stages" / "bad.json");
    const auto problems = Check();
    // The sizes are compared first because the loop below indexes `c.expected` by the position in
    // `problems`. The conditional keeps the failure text from reading problems[0] of an empty
    // list.
    ASSERT_EQ(problems.size(), c.expected.size()) << (problems.empty() ? "" : problems[0]);
    for (std::size_t i = 0; i < problems.size(); ++i)
      EXPECT_THAT(problems[i], ::testing::StartsWith(c.expected[i]));
  }
  // A FIFO reached as a prefab is refused at once rather than read for ever.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "prefabs");
  ASSERT_EQ(::mkfifo((dir / "prefabs" / "Pipe.json").c_str(), 0600), 0);
  Write("stages/uses", R"({"name": "S", "children": [{"prefab": "prefabs/Pipe"}]})");
  TemplateLibrary library(dir.string(), registry);
  auto built = library.Instantiate(world, "stages/uses");
  ASSERT_FALSE(built);
  // Matched as a substring because the message need not begin with the prefab's own name: the file
  // that uses the prefab can come first, as the next test shows.
  EXPECT_THAT(built.GetError().message, HasSubstr("prefabs/Pipe.json: is not a regular file"));
}

// Here a directory carries the name of the prefab file. The full message shows how errors nest:
// the using file and object path come first, then the key "prefab", then the prefab's own error
// with its own "content:" prefix.
TEST_F(HostileContentTest, AFolderUsedAsAPrefabSaysSo) {
  std::filesystem::create_directories(dir / "prefabs" / "Crate.json");
  Write("stages/uses", R"({"name": "S", "children": [{"prefab": "prefabs/Crate"}]})");
  TemplateLibrary library(dir.string(), registry);
  auto built = library.Instantiate(world, "stages/uses");
  ASSERT_FALSE(built);
  EXPECT_EQ(built.GetError().message,
            "content: stages/uses.json: /S/GameObject: prefab: content: prefabs/Crate.json: is a folder, not "
            "a file");
}

// Five stages each use two broken prefabs. Reported per use that would be ten lines; the checker
// must fold them into two, each naming the prefab at fault and ending with the number of files
// using it.
TEST_F(HostileContentTest, OneBrokenPrefabIsReportedOnceWithItsUsers) {
  Write("prefabs/Broken", R"({"name": "B", "components": [{"type": "Mover", "speed": "fast"}]})");
  Write("prefabs/NotJson", "{ nope");
  for (int i = 0; i < 5; ++i)
    Write("stages/" + std::to_string(i),
          R"({"name": "S", "children": [{"prefab": "prefabs/Broken"}, {"prefab": "prefabs/NotJson"}]})");
  // ElementsAre also fixes the order, Broken before NotJson. For the second line only the start
  // and the end are matched, leaving the parser's own wording in between free.
  EXPECT_THAT(Check(),
              ::testing::ElementsAre("content: prefabs/Broken.json: /B: Mover.speed: expected a number "
                                     "(used by 5 files)",
                                     ::testing::AllOf(::testing::StartsWith("content: prefabs/NotJson.json: "
                                                                            "invalid JSON"),
                                                      ::testing::EndsWith("(used by 5 files)"))));
}

}  // namespace
}  // namespace sa
