/*
 * Checks that virtual cameras and lenses can be described in JSON content. Each test writes a
 * template into its own temporary folder, opens a TemplateLibrary on that folder with the camera
 * components registered, and instantiates the template into a world. The tests then read the
 * values back from the built components, or expect a refusal or a logged replacement when the
 * content is wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/vcam/CameraComponents.h"
#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa {
namespace {

// Owns the folder, registry and world of one test.
class VcamContentTest : public ::testing::Test {
 protected:
  VcamContentTest() {
    // The test's name is part of the path, so tests of this fixture do not share files.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("sa-vcam-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left behind, since the destructor would not have run
    // then.
    std::filesystem::remove_all(dir);
    // An output file stream does not create folders, so rigs must exist before Write is called.
    std::filesystem::create_directories(dir / "rigs");
    RegisterCameraComponents(registry);
  }
  ~VcamContentTest() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& resource, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // library reads it.
    std::ofstream(dir / (resource + ".json"), std::ios::binary) << text;
  }

  std::filesystem::path dir;
  ComponentRegistry registry;
  World world;
};

TEST_F(VcamContentTest, EveryDesignerFieldLoadsFromContent) {
  Write("rigs/Cameras", R"({ "name": "Cameras", "children": [
    { "name": "Player" },
    { "name": "LastFire", "components": [ { "type": "VirtualCamera",
        "priority": 15, "follow": "/Cameras/Player", "lookAt": "/Cameras/Player", "fieldOfView": 110,
        "bodyKind": 1, "followOffset": [0, 3, -2.5], "binding": 2, "positionDamping": [0, 0.5, 1],
        "yawDamping": 0.2, "aimKind": 1, "trackedObjectOffset": [0, 1.67, 0], "lookAtDamping": 0.1,
        "noisePositionAmplitude": [0.1, 0.2, 0], "noiseRotationAmplitude": [1, 2, 0], "noiseFrequency": 2,
        "amplitudeGain": 0, "frequencyGain": 1.5, "noiseSeed": 7 } ] },
    { "name": "Main Camera", "components": [ { "type": "CameraLens", "fieldOfView": 46, "nearClip": 0.1,
        "farClip": 300 } ] } ] })");
  TemplateLibrary library(dir.string(), registry);
  auto built = library.Instantiate(world, "rigs/Cameras");
  // Stops here on failure, because Value is dereferenced next.
  ASSERT_TRUE(built) << built.GetError().message;
  GameObject& root = *built.Value();

  const auto* camera = root.FindChild("LastFire")->GetComponent<VirtualCamera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Priority(), 15);
  // The path in the content, /Cameras/Player, must resolve to the very object built from the same
  // template.
  EXPECT_EQ(camera->Follow().Get(), root.FindChild("Player"));
  EXPECT_EQ(camera->LookAt().Get(), root.FindChild("Player"));
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 110);
  // bodyKind 1 must give a follow body and aimKind 1 a tracked aim; both are fetched as pointers,
  // so they are checked before their fields are read.
  ASSERT_NE(camera->GetFollowBody(), nullptr);
  EXPECT_EQ(camera->GetFollowBody()->followOffset, Vec3(0, 3, -2.5f));
  EXPECT_EQ(camera->GetFollowBody()->binding, FollowBinding::World);
  EXPECT_EQ(camera->GetFollowBody()->positionDamping, Vec3(0, 0.5f, 1));
  EXPECT_FLOAT_EQ(camera->GetFollowBody()->yawDamping, 0.2f);
  ASSERT_NE(camera->GetTrackedAim(), nullptr);
  EXPECT_EQ(camera->GetTrackedAim()->trackedObjectOffset, Vec3(0, 1.67f, 0));
  EXPECT_FLOAT_EQ(camera->GetTrackedAim()->lookAtDamping, 0.1f);
  const CameraNoise& noise = camera->Noise();
  EXPECT_EQ(noise.positionAmplitude, Vec3(0.1f, 0.2f, 0));
  EXPECT_EQ(noise.rotationAmplitude, Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(noise.frequency, 2);
  // A written 0 must arrive as 0 and not be taken for an absent field.
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
  EXPECT_FLOAT_EQ(noise.frequencyGain, 1.5f);
  EXPECT_EQ(noise.seed, 7);

  const auto* lens = root.FindChild("Main Camera")->GetComponent<CameraLens>();
  ASSERT_NE(lens, nullptr);
  EXPECT_FLOAT_EQ(lens->FieldOfView(), 46);
  EXPECT_FLOAT_EQ(lens->NearClip(), 0.1f);
  EXPECT_FLOAT_EQ(lens->FarClip(), 300);
}

TEST_F(VcamContentTest, KindsOutsideTheirEnumerationsAreRefused) {
  // The values sit just past ones the test above loads: bodyKind 1, aimKind 1 and binding 2 are
  // accepted there.
  for (const char* field : {R"("bodyKind": 2)", R"("aimKind": 2)", R"("binding": 3)"}) {
    SCOPED_TRACE(field);
    Write("rigs/Bad",
          std::string(R"({ "name": "Bad", "components": [ { "type": "VirtualCamera", )") + field + " } ] }");
    // Built anew on each pass, after the same resource has been rewritten, so nothing read on an
    // earlier pass can answer for this field.
    TemplateLibrary library(dir.string(), registry);
    EXPECT_FALSE(library.Instantiate(world, "rigs/Bad"));
  }
}

TEST_F(VcamContentTest, AnImpossibleLensIsReportedAndReplaced) {
  // Keeps the expected complaints out of the test output; the capture still receives them.
  log::SetEcho(false);
  log::Capture capture;
  Write("rigs/Odd", R"({ "name": "Odd", "components": [ { "type": "VirtualCamera", "fieldOfView": 0 },
    { "type": "CameraLens", "nearClip": 5, "farClip": 2 } ] })");
  TemplateLibrary library(dir.string(), registry);
  auto built = library.Instantiate(world, "rigs/Odd");
  ASSERT_TRUE(built) << built.GetError().message;
  // Bad lens values do not fail the load, unlike bad kinds: a field of view of 0 becomes 60, and a
  // far clip of 2 behind a near clip of 5 becomes 1000.
  EXPECT_FLOAT_EQ(built.Value()->GetComponent<VirtualCamera>()->FieldOfView(), 60);
  EXPECT_FLOAT_EQ(built.Value()->GetComponent<CameraLens>()->FarClip(), 1000);
  ASSERT_EQ(capture.Lines().size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(capture.Lines()[0].rfind("vcam: /Odd: VirtualCamera.fieldOfView: 0", 0), 0u)
      << capture.Lines()[0];
  EXPECT_EQ(capture.Lines()[1].rfind("vcam: /Odd: CameraLens:", 0), 0u) << capture.Lines()[1];
  log::SetEcho(true);
}

}  // namespace
}  // namespace sa
