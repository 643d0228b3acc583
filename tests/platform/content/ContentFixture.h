#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/TemplateLibrary.h"

namespace sa::test {

/// A designer component with one field of most kinds; records what Awake saw.
class Mover : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Mover";
  float speed = 1;
  int lives = 1;
  bool loop = false;
  std::string label;
  Vec3 offset{0, 0, 0};
  Color tint;
  std::vector<Vec3> points;
  Ref<GameObject> target;
  Ref<Mover> partner;
  std::vector<Ref<GameObject>> group;
  float speedSeenByAwake = -1;
  bool targetSeenByAwake = false;

  static void DescribeFields(FieldList<Mover>& fields) {
    fields.Add("speed", &Mover::speed)
        .Add("lives", &Mover::lives)
        .Add("loop", &Mover::loop)
        .Add("label", &Mover::label)
        .Add("offset", &Mover::offset)
        .Add("tint", &Mover::tint)
        .Add("points", &Mover::points)
        .Add("target", &Mover::target)
        .Add("partner", &Mover::partner)
        .Add("group", &Mover::group);
  }
  void Awake() override {
    speedSeenByAwake = speed;
    targetSeenByAwake = target.IsValid();
  }
};

/// A component whose designer values live in a nested struct.
class Nested : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Nested";
  struct Settings {
    float width = 1;
    Vec2 anchor{0, 0};
  } settings;
  static void DescribeFields(FieldList<Nested>& fields) {
    fields.AddAt<float>("width", [](Nested& n) -> float& { return n.settings.width; })
        .AddAt<Vec2>("anchor", [](Nested& n) -> Vec2& { return n.settings.anchor; });
  }
};

/// Another registered type, for type mismatches in references.
class Marker : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Marker";
  int kind = 0;
  static void DescribeFields(FieldList<Marker>& fields) { fields.Add("kind", &Marker::kind, 3); }
};

/// A content folder in a fresh temporary directory, with a registry of the test types.
class ContentFixture : public ::testing::Test {
 public:
  ContentFixture() {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("sa-content-" + std::to_string(::getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    registry.Register<Mover>();
    registry.Register<Marker>();
    registry.Register<Nested>();
  }
  ~ContentFixture() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& resource, const std::string& text) {
    const auto path = dir / (resource + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path dir;
  ComponentRegistry registry;
  World world;
};

}  // namespace sa::test
