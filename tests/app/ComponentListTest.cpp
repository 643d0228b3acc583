/*
 * Checks the text ComponentListing writes for a registry: a heading, then a block per component
 * type with a row per designer field. The first test registers small types made for it and
 * compares whole rows, so it pins the type names, the default values and the column widths. The
 * other two list the game's own registry, one walking the registry's fields beside the rows, the
 * other looking up a few exact lines. All of them go through Lines, which splits the listing and
 * drops its heading.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComponentList.h"
#include "app/ContentSetup.h"
#include "platform/render/components/MeshRenderer.h"

// A base content never names itself, as the game's script bases are: at global scope, as they are.
class ListedBase : public sa::Component {};

namespace sa::app {
namespace {

enum class Mood { Calm, Cross, Gone };

// One designer field of every kind, with defaults that show how each is written.
class Sample : public Component {
 public:
  // The name the registry and the listing use for the type; ListedBase has none, which is why its
  // row falls back on the class name.
  static constexpr const char* TypeName = "Sample";
  bool flag = true;
  int count = -3;
  Mood mood = Mood::Cross;
  // 0.3 has no exact float value, so this default shows whether the listing prints the short form
  // or a long tail of digits.
  float speed = 0.3f;
  std::string label = "a \"b\"";
  Vec2 size{1.5f, 2};
  Vec3 offset{0, 1.6f, -4.4f};
  Color tint{1, 0.5f, 0.25f, 1};
  // Unset references are listed as "none", while the empty lists further down are listed as "[]".
  Ref<GameObject> target;
  Ref<render::MeshRenderer> mesh;
  Ref<ListedBase> base;
  std::vector<int> steps{1, 2};
  std::vector<float> weights{0.1f};
  std::vector<std::string> clips{"Hit"};
  std::vector<Vec3> points;
  std::vector<Ref<GameObject>> targets;
  std::vector<Ref<render::MeshRenderer>> meshes;

  static void DescribeFields(FieldList<Sample>& fields) {
    // The order of these calls is the order of the rows. The 3 after mood is its number of values:
    // the row reads "int 0..2", and the default Mood::Cross shows as 1.
    fields.Add("flag", &Sample::flag)
        .Add("count", &Sample::count)
        .Add("mood", &Sample::mood, 3)
        .Add("speed", &Sample::speed)
        .Add("label", &Sample::label)
        .Add("size", &Sample::size)
        .Add("offset", &Sample::offset)
        .Add("tint", &Sample::tint)
        .Add("target", &Sample::target)
        .Add("mesh", &Sample::mesh)
        .Add("base", &Sample::base)
        .Add("steps", &Sample::steps)
        .Add("weights", &Sample::weights)
        .Add("clips", &Sample::clips)
        .Add("points", &Sample::points)
        .Add("targets", &Sample::targets)
        .Add("meshes", &Sample::meshes);
  }
};

// A type without fields still gets a block, with a line saying so in place of rows.
class Empty : public Component {
 public:
  static constexpr const char* TypeName = "Empty";
  static void DescribeFields(FieldList<Empty>&) {}
};

// The listing's lines, without the two of its heading.
std::vector<std::string> Lines(const std::string& listing) {
  std::vector<std::string> lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The listing must have at least two lines, or begin() + 2 would pass the end.
  return {lines.begin() + 2, lines.end()};
}

TEST(ComponentList, EachKindOfFieldIsListedWithItsTypeAndTheDefaultAsContentWritesIt) {
  // Registered out of alphabetical order, so that finding Empty first and Sample last shows that
  // the listing sorts.
  ComponentRegistry registry;
  registry.Register<Sample>();
  registry.Register<Empty>();
  registry.Register<render::MeshRenderer>();
  const std::vector<std::string> lines = Lines(ComponentListing(registry));
  // Sorted by name; columns line up within a type; a referenced type is named as content names
  // it, or by its class when content never names it; floats in their shortest form.
  const std::vector<std::string> expected{
      "", "Empty", "  (no designer fields)", "", "MeshRenderer",
  };
  // Stops the test before begin() + 5 could run past a short listing.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), expected);
  const auto at = std::find(lines.begin(), lines.end(), "Sample");
  ASSERT_NE(at, lines.end());
  // Compares everything after the header to the end of the listing, so nothing may follow Sample's
  // rows. The padding comes from the longest entries: "weights" and "targets" set a name column of
  // 7 characters, "path list to MeshRenderer" a type column of 25, with two blanks after each.
  EXPECT_EQ(std::vector<std::string>(at + 1, lines.end()),
            (std::vector<std::string>{
                "  flag     bool                       true",
                "  count    int                        -3",
                "  mood     int 0..2                   1",
                "  speed    float                      0.3",
                "  label    string                     \"a \\\"b\\\"\"",
                "  size     vec2                       [1.5, 2]",
                "  offset   vec3                       [0, 1.6, -4.4]",
                "  tint     color                      [1, 0.5, 0.25, 1]",
                "  target   path                       none",
                "  mesh     path to MeshRenderer       none",
                "  base     path to ListedBase         none",
                "  steps    int list                   [1, 2]",
                "  weights  float list                 [0.1]",
                "  clips    string list                [\"Hit\"]",
                "  points   vec3 list                  []",
                "  targets  path list                  []",
                "  meshes   path list to MeshRenderer  []",
            }));
}

// Every registered type has its block, with every field the loader reads, in declaration order.
TEST(ComponentList, TheGamesListingHasEveryRegisteredTypeWithAllItsFields) {
  ComponentRegistry registry;
  RegisterComponents(registry);
  const std::vector<std::string> lines = Lines(ComponentListing(registry));
  for (const std::string& name : registry.Names()) {
    // A header is either the bare name or the name followed by a note in brackets. Matching the
    // two blanks and the bracket keeps KillEvent1 from being taken for KillEvent15.
    const auto header = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line == name || line.starts_with(name + "  (");
    });
    ASSERT_NE(header, lines.end()) << name;
    const ComponentType& type = *registry.Find(name);
    auto row = header + 1;
    for (const FieldInfo& field : type.fields) {
      // Guards the dereference below: a listing that ends too soon stops the test here and names
      // the field.
      ASSERT_NE(row, lines.end()) << name << "." << field.name;
      // Rows and fields advance together, so a missing or misplaced row fails at its field. The
      // closing blanks make the whole name match, not just the start of a longer one.
      EXPECT_TRUE(row->starts_with("  " + field.name + "  ")) << name << "." << field.name << ": " << *row;
      ++row;
    }
    if (type.fields.empty()) {
      ASSERT_NE(row, lines.end()) << name;
      EXPECT_EQ(*row, "  (no designer fields)") << name;
    }
  }
}

// A few rows a stage designer reads, exactly as the game lists them.
TEST(ComponentList, StageRowsSayWhatADesignerSets) {
  ComponentRegistry registry;
  RegisterComponents(registry);
  const std::vector<std::string> lines = Lines(ComponentListing(registry));
  // Matches whole lines, padding included. The roundNumber row, for example, is padded to the 17
  // characters of monsterCarManager, so a longer field name in that block would change this text
  // as well.
  auto has = [&](const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
  };
  EXPECT_TRUE(has("KillEvent7  (kill script; its phases play defaultTarget onTarget1)"));
  EXPECT_TRUE(has("KillEvent15  (kill script; its phases play defaultTarget onTarget1 onTarget2)"));
  EXPECT_TRUE(has("  roundNumber        int                        1"));
  EXPECT_TRUE(has("  monsterCarManager  path to MonsterCarManager  none"));
  EXPECT_TRUE(has("  forward  path to EndEventForward  none"));
  EXPECT_TRUE(has("  distance      float                 10"));
}

}  // namespace
}  // namespace sa::app
