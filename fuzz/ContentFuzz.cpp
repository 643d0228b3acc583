// Feeds arbitrary bytes to the content loader as a stage file among a few fixed prefabs, and
// checks what `--check-content` promises: it never crashes or hangs, and content it passes
// builds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentChecker.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"

namespace {

using namespace sa;

/// One designer field of every kind the loader reads.
class Everything : public Component {
 public:
  static constexpr const char* TypeName = "Everything";
  bool flag = false;
  int count = 0;
  int mode = 0;
  float speed = 0;
  std::string label;
  Vec2 anchor{0, 0};
  Vec3 offset{0, 0, 0};
  Color tint;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> names;
  std::vector<Vec3> points;
  Ref<GameObject> target;
  Ref<Everything> partner;
  std::vector<Ref<GameObject>> group;
  std::vector<Ref<Everything>> partners;

  // The prefabs written by the harness address these fields by the quoted names: Crate sets
  // "target" and Broken sets "speed". Renaming or dropping either one changes what the checker
  // reports for the fixed files, and with it the count of two that the fuzz entry point relies on.
  static void DescribeFields(FieldList<Everything>& fields) {
    fields.Add("flag", &Everything::flag)
        .Add("count", &Everything::count)
        .Add("mode", &Everything::mode, 3)
        .Add("speed", &Everything::speed)
        .Add("label", &Everything::label)
        .Add("anchor", &Everything::anchor)
        .Add("offset", &Everything::offset)
        .Add("tint", &Everything::tint)
        .Add("ints", &Everything::ints)
        .Add("floats", &Everything::floats)
        .Add("names", &Everything::names)
        .Add("points", &Everything::points)
        .Add("target", &Everything::target)
        .Add("partner", &Everything::partner)
        .Add("group", &Everything::group)
        .Add("partners", &Everything::partners);
  }
};

class Sphere : public Component {
 public:
  // Stands in for the engine's sphere collider under the name content uses for it.
  static constexpr const char* TypeName = "SphereCollider";
  float radius = 1;
  static void DescribeFields(FieldList<Sphere>& fields) { fields.Add("radius", &Sphere::radius); }
};

// Holds what stays the same between inputs: the temporary content directory, the fixed prefabs and
// the registered component types. Only the file at `stage` is rewritten for each input.
struct Harness {
  std::filesystem::path dir;
  std::filesystem::path stage;
  ComponentRegistry registry;

  Harness() {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/sa-content-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    dir = made;
    registry.Register<Everything>();
    registry.Register<Sphere>();
    Write("prefabs/Crate",
          R"({"name": "Crate", "tag": "Prop", "layer": "Default", "components": [{"type": "SphereCollider"}],
              "children": [{"name": "Lid", "components": [{"type": "Everything", "target": "/Crate"}]},
                           {"name": "Socket"}]})");
    // The second Crate is placed by a path into the first one, so both nesting and `under` are
    // covered by content that has to pass.
    Write("prefabs/Stack", R"({"name": "Stack", "children": [{"prefab": "prefabs/Crate"},
                               {"prefab": "prefabs/Crate", "under": "Crate/Socket"}]})");
    // First known problem: a string where the float field `speed` is expected.
    Write("prefabs/Broken", R"({"name": "B", "components": [{"type": "Everything", "speed": "x"}]})");
    // Second known problem: a prefab that refers to itself, which the loader must report and not
    // follow forever.
    Write("prefabs/Self", R"({"prefab": "prefabs/Self"})");
    // The stage is written by a plain ofstream, which does not create missing directories.
    std::filesystem::create_directories(dir / "stages");
    stage = dir / "stages" / "fuzz.json";
    log::SetEcho(false);
  }
  ~Harness() { std::filesystem::remove_all(dir); }

  // Takes a resource name without its extension: "prefabs/Crate" becomes prefabs/Crate.json under
  // `dir`.
  void Write(const std::string& resource, const std::string& text) const {
    const auto path = dir / (resource + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
};

// Built on the first input and removed at normal exit. A trap skips the destructor, so the
// directory then stays on disk with the failing stage.
Harness& TheHarness() {
  static Harness harness;
  return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& harness = TheHarness();
  {
    // The inner scope closes the stream, so all bytes are on file before the checker reads them.
    std::ofstream out(harness.stage, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> problems;
  {
    // A new library for each input, because the same path holds different bytes every time.
    TemplateLibrary library(harness.dir.string(), harness.registry);
    ContentChecker checker(library);
    problems = checker.CheckAll();
  }
  // The fixed prefabs have two known problems; anything more is about the fuzzed file.
  const bool stagePassed = problems.size() == 2;
  if (stagePassed) {
    // What the checker passes, the game builds and activates.
    TemplateLibrary library(harness.dir.string(), harness.registry);
    World world;
    const Json* file = library.Load("stages/fuzz").Value();
    bool built = false;
    if (file->is_object() && file->contains("scene")) {
      built = static_cast<bool>(library.InstantiateScene(world, "stages/fuzz"));
    } else {
      built = static_cast<bool>(library.Instantiate(world, "stages/fuzz"));
    }
    // Ends the process abnormally, which is how the fuzzer learns that this input broke the
    // promise.
    if (!built) __builtin_trap();
    world.DestroyAll();
  }
  return 0;
}
